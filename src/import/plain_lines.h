// The fast path of the line readers: the plain lines of a large block (node and element lines
// as the mesh writers write them) are parsed side by side into records, in chunks of the file
// cut at line ends, and the records are then stored in file order by the reader's own rules:
// the ordinary records that start a chunk side by side (where the reader has an ordinary
// store), the rest one by one. The first line that is not plain, and any record the reader's
// rules would not store as a matter of course (a limit, a number given twice, a node not read
// yet), ends the fast path there: the reader's line-by-line path takes that line the usual way,
// with its messages, so the two paths build the same tables. A test forces the line-by-line
// path (ReadTuning::plain_lines) and compares.
#pragma once

#include <algorithm>
#include <atomic>
#include <new>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/line_ends.h"
#include "core/number_parse.h"
#include "core/parallel.h"
#include "core/read_file.h"
#include "core/read_memory.h"
#include "core/stage_buffers.h"
#include "core/zeroed_allocator.h"
#include "import/deck_file.h"

namespace importer {

// A chunk starts at this size and doubles while chunks are taken whole, up to kLargestChunk:
// a block that soon turns to lines that are not plain costs little parsing in vain. The
// largest is a few MB, enough for every thread and small enough that the file's buffers and
// the records stay the same few MB of memory from chunk to chunk (fresh memory costs a page
// fault and the zeroing of its page on first touch, more than the parsing of its bytes).
inline constexpr std::size_t kFirstChunk = std::size_t(1) << 20;
inline constexpr std::size_t kLargestChunk = std::size_t(8) << 20;
inline constexpr std::size_t kMinLinePiece = 64 * 1024;

// The fast path of one block or file: whether it may run, the chunk size it has grown to, and,
// after a chunk that gave nothing, the line it waits for (the wait doubling with each such
// chunk, so lines that are not plain cost few chunks in vain).
struct PlainLines {
  bool enabled = !core::read_tuning().plain_lines;
  std::size_t chunk = kFirstChunk;
  std::int64_t resume_line = 0;
  std::int64_t wait = 16;
};

// A record as the parse leaves it: where its first line starts and how many lines it took.
// A record type whose records take one line each says so (kOneLine), and its lines are not
// counted.
template <class Rec>
struct Staged {
  const char* at;
  std::int32_t lines;
  std::int32_t row;  // the table row store() gave it
  Rec rec;
};
using core::StageBuffers;

// The records of one piece that prepare() may count.
template <class Rec>
struct StagedPiece {
  Staged<Rec>* data;
  std::size_t size;
};

// Record k (from 0, in file order) of the pieces; null past their end.
template <class Rec>
const Rec* nth_record(const std::vector<StagedPiece<Rec>>& records, std::size_t k) {
  for (const auto& piece : records) {
    if (k < piece.size) return &piece.data[k].rec;
    k -= piece.size;
  }
  return nullptr;
}

// The entries [first, last] of a table indexed by numbers, when the numbers of a chunk's records
// run from `first` to `last` about as densely as a mesh writer numbers them (no more than twice
// `count` entries): what prepare() maps in of a number lookup that store() writes, so that the
// pages' first touch does not fall on the one thread that stores. Empty otherwise (nothing is
// mapped in; the store is the same).
struct NumberSpan {
  std::size_t first = 0, entries = 0;
};
inline NumberSpan dense_numbers(std::int64_t first, std::int64_t last, std::size_t count, std::size_t table_size) {
  if (first < 1 || last < first || std::uint64_t(last) >= table_size) return {};
  const std::uint64_t entries = std::uint64_t(last - first) + 1;
  if (entries > 2 * std::uint64_t(count) + 64) return {};
  return {std::size_t(first), std::size_t(entries)};
}

// The records at the start of a chunk that the store takes as a matter of course, stored side
// by side instead of one by one: each record ordinary by itself, their numbers strictly
// ascending and above every number stored so far, and room in the tables for all of them.
struct OrdinaryRun {
  std::size_t count = 0;
  std::int64_t first = 0, last = 0;  // the first and last numbers
  std::int64_t line = 0;             // the first line of the first record
  bool single_lines = true;          // every record a line
  bool consecutive = true;           // the numbers one after another
  // The records' places can be noted at once (lines and numbers stepping by one).
  bool even() const { return single_lines && consecutive; }
};

// A reader's ordinary store (take_plain_lines):
//   ordinary(rec): whether the record by itself is one store() would take as a matter of course
//     (every check but those against the records before it and the room in the tables);
//     called on the parsing threads.
//   number(rec): its number, which store() keeps for the checks of later records.
//   top(): every number stored so far is at most this one.
//   room(): the rows the tables have left.
//   claim(run): takes the run's rows in the counts and keeps what later records are checked
//     against but the lookups (when run.even(), the places too); returns the row of the first.
//   place(rec, row, line): the place of one record, in file order, when the run is not even.
//   write(rec, row): the lookups of one record; called on threads, each on records of its own.
struct NoOrdinaryStore {};

// A piece's lead grown by a record that takes a line `lines` long and has number n; false, the
// lead as it was, when the record ends it (not ordinary, or its number not above the last).
inline bool extend_lead(OrdinaryRun& lead, bool ordinary, std::int64_t n, std::int32_t lines) {
  if (!ordinary || (lead.count > 0 && n <= lead.last)) return false;
  if (lead.count == 0) lead.first = n;
  else lead.consecutive = lead.consecutive && n == lead.last + 1;
  lead.last = n;
  lead.single_lines = lead.single_lines && lines == 1;
  lead.line += lines;
  ++lead.count;
  return true;
}

// Where a chunk's ordinary run lies: bulk[k] of its records in piece k, from line lines[k] and
// row rows[k]; the records after it from record jb of piece kb on, `taken` lines on.
struct RunSpan {
  RunSpan(std::size_t pieces, std::int64_t first_line) : bulk(pieces, 0), lines(pieces, first_line), rows(pieces, 0) {}
  OrdinaryRun run;
  std::size_t kb = 0, jb = 0;
  std::int64_t taken = 0;
  std::vector<std::size_t> bulk;
  std::vector<std::int64_t> lines;
  std::vector<std::int32_t> rows;
};

// The ordinary run of a chunk from the leads of its pieces: the leads in file order while each
// takes its piece whole and goes on from the numbers before it, within the room the tables have.
// Its rows are claimed (and its places noted) here; its lookups are written apart.
template <class Rec, class Ordinary>
RunSpan claim_ordinary_run(const std::vector<OrdinaryRun>& leads, const std::vector<StagedPiece<Rec>>& records,
                           const std::vector<const char*>& stop, std::int64_t first_line, Ordinary& ordinary) {
  RunSpan span(records.size(), first_line);
  OrdinaryRun& run = span.run;
  std::int64_t last = ordinary.top(), line = first_line;
  const std::size_t room = ordinary.room();
  for (std::size_t k = 0; k < records.size() && run.count < room; ++k) {
    const OrdinaryRun& lead = leads[k];
    if (lead.count == 0 || lead.first <= last) break;
    const std::size_t n = std::min(lead.count, room - run.count);
    if (run.count == 0) run.first = lead.first;
    else run.consecutive = run.consecutive && lead.first == last + 1;
    run.consecutive = run.consecutive && lead.consecutive;
    run.single_lines = run.single_lines && lead.single_lines;
    span.lines[k] = line;
    span.bulk[k] = n;
    span.kb = k;
    span.jb = n;
    if (n == lead.count) {
      line += lead.line;
    } else {
      for (std::size_t j = 0; j < n; ++j) line += records[k].data[j].lines;
    }
    run.count += n;
    last = n == lead.count ? lead.last : ordinary.number(records[k].data[n - 1].rec);
    if (lead.count < records[k].size || stop[k]) break;
  }
  if (run.count == 0) return span;
  run.last = last;
  run.line = first_line;
  span.taken = line - first_line;
  span.rows[0] = ordinary.claim(run);
  for (std::size_t k = 1; k < records.size(); ++k) span.rows[k] = span.rows[k - 1] + std::int32_t(span.bulk[k - 1]);
  if (!run.even()) {
    std::int64_t at_line = first_line;
    for (std::size_t k = 0; k <= span.kb; ++k)
      for (std::size_t j = 0; j < span.bulk[k]; ++j) {
        at_line += records[k].data[j].lines;
        ordinary.place(records[k].data[j].rec, span.rows[k] + std::int32_t(j), at_line - 1);
      }
  }
  return span;
}

// Takes the plain lines from the reading position of `f`.
//   parse(p, piece_end, chunk_end, rec): reads the record whose first line starts at p (a line
//     start) and returns the start of the line after it, or nullptr when the line is not plain.
//     It may read past piece_end up to chunk_end (a card's continuation), and must not look past
//     chunk_end.
//   prepare(count, pieces, mapping): runs before the records are stored, with the count of the
//     first records in file order that may be stored and the records of each piece: the reader
//     hands the table rows they will fill to mapping.start() (core::RowsBeside), which maps
//     them in beside the store and the fill.
//   store(rec, line): takes one record in file order: checks it as the line-by-line path would
//     and keeps what later records are checked against (the number lookups, the counts); `line`
//     is its last line (where the line-by-line path stands when it stores a card with its
//     continuation lines). Returns the table row it goes to, or 0 to hand the record's first
//     line to the line-by-line path (nothing kept).
//   fill(rec, row, line): writes the rest of a record taken into its row; runs side by side on
//     threads once the records are taken, each on rows of its own.
//   ordinary: NoOrdinaryStore, or the reader's ordinary store (above): the ordinary records at
//     the start of a chunk are then stored side by side, with the rows, lines and lookups store()
//     would give them one by one, and store() takes the records from the first other one on.
// Returns the lines taken; the reading position is after them. The staging buffers are kept
// from call to call.
template <class Rec, class Parse, class Prepare, class Store, class Fill, class Ordinary = NoOrdinaryStore>
std::int64_t take_plain_lines(DeckFile& f, PlainLines& pl, StageBuffers& stage,
                              DeckFile::RecordStart record_start, Parse&& parse, Prepare&& prepare, Store&& store,
                              Fill&& fill, Ordinary&& ordinary = {}) {
  constexpr bool kOrdinary = !std::is_same_v<std::decay_t<Ordinary>, NoOrdinaryStore>;
  if (!pl.enabled || f.line_no() < pl.resume_line) return 0;
  NumberBlock b = f.line_chunk(pl.chunk, kMinLinePiece, record_start);
  if (!b.usable || b.pieces.empty()) {
    pl.resume_line = f.line_no() + pl.wait;
    pl.wait *= 2;
    return 0;
  }
  const char* const chunk_end = b.pieces.back().end;
  const std::size_t pieces = b.pieces.size();
  std::vector<const char*> stop(pieces, nullptr);
  // Piece k's run of the staging memory starts at record first[k]: a record begins a line, so
  // a piece has no more records than line starts.
  std::vector<std::size_t> first(pieces + 1, 0);
  core::run_pieces(pieces, [&](std::size_t k) {
    first[k + 1] = core::count_line_ends(b.pieces[k].begin, b.pieces[k].end) + 1;
  });
  for (std::size_t k = 0; k < pieces; ++k) first[k + 1] += first[k];
  std::byte* staging = nullptr;
  try {
    staging = stage.hold(first[pieces] * sizeof(Staged<Rec>));
  } catch (const std::bad_alloc&) {
    // No memory for the records: the lines go the line-by-line way, which needs none.
    pl.enabled = false;
    return 0;
  }
  Staged<Rec>* const base = reinterpret_cast<Staged<Rec>*>(staging);
  // The records of piece k: records[k].data[0 .. records[k].size).
  std::vector<StagedPiece<Rec>> records(pieces, StagedPiece<Rec>{nullptr, 0});
  // The ordinary records that start each piece, their numbers ascending (lines: their lines).
  std::vector<OrdinaryRun> leads(pieces);
  core::run_pieces(pieces, [&](std::size_t k) {
    const char* p = b.pieces[k].begin;
    const char* const e = b.pieces[k].end;
    std::size_t count = 0;
    Staged<Rec>* const out = base + first[k];
    // Kept on the thread's stack while it grows: the leads of the pieces share cache lines.
    OrdinaryRun lead;
    bool open = kOrdinary;
    while (p < e) {
      Staged<Rec>* s = ::new (static_cast<void*>(out + count)) Staged<Rec>{p, 0, 0, Rec{}};
      const char* q = parse(p, e, chunk_end, s->rec);
      if (q == nullptr) {
        stop[k] = p;
        break;
      }
      if constexpr (requires { Rec::kOneLine; }) {
        s->lines = 1;
      } else {
        s->lines = std::int32_t(core::count_line_ends(p, q));
        if (q == chunk_end && q[-1] != '\n') ++s->lines;  // the file's last line, without its end
      }
      if constexpr (kOrdinary) {
        if (open) open = extend_lead(lead, ordinary.ordinary(s->rec), ordinary.number(s->rec), s->lines);
      }
      ++count;
      p = q;
    }
    records[k] = {std::launder(out), count};
    leads[k] = lead;
  });
  // The records that can be stored: those before the first line that is not plain (the pieces
  // after it were parsed in vain). Only their rows are mapped in.
  std::size_t staged = 0;
  for (std::size_t k = 0; k < pieces; ++k) {
    staged += records[k].size;
    if (stop[k]) break;
  }
  // The rows are mapped in beside the store, which writes them in file order.
  core::RowsBeside mapping;
  prepare(staged, records, mapping);
  // The ordinary run at the chunk's start, stored side by side; store() takes the records after
  // it, from record jb of piece kb.
  const std::int64_t first_line = f.line_no() + 1;
  RunSpan span(pieces, first_line);
  if constexpr (kOrdinary) span = claim_ordinary_run(leads, records, stop, first_line, ordinary);
  const std::size_t kb = span.kb, jb = span.jb;
  std::int64_t line = first_line + span.taken, taken = span.taken;
  // The ordinary run's rows and lines, and its lookups when the rest of the chunk is stored one
  // by one (the rest is checked against them); otherwise the fill writes them.
  const bool all_ordinary = span.run.count == staged;
  std::vector<std::size_t> kept(span.bulk);
  // The rows of the run's records in piece k, and their lookups.
  const auto take_run = [&](std::size_t k) {
    for (std::size_t j = 0; j < span.bulk[k]; ++j) {
      Staged<Rec>& s = records[k].data[j];
      s.row = span.rows[k] + std::int32_t(j);
      if constexpr (kOrdinary) ordinary.write(s.rec, s.row);
    }
  };
  if (span.run.count > 0 && !all_ordinary) core::run_pieces(kb + 1, take_run);
  // The line before the first record of each piece taken.
  std::vector<std::int64_t> piece_line(span.lines);
  const char* at = b.pieces.front().begin;
  bool whole = true;
  for (std::size_t k = kb; k < pieces && whole; ++k) {
    Staged<Rec>* const piece = records[k].data;
    if (k != kb || jb == 0) piece_line[k] = line;
    for (std::size_t j = k == kb ? jb : 0; j < records[k].size; ++j) {
      Staged<Rec>& s = piece[j];
      s.row = store(s.rec, line + s.lines - 1);
      if (s.row == 0) {
        whole = false;
        at = s.at;
        break;
      }
      ++kept[k];
      line += s.lines;
      taken += s.lines;
    }
    if (!whole) break;
    if (stop[k]) {
      whole = false;
      at = stop[k];
    } else {
      at = b.pieces[k].end;
    }
  }
  core::run_pieces(pieces, [&](std::size_t k) {
    if (all_ordinary) take_run(k);
    std::int64_t last_line = piece_line[k];
    for (std::size_t j = 0; j < kept[k]; ++j) {
      const Staged<Rec>& s = records[k].data[j];
      last_line += s.lines;
      fill(s.rec, s.row, last_line - 1);
    }
  });
  mapping.finish();
  f.skip_lines(at, taken);
  // A chunk taken whole lets the next one be larger; a stop starts small again.
  pl.chunk = whole ? std::min(pl.chunk * 2, kLargestChunk) : kFirstChunk;
  if (taken == 0) {
    pl.resume_line = f.line_no() + pl.wait;
    pl.wait *= 2;
  } else {
    pl.wait = 16;
  }
  return taken;
}

// The same lines counted line by line: the last value in (from, from + n] that is 10 modulo
// 20000, or -1 (the Abaqus reader's progress steps).
inline std::int64_t last_progress_step(std::int64_t from, std::int64_t n) {
  const std::int64_t to = from + n;
  const std::int64_t last = to - ((to - 10) % 20000 + 20000) % 20000;
  return last > from ? last : -1;
}

// Plain text of the fast path, read in place: blanks, and the numbers of core/number_parse.h.
inline void skip_blanks(const char*& p, const char* e) {
  while (p < e && (*p == ' ' || *p == '\t')) ++p;
}
using core::whole_word;
using core::real_word;

}  // namespace importer
