// The line routines that the deck readers share: node lines, element types and element lines,
// node, element and surface sets with their data lines, and the path of an include line. Every
// routine takes a line in normal form (compressx) unless it says otherwise and works on the
// model's tables in place; none opens a file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct State;

namespace importer {

// A real as decks write it: a leading "+", and an exponent without its letter (1.5-3 = 1.5E-3).
// False when the text is no number.
bool parse_deck_real(std::string_view text, double& value);
// A whole field of digits with an optional sign; false otherwise.
bool parse_deck_int(std::string_view text, std::int64_t& value);
// A non-empty string of digits only.
bool all_digits(std::string_view text);

// Index of the node numbered n in the model, 0 when there is none (a stale lookup entry from an
// earlier model never counts).
std::int32_t node_index(const State& st, std::int64_t n);

// Node line "label, x, y, z": appends one node. Returns false when the node was refused at a
// limit; then stop_flag is set and `refusal` holds the message.
bool set_nodex(State& st, std::string_view line, std::string& refusal);

// Node count of the element type a keyword line names (0 when it names none) and whether the
// type is a solid. The type is taken from TYPE= when the line has it, so that a set name later
// on the line cannot change the count.
std::int32_t youso_setten_checkx(std::string_view keyword);
bool solid_check_cal(std::string_view keyword);
bool solid_check_adv(std::string_view keyword);

// Element data line: element number and node numbers. Returns the count of node fields; an
// element is appended when there are at least two. -1 when a field is not an integer (nothing
// stored); -2 when a limit was reached (stop_flag set, `refusal` says which).
std::int32_t set_elemx(State& st, std::string_view line, std::string& refusal);
// Continuation of the element just appended, `k` nodes already stored; returns the fields read
// (-1 when one is not an integer).
std::int32_t set_elem2x(State& st, std::string_view line, std::int32_t k);

class DeckFile;

// An element that named a node not read yet, with the place it was read ("<file> line <n>: ").
struct PendingElement {
  std::int32_t elem;
  std::string where;
};
// Records element e when one of its nodes is not in the model yet (nodes may follow elements).
void note_missing_nodes(const State& st, std::int32_t e, const DeckFile& file, std::vector<PendingElement>& pending);
// The error for the first recorded element that still names a missing node; empty when none.
std::string missing_node_error(const State& st, const std::vector<PendingElement>& pending);

// Element number to element index, built for the elements read so far and extended on demand.
class ElemLookup {
 public:
  // `sort`: the first sync sorts the elements by number (the set-carrying readers).
  explicit ElemLookup(bool sort = true) : sort_(sort) {}
  // Indexes every element read since the last call.
  void sync(State& st);
  bool built() const { return built_; }
  std::int32_t operator()(std::int64_t number) const {
    return number >= 1 && std::uint64_t(number) < index_.size() ? index_[std::size_t(number)] : 0;
  }

 private:
  bool sort_;
  bool built_ = false;
  std::int32_t upto_ = 0;
  std::vector<std::int32_t> index_;
};

// Set kind named by a keyword line: 0 none, 1 node set, 2 element set, negated with GENERATE.
// `name` gets the set name (lower case).
std::int32_t define_nesett_fromb(std::string_view line, std::string& name);
// Number of the set of that exact name (ASCII case ignored) and kind, 0 when none.
std::int32_t find_set(const State& st, std::string_view name, std::int32_t kind);
// Opens a new set of the kind; 0 when the set table is full.
std::int32_t open_set(State& st, const std::string& name, std::int32_t kind);
// Marks the nodes (set_nsetx) or elements (set_esetx) of a set data line.
void set_nsetx(State& st, std::int32_t set, std::string_view line, bool generate);
void set_esetx(State& st, std::int32_t set, std::string_view line, bool generate, const ElemLookup& lookup);

// Surface set named by a keyword line: the count of NAME=/SGRP= options (1 names a set),
// negated with GENERATE; `name` gets the name.
std::int32_t define_faceset_fromb(std::string_view line, std::string& name);
// Face number / 100 of the last S1..S6 label in the text, 0 when none.
double define_men_calx_aba(std::string_view text);
// The last entry of faceset_faces holding a face code: the codes of every surface set stand from
// entry 1 on and end at the first 0 (0 when none is stored yet).
std::int64_t faceset_faces_in_use(const State& st);
// Face codes (element index + face number / 100) of a FrontISTR surface line of (element number,
// face number) pairs; elements not in the model are passed over. False when a field is not a
// whole number.
bool set_men_front(const State& st, std::string_view line, const ElemLookup& lookup, std::vector<double>& codes);
// Set number by name: positive for an element set, negative for a node set, -1 when none.
std::int32_t define_k_ne(const State& st, std::string_view name);

// Path of the file an include line names, relative to the main deck's folder unless it is an
// absolute path; "*" when the line has no INPUT=.
std::string Input_file_front_check(std::string_view main_deck, std::string_view raw_line);

}  // namespace importer
