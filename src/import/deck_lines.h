// The line routines that the deck readers share: node lines, element types and element lines,
// node, element and surface sets with their data lines, and the path of an include line. Every
// routine takes a line in normal form (compressx) unless it says otherwise and works on the
// model's tables in place; none opens a file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/zeroed_allocator.h"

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

// The same lookup over the tables as they are when it is made, called inline: the fast paths
// look up every node of every element line on their parsing threads, while no node is stored.
class NodeLookup {
 public:
  explicit NodeLookup(const State& st);
  std::int32_t operator()(std::int64_t n) const {
    if (n < 1 || std::uint64_t(n) >= size_) return 0;
    const std::int32_t i = index_[n];
    return i >= 1 && i <= count_ && num_[i] == n ? i : 0;
  }

 private:
  const std::int32_t* index_;
  std::size_t size_;
  const std::int32_t* num_;
  std::int32_t count_;
};

// The same answer as NodeLookup (whether node_index(st, n) is not 0), a byte a number: the fast
// paths look up every node of every element line, and the byte map of a block's numbers stays
// in the cache where the lookup's two tables do not. update() brings it up to date with the
// rows appended since the last call: it serves one read, whose rows are only ever appended.
class KnownNodes {
 public:
  void update(const State& st);
  bool operator()(std::int64_t n) const { return n >= 1 && std::uint64_t(n) < known_.size() && known_[std::size_t(n)] != 0; }

 private:
  core::GrowColumn<std::uint8_t> known_;  // entries past its size read 0 when it grows
  std::int32_t rows_ = 0;
};

class DeckFile;

// Where each node and element of one read came from, so that a number given twice never becomes
// two rows: the same node or element again is kept once, a different one refuses the file
// naming both places.
class NumberPlaces {
 public:
  // Rows before the read are the model's; only the read's own rows are compared.
  explicit NumberPlaces(const State& st);
  // Node number n of a line, with its coordinates (and coordinate system): the
  // row of this read that already holds n (0 when none; then node_read follows the store). When
  // that row differs, `refusal` says so and -1 is returned.
  std::int32_t node_again(const State& st, std::int64_t n, const double xyz[3], std::string& refusal,
                          std::int64_t system = 0, std::int64_t earlier_system = 0) const;
  // Row i, the row after the last one stored, was stored from the current line of f (or from
  // line `line` of f).
  void node_read(std::int32_t i, const DeckFile& f);
  void node_read(std::int32_t i, const DeckFile& f, std::int64_t line);
  // Rows up to this one are the model's from before the read.
  std::int32_t node_base() const { return node_base_; }
  // The fast path's share (plain_lines.h), in file order: the index of f among the read's files,
  // then the place of each row stored.
  std::uint32_t file_of(const DeckFile& f) { return place_of(f, 0).file; }
  void node_place(std::int32_t i, std::uint32_t file, std::int64_t line) {
    if (i <= node_base_) return;
    nodes_.add(i, file, line);
    node_last_ = i;
  }
  // The places of rows first .. first + count - 1, stored from one line each from line `line`
  // on: the same as node_place for each in turn.
  void node_places(std::int32_t first, std::int32_t count, std::uint32_t file, std::int64_t line) {
    if (count <= 0 || first + count - 1 <= node_base_) return;
    const std::int32_t skip = std::max(node_base_ + 1 - first, 0);
    nodes_.add_lines(first + skip, std::size_t(count - skip), file, line + skip);
    node_last_ = first + count - 1;
  }
  // Whether an element numbered n was read before by this read.
  bool element_seen(std::int64_t n) const {
    return n >= 1 && std::size_t(n) < element_rows_.size() && element_rows_[std::size_t(n)] != 0;
  }
  // Element row e was just stored from the current line of f: the earlier row of this read
  // with the same number when it is the same element (row e is then dropped by the caller), 0
  // when the number is new, -1 with `refusal` set when it differs.
  std::int32_t element_read(const State& st, std::int32_t e, const DeckFile& f, std::string& refusal);
  // The same for an element from line `line` of f.
  std::int32_t element_read(const State& st, std::int32_t e, const DeckFile& f, std::string& refusal, std::int64_t line);
  // The fast path's share: element number n, not seen by this read (element_seen), was stored
  // in row e from line `line` of the file file_of gave.
  void element_new(const State& st, std::int64_t n, std::int32_t e, std::uint32_t file, std::int64_t line) {
    element_slot(st, n) = e;
    element_place(n, file, line);
  }
  // The place of element number n, new to this read, whose row is written to its slot
  // (element_slots) apart; element_places the same for numbers n .. n + count - 1 from one
  // line each from line `line` on.
  void element_place(std::int64_t n, std::uint32_t file, std::int64_t line) {
    elements_.add(n, file, line);
    element_top_ = std::max(element_top_, n);
  }
  void element_places(std::int64_t n, std::size_t count, std::uint32_t file, std::int64_t line) {
    if (count == 0) return;
    elements_.add_lines(n, count, file, line);
    element_top_ = std::max(element_top_, n + std::int64_t(count) - 1);
  }
  // The largest element number this read gave a row (0 when none): a larger one is not seen.
  std::int64_t element_top() const { return element_top_; }
  // The rows by element number of numbers [first, last] (1 <= first <= last <= men_max), the
  // table grown to hold them: for mapping them in before a store writes them.
  std::int32_t* element_slots(const State& st, std::int64_t first, std::int64_t last) {
    element_slot(st, last);
    return &element_rows_[std::size_t(first)];
  }
  // Rows of elements moved (sorted by number): their rows are found again.
  void elements_moved(const State& st);

