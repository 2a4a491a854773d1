// Repeat settings of the parameter window's values and the sweeps they define: every
// combination of up to five varied values in up to five patterns rebuilt and saved as a data set
// of its own under a derived name (or only listed, the pre-check).
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct State;

namespace ui {

// The three stored quantities of a repeat setting.
enum RepeatQuantity { kRepeatCount = 3, kRepeatValue = 4, kRepeatOrder = 5 };
// Setting of entry r (1..100), item c (1..10), quantity q and pattern p (1..5).
double& repeat_cell(State& st, int r, int c, int q, int p);
// The count n and increment mode m (0 step, 1 final value, 2 total increase) of a stored count.
int repeat_count(double stored);
int repeat_mode(double stored);
// Step d and final value e of n values from b by mode m and increment field v.
void repeat_step(int n, int m, double b, double v, double& d, double& e);
// Value a (1..n) of n values from s to e: s and e exactly at the ends.
double sweep_value(int n, int a, double s, double e);

// Counts and validates the settings of the run's patterns (0), all (-1) or one (1..5).
bool check_g5(State& st, int ptx);
// Number of combinations of the run's patterns (0) or of all five (-1).
int count_kosuu(State& st, int ptx);
// The order proposal: the number k of cells with orders 1..k in pattern ptt besides the cell at
// grid column i and row j, when k is 1..4; else 0.
int define_g5(State& st, int i, int j, int ptt);
// The parameter named by item k of entry j (last match), 0 when none.
int jk_to_i(State& st, int j, int k);
// The data-set names of the combination with values c[1..jm] (jm 0: the base data set).
void define_dname_12(State& st, int jm, const std::array<double, 6>& c);
// The text of the name part of jm values and sequence number seq, by the derived-name choice.
std::string derived_suffix(int choice, int jm, const std::array<double, 6>& c, int seq);
// The current item values become the basic values (after a full build).
void kihon_set_0(State& st);
// The sweep over the patterns ComboBox3..ComboBox4; hozon: save every data set.
void renzoku_hozon(State& st, bool hozon);

// The repeat panel: loads the selected cell, stores it, and the summary line.
void grid_pick(State& st, int k);
void panel_to_grid(State& st);
void Panel10Click(State& st);
void edit11_set(State& st);

namespace sweep {
// The rebuild of one combination with the parameter values as the sweep set them.
void Set_Click(State& st);
}  // namespace sweep

}  // namespace ui
