#include "display/dialogs.h"

// The model's headers come before the toolkit's (X11 macros).
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/platform.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
// X11's None would rewrite the model's Answer::None.
#ifdef None
#undef None
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>

namespace display {

namespace {

using platform::Answer;
using platform::Buttons;

std::string utf8(const std::string& cp932) { return platform::cp932_to_utf8(cp932); }
// '@' would start one of the toolkit's symbols in a label.
std::string plain_label(const std::string& u) {
  std::string out;
  for (char ch : u) {
    if (ch == '@') out += '@';
    out += ch;
  }
  return out;
}

// Breaks the lines of a text that are wider than `width` in the current font, at the last blank
// that fits or, in a run without blanks (Japanese), between two characters, so that a box shows
// all of its text.
std::string wrapped(const std::string& text, int width) {
  std::string out, line;
  auto flush_line = [&](bool more) {
    while (!line.empty() && fl_width(line.c_str()) > width) {
      std::size_t cut = 0, blank = 0;
      for (std::size_t k = 0; k < line.size();) {
        const int n = std::max(1, fl_utf8len1(line[k]));
        if (k > 0 && fl_width(line.c_str(), int(k + std::size_t(n))) > width) break;
        k += std::size_t(n);
        cut = k;
        if (line[k - 1] == ' ') blank = k;
      }
      if (cut == 0) break;
      const std::size_t at = blank > 0 ? blank : cut;
      out += line.substr(0, at) + '\n';
      line.erase(0, at);
    }
    out += line;
    if (more) out += '\n';
    line.clear();
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\n') flush_line(true);
    else line += text[k];
  }
  flush_line(false);
  return out;
}

class BoxWindow : public Fl_Double_Window {
 public:
  BoxWindow(int w, int h, const char* title) : Fl_Double_Window(w, h, title) {}
  std::vector<std::pair<Fl_Button*, Answer>> buttons;
  Answer escape = Answer::None;  // what Escape and the close button answer, None: nothing
  Answer chosen = Answer::None;
  bool has(Answer a) const {
    return std::any_of(buttons.begin(), buttons.end(), [a](const auto& b) { return b.second == a; });
  }
  int handle(int e) override {
    if (e == FL_KEYBOARD || e == FL_SHORTCUT) {
      const int k = Fl::event_key();
      if ((k == 'y' || k == 'Y') && has(Answer::Yes)) return chosen = Answer::Yes, 1;
      if ((k == 'n' || k == 'N') && has(Answer::No)) return chosen = Answer::No, 1;
      if (k == FL_Escape) {
        if (escape != Answer::None) chosen = escape;
        return 1;
      }
      if (k == FL_Enter || k == FL_KP_Enter) {
        for (auto& [b, a] : buttons)
          if (Fl::focus() == b) return chosen = a, 1;
        return chosen = buttons.front().second, 1;
      }
    }
    return Fl_Double_Window::handle(e);
  }
};

// The window that asked: the one holding the keyboard focus (the user's last click or key),
// else the one under the pointer, else the frontmost one that is not `self`.
Fl_Window* asking_window(const Fl_Window* self) {
  for (Fl_Widget* w : {static_cast<Fl_Widget*>(Fl::focus()), static_cast<Fl_Widget*>(Fl::belowmouse())})
    if (w && w->top_window() && w->top_window() != self && w->top_window()->shown()) return w->top_window();
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w != self && w->shown() && w->visible()) return w;
  return nullptr;
}

// A box or dialog opens centred on the window that asked (where the user looks), kept on that
// window's screen; with no window, centred on the screen.
void centre_on(Fl_Window& win, const Fl_Window* asking) {
  int sx = 0, sy = 0, sw = Fl::w(), sh = Fl::h();
  int cx = sw / 2, cy = sh / 2;
  if (asking) {
    cx = asking->x() + asking->w() / 2, cy = asking->y() + asking->h() / 2;
    Fl::screen_xywh(sx, sy, sw, sh, cx, cy);
  }
  const int x = std::clamp(cx - win.w() / 2, sx, std::max(sx, sx + sw - win.w()));
  const int y = std::clamp(cy - win.h() / 2, sy, std::max(sy, sy + sh - win.h()));
  win.position(x, y);
}

}  // namespace

