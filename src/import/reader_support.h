// Small pieces every line-oriented mesh reader of this folder shares: strict number conversion of
// cut-out fields, the error report that names file and line and marks the read as failed, the
// capacity guards of the node, element and set tables, and an element-number lookup built from
// the elements read so far.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct State;

namespace importer {

class DeckFile;

// The text without leading and trailing blanks and tabs.
std::string_view trim_blanks(std::string_view s);

// The text with ASCII letters in lower case; double-byte characters stay whole.
std::string lower_ascii(std::string_view s);

// A whole number with an optional sign, blanks around allowed; false for anything else.
bool parse_int(std::string_view s, std::int32_t& v);
// A decimal real ("1.5", "-2e3", "1.5D-3"), blanks around allowed; false for anything else.
bool parse_real(std::string_view s, double& v);

// Lists a message of line 0 as an error (the run stops) without the read being a failure.
void report(State& st, std::string_view en, std::string_view ja);
// Ends the read at the current line of `f`: the message names file and line, is listed as an
// error, and the import puts the earlier model back.
void fail_read(State& st, DeckFile& f, std::string_view en, std::string_view ja);
// As fail_read for "the field is not a number", quoting the field.
void fail_number(State& st, DeckFile& f, std::string_view field);
// A file that could not be opened: its message listed, the read marked as failed.
void fail_open(State& st, const DeckFile& f);

// True when one more node fits (rows up to node_ele_max - 1) and `number` fits the node-number
// lookup; otherwise the read fails at the current line.
bool node_fits(State& st, DeckFile& f, std::int64_t number);
// True when `label`, a node label an element names, fits a table row (32 bits); otherwise the
// read fails at the current line.
bool element_label_fits(State& st, DeckFile& f, std::int64_t label);
// True when one more element row fits; otherwise the read fails at the current line.
bool element_fits(State& st, DeckFile& f);
// True when one more node/element set fits (node_ele_set); otherwise the read fails.
bool set_fits(State& st, DeckFile& f);

// Element number to element index over the elements 1..elem_count at the time of build().
class ElemNumberIndex {
 public:
  void build(const State& st);
  bool built() const { return built_; }
  // 0 when no element has the number.
  std::int32_t find(std::int64_t number) const;
  // Calls fn(index) for every element whose number lies in a..b.
  template <class Fn>
  void for_range(std::int64_t a, std::int64_t b, Fn fn) const {
    auto it = std::lower_bound(rows_.begin(), rows_.end(), a, [](const auto& r, std::int64_t n) { return r.first < n; });
    for (; it != rows_.end() && it->first <= b; ++it) fn(it->second);
  }

 private:
  bool built_ = false;
  std::vector<std::pair<std::int64_t, std::int32_t>> rows_;
};

}  // namespace importer
