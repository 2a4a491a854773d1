#include "help/help_window.h"

#include <algorithm>
#include <cmath>

#include "core/app_state.h"
#include "core/number_format.h"
#include "core/state.h"
#include "core/wait.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_filter.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "help/command_help.h"
#include "help/examples.h"
#include "help/help_data.h"
#include "help/pictures.h"
#include "help/topics.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"

namespace help {

namespace {

using gui::Color;

struct TabInfo {
  int min_lines;
  int r, g, b;  // pressed colour
};
constexpr TabInfo kTabs[6] = {{66, 70, 0, 0}, {95, 0, 0, 80}, {66, 0, 80, 0},
                              {91, 30, 30, 30}, {95, 50, 50, 0}, {54, 50, 0, 50}};

ui::THELP& win(State& st) { return st.forms.help; }

gui::Panel& tab_button(ui::THELP& h, int i) {
  gui::Panel* b[6] = {&h.BP_1, &h.BP_2, &h.BP_3, &h.BP_4, &h.BP_5, &h.BP_6};
  return *b[i];
}
gui::ListBox& list(ui::THELP& h, int i) {
  gui::ListBox* l[6] = {&h.ListBox1, &h.ListBox2, &h.ListBox3, &h.ListBox4, &h.ListBox5, &h.ListBox6};
  return *l[i];
}

int nearest(double x) { return int(std::nearbyint(x)); }

const char* lang(const State& st) { return st.english_ui ? ".en" : ".ja"; }

// The selected entry of a list, or nothing when none is selected.
bool selected_item(const gui::ListBox& l, std::string& item) {
  if (l.item_index < 0 || l.item_index >= l.items.count()) return false;
  item = l.items[std::size_t(l.item_index)];
  return true;
}

void set_title(State& st, int tab, const std::string& item) {
  win(st).caption = row_text("lists", std::string("title") + lang(st), tab) + item;
}

// The one-click note stands in the frame under the example list: the list ends above it, so that
// the note covers none of its entries.
void examples_above_note(ui::THELP& h) {
  if (h.click_setumei.visible && h.ListBox4.visible)
    h.ListBox4.height = std::max(0, h.click_setumei.top - h.ListBox4.top - 3);
}

// The width a panel needs to show `caption` whole in its font, within its bevels.
int caption_need(const gui::Control& c, const std::string& caption) {
  gui::Canvas canvas(1, 1);
  canvas.font.name = c.font.name;
  canvas.font.size = c.font.size;
  return canvas.text_width(gui::shown_caption(caption)) + 2 * c.bevel_width;
}

// The notes of the examples, PrePost and batch tabs stand where the window puts them, but never
// less than 25 pixels above the frame's bottom: a short window shows them whole.
constexpr int kNoteTop = 250;
int examples_note_top(ui::THELP& h) {
  return std::min(30 * h.BP_1.font.size + 90, h.TabControl1.height - h.click_setumei.height - 25);
}
void notes_in_frame(ui::THELP& h) {
  for (gui::Panel* p : {&h.Panel7, &h.Panel12}) p->top = std::min(kNoteTop, h.TabControl1.height - p->height - 25);
  if (h.click_setumei.visible) h.click_setumei.top = examples_note_top(h);
}

void show_only(ui::THELP& h, int shown) {
  for (int i = 0; i < 6; ++i) list(h, i).visible = i == shown;
}

// Fills a list from the lists table: the design's Japanese entries, then in English the
// entries that creation overwrites (one past the end appends).
void fill_list(State& st, gui::ListBox& l, const std::string& name) {
  std::vector<std::string> items;
  if (const auto* r = rows("lists", name + ".ja"))
    for (const auto& row : *r) {
      if (int(items.size()) <= row.line) items.resize(std::size_t(row.line) + 1);
      items[std::size_t(row.line)] = row.text;
    }
  if (st.english_ui)
    if (const auto* r = rows("lists", name + ".en"))
      for (const auto& row : *r) {
        if (row.line < int(items.size())) items[std::size_t(row.line)] = row.text;
        else if (row.line == int(items.size())) items.push_back(row.text);
      }
  l.items.assign(std::move(items));
}

// The first main-operation entry as the window was designed, in Japanese whatever the language.
std::string designed_first_topic() { return row_text("lists", "ListBox1.ja", 0); }

// The lines of a note panel's labels, joined as the panel's caption.
void note_lines(State& st, gui::Panel& p) {
  std::string text;
  if (const auto* r = rows("lists", p.name() + lang(st)))
    for (const auto& row : *r) text += (text.empty() ? "" : "\r\n") + row.text;
  p.caption = text;
}

// In English the zoom-move-rotate illustration follows the main window's own controls.
void copy_main_layout(State& st) {
  auto& h = win(st);
  auto& f1 = st.forms;
  h.Label36.caption = "Zoom Move Rotate";
  h.Label36.top = 0;
  h.KI_panel_1.top = 17;
  gui::Label* mine[3] = {&h.Label32, &h.Label34, &h.Label35};
  gui::Label* theirs[3] = {&f1.form1_coords.Kakudai_label, &f1.form1_coords.Idou_label, &f1.form1_coords.kaiten_label};
  for (int i = 0; i < 3; ++i) {
    mine[i]->caption = theirs[i]->caption;
    mine[i]->top = theirs[i]->top;
    mine[i]->font.size = f1.form1_coords.Kakudai_label.font.size;
  }
  gui::ComboBox* cm[3] = {&h.ComboBox6, &h.ComboBox7, &h.ComboBox8};
  gui::ComboBox* ct[3] = {&f1.form1_filter.kakudai_combo, &f1.form1_params.idou_combo, &f1.form1_filter.ComboBox8};
  for (int i = 0; i < 3; ++i) {
    cm[i]->top = ct[i]->top;
    cm[i]->font.size = ct[i]->font.size;
  }
  h.KI_panel_2.height = f1.form1_coords.KI_panel_2.height;
  h.KI_panel_2.top = f1.form1_coords.KI_panel_2.top;
  h.KI_panel_1.height = f1.form1_toprow.KI_panel_1.height;
  gui::BitButton* bm[6] = {&h.BitBtn13, &h.BitBtn14, &h.BitBtn15, &h.BitBtn16, &h.BitBtn21, &h.BitBtn22};
  gui::BitButton* bt[6] = {&f1.form1_filter.BitBtn13, &f1.form1_filter.BitBtn14, &f1.form1_filter.BitBtn15, &f1.form1_filter.BitBtn16, &f1.form1_filter.BitBtn21, &f1.form1_filter.BitBtn22};
  for (int i = 0; i < 6; ++i) {
    bm[i]->set_bounds(bt[i]->left, bt[i]->top, bt[i]->width, bt[i]->height);
    bm[i]->glyph = bt[i]->glyph;
  }
}

void english_captions(State& st) {
  auto& h = win(st);
  h.TabControl1.width = 195;
  for (gui::Panel* p : {&h.Panel7, &h.click_setumei, &h.Panel12}) {
    p->left = 30;
    p->width = 195 - 30 - 16;
  }
  for (gui::Panel* p : {&h.Panel3, &h.Panel8, &h.Panel9, &h.Panel15, &h.Panel13, &h.Panel14}) {
    p->width = 139;
    p->left = 5;
  }
  for (int i = 0; i < 6; ++i) list(h, i).width = 195 - 35;
  for (gui::Panel* p : {&h.Panel8, &h.Panel9, &h.Panel15, &h.Panel11, &h.Panel13, &h.Panel14}) p->font.size = 10;
  h.BP_R.caption = "Connect to HELP";
  h.BP_R.visible = false;
  h.zokusei_2.caption = "Colored by Eelement Type Material or Real constunt";
  h.image_touroku_mis2.caption = "Write * and finish Aplication then cansel";
  h.image_touroku_mis2.font.size = 10;
  copy_main_layout(st);
}

}  // namespace

std::string first_bytes(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }
std::string last_bytes(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }

bool one_of(const std::string& s, std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return s == k; });
}

