// Parameter-window commands: the parameter file ending, the parameter-change entries and the
// parameter warnings that the parameter window and the main window read after a run; and the
// solver parameter list that ties a parameter's value to the data file extension.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace script {

struct ParamWindowState {
  static constexpr std::int32_t kChangeRows = 100;
  static constexpr std::int32_t kWarningRows = 110;

  // [0] the parameter file ending, [1] the ending of the sub parameter file (an upper-case
  // extension keeps that file on save).
  std::array<std::string, 2> para_file_ext;
  // Per change entry r (1..100) and item 1..10: the parameter's value when the entry was made
  // and the item's drawing settings (eight values and one text).
  std::vector<std::array<double, 11>> para_item_value = std::vector<std::array<double, 11>>(kChangeRows + 1);
  std::vector<std::array<std::array<double, 9>, 11>> para_item_zu =
      std::vector<std::array<std::array<double, 9>, 11>>(kChangeRows + 1);
  std::vector<std::array<std::string, 11>> para_item_zu_text =
      std::vector<std::array<std::string, 11>>(kChangeRows + 1);
  // [r] the item group of entry r; [0] the highest group used in the run.
  std::array<std::int32_t, kChangeRows + 1> para_koumoku_num{};
  // Warnings 1..tikan_count: changeable parameter (lower case) and its reference value.
  std::vector<std::string> tikan_name = std::vector<std::string>(kWarningRows + 1);
  std::vector<double> tikan_value = std::vector<double>(kWarningRows + 1);
  std::int32_t tikan_count = 0;
  // Solver parameter sets s = 1, 2: [s-1] the parameter name / number of pairs; pair m (1..8)
  // at [2m+s-1]: the extension / the number.
  std::array<std::string, 18> solver_para_text;
  std::array<double, 18> solver_para_value{};
};

// The run reset's share: endings, highest group, warnings and solver parameter sets cleared.
void reset_param_window(State& st);

void Define_param(State& st, std::int32_t i);
void Set_Combobx(State& st, std::int32_t i);
void Set_Combob(State& st, std::int32_t i, std::int32_t kx);
void Set_Tikan(State& st, std::int32_t i);
// The parameter form of the solver command: item a names the parameter, the items after it
// the number-extension pairs.
void Define_Solver_para(State& st, std::int32_t i, std::int32_t a);

}  // namespace script