 private:
  struct Place {
    std::uint32_t file;
    std::uint32_t line;
  };
  // The places of rows (nodes) or numbers (elements) in the order stored, as runs of keys one
  // after the other whose lines step evenly through one file: a mesh writer's block of a million
  // lines is one run, where a place a key took twelve bytes a key of fresh memory (its first
  // touch costs more than the parsing of the lines). Looked up only for a refusal's message.
  class Runs {
   public:
    // Inline for the key that goes on the last run (nearly every key of a large block).
    void add(std::int64_t key, std::uint32_t file, std::int64_t line) {
      if (!runs_.empty()) {
        Run& r = runs_.back();
        if (r.count >= 2 && r.count < 0xFFFFFFFF && r.file == file && key == r.first + r.count && line >= 0 &&
            line <= 0xFFFFFFFF && line - std::int64_t(r.line) == std::int64_t(r.count) * r.step) {
          ++r.count;
          return;
        }
      }
      add_new(key, file, line);
    }
    // Keys key .. key + count - 1 from lines line .. line + count - 1: the same runs as add
    // for each in turn, a run taking them at once once it steps a line a key.
    void add_lines(std::int64_t key, std::size_t count, std::uint32_t file, std::int64_t line) {
      while (count > 0) {
        if (!runs_.empty()) {
          Run& r = runs_.back();
          if (r.count >= 2 && r.step == 1 && r.count < 0xFFFFFFFF && r.file == file && key == r.first + r.count &&
              line >= 0 && line <= 0xFFFFFFFF && line - std::int64_t(r.line) == std::int64_t(r.count)) {
            const std::size_t n = std::min<std::size_t>(
                {count, std::size_t(0xFFFFFFFFu - r.count), std::size_t(0xFFFFFFFF - line) + 1});
            r.count += std::uint32_t(n);
            key += std::int64_t(n);
            line += std::int64_t(n);
            count -= n;
            continue;
          }
        }
        add(key++, file, line++);
        --count;
      }
    }
    // The place of `key`; {0, 0} when none was added.
    Place find(std::int64_t key) const;