int cp932_chars(const std::string& s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i, ++n) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < s.size()) ++i;
  }
  return n;
}

std::string not_available(const State& st) {
  return st.english_ui ? "ERROR  This help text is not available in this build."
                       : "エラー　この説明は、この版では利用できません。";
}

int lowered_tab(const State& st) {
  auto& h = const_cast<State&>(st).forms.help;
  int i = -1;
  for (int k = 0; k < 6; ++k)
    if (tab_button(h, k).bevel_outer == gui::bvLowered) i = k;
  return i;
}

void put_line(State& st, int k, const std::string& text) {
  auto& lines = win(st).list_top.lines;
  if (k >= 0 && k < lines.count()) lines.set(std::size_t(k), text);
}

void pad_lines(State& st, int n) {
  auto& lines = win(st).list_top.lines;
  if (lines.count() >= n) return;
  std::vector<std::string> v = lines.items();
  v.resize(std::size_t(n));
  lines.assign(std::move(v));
}

bool write_rows(State& st, const char* table, const std::string& key, const std::string& word) {
  const auto* r = rows(table, key);
  if (!r) return false;
  for (const auto& row : *r) {
    // A text built from the topic word or the apostrophe names them by a mark.
    if (row.text.find('{') == std::string::npos) {
      put_line(st, row.line, row.text);
      continue;
    }
    std::string t = row.text;
    for (const auto& [mark, by] : {std::pair<const char*, const std::string*>{"{word}", &word},
                                   std::pair<const char*, const std::string*>{"{q}", &st.app.quote_char}}) {
      const std::string m(mark);
      for (auto at = t.find(m); at != std::string::npos; at = t.find(m, at + by->size())) t.replace(at, m.size(), *by);
    }
    put_line(st, row.line, t);
  }
  return true;
}

