#include "solver/completion_monitor.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/mesh_state.h"
#include "core/selection_state.h"
#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/model_tables.h"
#include "core/post_state.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/clock_text.h"
#include "script/load_refresh.h"
#include "script/messages.h"
#include "script/run_reset.h"
#include "script/run_state.h"
#include "script/item_checks.h"
#include "script/script_state.h"
#include "solver/run_listing.h"
#include "solver/stage_two_batch.h"
#include "solver/static_stress_decks.h"
#include "solver/stress_decks.h"
#include "solver/thermal_menu.h"
#include "forms/forms.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "import/nisa_reader.h"
#include "post/contour_range.h"
#include "post/frontistr_result.h"
#include "post/post_panel.h"
#include "post/result_load.h"

namespace solver {
namespace {

struct Abbreviation {
  int first, last;
  const char* text;
};
constexpr Abbreviation kAbbreviations[] = {
    {1, 2, "NISA"}, {3, 3, "NiSA"}, {11, 12, "NEi"}, {20, 20, "Marc"}, {30, 30, "ABAQ"}, {40, 40, "Cal"}, {55, 58, "Frt"},
};

// The end of a CalculiX result file: its last line is the end record " 9999".
bool frd_complete(State& st, const std::string& path) {
  auto text = platform::read_file(st.plat, path);
  if (!text) return false;
  std::string_view t = *text;
  while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.remove_suffix(1);
  const std::size_t line_start = t.find_last_of('\n');
  std::string_view last = line_start == std::string_view::npos ? t : t.substr(line_start + 1);
  while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
  return last == "9999";
}

// The three boxes of a slot's first-stage row.
void colour_row(auto& f1, int k, gui::Color colour) {
  f1.slot_file_boxes[k]->color = colour;
  f1.slot_size_boxes[k]->color = colour;
  f1.slot_time_boxes[k]->color = colour;
}

// The first-stage band of a heat run: plausible when the ratio of result size (thousands of
// bytes) to nodes lies strictly inside.
bool first_stage_plausible(int icode, double r) {
  if (icode == 3) return r > 0.23 && r < 0.5;
  if (icode == 12) return r > 0.28 && r < 1.0;
  if (icode >= 56 && icode <= 58) return r > 0.09 && r < 0.2;
  return false;
}

bool chain_refused(State& st, const std::string& en, const std::string& ja) {
  st.forms.form1.StatusBar2.panels[0].text = st.english_ui ? en : ja;
  script::say(st, 0, en, ja);
  return false;
}

// The node count in the heading of a FrontISTR visual result: the first number of the line of
// counts (line 1, or line 5 after a step count and three lines); -1 when it cannot be read.
std::int64_t visual_node_count(State& st, const std::string& file) {
  const auto path = platform::windows_to_linux_path(st.plat, file);
  if (!path) return -1;
  std::ifstream in(*path);
  std::string line;
  for (int k = 1; k <= 5 && std::getline(in, line); ++k) {
    std::istringstream words(line);
    std::vector<std::int64_t> v;
    for (std::int64_t x; words >> x;) v.push_back(x);
    if (k == 1 && v.size() == 1) continue;  // a step count: the counts follow three lines on
    if ((k == 1 || k == 5) && v.size() >= 2) return v[0];
  }
  return -1;
}

// The chain of a plausible heat run of slot k: the heat result read back into the model, its
// temperatures shown, the thermal-stress deck (entry 3) and tolva_bat2.bat written. False, with
// the reason in the status bar, when one of them failed; tolva_bat2.bat is removed first, so no
// earlier stage two is ever left to run.
bool prepare_stage_two(State& st, int k, int icode) {
  auto& f1 = st.forms.form1;
  auto& m = st.model;
  auto& row = st.solver.runs.batch_slot_files[std::size_t(k)];
  const std::string R = row[2];
  platform::delete_file(st.plat, st.app.work_folder + "tolva_bat2.bat");
  // 1.
  st.post.data_file = R;
  script::bpanel_bw(st, false);
  f1.Macro_Panel.enabled = false;
  // 2. Reset, then the heat result read back into the model.
  constexpr std::size_t kVis = 17;  // ".vis_psf.0000.inp"
  const bool front = icode >= 56 && icode <= 58;
  const std::size_t cut = front ? kVis : 8;  // "Heat.out", "NEiH.out"
  if (R.size() <= cut || (front && core::lower_ascii(R.substr(R.size() - kVis, 9)) != ".vis_psf."))
    return chain_refused(st, "ERROR Not a heat-transfer result that a thermal-stress stage can follow: " + R,
                         "エラー　熱応力計算に続けられる伝熱結果ではありません：" + R);
  script::Trace_Shokica(st, false);
  bool read = false;
  if (front) {
    read = post::Read_Front_Datafile_a(st, 0, R);
  } else {
    if (icode == 12) st.script.run.panel_lock = 0;
    if (icode == 3) importer::Read_real_type_Heat3(st, R);
    post::Read_Result(st);
    read = true;
  }
  if (!read || m.node_count < 1)
    return chain_refused(st, "ERROR The temperatures of " + R + " could not be read; no thermal-stress stage",
                         "エラー　" + R + " の温度を読込めません。熱応力計算は行いません");
  // A result of another node count would leave nodes of the mesh without their temperature.
  if (front) {
    const std::int64_t n = visual_node_count(st, R);
    if (n != m.node_count)
      return chain_refused(st,
                           "ERROR " + R + " holds " + std::to_string(n) + " nodes, its mesh " + std::to_string(m.node_count) +
                               "; no thermal-stress stage",
                           "エラー　" + R + " の節点数 " + std::to_string(n) + " がメッシュの節点数 " + std::to_string(m.node_count) +
                               " と異なります。熱応力計算は行いません");
  }
  // 3.
  st.mesh.sel.active_node_count = m.node_count;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    m.node_flag[std::size_t(i)][1] = 1;
    m.elem_draw_flag[std::size_t(i)][1] = 1;
  }
  // 4. The temperatures are what the picture shows: a contour plot in their own range, while
  // the thermal-stress stage is prepared and runs.
  plot_temperatures(st);
  post::Pset(st, icode);
  post::Define_Max_Min_nn(st);
  post::Define_Auto_Conter(st);
  st.mesh.sel.disp_mode = 1;
  script::kekka_hyouji(st);
  st.forms.form11.post_koumoku_combo.set_text("温度");
  if (icode == 3) st.post.maxmin_rank = 0;
  post::Bunpu_button(st);
  st.post.bunpu_drawn = 0;
  st.mesh.sel.disp_mode = 1;
  const std::string& rank = st.forms.form11.Edit4.text();
  if (icode == 3 && script::Intcheck(rank)) st.post.maxmin_rank = std::stoi(rank);
  // 5.
  const std::string stem = R.substr(0, R.size() - cut);
  bool written = false;
  switch (icode) {
    case 3:
      row[3] = stem + "Nisa.nis";
      written = Output_Stress_nisaFile(st, R) && Make_BatchFile2_NIS(st, k);
      break;
    case 12:
      row[3] = stem + "NEiS.nas";
      written = Output_Stress_NEiFile(st, R) && Make_BatchFile2_Nei(st, k);
      break;
    case 56:
      row[3] = stem + "_s.msh";
      written = Output_Stress_FrontFile(st, R) && Make_batchfile2_front(st, k);
      break;
    case 57: {
      const auto& sn = st.forms.form13.stress_name;
      row[3] = stem + "_S.inp";
      if (sn.visible && core::lower_ascii(sn.text()).ends_with(".inp")) row[3] = stem + sn.text();
      f1.rsol_cal.set_checked(true);
      written = Output_Stress_calculix_fromf(st, row[3]) && Make_batchfile2_cal_front(st, k);
      break;
    }
    default:  // 58
      row[3] = stem + "_S.nas";
      f1.rsol_nei.set_checked(true);
      written = Output_Stress_NEiFile(st, R) && Make_BatchFile2_Nei(st, k);
      break;
  }
  if (!written) {
    platform::delete_file(st.plat, st.app.work_folder + "tolva_bat2.bat");
    if (f1.StatusBar2.panels[0].text.empty())
      f1.StatusBar2.panels[0].text = st.english_ui ? "ERROR The thermal-stress input could not be written" : "エラー　熱応力計算の入力を作成できません";
    return false;
  }
  // 6.
  f1.slot_stage2_file_boxes[k]->set_text(core::Aname_A(row[3]));
  for (gui::Edit* c : {f1.slot_stage2_file_boxes[k], f1.slot_stage2_size_boxes[k], f1.slot_stage2_time_boxes[k]})
    c->color = gui::clWhite;
  return true;
}

}  // namespace

