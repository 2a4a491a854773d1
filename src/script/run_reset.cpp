#include "script/run_reset.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "core/number_format.h"
#include "core/parallel.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/memory_pages.h"
#include "platform/platform.h"
#include "script/clock_text.h"
#include "script/dispatch.h"
#include "script/messages.h"
#include "script/queries.h"
#include "script/run_driver.h"
#include "script/run_settings.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "core/heatx_tables.h"
#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm18.h"
#include "forms/TForm3.h"
#include "forms/TForm1_build.h"
#include "forms/TForm7.h"
#include "forms/TForm9.h"
#include "forms/TForm10.h"
#include "forms/TForm1_view.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_sets.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm2.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm8.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/THELP.h"
#include "forms/TForm14.h"
#include "forms/TForm17.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/parallel.h"
#include "core/post_state.h"
#include "core/view_state.h"

namespace script {

namespace {

// What a window reset does to one control.
enum class Op { Hide, Show, FontBlack, FontWhite, ColorWhite, Disable, ClearItems, ClearText };

enum FormId { F1, F2, F4, F6, F11, F13, F14, F17 };

struct ControlReset {
  FormId form;
  const char* name;
  Op op;
};

gui::Form& form_of(State& st, FormId f) {
  auto& fs = st.forms;
  switch (f) {
    case F1: return fs.form1;
    case F2: return fs.form2;
    case F4: return fs.form4;
    case F6: return fs.form6;
    case F11: return fs.form11;
    case F13: return fs.form13;
    case F14: return fs.form14;
    case F17: return fs.form17;
  }
  return fs.form1;
}

// The control of a row. A form makes its controls in the order its type declares them, so a
// control's place among them is the same in every form of that type: the place found by the
// first lookup by name is tried first (its name checked), and the lookup by name, a map search
// of hundreds of names, runs again only where the place does not hold the control.
gui::Control& control_of(gui::Form& form, const char* name, std::atomic<std::size_t>& place) {
  const auto& owned = form.controls();
  const std::size_t at = place.load(std::memory_order_relaxed);
  if (at < owned.size() && owned[at]->name() == name) return *owned[at];
  gui::Control& c = form.control(name);
  for (std::size_t k = 0; k < owned.size(); ++k)
    if (owned[k].get() == &c) {
      place.store(k, std::memory_order_relaxed);
      break;
    }
  return c;
}

// The rows name controls that their forms declare (a test checks every row); places[k] holds
// where row k's control was found last.
void apply(State& st, const ControlReset* rows, std::atomic<std::size_t>* places, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    gui::Control* c = &control_of(form_of(st, rows[k].form), rows[k].name, places[k]);
    switch (rows[k].op) {
      case Op::Hide: c->visible = false; break;
      case Op::Show: c->visible = true; break;
      case Op::FontBlack: c->font.color = gui::clBlack; break;
      case Op::FontWhite: c->font.color = gui::clWhite; break;
      case Op::ColorWhite: c->color = gui::clWhite; break;
      case Op::Disable: c->enabled = false; break;
      case Op::ClearItems:
        if (auto* cb = dynamic_cast<gui::ComboBox*>(c)) cb->items.clear();
        if (auto* lb = dynamic_cast<gui::ListBox*>(c)) lb->items.clear();
        break;
      case Op::ClearText:
        if (auto* e = dynamic_cast<gui::Edit*>(c)) e->set_text("");
        break;
    }
  }
}

template <std::size_t N>
void apply(State& st, const ControlReset (&rows)[N]) {
  static std::atomic<std::size_t> places[N] = {};
  apply(st, rows, places, N);
}

constexpr ControlReset phase1[] = {
    {F1, "entou_small", Op::ColorWhite}, {F1, "Entou_Large", Op::ColorWhite},
    {F6, "Combo_nxyz", Op::ColorWhite},  {F17, "cancel_1", Op::Hide},        {F17, "cancel_2", Op::Hide},
    {F1, "Qv_PANEL_TOP", Op::FontBlack}, {F1, "idou_combo", Op::FontBlack},  {F1, "T_Front", Op::FontBlack},
    {F1, "face_p", Op::Hide},            {F11, "ura_omo_combo", Op::FontBlack},
    {F1, "para_Panel", Op::Hide},        {F1, "para_combo", Op::Hide},       {F1, "b_start_rev", Op::Hide},
    {F1, "Edit1", Op::Hide},             {F1, "Edit2", Op::Hide},            {F1, "Edit3", Op::Hide},
    {F1, "Edit4", Op::Hide},             {F1, "Edit5", Op::Hide},            {F1, "Edit6", Op::Hide},
    {F1, "Edit7", Op::Hide},             {F1, "Edit8", Op::Hide},            {F1, "Edit9", Op::Hide},
    {F1, "Edit10", Op::Hide},
};

constexpr ControlReset phase3[] = {
    {F1, "B_teisi", Op::Hide},        {F1, "b_teisi_2", Op::Hide},     {F1, "Teisi", Op::Hide},
    {F1, "face_label", Op::FontBlack}, {F1, "Read_para_4", Op::Hide},  {F1, "Panel52", Op::Hide},
    {F1, "NodeElem_setp", Op::Hide},  {F1, "men_setp", Op::Hide},      {F1, "mesh_h", Op::Hide},
    {F1, "face_p", Op::Hide},         {F13, "Data_Type", Op::ClearText}, {F13, "Edit32", Op::ColorWhite},
    {F1, "Combo_NE", Op::ClearItems}, {F1, "Combo_men", Op::ClearItems}, {F1, "entou_small", Op::ClearItems},
    {F1, "Entou_Large", Op::ClearItems}, {F1, "Panel26", Op::Hide},   {F11, "Iter", Op::FontBlack},
    {F11, "Label5", Op::FontBlack},
};

constexpr ControlReset phase5[] = {
    {F1, "Panel44", Op::FontWhite},  {F1, "Panel44", Op::Hide},      {F13, "Data_path", Op::ClearText},
    {F13, "Edit14", Op::ClearText},  {F13, "Edit16", Op::ClearText}, {F13, "QV_V0", Op::ClearText},
    {F13, "Edit15", Op::ClearText},  {F13, "Edit17", Op::ClearText}, {F13, "QV_V1", Op::ClearText},
    {F13, "fname_out_1", Op::ClearItems}, {F13, "fname_out_2", Op::ClearItems},
    {F2, "ELF_Real_1", Op::Hide},   {F2, "ELF_REAL_2", Op::Hide},
    {F2, "ELF_REAL_3", Op::Hide},    {F1, "out_tvx_2", Op::Disable}, {F1, "Panel28", Op::Hide},
    {F1, "torikomi", Op::Hide},      {F1, "torikomi_2", Op::Hide},   {F1, "nyuryoku_but", Op::Hide},
    {F17, "StringGrid1", Op::Disable}, {F17, "StringGrid2", Op::Disable}, {F17, "Panel1", Op::Hide},
    {F17, "Para_Read", Op::Hide},    {F17, "Panel3", Op::Hide},      {F17, "save", Op::Hide},
    {F17, "uwagaki", Op::Hide},      {F17, "Edit0", Op::Hide},       {F17, "Edit1", Op::Hide},
    {F17, "Edit2", Op::Hide},        {F17, "Edit3", Op::Hide},       {F17, "Edit4", Op::Hide},
    {F17, "Edit5", Op::Hide},        {F17, "Edit6", Op::Hide},       {F17, "Edit7", Op::Hide},
    {F17, "Edit8", Op::Hide},        {F17, "Edit9", Op::Hide},       {F17, "Edit10", Op::Hide},
    {F1, "qv_panel", Op::Hide},      {F1, "Qv_panel_B", Op::Hide},
    {F1, "para_combo", Op::Hide},    {F1, "Edit11", Op::Hide},       {F1, "RfOvant", Op::Hide},
    {F1, "RfOvant", Op::Disable},    {F1, "Output_2", Op::Disable},  {F1, "output_3", Op::Hide},
    {F1, "out_kinkyuu", Op::Disable}, {F4, "e_sunpou", Op::FontBlack}, {F4, "e_scale", Op::FontBlack},
    // The parameter read waits for the script's parameter-file command.
    {F1, "Read_para_Tolva", Op::Disable},
};

constexpr ControlReset phase7[] = {
    {F1, "Combo_OUT", Op::ClearItems}, {F1, "para_combo", Op::ClearItems}, {F1, "out_panel", Op::Hide},
    {F2, "ListBox_Process", Op::ClearItems}, {F2, "List_Shori_File", Op::ClearItems},
    {F2, "Replace_b", Op::Hide},
};

constexpr ControlReset phase8_shown[] = {
    {F1, "kinkyuu_panel_R1", Op::Show}, {F1, "kinkyuu_panel_L1", Op::Show}, {F2, "kinkyuu_panel_4", Op::Show},
    {F2, "kinkyuu_panel_5", Op::Show},  {F17, "kinkyuu_panel_3", Op::Show}, {F1, "Teisi", Op::Show},
    {F1, "Button1", Op::FontBlack},     {F1, "Button4", Op::FontBlack},     {F1, "Button8", Op::FontBlack},
    {F17, "Button1", Op::FontBlack},    {F17, "Button4", Op::FontBlack},    {F17, "Button8", Op::FontBlack},
};

// Phase 1 of the windows that the rows above do not reach: the view control window back to its
// captions (in the language of the interface), colours and button places, which the version
// command may have changed; the boxes of the main and information windows.
void reset_windows_start(State& st) {
  const bool en = st.english_ui;
  auto& f = st.forms;
  auto& f7 = f.form7;
  const struct {
    std::string* caption;
    const char *english, *japanese;
  } captions[] = {
      {&f7.Panel13.caption, "Front", "正面"},  {&f7.Panel14.caption, "Back", "背面"},
      {&f7.Panel11.caption, "Left", "左側"},   {&f7.Panel12.caption, "Righy", "右側"},
      {&f7.Panel09.caption, "Top", "上面"},    {&f7.Panel10.caption, "Buttom", "下面"},
      {&f7.Label3.caption, "XRot  YRot  ZRot", "Ｘ軸  Ｙ軸  Ｚ軸"}, {&f7.Label2.caption, "   X           Y", "X座標 Y座標"},
  };
  for (const auto& c : captions) *c.caption = en ? c.english : c.japanese;
  f7.Edit5.font.color = gui::clBlack;
  f7.font.color = gui::clBlack;
  f7.Panel09.left = f7.Panel11.left = f7.Panel13.left = f7.Panel15.left;
  f7.Panel10.left = f7.Panel15.left + f7.Panel09.width;
  f7.Panel12.left = f7.Panel14.left = f7.Panel10.left;
  // The side-block mark of an included file goes with the run.
  f.form1_view.ENE1.left = f.form1_view.ENE3.left = f.form1_view.ENE2.left;
  f.form1_menus.out_kinkyuu.caption =
      en ? std::string("  Save Parameter for emergenecy") : "  緊急用パラメ-タ保存 保存先 " + st.app.work_folder;
  f.form1_filter.kakudai_combo.select(2);
  for (gui::ComboBox* c : {&f.form1_choices.Combo_men, &f.form1_choices.combo_me, &f.form1_sets.Combo_NE}) {
    c->color = gui::clWhite;
    c->font.color = gui::clBlack;
  }
  f.form1_choices.Combo_men.enabled = f.form1_choices.combo_me.enabled = true;
  f.form1_sets.Combo_NE.enabled = f.form1_panels.Combo_elemNode.item_index == 1;
  f.form1_params.b_start_rev.set_checked(false);
  // The manual batch mode is released.
  auto& manual = f.form1.shudou;
  manual.bevel_outer = gui::bvRaised;
  manual.font.color = core::RColor(155, 105, 105);
  manual.color = f.form1.batch_Panel_n.color;
  auto& f13 = f.form13;
  f13.Edit17.left = f13.Edit16.left;
  f13.Edit17.width = f13.Edit16.width;
  f13.Edit15.visible = f13.panel7.visible = f13.fname_out_2.visible = true;
  f13.Edit17.color = f13.fname_out_1.color;
}

// Phase 3 of the windows that the rows above do not reach: the continuous-run panels, the
// coordinate-system panels' colours, the information window's marks, the filter bar's slots, the
// set draw buttons and the entity list of the model being cleared.
void reset_windows_ready(State& st) {
  auto& f = st.forms;
  auto& f1 = f.form1;
  auto& h = st.handlers;
  f1.renzoku.visible = f.form17.renzoku.visible = f.form2.macro2.checked;
  f1.N36.caption.clear();
  if (f1.sansho_para_panel.visible && h.sansho_clear) h.sansho_clear(st);
  f1.renzoku.font.color = f.form17.renzoku.font.color = core::RColor(128, 128, 128);
  f1.Entou_Large.color = f1.entou_small.color;
  f1.j_Panel_2.color = f1.KI_panel_2.color;
  f1.j_panel.color = f.help.KI_panel_1.color;
  if (h.set_ent_f_reset) h.set_ent_f_reset(st);
  if (f1.StatusBar3.panels.size() > 0) f1.StatusBar3.panels[0].text.clear();
  core::call(st, st.settings.slots.mesh_set_up);
  auto& f13 = f.form13;
  f13.Script_Path_E.font.color = gui::clBlue;
  f13.Data_Type.font.color = f13.edit_ver.font.color;
  // The parameter-file ending of the model before is no longer marked.
  f13.Para_Edit_E.color = gui::clWhite;
  f13.Para_Panel.color = f13.Para_Edit_E.color;
  f13.Edit25.color = core::RColor(220, 220, 255);
  f13.Edit25.font.color = core::RColor(0, 0, 155);
  if (f1.Batch_Panel2.visible) {
    f1.Batch_Panel2.visible = f1.Batch_Panel.visible;
    if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
  }
  if (h.Form6_reset) h.Form6_reset(st);
}

// Phase 5 of those windows: the output and batch names of the information window, the script
// window's template marks and the start text of the main window's status bar.
void reset_windows_plan(State& st) {
  const bool en = st.english_ui;
  auto& f = st.forms;
  auto& f13 = f.form13;
  f13.QV_V0.set_text(en ? "Output 1  not set" : "出力 1  指定なし");
  f13.QV_V1.set_text(en ? "Output 2  not set" : "出力 2  指定なし");
  f13.bname_1.set_text(en ? "Batch Making not used" : "バッチ編集 指定なし");
  f13.bname_2.set_text(f13.bname_1.text());
  f13.Total_Time.width = f13.Edit19.width;
  f13.Model_info_NE.color = core::RColor(255, 255, 225);
  f13.Data_Scrip_Model.color = f13.Model_info_LINE.color = f13.Model_info_NE.color;
  f.form2.Pre.checked = f.form2.Post.checked = false;
  f.form1.Edit11.read_only = false;  // a shape check may have locked the error box
  // The clock text of the processor check stays.
  auto& bar = f.form1_status.StatusBar1;
  if (!bar.panels.empty()) {
    const std::string& t = bar.panels[0].text;
    const bool clock = t.size() >= 4 && t.compare(2, 2, en ? "Cp" : "動") == 0;
    if (!clock) bar.panels[0].text = en ? " Start processing macro command. " : "　スクリプト処理開始";
  }
}

// Phase 7 of those windows: the coordinate-system boxes and the main status bar's second panel.
void reset_windows_counts(State& st) {
  auto& f = st.forms;
  f.form1_coords.Entou_Large.set_text("1");
  f.form1_coords.entou_small.set_text("1");
  auto& bar = f.form1_status.StatusBar3;
  if (bar.panels.size() > 1) bar.panels[1].text = " ";
  // The two spare windows close with the run.
  if (f.form9.visible) f.form9.close();
  if (f.form10.visible) f.form10.close();
}

// The time of day as hh:mm:ss.
// Interpreter tables closed by the reset and by the end of every run.
void close_if_blocks_and_loops(RunState& rs) {
  for (int d = 1; d <= if_depth_max; ++d) {
    rs.if_open[std::size_t(d)] = 0;
    rs.if_run[std::size_t(d)] = 1;
  }
  rs.loop_active.fill(0);
}

// Attribute shown by the attribute combo: 1 property, 2 material, 3 type.
std::int32_t attribute_rule(const std::string& text) {
  std::int32_t v = 1;
  auto begins = [&](const char* w) { return text.rfind(w, 0) == 0; };
  if (begins("要素属性")) v = 1;
  if (begins("要素タイ")) v = 3;
  if (begins("材料")) v = 2;
  if (begins("属性")) v = 1;
  if (begins("タイ")) v = 3;
  std::string first3 = lower_ascii(text.substr(0, 3));
  if (first3 == "mat") v = 2;
  if (first3 == "rea") v = 1;
  if (first3 == "typ") v = 3;
  return v;
}

// The progress of the bulk clear: a counter that goes up by one for every row handled, wraps to
// 1 at the bar's maximum, and shows the bar and pumps pending messages whenever it is a multiple
// of the step. Rows are handed out in runs that end where the counter would show or wrap, so the
// bar and the pumps come exactly where they would with one row at a time.
struct BulkProgress {
  State& st;
  gui::ProgressBar& bar;
  std::int64_t step;
  std::int64_t bar_max;
  std::int64_t counter = 0;