void set_list_colours(State& st) {
  auto& h = win(st);
  const int c[6][3] = {{255, 210, 210}, {210, 210, 255}, {210, 255, 210},
                       {215, 215, 215}, {255, 255, 215}, {255, 225, 255}};
  for (int i = 0; i < 6; ++i) list(h, i).color = core::RColor(c[i][0], c[i][1], c[i][2]);
}

void FormCreate(State& st) {
  // The window's captions, colours, fonts and places at design are its table's (THELP.form).
  auto& h = win(st);
  // The shown pictures get their pixels when the window is shown, not with every state.
  h.on_show = [&st] { load_pictures(st); };
  h.ListBox6.on_click = nullptr;
  // 1-3.
  h.Panel1.width = std::min(st.plat.screen.width - 100, 800);
  h.width = h.Panel1.width + 50;
  h.client_w = h.width - 16;
  h.BP_1.left = 0;
  h.TabControl1.left = 0;
  h.TabControl1.top = 22;
  h.TabControl1.width = h.client_w - h.TabControl1.left - 1;
  h.TabControl1.height = h.client_h - h.TabControl1.top - 2;
  h.ListBox1.top = 3;
  h.ListBox1.width = 170;
  h.ListBox1.left = 3;
  h.ListBox1.height = h.TabControl1.height - h.ListBox1.top - 3;
  h.Panel1.left = h.TabControl1.left + h.ListBox1.width + 2 * h.ListBox1.left;
  h.click_setumei.width = 150;
  h.click_setumei.height = 60;
  h.click_setumei.left = (h.ListBox1.width - h.click_setumei.width) / 2;
  // 4. The button strip in place of the frame's tabs.
  h.TabControl1.tabs.clear();
  for (int i = 0; i < 6; ++i) {
    tab_button(h, i).top = 0;
    tab_button(h, i).bevel_width = 2;
    tab_button(h, i).caption = row_text("lists", "caption.ja", i);
  }
  h.BP_R.top = 0;
  h.top_bpanel.visible = true;
  h.top_bpanel.width = h.client_w - h.top_bpanel.left - 1;
  // 5.
  h.Panel7.left = h.Panel12.left = h.click_setumei.left;
  h.list_top.left = h.Panel1.left;
  h.list_top.width = h.Panel1.width;
  BPF_set(st);
  h.hh = 5;
  h.Panel7.top = kNoteTop;
  h.Panel12.top = kNoteTop;
  // 6. Note panels: their colours are the table's, their lines the language's.
  for (gui::Panel* p : {&h.Panel3, &h.Panel8, &h.Panel9, &h.Panel15, &h.Panel11, &h.Panel13, &h.Panel14, &h.Panel17})
    note_lines(st, *p);
  // The lists as designed, then in the interface language.
  fill_list(st, h.ListBox1, "ListBox1");
  fill_list(st, h.ListBox3, "ListBox3");
  fill_list(st, h.ListBox4, "ListBox4");
  fill_list(st, h.ListBox5, "ListBox5");
  fill_list(st, h.ListBox6, "ListBox6");
  // 7. The first main-operation topic, into the area's one line: the design's entry, which an
  // English start has already replaced in the list.
  h.ListBox1.item_index = 0;
  Panel_set_1(st, designed_first_topic());
  // 8.
  for (int i = 1; i < 6; ++i) {
    list(h, i).top = h.ListBox1.top;
    list(h, i).left = h.ListBox1.left;
    list(h, i).width = h.ListBox1.width;
    list(h, i).height = h.ListBox1.height;
  }
  set_list_colours(st);
  // 9. The pictures and illustrations stand where the table places them.
  // 10.
  if (st.english_ui) {
    english_captions(st);
    for (int i = 0; i < 6; ++i) tab_button(h, i).caption = row_text("lists", "caption.en", i);
  }
  FormResize(st);
  Picture_del(st);
}

