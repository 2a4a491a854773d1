/*
 * Turns the model into comma-separated text in a single pass: a header with counts, one row per
 * node, two lines per element and, on request, a closing block of four values per node. The menu
 * handlers pass a flag through the dialog step to the writer. That flag sets the header counts and
 * also decides whether the block follows, so the two must change together. The model is only read,
 * while the shared forms are changed for the progress display.
 */
#include "output/standard_tvx.h"

#include <algorithm>

#include "core/element_kinds.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/state.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_view.h"
#include "platform/platform.h"

namespace output {

namespace {

std::string I10(std::int32_t v) { return core::Num_keta(v, 10); }
std::string E16(double v) { return core::henkan_xxx_keta_e2(v, 16, 2); }

// Values per node of the displacement and temperature layer written with results: node_vec
// columns 1 to 4.
constexpr std::int32_t kNodeValues = 4;

// The connectivity count written for an element: 2, 4, 8 or 6; slots 9 and 10 never.
std::int32_t written_slots(const std::int32_t* c) {
  // Slots count from 1, and the result is how many are written from the first on. Slots 3 and 4
  // are compared only when 5 and 8 are filled: 7,8,9,9 with slot 5 empty gives 4, repeated node
  // included.
  if (!core::slot_filled(c[3]) || !core::slot_filled(c[4])) return 2;
  if (!core::slot_filled(c[5]) || !core::slot_filled(c[8])) return 4;
  return c[3] == c[4] ? 6 : 8;
}

void tvx_file(State& st, bool Dread) {
  auto& f1 = st.forms.form1_menus;
  f1.SaveDialog1.filter = "Tvx|*.tvx";
  f1.SaveDialog1.default_ext = "tvx";
  if (!f1.SaveDialog1.execute()) return;
  const std::string& name = f1.SaveDialog1.file_name;
  // Existence only changes the wording; the question comes up for a new file too.
  const bool exists = platform::file_exists(st.plat, name);
  const auto answer = st.plat.dialogs.ask(name + (exists ? "に書込みます　▼▲上書保存▲▼" : "に書込みます　★新規作成★"), "",
                                          platform::Buttons::YesNo, platform::Answer::Yes);
  if (answer == platform::Answer::No) return;
  const SaveResult r = output_hyoujyun(st, name, Dread);
  if (!r.ok) st.plat.dialogs.message(st.english_ui ? r.en : r.ja);
}

}  // namespace

SaveResult output_hyoujyun(State& st, const std::string& data, bool Dread) {
  auto& f1 = st.forms;
  const auto& m = st.model;
  // 1.
  f1.form1_view.Panel26.visible = false;
  f1.form1_para.para_combo.visible = false;
  f1.form1_progress.ProgressBar1.visible = true;
  // Needed on both ways out, after a failed open and after the commit. The combo box follows
  // Button4, not its own earlier state.
  auto restore = [&] {
    f1.form1_para.para_combo.visible = f1.form1_build.Button4.visible;
    f1.form1_view.Panel26.visible = true;
    f1.form1_progress.ProgressBar1.visible = false;
  };
  // 2. Written beside the name and put in place when complete.
  platform::LineWriter out;
  if (!out.open(st.plat, data)) {
    restore();
    return {false, "ERROR ERROR The file " + data + " cannot be written", "エラー　" + data + " を書き込めません"};
  }
  // 3. Header: the counts are those of what follows.
  const std::int32_t a = Dread ? kNodeValues : 0;
  out.write_line("ITERATION       ," + I10(Dread ? 1 : 0) + ",");
  out.write_line("NODE OUTPUT     ," + I10(a) + "," + I10(0) + "," + I10(0) + ",");
  std::string codes;
  // Gives "1,1,1,1," with results and an empty line without, so the header has six lines either
  // way.
  for (std::int32_t k = 1; k <= a; ++k) codes += "1,";
  out.write_line(codes);
  out.write_line("ELEM OUTPUT     ," + I10(0) + "," + I10(0) + "," + I10(0) + ",");
  out.write_line("");
  out.write_line("NODES-ELEMENTS ," + I10(m.node_count) + "," + I10(m.elem_count));
  // 4. Nodes.
  auto& bar = f1.form1_progress.ProgressBar1;
  bar.position = 1;
  bar.max = m.node_count;
  std::string line;
  for (std::int32_t i = 1; i <= m.node_count; ++i) {
    // True at 1, 1001, 2001 and so on, so the GUI gets a turn once per thousand rows.
    if (i % 1000 == 1) {
      bar.position = i;
      st.gui.process_messages_in_loop();
    }
    const double* xyz = m.node_xyz[std::size_t(i)];
    line = I10(m.node_num[std::size_t(i)]) + "," + E16(xyz[1]) + "," + E16(xyz[2]) + "," + E16(xyz[3]) + ",";
    out.write_line(line);
  }
  // 5. Elements.
  bar.position = 1;
  bar.max = m.elem_count;
  for (std::int32_t e = 1; e <= m.elem_count; ++e) {
    if (e % 1000 == 1) {
      bar.position = e;
      st.gui.process_messages_in_loop();
    }
    const std::int32_t* at = m.elem_attr[std::size_t(e)];
    out.write_line(I10(at[4]) + "," + I10(at[1]) + "," + I10(at[2]) + "," + I10(at[3]) + ",");
    const std::int32_t* c = m.elem_conn[std::size_t(e)];
    line.clear();
    // The slot count is not written; the number of values on the line, 2, 4, 6 or 8, shows it.
    for (std::int32_t k = 1; k <= written_slots(c); ++k) line += I10(c[k]) + ",";
    out.write_line(line);
  }
  // 6. The values of the nodes, one iteration, only the node rows.
  if (Dread) {
    out.write_line("ITER= " + I10(1) + "  NODE LAYER(DISP-Temp)= ," + I10(1));
    for (std::int32_t i = 1; i <= m.node_count; ++i) {
      const double* v = m.node_vec[std::size_t(i)];
      line = I10(m.node_num[std::size_t(i)]) + ",";
      for (std::int32_t k = 1; k <= kNodeValues; ++k) line += E16(v[k]) + ",";
      out.write_line(line);
    }
  }
  // 7.
  const bool ok = out.commit();
  restore();
  // Row writes are not tested one by one; the commit result alone decides success here.
  if (!ok) return {false, "ERROR ERROR The file " + data + " cannot be written", "エラー　" + data + " を書き込めません"};
  return {};
}

void out_tvx_1Click(State& st) { tvx_file(st, false); }
void out_tvx_2Click(State& st) { tvx_file(st, true); }

}  // namespace output
