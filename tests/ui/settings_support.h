// A state with the settings folder, 30 start-up scripts on the drive and a known set of values
// in every control and variable the positional settings file carries.
#pragma once

#include <memory>
#include <string>

#include "core/state.h"

namespace settings_test {

constexpr const char* kBase = "C:\\TOLVATEMP\\TOLVANRIX\\Tolva_set_V15J1_64.ini";

// A fresh state on its own drive root, the main window's settings handlers attached, the
// base names set (kBase and its second-task twin) and `scripts` start-up scripts created and
// registered to slots 1..scripts.
std::unique_ptr<State> make_state(const std::string& name, int scripts = 30, bool english = false);
// Installs the first sample script of every slot of both languages (empty files) in the folder
// above the state's program folder, as an installation beside the program has them.
void install_samples(State& st);
// Puts a distinctive value into every field the file carries.
void set_known_values(State& st);
// The Linux path of a Windows path on the state's drives.
std::string linux_path(const State& st, const std::string& win);
// Writes bytes to a Windows path (folders made).
void write_file(const State& st, const std::string& win, const std::string& bytes);
// The lines of the settings file as the writer makes them, joined with CR LF.
std::string settings_text(State& st);

}  // namespace settings_test