namespace {

// Steps 2 to 6 of the strip's layout for a strip `strip` wide: the left and width of the six tab
// buttons, by the caption lengths and the link button's width.
struct StripPlaces {
  int left[6], width[6];
};
StripPlaces strip_places(ui::THELP& h, int strip, double f, bool link_shown) {
  StripPlaces p{};
  const int link_left = strip - h.BP_R.width + 1;
  const int cap = nearest((link_left - h.BP_1.left) / 5.0);
  auto natural = [&](int i) { return nearest((1.6 + cp932_chars(tab_button(h, i).caption)) * f); };
  p.left[0] = h.BP_1.left;
  for (int i = 0; i < 5; ++i) p.width[i] = std::min(natural(i), cap);
  for (int i = 1; i < 6; ++i) p.left[i] = p.left[i - 1] + p.width[i - 1] + 1;
  // Where the link button is hidden (English), the last tab button may reach the strip's end.
  const int last = link_shown ? link_left : strip - 1;
  p.width[5] = std::min(natural(5), last - p.left[5]);
  return p;
}

// The strip's width at which no tab button is narrower than its caption needs (or than its
// length rule gives, where that is less): a larger font on a narrow window widens the window.
int strip_for_captions(ui::THELP& h, double f) {
  int need[6];
  for (int i = 0; i < 6; ++i) need[i] = caption_need(tab_button(h, i), tab_button(h, i).caption);
  const int widest = 4 * std::max(h.top_bpanel.width, 1000);
  for (int strip = h.top_bpanel.width;; ++strip) {
    const StripPlaces p = strip_places(h, strip, f, h.BP_R.visible);
    bool holds = true;
    for (int i = 0; i < 6; ++i) {
      const int natural = nearest((1.6 + cp932_chars(tab_button(h, i).caption)) * f);
      if (p.width[i] < std::min(need[i], natural)) holds = false;
    }
    if (holds || strip >= widest) return strip;
  }
}

}  // namespace

void BPF_set(State& st) {
  auto& h = win(st);
  // 1-2. The link button widens to its longer caption where the font is too large for its place.
  const double f = h.BP_1.font.size * 1.2;
  h.top_bpanel.left = 0;
  h.BP_R.width = std::max(st.english_ui ? 122 : 90,
                          std::max(caption_need(h.BP_R, st.english_ui ? "No Connect to HELP" : "連動させない"),
                                   caption_need(h.BP_R, st.english_ui ? "Connect to HELP" : "連動させる")));
  if (const int strip = strip_for_captions(h, f); strip > h.top_bpanel.width) {
    const int more = strip - h.top_bpanel.width;
    h.width += more;
    h.client_w += more;
    FormResize(st);
  }
  h.BP_R.left = h.top_bpanel.width - h.BP_R.width + 1;
  // 3-6.
  const StripPlaces p = strip_places(h, h.top_bpanel.width, f, h.BP_R.visible);
  for (int i = 0; i < 6; ++i) {
    tab_button(h, i).left = p.left[i];
    tab_button(h, i).width = p.width[i];
  }
  // 7-8.
  h.top_bpanel.top = 0;
  h.top_bpanel.height = h.BP_1.font.size + 11;
  for (int i = 0; i < 6; ++i) tab_button(h, i).height = h.top_bpanel.height - 2 * h.BP_1.top;
  h.BP_R.height = h.top_bpanel.height - 2 * h.BP_1.top;
  h.TabControl1.top = h.top_bpanel.top + h.top_bpanel.height;
  h.list_top.top = h.TabControl1.top + h.ListBox1.top;
  // 9-10.
  HELP_SET(st, -1);
  h.click_setumei.top = 30 * h.BP_1.font.size + 90;
  notes_in_frame(h);
  examples_above_note(h);
}

