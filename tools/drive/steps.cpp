#include "steps.h"

#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "core/state.h"
#include "display/user_resize.h"
#include "gui/layout.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "forms/forms.h"
#include "forms/TForm2.h"
#include "platform/platform.h"
#ifdef TOLVA_WITH_DISPLAY
#include "display/display.h"
#endif

namespace drive {

namespace {

// Splits off the first `count` words; the rest of the line (spaces kept) is the last entry.
std::vector<std::string> split(std::string_view line, std::size_t count) {
  std::vector<std::string> words;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  while (words.size() < count) {
    skip_blanks();
    if (i >= line.size()) return words;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words.emplace_back(line.substr(start, i - start));
  }
  skip_blanks();
  if (i < line.size()) words.emplace_back(line.substr(i));
  return words;
}

std::string utf8(const std::string& cp932) { return platform::cp932_to_utf8(cp932); }

// One value a line: line breaks inside a text are written as \r and \n.
std::string one_line(const std::string& cp932) {
  std::string out;
  for (char c : utf8(cp932)) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

// A form by its name (Form1), its class name (TForm1) or its caption.
gui::Form& form_named(State& st, const std::string& word) {
  const std::string caption = platform::utf8_to_cp932(word);
  for (gui::Form* f : st.gui.forms())
    if (f->name() == word || "T" + f->name() == word) return *f;
  for (gui::Form* f : st.gui.forms())
    if (!f->caption.empty() && f->caption == caption) return *f;
  throw StepError("unknown form " + word);
}

gui::Control& control_named(gui::Form& form, const std::string& name) {
  if (!form.declares(name)) throw StepError("unknown control " + name + " on " + form.name());
  return form.control(name);
}

int whole_number(const std::string& text, const std::string& what) {
  try {
    std::size_t used = 0;
    const int v = std::stoi(text, &used);
    if (used == text.size()) return v;
  } catch (const std::exception&) {
  }
  throw StepError(what + " must be a whole number, not " + text);
}

bool truth(const std::string& text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw StepError("checked must be true or false, not " + text);
}

const char* bevel_name(int bevel) {
  static const char* const names[] = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  return bevel >= 0 && bevel < 4 ? names[bevel] : "bvNone";
}

std::string colour_text(gui::Color c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "RGB(%u,%u,%u)", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return buf;
}

// Every property the model keeps for a control, in a fixed order, as name=value lines.
std::vector<std::pair<std::string, std::string>> properties(const gui::Control& c) {
  std::vector<std::pair<std::string, std::string>> p;
  auto list = [&](const char* name, const gui::StringList& items) {
    p.emplace_back(std::string(name) + ".count", std::to_string(items.count()));
    for (int k = 0; k < items.count(); ++k)
      p.emplace_back(std::string(name) + "[" + std::to_string(k) + "]", one_line(items[std::size_t(k)]));
  };
  p.emplace_back("caption", one_line(c.caption));
  if (auto* e = dynamic_cast<const gui::Edit*>(&c)) p.emplace_back("text", one_line(e->text()));
  if (auto* m = dynamic_cast<const gui::Memo*>(&c)) {
    list("lines", m->lines);
    p.emplace_back("sel_start", std::to_string(m->sel_start));
    p.emplace_back("sel_length", std::to_string(m->sel_length));
  }
  if (auto* cb = dynamic_cast<const gui::ComboBox*>(&c)) p.emplace_back("text", one_line(cb->text()));
  p.emplace_back("color", colour_text(c.color));
  p.emplace_back("font_color", colour_text(c.font.color));
  p.emplace_back("bevel", bevel_name(c.bevel_outer));
  p.emplace_back("bevel_width", std::to_string(c.bevel_width));
  p.emplace_back("visible", c.visible ? "true" : "false");
  p.emplace_back("enabled", c.enabled ? "true" : "false");
  if (auto* x = dynamic_cast<const gui::CheckBox*>(&c)) p.emplace_back("checked", x->checked() ? "true" : "false");
  if (auto* x = dynamic_cast<const gui::MenuItem*>(&c)) p.emplace_back("checked", x->checked ? "true" : "false");
  if (auto* x = dynamic_cast<const gui::ComboBox*>(&c)) {
    list("items", x->items);
    p.emplace_back("item_index", std::to_string(x->item_index));
  }
  if (auto* x = dynamic_cast<const gui::ListBox*>(&c)) {
    list("items", x->items);
    p.emplace_back("item_index", std::to_string(x->item_index));
  }
  if (auto* x = dynamic_cast<const gui::RadioGroup*>(&c)) {
    list("items", x->items);
    p.emplace_back("item_index", std::to_string(x->item_index()));
  }
  if (auto* x = dynamic_cast<const gui::StatusBar*>(&c)) {
    p.emplace_back("items.count", std::to_string(x->panels.size()));
    for (std::size_t k = 0; k < x->panels.size(); ++k)
      p.emplace_back("items[" + std::to_string(k) + "]", one_line(x->panels[k].text));
  }
  if (auto* x = dynamic_cast<const gui::ProgressBar*>(&c)) p.emplace_back("position", std::to_string(x->position));
  if (auto* x = dynamic_cast<const gui::ScrollBar*>(&c)) p.emplace_back("position", std::to_string(x->position));
  return p;
}

// A property name matches its own line and the lines of its list (items: items.count, items[0]...).
bool property_matches(const std::string& line_name, const std::string& asked) {
  if (line_name == asked) return true;
  return line_name.size() > asked.size() && line_name.compare(0, asked.size(), asked) == 0 &&
         (line_name[asked.size()] == '[' || line_name[asked.size()] == '.');
}

// Returns the number of lines written.
int dump(const gui::Control& c, const std::string& prefix, const std::string& asked, std::ostream& out) {
  // The place and box ("left top width height") only when asked for: whole dumps keep their lines.
  if (asked == "bounds") {
    out << prefix << "bounds=" << c.left << ' ' << c.top << ' ' << c.width << ' ' << c.height << '\n';
    return 1;
  }
  // Where the layout resolver puts a control: "x y width height" in its form's client area.
  if (asked == "placed" && c.owner()) {
    for (const gui::Placed& p : gui::resolve(*c.owner()))
      if (p.control == &c) {
        out << prefix << "placed=" << p.rect.x << ' ' << p.rect.y << ' ' << p.rect.w << ' ' << p.rect.h << '\n';
        return 1;
      }
  }
  int lines = 0;
  for (const auto& [name, value] : properties(c)) {
    if (!asked.empty() && !property_matches(name, asked)) continue;
    out << prefix << name << '=' << value << '\n';
    ++lines;
  }
  return lines;
}

// Sets a property as the program's own code sets it: the events the toolkit fires then fire.
void set_property(gui::Control& c, const std::string& property, const std::string& value) {
  const std::string text = platform::utf8_to_cp932(value);
  bool done = false;
  if (property == "text") {
    if (auto* x = dynamic_cast<gui::Edit*>(&c)) x->set_text(text), done = true;
    else if (auto* m = dynamic_cast<gui::Memo*>(&c)) m->set_text(text), done = true;
    else if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) cb->set_text(text), done = true;
  } else if (property == "checked") {
    if (auto* x = dynamic_cast<gui::CheckBox*>(&c)) x->set_checked(truth(value)), done = true;
    else if (auto* m = dynamic_cast<gui::MenuItem*>(&c)) m->checked = truth(value), done = true;
  } else if (property == "item_index") {
    const int i = whole_number(value, "item_index");
    if (auto* x = dynamic_cast<gui::ComboBox*>(&c)) x->item_index = i, done = true;
    else if (auto* l = dynamic_cast<gui::ListBox*>(&c)) l->item_index = i, done = true;
    else if (auto* r = dynamic_cast<gui::RadioGroup*>(&c)) r->set_item_index(i), done = true;
  } else if (property == "position") {
    const int i = whole_number(value, "position");
    if (auto* x = dynamic_cast<gui::ProgressBar*>(&c)) x->position = i, done = true;
    else if (auto* s = dynamic_cast<gui::ScrollBar*>(&c)) s->position = i, done = true;
  } else if (property == "visible") {
    c.visible = truth(value);
    done = true;
  } else if (property == "col" || property == "row") {
    // The selected cell of a grid, as a click on it leaves it.
    const int i = whole_number(value, property.c_str());
    if (auto* g = dynamic_cast<gui::StringGrid*>(&c)) (property == "col" ? g->col : g->row) = i, done = true;
  } else {
    throw StepError("unknown property " + property + " (set takes text, checked, item_index, position, visible, col or row)");
  }
  if (!done) throw StepError(c.owner()->name() + "." + c.name() + " has no property " + property + " to set");
}

// Virtual key codes of the named keys; a single character stands for its own key.
int key_code(const std::string& key, char& typed) {
  static const std::pair<const char*, int> named[] = {
      {"Enter", 13}, {"Return", 13}, {"Escape", 27}, {"Tab", 9},  {"Backspace", 8}, {"Delete", 46},
      {"Space", 32}, {"Left", 37},   {"Up", 38},     {"Right", 39}, {"Down", 40},   {"Home", 36},
      {"End", 35},   {"PageUp", 33}, {"PageDown", 34}};
  typed = 0;
  for (const auto& [name, code] : named)
    if (key == name) {
      if (code == 13 || code == 27 || code == 9 || code == 8 || code == 32) typed = char(code);
      return code;
    }
  if (key.size() >= 2 && key[0] == 'F') {
    const int n = whole_number(key.substr(1), "function key");
    if (n >= 1 && n <= 12) return 111 + n;
  }
  if (key.size() == 1 && key[0] > ' ' && key[0] < 127) {
    typed = key[0];
    const char c = key[0];
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
  }
  throw StepError("unknown key " + key);
}

void press_key(gui::Control& c, const std::string& key) {
  char typed = 0;
  int code = key_code(key, typed);
  if (!c.enabled || !c.visible) return;
  if (c.on_key_down) c.on_key_down(code, 0);
  if (typed && code != 0 && c.on_key_press) c.on_key_press(typed);
  if (c.on_key_up) c.on_key_up(code, 0);
}

void answer(State& st, const std::string& kind, const std::string& value) {
  if (kind == "open" || kind == "save") {
    if (value.empty()) throw StepError("answer " + kind + " needs a file name");
    (kind == "open" ? st.gui.queued_open_files : st.gui.queued_save_files).push_back(app::argument_text(value.c_str()));
    return;
  }
  if (kind == "box") {
    static const std::pair<const char*, platform::Answer> answers[] = {{"Yes", platform::Answer::Yes},
                                                                       {"No", platform::Answer::No},
                                                                       {"OK", platform::Answer::Ok},
                                                                       {"Cancel", platform::Answer::Cancel}};
    for (const auto& [name, a] : answers)
      if (value == name) {
        st.plat.dialogs.queued.push_back(a);
        return;
      }
    throw StepError("answer box takes Yes, No, OK or Cancel, not " + value);
  }
  throw StepError("unknown answer kind " + kind + " (open, save or box)");
}

// Runs the pump until no event waits; events that keep posting new ones would never settle.
// With the windows shown, the input that reached them (a real click) is taken in first, over a
// few rounds, since the display server delivers it a little later than it was sent.
void idle(State& st, display::Backend* screen) {
  constexpr int kMaxRounds = 100000;
  const int input_rounds = screen ? 3 : 1;
  for (int k = 0; k < input_rounds; ++k) {
#ifdef TOLVA_WITH_DISPLAY
    if (screen) screen->poll();
#endif
    for (int round = 0; st.gui.pending() > 0; ++round) {
      if (round == kMaxRounds) throw StepError("events still pending after 100000 rounds of the pump");
      st.gui.process_messages();
    }
  }
}

// A mouse event of a control as the toolkit delivers it: a disabled or hidden control gets none.
// The left button is the one pressed; while it is down, moves carry it in their shift state.
void mouse(gui::Control& c, const std::string& what, int x, int y) {
  constexpr unsigned ssLeft = 8;
  static bool left_down = false;
  if (!c.enabled || !c.visible) return;
  if (what == "down") {
    left_down = true;
    if (c.on_mouse_down) c.on_mouse_down(gui::mbLeft, ssLeft, x, y);
  } else if (what == "move") {
    if (c.on_mouse_move) c.on_mouse_move(left_down ? ssLeft : 0, x, y);
  } else if (what == "up") {
    left_down = false;
    if (c.on_mouse_up) c.on_mouse_up(gui::mbLeft, 0, x, y);
  } else {
    throw StepError("mouse takes down, move or up, not " + what);
  }
}

// A user's click: a check box turns over and a radio button turns on (firing the click as
// setting Checked does); other controls take the click itself.
// A user's click: nothing on a hidden or disabled control, nor on a control of a disabled form
// (a companion window locked while the program is busy).
void user_click(const gui::Form& f, gui::Control& c) {
  if (!f.enabled) return;
  auto* box = dynamic_cast<gui::CheckBox*>(&c);
  if (!box) return c.click();
  if (!c.enabled || !c.visible) return;
  if (dynamic_cast<gui::RadioButton*>(box)) {
    if (!box->checked()) box->set_checked(true);
    return;
  }
  box->set_checked(!box->checked());
}

display::Backend& shown(display::Backend* screen, const char* step) {
  if (!screen) throw StepError(std::string(step) + " needs the windows shown (DISPLAY set and a display to open)");
  return *screen;
}

void need(const std::vector<std::string>& w, std::size_t least, std::size_t most, const char* usage) {
  if (w.size() < least || w.size() > most) throw StepError(std::string("usage: ") + usage);
}

}  // namespace

// Queues `event` for the first pump at which the program is busy (the main window's Close item
// greyed, as every long operation does at its start): what a user does while an operation runs.
// Earlier pumps (an operation's own before it locks the window) pass it on; after 100,000 pumps
// without a busy one it is dropped.
void post_when_busy(State& st, std::function<void()> event, int pumps_left = 100000) {
  st.gui.post([&st, event = std::move(event), pumps_left]() mutable {
    if (!st.forms.form1_window.system_close_enabled) return event();
    if (pumps_left > 0) post_when_busy(st, std::move(event), pumps_left - 1);
  });
}

void run_step(State& st, const std::string& raw, std::ostream& out, display::Backend* screen) {
  std::string line = raw;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos || line[first] == '#') return;
  const std::string step = split(line, 1)[0];

