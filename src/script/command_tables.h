// The vocabulary of the script language as the dispatchers see it: for each language an ordered
// list of word tests, each naming what a match does. The first row that matches decides.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace script {

// What a matching row does. Most name the handler of one command; the dispatcher carries out
// the rest itself (comment, message, variants chosen from the items, output recording).
enum class Action : std::uint8_t {
  LoopEnd,                  // loopend test of the loops
  LoopNothing,              // a loop word reaching the Japanese table: the line ends
  Comment,                  // "!"
  MessageCommand,           // war / err / 警告 / エラ
  Group,                    // set_koumoku
  ParaDraw,                 // Set_Combo_zu
  ItemText,                 // Define_item_text_f18
  Button,                   // Define_button_f18
  Draw,                     // Set_Byouga
  ScriptVersion,            // Set_version
  DataVersion,              // English words ending in "version"
  ShortCut,                 // Define_short
  InputFile,                // input_infile
  ParamFile,                // Define_param
  GlobalSystem,             // Set_Tuujyou
  CylindricalSystem,        // Set_Entou_2
  OldCylindricalSystem,     // 円筒座: by the compatibility level
  SphericalSystem,          // Set_kyuu
  InterpolationAxis,        // Set_Hokan_Z
  Constraint,               // set_kousoku
  Smoothing,                // set_poason
  QvOvantPrep,              // accepted, changes nothing
  Rapid,                    // Define_Kousoku
  Solver,                   // Define_Solver
  ArrayDefine,              // Set_Hairetu_define
  ArraySet,                 // Set_Hairetu
  ArraySort,                // Set_Hairetu_narabi
  Replace,                  // Set_Tikan
  Tolerance,                // Set_kyoyou
  Parameter,                // Set_jyousuu
  Variable,                 // Set_hensuu
  ParameterChange,          // Set_Combob (i, 1)
  ParameterChangeNumbered,  // Set_Combobx
  OutlinePick,              // Npick_wa
  StringCommand,            // Set_Moji
  NodeDefine,               // Set_setten
  NodeNumber,               // set_node_num
  NodeSelect,               // selection variants, nodes
  ElemSelect,               // selection variants, elements
  NodeCopy,                 // node copy variants
  NodeMerge,                // Set_Node_Merge
  NodeDelete,               // Set_Node_Del
  NodeFill,                 // Set_Node_Fill
  ShapeFill,                // Set_Node_Fill_Rinkaku
  NodeMove,                 // set_node_movem (returns the block's last line)
  NodeCompress,             // Set_Ncompress
  SymmetricCopy,            // symmetric copy variants
  SecondOrder,              // niji_sakusei (i, true)
  ElemDefine,               // Set_Elem
  ElemMerge,                // Set_Elem_Shell_Merge
  Reverse,                  // sets nshift_flag
  ElemCopy,                 // element copy variants
  PropertyNumbers,          // Set_Elem_Pro (i, 1)
  MaterialNumbers,          // Set_Elem_Pro (i, 2)
  TypeNumbers,              // Set_Elem_Pro (i, 3)
  ElemCheck,                // Check_kakudo
  ElemOrder,                // Set_elem_order
  ElemDelete,               // set_elem_del
  RCover,                   // Set_R_Cover, then nshift_flag cleared
  CornerCover,              // set_kaku_cover, then nshift_flag cleared
  CylinderDivision,         // Set_ec_bunkatu
  FlatSurface,              // Set_men, then nshift_flag cleared
  SurfaceMake,              // Set_men_mk, then nshift_flag cleared
  ImportPanel,              // torikomi
  Pipe,                     // set_pipe
  FinWall,                  // Define_fin_kabe, then nshift_flag cleared
  Fin,                      // Set_fin, then nshift_flag cleared
  OutputMenu,               // enables the output menu
  OutputFileChange,         // op 7 entry, Set_ShutuRyoku_Henkou
  DigitFormat,              // op 5 entry, Set_keta, digit row
  TextOutput,               // op 0 entry, Set_ShutuRyoku
  NodeCardEntry,            // card entry, Set_Node_card
  ElemCardEntry,            // card entry, Set_Elem_Card
  EnglishNodeOutput,        // op 1 entry, Set_nout
  EnglishNisaOutput,        // op 14 entry, Set_eout_ansys
  ElementOutput,            // element output by the form word of item 1
  JapaneseOutputBranch,     // words ending in 出力
};

// Name of an action, for messages of tests and tools.
std::string_view action_name(Action a);

// How a test looks at the word.
enum class Subject : std::uint8_t {
  Lowered,      // w: the command word with A to Z lowered (in the Japanese table "if" after an
                // if-then line)
  AsWritten,    // the command word unchanged
  ItemLowered,  // the current command word, lowered, whatever w holds
};

enum class Match : std::uint8_t {
  Exact,           // the word equals a
  Prefix,          // the word begins with a
  Suffix,          // the word ends with a
  PrefixSuffix,    // begins with a and ends with b, tested independently
  Bytes5to8,       // bytes 5 to 8 are a (the third and fourth double-byte characters)
  EndsNearEnd,     // a ends one or two bytes before the end of the word
  Length10or12,    // the word has 10 or 12 bytes
  Always,          // every word
};

struct WordTest {
  Match match;
  Subject subject;
  std::string_view a;
  std::string_view b = {};
};

// The word a table row is tested on: the command word (item 0) and w. In the Japanese table w
// stays "if" when an if line has put its command into the items.
struct CommandWord {
  std::string_view item0;
  std::string_view w;          // used only when !w_is_item0
  bool w_is_item0 = true;      // w is item0 lowered
};

bool matches(const WordTest& t, const CommandWord& word);

// English table: one entry per alternative test; alternatives of one row share its number.
struct EnglishRow {
  std::int32_t row;
  WordTest test;
  Action action;
};
std::span<const EnglishRow> english_table();

// Japanese table, written flat: the entries of one row share its number. A row matches when
// one of its `When` tests holds. Without `Sub` entries the matching When's action applies; with
// them the first matching Sub's action applies, and when none matches the dispatcher goes on at
// the row named by the row's `Else` entry.
enum class Entry : std::uint8_t { When, Sub, Else };
struct JapaneseEntry {
  std::int32_t row;
  Entry kind;
  WordTest test;
  Action action{};
  std::int32_t else_row = 0;
};
std::span<const JapaneseEntry> japanese_table();

// Outcome of a table lookup from a starting position.
struct TableHit {
  bool found = false;
  Action action{};
  std::int32_t row = 0;     // number of the row that matched
  std::size_t next = 0;     // position to go on from when the action declines the word
};

// First English row at position `from` or later that matches.
TableHit match_english(const CommandWord& word, std::size_t from = 0);
// First Japanese row at position `from` or later that matches, with its sub-tests resolved.
TableHit match_japanese(const CommandWord& word, std::size_t from = 0);

}  // namespace script