   private:
    struct Run {
      std::int64_t first;
      std::uint32_t file, line, count, step;
    };
    void add_new(std::int64_t key, std::uint32_t file, std::int64_t line);
    std::vector<Run> runs_;
  };
  Place place_of(const DeckFile& f, std::int64_t line);
  // The row of element number n (at least 1) in this read, 0 when none, the table grown to
  // hold it.
  std::int32_t& element_slot(const State& st, std::int64_t n) {
    return std::size_t(n) < element_rows_.size() ? element_rows_[std::size_t(n)] : grown_slot(st, n);
  }
  std::int32_t& grown_slot(const State& st, std::int64_t n);
  std::string where(const State& st, const Place& p) const;
  std::int32_t node_base_, elem_base_;
  std::int32_t node_last_;  // the last row stored by this read (node_base_ when none)
  std::int64_t element_top_ = 0;
  std::vector<std::string> files_;  // the deck and its includes, in the order first met
  std::uint32_t current_ = 0;       // the file of the last place
  Runs nodes_;                      // by row
  Runs elements_;                   // by element number
  // Row by element number: zeroed memory that a resize leaves untouched, so a million numbers
  // reserved cost only the pages of the numbers stored.
  core::GrowColumn<std::int32_t> element_rows_;
};

// The store of one node or element record, the same for a reader's line-by-line path and its
// fast path (plain_lines.h): the fast path hands a record of any verdict but `take` to the
// line-by-line path, so that the messages come from one place.
enum class RecordVerdict { take, table_full, number_low, number_high, node_out_of_range };

// A node numbered `label`: whether a row can take it.
RecordVerdict node_verdict(const State& st, std::int64_t label);
// Appends the row of node `label` (a take verdict): the count, its number and its lookup entry.
std::int32_t claim_node(State& st, std::int64_t label);
// The rest of node row i: its coordinates.
void fill_node(State& st, std::int32_t i, const double xyz[3]);

// An element node field: 0 is an empty slot (the outside end of a fluid network's inlet or
// outlet element), any other number one the node lookup can have.
inline bool element_node_ok(std::int64_t n, std::int64_t node_num_max) { return n == 0 || (n >= 1 && n < node_num_max); }
// An element numbered `number` with node fields `nodes` (the first min(count, 10) looked at).
template <class Int>
RecordVerdict element_verdict(const State& st, std::int64_t number, const Int* nodes, std::int32_t count, std::int64_t& bad_node);
// The message of a verdict other than take; sets stop_flag.
std::string element_refusal(State& st, RecordVerdict v, std::int64_t number, std::int64_t bad_node);
// Appends the row of element `number` (a take verdict): the count and its number.
std::int32_t claim_element(State& st, std::int64_t number);
// The rest of element row e: node fields in slots 1..min(count, 10) and 0 after them; property
// -1 with exactly ten nodes (the ten-node tetrahedron mark), else 1; material and type 1.
void fill_element(State& st, std::int32_t e, const std::int32_t* nodes, std::int32_t count);

// Node line "label, x, y, z": appends one node. Returns false when the node was refused at a
// limit; then stop_flag is set and `refusal` holds the message. With `places`, a number read
// before by the same read is kept once when the coordinates agree and refused when they differ;
// `row` gets the row that holds the line's node.
bool set_nodex(State& st, std::string_view line, std::string& refusal);
bool set_nodex(State& st, std::string_view line, std::string& refusal, NumberPlaces& places, const DeckFile& f,
               std::int32_t& row);

// Node count of the element type a keyword line names (0 when it names none) and whether the
// type is a solid. The type is taken from TYPE= when the line has it, so that a set name later
// on the line cannot change the count.
std::int32_t youso_setten_checkx(std::string_view keyword);
bool solid_check_cal(std::string_view keyword);
bool solid_check_adv(std::string_view keyword);

// Element data line: element number and node numbers. Returns the count of node fields; an
// element is appended when there are at least two. -1 when a field is not an integer (nothing
// stored); -2 when the record is refused (stop_flag set, `refusal` says why).
std::int32_t set_elemx(State& st, std::string_view line, std::string& refusal);
// Continuation of the element just appended, `k` nodes already stored; returns the fields read
// (-1 when one is not a node number).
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
  core::GrowColumn<std::int32_t> index_;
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
