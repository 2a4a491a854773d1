#include "solver/completion_monitor.h"

#include <cmath>

#include "core/app_state.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "solver/run_listing.h"
#include "forms/forms.h"
#include "forms/TForm1.h"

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

}  // namespace

std::string result_fault(State& st, const std::string& result, std::int64_t stamp_before) {
  const auto stamp = platform::file_modified_ns(st.plat, result);
  if (!stamp) return st.english_ui ? "The run left no result file " + result : "結果ファイル " + result + " が作成されていません";
  if (stamp_before >= 0 && *stamp == stamp_before)
    return st.english_ui ? "The run did not write its result file " + result
                         : "結果ファイル " + result + " が今回の計算で更新されていません";
  const std::string ext = core::lower_ascii(result.size() >= 4 ? result.substr(result.size() - 4) : result);
  if (ext == ".frd" && !frd_complete(st, result))
    return st.english_ui ? "The result file " + result + " is incomplete" : "結果ファイル " + result + " が途中で切れています";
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
  // 1.
  if (platform::file_exists(st.plat, ktdir_path(st))) {
    std::string ext = st.solver.kekka_ext;
    if (icode == 2 || icode == 3) ext = "_heat.out";
    if (icode == 12) ext = "_NEiH.out";
    size_text = " " + std::to_string(youryou_ktdir(st, ktdir_path(st)));
    runs.run_end_tick = st.plat.clock->now_ms();
    runs.run_stats = core::Time_Time_sum(runs.run_end_tick, runs.run_start_tick);
    std::string abbreviation = time_box.text().substr(0, 4);
    for (const Abbreviation& a : kAbbreviations) {
      if (icode >= a.first && icode <= a.last) abbreviation = a.text;
    }
    const std::string time_text = " " + abbreviation + " " + core::Time_Time_S100(st, -runs.run_stats);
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
  // 5. Aqua only for a sound result: a failed run is never shown as a good one.
  const std::string fault = result_fault(st, slot[2], runs.result_stamp_before);
  const gui::Color colour = fault.empty() ? gui::clAqua : core::RColor(255, 0, 0);
  file_box.color = colour;
  size_box.color = colour;
  time_box.color = colour;
  for (int j = 1; j <= 8; ++j) {
    f1.slot_time_boxes[j]->visible = f1.slot_size_boxes[j]->visible;
    f1.slot_time_boxes[j]->color = f1.slot_size_boxes[j]->color;
  }
  if (!fault.empty()) f1.StatusBar2.panels[0].text = fault;
  // 6. Loading the temperatures and writing the thermal-stress deck and its batch belong to the
  // thermal-stress stage, which this build does not have.
  if (fault.empty() && f1.Batch_Panel2.visible && chain)
    f1.StatusBar2.panels[0].text = st.english_ui ? "Preparing the thermal-stress stage is not available in this build"
                                                 : "熱応力計算の準備は、この版では利用できません";
  // 7.
  f1.Macro_Panel.enabled = true;
  return fault.empty();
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
  std::string size_text;
  std::int64_t size = 0;
  // 1.
  if (platform::file_exists(st.plat, ktdir_path(st))) {
    runs.run_end_tick = st.plat.clock->now_ms();
    runs.run_stats = core::Time_Time_sum(runs.run_end_tick, runs.run_start_tick);
    const std::string time_text = second_stage_prefix(kind) + core::Time_Time_S100(st, -runs.run_stats);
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
    fault = st.english_ui ? "The thermal-stress run left no listing" : "熱応力計算の結果一覧が作成されていません";
  gui::Color colour = fault.empty() ? gui::clAqua : core::RColor(255, 0, 0);
  // 3. In the heat-exchanger edition the result size must suit the model.
  if (fault.empty() && f1.Batch_Panel2.visible && st.app.Qz_mode) {
    const double r = double(size) / (runs.run_node_count + 0.1);
    colour = second_stage_plausible(kind, r) ? gui::clAqua : core::RColor(255, 0, 0);
    if (kind == 40 && !slot[2].empty() && platform::file_exists(st.plat, slot[2])) {
      fault = st.english_ui ? "The element temperature file for CalculiX is not available in this build"
                            : "CalculiX 用の要素温度ファイルは、この版では作成できません";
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