  // Runs op(a, b) on consecutive runs of rows first..last.
  template <class Op>
  void rows(std::int64_t first, std::int64_t last, Op&& op) {
    for (std::int64_t r = first; r <= last;) {
      const std::int64_t n = std::min({step - counter % step, std::max<std::int64_t>(1, bar_max - counter), last - r + 1});
      op(r, r + n - 1);
      r += n;
      counter += n;
      if (counter >= bar_max) counter = 1;
      if (counter % step == 0) {
        bar.position = int(std::min(counter, bar_max));
        st.gui.process_messages_in_loop();
      }
    }
  }
};

// Rows of the bulk clear and the interval of its message pumps.
struct ClearRanges {
  std::int64_t N = 0, E = 0, p = 1;
};

// Step 2: the node and element rows to clear (beyond the model in use, never beyond the tables)
// and the progress bar's range.
ClearRanges clear_ranges(State& st) {
  auto& model = st.model;
  auto& f1 = st.forms.form1;
  std::int64_t N, E;
  if (model.node_count < 0) {
    N = std::int64_t(st.app.node_num_max) - 1;
    E = std::int64_t(st.app.node_ele_max) - 1;
    N = std::max<std::int64_t>(N, 100000);
    E = std::max<std::int64_t>(E, 100000);
  } else {
    N = std::int64_t(Nodemax(st)) + 200000;
    E = std::int64_t(std::max(model.node_count, model.elem_count)) + 200000;
  }
  const std::int64_t p = std::max<std::int64_t>(1, N / 4);
  f1.ProgressBar1.min = 0;
  f1.ProgressBar1.max = int(std::min<std::int64_t>(3 * E + N, INT32_MAX));
  f1.ProgressBar1.visible = true;
  N = std::min<std::int64_t>(N, st.app.node_num_max);
  E = std::min<std::int64_t>(E, st.app.node_ele_max);
  // Never beyond the tables as allocated.
  N = std::min<std::int64_t>(N, std::int64_t(model.node_num_to_idx.size()) - 1);
  E = std::min<std::int64_t>(E, std::int64_t(model.elem_conn.rows()) - 1);
  return {N, E, p};
}

// Step 5: output plan, sets, node names, message links, array values and the build options.
void reset_plan_and_tables(State& st) {
  auto& rs = st.script.run;
  auto& nm = st.script.names;
  auto& ms = st.script.messages;
  auto& f1 = st.forms.form1;
  apply(st, phase5);
  reset_windows_plan(st);
  // The result shown is cleared with the model: its panel closes.
  if (st.forms.form11.visible) st.forms.form11.close();
  // The result shown belongs to the model being cleared: the list window names no result item
  // (it then lists no result values beside the new model's nodes), the post panel's steps go and
  // its contour button is raised.
  auto& f6 = st.forms.form6;
  f6.pk.caption = st.english_ui ? "Result" : "解";
  f6.Panel20.caption = f6.pk.caption;
  auto& f11 = st.forms.form11;
  f11.Iter.items.clear();
  f11.Iter.set_text("1");
  f11.b_button.bevel_outer = gui::bvRaised;
  f11.b_button.font.color = gui::clBlack;
  f11.b_button.color = gui::clBtnFace;
  // The output-drawing, page and draw buttons at rest with no page marked.
  core::call(st, st.settings.slots.rireki_up);
  core::call(st, st.settings.slots.color_button_bevel, -1);
  if (st.handlers.migi_hida_color) st.handlers.migi_hida_color(st);
  // Outside a sweep the filter bar's six slots are painted white.
  if (st.forms.form1.kpanel2.font.color == gui::clBlack && st.handlers.all_white) st.handlers.all_white(st);
  output::reset_run(st.output_plan);
  mesh::reset_run_settings(st.mesh);
  rs.loop_check_stack[0] = 0;
  rs.quit_count[0] = 0;
  ms.clear_memo_links(1, MessageState::kLineMax, 1, 101);
  rs.if_depth = 0;
  core::reset_run_sets(st.model, st.app.node_ele_set);
  st.forms.form4.Edit1.set_text("0.01");
  st.forms.form4.Edit2.set_text("1.00");
  reset_run_settings(st);
  // The face display starts over on every page: no page chosen, the faces sorted afresh.
  st.script.settings.men_disp_mode = -1;
  st.script.settings.men_disp_group = -1;
  st.view.men_sort_req = 1;
  st.view.faces_drawn = 0;
  st.forms.form13.edit_ver.set_text("0.000");
  rs.hozon_flag[1] = false;
  // The tube triples of the post-processing panel are searched again after a run.
  st.post.pipe_mid_flag.fill(0);
  for (std::size_t r = 1; r <= std::size_t(core::HeatxTables::kKabeMax); ++r)
    for (std::size_t c = 1; c <= 4; ++c) st.heatx.fin_kabe_rec[r][c] = 0;
  nm.script_array_values.clear_values();
  rs.attr_combo_range0 = attribute_rule(f1.e_zokusei_mat.text());
}

// Runs f(a0, b0) over rows a..b split into runs on several threads (rows of different runs never
// meet): the first reset of a start writes over the whole capacity, millions of rows.
template <class F>
void rows_on_threads(std::int64_t a, std::int64_t b, F&& f) {
  if (b < a) return;
  constexpr std::size_t kSerialBelow = 65536;
  core::parallel_ranges(std::size_t(b - a + 1), kSerialBelow, [&](std::size_t s, std::size_t e) {
    f(a + std::int64_t(s), a + std::int64_t(e) - 1);
  });
}

// An entry made zero (every bit), written only where it is not: an entry on a page that was
// never written (or only read) already reads zero, and a write would bring the page in, on a
// huge page two megabytes of it, for the zeros it holds.
inline void clear_entry(double& v) {
  if (std::bit_cast<std::uint64_t>(v) != 0) v = 0.0;
}
template <class T>
void clear_entry(T& v) {
  if (v != 0) v = 0;
}

// Step 6: the bulk clear of the node and element rows.
void bulk_clear(State& st, const ClearRanges& range) {
  auto& model = st.model;
  auto& f1 = st.forms.form1;
  const std::int64_t N = range.N, E = range.E, p = range.p;
  // Messages are pumped every p rows so the bar repaints. Entries to be zeroed on pages that
  // nothing has touched since they were mapped read zero already and are not written (at the
  // first reset that is nearly the whole capacity, which would otherwise be brought into memory
  // page by page only to be written with the zeros it holds).
  const bool keep_vectors = f1.CheckBox1.checked();
  // The rows written whatever they hold are mapped in on several threads first: their first
  // touch would otherwise fall on this thread alone.
  if (E >= 1) {
    core::prefault({{model.node_flag[1], std::size_t(E) * model.node_flag.width},
                    {model.elem_attr[1], std::size_t(E) * model.elem_attr.width * sizeof(std::int32_t)}});
  }
  BulkProgress progress{st, f1.ProgressBar1, p, std::max<std::int64_t>(1, f1.ProgressBar1.max)};
  progress.rows(1, N, [&](std::int64_t a, std::int64_t b) {
    auto* idx = model.node_num_to_idx.data();
    rows_on_threads(a, b, [&](std::int64_t a0, std::int64_t b0) {
      // Entries already 0 are not written: a page of the lookup that was only read, or that lies
      // on a huge page with others, holds zeros that a write would only dirty.
      platform::for_written_rows(idx, 1, a0, b0, [&](std::int64_t r0, std::int64_t r1) {
        for (std::int64_t r = r0; r <= r1; ++r)
          if (idx[r] != 0) idx[r] = 0;
      });
    });
  });
  // Sets that hold no mark in the rows are left alone (most sets of a table, before many runs).
  const std::vector<bool> sets_touched = E >= 1 ? model.set_member.sets_touched(1, std::size_t(E)) : std::vector<bool>(model.set_member.columns(), false);
  progress.rows(1, E, [&](std::int64_t a, std::int64_t b) {
    rows_on_threads(a, b, [&](std::int64_t a0, std::int64_t b0) {
      for (std::size_t s = 0; s < model.set_member.columns(); ++s)
        if (sets_touched[s]) model.set_member.clear(s, std::size_t(a0), std::size_t(b0));
      for (std::int64_t r = a0; r <= b0; ++r) {
        std::uint8_t* nf = model.node_flag[std::size_t(r)];
        nf[4] = 0;
        nf[1] = 1;
        nf[2] = 0;
      }
    });
  });
  if (!keep_vectors) {
    const std::int64_t vec_rows = std::min<std::int64_t>(E, std::int64_t(model.node_vec.rows()) - 1);
    progress.rows(1, vec_rows, [&](std::int64_t a, std::int64_t b) {
      rows_on_threads(a, b, [&](std::int64_t a0, std::int64_t b0) {
        platform::for_written_rows(model.node_vec[0], model.node_vec.width, a0, b0, [&](std::int64_t r0, std::int64_t r1) {
          for (std::int64_t r = r0; r <= r1; ++r)
            for (int c = 1; c <= 4; ++c) clear_entry(model.node_vec[std::size_t(r)][c]);
        });
      });
    });
    if (model.result_cube.rows() > 1 && std::size_t(model.layer_end) < model.result_cube.layers)
      for (int s : {1, 2, 3, 4, 5, 7}) clear_entry(model.result_cube[1][std::size_t(s)][std::size_t(model.layer_end)]);
    // The import panel's row of the captured model goes with it.
    auto& grid = st.forms.form1_build.StringGrid2;
    if (grid.row_count() > 2)
      for (int c = 1; c <= 6 && c < grid.col_count(); ++c) grid.set_cell(c, 2, "");
  }
  progress.rows(1, E, [&](std::int64_t a, std::int64_t b) {
    rows_on_threads(a, b, [&](std::int64_t a0, std::int64_t b0) {
      platform::for_written_rows(model.elem_conn[0], model.elem_conn.width, a0, b0, [&](std::int64_t r0, std::int64_t r1) {
        for (std::int64_t r = r0; r <= r1; ++r)
          for (int c = 1; c <= 10; ++c) clear_entry(model.elem_conn[std::size_t(r)][c]);
      });
      std::fill(model.elem_attr[std::size_t(a0)], model.elem_attr[std::size_t(b0)] + model.elem_attr.width, 1);
      platform::for_written_rows(model.elem_flag[0], model.elem_flag.width, a0, b0, [&](std::int64_t r0, std::int64_t r1) {
        for (std::int64_t r = r0; r <= r1; ++r) {
          clear_entry(model.elem_flag[std::size_t(r)][4]);
          clear_entry(model.elem_flag[std::size_t(r)][2]);
        }
      });
    });
  });
}

// Step 7: counts and interpreter tables.
void reset_counts_and_tables(State& st) {
  auto& rs = st.script.run;
  auto& nm = st.script.names;
  auto& ms = st.script.messages;
  close_if_blocks_and_loops(rs);
  nm.script_array_count = 0;
  st.script.values.table_read = false;
  ms.error_msg_index = 0;
  core::reset_run_counts(st.model);
  nm.script_var_count = 0;
  for (int n = 1; n <= 4; ++n) {
    rs.loop_start(n) = 1;
    rs.loop_last(n) = 1;
    rs.loop_start_line[std::size_t(n)] = 0;
  }
  mesh::reset_run_tables(st.mesh);
  reset_messages(st);
  nm.para_change_num = 0;
  // Through a row pointer, and only the texts that hold something: a thousand texts every run.
  for (std::int32_t r = 1; r <= NamesState::kParaChangeRows; ++r) {
    std::string* row = nm.para_item_text[std::size_t(r)].data();
    for (int col = 1; col <= 10; ++col)
      if (row[col].size() != 0) row[col].clear();
  }
  nm.para_reset_count = 0;
  reset_param_window(st);
  ms.message_warned = false;
  ms.rapid_mode = false;
  // The sensor numbering that a heat model's title gave belongs to that model.
  st.output_plan.title.title_jondo = 10000;
  dispatch_run_reset(st);
  apply(st, phase7);
  reset_windows_counts(st);
}

}  // namespace

