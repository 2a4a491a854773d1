// Assembly of the state: the one place that knows every part and every folder's handlers.
#include "core/state.h"

#include "app/info_window.h"
#include "app/state_parts.h"
#include "app/main_layout.h"
#include "app/startup.h"

#include "core/app_state.h"
#include "core/settings_state.h"
#include "core/command_handlers.h"
#include "core/heatx_tables.h"
#include "import/import_state.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/solver_state.h"
#include "core/post_state.h"
#include "core/view_state.h"
#include "import/register_handlers.h"
#include "heatx/design_reader.h"
#include "heatx/register_handlers.h"
#include "help/register_handlers.h"
#include "mesh/entity_list.h"
#include "mesh/filter_bar.h"
#include "mesh/register_handlers.h"
#include "output/register_handlers.h"
#include "post/register_handlers.h"
#include "post/step_select.h"
#include "solver/batch_hooks.h"
#include "solver/register_handlers.h"
#include "solver/solver_command.h"
#include "view/register_handlers.h"
#include "script/not_available.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "ui/attribute_colour.h"
#include "ui/colour_scheme_apply.h"
#include "ui/command_line.h"
#include "ui/core_news.h"
#include "ui/face_colours.h"
#include "ui/output_list.h"
#include "ui/surface_sets.h"
#include "ui/para_list.h"
#include "ui/settings_positional.h"
#include "ui/info_picture.h"
#include "ui/main_mouse.h"
#include "ui/startup_slots.h"
#include "ui/area_panel.h"
#include "ui/param_apply.h"
#include "ui/param_file.h"
#include "ui/param_draw.h"
#include "ui/param_picture.h"
#include "ui/param_compare.h"
#include "ui/param_menus.h"
#include "ui/prepost_panel.h"
#include "ui/param_window.h"
#include "ui/priority_monitor.h"
#include "ui/script_window/compose_line.h"
#include "ui/view_control.h"
#include "ui/param_state.h"
#include "ui/param_sweep.h"
#include "ui/post_runner.h"
#include "ui/slot_mark.h"
#include "view/picture_state.h"
#include "view/register_handlers.h"

