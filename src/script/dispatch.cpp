#include "script/dispatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/state.h"
#include "core/element_kinds.h"
#include "script/command_tables.h"
#include "script/expression.h"
#include "script/item_checks.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "script/output_record.h"
#include "core/app_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/table_guard.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"
#include "forms/TForm13.h"

namespace script {

namespace {

using A = Action;

// ---- word helpers: items compared with A to Z lowered, without copying them ----

constexpr unsigned char lower_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The bytes of s from pos, lowered, equal k (lower-case literal); s must be long enough.
bool lower_at(std::string_view s, std::size_t pos, std::string_view k) {
  if (s.size() < pos + k.size()) return false;
  for (std::size_t j = 0; j < k.size(); ++j)
    if (lower_byte(static_cast<unsigned char>(s[pos + j])) != static_cast<unsigned char>(k[j]))
      return false;
  return true;
}
bool lower_starts(std::string_view s, std::string_view k) { return lower_at(s, 0, k); }
bool lower_equals(std::string_view s, std::string_view k) {
  return s.size() == k.size() && lower_at(s, 0, k);
}
bool lower_is_one_of(std::string_view s, std::initializer_list<std::string_view> words) {
  for (std::string_view k : words)
    if (lower_equals(s, k)) return true;
  return false;
}

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// ---- calling a handler that this build may not have ----

template <class Handler, class... Args>
void call(State& st, std::int32_t i, Handler handler, Args... args) {
  if (handler == nullptr) {
    say_not_available(st, i);
    return;
  }
  handler(st, i, args...);
}

// Actions that only call one handler with the line index, and whether the reverse flag is
// cleared after it.
struct PlainAction {
  Action action;
  LineHandler CommandHandlers::*handler;
  bool clears_reverse = false;
};

constexpr PlainAction kPlainActions[] = {
    {A::Group, &CommandHandlers::set_koumoku},
    {A::ParaDraw, &CommandHandlers::Set_Combo_zu},
    {A::ItemText, &CommandHandlers::Define_item_text_f18},
    {A::Button, &CommandHandlers::Define_button_f18},
    {A::Draw, &CommandHandlers::Set_Byouga},
    {A::ScriptVersion, &CommandHandlers::Set_version},
    {A::ShortCut, &CommandHandlers::Define_short},
    {A::InputFile, &CommandHandlers::input_infile},
    {A::ParamFile, &CommandHandlers::Define_param},
    {A::GlobalSystem, &CommandHandlers::Set_Tuujyou},
    {A::CylindricalSystem, &CommandHandlers::Set_Entou_2},
    {A::SphericalSystem, &CommandHandlers::Set_kyuu},
    {A::InterpolationAxis, &CommandHandlers::Set_Hokan_Z},
    {A::Constraint, &CommandHandlers::set_kousoku},
    {A::Smoothing, &CommandHandlers::set_poason},
    {A::Rapid, &CommandHandlers::Define_Kousoku},
    {A::Solver, &CommandHandlers::Define_Solver},
    {A::ArrayDefine, &CommandHandlers::Set_Hairetu_define},
    {A::ArraySet, &CommandHandlers::Set_Hairetu},
    {A::ArraySort, &CommandHandlers::Set_Hairetu_narabi},
    {A::Replace, &CommandHandlers::Set_Tikan},
    {A::Tolerance, &CommandHandlers::Set_kyoyou},
    {A::Parameter, &CommandHandlers::Set_jyousuu},
    {A::Variable, &CommandHandlers::Set_hensuu},
    {A::ParameterChangeNumbered, &CommandHandlers::Set_Combobx},
    {A::OutlinePick, &CommandHandlers::Npick_wa},
    {A::StringCommand, &CommandHandlers::Set_Moji},
    {A::NodeDefine, &CommandHandlers::Set_setten},
    {A::NodeNumber, &CommandHandlers::set_node_num},
    {A::NodeMerge, &CommandHandlers::Set_Node_Merge},
    {A::NodeDelete, &CommandHandlers::Set_Node_Del},
    {A::NodeFill, &CommandHandlers::Set_Node_Fill},
    {A::ShapeFill, &CommandHandlers::Set_Node_Fill_Rinkaku},
    {A::NodeCompress, &CommandHandlers::Set_Ncompress},
    {A::ElemDefine, &CommandHandlers::Set_Elem},
    {A::ElemMerge, &CommandHandlers::Set_Elem_Shell_Merge},
    {A::ElemCheck, &CommandHandlers::Check_kakudo},
    {A::ElemOrder, &CommandHandlers::Set_elem_order},
    {A::ElemDelete, &CommandHandlers::set_elem_del},
    {A::RCover, &CommandHandlers::Set_R_Cover, true},
    {A::CornerCover, &CommandHandlers::set_kaku_cover, true},
    {A::CylinderDivision, &CommandHandlers::Set_ec_bunkatu},
    {A::FlatSurface, &CommandHandlers::Set_men, true},
    {A::SurfaceMake, &CommandHandlers::Set_men_mk, true},
    {A::ImportPanel, &CommandHandlers::torikomi},
    {A::Pipe, &CommandHandlers::set_pipe},
    {A::Fin, &CommandHandlers::Set_fin, true},
};

constexpr std::size_t kActionCount = std::size_t(A::JapaneseOutputBranch) + 1;

// Position of each plain action in kPlainActions, or -1.
constexpr std::array<int, kActionCount> plain_index() {
  std::array<int, kActionCount> index{};
  for (auto& k : index) k = -1;
  for (std::size_t k = 0; k < std::size(kPlainActions); ++k)
    index[std::size_t(kPlainActions[k].action)] = int(k);
  return index;
}
constexpr std::array<int, kActionCount> kPlainIndex = plain_index();

// Property, material and type numbers: the second argument of Set_Elem_Pro.
std::int32_t attribute_kind(Action a) {
  return a == A::PropertyNumbers ? 1 : a == A::MaterialNumbers ? 2 : 3;
}

// ---- rules that come before the tables ----

// An empty command word: an empty message for the line when the line after it holds text.
void blank_word_rule(State& st, std::int32_t i) {
  const auto& lines = st.forms.form2.memo_macro.lines;
  const std::int64_t next = std::int64_t(i) + 1;
  if (next >= 0 && next < std::int64_t(lines.size()) && !lines[std::size_t(next)].empty())
    Write_Message(st, i, "");
}

// The text of a comment line as the user wrote it: the tokenizer drops the blanks of item 1 (a
// label is found without them), the message shows the comment with its blanks.
std::string comment_text(State& st, std::int32_t i) {
  const auto& lines = st.forms.form2.memo_macro.lines;
  if (i < 0 || i >= std::int32_t(lines.size())) return item(st, 1);
  const std::string& line = lines[std::size_t(i)];
  const std::size_t mark = line.find('!');
  if (mark == std::string::npos) return item(st, 1);
  std::string text = line.substr(mark + 1);
  const std::size_t first = text.find_first_not_of(" \t");
  text.erase(0, first == std::string::npos ? text.size() : first);
  text.erase(std::min(text.size(), text.find_last_not_of(" \t\r\n") + 1));
  return text;
}

// Every command line is refused once fewer than 100 rows are left for nodes or elements.
bool capacity_allows(State& st, std::int32_t i) {
  const std::int32_t max = st.app.node_ele_max;
  if (st.model.node_count >= max - 100) {
    say(st, i, "Error Error Total number of nodes exceed limitation ",
        "エラー　節点数が　" + std::to_string(max) + "　を超えています。");
    return false;
  }
  if (st.model.elem_count >= max - 100) {
    say(st, i, "Error Error Total number of nodes exceed limitation ",
        "エラー　要素数が　" + std::to_string(max) + "　を超えています。");
    return false;
  }
  return true;
}

void refresh_loops(State& st) {
  if (auto refresh = st.handlers.refresh_loop_indexes) refresh(st);
}

// The if form: false when the line ends here, true when the items now hold the command to run.
bool if_form_gives_command(State& st, std::int32_t i) {
  auto set_if = st.handlers.Set_If;
  if (set_if == nullptr) {
    say_not_available(st, i);
    return false;
  }
  return set_if(st, i);
}

// ---- actions carried out by the dispatchers ----

void message_command(State& st, std::int32_t i) {
  std::string& text = item(st, 1);
  if (!text.empty() && text[0] == '"') {
    auto expand = st.handlers.buf_to_buf;
    if (expand == nullptr) {
      say_not_available(st, i);
      return;
    }
    text = expand(st, i, text);
  }
  Write_Message_2(st, i, text);
}

// k: 1 nodes, 2 elements. The Japanese node selection also knows the heading word.
void selection_variants(State& st, std::int32_t i, std::int32_t k, bool japanese) {
  const auto& h = st.handlers;
  const std::string& v1 = item(st, 1);
  if (japanese && k == 1 && lower_equals(v1, "head")) {
    call(st, i, h.set_nodecopy_head);
  } else if (lower_is_one_of(v1, {"set", "set_to", "setto"})) {
    // The drawing frame's set belongs to the view.
    if (lower_equals(item(st, 2), "frame"))
      call(st, i, h.Set_waku_form, k);
    else
      call(st, i, h.Set_NEset_to, k);
  } else if (lower_is_one_of(v1, {"set_from", "setfrom"})) {
    call(st, i, h.Set_NEset_from, k);
  } else if (lower_is_one_of(item(st, 2), {"set_from", "setfrom"})) {
    call(st, i, h.Set_NEset_from_2, k);
  } else if (k == 1 && lower_equals(v1, "post")) {
    // The result quantity per node belongs to post.
    call(st, i, h.Set_nsel_Post);
  } else {
    call(st, i, k == 1 ? h.Set_nsel : h.Set_esel_new);
  }
}

void node_copy_variants(State& st, std::int32_t i, bool japanese) {
  const auto& h = st.handlers;
  if (japanese && lower_equals(item(st, 1), "head")) {
    call(st, i, h.set_nodecopy_head);
    return;
  }
  if (h.hairetu_check_A == nullptr) {
    say_not_available(st, i);
    return;
  }
  const bool selected = lower_is_one_of(item(st, 3), {"sall", "salln", "snall"});
  if (h.hairetu_check_A(st, i) >= 1)
    call(st, i, selected ? h.Set_Node_copy_sh : h.Set_Node_copy_h);
  else
    call(st, i, selected ? h.Set_Node_Copy_s : h.Set_Node_Copy);
}

void element_copy_variants(State& st, std::int32_t i) {
  const auto& h = st.handlers;
  {
    const std::string& v = item(st, 1);
    if (lower_starts(v, "solidshell") || lower_starts(v, "-solidshell")) {
      call(st, i, h.Set_Elem_Copy_solid_shell);
      return;
    }
    if (lower_starts(v, "solidsolid") || lower_starts(v, "shellshell")) {
      call(st, i, h.Set_Elem_Copy_solid_solid);
      return;
    }
    if (lower_is_one_of(v, {"nodeshell", "node_shell"})) {
      call(st, i, h.set_elemcopy_nodeshell);
      return;
    }
  }
  nnnn_set(st, i);  // may rewrite item 1
  const std::string& v = item(st, 1);
  if (lower_at(v, 0, "shells") || lower_at(v, 1, "shells")) {
    call(st, i, h.Set_Elem_Copy_shell_solid, false);
  } else if (lower_starts(v, "eshift")) {
    call(st, i, h.Set_Elem_Copy_eshift);
  } else {
    const bool shift = lower_starts(v, "nshift");
    const bool selected = lower_starts(item(st, 3), "sall");
    call(st, i, selected ? h.Set_Elem_Copys : h.Set_Elem_Copy, shift);
  }
}

void symmetric_copy(State& st, std::int32_t i) {
  if (Roundoff(st.mesh.coord_sys[0]) == 12) {
    say(st, i, "ERROR ERROR Polar coordinate System is not acceptable.",
        "エラー　球座標の対称コピーはサポートされておりません。円筒座標で実施願います。");
    return;
  }
  const auto& h = st.handlers;
  call(st, i, lower_is_one_of(item(st, 1), {"sall", "salln"}) ? h.Set_Node_SymCopy_s
                                                                : h.Set_Node_SymCopy);
}

// 円筒座: by the compatibility level chosen on the main window.
void old_cylindrical_system(State& st, std::int32_t i) {
  const auto& h = st.handlers;
  switch (st.forms.form1_toprow.gokan_c.item_index) {
    case 0: call(st, i, h.Set_Entou); break;
    case 1: call(st, i, h.Set_Entou_2); break;
    case 2:
      Write_Message(st, i,
                    "エラー　旧命令 「円筒座標」 は利用できません　「円筒系」を利用願います　"
                    "または　起動ボタン・実行後描画設定→互換レベル1以下に設定");
      break;
    default: break;  // no level chosen: nothing happens
  }
}

// Fixed notation with four decimals (the sign takes no decimal place away).
std::string four_decimals(double v) {
  if (!(std::fabs(v) < 200000.0)) return core::float_to_str(v);
  return core::Sishago(v, v < 0 ? 5 : 4);
}

// A text that has the form of a real and converts to one as a whole (blanks at its ends
// allowed); false for forms such as "-", "." or "1  2" that the form test lets through.
bool real_value(const std::string& text, double& value) {
  if (!Floatcheck(text)) return false;
  std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  std::size_t b = text.find_last_not_of(' ');
  const std::string core = text.substr(a, b - a + 1);
  char* end = nullptr;
  const double v = std::strtod(core.c_str(), &end);
  if (end != core.c_str() + core.size() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void data_version(State& st) {
  double v = 0.0;
  if (real_value(item(st, 1), v)) st.script.dispatch.script_version = v;
  st.forms.form13.edit_ver.set_text(four_decimals(st.script.dispatch.script_version));
}

void output_menu(State& st, std::int32_t i, WordTable table) {
  st.forms.form1_read.Output.enabled = true;
  st.forms.form1_read.Output_2.enabled = true;
  Write_Message(st, i,
                table == WordTable::English ? "　show [output_data] menu"
                                            : "　メイン画面に出力メニューを表示");
}

// The statements that neither read nor write the model tables; every other command needs them.
bool leaves_model_alone(Action a) {
  switch (a) {
    case A::LoopEnd:
    case A::LoopNothing:
    case A::Comment:
    case A::MessageCommand:
    case A::ScriptVersion:
    case A::DataVersion:
    case A::Parameter:
    case A::Variable:
    case A::Reverse:
    case A::QvOvantPrep:
      return true;
    default:
      return false;
  }
}

// Runs the action of a matching row. False when the action declines the word, so that the
// dispatcher goes on with the following rows. `last_line` receives the last line the command
// used.
bool run_action(State& st, std::int32_t i, Action action, WordTable table,
                const CommandWord& word, std::int32_t& last_line) {
  const auto& h = st.handlers;
  const bool japanese = table == WordTable::Japanese;
  last_line = i;
  // Tables left empty by the start's allocation take no model: the run ends with the refusal.
  if (core::tables_unusable(st.model) && !leaves_model_alone(action)) {
    say_error(st, i, core::tables_refusal_text(st.model, true), core::tables_refusal_text(st.model, false));
    return true;
  }
  // Anything but a plain statement may move, add or remove nodes.
  if (action != A::Variable && action != A::Parameter && action != A::LoopEnd && action != A::LoopNothing &&
      action != A::Comment)
    ++st.model.node_generation;

  if (const int k = kPlainIndex[std::size_t(action)]; k >= 0) {
    const PlainAction& p = kPlainActions[std::size_t(k)];
    const LineHandler handler = h.*(p.handler);
    if (handler == nullptr) {
      say_not_available(st, i);
      return true;
    }
    handler(st, i);
    if (p.clears_reverse) st.script.dispatch.nshift_flag = 0;
    return true;
  }

  switch (action) {
    case A::LoopEnd: call(st, i, h.Loop_end_test); return true;
    case A::LoopNothing: return true;
    case A::Comment: Write_Message(st, i, "　** Coment Line **　" + comment_text(st, i)); return true;
    case A::MessageCommand: message_command(st, i); return true;
    case A::DataVersion: data_version(st); return true;
    case A::OldCylindricalSystem: old_cylindrical_system(st, i); return true;
    case A::QvOvantPrep: return true;  // accepted; the design data are read elsewhere
    case A::ParameterChange: call(st, i, h.Set_Combob, 1); return true;
    case A::NodeSelect: selection_variants(st, i, 1, japanese); return true;
    case A::ElemSelect: selection_variants(st, i, 2, japanese); return true;
    case A::NodeCopy: node_copy_variants(st, i, japanese); return true;
    case A::NodeMove:
      if (h.set_node_movem == nullptr) {
        say_not_available(st, i);
      } else {
        last_line = h.set_node_movem(st, i);
      }
      return true;
    case A::SymmetricCopy: symmetric_copy(st, i); return true;
    case A::SecondOrder: call(st, i, h.niji_sakusei, true); return true;
    case A::Reverse: st.script.dispatch.nshift_flag = 1; return true;
    case A::ElemCopy: element_copy_variants(st, i); return true;
    case A::PropertyNumbers:
    case A::MaterialNumbers:
    case A::TypeNumbers: call(st, i, h.Set_Elem_Pro, attribute_kind(action)); return true;
    case A::FinWall:
      // The fin wall command takes no line index.
      if (h.Define_fin_kabe == nullptr) {
        say_not_available(st, i);
      } else {
        h.Define_fin_kabe(st);
        st.script.dispatch.nshift_flag = 0;
      }
      return true;
    case A::OutputMenu: output_menu(st, i, table); return true;
    case A::OutputFileChange: record_output_file_change(st, i); return true;
    case A::DigitFormat: record_digit_format(st, i); return true;
    case A::TextOutput: record_text_output(st, i); return true;
    case A::NodeCardEntry: record_card_entry(st, i, true); return true;
    case A::ElemCardEntry: record_card_entry(st, i, false); return true;
    case A::EnglishNodeOutput: record_english_node_output(st, i); return true;
    case A::EnglishNisaOutput: record_english_nisa_output(st, i); return true;
    case A::ElementOutput: return record_element_output(st, i, table, !word.w_is_item0);
    case A::JapaneseOutputBranch: return record_japanese_output_branch(st, i);
    default: break;
  }
  // An action without a case here would be a wiring fault: say so rather than pass silently.
  say_not_available(st, i);
  return true;
}

// ---- the option digit of an element copy ----

// Nearest integer, halves to the even neighbour (the default rounding mode).
double round_even(double x) { return std::nearbyint(x); }

// Decimal text of an integral value.
std::string integer_text(double v) { return core::float_to_str(v); }

// Digit ".1" to ".5" at the end of the text, or 0.
int trailing_digit(const std::string& v) {
  const std::size_t n = v.size();
  if (n >= 2 && v[n - 2] == '.' && v[n - 1] >= '1' && v[n - 1] <= '5') return v[n - 1] - '0';
  return 0;
}

// Node-slot order [1..10] for digit d; false for a digit that has none.
bool slot_order(int d, bool reversed, std::array<std::int32_t, 11>& o) {
  if (d < 0 || d > core::kCopyDigitMax) return false;
  const core::SlotOrder& row = core::copy_slot_order(d, reversed);
  for (std::size_t k = 1; k <= 10; ++k) o[k] = row[k];
  return true;
}

}  // namespace

// ---- dispatchers ----

std::int32_t Baai_wake_eng(State& st, std::int32_t i) {
  refresh_loops(st);
  if (item(st, 0).empty()) {
    blank_word_rule(st, i);
    return i;
  }
  if (!capacity_allows(st, i)) return i;
  if (lower_equals(item(st, 0), "if") && !if_form_gives_command(st, i)) return i;

  const CommandWord word{item(st, 0), {}, true};
  std::size_t from = 0;
  for (;;) {
    const TableHit hit = match_english(word, from);
    if (!hit.found) break;
    std::int32_t last_line = i;
    if (run_action(st, i, hit.action, WordTable::English, word, last_line)) return last_line;
    from = hit.next;
  }
  return std::max(i, Baai_wake_jap(st, i, false));
}

std::int32_t Baai_wake_jap(State& st, std::int32_t i, bool first) {
  if (item(st, 0) == "!") {
    Write_Message(st, i, "　**コメント文**　" + comment_text(st, i));
    return i;
  }
  if (item(st, 0).empty()) {
    blank_word_rule(st, i);
    return i;
  }
  refresh_loops(st);
  if (!capacity_allows(st, i)) return i;

  bool after_if = false;
  if (lower_equals(item(st, 0), "if")) {
    if (!if_form_gives_command(st, i)) return i;
    after_if = true;  // w stays "if": the tests on w see no command word
  }
  const CommandWord word{item(st, 0), "if", !after_if};

  std::size_t from = 0;
  for (;;) {
    const TableHit hit = match_japanese(word, from);
    if (!hit.found) break;
    std::int32_t last_line = i;
    if (run_action(st, i, hit.action, WordTable::Japanese, word, last_line)) return last_line;
    from = hit.next;
  }

  if (first) return Baai_wake_eng(st, i);
  const std::string& w0 = item(st, 0);
  say(st, i == 0 ? 1 : i, "Error   " + w0 + "   Cannot  Complete process J",
      "エラー  " + w0 + "   処理を行うことができません。");
  return -10;
}

bool elem_node_sakusei(State& st) {
  const std::int32_t limit = st.app.node_ele_max - 1;
  // The element table is left as it is: the caller reports the overflow and the run stops.
  return st.model.elem_count < limit && st.model.node_count < limit;
}

void nnnn_set(State& st, std::int32_t i) {
  auto& d = st.script.dispatch;
  d.ecopy_opt_neg[0] = 0;
  d.ecopy_opt[0] = 0;
  for (std::int32_t k = 1; k <= 10; ++k) d.ecopy_opt[std::size_t(k)] = k;

  const std::string& v = item(st, 1);
  if (lower_at(v, 1, "shift")) return;  // eshift, nshift and the like carry no digit
  if (lower_starts(v, "shell")) {
    nrer_set(st, i);
  } else if (lower_starts(v, "-shell")) {
    nrev_set(st, i);
  } else if (Buf_To_Float(st, 0, v) >= 0) {
    nrer_set(st, i);
  } else {
    nrev_set(st, i);
  }
}

void nrer_set(State& st, std::int32_t i) {
  (void)i;
  auto& o = st.script.dispatch.ecopy_opt;
  std::string& v = item(st, 1);
  int d = o[0];
  if (lower_starts(v, "shell")) {
    d = trailing_digit(v);
    if (d == 0) return;
    v.resize(v.size() - 2);
  } else {
    if (!v.empty() && v[0] == '-') return;
    const double t = round_even(10.0 * Buf_To_Float(st, 0, v));
    if (!std::isfinite(t)) return;
    d = int(std::fmod(std::fabs(t), 10.0));
    v = integer_text(round_even((t - d) / 10.0));
  }
  o[0] = d;
  // A digit without an order of its own keeps the plain order set above.
  slot_order(d, false, o);
}

void nrev_set(State& st, std::int32_t i) {
  auto& d = st.script.dispatch;
  auto& o = d.ecopy_opt_neg;
  std::string& v = item(st, 1);
  if (lower_starts(v, "shift")) return;
  int digit = o[0];
  if (lower_starts(v, "--shel")) {
    digit = 5;
    v.erase(0, 1);
  } else if (!v.empty() && v[0] == '-') {
    if (const int t = trailing_digit(v); t != 0) {
      digit = t;
      v.resize(v.size() - 2);
    }
  } else {
    const double t = round_even(10.0 * Buf_To_Float(st, i, v));
    if (!std::isfinite(t) || t >= -9) return;
    const double magnitude = std::fabs(t);
    digit = int(std::fmod(magnitude, 10.0));
    v = "-" + integer_text(round_even((magnitude - digit) / 10.0));
  }
  o[0] = digit;
  // A digit without an order of its own takes the plain reversed order, never the order a
  // former line left behind.
  if (!slot_order(digit, true, o)) slot_order(0, true, o);
  d.ecopy_opt = o;
}

void dispatch_run_reset(State& st) {
  auto& d = st.script.dispatch;
  d.nshift_flag = 0;
  d.ecopy_opt_neg.fill(0);
  d.script_version = 0.0;
}

}  // namespace script