void Trace_Shokica(State& st, bool set_combo) {
  auto& rs = st.script.run;
  auto& f1 = st.forms.form1;

  // 1. Early window resets, then the first flags.
  apply(st, phase1);
  reset_windows_start(st);
  rs.atai_set_mode = 0;
  if (!f1.e_zokusei_mat.items.empty()) f1.e_zokusei_mat.select(0);
  st.stop_flag = false;
  st.forms.form14.visible = false;
  // The model of a heat-transfer result, the frame boxes and the contour sequence's marked
  // button belong to what is cleared.
  st.post.stress_from_heat = 0;
  st.forms.form11.b_button.bevel_width = 2;
  if (st.forms.form8.visible) st.forms.form8.close();
  mesh::reset_run_start(st.mesh);
  st.view.waku_line_count = 0;
  rs.read_file_count = 0;

  // 2. Clear ranges and the progress bar, which stands at the left of the build buttons with the
  // stop panel beside it while the tables are cleared.
  const int bar_left = f1.ProgressBar1.left, bar_width = f1.ProgressBar1.width;
  f1.ProgressBar1.left = 35;
  f1.ProgressBar1.width = std::min(f1.Button8.left - 35 - 15, bar_width);
  f1.Teisi.left = f1.ProgressBar1.left + f1.ProgressBar1.width + 20;
  const ClearRanges range = clear_ranges(st);

  // 3.
  apply(st, phase3);
  reset_windows_ready(st);
  if (st.handlers.area_panel_off) st.handlers.area_panel_off(st);
  if (st.handlers.constraint_marks_on) st.handlers.constraint_marks_on(st);
  st.output_plan.card_node_j = 1;
  mesh::reset_run_bases(st.mesh);
  rs.loop_active.fill(0);
  st.script_error = false;

  // 4. Build time.
  if (set_combo) rs.build_time_text[0] = time_of_day_text();
  rs.build_time_text[1] = rs.build_time_text[0];
  rs.build_start_tick = st.plat.clock->now_ms();
  // The stage times of the summary count from here.
  st.forms.form13.merge_ms = 0;
  st.forms.form2.script_read_ms = 0;
  st.view.draw_time_nodes = st.view.draw_time_faces = 0;
  st.output_plan.deck_write_ms = 0;

  // 5. (No contour of the result before stays on the picture of this run.)
  reset_plan_and_tables(st);
  st.post.bunpu_drawn = 0;

  // 6. Bulk clear.
  bulk_clear(st, range);

  // 7. Counts and interpreter tables.
  reset_counts_and_tables(st);

  // 8. Closing.
  f1.ProgressBar1.visible = false;
  f1.ProgressBar1.left = bar_left;
  f1.ProgressBar1.width = bar_width;
  f1.Teisi.left = bar_left + bar_width + 20;
  apply(st, phase8_shown);
  // The build buttons that started the run are at rest again, in the colour of their bank.
  auto& b = st.forms.form1_build;
  auto& f17 = st.forms.form17;
  for (gui::Panel* p : {&b.Button1, &b.Button4, &b.Button8, &f17.Button1, &f17.Button4, &f17.Button8})
    p->bevel_outer = gui::bvRaised;
  b.Button8.color = st.app.task_num_max >= 1 ? st.forms.form3.p_ve3.color : st.forms.form3.p_ve2.color;
  b.Button4.color = b.Button1.color = b.Button8.color;
  f17.Button1.color = b.Button1.color;
  f17.Button4.color = b.Button4.color;
  f17.Button8.color = b.Button8.color;
  st.forms.form13.Model_info_LINE.set_text(" ライン総数=" + std::to_string(0));
}

