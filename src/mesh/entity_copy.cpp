// Copies of the list window: the node and element copies of the chosen columns, the column
// copies from a header click, the clipboard, the node CSV export with its heading lines and the
// CSV heading command.
#include <limits>
#include <string>
#include <vector>

#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/post_state.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "gui/widgets.h"
#include "mesh/entity_list.h"
#include "mesh/entity_list_rows.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"

namespace mesh {

namespace {

constexpr std::int32_t kStopRows = 2000;  // copies of this many rows or more offer the stop button

bool chosen(const gui::Panel& p) { return p.visible && p.bevel_outer == gui::bvLowered; }

// Bytes of the last character of a CP932 text (a double-byte character is one character).
std::size_t last_character_bytes(const std::string& text) {
  std::size_t last = 0;
  for (std::size_t k = 0; k < text.size();) {
    last = k;
    const auto b = static_cast<unsigned char>(text[k]);
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    k += lead && k + 1 < text.size() ? 2 : 1;
  }
  return text.size() - last;
}

// The line less the last character of its trailing separator: a one-character separator goes
// whole, of a longer one only its last character. An empty separator takes nothing away.
std::string drop_separator(std::string line, const std::string& sep) {
  if (!sep.empty() && line.size() >= sep.size() && line.compare(line.size() - sep.size(), sep.size(), sep) == 0)
    line.resize(line.size() - last_character_bytes(sep));
  return line;
}

void end_copy(State& st) {
  st.forms.form6.teisi.visible = false;
  st.stop_flag = false;
}

// A stop asked for before a copy begins (a script run that failed leaves one) is not the copy's:
// only the stop button pressed during the copy ends it early.
void begin_copy(State& st) { st.stop_flag = false; }

// The result warning of the result toggle and header.
void result_warning(State& st) {
  auto& f6 = st.forms.form6;
  f6.panel_keikokun.caption = st.english_ui ? "Please sellect Result from the List" : "処理対象の解成分が設定されていません";
  f6.panel_keikokun.font.color = gui::clWhite;
  f6.panel_keikokun.color = core::RColor(155, 10, 10);
  f6.panel_keikokun.left = f6.pnode.left;
  f6.panel_keikokun.top = f6.pnode.top - 3 * f6.pnode.height;
  f6.panel_keikokun.width = f6.pk.left + f6.pk.width - f6.pnode.left;
  f6.panel_keikokun.visible = true;
  f6.Panel20.font.color = core::RColor(128, 128, 128);
}

bool result_item_set(const State& st) {
  const std::string c = st.forms.form6.pk.caption;
  return c != "解" && core::lower_ascii(c) != "result";
}

// The heading text of definition `def` as the export and the command evaluate it.
std::string heading_text(State& st, const std::string& def) {
  auto& f6 = st.forms.form6;
  std::string text;
  if (def.size() >= 2 && def.front() == '"' && def.back() == '"') text = def.substr(1, def.size() - 2);
  if (core::bufcheck_buf(def, "seibun") || core::bufcheck_buf(def, "item")) {
    text.clear();
    for (auto* p : f6.node_toggle)
      if (chosen(*p)) text += p->caption + "  ";
  }
  if (core::bufcheck_buf(def, "file") || core::bufcheck_buf(def, "result")) {
    if (st.forms.form11.visible) {
      text = "Result Data " + st.post.data_file;
    } else {
      text = "Pre Processing ";
      const std::string model = st.forms.form13.Data_Scrip_Model.text();
      if (core::bufcheck_bufi(model, "\\") >= 2) text += model;
    }
  }
  return text;
}

// The start of a column copy: the memo shown beside its narrowed list, the copy buttons raised,
// the stop button placed (shown for long lists) and the memo emptied. Returns the list's rows.
std::int32_t begin_column_copy(State& st, gui::Memo& memo, gui::ListBox& list, int stop_top) {
  auto& f6 = st.forms.form6;
  memo.visible = true;
  list.width = std::max(memo.left - list.left, 0);
  Push_on(st, 0);
  const std::int32_t rows = list.items.count();
  f6.teisi.top = stop_top;
  f6.teisi.visible = rows >= kStopRows;
  memo.lines.clear();
  begin_copy(st);
  return rows;
}

void show_prompt(State& st, const std::string& names, bool node) {
  auto& f6 = st.forms.form6;
  f6.sentaku_sitei.top = node ? 100 : 350;
  f6.sentaku_sitei.left = f6.Memo_NList.left - (node ? 25 : 55);
  if (st.english_ui)
    f6.Panel13.caption = "Please Push " + names + " abd Push copy button.";
  else
    f6.Panel13.caption = names + (node ? " いずれかを押し(複数可)　次にコピーを押します" : " いずれか押し(複数可)次にコピ-を押します");
  f6.sentaku_sitei.visible = true;
}

// Node copy shared by the copy and the CSV buttons; false when no column is chosen.
bool node_copy(State& st) {
  auto& f6 = st.forms.form6;
  bool any = false;
  for (int k = 0; k < 4; ++k) any = any || chosen(*f6.node_toggle[k]);
  any = any || chosen(f6.pk);
  if (!any) {
    show_prompt(st, f6.pk.visible ? "X,Y,Z," + f6.pk.caption : std::string("X,Y,Z"), true);
    st.gui.process_messages();
    core::WaitTime_2(st, -1.7);
    st.gui.process_messages();
    return false;
  }
  construct_memo_n(st);
  return true;
}

}  // namespace

void construct_memo_n(State& st) {
  auto& f6 = st.forms.form6;
  auto& m = st.model;
  f6.teisi.top = 120;
  const bool with_value = chosen(f6.pk);
  jyouhou_list_2n(st);
  Push_on(st, 1);
  const std::int32_t rows = f6.ListBox_NXYZ.items.count();
  f6.teisi.visible = rows >= kStopRows;
  f6.Memo_NList.lines.clear();
  f6.Memo_NList.visible = true;
  const ListSettings s = list_settings(st);
  begin_copy(st);
  std::vector<std::string> lines;
  for (std::int32_t r = 1; r <= rows; ++r) {
    const std::int32_t j = m.sort_index[std::size_t(r)];
    st.gui.process_messages();
    if (st.stop_flag) break;
    std::string line;
    if (chosen(f6.pnode)) line += core::Num_keta(m.node_num[std::size_t(j)], s.Wn) + s.sep;
    for (std::int32_t a = 1; a <= 3; ++a)
      if (chosen(*f6.node_toggle[a])) line += coord_text(st, s, j, a) + s.sep;
    if (with_value) line += value_text(st, s, j) + s.sep;
    lines.push_back(drop_separator(std::move(line), s.sep));
  }
  f6.Memo_NList.lines.assign(std::move(lines));
}

void pcopy_nClick(State& st) {
  if (node_copy(st)) memo1_to_clip(st);
  st.forms.form6.sentaku_sitei.visible = false;
  end_copy(st);
}

void pcopy_ncsvClick(State& st) {
  if (node_copy(st) && memo1_to_csv(st)) Push_on_n2(st, 7);
  st.forms.form6.sentaku_sitei.visible = false;
  end_copy(st);
}

void pcopy_eClick(State& st) {
  auto& f6 = st.forms.form6;
  auto& m = st.model;
  bool any = false;
  for (auto* p : f6.elem_toggle) any = any || chosen(*p);
  if (!any) {
    std::string names;
    for (auto* p : f6.elem_toggle) names += (names.empty() ? "" : ",") + p->caption;
    show_prompt(st, names, false);
    return;
  }
  Push_on(st, 2);
  f6.teisi.top = 350;
  const ListSettings s = list_settings(st);
  f6.Memo_Elist.lines.clear();
  f6.Memo_Elist.visible = true;
  f6.teisi.visible = f6.ListBox_Elem.items.count() >= kStopRows;
  // The whole selection by element number, as many as the list has lines: of a cut list these
  // are the lowest numbers selected, which need not be the elements the list shows.
  std::int32_t total = 0;
  const std::int32_t everything = std::numeric_limits<std::int32_t>::max();
  const std::int32_t rows = std::min(collect_elements(st, everything, total), f6.ListBox_Elem.items.count());
  begin_copy(st);
  std::vector<std::string> lines;
  std::int32_t slots[10];
  for (std::int32_t r = 1; r <= rows; ++r) {
    const std::int32_t j = m.sort_index[std::size_t(r)];
    st.gui.process_messages();
    if (st.stop_flag) break;
    const std::int32_t* a = m.elem_attr[std::size_t(j)];
    std::string line;
    const int cols[4] = {4, 1, 2, 3};
    for (int c = 0; c < 4; ++c)
      if (chosen(*f6.elem_toggle[c])) line += core::Num_keta(a[cols[c]], s.We) + s.sep;
    if (chosen(f6.pne)) {
      const std::int32_t n = elem_node_slots_listed(st, j, false, slots);
      for (std::int32_t k = 0; k < n; ++k) line += core::Num_keta(m.elem_conn[std::size_t(j)][slots[k]], s.We) + s.sep;
    }
    lines.push_back(drop_separator(std::move(line), s.sep));
  }
  f6.Memo_Elist.lines.assign(std::move(lines));
  // The whole selection was sorted in the arrays of the face list, which must sort again.
  st.view.men_sort_req = 1;
  memo2_to_clip(st);
  end_copy(st);
}

void set_memo1n(State& st, std::int32_t kk) {
  auto& f6 = st.forms.form6;
  auto& m = st.model;
  const std::int32_t rows = begin_column_copy(st, f6.Memo_NList, f6.ListBox_NXYZ, 120);
  const ListSettings s = list_settings(st);
  std::vector<std::string> lines;
  for (std::int32_t r = 1; r <= rows; ++r) {
    st.gui.process_messages();
    if (st.stop_flag) break;
    const std::int32_t j = m.sort_index[std::size_t(r)];
    if (kk == 1) lines.push_back(core::Num_keta(m.node_num[std::size_t(j)], s.Wn));
    else if (kk >= 2 && kk <= 4) lines.push_back(coord_text(st, s, j, kk - 1));
    else if (kk == 5) lines.push_back(value_text(st, s, j));
  }
  f6.Memo_NList.lines.assign(std::move(lines));
  end_copy(st);
}

void set_memo2e(State& st, std::int32_t kk) {
  auto& f6 = st.forms.form6;
  auto& m = st.model;
  const std::int32_t rows = begin_column_copy(st, f6.Memo_Elist, f6.ListBox_Elem, 350);
  const ListSettings s = list_settings(st);
  std::vector<std::string> lines;
  std::int32_t slots[10];
  std::int32_t listed = 0;
  for (std::int32_t j = 1; j <= m.elem_count && listed < rows; ++j) {
    if (m.elem_flag[std::size_t(j)][1] == 0) continue;
    ++listed;
    st.gui.process_messages();
    if (st.stop_flag) break;
    const std::int32_t* a = m.elem_attr[std::size_t(j)];
    const int cols[4] = {4, 1, 2, 3};
    if (kk >= 1 && kk <= 4) {
      lines.push_back(core::Num_keta(a[cols[kk - 1]], s.We));
    } else if (kk == 5) {
      std::string line;
      const std::int32_t n = elem_node_slots_listed(st, j, false, slots);
      for (std::int32_t k = 0; k < n; ++k) line += core::Num_keta(m.elem_conn[std::size_t(j)][slots[k]], s.We) + s.sep;
      lines.push_back(std::move(line));
    }
  }
  f6.Memo_Elist.lines.assign(std::move(lines));
  end_copy(st);
}

void memo1_to_clip(State& st) {
  st.plat.clipboard.text = st.forms.form6.Memo_NList.text();
  st.forms.form6.panel_keikokun.visible = false;
}

void memo2_to_clip(State& st) { st.plat.clipboard.text = st.forms.form6.Memo_Elist.text(); }

bool memo1_to_csv(State& st) {
  auto& dlg = st.forms.form6.SaveDialog1;
  dlg.filter = "CSV files (*.csv)|*.CSV";
  dlg.filter_index = 1;
  if (!dlg.execute()) return false;
  std::string bytes;
  auto& heads = st.mesh.sel.csv_head;
  for (int n = 1; n <= 3 && !heads[n].empty(); ++n) bytes += heading_text(st, heads[n]) + "\r\n";
  bytes += st.forms.form6.Memo_NList.text();  // each line ends with CR LF
  if (platform::write_file_atomic(st.plat, dlg.file_name, bytes)) return true;
  // Written beside and renamed: a failed write leaves no file, and any old one, as it was.
  st.plat.dialogs.message(st.english_ui ? "ERROR The CSV file could not be written: " + dlg.file_name
                                        : "エラー　CSVファイルを書き込めませんでした: " + dlg.file_name);
  return false;
}

std::string set_nodecopy_head(State& st, std::int32_t i) {
  const auto& items = st.script.script_items;
  const std::string item2 = items[2], item3 = items[3];
  if (item2 == "node") {
    if (i >= 1) script::Write_Message(st, i, "");
    return {};
  }
  const std::int32_t n = script::Buf_to_Int(st, i, item2);
  // A heading number other than 1, 2 or 3 stores nothing; its line gets an empty message.
  if (n < 1 || n > 3) {
    if (i >= 1) script::Write_Message(st, i, "");
    return {};
  }
  const std::string text = heading_text(st, item3);
  st.mesh.sel.csv_head[n] = item3;
  if (i >= 1)
    script::say(st, i, "Csv heading " + std::to_string(n) + " Output = " + text,
                "CSV ヘッダ設定 " + std::to_string(n) + " 行目 　出力=" + text);
  return text;
}

void FormCreate_6(State& st) {
  auto& f6 = st.forms.form6;
  State* s = &st;
  if (st.english_ui) {
    f6.caption = "Sellected Nodes and Elements Information";
    f6.Label4.caption = "Sellected Nodes";
    f6.label2.caption = "Nodes";
    f6.Label14.caption = "Node Num.";
    f6.Label15.caption = "Int.";
    f6.Label11.caption = "Elem. Num.";
    f6.Label12.caption = "Int.";
    f6.Label9.caption = "Double";
    f6.Label10.caption = "Index";
    f6.Label8.caption = "Num.";
    f6.Label7.caption = "Comma";
    f6.Label13.caption = "limit of list";
    f6.Panel10.caption = "Re Display";
    f6.Label16.caption = "Sellected Elem.";
    f6.label1.caption = "Elem.";
    f6.Panel16.caption = f6.pnode.caption = "Node";
    f6.Panel21.caption = f6.pe.caption = "Element";
    f6.Panel22.caption = f6.pr.caption = "Real";
    f6.Panel23.caption = "Mat";
    f6.pm.caption = "Mat.";
    f6.Panel25.caption = f6.pne.caption = "Node";
    f6.pcopy_n.caption = f6.pcopy_e.caption = "Copy";
    f6.Pnarabi.caption = "Order";
    for (gui::Panel* p : {&f6.Panel_jn, &f6.Panel_jn2, &f6.Panel_JE, &f6.Panel_je2}) p->caption = "Showing Part of Data";
  }
  f6.on_close = [s] { FormClose_6(*s); };
  f6.Panel10.on_click = [s] { Panel10Click(*s); };
  f6.Edit7.on_click = [s] { Panel10Click(*s); };
  f6.Combo_nxyz.on_click = [s] {
    Push_on_n(*s, 0);
    Push_on_n2(*s, 0);
  };
  f6.post_koumoku_combo.on_click = [s] { post_koumoku_comboClick(*s); };
  f6.teisi.on_click = [s] { s->stop_flag = true; };
  f6.pcopy_n.on_click = [s] { pcopy_nClick(*s); };
  f6.pcopy_ncsv.on_click = [s] { pcopy_ncsvClick(*s); };
  f6.pcopy_e.on_click = [s] { pcopy_eClick(*s); };
  for (int k = 1; k <= 4; ++k) {
    f6.node_toggle[k - 1]->on_click = [s, k] { Push_on_n2(*s, k); };
    f6.elem_toggle[k - 1]->on_click = [s, k] { Push_on_e2(*s, k); };
  }
  f6.pne.on_click = [s] { Push_on_e2(*s, 5); };
  f6.pk.on_click = [s] {
    if (result_item_set(*s) && s->forms.form6.Panel20.caption != "解") {
      s->forms.form6.panel_keikokun.visible = false;
      Push_on_n2(*s, 5);
    } else {
      result_warning(*s);
    }
  };
  // Column headers: rebuild the node list, then copy the column; the node-number column shows
  // the "Re Display" button working meanwhile.
  for (int k = 1; k <= 4; ++k) {
    f6.node_header[k - 1]->on_click = [s, k] {
      if (k == 1) redisplay_busy(*s);
      jyouhou_list_2n(*s);
      Push_on_n(*s, k);
      Push_on_e(*s, 0);
      Push_on_n2(*s, 0);
      set_memo1n(*s, k);
      memo1_to_clip(*s);
      if (k == 1) redisplay_idle(*s);
    };
  }
  f6.zahyou_p.on_click = f6.Panel16.on_click;
  f6.Panel20.on_click = [s] {
    auto& w = s->forms.form6;
    if (!result_item_set(*s) || w.Panel20.caption == "解") {
      result_warning(*s);
      return;
    }
    if (!s->forms.form11.visible) return;
    jyouhou_list_2n(*s);
    Push_on_n(*s, 5);
    Push_on_e(*s, 0);
    Push_on_n2(*s, 0);
    set_memo1n(*s, 5);
    memo1_to_clip(*s);
  };
  for (int k = 1; k <= 5; ++k) {
    f6.elem_header[k - 1]->on_click = [s, k] {
      Push_on_n(*s, 0);
      Push_on_e(*s, k);
      Push_on_e2(*s, 0);
      set_memo2e(*s, k);
      memo2_to_clip(*s);
    };
  }
}

}  // namespace mesh
