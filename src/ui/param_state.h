// What the parameter subsystem keeps between its operations: the marks of the applied values, the
// undo history, the basic values and repeat settings of the change entries, the comparison's
// reference values and the design-data file named by the last parameter file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model_tables.h"

namespace ui {

struct ParamState {
  static constexpr int kEntries = 100;
  static constexpr int kHistory = 199;  // records 1..199; record 200 holds the counters
  static constexpr int kRefs = 19;      // references of the comparison list

  // Per entry r (1..100) and item c (1..10): 1 when the value last applied differs from the
  // parameter's basic value.
  std::vector<std::array<std::uint8_t, 11>> para_item_changed = std::vector<std::array<std::uint8_t, 11>>(kEntries + 1);
  // Undo history: records 1..199 of four doubles (word 1 item, word 2 entry, word 3 value
  // before, word 0 value introduced); record 200: word 1 count, word 2 position, word 3 count.
  std::array<std::array<double, 4>, kHistory + 2> para_rireki{};
  // Basic values of the items, kept by the parameter file and the sweep.
  std::vector<std::array<double, 11>> para_item_kihon = std::vector<std::array<double, 11>>(kEntries + 1);
  // Repeat settings [r][c][kind 1..5][pattern 1..5]: kind 1 count, 2 increment mark, 3 count
  // with its increment-mode mark, 4 increment, 5 order. A zeroed column: a third of a megabyte
  // that every state would otherwise clear entry by entry, though few runs set a repeat.
  using RepeatCell = std::array<std::array<double, 6>, 6>;
  core::Column<std::array<RepeatCell, 11>> para_repeat_set{kEntries + 1};
  // Comparison: [r][c][0] the snapshot of a current-settings reference, [1] the value compared.
  std::vector<std::array<std::array<double, 2>, 11>> para_item_ref =
      std::vector<std::array<std::array<double, 2>, 11>>(kEntries + 1);
  // The precision of the reference values: digits of the file they came from (0: exact).
  std::vector<std::array<std::uint8_t, 11>> para_ref_digits = std::vector<std::array<std::uint8_t, 11>>(kEntries + 1);
  std::array<std::string, kRefs + 1> ref_file_name;
  std::int32_t itarget = -1;
  // Magnitude of the version of the last parameter file read.
  double para_file_version = 0;
  // The cylindrical system in force when an item's drawing setting was made: [r][c][1..6]
  // origin and angles, written when the setting's kind is stored negated.
  core::Column<std::array<std::array<double, 7>, 11>> para_item_zu_cyl{kEntries + 1};
  // Names of the item groups 1..7 (the naming command); a run keeps them.
  std::array<std::string, 10> Koumoku;
  // Item index of the parameter window's derived-data-name combo (Edit17).
  std::int32_t derived_name_index = 0;
  // Folder of the last opened parameter file.
  std::string Dname_last;
};

}  // namespace ui
