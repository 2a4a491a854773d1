// Splitting Windows paths (CP932 bytes) into folder and file name, checking a name under which a
// model is to be saved, checking that a path lies on a drive, and reading the batch-run copy
// setting. The separator is the backslash byte, except as the second byte of ソ 構 十 申 能 表.
#pragma once

#include <string>

struct State;

namespace core {

// Folder part of name with its trailing backslash; position 1 is never taken as the separator.
// Empty when no separator stands at position 2 or later.
std::string Dname_path_ya(const std::string& name);
std::string Dname_EN_ari(const std::string& name);      // the same as Dname_path_ya
std::string Dname_EN_nashi(const std::string& name);    // the folder without its trailing backslash
std::string define_macro_path(const std::string& name); // the same as Dname_EN_nashi

// The text after the last separator when it has at least six characters; otherwise name whole.
std::string Aname_A(const std::string& name);
// Aname_A without its last four characters (empty when it has four or fewer).
std::string Aname(const std::string& name);

// Length of the reserved ending of the name without folder and extension (Aname): 4 for
// "heat", "nisa", "neih", "neis", 2 for "_f", "_s" (any case), else 0. Such names are kept for
// the heat-exchanger outputs while its design data are loaded.
int reserved_ending_length(const std::string& name);

// True when name is refused as the path of a saved model, after showing why in message boxes.
// Started with command-line arguments it shows nothing and refuses nothing. copy_setting is the
// batch-run copy setting as the main window shows it (see cal_copy).
bool Dame_File_name_A(State& st, const std::string& name, const std::string& copy_setting);

// True when buf lies on a drive (its second character is ":"); otherwise false, after showing
// why when started without command-line arguments.
bool location_check(State& st, const std::string& buf);

// True when the batch-run copy setting (the text of the main window's bch_wait) names a waiting
// time.
bool cal_copy(const std::string& copy_setting);

}  // namespace core
