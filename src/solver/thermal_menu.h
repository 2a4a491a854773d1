// The file menu's "熱応力入力ファイルとして保存&": a loaded heat-transfer result written as the
// input of a thermal-stress run and registered in the batch panel.
#pragma once

struct State;

namespace solver {

// The loaded temperatures (node_vec's temperature column) as the plotted values that the NISA and
// NEi Nastran decks write.
void plot_temperatures(State& st);
void output_3Click(State& st);

}  // namespace solver
