// The output plan: what a script's output commands record while it runs, replayed into the
// solver decks when the model is saved. Entries are numbered from 1; entry 0 stays empty.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/lazy_table.h"
#include "core/title_meta.h"

namespace output {

// One entry: [0] op code, [1] script line index, [2] macro_slot, [3] read_file_count,
// [4] extra operand (the Marc element unit number for op codes 60 and 61).
using out_entry_rec = std::array<std::int32_t, 5>;

// Room of the entry table and of the text-line table.
constexpr std::int32_t kOutEntryMax = 25000;
// Room of the card-template table.
constexpr std::int32_t kCardTemplateMax = 2000;
// Digit-format rows kept per run.
constexpr std::int32_t kKetaRows = 9;

// Op codes recorded by the dispatchers.
namespace op {
constexpr std::int32_t text_line = 0;
constexpr std::int32_t node_output = 1;
constexpr std::int32_t node_card_set = 2;       // card 1 of a node set (3: cards 2..6)
constexpr std::int32_t node_card_set_marc = 62;
constexpr std::int32_t elem_card_set = 12;      // card 1 of an element set (13: cards 2..4)
constexpr std::int32_t elem_card_set_marc = 63;
constexpr std::int32_t digit_format = 5;
constexpr std::int32_t file_change = 7;
constexpr std::int32_t nisa_elements = 14;
constexpr std::int32_t nisa_second_order = 27;
constexpr std::int32_t elf_nodes = 21;
constexpr std::int32_t ansys_elements = 50;
constexpr std::int32_t elf_elements = 52;
constexpr std::int32_t abaqus_elements = 55;
constexpr std::int32_t abaqus_temperatures = 56;
constexpr std::int32_t marc_fixed = 60;
constexpr std::int32_t marc_comma = 61;
constexpr std::int32_t heat_conditions = 121;
}  // namespace op

struct OutputPlan {
  core::LazyTable<out_entry_rec> out_entry_type{kOutEntryMax + 1};
  std::int32_t out_entry_count = 0;

  // Text lines of the text-output (op 0) and file-change (op 7) entries, in entry order.
  core::LazyTable<std::string> out_line_tab{kOutEntryMax + 1};
  std::int32_t out_line_count = 0;
  std::int32_t out_rename_count = 0;  // file changes among the text lines

  // [0] current output file (0 none yet, 1, 2); [1] saved_file_count; file f owns the entries
  // [2f] (first) to [2f+1] (last); [6] the first entry of a third file, never read.
  std::array<std::int32_t, 7> out_file_range{0, 0, 1, 0, 0, 0, 0};

  // Counters and limits by index: [0] node/element output descriptions, [1] card templates,
  // [2] card sets, [5] keta_real, [6] keta_exp, [7] keta_int, [9] limit of text lines,
  // [10]..[12] counters of other subsystems. The description limit ([8]) and the number of
  // sets ([13]) are the capacity's node_ele_out and node_ele_set (core::AppState), read there.
  std::array<std::int32_t, 14> out_plan_counts{0, 0, 0, 0, 0, 12, 2, 0, 0, kOutEntryMax};

  // Digit-format rows: row n (1..9) at [3n-3], [3n-2], [3n-1]; [27] the use count.
  std::array<std::int32_t, 3 * kKetaRows + 1> keta_settings{};
  double keta_zero = 0.0;  // zero threshold of the last digit-format line

  // Fixed ending of output file k's name before the data extension (set by the solver command).
  std::array<std::string, 3> out_name_tail;
  // The title text of the decks (the values of the applied parameters) and the current data name
  // (the saved data's name without folder and extension; "Missttei" before any save).
  std::string deck_title_buf;
  std::string data_name = "Missttei";

  // Per description d (sized to node_ele_out + 1 at the first use): the five texts of a node
  // output line, the description row (message number, op code, script line) and the node or
  // element count at the snapshot, beyond which column d of out_group_member is no membership.
  std::vector<std::array<std::string, 5>> nout_format;
  std::vector<std::array<std::int32_t, 3>> out_desc_tab;
  std::vector<std::int32_t> out_desc_rows;

  // Constraint rows 1..kousoku_num of node_vec ([1] node number, [2] code).
  std::int32_t kousoku_num = 0;
  // 1 while the latest quoted asterisk keyword of a text line was *bound.
  std::int32_t abaqus_bound_flag = 0;

  // Card state: the node or element a template is evaluated for.
  std::int32_t card_node_no = 0;
  double card_node_tmp = 0.0;
  // The integer the names n_tempj and n_mpj give; the run reset sets it to 1.
  std::int32_t card_node_j = 1;
  std::array<double, 10> xyz_work{};
  std::int32_t card_elem_no = 0;
  std::int32_t card_elem_pos = 0;
  std::int32_t card_elem_real = 0;
  std::int32_t card_elem_mat = 0;
  std::int32_t card_elem_type = 0;
  // Node slots 1 to 10 of the current element: elm1..elm8 name the first eight, the list words
  // elemn, elemb and elemm write as many as card_elem_nnodes says.
  std::array<std::int32_t, 11> card_elem_nodes{};
  std::int32_t card_elem_nnodes = 0;

  // Card sets: the templates of the run (1..kCardTemplateMax), the cards recorded per set
  // (card_set_used[s][n], n = 1..6; sized to the set limit and cleared by the run reset), and
  // the last node and element card numbers accepted.
  std::vector<std::string> card_template_tab;
  std::vector<std::array<std::uint8_t, 7>> card_set_used;
  std::int32_t node_card_last = 0;
  std::int32_t elem_card_last = 0;
  // 1 when a card set's lines carry the quoted-plus marker and go through its restoring.
  std::int32_t quoted_plus_flag = 0;

  // The values the deck-title metadata field carries (written by qz_tit, read from titles).
  core::TitleMeta title;

  // Dimension scale of the tolerance command: coordinates are divided by it when written.
  double dim_scale = 1.0;

  // Save state: the name an output-file change gave before anything was written (TForm16.replace),
  // 1 while a save rebuilds and writes (hozon_flag[0]), 1 after the files of this run were written
  // (saved_once), and the time spent writing decks in milliseconds (run_stats[3]).
  std::string replace;
  std::int32_t hozon_flag = 0;
  std::int32_t saved_once = 0;
  std::int64_t deck_write_ms = 0;
  // Notes of the last save for the user that are no errors (the ANSYS thickness report): shown
  // in a box in a window start, written to the list file of a command-line start.
  std::vector<std::string> save_notes;
};

// The run reset's share of the plan: the file ranges, the entry, line and rename counts, the
// counters and digit formats of a new run (the entries themselves are overwritten as they come).
void reset_run(OutputPlan& plan);

}  // namespace output
