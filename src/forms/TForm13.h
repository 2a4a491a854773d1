// The information window: its controls. The logic lives with the subsystem that owns each behaviour.
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets.h"

namespace ui {

// Creates the controls of the information window and keeps the timing figures of a run next to
// them. Each add call builds one control under a name and binds a reference member to it, in
// declaration order, once the gui::Form base exists. layout_TForm13 then places the controls
// through rows that carry the same names, so a changed name string needs the same change in the
// row table.
struct TForm13 : gui::Form {
  explicit TForm13(gui::Application& app) : gui::Form(app, "Form13") {}
  gui::Edit& edit_ver = add<gui::Edit>("edit_ver");  // script data version, four decimals
  gui::Panel& Panel16 = add<gui::Panel>("Panel16");
  gui::Panel& Panel4 = add<gui::Panel>("Panel4");
  gui::Edit& Edit32 = add<gui::Edit>("Edit32");  // hidden work copy of the window-size text
  gui::Edit& edit27 = add<gui::Edit>("edit27");
  gui::Edit& edit28 = add<gui::Edit>("edit28");
  gui::Edit& Edit21 = add<gui::Edit>("Edit21");
  gui::Panel& Panel9 = add<gui::Panel>("Panel9");
  gui::Label& Label2 = add<gui::Label>("Label2");
  gui::Edit& Edit6 = add<gui::Edit>("Edit6");
  gui::Panel& Panel17 = add<gui::Panel>("Panel17");
  gui::Panel& Panel18 = add<gui::Panel>("Panel18");
  gui::Edit& edit26 = add<gui::Edit>("edit26");
  gui::Edit& edit_task = add<gui::Edit>("edit_task");
  gui::Edit& edit4 = add<gui::Edit>("edit4");
  gui::Edit& Script_Path_E = add<gui::Edit>("Script_Path_E");
  gui::Edit& Script_Num = add<gui::Edit>("Script_Num");
  gui::Edit& Edit_Save = add<gui::Edit>("Edit_Save");
  gui::Edit& edit_kaku = add<gui::Edit>("edit_kaku");
  gui::Panel& Panel1 = add<gui::Panel>("Panel1");
  gui::Label& sver_inf = add<gui::Label>("sver_inf");
  gui::Edit& Data_Type = add<gui::Edit>("Data_Type");
  gui::Panel& Para_Panel = add<gui::Panel>("Para_Panel");
  gui::Edit& Para_Edit_E = add<gui::Edit>("Para_Edit_E");
  gui::Edit& Edit29 = add<gui::Edit>("Edit29");
  gui::Edit& Model_info_NE = add<gui::Edit>("Model_info_NE");
  gui::Edit& Data_Scrip_Model = add<gui::Edit>("Data_Scrip_Model");
  gui::Edit& Model_info_LINE = add<gui::Edit>("Model_info_LINE");
  gui::Panel& Panel2 = add<gui::Panel>("Panel2");
  gui::Edit& QV_V0 = add<gui::Edit>("QV_V0");
  gui::Edit& QV_V1 = add<gui::Edit>("QV_V1");
  // QV_V2 and QV_V3 share one place in the layout, left 2 and top 44 of Panel2, and both start
  // hidden. Panel11 (2 to 84) and Edit21 (85 to 302) fill that same strip, so showing either box
  // covers or collides with them.
  gui::Edit& QV_V2 = add<gui::Edit>("QV_V2");
  gui::Edit& QV_V3 = add<gui::Edit>("QV_V3");
  gui::Edit& bname_1 = add<gui::Edit>("bname_1");
  gui::Edit& bname_2 = add<gui::Edit>("bname_2");
  gui::Edit& Edit2 = add<gui::Edit>("Edit2");
  gui::Panel& Panel11 = add<gui::Panel>("Panel11");
  // Panel13 (304 to 340) and Edit24 (341 to 453) together span exactly the place of Edit2 (304 to
  // 453). The layout table hides none of the three, so code that shows one side has to hide the
  // other.
  gui::Panel& Panel13 = add<gui::Panel>("Panel13");
  gui::Edit& Edit24 = add<gui::Edit>("Edit24");
  // Lies over the right part of Edit21: this box runs from 202 to 302, Edit21 from 85 to 302 on
  // the same row.
  gui::Edit& edit_kansuu = add<gui::Edit>("edit_kansuu");
  gui::Label& Label1 = add<gui::Label>("Label1");
  gui::Label& Label5 = add<gui::Label>("Label5");
  gui::Edit& Edit8 = add<gui::Edit>("Edit8");
  gui::Panel& panel5 = add<gui::Panel>("panel5");
  gui::Panel& panel6 = add<gui::Panel>("panel6");
  gui::Panel& panel7 = add<gui::Panel>("panel7");
  gui::ComboBox& fname_out_1 = add<gui::ComboBox>("fname_out_1");
  gui::ComboBox& fname_out_2 = add<gui::ComboBox>("fname_out_2");
  gui::Edit& Edit14 = add<gui::Edit>("Edit14");
  gui::Edit& Edit15 = add<gui::Edit>("Edit15");
  gui::Edit& Edit16 = add<gui::Edit>("Edit16");
  gui::Edit& Edit17 = add<gui::Edit>("Edit17");
  gui::Edit& Data_path = add<gui::Edit>("Data_path");
  gui::Edit& stress_name = add<gui::Edit>("stress_name");
  gui::Label& Label6 = add<gui::Label>("Label6");
  gui::Edit& Edit11 = add<gui::Edit>("Edit11");
  gui::Label& Label8 = add<gui::Label>("Label8");
  gui::Edit& Edit18 = add<gui::Edit>("Edit18");
  gui::Label& Label11 = add<gui::Label>("Label11");
  gui::Edit& Edit20 = add<gui::Edit>("Edit20");
  gui::Label& Label7 = add<gui::Label>("Label7");
  gui::Edit& Edit12 = add<gui::Edit>("Edit12");
  gui::Edit& Edit25 = add<gui::Edit>("Edit25");
  gui::Label& Label9 = add<gui::Label>("Label9");
  gui::Edit& Edit19 = add<gui::Edit>("Edit19");
  gui::Label& Label10 = add<gui::Label>("Label10");
  gui::Edit& Total_Time = add<gui::Edit>("Total_Time");
  gui::Panel& Vista_XP = add<gui::Panel>("Vista_XP");
  gui::Panel& PC64_32 = add<gui::Panel>("PC64_32");
  gui::Panel& bit_label = add<gui::Panel>("bit_label");
  gui::Panel& Panel3 = add<gui::Panel>("Panel3");

  // What the run summary shows, in milliseconds: [0] the whole run, [1] reading scripts, [2]
  // drawing nodes, [3] writing decks, [4] merging nodes, [5] drawing elements; the merge time
  // counted since the build started; the clock tick of the last summary.
  std::array<std::int32_t, 6> run_stats{};
  // The initialiser gives zero once, at construction, so a count per build needs a reset at each
  // build start.
  std::int64_t merge_ms = 0;
  // Unsigned, so a difference of two ticks taken in 32 bits stays right when the counter wraps: 5
  // - 4294967290 gives 11.
  std::uint32_t build_end_tick = 0;
};

}  // namespace ui