void Trace_Shokica_prepost(State& st) {
  auto& ms = st.script.messages;
  auto& rs = st.script.run;
  // 1. Message links of the main script's lines 0..1000.
  ms.clear_memo_links(0, 1000, 1, 1);
  // 2. Quit count and provisional build; the button line must come again before item lines.
  rs.quit_count[0] = 0;
  st.script.prepost.button_name_set = false;
  rs.kari_mode = st.forms.form2.quit_combo.item_index == 1 ? 1 : 0;
  if (rs.kari_mode == 1) set_karix(st);
  // 3. The list window's CSV headings of the last run go; its order choice offers "**" last.
  for (std::string& head : st.mesh.sel.csv_head) head.clear();
  auto& order = st.forms.form6.Combo_nxyz.items;
  if (order.count() > 10) order.set(10, "**");
  // 4.
  st.forms.form1.Edit11.visible = false;
  st.forms.form1.Qv_PANEL_TOP.font.color = gui::clBlack;
  // 5. Emergency-stop buttons.
  st.forms.form2.kinkyuu_panel_4.visible = true;
  st.forms.form2.kinkyuu_panel_5.visible = true;
  st.forms.form17.kinkyuu_panel_3.visible = true;
  // 6. The area panel in its ready look.
  if (st.handlers.area_panel_off) st.handlers.area_panel_off(st);
  // 7. The input-information picture off.
  st.forms.form1_params.nyuryoku_but.bevel_outer = gui::bvRaised;
  st.view.nyuryoku_on = false;
  core::call(st, st.settings.slots.nyuryoku_color);
  // 8. The PrePost panel's first-row selection buttons wait for the script.
  auto& f18 = st.forms.form18;
  for (gui::Panel* b : {&f18.nsel_b_1, &f18.nsel_r_1, &f18.esel_b_1, &f18.esel_r_1}) b->enabled = false;
  f18.label10.font.color = gui::clBlack;
  // A set command of the last script may have moved the set mark; it stands by the combo again.
  f18.label10.top = f18.ComboBox1.top + f18.ComboBox1.height - f18.label10.height;
  f18.Checkbox10.top = f18.label10.top - f18.Checkbox10.height - 1;
  // 9.
  st.script_error = false;
  // 10.
  st.forms.form13.Edit25.color = core::RColor(255, 220, 220);
  st.forms.form13.Edit25.font.color = core::RColor(155, 0, 0);
}

