// The selected-entity list window: the nodes and elements of the filter selection, one line
// each, cut at the list limit and ordered by the chosen key; its copies to the clipboard, the
// node CSV export and the CSV heading command.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// Refresh with the buttons reset (the entry point of the other subsystems), and its parts.
void jyouhou_list(State& st);
void jyouhou_list_2(State& st);
void jyouhou_list_2n(State& st);
void jyouhou_list_2e(State& st);

void Form6_reset(State& st);
void Form6_reset_n(State& st);
void Form6_reset_e(State& st);

// Order code of the node list (1..3 coordinates, 4 node number, 5 result value, negative
// descending, 6 and more a chain start node number, 0 none) and the field separator.
std::int32_t nxyz_set(State& st);
std::string set_tab(const State& st);
void num_max_set(State& st);

void Push_on(State& st, std::int32_t k);
void Push_on_n(State& st, std::int32_t k);
void Push_on_e(State& st, std::int32_t k);
void Push_on_n2(State& st, std::int32_t k);
void Push_on_e2(State& st, std::int32_t k);

void post_koumoku_comboClick(State& st);
void Panel10Click(State& st);
// Closing the window unchecks the main window's menu item that shows it.
void FormClose_6(State& st);

// Copies.
void pcopy_nClick(State& st);
void pcopy_ncsvClick(State& st);
void pcopy_eClick(State& st);
void construct_memo_n(State& st);
void set_memo1n(State& st, std::int32_t kk);
void set_memo2e(State& st, std::int32_t kk);
void memo1_to_clip(State& st);
void memo2_to_clip(State& st);
// Asks for a file and writes the node copy with its heading lines; false when nothing was
// written (cancelled or failed, the failure reported).
bool memo1_to_csv(State& st);
// CSV heading command of script line i; returns the evaluated heading.
std::string set_nodecopy_head(State& st, std::int32_t i);

// Creation: English captions and every control's event.
void FormCreate_6(State& st);

}  // namespace mesh
