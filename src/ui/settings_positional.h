// The positional settings file: one writer and one reader of its lines, the generations that
// each save adds, the reading at start-up and the events that save.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct State;

namespace ui {

// The lines of a settings file written from the current state (no line ends).
std::vector<std::string> settings_lines(State& st);

// Generation names of a base: j = 1 the next to write (deleting nothing: the save deletes the
// older ones after the new one is complete, see Wsetfile_F2), j = 0 the newest existing, -1 and
// -2 the ones before it. A series that reached 1000 is renumbered first (999 -> 1, 1000 -> 2).
std::string Define_Setf2(State& st, const std::string& base, std::int32_t j);
// The generation number g of a base ("X.ini" for 0, "X_g.ini" otherwise).
std::string generation_name(const std::string& base, std::int32_t g);
// The highest existing generation 0..1000 of a base, -1 when none exists.
std::int32_t newest_generation(State& st, const std::string& base);

// Writes one settings file under `name` (beside it, then renamed) and applies the colour scheme;
// nothing when the name does not end in ".ini". False, with the file name said in a message
// box, when it could not be written.
bool Wsetfile_F2k(State& st, const std::string& name);
// Saves the current settings as the next generation (and the hundredth snapshot); false when
// the file could not be written, which leaves the series as it was.
bool Wsetfile_F2(State& st);

// Reads one file; kx 2 the generation before the newest, 3 the newest, -3 the second
// instance's own. True when the file was accepted.
bool Readfile_F2x(State& st, const std::string& name, std::int32_t kx);
// Whether the start-up slots have default scripts, in this build and on this machine (the file's
// start-script count is judged only then); where the samples are missing it leaves a note.
bool has_default_scripts(State& st);
// The reading at start-up: defaults, the two newest generations or the first-run values.
void Readfile_F2(State& st);

// The save events of the main window (menu item N38, the view registration's save panel), the
// handler-table slot and the design-time items of the combos the file indexes.
void attach_settings_file(State& st);

}  // namespace ui