void font_size_set(State& st, int s) {
  auto& h = win(st);
  s = std::clamp(s, 9, 14);
  h.list_top.font = st.forms.form2.memo_macro.font;
  h.list_top.font.size = s;
  h.list_top.font.color = gui::clBlack;
  for (int i = 0; i < 6; ++i) list(h, i).font.size = s;
  h.TabControl1.font.size = std::min(s, 12);
  const int b = s <= 12 ? std::max(9, s - 1) : 11;
  for (int i = 0; i < 6; ++i) tab_button(h, i).font.size = b;
  h.BP_R.font.size = b;
  // Before any list is chosen (a start whose settings give the size) the lists' layout would
  // leave the text area over the picture panel: the first topic's one line comes back and the
  // window is laid out again, as its creation leaves it.
  const bool none_chosen = lowered_tab(st) < 0;
  BPF_set(st);
  if (none_chosen) {
    Panel_set_1(st, designed_first_topic());
    FormResize(st);
    Picture_del(st);
  }
}

constexpr int kMinClientWidth = 640;

void FormResize(State& st) {
  auto& h = win(st);
  // 1.
  if (h.client_h < 350) {
    h.height += 350 - h.client_h;
    h.client_h = 350;
  }
  // The button strip and the text area need a width as well: narrower comes back to 640, or to
  // what the six tab buttons and the link button take at a larger font, so that they still show
  // their captions side by side.
  const int strip = h.top_bpanel.left + h.BP_6.left + h.BP_6.width + (h.BP_R.visible ? 1 + h.BP_R.width + 2 : 2);
  const int min_w = std::max(kMinClientWidth, strip);
  if (h.client_w < min_w) {
    h.width += min_w - h.client_w;
    h.client_w = min_w;
  }
  // 2. On systems before Vista the picture panel shows with the first list.
  if (!st.app.vista) h.Panel1.visible = h.ListBox1.visible;
  // 3-7.
  h.TabControl1.height = h.client_h - h.TabControl1.top - 2;
  h.Panel1.top = h.list_top.top + h.list_top.height + 3;
  h.Panel1.width = h.client_w - h.Panel1.left - h.hh;
  h.list_top.left = h.Panel1.left;
  h.list_top.width = h.Panel1.width;
  h.ListBox1.height = h.TabControl1.height - h.ListBox1.top - 3;
  for (int i = 1; i < 6; ++i) list(h, i).height = h.ListBox1.height;
  notes_in_frame(h);
  examples_above_note(h);
  h.Panel1.height = h.TabControl1.top + h.ListBox1.top + h.ListBox1.height - h.Panel1.top;
  // 8.
  h.TabControl1.width = h.client_w - h.TabControl1.left - 1;
  h.top_bpanel.width = h.client_w - h.top_bpanel.left - 1;
  h.BP_R.left = h.top_bpanel.width - h.BP_R.width - 1;
}

void HELP_SET(State& st, int i) {
  auto& h = win(st);
  auto& f1 = st.forms;
  // 1.
  h.list_top.color = gui::clWhite;
  h.list_top.enabled = true;
  // 2.
  if (st.script.run.panel_lock == 0) {
    // 3.
    if (i == -1) i = lowered_tab(st);
    // 4.
    f1.form1_menus.SHELP.checked = false;
    f1.form1_coords.HELP_EX.checked = false;
    if (i == 3) f1.form1_coords.HELP_EX.checked = true;
    if (i == 0 || i == 1 || i == 2 || i == 4 || i == 5) f1.form1_menus.SHELP.checked = true;
    // 5.
    h.Panel1.visible = false;
    h.list_top.height = h.TabControl1.height - h.ListBox1.top - 3;
    // 6.
    if (i >= 0 && i <= 5) {
      if (i == 1 && h.ListBox2.item_index <= 0) listbox2_make(st);
      show_only(h, i);
      pad_lines(st, kTabs[i].min_lines);
      switch (i) {
        case 0:
          h.list_top.height = std::min(h.height - 100, 200);
          h.ListBox1.item_index = 0;
          listbox1_set(st);
          break;
        case 1:
          listbox2_set(st);
          break;
        case 2:
          h.ListBox3.item_index = 0;
          listbox3_set(st);
          break;
        case 3:
          h.ListBox4.item_index = 0;
          listbox4_set(st);
          h.click_setumei.top = examples_note_top(h);
          examples_above_note(h);
          break;
        case 4:
          h.list_top.height = std::min(h.height - 100, 350);
          h.ListBox5.item_index = 0;
          listbox5_set(st);
          notes_in_frame(h);
          break;
        case 5:
          listbox6_set(st);
          notes_in_frame(h);
          break;
      }
    }
    // 7. The command tab leaves the picture panel as its text set it: a command without pictures
    // has the text fill the column, and the panel would cover the text's lower lines.
    if (i != 1) h.Panel1.visible = true;
  }
  // 8.
  st.gui.process_messages();
  HELP_color_set(st, i);
}

