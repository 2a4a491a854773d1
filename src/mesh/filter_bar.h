// The selection filter bar: six filter slots that select nodes and elements into the filter
// selection (flag byte 1) by a kind, a value range and a mode; its kind passes, the checked slot
// and the active part, the choice lists, the kind change, the lists and creation, the layout,
// the highlighting and locking, and the input aid.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace mesh {

// Slot kind code of a run whose kind has no pass of its own (an English shape caption in the
// node run, a text no row names): distinct from every code a pass sets.
constexpr std::int32_t kKindNoPass = -1;

// --- Kind passes -------------------------------------------------------------------------

// Node number range of slot m into sel_num_range (num_first, num_last, num_step).
void nmax12(State& st, std::int32_t m);
// Element position (0), property (1), material (2), type (3) or element number (4) range of
// slot m into attr_first, attr_last, num_step; writes plain whole numbers back into the boxes.
void nmax_ep(State& st, std::int32_t m, std::int32_t kpr);
// Flags elements (byte 1) by the range in sel_num_range and sel_mode; sets elem_sel_count.
void elem_sel_p(State& st, std::int32_t kpr);
// Coordinate range of slot m into range_min, range_max.
void Max_Min_Set(State& st, std::int32_t m, std::int32_t kx);
// Allowed angle and length of slot m into elem_check_limits.
void Kmax_set(State& st, std::int32_t m);

// Node pass: kx 1..3 coordinate against the range, 0 node numbers, 4 script selection, -4
// nodes made by the current script file, 5 every node, 10 node use counts only. Ends by
// counting the selected nodes into last_sel_count and reporting them in the status bar.
void setten_sel(State& st, std::int32_t kx);

// Element passes on byte 1 under sel_mode, each setting elem_sel_count: elements all of whose
// corners (n = 0) or at least n distinct corners have the node filter flag; the same with the
// coordinate range on an axis in place of the flag; and elements of a shape class (stype 1
// shells, 2 bars, 3 triangles, 4 quadrilaterals, 10 tetrahedra, 11 solids, 12 wedges, 13
// hexahedra), whose nodes are then flagged. With `range_marked` the node pass of the same axis
// and range has just run: the range marks it left are taken.
void elem_sellec_n2(State& st, std::int32_t n);
void elem_sellec_zah(State& st, std::int32_t axis, std::int32_t n, bool range_marked = false);
void elem_sellec_solid(State& st, std::int32_t stype);

// --- Slot runs, checked slot ---------------------------------------------------------------

// Node run and element run of slot m (1..6).
void byouga_setten(State& st, std::int32_t m);
void byouga_elem(State& st, std::int32_t m);
// k 1..6 checks filter slot k, 10 the PrePost panel; any other value checks nothing and makes
// the whole model active.
void E_Check(State& st, std::int32_t k);
// Clears and hides the order labels.
void Label_junban_0(State& st);

// --- Choice lists and kind change -----------------------------------------------------------

void define_elf_Panel(State& st, std::int32_t kpr);
void elf_set(State& st, std::int32_t k);
void elf_to_edit(State& st, std::int32_t m);
void Change_combo_f(State& st, std::int32_t i);
void but_set(State& st, std::int32_t m);
// The element check command puts its angle-and-length kind with items 1 and 2 of line i into
// a slot.
void set_kcheck_combo(State& st, std::int32_t i);

// --- Window -------------------------------------------------------------------------------

void combo_set_nen(State& st, std::int32_t kk);
void combo_set_mac(State& st);
void First_show(State& st);
void form4_cut_elem(State& st);
void merge_set(State& st);
// Creation of the bar: lists, English captions, and every control's event.
void FormCreate_4(State& st);
void form4_eng_set(State& st);

// --- Layout, highlighting, locking ----------------------------------------------------------

void Panel_set(State& st, std::int32_t m);
void Panel_setmp(State& st, std::int32_t mp);
void Panel_set_t(State& st, std::int32_t m);
void Panel_set_t_jap(State& st, std::int32_t m);
void hashi_set(State& st);
bool mid_visible(const std::string& buf);
void form_Pick(State& st, std::int32_t x);
void all_white(State& st);
void all_white_18(State& st);
void Pcolor_set(State& st, std::int32_t k);
void set_ent_f(State& st, std::int32_t m);
void set_ent_f_reset(State& st);
void Form4_True(State& st, bool vvv);

// --- Value boxes and input aid --------------------------------------------------------------

void edit_box_set(State& st, std::int32_t jj);
void edit_box_set_to(State& st, std::int32_t j);
void Edit_box_del(State& st, std::int32_t m);
void tolerance_click(State& st);

}  // namespace mesh
