// Small pieces that the OpenFOAM, VTK and universal readers share: strict number conversion of a
// token, a new set appended to the set tables and the set combo, and the error report of a read
// that stops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct State;

namespace importer {

// The whole token (blanks at its ends allowed) as a real or an integer; false when it is not one.
bool token_real(std::string_view s, double& v);
bool token_int(std::string_view s, std::int64_t& v);

// Appends set `name` of `kind` (1 node set, 2 element set) to the set tables and the main window's
// set combo and returns its number; 0 when the set tables are full (nothing changed then).
std::int32_t add_reader_set(State& st, const std::string& name, std::int32_t kind);

// A read that stops: the message in a message box, and the import around it told to put the
// earlier model back.
void reader_failed(State& st, const std::string& text);
// Reported as reader_failed reports, but the read is no failure: what it read so far stays.
void reader_reported(State& st, const std::string& text);

// "<what> <token>" naming the bad number, in the interface language.
std::string bad_number(const State& st, std::string_view token);

// Decodes a title line that carries the title metadata into the model values it restores; a
// title of the old form, or a field that is no number, is told in a message box.
void read_title_line(State& st, const std::string& line);

}  // namespace importer

namespace importer {

// The main window's progress bar at the start of a read: shown, position 1 of 10000.
void progress_start(State& st);
// One tenth further (back to 1 once full), and pending window messages run.
void progress_step(State& st);

}  // namespace importer