void Trace_end(State& st) {
  auto& rs = st.script.run;
  auto& nm = st.script.names;
  // 1. No if block and no loop stays open.
  close_if_blocks_and_loops(rs);
  // 2. Parameter marks, also those of the parameter-change items.
  for (std::int32_t k = 1; k <= nm.param_count; ++k) nm.para_changed[std::size_t(k)] = 0;
  if (st.handlers.para_item_marks_clear) st.handlers.para_item_marks_clear(st);
  // 3. The base values of the parameters: those of the last run outside a sweep.
  if (st.forms.form17.kai[1] == 0)
    for (std::int32_t k = 1; k <= nm.param_count; ++k) nm.para_value_kihon[std::size_t(k)] = nm.param_values[std::size_t(k)];
  // 4. Selection bases.
  st.mesh.sel_counters[0] = 1;
  st.mesh.sel_counters[1] = 1;
  // 5. Continuous-run panels: grey when raised, blue otherwise.
  gui::Panel& r = st.forms.form1.renzoku;
  r.font.color = r.bevel_outer == 2 /* raised */ ? core::RColor(128, 128, 128) : core::RColor(0, 0, 255);
  st.forms.form17.renzoku.font.color = r.font.color;
  // 6. The exchanger edition's design panels follow the loaded design data.
  auto& f1 = st.forms.form1;
  if (st.app.Qz_mode && !st.forms.form11.visible && !f1.Edit11.visible) {
    f1.qv_panel.visible = st.post.Qv_data_on;
    if (!st.forms.form8.visible) f1.Qv_panel_B.visible = st.post.Qv_data_on;
    if (f1.qv_panel.visible && st.handlers.Para_tp_QZ_panel) st.handlers.Para_tp_QZ_panel(st);
  }
}

}  // namespace script