Answer show_message_box(const std::string& text, const std::string& caption, Buttons kind) {
  std::vector<std::pair<const char*, Answer>> wanted;
  switch (kind) {
    case Buttons::Ok: wanted = {{"OK", Answer::Ok}}; break;
    case Buttons::OkCancel: wanted = {{"OK", Answer::Ok}, {"Cancel", Answer::Cancel}}; break;
    case Buttons::YesNo: wanted = {{"Yes", Answer::Yes}, {"No", Answer::No}}; break;
    case Buttons::YesNoCancel:
      wanted = {{"Yes", Answer::Yes}, {"No", Answer::No}, {"Cancel", Answer::Cancel}};
      break;
  }
  const std::string title = utf8(caption.empty() ? std::string("Tolvanrix") : caption);
  constexpr int kSize = 14, kButtonW = 90, kButtonH = 28, kPad = 16;
  fl_font(FL_HELVETICA, kSize);
  // The box is as wide as its text up to most of the screen; longer lines break.
  const int widest = std::max(260, std::min(1200, Fl::w() - 80)) - 2 * kPad;
  const std::string body = plain_label(wrapped(utf8(text), widest));
  int tw = 0, th = 0;
  fl_measure(body.c_str(), tw, th, 0);
  const int bw = int(wanted.size()) * (kButtonW + 8);
  // A few pixels to spare (a face that falls back for some characters measures them a little
  // narrower than it draws them); a text wider than the box is wrapped, never cut.
  const int w = std::clamp(std::max(tw + kSize, bw) + 2 * kPad + 4, 260, 1200);
  if (tw + kSize > w - 2 * kPad) {
    tw = w - 2 * kPad - kSize;
    fl_measure(body.c_str(), tw, th, 0);
  }
  const int text_h = std::min(std::max(th, kSize), std::max(Fl::h() - 160, 200));
  const int h = text_h + 3 * kPad + kButtonH;
  BoxWindow win(w, h, title.c_str());
  auto* label = new Fl_Box(kPad, kPad, w - 2 * kPad, text_h);
  label->copy_label(body.c_str());
  label->labelfont(FL_HELVETICA);
  label->labelsize(kSize);
  label->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  int x = w - kPad - int(wanted.size()) * (kButtonW + 8) + 8;
  for (const auto& [name, answer] : wanted) {
    auto* b = new Fl_Button(x, h - kPad - kButtonH, kButtonW, kButtonH, name);
    b->labelsize(kSize);
    b->callback([](Fl_Widget* wd, void* d) {
      auto* bw = static_cast<BoxWindow*>(wd->window());
      for (auto& [btn, a] : bw->buttons)
        if (btn == wd) bw->chosen = a;
      (void)d;
    });
    win.buttons.emplace_back(b, answer);
    x += kButtonW + 8;
  }
  win.end();
  win.escape = win.has(Answer::Cancel) ? Answer::Cancel : kind == Buttons::Ok ? Answer::Ok : Answer::None;
  // The window's close button answers as Escape; a Yes/No box keeps it without effect.
  win.callback([](Fl_Widget* wd, void*) {
    auto* bw = static_cast<BoxWindow*>(wd);
    if (bw->escape != Answer::None) bw->chosen = bw->escape;
  });
  win.xclass("tolvanrix-box");
  win.set_modal();
  centre_on(win, asking_window(&win));
  win.show();
  win.buttons.front().first->take_focus();
  while (win.chosen == Answer::None && win.shown()) Fl::wait(0.05);
  win.hide();
  Fl::flush();
  return win.chosen == Answer::None ? (win.escape == Answer::None ? Answer::No : win.escape) : win.chosen;
}

