// Read-backs shared by the script and mesh tests: what a run left in the variable and
// parameter tables, the message list and the node table, and the line dispatch of one line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets.h"

struct State;

// The value of script variable `name` (lower case), or -999 when it is not defined.
double var(const State& st, const std::string& name);
// Whether script variable `name` (lower case) is defined.
bool defined(const State& st, const std::string& name);
// The value of parameter `name` (lower case), or -999 when it is not defined.
double param(const State& st, const std::string& name);

// The script window's message list.
const gui::StringList& listed(const State& st);

// The coordinates of node number n; a test failure (and zeros) when it is not defined.
std::array<double, 3> node_at(State& st, int n);

// The script window as the user sees it: its menu item ticked and the window shown.
void show_script_window(State& st);

// Tokenizes `text` as line i and hands it to the dispatcher of the interface language, as the
// interpreter does; returns the line the interpreter continues after.
std::int32_t dispatch_line(State& st, std::int32_t i, const std::string& text);
