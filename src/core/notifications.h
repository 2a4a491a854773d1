// What a folder tells the layers above it when something they show has changed: the drawing and
// the face list (view), the selected-entity list window and the filter bar, the main window's set
// controls and solver panel, the post panel, the parameter window and the start-up slots, the
// heat-exchanger panels and the help window. The program's wiring (app) fills each one with the
// function of the folder that answers it; an empty one is a part that this build does not have,
// and the change is not shown. Only news goes here: a folder that needs another's code calls it
// directly when that folder is below it (scripts/layer_ranks.awk), and a request of the script
// layer goes through the handler table (core/command_handlers.h).
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace core {

using StateHandler = void (*)(State&);
using LineHandler = void (*)(State&, std::int32_t);
using StateFlag = bool (*)(const State&);
using LineFlag = bool (*)(State&, std::int32_t);
using DeckReader = void (*)(State&, const std::string&, bool);  // file name, node-only flag
using FileReader = void (*)(State&, const std::string&);
using WordHandler = void (*)(State&, const std::string&);
using SecondsHandler = void (*)(State&, double);
using VersionHandler = void (*)(State&, std::int32_t, double, bool);

// Every notification: X(type, name).
#define TOLVA_NOTIFICATIONS(X) \
  /* The drawing and the face list, after a selection or a set was shown. */ \
  X(StateHandler, Byouga_nmaru)  /* draws the selected nodes */ \
  X(LineHandler, Byouga_nmaru_t)  /* argument 1: draws the nodes whose use count is in range */ \
  X(LineHandler, men_make_mac)  /* argument: the build mode */ \
  X(LineHandler, Byouga_e)  /* argument: the drawing mode */ \
  X(StateHandler, men_make_px2f)  /* face list of the flagged elements */ \
  X(StateHandler, byouga_x)  /* redraws the picture */ \
  X(StateHandler, contour_button_up)  /* after a redraw: the post panel's contour button raised */ \
  X(StateHandler, kaiten_Idou)  /* the view window's rotation applied, the face list rebuilt, redrawn */ \
  X(StateHandler, constraint_marks_on)  /* the run reset: the constraint marks switched on */ \
  X(StateHandler, byouga_byouga)  /* rebuilds the face list by the display mode */ \
  X(StateHandler, kakudai_Idou_e)  /* the view again, the list window being shown */ \
  X(StateHandler, Kaiten)  /* projects with the current view */ \
  X(StateHandler, Auto_Focus_size_traceend)  /* fits the view to the model during a run */ \
  X(StateHandler, fit_display_mode)  /* fits centre and scale to what the display mode shows */ \
  X(StateHandler, Edit_set)  /* the image copy window's rectangle shown again after a picture save */ \
  /* The parameter box of the parameter window on the picture, drawn after the view's parts; the \
     parameter window itself after a refresh (its grids enabled and refilled); the main window's \
     tool panels laid out again after a face drawing (it shows or hides the area panel). */ \
  X(StateHandler, Para_out) \
  X(StateHandler, para_w_set) \
  X(StateHandler, Panel_56_set) \
  /* The main window's build buttons placed again beside the value boxes an entry shows. */ \
  X(StateHandler, edit_button_location) \
  /* The sweep's save count recounted after a refresh (argument: the pattern, 0 the chosen \
     range). */ \
  X(LineHandler, check_g5) \
  /* The windows that show a selection: the entity list, the filter bar's slot buttons and its \
     order labels. */ \
  X(StateHandler, jyouhou_list) \
  X(LineHandler, but_set)  /* argument: the filter slot 1..6 */ \
  X(StateHandler, Label_junban_0) \
  /* A named set was shown from the main window's set panel: the processing, mesh and colour-page \
     buttons at rest, the output-drawing buttons raised and the element-surface display off. */ \
  X(StateHandler, set_shown) \
  /* The filter bar after a load or build: its controls enabled (argument 1) or disabled (0), its \
     first look, its kind lists refilled (argument: the fill variant) and the kinds a run left \
     without meaning reset. */ \
  X(LineHandler, Form4_True) \
  X(StateHandler, First_show) \
  /* The view control window after a build: its buttons enabled and in their ready look \
     (argument 1) or greyed (0). */ \
  X(LineHandler, Form7_True) \
  /* The main window's run-time controls (start-up slots, batch row, attribute choices, result \
     menus) and the script window's message list take input (argument 1) or not (0). */ \
  X(LineHandler, batch_panel_true) \
  /* The script window after a build: its lower boxes show the items of a line again (argument: \
     the line, negated to read it afresh). A priority run included a script file: it is kept with \
     the priority scripts (argument: its full path). */ \
  X(LineHandler, edit_sita_set) \
  X(FileReader, yusen_hozon) \
  /* The run reset: the filter bar's slots back to their plain colours (and painted white), the \
     entity list window emptied, a comparison with a reference parameter file ended. */ \
  X(StateHandler, set_ent_f_reset) \
  X(StateHandler, all_white) \
  X(StateHandler, Form6_reset) \
  X(StateHandler, sansho_clear) \
  X(LineHandler, combo_set_nen) \
  X(StateHandler, combo_set_mac) \
  X(StateHandler, Byouga_nyuryoku)  /* the input-information picture */ \
  /* The main window after a read or a setting: its set controls, the solver rows' colours and \
     layout, the post panel's items for OpenFOAM values. */ \
  X(StateHandler, neset_visible) \
  X(StateHandler, solve_color_set) \
  X(StateHandler, solve_panel_set) \
  X(LineHandler, data_set_Iter_vtk) \
  /* The exchanger's design values on the main window at the end of a run, and the join panel's \
     placement buttons recoloured (the run reset). */ \
  X(StateHandler, Para_tp_QZ_panel) \
  X(StateHandler, migi_hida_color) \
  X(StateHandler, qv_panel_top_set)  /* the exchanger panels placed after a refresh */ \
  /* A run reset and a run's end: the main window's area panel back to its ready look, the \
     parameter combos' change marks cleared. */ \
  X(StateHandler, area_panel_off) \
  X(StateHandler, para_item_marks_clear) \
  /* A parameter file ending was set: the comparison panel takes the main window's column width. */ \
  X(StateHandler, para_style_x) \
  /* A build ended without error: the parameter window's item tabs follow its groups. */ \
  X(StateHandler, koumoku_set) \
  /* The help window follows a command word that the script window's picker took or a clicked \
     script line names (it shows the word only while it is linked to the editor). */ \
  X(WordHandler, picker_chosen) \
  /* A result was loaded: the parameter window takes the parameter file saved with it, and the \
     start-up slots mark the slot of its script. */ \
  X(FileReader, Read_para_File) \
  X(FileReader, kidou_set) \
  /* A result was loaded: the PrePost panel follows the companion scripts of the main script. A \
     contour was requested: the attribute colouring takes the attribute chosen again, and a start \
     that did not complete keeps the menus it barred. */ \
  X(StateHandler, panel_init_temp) \
  X(StateHandler, attribute_key_again) \
  X(StateHandler, Max_del) \
  /* A deck was read through the import menu: the information window's summary of it (the \
     argument is the deck's full path). */ \
  X(FileReader, show_info_Predata) \
  /* A solver command set the data extension: the information window's saved-data name takes it \
     (the argument is the extension with its dot). */ \
  X(WordHandler, edit_save_set) \
  /* What core's own steps show on the main window: a line of the status bar, the numbering \
     after a model was built or read (argument 1 as it begins, 0 when it ended), the run-history \
     group without PowerShell, a wait (its start, the seconds left, its end by a stop) and the \
     version box of a CalculiX row (the row 1 or 2, the version code, and whether a bConverged \
     start-up file gave it). */ \
  X(WordHandler, status_line) \
  X(LineHandler, numbering_shown) \
  X(StateHandler, history_unavailable) \
  X(StateHandler, wait_started) \
  X(SecondsHandler, wait_countdown) \
  X(StateHandler, wait_stopped) \
  X(VersionHandler, calculix_version_shown)

struct Notifications {
#define TOLVA_NOTIFICATION_FIELD(type, name) type name = nullptr;
  TOLVA_NOTIFICATIONS(TOLVA_NOTIFICATION_FIELD)
#undef TOLVA_NOTIFICATION_FIELD
};

}  // namespace core
