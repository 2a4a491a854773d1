// Script names and their value tables: variables, parameters (with the reset block and the
// preset list), arrays and the parameter-change item texts; the name rule, the reserved-name
// and symbol tests and the case-insensitive lookups.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct State;

namespace script {

// Where a named value was last set: script line index (0 outside a script line) and the
// processed-file number (read_file_count) at that moment.
struct def_place {
  std::int32_t line = 0;
  std::int32_t file_no = 0;
};

// Lowers the letters A to Z only; both bytes of a double-byte character stay as they are.
std::string lower_ascii(std::string_view s);
// Integer name: first letter n, k, i, j or m in either case. Every other name is real-valued.
bool is_integer_name(std::string_view name);

// Names of rows 1..rows-1 (row 0 stays empty) with a lowered-name index, so that the lookup
// of a name costs one hash probe. Names are written only through set(); the count of rows in
// use is kept by the owner (script_var_count, param_count, ...) and passed to find(), so a
// count set back to 0 by the run reset needs no call here.
class NameTable {
 public:
  explicit NameTable(std::int32_t rows) : names_(std::size_t(rows)) {}
  std::int32_t rows() const { return std::int32_t(names_.size()); }
  const std::string& operator[](std::int32_t row) const { return names_[std::size_t(row)]; }
  void set(std::int32_t row, std::string name);
  // First row 1..count whose name equals `lowered` (already lowered); 0 when absent.
  std::int32_t find(std::string_view lowered, std::int32_t count) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void sync(std::int32_t count) const;
  std::vector<std::string> names_;
  mutable std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> index_;
  mutable std::int32_t indexed_ = 0;  // rows 1..indexed_ are in index_
};

// The values of the arrays: rows of `slots` entries each. A row is allocated at its first use
// and reads as zeros until written, so a state pays nothing for arrays no script declares.
class ArrayValues {
 public:
  ArrayValues(std::int32_t rows, std::int32_t slots) : rows_(std::size_t(rows)), slots_(std::size_t(slots)) {}
  std::vector<double>& operator[](std::size_t row) {
    std::vector<double>& r = rows_[row];
    if (r.empty()) r.assign(slots_, 0.0);
    return r;
  }
  // A row read through a const table is made too, so that it reads as zeros.
  const std::vector<double>& operator[](std::size_t row) const {
    std::vector<double>& r = rows_[row];
    if (r.empty()) r.assign(slots_, 0.0);
    return r;
  }
  // Sets entries 1.. of rows 1.. to 0 (a row never used holds zeros already).
  void clear_values() {
    for (std::size_t row = 1; row < rows_.size(); ++row)
      if (!rows_[row].empty()) std::fill(rows_[row].begin() + 1, rows_[row].end(), 0.0);
  }

 private:
  mutable std::vector<std::vector<double>> rows_;  // made on first use
  std::size_t slots_;
};

struct NamesState {
  static constexpr std::int32_t kVarRows = 2500;
  static constexpr std::int32_t kParamRows = 800;
  static constexpr std::int32_t kParamLimit = 780;  // rows 781..800 are the reset block
  static constexpr std::int32_t kResetRows = 20;
  static constexpr std::int32_t kArrayRows = 50;
  static constexpr std::int32_t kArraySlots = 15101;  // flat indices 0..15100
  static constexpr std::int32_t kParaChangeRows = 100;

  // Limits of the parameters and the variables (780, 2500).
  std::array<std::int32_t, 2> script_limits{kParamLimit, kVarRows};

  // Variables, rows 1..script_var_count in order of definition.
  NameTable script_var_names{kVarRows + 1};
  std::vector<double> script_var_values = std::vector<double>(kVarRows + 1);
  std::vector<def_place> script_var_origin = std::vector<def_place>(kVarRows + 1);
  std::int32_t script_var_count = 0;

  // Parameters, rows 1..param_count; rows 781..800 hold reset entries 1..para_reset_count.
  NameTable param_names{kParamRows + 1};
  std::vector<double> param_values = std::vector<double>(kParamRows + 1);
  std::vector<def_place> param_origin = std::vector<def_place>(kParamRows + 1);
  std::vector<std::uint8_t> para_changed = std::vector<std::uint8_t>(kParamRows + 1);
  // The basic value of each parameter: its value at the end of the last run outside a sweep.
  std::vector<double> para_value_kihon = std::vector<double>(kParamRows + 1);
  std::vector<std::uint8_t> para_window_flag = std::vector<std::uint8_t>(kParamRows + 1);
  std::int32_t param_count = 0;
  std::int32_t para_reset_count = 0;

  // Parameter values supplied from a parameter file, rows 1..para_preset_num.
  NameTable para_preset_names{kParamRows + 1};
  std::vector<double> para_preset_values = std::vector<double>(kParamRows + 1);
  std::int32_t para_preset_num = 0;

  // Arrays 1..script_array_count: dims = sizes of dimensions 1..3 (0 when absent) and the
  // number of dimensions; values[k][f] is the element of flat index f of array k.
  NameTable script_array_names{kArrayRows + 1};
  std::vector<std::array<std::int32_t, 4>> script_array_dims =
      std::vector<std::array<std::int32_t, 4>>(kArrayRows + 1);
  ArrayValues script_array_values{kArrayRows + 1, kArraySlots};
  std::int32_t script_array_count = 0;

  // Parameter-change entries of the parameter window: para_item_text[r][0] the item mask,
  // [r][1..10] the parameter names of the items; rows 1..para_change_num.
  std::vector<std::array<std::string, 11>> para_item_text =
      std::vector<std::array<std::string, 11>>(kParaChangeRows + 1);
  std::int32_t para_change_num = 0;
};

// Row of `name` in one table, 0 when absent (first match, case ignored). Modes: 0 parameters;
// -1 parameters, else 10000 + preset row; 1 column / 2 row of a parameter-change item;
// 3 variables; 4 arrays; 5 active loop level whose variable is the name.
std::int32_t jtarget_j(State& st, std::string_view name, std::int32_t mode);

// True when the text names a variable, a parameter, an active loop's variable, or is an
// element reference name[...] of a declared array.
bool hencheck_buf(State& st, std::string_view text);

// True when the name is refused (reserved or malformed); writes the message for the line.
// Made only while the script window is visible.
bool dame_name_buf(State& st, const std::string& name, std::int32_t line);
// dame_name_buf on item 1 of the current line.
bool dame_name(State& st, std::int32_t line);
// True when the name passes the letter-and-symbol test; false (with a message) when refused.
bool bufcheck_e(State& st, const std::string& name, std::int32_t line);

// Appends a variable / parameter / array row under the given name and returns its row; 0
// when the table is full (the callers test the limits and report first).
std::int32_t add_script_var(State& st, const std::string& name, double value, def_place origin);
std::int32_t add_param(State& st, const std::string& name, double value, def_place origin);
std::int32_t add_script_array(State& st, const std::string& name);

}  // namespace script
