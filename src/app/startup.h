// Program start: the program block, the instance checks and the start-up sequence that takes
// the program from its windows existing to the tables allocated and the start-up script run.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct State;

namespace app {

// The window display of a start without arguments, given by the program (the display lies
// above this folder). open returns false, having said why on the console, when no display can
// be used; run shows the windows and runs their events until the main window closes.
struct WindowLoop {
  std::function<bool(State&)> open;
  std::function<void(State&)> run;
};

// The program block: main-window creation, the start-up sequence when the capacity allows a
// run, then the message loop (until the main window is closed; without a window display a
// start without arguments ends at once). argv[1..3] are the data file, the script and the list
// file. Returns the process exit code.
int run_program(State& st, int argc, const char* const* argv, const WindowLoop* windows = nullptr);

// The program block up to its message loop: the windows, the instance checks and the start-up
// sequence with argv as run_program takes it. Returns the exit code when the start already
// ended the program (a refused instance), nothing while the program waits for events.
// `answer_capacity`: nobody can answer the capacity panel (no window shows it), so it is
// started as offered; a windowed start leaves it to the user.
std::optional<int> start_program(State& st, int argc, const char* const* argv, bool answer_capacity = true);
// The end of the message loop: closes the main window unless the program closed itself, and
// returns the exit code.
int end_program(State& st);
// What the console shows after the program ended with `code`: the message boxes (no window
// shows them in this build) and the error of a failed command-line start.
void report_to_console(const State& st, int code);

// Exit codes of the program.
constexpr int kExitOk = 0;                // the run reached its end
constexpr int kExitFailed = 1;            // an error: refused names, a script error, an unwritable list file
constexpr int kExitNoDisplay = 2;         // nothing to do without a display, or no home folder
constexpr int kExitDeclined = 3;          // another instance runs; this start did not go on
constexpr int kExitStoppedByMessage = 4;  // a script message command ended the run before its end

// Console form of a text: control bytes (ESC, NUL, ...) shown as \xHH so that a script line
// cannot drive the terminal.
std::string console_text(std::string_view text);

// A command-line argument as the program sees it: CP932, a Linux absolute path as Z:\...
std::string argument_text(const char* arg);

// The start-up sequence; first = true at program start, false from the capacity panel's Start.
void start_macro(State& st, bool first);

// Instance checks at main-window creation for one and for two allowed instances.
void start_macro_1(State& st);
void start_macro_2(State& st);
// Second-instance detection and Task-2 renaming inside the start-up sequence.
bool kidou_kenti(State& st);

// Enables (true) or locks (false) the main menus; locked, the File menu reads as the way out.
void menu_ok(State& st, bool okk);
// Locks the main operations of an instance whose start went wrong.
void Max_del(State& st);

// A top-level window with this caption exists in another running instance (or in this
// process's window list).
bool window_exists(const State& st, const std::string& caption);
// Sets the caption of the view control window and holds it in the instance registry.
void set_view_caption(State& st, const std::string& caption);

}  // namespace app
