// The file-input command with an extension: reads a model deck, a mesh file, a nodal
// temperature file, a table data file or a FrontISTR result into the run through the reader of
// its kind (import's deck readers, the script's table readers, post's result reader).
#pragma once

#include <cstdint>

struct State;

namespace post {

// inputfile / input_file / ファイル入力 on line i, item 2 naming the extension: item 1 the file
// name (no folder, no period), item 3 the kind word, item 4 "1" (a missing table file is only
// noted) or "gui" (choose the file in a dialog). The file lies in the folder of the running
// script (tables named with item 3 "work": in the program's work folder). Refused with its
// message, the model unchanged: a period or a folder in the name, a script file included by
// another, a missing file, an unknown kind.
void input_infile(State& st, std::int32_t i);

}  // namespace post