void HELP_color_set(State& st, int i) {
  auto& h = win(st);
  // 1.
  if (i == -1) {
    if (h.BP_R.bevel_outer == gui::bvLowered) {
      h.BP_R.color = core::RColor(50, 0, 50);
      h.BP_R.font.color = gui::clWhite;
      h.BP_R.caption = st.english_ui ? "Connect to HELP" : "連動させる";
    } else {
      h.BP_R.color = st.forms.form4.color;
      h.BP_R.font.color = gui::clBlack;
      h.BP_R.caption = st.english_ui ? "No Connect to HELP" : "連動させない";
    }
    i = lowered_tab(st);
  }
  // 2.
  const Color face = st.forms.form3.p_ve5.color;
  for (int k = 0; k < 6; ++k) {
    auto& b = tab_button(h, k);
    b.color = face;
    b.font.color = gui::clBlack;
    b.bevel_outer = gui::bvRaised;
  }
  // 3.
  if (i >= 0 && i <= 5) {
    auto& b = tab_button(h, i);
    b.bevel_outer = gui::bvLowered;
    b.color = core::RColor(kTabs[i].r, kTabs[i].g, kTabs[i].b);
    b.font.color = gui::clWhite;
  }
}

void show_command_tab(State& st) {
  auto& h = win(st);
  if (h.BP_2.bevel_outer != gui::bvLowered) show_only(h, 1);
  HELP_color_set(st, 1);
}

void List2_itemindex_set(State& st, const std::string& buf) {
  auto& h = win(st);
  // 1-2.
  std::string key = buf;
  const std::string& pick = st.forms.form2.script_combo.text();
  if (pick.compare(0, 1, "!") == 0) key = "!";
  if (pick.compare(0, 4, "loop") == 0) key = "loop";
  if (pick.compare(0, 7, "loopend") == 0) key = "loopend";
  // 3.
  if (key.compare(0, 10, "出力メニュ") == 0) key = "出力メニュー表示";
  if (key.compare(0, 10, "データバー") == 0) key = "スクリプトバージョン";
  if (key == "パラメーター") key = "パラメータ";
  // 4.
  for (int k = 0; k < h.ListBox2.items.count(); ++k)
    if (h.ListBox2.items[std::size_t(k)] == key) h.ListBox2.item_index = k;
}

void listbox2_make(State& st) {
  auto& h = win(st);
  h.ListBox2.items.assign(st.forms.form2.script_combo.items.items());
  h.ListBox2.item_index = 0;
}

void listbox1_set(State& st) {
  auto& h = win(st);
  std::string item;
  const bool chosen = selected_item(h.ListBox1, item);
  if (chosen) set_title(st, 0, item);
  if (item.size() >= 2) {
    const std::string last = item.substr(item.size() - 2);
    if (last == "ル" || last == "位") Panel_set_3(st, item);
    else Panel_set_1(st, item);
  }
  h.list_top.visible = true;
  panel_set_1p(st, item);
  load_pictures(st);
  st.gui.process_messages();
}

void listbox2_set(State& st) {
  auto& h = win(st);
  std::string item;
  if (selected_item(h.ListBox2, item)) set_title(st, 1, item);
  Picture_del(st);
  h.list_top.visible = false;
  if (!item.empty()) {
    if (h.calls.Panel_set) h.calls.Panel_set(item);
    show_setumei_text(st, item);
    // The picker takes the word as the toolkit sets a combo's text: without its change event.
    auto& pick = st.forms.form2.script_combo;
    auto saved = std::move(pick.on_change);
    pick.on_change = nullptr;
    pick.set_text(item);
    pick.on_change = std::move(saved);
    if (h.calls.Text_Box_set) h.calls.Text_Box_set();
  }
  h.list_top.visible = true;
}

