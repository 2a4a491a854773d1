// The CalculiX result file reader (.frd, ASCII form): the node block replaces the node table,
// the element block the connectivity of the elements the job's input deck loaded, and the
// value blocks of one step (displacements, temperatures, stresses) fill the result arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

struct State;

namespace post {

// Step number of a step header line: characters 6-10 read "PSTEP" or "PMODE"; the counter is
// the whole number field that ends at character 36. 0 for any other line.
std::int32_t define_step_cal(std::string_view buf);

// Fixes the step mode of the result readers: always one step at a time (false), and sets the
// main window's step controls to say so.
bool read_all_step_cal(State& st);

// Reads the result file named by st.post.data_file. iter_target -1: the first read with step
// bookkeeping; 0: a reload of the whole file; s >= 1: only the blocks of step s. False, with a
// message box and the run's error set, when the file cannot be read, is not of the expected
// layout or exceeds a capacity; the model and the result arrays are then left as they were.
bool Read_Result_CalculiX_frd(State& st, std::int32_t iter_target);

// The same in two phases, so that a loading can check the whole file before it replaces the
// model: parse_frd reads without touching the model (null, reported, on failure); store_frd
// checks the read against the model's element table and stores it (false, reported, when it
// does not fit).
struct FrdRead;
struct FrdReadDelete {
  void operator()(FrdRead* r) const;
};
using FrdReadPtr = std::unique_ptr<FrdRead, FrdReadDelete>;
FrdReadPtr parse_frd(State& st, std::int32_t iter_target);
// parse_frd in three steps, so that a loading can parse the file on a thread of its own while
// it reads the deck: open_frd checks and opens the file (null, reported, on failure); run_frd
// parses it, `quiet` touching no form and showing nothing; frd_parsed, back on the calling
// thread, reports a failure (false) or shows what a quiet parse held back.
FrdReadPtr open_frd(State& st, std::int32_t iter_target);
void run_frd(FrdRead& read, bool quiet);
bool frd_parsed(State& st, FrdRead& read);
bool frd_failed(const FrdRead& read);
std::size_t frd_bytes(const FrdRead& read);
bool store_frd(State& st, FrdRead& read);
// A step read started ahead of the step panel's wait. open_step_ahead opens the file of step
// `target` (1 on) and checks it as open_frd does, without a word, or gives null (a refusal, or
// reads on one thread): the read after the wait then does it all, its refusals and messages too.
// run_step_ahead parses it quietly beside the wait (throwing nothing). After the wait,
// read_step_frd does what Read_Result_CalculiX_frd(st, target) does: with the read ahead when
// nothing it was read from has changed since (the file, the steps' places, the capacities, the
// node numbers, looked at again only when an event ran since the open: its caller changes none
// itself in between), else reading the step then. temperatures_kept, when given, tells whether the
// temperature column of the node rows is as it was before: the read ahead was stored and held
// no temperature.
FrdReadPtr open_step_ahead(State& st, std::int32_t target);
void run_step_ahead(State& st, FrdRead& read);
bool read_step_frd(State& st, std::int32_t target, FrdReadPtr ahead, bool* temperatures_kept = nullptr);
// True when the file held 20-node records (expanded shells).
bool frd_split_records(const FrdRead& r);
// The bytes of the lists the reader keeps from one load for the next.
std::size_t frd_kept_bytes(const State& st);

}  // namespace post
