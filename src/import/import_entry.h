// The model side of the main window's read menu (whose dialog and dispatch are ui's,
// ui/read_menu.h): the three format wrappers that empty the model, call the format's reader and
// complete the import, and the node tolerance and move step taken from the size of the new model.
#pragma once

#include <string>

struct State;

namespace importer {

// Format wrappers: `data` is a full file name, followed by "*" for an atlas grid file or "**"
// for a file of an OpenFOAM case. A read that fails or is refused leaves the model it found.
void Read_Marc_Draw(State& st, std::string data);
void Read_aba_Draw(State& st, std::string data);
void Read_Nei_Draw(State& st, std::string data);

// Selection tolerance and move step from the extents of the model.
void define_Tolerance_idou_post(State& st);
// Move step from a length: the largest power of ten from 10000 down that length / 10 reaches.
void idou_auto_set(State& st, double dami);

// A file's kind as the read menus tell it: its last four characters, lowered.
std::string last4(const std::string& s);
// The folder of a Windows path with its trailing backslash; empty without one.
std::string folder_of(const std::string& path);

}  // namespace importer