void listbox3_set(State& st) {
  auto& h = win(st);
  std::string item;
  if (selected_item(h.ListBox3, item)) set_title(st, 2, item);
  h.Panel1.visible = false;
  h.list_top.visible = false;
  if (!item.empty()) Panel_set_3(st, item);
  h.Panel1.top = h.list_top.top + h.list_top.height + 3;
  const int hgt = h.TabControl1.top + h.ListBox1.top + h.ListBox1.height - h.Panel1.top;
  h.list_top.visible = true;
  if (hgt < 10) {
    h.Panel1.visible = false;
  } else {
    h.Panel1.height = hgt;
    h.Panel1.visible = true;
  }
  load_pictures(st);
}

void listbox4_set(State& st) {
  auto& h = win(st);
  std::string item;
  if (selected_item(h.ListBox4, item)) set_title(st, 3, item);
  if (!item.empty()) Panel_set_4(st, item);
}

void listbox5_set(State& st) {
  auto& h = win(st);
  std::string item;
  if (selected_item(h.ListBox5, item)) set_title(st, 4, item);
  if (!item.empty()) Panel_set_5(st, item);
  h.list_top.visible = true;
  h.list_top.enabled = true;
  load_pictures(st);
}

void List_top_shokika(State& st) {
  auto& lines = win(st).list_top.lines;
  lines.assign(std::vector<std::string>(lines.size(), " "));
  Picture_del(st);
}

void Picture_del(State& st) {
  auto& h = win(st);
  st.gui.process_messages();
  for (auto* p : h.pictures) p->visible = false;
  for (gui::Control* c : {(gui::Control*)&h.Rcover_kakuL, (gui::Control*)&h.zokusei_2, (gui::Control*)&h.Panel18,
                          (gui::Control*)&h.image_idou, (gui::Control*)&h.Edit_box,
                          (gui::Control*)&h.image_touroku_mis2, (gui::Control*)&h.click_setumei,
                          (gui::Control*)&h.Panel7, (gui::Control*)&h.Panel10, (gui::Control*)&h.Panel12,
                          (gui::Control*)&h.Panel16})
    c->visible = false;
  st.gui.process_messages();
}

bool List_Top_Save(State& st, const std::string& filex) {
  platform::LineWriter w;
  bool ok = w.open(st.plat, filex);
  if (ok) {
    for (const auto& line : win(st).list_top.lines.items()) w.write_line(line);
    ok = w.commit();
  }
  if (!ok) {
    w.discard();
    st.plat.dialogs.message(st.english_ui ? "ERROR  Cannot write the file " + filex
                                          : "エラー　ファイル " + filex + " を書き込めません。");
  }
  return ok;
}

void RENDOU(State& st, int k) {
  auto& h = win(st);
  auto& f2 = st.forms.form2;
  // 1-2.
  f2.HELP_REN_ON.checked = false;
  f2.HELP_REN_OF.checked = false;
  if (k == 0) k = h.BP_R.bevel_outer == gui::bvLowered ? 1 : 2;
  // 3.
  if (k == 1) {
    h.BP_R.bevel_outer = gui::bvLowered;
    f2.HELP_REN_ON.checked = true;
  } else if (k == 2) {
    h.BP_R.bevel_outer = gui::bvRaised;
    f2.HELP_REN_OF.checked = true;
  }
  // 4.
  HELP_color_set(st, -1);
}

void BP_RClick(State& st) {
  auto& r = win(st).BP_R;
  r.bevel_outer = r.bevel_outer == gui::bvLowered ? gui::bvRaised : gui::bvLowered;
  RENDOU(st, 0);
}

void FormClose(State& st) {
  auto& h = win(st);
  const Color grey = core::RColor(190, 190, 230);
  h.list_top.color = grey;
  for (int i = 0; i < 6; ++i) list(h, i).color = grey;
  core::WaitTime_2(st, 0.7);
  st.forms.form1_coords.HELP_EX.checked = false;
  st.forms.form1_menus.SHELP.checked = false;
  st.forms.form2.HELP1.checked = false;
}

}  // namespace help