std::string result_fault(State& st, const std::string& result, std::int64_t stamp_before) {
  const auto stamp = platform::file_modified_ns(st.plat, result);
  if (!stamp) return st.english_ui ? "ERROR The run left no result file " + result : "エラー　結果ファイル " + result + " が作成されていません";
  if (stamp_before >= 0 && *stamp == stamp_before)
    return st.english_ui ? "ERROR The run did not write its result file " + result
                         : "エラー　結果ファイル " + result + " が今回の計算で更新されていません";
  const std::string ext = core::lower_ascii(result.size() >= 4 ? result.substr(result.size() - 4) : result);
  if (ext == ".frd" && !frd_complete(st, result))
    return st.english_ui ? "ERROR The result file " + result + " is incomplete" : "エラー　結果ファイル " + result + " が途中で切れています";
  return "";
}

bool ktemp_check(State& st, int k) {
  auto& f1 = st.forms.form1;
  auto& runs = st.solver.runs;
  const auto& slot = runs.batch_slot_files[std::size_t(k)];
  const double code = st.solver.batch_solver_code[std::size_t(k)];
  const int icode = int(std::lround(std::fabs(code)));
  gui::Edit& file_box = *f1.slot_file_boxes[k];
  gui::Edit& size_box = *f1.slot_size_boxes[k];
  gui::Edit& time_box = *f1.slot_time_boxes[k];
  std::string size_text;
  std::int64_t size = 0;
  // 1.
  if (platform::file_exists(st.plat, ktdir_path(st))) {
    std::string ext = st.solver.kekka_ext;
    if (icode == 2 || icode == 3) ext = "_heat.out";
    if (icode == 12) ext = "_NEiH.out";
    size = youryou_ktdir(st, ktdir_path(st));
    size_text = " " + std::to_string(size);
    runs.run_end_tick = st.plat.clock->now_ms();
    runs.run_stats = core::Time_Time_sum(runs.run_end_tick, runs.run_start_tick);
    std::string abbreviation = time_box.text().substr(0, 4);
    for (const Abbreviation& a : kAbbreviations) {
      if (icode >= a.first && icode <= a.last) abbreviation = a.text;
    }
    const std::string time_text = " " + abbreviation + " " + script::duration_text(st, -runs.run_stats);
    std::string line = core::Aname_A(slot[1]) + "→" + core::Aname(slot[1]) + ext;
    if (icode >= 55 && icode <= 58) line = core::Aname_A(slot[1]) + "→" + core::Aname_A(slot[2]);
    size_box.visible = true;
    file_box.width = std::min(f1.jika1.left, f1.you1.left) - f1.bfe1.left;
    file_box.set_text(line);
    time_box.set_text(time_text);
  }
  // 2-4. Only a heat-transfer slot of the heat-exchanger edition stays ticked, for its
  // thermal-stress stage.
  const bool chain = st.app.Qz_mode && (icode == 3 || icode == 12 || (icode >= 56 && icode <= 58));
  if (f1.Batch_Panel2.visible && f1.Radio_netu_nomi.checked()) f1.slot_ticks[k]->set_checked(false);
  size_box.set_text(size_text);
  if (!(f1.Batch_Panel2.visible && f1.radio_Stress.checked() && chain)) f1.slot_ticks[k]->set_checked(false);
  // 5. Aqua only for a sound result: a failed run is never shown as a good one. A run from a
  // batch-editing template names no result of its own, so only its listing tells its end.
  const std::string fault = slot[2].empty() ? "" : result_fault(st, slot[2], runs.result_stamp_before);
  gui::Color colour = fault.empty() ? gui::clAqua : core::RColor(255, 0, 0);
  colour_row(f1, k, colour);
  for (int j = 1; j <= 8; ++j) {
    f1.slot_time_boxes[j]->visible = f1.slot_size_boxes[j]->visible;
    f1.slot_time_boxes[j]->color = f1.slot_size_boxes[j]->color;
  }
  if (!fault.empty()) f1.StatusBar2.panels[0].text = fault;
  bool sound = fault.empty();
  // 6. A heat result of the heat-exchanger edition: its size must suit the model, then its
  // temperatures go into the thermal-stress deck of stage two.
  if (f1.Batch_Panel2.visible && chain) {
    f1.Batch_label_Y2.font.color = gui::clBlack;
    f1.batch_label_2.font.color = gui::clBlack;
    const double r = double(size) / (runs.run_node_count + 0.1);
    colour = sound && first_stage_plausible(icode, r) ? gui::clAqua : core::RColor(255, 0, 0);
    colour_row(f1, k, colour);
    if (colour != gui::clAqua) {
      st.stop_flag = true;
      if (icode == 12 && k <= 7) {
        f1.slot_file_boxes[k + 1]->set_text(" ①-NEiNastranドングルなし ②-NEiNastran設定不完全");
        f1.slot_time_boxes[k + 1]->set_text(" いずれか可能性大");
        colour_row(f1, k + 1, core::RColor(255, 155, 0));
      }
      sound = false;
    } else if (!prepare_stage_two(st, k, icode)) {
      colour_row(f1, k, core::RColor(255, 0, 0));
      st.stop_flag = true;
      sound = false;
    }
  }
  // 7.
  f1.Macro_Panel.enabled = true;
  return sound;
}

