// Each window's table of parents and design-time geometry (src/forms/<TFormN>_layout.cpp),
// applied when the windows are created, after the constructors set the captions.
#pragma once

namespace ui {

struct TForm1;

void layout_TForm1(TForm1& f);

}  // namespace ui
