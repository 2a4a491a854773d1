// A state for one test: small capacity, manual clock, English interface unless asked.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/command_handlers.h"
#include "core/state.h"

std::unique_ptr<State> make_test_state(int capacity = 2000, bool english = true);

// A fresh empty folder under the build's test area, used as the drive root of a test.
std::string test_temp_dir(const std::string& name);

// A state whose drives live in the fresh test folder `name`, with the work folder made and set
// to "C:\TOLVATEMP\" as after a normal start; `capacity` rows as make_test_state.
std::unique_ptr<State> make_work_folder_state(const std::string& name, bool english, int capacity = 2000);

// A window start as `tolvanrix` makes one without arguments on a display (the capacity panel
// answered as offered), in the fresh test folder `name`; English through the settings file.
// Only the programs that link the whole program's assembly have it. With `sample_folders` the
// eight English sample folders stand beside the program; without them the program is bare.
std::unique_ptr<State> make_window_start_state(const std::string& name, bool english, bool sample_folders = true);

// A start without arguments in the fresh test folder `name` that waits on the capacity panel
// (the default settings file offers it); `prepare` sees the root folder before the start. Only
// the programs that link the whole program's assembly have it.
std::unique_ptr<State> make_capacity_panel_start(const std::string& name, bool display,
                                                 const std::function<void(const std::string&)>& prepare = {});

// The handler table as the test program's assembly makes it (support/sized_state.h).
core::CommandHandlers build_handlers();