  if (step == "click") {
    auto w = split(line, 3);
    need(w, 3, 3, "click FORM CONTROL");
    gui::Form& f = form_named(st, w[1]);
    user_click(f, control_named(f, w[2]));
  } else if (step == "post") {
    // A click made while the program is busy: delivered by the first pump of a long operation
    // that has locked the window.
    auto w = split(line, 3);
    need(w, 3, 3, "post FORM CONTROL");
    gui::Form* f = &form_named(st, w[1]);
    gui::Control* c = &control_named(*f, w[2]);
    post_when_busy(st, [f, c] { user_click(*f, *c); });
  } else if (step == "postclose") {
    // The window manager's close button pressed while the program is busy, delivered as the
    // post step's click; a greyed Close item leaves it without effect, as on the screen.
    auto w = split(line, 2);
    need(w, 2, 2, "postclose FORM");
    gui::Form* f = &form_named(st, w[1]);
    post_when_busy(st, [f] {
      if (f->system_close_enabled) f->close();
    });
  } else if (step == "dblclick") {
    auto w = split(line, 3);
    need(w, 3, 3, "dblclick FORM CONTROL");
    gui::Form& f = form_named(st, w[1]);
    if (f.enabled) control_named(f, w[2]).dbl_click();
  } else if (step == "set") {
    auto w = split(line, 4);
    need(w, 4, 5, "set FORM CONTROL PROPERTY VALUE");
    set_property(control_named(form_named(st, w[1]), w[2]), w[3], w.size() == 5 ? w[4] : std::string());
  } else if (step == "menu") {
    auto w = split(line, 3);
    need(w, 3, 3, "menu FORM ITEM");
    gui::Form& f = form_named(st, w[1]);
    auto* item = dynamic_cast<gui::MenuItem*>(&control_named(f, w[2]));
    if (!item) throw StepError(f.name() + "." + w[2] + " is no menu item");
    item->click();
  } else if (step == "key") {
    auto w = split(line, 4);
    need(w, 4, 4, "key FORM CONTROL KEY");
    press_key(control_named(form_named(st, w[1]), w[2]), w[3]);
  } else if (step == "answer") {
    auto w = split(line, 2);
    need(w, 3, 3, "answer KIND VALUE");
    answer(st, w[1], w[2]);
  } else if (step == "idle") {
    need(split(line, 2), 1, 1, "idle");
    idle(st, screen);
  } else if (step == "dump") {
    auto w = split(line, 4);
    need(w, 2, 4, "dump FORM [CONTROL [PROPERTY]]");
    gui::Form& f = form_named(st, w[1]);
    const std::string asked = w.size() == 4 ? w[3] : std::string();
    int lines = 0;
    if (w.size() == 3 && w[2] == "bounds" && !f.declares("bounds")) {
      // The window's own place and outer size.
      lines = dump(f, f.name() + ".", "bounds", out);
    } else if (w.size() >= 3) {
      lines = dump(control_named(f, w[2]), f.name() + "." + w[2] + ".", asked, out);
    } else {
      lines = dump(f, f.name() + ".", asked, out);
      for (const auto& c : f.controls()) lines += dump(*c, f.name() + "." + c->name() + ".", asked, out);
    }
    if (lines == 0) throw StepError("unknown property " + asked);
  } else if (step == "show") {
    auto w = split(line, 2);
    need(w, 2, 2, "show FORM");
    form_named(st, w[1]).show();
  } else if (step == "hide") {
    auto w = split(line, 2);
    need(w, 2, 2, "hide FORM");
    form_named(st, w[1]).hide();
  } else if (step == "mouse") {
    // Without CONTROL the event goes to the form's own surface (the main window's picture).
    auto w = split(line, 6);
    need(w, 5, 6, "mouse FORM [CONTROL] down|move|up X Y");
    gui::Form& f = form_named(st, w[1]);
    const std::size_t at = w.size() - 3;
    gui::Control& c = w.size() == 6 ? control_named(f, w[2]) : static_cast<gui::Control&>(f);
    mouse(c, w[at], whole_number(w[at + 1], "X"), whole_number(w[at + 2], "Y"));
  } else if (step == "resize") {
    // The window's outer size (its Width and Height) given as a user's resize gives it: the form
    // takes it at the next pump, adjusted as the form's can-resize handler adjusts it.
    auto w = split(line, 4);
    need(w, 4, 4, "resize FORM W H");
    display::post_user_resize(form_named(st, w[1]), whole_number(w[2], "W"), whole_number(w[3], "H"));
  } else if (step == "screenshot") {
    auto w = split(line, 2);
    need(w, 2, 3, "screenshot FILE [FORM]");
    display::Backend& scr = shown(screen, "screenshot");
    std::string file = w[1], form_word;
    if (w.size() == 3) {
      // The rest of the line: the form's name ends it.
      const std::size_t at = w[2].find_last_of(" \t");
      if (at != std::string::npos) throw StepError("usage: screenshot FILE [FORM]");
      form_word = w[2];
    }
    std::string why;
#ifdef TOLVA_WITH_DISPLAY
    const gui::Form* form = form_word.empty() ? nullptr : &form_named(st, form_word);
    if (!scr.screenshot(file, form, why)) throw StepError("screenshot: " + why);
#else
    (void)scr;
#endif
  } else if (step == "dialogs") {
    auto w = split(line, 2);
    need(w, 2, 2, "dialogs shown|answered");
    if (w[1] != "shown" && w[1] != "answered") throw StepError("dialogs takes shown or answered, not " + w[1]);
    display::Backend& scr = shown(screen, "dialogs");
#ifdef TOLVA_WITH_DISPLAY
    scr.show_dialogs(w[1] == "shown");
#else
    (void)scr;
#endif
  } else if (step == "postlocate") {
    // Where a control is on the screen while the program is busy (the stop button), which no
    // step can ask then: printed by the first pump of a long operation that has locked the window.
    auto w = split(line, 3);
    need(w, 3, 3, "postlocate FORM CONTROL");
    display::Backend* scr = &shown(screen, "postlocate");
    const gui::Control* c = &control_named(form_named(st, w[1]), w[2]);
    std::ostream* o = &out;
    const std::string what = w[1] + "." + w[2];
    post_when_busy(st, [scr, c, o, what] {
#ifdef TOLVA_WITH_DISPLAY
      // The widgets take the controls' state after the pump that runs this: take it now.
      scr->sync();
      display::Rect r;
      if (scr->locate(*c, r))
        *o << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << std::endl;
      else
        *o << what << " is not shown" << std::endl;
#else
      (void)scr, (void)c, (void)o, (void)what;
#endif
    });
  } else if (step == "locate") {
    auto w = split(line, 3);
    need(w, 2, 3, "locate FORM [CONTROL]");
    display::Backend& scr = shown(screen, "locate");
    gui::Form& f = form_named(st, w[1]);
    const gui::Control& c = w.size() == 3 ? control_named(f, w[2]) : f;
#ifdef TOLVA_WITH_DISPLAY
    display::Rect r;
    if (!scr.locate(c, r)) throw StepError(f.name() + (w.size() == 3 ? "." + w[2] : std::string()) + " is not shown");
    out << r.x << ' ' << r.y << ' ' << r.w << ' ' << r.h << '\n';
#else
    (void)scr;
    (void)c;
#endif
  } else if (step == "pumps") {
    // The window's looks at the messages inside a long operation: each one whole, as a slow
    // display takes them (a long operation then lasts long enough for real input made once it
    // shows its stop button), or paced as the program paces them.
    auto w = split(line, 2);
    need(w, 2, 2, "pumps whole|paced");
    if (w[1] != "whole" && w[1] != "paced") throw StepError("pumps takes whole or paced, not " + w[1]);
    st.gui.loop_pump_gap_ns = w[1] == "whole" ? 0 : gui::Application::kLoopPumpGapNs;
  } else if (step == "echo") {
    // Prints the rest of the line once every step before it has run: a test waiting on a
    // pipe-fed driver knows its answers are complete when its own word comes back.
    const std::size_t at = line.find_first_not_of(" \t", line.find("echo") + 4);
    out << (at == std::string::npos ? std::string() : line.substr(at)) << '\n';
  } else if (step == "list") {
    need(split(line, 2), 1, 1, "list");
    const auto& items = st.forms.form2.ListBox_Process.items;
    for (int k = 0; k < items.count(); ++k) out << utf8(items[std::size_t(k)]) << '\n';
  } else {
    throw StepError("unknown step " + step + " (click, dblclick, set, menu, key, mouse, resize, answer, idle, show, hide, dump, list, screenshot, locate, dialogs, pumps, echo)");
  }
}

}  // namespace drive