// The delegated constructor finishes before this body starts, so the whole StateParts block, its
// handlers table included, is already built when the registrars write into it. The parts live on
// the heap in one block, and the table is one of them.
State::State() : State(std::make_unique<app::StateParts>()) {
  script::register_handlers(handlers);
  mesh::register_handlers(handlers);
  output::register_handlers(handlers);
  solver::register_handlers(handlers);
  importer::register_handlers(handlers);
  post::register_handlers(handlers);
  heatx::register_handlers(handlers);
  view::register_handlers(handlers);
  // Takes the whole State where the other folders take only the table, so it has to stay in the
  // body, after the delegation: only then do the parts it can reach exist.
  help::register_handlers(*this);
  // Assigned after the folders have registered, so for a slot that a folder fills as well, the
  // function named here is the one that stays. Moving these lines above the registrars would
  // reverse that.
  handlers.out_chok_jpeg = &ui::out_chok_jpeg;
  handlers.Trace_Memo_4 = &ui::Trace_Memo_4;
  handlers.ipanel_push = &ui::ipanel_push;
  // The slot hands over an integer that define_kpr has no use for; the lambda drops it and passes
  // the result back. None of the lambdas in this body captures anything: each works on the State
  // given at the call, so the table holds no reference to the object being built.
  handlers.define_kpr = [](State& s, std::int32_t) { return ui::define_kpr(s); };
  // Runs the same define_kpr but discards its result, so whoever calls this slot learns nothing
  // about the outcome.
  handlers.attribute_key_again = [](State& s) { ui::define_kpr(s); };
  handlers.Para_out = &ui::Para_out;
  handlers.para_w_set = &ui::para_w_set;
  handlers.Panel_56_set = &app::Panel_56_set;
  handlers.edit_button_location = &app::edit_button_location;
  handlers.check_g5 = [](State& s, std::int32_t pattern) { ui::check_g5(s, pattern); };
  handlers.Byouga_nyuryoku = &ui::Byouga_nyuryoku;
  handlers.byouga_byouga = &ui::byouga_byouga;
  handlers.kaiten_Idou = &ui::kaiten_Idou;
  // The notifications: who answers what a folder tells of a change.
  handlers.jyouhou_list = &mesh::jyouhou_list;
  handlers.but_set = &mesh::but_set;
  handlers.Label_junban_0 = &mesh::Label_junban_0;
  // One notification fans out to five ui calls in a fixed order, so its sender needs to know none
  // of them.
  handlers.set_shown = [](State& s) {
    ui::Pro_button_low(s, false);
    ui::Mesh_button_low(s, false);
    ui::color_button_bevel(s, -1);
    ui::rireki_up(s);
    ui::push_surface(s, 0);
  };
  // The slot carries its switch as an integer, and any nonzero value counts as on: 1, 2 and -1 all
  // become true, only 0 becomes false. The Form7_True and batch_panel_true slots convert in the
  // same way.
  handlers.Form4_True = [](State& s, std::int32_t on) { mesh::Form4_True(s, on != 0); };
  handlers.First_show = &mesh::First_show;
  handlers.Form7_True = [](State& s, std::int32_t on) { ui::Form7_True(s, on != 0); };
  handlers.batch_panel_true = [](State& s, std::int32_t on) { ui::batch_panel_true(s, on != 0); };
  handlers.edit_sita_set = &ui::edit_sita_set;
  handlers.yusen_hozon = [](State& s, const std::string& file) { ui::yusen_hozon(s, file); };
  handlers.set_ent_f_reset = &mesh::set_ent_f_reset;
  handlers.all_white = &mesh::all_white;
  handlers.Form6_reset = &mesh::Form6_reset;
  handlers.sansho_clear = &ui::sansho_clear;
  handlers.combo_set_nen = &mesh::combo_set_nen;
  handlers.combo_set_mac = &mesh::combo_set_mac;
  handlers.solve_color_set = &solver::solve_color_set;
  handlers.data_set_Iter_vtk = &post::data_set_Iter_vtk;
  handlers.status_line = &ui::status_line;
  handlers.area_panel_off = &ui::area_panel_off;
  handlers.para_item_marks_clear = &ui::para_item_marks_clear;
  handlers.para_style_x = &ui::para_style_x;
  handlers.koumoku_set = &ui::koumoku_set;
  handlers.numbering_shown = &ui::numbering_shown;
  handlers.history_unavailable = &ui::history_unavailable;
  handlers.wait_started = &ui::wait_started;
  handlers.wait_countdown = &ui::wait_countdown;
  handlers.wait_stopped = &ui::wait_stopped;
  // The result loader reads the parameter file of a result, then shows its parameter picture;
  // a result without a parameter file was not saved by this program, and one whose script had
  // no parameters had no parameter box: neither has a picture to miss.
  handlers.Read_para_File = [](State& st, const std::string& file) {
    // Taken before the read, so the answer describes the file as the loader found it. The read is
    // called even when the file is absent, but then no picture is shown, whatever para_preset_num
    // holds. The count itself is tested after the read, so a value the read stores there is the
    // one that decides.
    const bool ours = platform::file_exists(st.plat, file);
    ui::Read_para_File(st, file, false);
    if (ours && st.script.names.para_preset_num >= 1) ui::show_parametor_picture(st);
  };
  handlers.set_koumoku = [](State& st, std::int32_t i) { ui::set_koumoku(st, i); };
  handlers.panel_init_temp = &ui::panel_init_temp;
  // Max_del returns at once while startup_ok is 1, so a sender need not test the start-up state
  // first. With any other value it hides the two top-row buttons and disables the main operations.
  handlers.Max_del = &app::Max_del;
  handlers.Set_Combo_zu = &ui::Set_Combo_zu;
  handlers.kidou_set = &ui::kidou_set;
  handlers.show_info_Predata = &app::show_info_Predata;
  handlers.edit_save_set = &app::edit_save_set;
  handlers.picker_chosen = &help::picker_chosen;
  // The slot has no room for the third argument, so calls through it use false.
  handlers.Read_Qv_data = [](State& st, const std::string& file) { heatx::Read_Qv_data(st, file, false); };
  // What a batch pass tells the windows: the comparison ended, the view window locked; and the
  // colour scheme applied again.
  auto& batch = solver::batch_window_hooks();
  // The hooks come from a function that takes no State, so they are reached apart from this
  // object's own table. sansho_clear is therefore bound twice, here and in handlers, and replacing
  // it means changing both.
  batch.sansho_clear = &ui::sansho_clear;
  // Bound by address, while the handlers slot of the same name needs a wrapper to turn its integer
  // into a bool. A change to this function's signature touches both bindings.
  batch.Form7_True = &ui::Form7_True;
  batch.color_set = &ui::color_set;
}