std::string chooser_filter(const std::string& vcl) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t k = 0; k <= vcl.size(); ++k)
    if (k == vcl.size() || vcl[k] == '|') {
      parts.push_back(vcl.substr(start, k - start));
      start = k + 1;
    }
  std::string out;
  for (std::size_t k = 0; k + 1 < parts.size(); k += 2) {
    std::string name = parts[k];
    // The name's own "(*.txt)" would be taken as the pattern; the pattern list replaces it.
    const std::size_t paren = name.find('(');
    if (paren != std::string::npos) name = name.substr(0, paren);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    std::vector<std::string> pats;
    std::size_t s = 0;
    const std::string& p = parts[k + 1];
    for (std::size_t j = 0; j <= p.size(); ++j)
      if (j == p.size() || p[j] == ';') {
        std::string one = p.substr(s, j - s);
        if (one == "*.*") one = "*";
        if (!one.empty()) pats.push_back(one);
        s = j + 1;
      }
    if (pats.empty()) continue;
    std::string pattern = pats.front();
    if (pats.size() > 1) {
      pattern = "{";
      for (std::size_t j = 0; j < pats.size(); ++j) pattern += (j ? "," : "") + pats[j];
      pattern += "}";
    }
    if (!out.empty()) out += '\t';
    out += (name.empty() ? pattern : name) + " (" + pattern + ")";
  }
  return out;
}

namespace {

// The first widget of type W in w and its children.
template <class W>
W* first_of(Fl_Widget* w) {
  if (auto* found = dynamic_cast<W*>(w)) return found;
  if (Fl_Group* g = w->as_group())
    for (int k = 0; k < g->children(); ++k)
      if (W* found = first_of<W>(g->child(k))) return found;
  return nullptr;
}

// A typed name that is a drive path of the program ("Z:\data\a.frd", "C:\TOLVATEMP\b.kzt")
// becomes the Linux path it stands for before the chooser takes it.
struct TypedName {
  const platform::Platform* plat = nullptr;
  Fl_Callback* chooser_callback = nullptr;
  void* chooser_data = nullptr;
  static void taken(Fl_Widget* w, void* d) {
    auto* self = static_cast<TypedName*>(d);
    auto* in = static_cast<Fl_File_Input*>(w);
    // Enter goes to the chooser (a folder is listed, a name taken); other typing only offers OK
    // for the typed name, without the chooser's completion.
    const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
    if (!enter) {
      if (self->ok) in->value()[0] ? self->ok->activate() : self->ok->deactivate();
      return;
    }
    const std::string typed = in->value();
    if (typed.size() >= 3 && std::isalpha(static_cast<unsigned char>(typed[0])) && typed[1] == ':' &&
        (typed[2] == '\\' || typed[2] == '/')) {
      std::string windows = typed;
      std::replace(windows.begin(), windows.end(), '/', '\\');
      if (const auto cp = platform::utf8_to_cp932_exact(windows))
        if (const auto linux_path = platform::windows_to_linux_path(*self->plat, *cp)) in->value(linux_path->c_str());
    }
    if (self->chooser_callback) self->chooser_callback(w, self->chooser_data);
  }
  Fl_Return_Button* ok = nullptr;
};


}  // namespace

// The folder of the last file chosen in a dialog of each kind (its filter), and under "" of any
// kind: a dialog that names no folder of its own opens there rather than in the drive folder.
static std::map<std::string, std::string>& last_folders() {
  static std::map<std::string, std::string> folders;
  return folders;
}

