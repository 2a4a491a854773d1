// The parameter picture window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include "gui/widgets.h"

namespace ui {

struct TForm14 : gui::Form {
  explicit TForm14(gui::Application& app) : gui::Form(app, "Form14") {}
  gui::Image& Image1 = add<gui::Image>("Image1");  // the parameter picture
};

}  // namespace ui
