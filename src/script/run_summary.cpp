/*
 * Closes a script run by turning its counters, clock ticks and stage times into text on the main
 * form, the information window and the script window. show_info_scrip takes the end time first and
 * stores the stage times in run_stats; the finish message and the time boxes are then built from
 * those slots, so the slots must be filled before the text is made. Time_Time works on clock texts
 * instead, which clock_seconds checks and converts. The last steps bring the script window's
 * selection and several buttons and panels into line with the finished run.
 */
#include "script/run_summary.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "core/wait.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm2.h"
#include "forms/forms.h"
#include "platform/platform.h"
#include "script/clock_text.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/script_window_text.h"

namespace script {

namespace {

// An empty text counts as no number, so the callers never hand one to stoll or stoi.
bool all_digits(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

// Seconds of "h:mm:ss", or -1 when the text is not of that form.
std::int64_t clock_seconds(const std::string& t) {
  // The fields are cut from the right, so the hours may have one or more digits; seven characters
  // is the shortest form, "h:mm:ss". Hours of more than nine digits are refused, which keeps stoll
  // and the multiplication by 3600 in range.
  const std::size_t L = t.size();
  if (L < 7 || t[L - 3] != ':' || t[L - 6] != ':') return -1;
  const std::string h = t.substr(0, L - 6), m = t.substr(L - 5, 2), s = t.substr(L - 2, 2);
  if (!all_digits(h) || !all_digits(m) || !all_digits(s) || h.size() > 9) return -1;
  return std::stoll(h) * 3600 + std::stoll(m) * 60 + std::stoll(s);
}

// Squeezes a 64-bit time into the 32-bit slots of run_stats: negative becomes 0, too large becomes
// INT32_MAX.
std::int32_t ms(std::int64_t v) { return v > INT32_MAX ? INT32_MAX : v < 0 ? 0 : std::int32_t(v); }

}  // namespace

// With later "0:00:10" and earlier "23:59:50" the difference is -86380 s; adding one day gives 20
// s, formatted as "00:00:20" and returned as " 00:20".
std::string Time_Time(const State& st, const std::string& later, const std::string& earlier) {
  if (st.english_ui) return "***";
  std::int64_t a = clock_seconds(later), b = clock_seconds(earlier);
  if (a < 0) a = 123456;
  if (b < 0) b = 0;
  std::int64_t d = a - b;
  if (d < 0) d += 86400;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", (long long)(d / 3600), (long long)(d / 60 % 60),
                (long long)(d % 60));
  const std::string text = buf;
  // A blank, then the text from its fourth character: minutes and seconds under 100 hours.
  return " " + (text.size() > 3 ? text.substr(3) : std::string());
}

// The count is tested before items[0] is read, so an empty list gives false. In Qz_mode
// show_info_scrip uses the answer to show or hide Batch_Panel2.
bool kantai_kaiseki_check(const State& st) {
  const auto& list = st.forms.form2.List_file;
  return list.items.count() > 0 && core::bufcheck_buf(list.items[0], "回路");
}

void show_info_scrip(State& st) {
  auto& f = st.forms;
  auto& f13 = f.form13;
  auto& rs = st.script.run;
  const bool en = st.english_ui;
  // 1. The end of the build and its stage times.
  rs.build_time_text[1] = time_of_day_text();
  // The end tick is taken before the summary is built, so the work below does not count towards
  // the total in slot 0.
  f13.build_end_tick = st.plat.clock->now_ms();
  f13.run_stats[0] = core::Time_Time_sum(f13.build_end_tick, rs.build_start_tick);
  f13.run_stats[1] = ms(f.form2.script_read_ms);
  f13.run_stats[2] = st.view.draw_time_nodes;
  f13.run_stats[3] = ms(st.output_plan.deck_write_ms);
  f13.run_stats[4] = ms(f13.merge_ms);
  f13.run_stats[5] = st.view.draw_time_faces;
  f13.Para_Panel.visible = true;
  f13.Para_Edit_E.visible = true;
  // 2. The finish message; an error of the run stays in view on the second panel.
  auto& bar1 = f.form1_status.StatusBar1.panels;
  auto& bar3 = f.form1_status.StatusBar3.panels;
  // Looks for the error word in bytes 2 to 5, two full-width characters after a two-byte lead-in.
  // It must be read before the panel is written below, or the finish message would replace the
  // error.
  const bool error_shown = bar3.size() > 1 && bar3[1].text.size() > 2 && bar3[1].text.compare(2, 4, "エラ") == 0;
  if (!bar1.empty())
    bar1[0].text = en ? " Processing Script has finished  Total Time=" + Time_Time(st, rs.build_time_text[1], rs.build_time_text[0])
                      : " 形状作成が完了しました　所要時間 =" + duration_text(st, f13.run_stats[0]);
  if (bar3.size() > 1 && !error_shown) bar3[1].text = en ? "  Processing Script has finished" : " スクリプト処理を完了しました";
  f13.sver_inf.caption = en ? "Script info." : " スクリプトバージョン";
  // 3. The script line.
  const auto& names = st.script.names;
  const std::string a = std::to_string(st.script.messages.message_calls), b = std::to_string(names.param_count),
                    c = std::to_string(names.script_var_count - 1), d = std::to_string(names.script_array_count),
                    e = std::to_string(st.model.neset_count);
  f13.Data_Scrip_Model.set_text(en ? "  Num. of script processed=" + a + "  Parameter=" + b + " temporary=" + c + " array=" + d +
                                         " node_elem_set=" + e
                                   : " スクリプト総処理数=" + a + " パラメータ=" + b + " 変数=" + c + " 配列=" + d +
                                         " 節点/要素セット=" + e);
  // 4. The output line.
  const std::string files = std::to_string(st.output_plan.out_file_range[0]),
                    entries = std::to_string(st.output_plan.out_entry_count);
  f13.Edit8.set_text(en ? "  Number of output Files=" + files + "     Number of output process=" + entries
                        : " ソルバー用データ　出力数=" + files + "    　 出力総処理数=" + entries);
  // 5. The stage times; the total is left alone after a post-processing script.
  if (!f.form2.macro6.checked) f13.Total_Time.set_text(duration_text(st, f13.run_stats[0]));
  // The boxes do not follow the slot order: Edit18 shows slot 4 and Edit19 shows slot 3.
  f13.Edit11.set_text(duration_text(st, f13.run_stats[1]));
  f13.Edit12.set_text(duration_text(st, f13.run_stats[2]));
  f13.Edit18.set_text(duration_text(st, f13.run_stats[4]));
  f13.Edit19.set_text(duration_text(st, f13.run_stats[3]));
  f13.Edit20.set_text(duration_text(st, f13.run_stats[5]));
  // 6. The script window selects the line its line box names.
  auto& f2 = f.form2;
  const std::string& num = f2.Edit_Num.text();
  // At most eight digits reach stoi, so the conversion cannot overflow; an empty or non-numeric
  // box leaves the selection alone.
  if (f2.visible && all_digits(num) && num.size() < 9) {
    const std::int32_t n = std::stoi(num);
    memo_macro_selset_form2(st);
    Memo_pick(st, n);
    memo_macro_focus(st, n);
  }
  // 7. The parameter window's save buttons follow the output menu.
  if (f.form1_read.Output_2.enabled) f.form17.save.visible = true;
  // The buttons are only switched on in this step; a disabled output entry leaves its button as it
  // was.
  if (!st.app.Qz_mode && f.form1_coords.Output_1.enabled) f.form17.uwagaki.visible = true;
  // 8.
  if (f.form1_para.para_combo.left > 10) f.form1_view.Panel26.visible = true;
  f2.Sakusei_Start.caption.clear();
  // 9.
  if (st.app.Qz_mode && f.form1_params.Batch_Panel.visible)
    f.form1_params.Batch_Panel2.visible = kantai_kaiseki_check(st);
}

}  // namespace script