bool show_file_dialog(gui::FileDialog& dialog, const platform::Platform& plat) {
  // Where the chooser opens: the dialog's own folder, else the folder of the file named before
  // (the last file of that kind), else the folder of the last file chosen in a dialog of this
  // kind or, failing that, of any kind, else the program's current folder; shown as its Linux path.
  std::string start;
  const std::string folder = dialog.initial_dir.empty() ? std::string() : platform::windows_to_linux_path(plat, dialog.initial_dir).value_or("");
  const bool named_with_folder = dialog.file_name.find('\\') != std::string::npos;
  if (!folder.empty()) {
    start = folder;
    if (start.back() != '/') start += '/';
    if (!dialog.file_name.empty()) {
      const std::size_t cut = dialog.file_name.rfind('\\');
      start += utf8(named_with_folder ? dialog.file_name.substr(cut + 1) : dialog.file_name);
    }
  } else if (named_with_folder) {
    start = platform::windows_to_linux_path(plat, dialog.file_name).value_or("");
  }
  if (start.empty()) {
    for (const std::string& kind : {dialog.filter, std::string()}) {
      const auto it = last_folders().find(kind);
      if (it == last_folders().end() || it->second.empty()) continue;
      start = it->second + (dialog.file_name.empty() ? std::string() : utf8(dialog.file_name));
      break;
    }
  }
  if (start.empty()) {
    start = platform::windows_to_linux_path(plat, plat.current_folder).value_or("");
    if (!start.empty() && start.back() != '/') start += '/';
    if (!dialog.file_name.empty()) start += utf8(dialog.file_name);
  }
  const std::string filter = chooser_filter(utf8(dialog.filter));
  const std::string title = utf8(dialog.title.empty() ? std::string(dialog.is_save() ? "Save" : "Open") : dialog.title);
  Fl_File_Chooser fc(start.empty() ? "." : start.c_str(), filter.empty() ? "*" : filter.c_str(),
                     dialog.is_save() ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE, title.c_str());
  if (dialog.filter_index >= 1) fc.filter_value(dialog.filter_index - 1);
  // The chooser makes a typed relative name absolute against the process's working folder, not
  // its own: while it is shown, the working folder follows the folder it shows.
  char here[4096];
  const bool have_here = getcwd(here, sizeof here) != nullptr;
  std::string shown_dir;
  const Fl_Window* asking = asking_window(nullptr);
  fc.show();
  // The name box takes what is typed as typed: the chooser's completion, which inserts the rest
  // of a matching name as each key comes, garbles a path typed quickly (a folder's name spliced
  // into the middle). Enter or OK takes the name; a typed drive path is taken as its Linux path.
  Fl_File_Input* name_box = nullptr;
  for (Fl_Window* w = Fl::first_window(); w && !name_box; w = Fl::next_window(w)) name_box = first_of<Fl_File_Input>(w);
  TypedName typed{&plat, nullptr, nullptr};
  if (name_box) centre_on(*name_box->top_window(), asking);
  if (name_box) {
    typed.chooser_callback = name_box->callback();
    typed.chooser_data = name_box->user_data();
    name_box->callback(&TypedName::taken, &typed);
    name_box->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS);
    typed.ok = first_of<Fl_Return_Button>(name_box->top_window());
    name_box->position(name_box->size(), 0);
  }
  while (fc.shown()) {
    const char* d = fc.directory();
    if (d && *d && shown_dir != d && chdir(d) == 0) shown_dir = d;
    Fl::wait(0.05);
  }
  if (have_here && chdir(here) != 0) std::perror("Tolvanrix: the working folder cannot be restored");
  if (!fc.value() || !*fc.value()) return false;
  std::string chosen = fc.value();
  // A save without a type takes the dialog's default one, as the system's dialog adds it.
  if (dialog.is_save() && !dialog.default_ext.empty()) {
    const std::size_t slash = chosen.rfind('/');
    if (chosen.find('.', slash == std::string::npos ? 0 : slash) == std::string::npos)
      chosen += "." + utf8(dialog.default_ext);
  }
  const auto win = platform::linux_to_windows_path(chosen);
  if (!win) {
    fl_alert("ERROR: the name %s cannot be written in the program's character set.", chosen.c_str());
    return false;
  }
  dialog.file_name = *win;
  dialog.filter_index = fc.filter_value() + 1;
  const std::size_t slash = chosen.rfind('/');
  if (slash != std::string::npos) last_folders()[dialog.filter] = last_folders()[""] = chosen.substr(0, slash + 1);
  return true;
}

}  // namespace display
