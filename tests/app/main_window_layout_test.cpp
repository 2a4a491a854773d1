// The main window as the start leaves it, placed by the resolver at the smallest, the default and a
// large size in both languages: every shown control inside its panel, no two shown neighbours on
// top of each other (except where the layout rules stack them), every caption readable, and the
// picture free where a fitted model is drawn.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/startup.h"
#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/TForm11.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "gui/layout.h"
#include "platform/platform.h"
#include "support/test_state.h"

namespace fs = std::filesystem;

namespace {

bool visual(const gui::Control& c) {
  return !dynamic_cast<const gui::MenuItem*>(&c) && !dynamic_cast<const gui::Menu*>(&c) &&
         !dynamic_cast<const gui::FileDialog*>(&c);
}

bool meet(const gui::Rect& a, const gui::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string text(const gui::Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Neighbours that the layout rules themselves put on top of each other: the filter-slot buttons
// stand 1 pixel above the option row's top and overlap its bottom, at the right edge that the
// top row's input button and the output row reach.
// The start-script show button stands above the start-script panel, where in a small window the
// text panel and the solver panel opened from the menu reach over it (and are drawn over it).
const std::set<std::pair<std::string, std::string>> kStacked = {
    {"out_panel", "Panel_DN"}, {"e_panel", "BitBtn_KHYOUJI_1"}, {"a_panel", "BitBtn_KHYOUJI_1"}};
// In English the input button is 20 high (in Japanese it keeps above the filter-slot button).
const std::set<std::pair<std::string, std::string>> kStackedEnglish = {{"nyuryoku_but", "Panel_UP"}};

// Below 800 pixels the extreme-value step buttons, placed from the right edge past the input
// buttons, reach the build buttons, placed from the left past the parameter combo (220 at least).
const std::set<std::pair<std::string, std::string>> kStackedNarrow = {{"Button1", "BitBtn1"}};

// The tool bar is the strip along the top that the top row's controls stand on.
constexpr const char* kToolBar = "ToolBar1";

bool stacked(const std::string& a, const std::string& b, bool english, int width) {
  auto in = [&](const auto& set) { return set.count({a, b}) || set.count({b, a}); };
  return a == kToolBar || b == kToolBar || in(kStacked) || (english && in(kStackedEnglish)) || (width < 800 && in(kStackedNarrow));
}

// Controls the layout rules place over the picture: the error line above the tool panels, the
// parameter panel at the top left, the settings strip under the view buttons, the start-script
// show button above its panel and the panels that a menu item or button opens over the picture.
const std::set<std::string> kOverPicture = {"Edit11", "para_Panel", "Panel51", "t_Panel", "sansho_para_panel",
                                            "e_panel", "a_panel", "Set_Whole_Style", "Capa_set_panel",
                                            "VTK_PANEL", "foam_mesh_panel", "Panel28", "torikomi_2", "Teisi",
                                            "BitBtn_KHYOUJI_1"};

// The English layout makes these combos 26 high at the top of their 26-high panels' buttons (2):
// their last 2 pixels are the panel's to cut.
const std::set<std::string> kEnglishSized = {"face_label", "solid_check"};

struct Finding {
  std::ostringstream out;
  int count = 0;
  template <class T>
  Finding& operator<<(const T& v) {
    out << v;
    return *this;
  }
  void next() { ++count, out << "\n"; }
};

struct Size {
  int w, h;
};

void check_window(State& st, int w, int h, bool english, bool fitted_model_shows = true) {
  gui::Form& f1 = st.forms.form1_window;
  // The window as it stands when it already has the size (a panel just opened in it).
  if (w != f1.width || h != f1.height) f1.resize(w, h);
  const std::vector<gui::Placed> all = gui::resolve(f1);
  const std::string where = std::string(english ? "English " : "Japanese ") + std::to_string(f1.width) + "x" +
                            std::to_string(f1.height);
  Finding bad;
  std::map<const gui::Control*, std::vector<const gui::Placed*>> by_parent;
  gui::Canvas canvas(1, 1);
  for (const gui::Placed& p : all) {
    const gui::Control& c = *p.control;
    // A control wholly outside its panels shows nothing (the start-script buttons of columns the
    // panel does not reach): only what shows is checked.
    if (!p.shown || !visual(c) || !meet(p.rect, p.clip)) continue;
    by_parent[c.parent].push_back(&p);
    const gui::Rect& r = p.rect;
    if (r.w <= 0 || r.h <= 0) (bad << c.name() << " shows with no size " << text(r)).next();
    const bool cut = r.x < p.clip.x || r.y < p.clip.y || r.x + r.w > p.clip.x + p.clip.w || r.y + r.h > p.clip.y + p.clip.h;
    if (cut && !(english && kEnglishSized.count(c.name())))
      (bad << c.name() << " " << text(r) << " lies outside its panel's client area " << text(p.clip)).next();
    // A caption shows whole in its control's font.
    const bool captioned = dynamic_cast<const gui::Panel*>(&c) || dynamic_cast<const gui::Label*>(&c) ||
                           dynamic_cast<const gui::Button*>(&c) || dynamic_cast<const gui::CheckBox*>(&c);
    const std::string caption = gui::shown_caption(c.caption);
    if (captioned && !caption.empty() && caption.find_first_not_of(' ') != std::string::npos) {
      canvas.font.name = c.font.name;
      canvas.font.size = c.font.size;
      const bool bevel = c.bevel_outer == gui::bvRaised || c.bevel_outer == gui::bvLowered;
      const int room = dynamic_cast<const gui::CheckBox*>(&c) ? r.w - 20 : bevel ? r.w - 2 * c.bevel_width : r.w;
      const int tw = canvas.text_width(caption), th = canvas.text_height(caption);
      if (tw > room || th > r.h + 2)
        (bad << c.name() << " cuts its caption \"" << c.caption << "\": " << tw << "x" << th << " in " << text(r)).next();
    }
  }
  // The zoom steps and a four-character move or rotation step show whole beside a narrow
  // combo's drop button (13 pixels) in the view step combos (the English rows are the narrower
  // ones that their language's layout sets).
  for (const gui::Placed& p : all) {
    if (english) break;
    const auto* combo = dynamic_cast<const gui::ComboBox*>(p.control);
    if (!combo || !p.shown) continue;
    const std::string_view n = combo->name();
    if (n != "kakudai_combo" && n != "idou_combo" && n != "ComboBox8") continue;
    canvas.font.name = combo->font.name;
    canvas.font.size = combo->font.size;
    for (const char* step : {"1.08", "1.64", "0.75", "10.0"})
      if (canvas.text_width(step) > p.rect.w - 13 - 6)
        (bad << combo->name() << " cuts the step \"" << step << "\" in " << text(p.rect)).next();
  }
  for (auto& [parent, kids] : by_parent)
    for (std::size_t i = 0; i < kids.size(); ++i)
      for (std::size_t j = i + 1; j < kids.size(); ++j) {
        const auto& a = *kids[i];
        const auto& b = *kids[j];
        if (meet(a.rect, b.rect) && !stacked(a.control->name(), b.control->name(), english, f1.width))
          (bad << a.control->name() << " " << text(a.rect) << " overlaps " << b.control->name() << " "
               << text(b.rect))
              .next();
      }
  // The picture: what the tool rows at the top, the panels at the bottom and the right column leave.
  auto shown_rect = [&](const char* name, gui::Rect& r) {
    for (const gui::Placed& p : all)
      if (p.control->name() == name && p.shown) return r = p.rect, true;
    return false;
  };
  gui::Rect pic{0, 0, f1.client_w, f1.client_h}, r;
  if (!shown_rect(kToolBar, r) || r.x != 0 || r.y != 0 || r.w != f1.client_w)
    (bad << "the tool bar does not show across the top of the client area").next();
  int top = 0, bottom = f1.client_h, right = f1.client_w;
  for (const char* n : {"i_Panel", "out_panel", "men_setp", "face_p", "Iro_panel"})
    if (shown_rect(n, r)) top = std::max(top, r.y + r.h);
  for (const char* n : {"Macro_Panel", "Batch_Panel", "Batch_Panel2", "StatusBar1", "StatusBar3", "qv_panel"})
    if (shown_rect(n, r)) bottom = std::min(bottom, r.y);
  for (const char* n : {"BitBtn_hida", "j_panel", "KI_panel_1", "kyoyou_panel", "taiseki_1", "kpanel"})
    if (shown_rect(n, r)) right = std::min(right, r.x);
  pic = {0, top, right, bottom - top};
  for (const gui::Placed& p : all)
    if (p.shown && visual(*p.control) && !p.control->parent && meet(p.rect, pic) &&
        !kOverPicture.count(p.control->name()))
      (bad << p.control->name() << " " << text(p.rect) << " covers the picture " << text(pic)).next();
  // A fitted model fills three quarters of the window around the view centre: at the usual sizes
  // at least 95 % of it shows (while no panel opened above the start-script panel takes room).
  if (fitted_model_shows && f1.width >= 1000) {
    const double hw = 0.375 * (f1.width - 25), hh = 0.375 * (f1.height - 45);
    const double cx = f1.width / 2 + 10, cy = f1.client_h / 2 + st.forms.form1.ToolBar1.height -
                                             st.forms.form1.Macro_Panel.height + 20;
    const double x0 = std::max(cx - hw, double(pic.x)), x1 = std::min(cx + hw, double(pic.x + pic.w));
    const double y0 = std::max(cy - hh, double(pic.y)), y1 = std::min(cy + hh, double(pic.y + pic.h));
    const double seen = std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0) / (4 * hw * hh);
    if (seen < 0.95) (bad << "a fitted model shows " << seen * 100 << " % in the picture " << text(pic)).next();
  }
  EXPECT_EQ(bad.count, 0) << where << ":\n" << bad.out.str();
}

}  // namespace

TEST(MainWindowLayout, EveryShownControlInItsPanelApartAndReadableAroundAFreePicture) {
  const Size sizes[] = {{630, 350}, {1000, 700}, {1600, 1200}};
  for (bool english : {false, true}) {
    auto st = make_window_start_state(english ? "layout_en" : "layout_ja", english);
    for (const Size& s : sizes) check_window(*st, s.w, s.h, english);
  }
}

TEST(MainWindowLayout, PanelsOpenedFromTheMenuShowTheirControlsApartAndReadableAtEverySize) {
  // The panels a user opens from the menus, each at the window's smallest, default and a large
  // size: the batch panel above the start-script panel, the solver settings panel, the size
  // settings panel, the start-up settings in the text panel (after its question, answered Yes)
  // and the post-processing panel beside the window (shown as a result load shows it).
  struct Opened {
    const char* item;   // the menu item that opens it; null: the post-processing panel
    const char* panel;  // what shows on the main window afterwards
  } panels[] = {{"bpanel_h", "Batch_Panel"}, {"y_solve", "a_panel"}, {"kidou_mac", "Set_Whole_Style"},
                {"scrip_sets", "e_panel"}, {nullptr, "StatusBar1"}};
  // The window is given its size first, then the panel opens (a user at the smallest size opens
  // it there); then the window is resized once more to that size with the panel open.
  const Size sizes[] = {{1, 1}, {1000, 700}, {1600, 1200}};
  for (const Opened& o : panels)
    for (bool english : {false, true})
      for (const Size& s : sizes) {
        auto st = make_window_start_state(std::string("layout_open_") + (o.item ? o.item : "post") + (english ? "_en" : "_ja"),
                                          english);
        gui::Form& f1 = st->forms.form1_window;
        f1.resize(s.w, s.h);
        st->gui.process_messages();
        if (o.item) {
          st->plat.dialogs.queued.push_back(platform::Answer::Yes);
          st->forms.form1.control<gui::MenuItem>(o.item).click();
        } else {
          st->forms.form11.show();
        }
        st->gui.process_messages();
        ASSERT_TRUE(st->forms.form1.control(o.panel).visible) << o.panel;
        for (bool again : {false, true}) {
          if (again) f1.resize(s.w, s.h), st->gui.process_messages();
          SCOPED_TRACE(std::string(o.panel) + (again ? " resized" : " opened") + " at " + std::to_string(f1.width) + "x" +
                       std::to_string(f1.height));
          EXPECT_TRUE(st->forms.form1.control(o.panel).visible) << o.panel << " closed by a resize";
          check_window(*st, f1.width, f1.height, english, false);
        }
      }
}

// The control a click at (x, y) of the client area lands on: the last shown one there in the order
// the window draws them (a panel before the controls inside it, siblings in the table's order).
const gui::Control* on_top_at(gui::Form& form, const std::vector<gui::Placed>& all, int x, int y) {
  std::map<const gui::Control*, std::vector<const gui::Control*>> inside;
  for (const auto& c : form.controls()) inside[c->parent].push_back(c.get());
  std::vector<const gui::Control*> order;
  std::function<void(const gui::Control*)> add = [&](const gui::Control* parent) {
    for (const gui::Control* c : inside[parent]) {
      if (visual(*c)) order.push_back(c);
      add(c);
    }
  };
  add(nullptr);
  const gui::Control* top = nullptr;
  for (const gui::Control* c : order) {
    const gui::Placed& p = all[std::size_t(c->layout_index)];
    const gui::Rect& r = p.rect;
    const bool in = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h && x >= p.clip.x &&
                    x < p.clip.x + p.clip.w && y >= p.clip.y && y < p.clip.y + p.clip.h;
    if (p.shown && in) top = c;
  }
  return top;
}

bool within(const gui::Control* c, const gui::Control* panel) {
  for (; c; c = c->parent)
    if (c == panel) return true;
  return false;
}

// Every named control of a shown panel shows: it is visible, lies whole inside its panels, and
// nothing drawn over it takes its middle (a click there reaches it).
void every_control_shows(State& st, const char* panel, std::initializer_list<const char*> names, const std::string& where) {
  gui::Form& f1 = st.forms.form1_window;
  const std::vector<gui::Placed> all = gui::resolve(f1);
  const gui::Control& outer = st.forms.form1.control<gui::Control>(panel);
  ASSERT_TRUE(all[std::size_t(outer.layout_index)].shown) << where << ": " << panel << " is not shown";
  Finding bad;
  for (const char* name : names) {
    const gui::Control& c = st.forms.form1.control<gui::Control>(name);
    const gui::Placed& p = all[std::size_t(c.layout_index)];
    const gui::Rect& r = p.rect;
    if (!within(&c, &outer)) (bad << name << " does not lie in " << panel).next();
    if (!p.shown) {
      (bad << name << " is hidden").next();
      continue;
    }
    if (r.w <= 0 || r.h <= 0 || r.x < p.clip.x || r.y < p.clip.y || r.x + r.w > p.clip.x + p.clip.w ||
        r.y + r.h > p.clip.y + p.clip.h) {
      (bad << name << " " << text(r) << " lies outside its panel's client area " << text(p.clip)).next();
      continue;
    }
    const gui::Control* top = on_top_at(f1, all, r.x + r.w / 2, r.y + r.h / 2);
    if (!within(top, &c)) (bad << name << " " << text(r) << " is covered by " << (top ? top->name() : "nothing")).next();
  }
  EXPECT_EQ(bad.count, 0) << where << ":\n" << bad.out.str();
}

// The solver settings panel, opened from its menu item and after a start that found no solver,
// shows each of its rows: the choice button, the name, the mode combo, the program's path and the
// check button of every solver, the core count and the version boxes of CalculiX, the work-folder
// group, the caption and the save and close buttons.
TEST(MainWindowLayout, TheSolverPanelShowsEveryRow) {
  for (bool english : {false, true})
    for (const Size& size : {Size{1000, 700}, Size{1600, 1200}}) {
      auto st = make_window_start_state(std::string("layout_solver_panel") + (english ? "_en" : "_ja"), english);
      st->forms.form1_window.resize(size.w, size.h);
      st->forms.form1.control<gui::MenuItem>("y_solve").click();
      const std::string where = std::string(english ? "English " : "Japanese ") + std::to_string(size.w);
      every_control_shows(*st, "a_panel",
                          {"rsol_nei", "T_Nei", "c_NEi", "e_NEi", "vsn_use", "P_NEi",
                           "Rsol_Nis", "T_Nis", "C_NIS", "E_Nis", "P_Nis",
                           "Rsol_ABAQ", "t_ABAQ", "C_ABAQ", "E_ABAQ", "P_ABAQ",
                           "Rsol_Marc", "T_Marc", "C_Marc", "E_Marc", "P_Marc",
                           "T_Spooles", "C_Spooles", "d_cal", "E_Spooles", "VE_cal2", "P_spooles",
                           "rsol_cal", "t_Cal", "c_cal", "bch_wait", "E_CAL", "VE_cal", "p_cal",
                           "Rsol_Front", "T_Front", "C_Front", "E_Front", "p_front",
                           "rsol_elf", "T_elf", "c_elf", "E_ELF", "P_ELF",
                           "Rsol_Blue", "T_Blue", "C_Blue", "E_Blue", "P_blue",
                           "Rsol_other", "T_Other",
                           "SWork_panel", "panel37", "Edit22", "power_shell", "data_readg", "Cal_Mar_Nei_Iter_read",
                           "panel38", "Edit25", "panel39", "Edit23", "run_limit_label", "run_limit",
                           "a_panel3", "sol_Set_panel", "sol_close_panel"},
                          where);
      check_window(*st, size.w, size.h, english, false);
    }
}

TEST(MainWindowLayout, EveryControlHasARowOfTheTable) {
  auto st = make_test_state();
  for (const auto& c : st->forms.form1.controls()) {
    if (!visual(*c)) continue;
    const bool placed = c->laid_out.valid;
    EXPECT_TRUE(placed) << c->name() << " has no row in the main window's table";
  }
}

// At its least width the main window keeps what the size rules keep: the view menu goes below a
// client width of 780 and the parameter button below a window width of 800, while the parameter
// window's show modes stay reachable from the display items menu; at those widths both are back.
TEST(MainWindowLayout, TheNarrowWindowKeepsTheParameterWindowReachable) {
  for (bool english : {false, true}) {
    auto st = make_window_start_state(std::string("layout_narrow") + (english ? "_en" : "_ja"), english);
    gui::Form& f1 = st->forms.form1_window;
    auto menu = [&](const char* name) -> gui::MenuItem& { return st->forms.form1.control<gui::MenuItem>(name); };
    auto shown = [&](const char* name) { return st->forms.form1.control(name).visible; };
    const std::string lang = english ? "English" : "Japanese";
    f1.resize(630, 600);
    st->gui.process_messages();
    EXPECT_FALSE(shown("hyouji")) << lang << ": the view menu at a client width of " << f1.client_w;
    EXPECT_FALSE(shown("Panel26")) << lang << ": the parameter button at 630";
    ASSERT_TRUE(menu("hyouji_k").visible && menu("hyouji_k").enabled) << lang;
    const auto& items = menu("hyouji_k").children;
    EXPECT_NE(std::find(items.begin(), items.end(), &menu("para_h")), items.end()) << lang;
    for (const char* mode : {"para_h", "para_tomo", "para_nomi", "para_nashi"})
      EXPECT_TRUE(menu(mode).visible && menu(mode).enabled) << lang << ": " << mode;
    // The post-processing parameter item waits for the post panel.
    EXPECT_FALSE(menu("p_param").enabled) << lang;
    menu("para_tomo").click();
    st->gui.process_messages();
    EXPECT_TRUE(menu("para_tomo").checked) << lang;
    f1.resize(779, 600);
    st->gui.process_messages();
    EXPECT_FALSE(shown("hyouji")) << lang << " at 779";
    f1.resize(780, 600);
    st->gui.process_messages();
    EXPECT_TRUE(shown("hyouji")) << lang << " at 780";
    EXPECT_FALSE(shown("Panel26")) << lang << " at 780";
    f1.resize(800, 600);
    st->gui.process_messages();
    EXPECT_TRUE(shown("Panel26")) << lang << " at 800";
  }
}
