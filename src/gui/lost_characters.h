// Text that reached a control with characters the program's code page (CP932) cannot hold: the
// window display turns each such character into '?' and notes it here, so that a command that
// would act on the changed text can refuse it. A note holds only while the control still has the
// text it was made for; any other text set later clears it in effect.
#pragma once

#include <string>

namespace gui {

class Control;

void note_lost_characters(const Control& c, const std::string& text);
void clear_lost_characters(const Control& c);
bool has_lost_characters(const Control& c, const std::string& current_text);

}  // namespace gui
