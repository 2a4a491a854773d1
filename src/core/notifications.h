// What a folder tells the layers above it or its siblings when something they show has changed:
// the drawing and the face list (view), the selected-entity list window and the filter bar, the
// main window's set controls and solver panel, and the heat-exchanger module's data flag. The
// program's wiring (app) fills each one with the function of the folder that answers it; an empty
// one is a part that this build does not have, and the change is not shown. A folder raises a
// notification and never calls the code behind it, so no command folder depends on another.
#pragma once

#include <cstdint>

struct State;

namespace core {

using StateHandler = void (*)(State&);
using LineHandler = void (*)(State&, std::int32_t);
using StateFlag = bool (*)(const State&);
using StateCheck = bool (*)(State&);

// Every notification: X(type, name).
#define TOLVA_NOTIFICATIONS(X) \
  /* The drawing and the face list, after a selection or a set was shown. */ \
  X(StateHandler, Byouga_nmaru)  /* draws the selected nodes */ \
  X(LineHandler, men_make_mac)  /* argument: the build mode */ \
  X(LineHandler, Byouga_e)  /* argument: the drawing mode */ \
  X(StateHandler, men_make_px2f)  /* face list of the flagged elements */ \
  X(StateHandler, byouga_x)  /* redraws the picture */ \
  X(StateHandler, kakudai_Idou_e)  /* the view again, the list window being shown */ \
  /* The windows that show a selection: the entity list, the filter bar's slot buttons and its \
     order labels. */ \
  X(StateHandler, jyouhou_list) \
  X(LineHandler, but_set)  /* argument: the filter slot 1..6 */ \
  X(StateHandler, Label_junban_0) \
  /* The main window after a read or a setting: its set controls, the solver rows' colours and \
     layout, the OpenFOAM panel's VTK button and post items, and the positional settings file \
     (false when it did not write). */ \
  X(StateHandler, neset_visible) \
  X(StateHandler, solve_color_set) \
  X(StateHandler, solve_panel_set) \
  X(StateHandler, show_vtk_button) \
  X(LineHandler, data_set_Iter_vtk)  /* post panel items for OpenFOAM values */ \
  X(StateCheck, Wsetfile_F2) \
  /* Whether the heat-exchanger module has its data. */ \
  X(StateFlag, Qv_data_on)

struct Notifications {
#define TOLVA_NOTIFICATION_FIELD(type, name) type name = nullptr;
  TOLVA_NOTIFICATIONS(TOLVA_NOTIFICATION_FIELD)
#undef TOLVA_NOTIFICATION_FIELD
};

}  // namespace core
