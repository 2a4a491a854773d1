// The information window: 455 x 401 pixels. On top the title, the capacity line and the user's
// batch files; then the saved-data and script lines; below them Panel1 (298 high) with the script
// information rows, the input panel Panel2 (top 65), the output panel Panel4 (top 132) and the
// timing panel Panel16 under it, which ends Panel1.
#include "forms/TForm13.h"
#include "forms/layout_tables.h"
#include "gui/layout.h"

namespace ui {

namespace {

constexpr unsigned kTL = gui::akLeft | gui::akTop;
constexpr gui::Align kNone = gui::Align::None;

constexpr gui::LayoutRow kRows[] = {
    {"Panel9", "", 0, 0, 455, 68},
    {"Label2", "Panel9", 3, 2, 330, 14},
    {"edit4", "Panel9", 335, 0, 40, 17},
    {"edit26", "Panel9", 376, 0, 38, 17},
    {"edit_task", "Panel9", 415, 0, 38, 17},
    {"Edit6", "Panel9", 2, 17, 451, 17},
    {"Panel17", "Panel9", 2, 34, 176, 17},
    {"edit27", "Panel9", 180, 34, 273, 17},
    {"Panel18", "Panel9", 2, 51, 176, 17},
    {"edit28", "Panel9", 180, 51, 273, 17},
    {"Edit32", "Panel9", 0, 0, 60, 17, kNone, kTL, false},
    // The saved data and the script.
    {"Edit_Save", "", 0, 68, 420, 17},
    {"edit_kaku", "", 420, 68, 35, 17},
    {"Script_Path_E", "", 0, 85, 437, 17},
    {"Script_Num", "", 437, 85, 18, 17},
    {"Panel1", "", 0, 102, 455, 298},
    {"sver_inf", "Panel1", 3, 4, 122, 14},
    {"edit_ver", "Panel1", 126, 1, 54, 20},
    {"Data_Type", "Panel1", 182, 1, 48, 20},
    {"Para_Panel", "Panel1", 232, 1, 90, 20},
    {"Para_Edit_E", "Panel1", 323, 1, 90, 20},
    {"Edit29", "Panel1", 414, 1, 38, 20},
    {"Model_info_NE", "Panel1", 3, 21, 359, 21},
    {"Model_info_LINE", "Panel1", 362, 21, 90, 21},
    {"Data_Scrip_Model", "Panel1", 3, 42, 449, 21},
    // Input lines, work folder and priority box.
    {"Panel2", "Panel1", 0, 65, 455, 66},
    {"QV_V0", "Panel2", 2, 2, 300, 21},
    {"bname_1", "Panel2", 304, 2, 149, 21},
    {"QV_V1", "Panel2", 2, 23, 300, 21},
    {"bname_2", "Panel2", 304, 23, 149, 21},
    {"QV_V2", "Panel2", 2, 44, 300, 21, kNone, kTL, false},
    {"QV_V3", "Panel2", 2, 44, 300, 21, kNone, kTL, false},
    {"Panel11", "Panel2", 2, 44, 82, 21},
    {"Edit21", "Panel2", 85, 44, 217, 21},
    {"edit_kansuu", "Panel2", 202, 44, 100, 21},
    {"Edit2", "Panel2", 304, 44, 149, 21},
    // The priority box takes the place of the solution method while priority scripts can start.
    {"Panel13", "Panel2", 304, 44, 36, 21},
    {"Edit24", "Panel2", 341, 44, 112, 21},
    // Solver input and output files.
    {"Panel4", "Panel1", 0, 132, 455, 86},
    {"Label1", "Panel4", 3, 4, 196, 14},
    {"Label5", "Panel4", 202, 4, 82, 14},
    {"Edit8", "Panel4", 286, 1, 48, 20},
    {"panel5", "Panel4", 336, 1, 36, 20},
    {"stress_name", "Panel4", 374, 1, 78, 20},
    {"panel6", "Panel4", 3, 22, 24, 20},
    {"fname_out_1", "Panel4", 28, 22, 198, 20},
    {"Edit14", "Panel4", 228, 22, 112, 20},
    {"Edit15", "Panel4", 341, 22, 111, 20},
    {"panel7", "Panel4", 3, 43, 24, 20},
    {"fname_out_2", "Panel4", 28, 43, 198, 20},
    {"Edit16", "Panel4", 228, 43, 112, 20},
    {"Edit17", "Panel4", 341, 43, 111, 20},
    {"Data_path", "Panel4", 3, 64, 449, 20},
    // Times of the last run, the Windows generation and bitness, and the close button.
    {"Panel16", "Panel1", 0, 218, 455, 80},
    {"Label6", "Panel16", 3, 5, 96, 14},
    {"Edit11", "Panel16", 100, 2, 56, 21},
    {"Label8", "Panel16", 3, 28, 96, 14},
    {"Edit18", "Panel16", 100, 25, 56, 21},
    {"Label11", "Panel16", 3, 51, 96, 14},
    {"Edit20", "Panel16", 100, 48, 56, 21},
    {"Label7", "Panel16", 160, 5, 90, 14},
    {"Edit12", "Panel16", 252, 2, 40, 21},
    {"Edit25", "Panel16", 293, 2, 30, 21},
    {"Label9", "Panel16", 160, 28, 90, 14},
    {"Edit19", "Panel16", 252, 25, 71, 21},
    {"Label10", "Panel16", 160, 51, 90, 14},
    {"Total_Time", "Panel16", 252, 48, 71, 21},
    {"bit_label", "Panel16", 327, 2, 125, 21},
    {"Vista_XP", "Panel16", 327, 25, 105, 21},
    {"PC64_32", "Panel16", 432, 25, 20, 21},
    {"Panel3", "Panel16", 327, 48, 125, 28},
};

}  // namespace

void layout_TForm13(TForm13& f) {
  f.client_w = 455;
  f.client_h = 401;
  gui::apply_layout(f, kRows, std::size(kRows));
}

}  // namespace ui
