// What a folder tells the layers above it or its siblings when something they show has changed:
// the drawing and the face list (view), the selected-entity list window and the filter bar, the
// main window's set controls and solver panel, and the heat-exchanger module's data flag. The
// program's wiring (app) fills each one with the function of the folder that answers it; an empty
// one is a part that this build does not have, and the change is not shown. The same list carries
// what one command folder asks of another's code: the deck readers that the file-input command,
// the result loaders and the batch loop call, the result loading and dialog of post, post's
// expression values, the element-kind check of mesh and the help of a chosen command word. A
// folder raises a notification and never calls the code behind it, so no command folder depends
// on another.
#pragma once

#include <cstdint>
#include <string>

struct State;
namespace platform {
class LineWriter;
}

namespace core {

using StateHandler = void (*)(State&);
using LineHandler = void (*)(State&, std::int32_t);
using StateFlag = bool (*)(const State&);
using StateCheck = bool (*)(State&);
using LineFlag = bool (*)(State&, std::int32_t);
using LineCheckInt = int (*)(State&, std::int32_t, std::int32_t);
using DeckReader = void (*)(State&, const std::string&, bool);  // file name, node-only flag
using FileReader = void (*)(State&, const std::string&);
using FileFlag = bool (*)(State&, std::int32_t, const std::string&);
using HeatControlWriter = void (*)(State&, std::int32_t, const std::string&);  // line index, deck
using DeckBlock = bool (*)(State&, platform::LineWriter&);  // false: refused, the save stops
using DeckFileCheck = bool (*)(State&, const std::string&);  // false when not written
using ShapeCheck = void (*)(State&, std::int32_t, std::int32_t, double, double);  // line, mode, angle, length
using PathFlag = bool (*)(State&, const std::string&);
using FrameForm = void (*)(State&, std::int32_t, std::int32_t);  // line, 1 nodes or 2 elements
using WordHandler = void (*)(State&, const std::string&);

// Every notification: X(type, name).
#define TOLVA_NOTIFICATIONS(X) \
  /* The drawing and the face list, after a selection or a set was shown. */ \
  X(StateHandler, Byouga_nmaru)  /* draws the selected nodes */ \
  X(LineHandler, men_make_mac)  /* argument: the build mode */ \
  X(LineHandler, Byouga_e)  /* argument: the drawing mode */ \
  X(StateHandler, men_make_px2f)  /* face list of the flagged elements */ \
  X(StateHandler, byouga_x)  /* redraws the picture */ \
  X(StateHandler, kakudai_Idou_e)  /* the view again, the list window being shown */ \
  X(StateHandler, Kaiten)  /* projects with the current view */ \
  X(StateHandler, Auto_Focus_size_traceend)  /* fits the view to the model during a run */ \
  X(StateHandler, fit_display_mode)  /* fits centre and scale to what the display mode shows */ \
  /* The picture's later parts that the redraws call: parameter box, local systems, frame \
     picture, data-file caption (argument: drag) and contour legend (argument: red frame). */ \
  X(StateHandler, Para_out) \
  X(StateHandler, Byouga_Jiku) \
  X(StateHandler, Byouga_Frame) \
  X(LineHandler, draw_Fname) \
  X(LineHandler, Draw_conter_Scale) \
  /* The element shape check of the view (line, mode, allowed angle, allowed length). */ \
  X(ShapeCheck, elem_check_from_eok) \
  /* The view's fit of all nodes before the run's periodic node redraw, the post panel's contour \
     plot, and the pictures: the whole picture to a file (false when not written), the parameter \
     box beside output file k (false when not written; the save reports it), and the pictures of batch slot k after its run and its second stage. */ \
  X(StateHandler, Byouga_bunpu) \
  X(FrameForm, Set_waku_form)  /* the set command's frame form */ \
  X(PathFlag, jpeg_Save_all) \
  X(LineFlag, jpeg_Save_para) \
  X(LineHandler, jpeg_make) \
  X(LineHandler, jpeg_make_2) \
  /* The windows that show a selection: the entity list, the filter bar's slot buttons and its \
     order labels. */ \
  X(StateHandler, jyouhou_list) \
  X(LineHandler, but_set)  /* argument: the filter slot 1..6 */ \
  X(StateHandler, Label_junban_0) \
  X(StateHandler, number_range_select)  /* elements and nodes of the use-count range, counted */ \
  X(StateHandler, flag_element_nodes)  /* the nodes of the filter bar's elements flagged */ \
  X(StateHandler, Byouga_nyuryoku)  /* the input-information picture */ \
  /* The main window after a read or a setting: its set controls, the solver rows' colours and \
     layout, the OpenFOAM panel's VTK button and post items, and the positional settings file \
     (false when it did not write). */ \
  X(StateHandler, neset_visible) \
  X(StateHandler, solve_color_set) \
  X(StateHandler, solve_panel_set) \
  X(StateHandler, show_vtk_button) \
  X(LineHandler, data_set_Iter_vtk)  /* post panel items for OpenFOAM values */ \
  X(StateCheck, Wsetfile_F2) \
  /* Whether the heat-exchanger module has its data, and its reading of a design data file that \
     a script slot names (full path). */ \
  X(StateFlag, Qv_data_on) \
  X(FileReader, Read_Qv_data) \
  /* The exchanger's design values on the main window at the end of a run, and the parameter \
     files of a joined model copied to the name of its stress deck. */ \
  X(StateHandler, Para_tp_QZ_panel) \
  X(StateHandler, GT_para_hozon) \
  /* The join panel's placement buttons recoloured (the run reset), and row m of its comparison \
     grid filled from the current model (a result load). */ \
  X(StateHandler, migi_hida_color) \
  X(LineHandler, elem_node_info) \
  /* The help window follows a command word that the script window's picker took or a clicked \
     script line names (it shows the word only while it is linked to the editor). */ \
  X(WordHandler, picker_chosen) \
  /* The model deck readers (full path, node-only check flag), the NISA heat-transfer element \
     tables that the NISA result reading rebuilds, the OpenFOAM result entry, and the FrontISTR \
     result reading (false when it did not read the results). */ \
  X(DeckReader, Read_Marc_file) \
  X(DeckReader, Read_nisa_file) \
  X(DeckReader, Read_NEi_file) \
  X(DeckReader, Read_aba_file) \
  X(DeckReader, Read_atlas_file) \
  X(DeckReader, Read_frontistr_inFile) \
  X(DeckReader, Read_Adventure_inFile) \
  X(FileReader, Read_real_type_Heat3) \
  X(StateHandler, Read_result_Openfoam) \
  X(FileFlag, Read_Front_Datafile_a) \
  /* Post: the result loading of post.data_file by post.solver_code, the result dialog \
     (argument: the solver code), and the post panel's expression item evaluated at the selected \
     nodes (11: the filter-bar selection, else the script's; false when it was not evaluated). */ \
  X(StateHandler, Read_Result) \
  /* The parameter file of a loaded result, and the mark of the start-up slot of its script. */ \
  X(FileReader, Read_para_File) \
  X(FileReader, kidou_set) \
  X(LineHandler, Dread_click_1) \
  X(LineFlag, Enzan_atai_set) \
  /* The post-processing run of script slot 6 over the model in memory (start-up runs). */ \
  X(StateHandler, Trace_Memo_4) \
  /* Mesh: 1 when the selected elements are of the kind asked; the kind codes of all elements \
     written again from their slots. */ \
  X(LineCheckInt, shell_solid_check) \
  X(StateHandler, define_elem_0) \
  /* Mesh: the node merge of the selected nodes at once, as another command calls it (line \
     index -123, distance in script item 1). */ \
  X(LineHandler, merge_nodes_now) \
  /* Heat exchanger: the heat-transfer blocks and control files that the deck save writes. */ \
  X(HeatControlWriter, Make_CNT_HEAT) \
  X(DeckBlock, save_dennetu_ansys) \
  X(DeckBlock, Save_Dennetu_NEi) \
  X(DeckBlock, Save_Dennetu_Nisa) \
  X(DeckFileCheck, Make_HECMW_Ktemp_CTRL)  /* argument: the deck */ \
  X(DeckFileCheck, Make_HECMW_NYUUR_CTRL)

struct Notifications {
#define TOLVA_NOTIFICATION_FIELD(type, name) type name = nullptr;
  TOLVA_NOTIFICATIONS(TOLVA_NOTIFICATION_FIELD)
#undef TOLVA_NOTIFICATION_FIELD
};

}  // namespace core