namespace {

// The second-stage band of a kind: plausible when the ratio of result size to nodes lies inside.
bool second_stage_plausible(int kind, double r) {
  if (kind == 1) return std::fabs(r - 0.85) < 0.06 || std::fabs(r - 1.53) < 0.07;
  if (kind == 11) return (r > 0.8 && r < 1.5) || (r > 1.5 && r < 1.96);
  if (kind == 40) return r > 0.4 && r < 0.9;
  return false;
}

const char* second_stage_prefix(int kind) {
  if (kind == 1) return "NISA ";
  if (kind == 11) return "NeiNAS ";
  if (kind == 40) return "CalculiX ";
  return "";
}

}  // namespace

bool ktemp_check2(State& st, int k, int kind) {
  auto& f1 = st.forms.form1;
  auto& runs = st.solver.runs;
  const auto& slot = runs.batch_slot_files[std::size_t(k)];
  gui::Edit& file_box = *f1.slot_stage2_file_boxes[k];
  gui::Edit& size_box = *f1.slot_stage2_size_boxes[k];
  gui::Edit& time_box = *f1.slot_stage2_time_boxes[k];
  std::string size_text, time_text;
  std::int64_t size = 0;
  // 1.
  if (platform::file_exists(st.plat, ktdir_path(st))) {
    runs.run_end_tick = st.plat.clock->now_ms();
    runs.run_stats = core::Time_Time_sum(runs.run_end_tick, runs.run_start_tick);
    time_text = second_stage_prefix(kind) + script::duration_text(st, -runs.run_stats);
    size = youryou_ktdir(st, ktdir_path(st));
    size_text = std::to_string(size);
    size_box.visible = true;
    time_box.visible = true;
    file_box.width = f1.stime1.left - f1.Static_1.left;
    file_box.set_text(core::Aname_A(slot[3]) + "→" + core::Aname(slot[3]) + (kind == 40 ? ".frd" : ".out"));
    time_box.set_text(time_text);
  }
  // 2. Aqua only for a result the stage wrote whole: a failed stage is never shown as a good one.
  size_box.set_text(size_text);
  f1.slot_ticks[k]->set_checked(false);
  std::string fault = slot[4].empty() ? "" : result_fault(st, slot[4], runs.result_stamp_before);
  if (size_text.empty() && fault.empty())
    fault = st.english_ui ? "ERROR The thermal-stress run left no listing" : "エラー　熱応力計算の結果一覧が作成されていません";
  gui::Color colour = fault.empty() ? gui::clAqua : core::RColor(255, 0, 0);
  // 3. In the heat-exchanger edition the result size must suit the model.
  if (fault.empty() && f1.Batch_Panel2.visible && st.app.Qz_mode) {
    const double r = double(size) / (runs.run_node_count + 0.1);
    colour = second_stage_plausible(kind, r) ? gui::clAqua : core::RColor(255, 0, 0);
    // The element temperatures that the CalculiX result reads back, from the heat result.
    if (kind == 40 && !slot[2].empty() && platform::file_exists(st.plat, slot[2])) {
      script::Trace_Shokica(st, false);
      if (!post::Read_Front_Datafile_a(st, 0, slot[2]) || !Output_elem_temp(st, slot[2], time_text))
        fault = st.english_ui ? "ERROR The element temperature file could not be written from " + slot[2]
                              : "エラー　" + slot[2] + " から要素温度ファイルを作成できません";
    }
    if (colour != gui::clAqua) st.stop_flag = true;
    if (r > 0.8 && r < 1.5) colour = gui::clAqua;
  }
  for (gui::Edit* c : {&file_box, &size_box, &time_box}) c->color = colour;
  if (!fault.empty()) f1.StatusBar2.panels[0].text = fault;
  const bool sound = fault.empty() && colour == gui::clAqua && !st.stop_flag;
  // 4. The temperature result of stage one goes only after a sound, plausible stage two.
  if (f1.Delete_ondo_radio.checked() && sound) platform::delete_file(st.plat, slot[2]);
  return sound;
}

}  // namespace solver
