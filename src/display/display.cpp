// The window display on FLTK 1.3. Each form is a top-level window; each control a widget at an
// absolute position. The model stays the only state: a widget event is posted into the
// application's queue as the model's own click or setter (so each event fires once, in the pump,
// as a driver step fires it), and after every pump each widget is set from its control where
// they differ. Texts are CP932 in the model and UTF-8 here.
#include "display/display.h"

// The model's headers come before the toolkit's: X11 defines macros (None, Status) that would
// rewrite the model's names.
#include "display/dialogs.h"
#include "display/shared_picture.h"
#include "display/user_resize.h"
#include "gui/canvas.h"
#include "gui/layout.h"
#include "gui/lost_characters.h"
#include "gui/takes_input.h"
#include "gui/widgets.h"
#include "platform/encoding.h"
#include "platform/jpeg_file.h"
#include "platform/platform.h"
#include "platform/utf16_units.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Multi_Browser.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>


namespace display {

namespace {

// Every widget draws with the Japanese-capable face: the toolkit picks a face per font, not per
// character, so a Latin face would show Japanese as boxes. FL_HELVETICA (the toolkit's default,
// also for tooltips and menus) is mapped to it as well.
constexpr Fl_Font kFace = FL_FREE_FONT;
constexpr Fl_Font kFaceBold = FL_FREE_FONT + 1;
constexpr const char* kFaceName = "IPAGothic";

// The largest window the X server draws (its coordinates are 16-bit); a form may be larger in the
// model, the window stops there.
constexpr int kLargestWindow = 32767;
// The largest client size a resize from outside (a window manager, another X client) gives a form:
// twice the screen, at most 8192; beyond it the form's pictures would take gigabytes for a window
// no screen shows.
int largest_user_size(int screen) { return std::clamp(2 * screen, 1024, 8192); }
constexpr int kMenuH = 25;

// Shift state as the model's mouse and key events take it.
constexpr unsigned ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;

Fl_Color colour(gui::Color c) { return fl_rgb_color(uchar(c & 0xFF), uchar((c >> 8) & 0xFF), uchar((c >> 16) & 0xFF)); }
// The model's font sizes are points on a 96-dpi screen.
int pixels(int points) { return points <= 0 ? 12 : (points * 96 + 36) / 72; }
Fl_Font face(const gui::Font& f) { return (f.style & gui::fsBold) ? kFaceBold : kFace; }
std::string utf8(const std::string& cp932) { return platform::cp932_to_utf8(cp932); }
std::string cp932(const char* s) { return platform::utf8_to_cp932(s ? s : ""); }

// Typed or pasted text with characters CP932 lacks reaches the model with '?' in their place;
// the note lets the commands that use the text refuse it.
void note_lost(const gui::Control& c, const std::string& text, bool lost) {
  if (lost) gui::note_lost_characters(c, text);
  else gui::clear_lost_characters(c);
}

// A widget label: '@' would start one of the toolkit's symbols.
std::string label_text(const std::string& cp) {
  std::string out;
  for (char ch : utf8(cp)) {
    // A caption's lines end in CR LF as the platform writes them; the toolkit breaks at LF and
    // would show the CR as "^M".
    if (ch == '\r') continue;
    if (ch == '@') out += '@';
    out += ch;
  }
  return out;
}

// The pictures of the filter bar's slot buttons, drawn as the toolkit's symbols (in a box from
// -1 to 1 each way): the node buttons show a few nodes, the element buttons two elements with
// their corner nodes.
void node_dot(double x, double y, double r) {
  fl_begin_polygon();
  fl_circle(x, y, r);
  fl_end_polygon();
}
void nodes_glyph(Fl_Color c) {
  fl_color(c);
  const double at[][2] = {{-0.6, -0.45}, {0.35, -0.6}, {-0.2, 0.15}, {0.65, 0.3}, {-0.55, 0.7}, {0.15, 0.75}};
  for (const auto& p : at) node_dot(p[0], p[1], 0.2);
}
// The image copy button: a framed picture of a hill under the sun.
void picture_glyph(Fl_Color c) {
  fl_color(fl_rgb_color(150, 200, 255));
  fl_begin_polygon();
  fl_vertex(-0.9, -0.7), fl_vertex(0.9, -0.7), fl_vertex(0.9, 0.7), fl_vertex(-0.9, 0.7);
  fl_end_polygon();
  fl_color(fl_rgb_color(60, 150, 60));
  fl_begin_complex_polygon();  // two hills: not convex
  fl_vertex(-0.9, 0.7), fl_vertex(-0.2, -0.1), fl_vertex(0.3, 0.35), fl_vertex(0.55, 0.15), fl_vertex(0.9, 0.5),
      fl_vertex(0.9, 0.7);
  fl_end_complex_polygon();
  fl_color(fl_rgb_color(230, 160, 0));
  node_dot(0.45, -0.35, 0.18);
  fl_color(c);
  fl_begin_loop();
  fl_vertex(-0.9, -0.7), fl_vertex(0.9, -0.7), fl_vertex(0.9, 0.7), fl_vertex(-0.9, 0.7);
  fl_end_loop();
}
// The centre button of the view-moving cross: a target.
void centre_glyph(Fl_Color c) {
  fl_color(c);
  fl_begin_loop();
  fl_circle(0, 0, 0.6);
  fl_end_loop();
  node_dot(0, 0, 0.22);
}
void elements_glyph(Fl_Color c) {
  const double xs[] = {-0.9, 0.0, 0.9}, top = -0.6, bottom = 0.6;
  fl_color(fl_rgb_color(150, 200, 255));
  fl_begin_polygon();
  fl_vertex(xs[0], top), fl_vertex(xs[2], top), fl_vertex(xs[2], bottom), fl_vertex(xs[0], bottom);
  fl_end_polygon();
  fl_color(c);
  fl_begin_loop();
  fl_vertex(xs[0], top), fl_vertex(xs[2], top), fl_vertex(xs[2], bottom), fl_vertex(xs[0], bottom);
  fl_end_loop();
  fl_begin_line();
  fl_vertex(xs[1], top), fl_vertex(xs[1], bottom);
  fl_end_line();
  for (double x : xs)
    for (double y : {top, bottom}) node_dot(x, y, 0.13);
}
// The script window's open button: a yellow folder, its front opened; its save button: a
// floppy disk.
void open_glyph(Fl_Color c) {
  fl_color(fl_rgb_color(225, 180, 60));
  fl_begin_polygon();
  fl_vertex(-0.9, -0.6), fl_vertex(-0.4, -0.6), fl_vertex(-0.25, -0.45), fl_vertex(0.7, -0.45), fl_vertex(0.7, 0.7),
      fl_vertex(-0.9, 0.7);
  fl_end_polygon();
  fl_color(fl_rgb_color(250, 215, 110));
  fl_begin_polygon();
  fl_vertex(-0.6, -0.1), fl_vertex(0.95, -0.1), fl_vertex(0.7, 0.7), fl_vertex(-0.9, 0.7);
  fl_end_polygon();
  fl_color(c);
  fl_begin_loop();
  fl_vertex(-0.9, -0.6), fl_vertex(-0.4, -0.6), fl_vertex(-0.25, -0.45), fl_vertex(0.7, -0.45), fl_vertex(0.7, -0.1),
      fl_vertex(0.95, -0.1), fl_vertex(0.7, 0.7), fl_vertex(-0.9, 0.7);
  fl_end_loop();
}
void save_glyph(Fl_Color c) {
  fl_color(fl_rgb_color(40, 70, 150));
  fl_begin_polygon();
  fl_vertex(-0.8, -0.8), fl_vertex(0.6, -0.8), fl_vertex(0.8, -0.6), fl_vertex(0.8, 0.8), fl_vertex(-0.8, 0.8);
  fl_end_polygon();
  fl_color(fl_rgb_color(200, 200, 200));  // the shutter
  fl_begin_polygon();
  fl_vertex(-0.45, -0.8), fl_vertex(0.4, -0.8), fl_vertex(0.4, -0.3), fl_vertex(-0.45, -0.3);
  fl_end_polygon();
  fl_color(FL_WHITE);  // the label
  fl_begin_polygon();
  fl_vertex(-0.55, 0.05), fl_vertex(0.55, 0.05), fl_vertex(0.55, 0.8), fl_vertex(-0.55, 0.8);
  fl_end_polygon();
  fl_color(c);
  fl_begin_loop();
  fl_vertex(-0.8, -0.8), fl_vertex(0.6, -0.8), fl_vertex(0.8, -0.6), fl_vertex(0.8, 0.8), fl_vertex(-0.8, 0.8);
  fl_end_loop();
}
// Save under a new name: the disk with a pen across its corner.
void save_as_glyph(Fl_Color c) {
  fl_push_matrix();
  fl_scale(0.8);
  fl_translate(-0.2, -0.2);
  save_glyph(c);
  fl_pop_matrix();
  fl_color(fl_rgb_color(230, 160, 30));
  fl_begin_polygon();
  fl_vertex(0.05, 0.65), fl_vertex(0.65, 0.05), fl_vertex(0.9, 0.3), fl_vertex(0.3, 0.9);
  fl_end_polygon();
  fl_color(c);
  fl_begin_polygon();  // the nib
  fl_vertex(0.05, 0.65), fl_vertex(0.3, 0.9), fl_vertex(-0.05, 1.0);
  fl_end_polygon();
}
// The main window's zoom buttons: a magnifying glass with a minus (zoom out) or a plus (zoom in).
void magnifier(Fl_Color c, bool plus) {
  const double cx = -0.2, cy = -0.2, r = 0.55, t = 0.09;
  fl_color(fl_rgb_color(225, 240, 255));
  node_dot(cx, cy, r);
  fl_color(c);
  fl_begin_polygon();  // the handle, a bar at 45 degrees
  fl_vertex(0.16 - t, 0.16 + t), fl_vertex(0.16 + t, 0.16 - t), fl_vertex(0.92, 0.76), fl_vertex(0.76, 0.92);
  fl_end_polygon();
  for (double w : {r, r - 0.02, r - 0.04, r - 0.06}) {  // a ring a few pixels wide at any size
    fl_begin_loop();
    fl_circle(cx, cy, w);
    fl_end_loop();
  }
  fl_begin_polygon();
  fl_vertex(cx - 0.32, cy - t), fl_vertex(cx + 0.32, cy - t), fl_vertex(cx + 0.32, cy + t), fl_vertex(cx - 0.32, cy + t);
  fl_end_polygon();
  if (!plus) return;
  fl_begin_polygon();
  fl_vertex(cx - t, cy - 0.32), fl_vertex(cx + t, cy - 0.32), fl_vertex(cx + t, cy + 0.32), fl_vertex(cx - t, cy + 0.32);
  fl_end_polygon();
}
// The script window's build button: a green triangle that starts the run.
void build_glyph(Fl_Color c) {
  fl_color(fl_rgb_color(40, 160, 60));
  fl_begin_polygon();
  fl_vertex(-0.6, -0.8), fl_vertex(0.8, 0.0), fl_vertex(-0.6, 0.8);
  fl_end_polygon();
  fl_color(c);
  fl_begin_loop();
  fl_vertex(-0.6, -0.8), fl_vertex(0.8, 0.0), fl_vertex(-0.6, 0.8);
  fl_end_loop();
}
// The post panel's automatic range button: a contour legend's colour bar.
void range_glyph(Fl_Color c) {
  const Fl_Color bands[] = {fl_rgb_color(230, 30, 20), fl_rgb_color(250, 160, 0), fl_rgb_color(240, 230, 0),
                            fl_rgb_color(60, 200, 60), fl_rgb_color(0, 200, 230), fl_rgb_color(20, 60, 230)};
  const double top = -0.9, step = 1.8 / 6;
  for (int k = 0; k < 6; ++k) {
    fl_color(bands[k]);
    fl_begin_polygon();
    fl_vertex(-0.5, top + k * step), fl_vertex(0.5, top + k * step), fl_vertex(0.5, top + (k + 1) * step),
        fl_vertex(-0.5, top + (k + 1) * step);
    fl_end_polygon();
  }
  fl_color(c);
  fl_begin_loop();
  fl_vertex(-0.5, -0.9), fl_vertex(0.5, -0.9), fl_vertex(0.5, 0.9), fl_vertex(-0.5, 0.9);
  fl_end_loop();
}
void zoom_out_glyph(Fl_Color c) { magnifier(c, false); }
void zoom_in_glyph(Fl_Color c) { magnifier(c, true); }
void add_glyphs() {
  fl_add_symbol("tvopen", open_glyph, 1);
  fl_add_symbol("tvbuild", build_glyph, 1);
  fl_add_symbol("tvrange", range_glyph, 1);
  fl_add_symbol("tvsave", save_glyph, 1);
  fl_add_symbol("tvsaveas", save_as_glyph, 1);
  fl_add_symbol("tvzoomout", zoom_out_glyph, 1);
  fl_add_symbol("tvzoomin", zoom_in_glyph, 1);
  fl_add_symbol("tvnodes", nodes_glyph, 1);
  fl_add_symbol("tvelements", elements_glyph, 1);
  fl_add_symbol("tvpicture", picture_glyph, 1);
  fl_add_symbol("tvcentre", centre_glyph, 1);
}

// A bit button shows its glyph as one of the toolkit's symbols, and its caption, if any, to the
// right of it (the build button's caption is the mark of where the last run came from).
std::optional<std::string> glyph_label(const gui::Control& c) {
  const auto* b = dynamic_cast<const gui::BitButton*>(&c);
  if (b == nullptr || b->glyph.empty()) return std::nullopt;
  static const std::map<std::string, std::string> symbols = {
      {"right", "@>"},          {"left", "@<"},        {"up", "@8>"},          {"down", "@2>"},
      {"centre", "@tvcentre"}, {"nodes", "@+3tvnodes"}, {"elements", "@+3tvelements"}, {"picture", "@+3tvpicture"},
      {"open", "@+3tvopen"},    {"build", "@+3tvbuild"}, {"range", "@tvrange"},    {"save", "@+3tvsave"}, {"save as", "@+3tvsaveas"},  {"zoom out", "@+3tvzoomout"}, {"zoom in", "@+3tvzoomin"}};
  const auto it = symbols.find(b->glyph);
  if (it == symbols.end()) return std::nullopt;
  return b->caption.empty() ? it->second : it->second + " " + label_text(b->caption);
}

unsigned modifier_state() {
  const int s = Fl::event_state();
  unsigned m = 0;
  if (s & FL_SHIFT) m |= ssShift;
  if (s & FL_ALT) m |= ssAlt;
  if (s & FL_CTRL) m |= ssCtrl;
  if (s & FL_BUTTON1) m |= ssLeft;
  if (s & FL_BUTTON3) m |= ssRight;
  if (s & FL_BUTTON2) m |= ssMiddle;
  return m;
}

int model_button() {
  switch (Fl::event_button()) {
    case FL_RIGHT_MOUSE: return gui::mbRight;
    case FL_MIDDLE_MOUSE: return gui::mbMiddle;
    default: return gui::mbLeft;
  }
}

// Virtual key code of the toolkit's key, 0 for keys the model has no code for.
int virtual_key(int k) {
  if (k >= 'a' && k <= 'z') return k - 'a' + 'A';
  if ((k >= '0' && k <= '9') || k == ' ') return k;
  if (k >= FL_F + 1 && k <= FL_F + 12) return 111 + (k - FL_F);
  switch (k) {
    case FL_Enter: case FL_KP_Enter: return 13;
    case FL_Escape: return 27;
    case FL_Tab: return 9;
    case FL_BackSpace: return 8;
    case FL_Delete: return 46;
    case FL_Left: return 37;
    case FL_Up: return 38;
    case FL_Right: return 39;
    case FL_Down: return 40;
    case FL_Home: return 36;
    case FL_End: return 35;
    case FL_Page_Up: return 33;
    case FL_Page_Down: return 34;
    case FL_Shift_L: case FL_Shift_R: return 16;
    case FL_Control_L: case FL_Control_R: return 17;
    case FL_Alt_L: case FL_Alt_R: return 18;
    default: return 0;
  }
}

// Copies a canvas to the screen at (x, y): each canvas pixel is the bytes R, G, B, 0 on a
// little-endian machine, which the toolkit takes as four-byte RGB pixels. Rows beyond the canvas
// and the rest of the box show the background colour (only they are filled: a fill under the
// whole picture is a second pass over two million pixels that the picture then covers).
void paint_canvas(const gui::Canvas& c, int x, int y, int w, int h, Fl_Color background) {
  static_assert(sizeof(std::uint32_t) == 4);
  const std::uint32_t probe = 0x00030201;
  const bool little = *reinterpret_cast<const unsigned char*>(&probe) == 1;  // else no picture
  const int pw = c.empty() || !little ? 0 : std::max(0, std::min(w, c.width()));
  const int ph = pw == 0 ? 0 : std::max(0, std::min(h, c.height()));
  if (pw == 0 || ph == 0) {
    fl_rectf(x, y, w, h, background);
    return;
  }
  if (pw < w) fl_rectf(x + pw, y, w - pw, ph, background);
  if (ph < h) fl_rectf(x, y + ph, w, h - ph, background);
  if (!put_shared_picture(reinterpret_cast<const std::uint32_t*>(c.pixels()), c.width(), x, y, pw, ph))
    fl_draw_image(reinterpret_cast<const uchar*>(c.pixels()), x, y, pw, ph, 4, c.width() * 4);
}

// An image control shows its pixels over its colour, or only the colour while it has none; the
// program's pictures are shown by PictureBox.
void paint_picture(const gui::Control& c, int x, int y, int w, int h) {
  const auto* image = dynamic_cast<const gui::Image*>(&c);
  if (image && image->picture)
    paint_canvas(*image->picture, x, y, w, h, colour(c.color));
  else
    fl_rectf(x, y, w, h, colour(c.color));
}

// A control that lies partly outside its parent panels shows only the part inside them, as a
// child window is clipped to its parent's client area; pointer input outside that part goes to
// what lies below. `place` gets the whole rectangle and the part that shows, both nonempty.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const Box&) const = default;
};
class ClipArea {
 public:
  virtual ~ClipArea() = default;
  virtual void place(const Box& whole, const Box& part) = 0;
};

bool pointer_event(int e) {
  return e == FL_PUSH || e == FL_MOVE || e == FL_ENTER || e == FL_MOUSEWHEEL || e == FL_DND_ENTER || e == FL_DND_DRAG ||
         e == FL_DND_RELEASE;
}

// A widget without children: it takes the part that shows as its own rectangle (so the scroll
// area, locating and the toolkit's input see only that part) and is drawn and handles input
// at its whole rectangle, clipped to the part.
template <class W>
class Cut : public W, public ClipArea {
 public:
  template <class... A>
  explicit Cut(A&&... a) : W(std::forward<A>(a)...) {}
  void place(const Box& whole, const Box& part) override {
    const Box was{this->x(), this->y(), this->w(), this->h()};
    const Box rel{whole.x - part.x, whole.y - part.y, whole.w, whole.h};
    const bool cut = !(whole == part);
    if (!(was == part)) this->resize(part.x, part.y, part.w, part.h);
    if (cut == cut_ && (!cut || rel == whole_)) return;
    cut_ = cut, whole_ = rel;
    this->redraw();
    if (this->parent()) this->parent()->redraw();
  }
  void draw() override {
    if (!cut_) return W::draw();
    const Box part{this->x(), this->y(), this->w(), this->h()};
    fl_push_clip(part.x, part.y, part.w, part.h);
    as_whole(part);
    W::draw();
    as_part(part);
    fl_pop_clip();
  }
  int handle(int e) override {
    if (!cut_) return W::handle(e);
    const Box part{this->x(), this->y(), this->w(), this->h()};
    if (pointer_event(e) && !Fl::event_inside(part.x, part.y, part.w, part.h)) return 0;
    as_whole(part);
    const int r = W::handle(e);
    as_part(part);
    return r;
  }

 private:
  void as_whole(const Box& part) {
    this->x(part.x + whole_.x), this->y(part.y + whole_.y), this->w(whole_.w), this->h(whole_.h);
  }
  void as_part(const Box& part) { this->x(part.x), this->y(part.y), this->w(part.w), this->h(part.h); }
  bool cut_ = false;
  Box whole_;  // the whole rectangle, from the part's top left
};

// A widget with children (which the toolkit lays out in its rectangle): it keeps its whole
// rectangle and is drawn clipped to the part that shows.
template <class W>
class Clipped : public W, public ClipArea {
 public:
  template <class... A>
  explicit Clipped(A&&... a) : W(std::forward<A>(a)...) {}
  void place(const Box& whole, const Box& part) override {
    if (this->x() != whole.x || this->y() != whole.y || this->w() != whole.w || this->h() != whole.h)
      this->resize(whole.x, whole.y, whole.w, whole.h);
    const Box rel = whole == part ? Box{} : Box{part.x - whole.x, part.y - whole.y, part.w, part.h};
    if (rel == part_) return;
    part_ = rel;
    this->redraw();
    if (this->parent()) this->parent()->redraw();
  }
  void draw() override {
    if (part_.w <= 0) return W::draw();
    fl_push_clip(this->x() + part_.x, this->y() + part_.y, part_.w, part_.h);
    W::draw();
    fl_pop_clip();
  }
  int handle(int e) override {
    if (part_.w > 0 && pointer_event(e) && !Fl::event_inside(this->x() + part_.x, this->y() + part_.y, part_.w, part_.h))
      return 0;
    return W::handle(e);
  }

 private:
  Box part_;  // the part that shows, from the widget's top left; empty: the whole shows
};

// Queues a user's action for the pump: an exception that leaves it goes to the program's
// hook (on_failed_action), which reports it, and the session goes on.
void post_action(gui::Application& app, std::function<void()> e) {
  app.post([e = std::move(e)] {
    if (!on_failed_action) return e();
    try {
      e();
    } catch (...) {
      on_failed_action(std::current_exception());
    }
  });
}

// What every widget of a control knows: its control and the queue its events go to.
struct Link {
  gui::Control* control = nullptr;
  gui::Application* app = nullptr;
  void post(std::function<void()> e) const { post_action(*app, std::move(e)); }
};

// Mouse events of a control as the model takes them; true when the event was one.
bool mouse_event(const Link& l, Fl_Widget* w, int e) {
  gui::Control* c = l.control;
  const int x = Fl::event_x() - w->x(), y = Fl::event_y() - w->y();
  switch (e) {
    case FL_PUSH: {
      const int b = model_button();
      const unsigned s = modifier_state();
      l.post([c, b, s, x, y] { if (c->on_mouse_down) c->on_mouse_down(b, s, x, y); });
      return true;
    }
    case FL_DRAG:
    case FL_MOVE: {
      const unsigned s = modifier_state();
      l.post([c, s, x, y] { if (c->on_mouse_move) c->on_mouse_move(s, x, y); });
      return true;
    }
    case FL_RELEASE: {
      const int b = model_button();
      const unsigned s = modifier_state();
      const bool inside = Fl::event_inside(w);
      const bool twice = Fl::event_clicks() > 0;
      l.post([c, b, s, x, y, inside, twice] {
        if (c->on_mouse_up) c->on_mouse_up(b, s, x, y);
        if (inside && b == gui::mbLeft) twice ? c->dbl_click() : c->click();
      });
      return true;
    }
    case FL_ENTER:
    case FL_LEAVE:
      return true;
    default:
      return false;
  }
}

// Panels (the program's push buttons), labels and plain controls.
class PanelBox : public Fl_Box {
 public:
  // A caption's "&" underlines the letter after it ("&&" is one "&"), as on buttons and menus.
  PanelBox(Link l) : Fl_Box(0, 0, 10, 10), link(l) { set_flag(SHORTCUT_LABEL); }
  int handle(int e) override { return mouse_event(link, this, e) ? 1 : Fl_Box::handle(e); }
  // A label's text starts at its left edge, as the platform draws it (the toolkit would keep 3
  // pixels free on each side of a left-aligned label).
  void draw() override {
    if (!dynamic_cast<const gui::Label*>(link.control)) return Fl_Box::draw();
    draw_box();
    draw_label(x(), y(), w(), h());
  }
  Link link;
};

// The drawing control.
class DrawingBox : public PanelBox {
 public:
  using PanelBox::PanelBox;
  void draw() override { paint_picture(*link.control, x(), y(), w(), h()); }
};

// The picture a form shows behind its controls (the main window's back buffer): window client
// pixel (x, y) is canvas pixel (x, y). Mouse events on the picture are the form's own.
class PictureBox : public Fl_Widget {
 public:
  PictureBox(Link l, const gui::Canvas& c, const gui::PictureFrame* f)
      : Fl_Widget(0, 0, 10, 10), link(l), canvas(c), frame(f) {}
  void draw() override {
    paint_canvas(canvas, x(), y(), w(), h(), colour(link.control->color));
    if (frame == nullptr || !frame->shown) return;
    // The frame in pure red: its outline and a handle of 14 x 14 pixels about each of its corners.
    fl_color(fl_rgb_color(255, 0, 0));
    const int l = x() + frame->left, t = y() + frame->top, r = x() + frame->right, b = y() + frame->bottom;
    fl_rect(l, t, r - l + 1, b - t + 1);
    fl_rectf(l - 7, t - 7, 14, 14);
    fl_rectf(r - 7, b - 7, 14, 14);
  }
  int handle(int e) override { return mouse_event(link, this, e) ? 1 : Fl_Widget::handle(e); }
  Link link;
  const gui::Canvas& canvas;
  const gui::PictureFrame* frame;
};

// A combo box's typed keys go to its text box; their releases, which the text box leaves, come
// up to the combo and reach the model's key-up (the zoom step's combo puts its step back then).
class KeyChoice : public Fl_Input_Choice {
 public:
  explicit KeyChoice(Link l) : Fl_Input_Choice(0, 0, 10, 10), link(l) {}
  // A narrow combo (the view step combos are 32 pixels wide) keeps room for its text: its drop
  // button narrows from the toolkit's 20 pixels to 13.
  void resize(int X, int Y, int W, int H) override {
    Fl_Input_Choice::resize(X, Y, W, H);
    if (W >= 60) return;
    const int bw = 13, dx = Fl::box_dx(box()), dy = Fl::box_dy(box());
    const int ih = H - Fl::box_dh(box()), iw = W - Fl::box_dw(box()) - bw;
    input()->resize(X + dx, Y + dy, iw, ih);
    menubutton()->resize(X + dx + iw, Y + dy, bw, ih);
  }
  int handle(int e) override {
    if (e == FL_KEYUP) {
      gui::Control* c = link.control;
      const int code = virtual_key(Fl::event_key());
      const unsigned s = modifier_state();
      if (code != 0)
        link.post([c, code, s] {
          int k = code;
          if (c->on_key_up && gui::takes_input(*c)) c->on_key_up(k, s);
        });
    }
    return Fl_Input_Choice::handle(e);
  }
  // The callback of each item of the list: a pick, by the mouse or by the keys, selects the item
  // and is a click of the combo, after its text changed.
  static void picked(Fl_Widget* button, void* item) {
    auto* self = static_cast<KeyChoice*>(button->parent());
    auto* box = static_cast<gui::ComboBox*>(self->link.control);
    const int i = int(reinterpret_cast<std::intptr_t>(item));
    self->link.post([box, i] {
      if (!gui::takes_input(*box)) return;
      box->select(i);
      box->click();
    });
  }
  Link link;
};

// Keys of text boxes reach the model's key events; the text itself goes in by the change.
// A memo's positions in UTF-16 units of its lines joined by CR LF (two units a line break),
// from a byte offset of the toolkit's UTF-8 text whose lines end in LF, and back.
std::int32_t memo_units(const char* utf8, int byte_pos) {
  std::string_view head(utf8 ? utf8 : "", std::size_t(std::max(0, byte_pos)));
  std::int32_t breaks = 0;
  for (char c : head) breaks += c == '\n';
  return platform::utf16_units_utf8(head) + breaks;
}
int memo_byte_pos(const std::string& utf8, std::int32_t units) {
  std::size_t at = 0;
  while (units > 0 && at < utf8.size()) {
    const std::size_t nl = utf8.find('\n', at);
    const std::size_t end = nl == std::string::npos ? utf8.size() : nl;
    const std::string_view line(utf8.data() + at, end - at);
    const std::int32_t len = platform::utf16_units_utf8(line);
    if (units <= len || nl == std::string::npos) return int(at + platform::utf8_offset_of_units(line, units));
    units -= len + 2;
    at = end + 1;
  }
  return int(std::min(at, utf8.size()));
}

// A memo widget's input on its way to the model: while some is posted and not yet taken, the
// widget is ahead of the model and is not set from it; once the user's text is taken, the
// model's text is compared with the widget again.
struct MemoSync {
  int in_flight = 0;
  bool typed = false;
};

template <class Base>
class KeyInput : public Base {
 public:
  KeyInput(Link l) : Base(0, 0, 10, 10), link(l) {}
  int handle(int e) override {
    if (e == FL_KEYDOWN || e == FL_KEYUP) {
      gui::Control* c = link.control;
      const int code = virtual_key(Fl::event_key());
      const unsigned s = modifier_state();
      const char* t = Fl::event_text();
      const char typed = code == 13 ? 13 : code == 27 ? 27 : code == 8 ? 8 : code == 9 ? 9
                         : (t && t[0] > 0 && t[0] < 127 && t[1] == 0) ? t[0] : 0;
      if (code != 0 || typed != 0) {
        if (e == FL_KEYDOWN)
          link.post([c, code, s, typed] {
            int k = code;
            if (c->on_key_down) c->on_key_down(k, s);
            char ch = typed;
            if (ch && c->on_key_press) c->on_key_press(ch);
          });
        else
          link.post([c, code, s] {
            int k = code;
            if (c->on_key_up) c->on_key_up(k, s);
          });
      }
    }
    const int r = Base::handle(e);
    // A memo's caret and selection go to the model in UTF-16 units after every key and click
    // that may move them, so its own operations act on what the user selected. A click then runs
    // the memo's mouse-down (the caret line is the one the click left the caret in), and a
    // second click its double-click.
    if (e == FL_RELEASE || e == FL_KEYDOWN) {
      if (auto* m = dynamic_cast<gui::Memo*>(link.control)) {
        const char* v = this->value();
        const int a = std::min(this->position(), this->mark()), b = std::max(this->position(), this->mark());
        const std::int32_t ua = memo_units(v, a), ub = memo_units(v, b);
        const bool click = e == FL_RELEASE, twice = click && Fl::event_clicks() > 0;
        ++memo_sync->in_flight;
        link.post([m, ua, ub, click, twice, n = memo_sync] {
          --n->in_flight;
          m->sel_start = ua;
          m->sel_length = ub - ua;
          if (!click || !m->enabled || !m->visible) return;
          if (m->on_mouse_down) m->on_mouse_down(gui::mbLeft, 0, 0, 0);
          if (twice) m->dbl_click();
        });
      }
    }
    return r;
  }
  Link link;
  std::shared_ptr<MemoSync> memo_sync = std::make_shared<MemoSync>();
};

// String grid: cells drawn as a table; a click picks the cell.
class GridBox : public Fl_Widget {
 public:
  GridBox(Link l) : Fl_Widget(0, 0, 10, 10), link(l) {}
  gui::StringGrid& grid() const { return *static_cast<gui::StringGrid*>(link.control); }
  int col_width(int c) const {
    const auto& g = grid();
    return c < int(g.col_widths.size()) && g.col_widths[std::size_t(c)] > 0 ? g.col_widths[std::size_t(c)] : g.default_col_width;
  }
  int row_height() const { return grid().default_row_height > 0 ? grid().default_row_height : 24; }
  void draw() override {
    const auto& g = grid();
    fl_push_clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), colour(g.color));
    fl_font(face(g.font), pixels(g.font.size));
    int yy = y();
    for (int r = 0; r < g.row_count() && yy < y() + h(); ++r, yy += row_height()) {
      int xx = x();
      for (int c = 0; c < g.col_count() && xx < x() + w(); ++c) {
        const int cw = col_width(c);
        const bool fixed = r < g.fixed_rows || c < g.fixed_cols;
        fl_rectf(xx, yy, cw, row_height(), fixed ? colour(gui::clBtnFace) : colour(g.color));
        fl_rect(xx, yy, cw, row_height(), FL_DARK3);
        fl_color(colour(g.font.color));
        fl_draw(label_text(g.cell(c, r)).c_str(), xx + 2, yy, cw - 4, row_height(), FL_ALIGN_LEFT | FL_ALIGN_CLIP);
        xx += cw;
      }
    }
    fl_pop_clip();
  }
  int handle(int e) override {
    if (e == FL_PUSH) return 1;
    if (e != FL_RELEASE || !Fl::event_inside(this)) return Fl_Widget::handle(e);
    const auto& g = grid();
    int col = -1, row = (Fl::event_y() - y()) / row_height();
    for (int c = 0, xx = x(); c < g.col_count(); xx += col_width(c), ++c)
      if (Fl::event_x() >= xx && Fl::event_x() < xx + col_width(c)) col = c;
    if (col < 0 || row >= g.row_count()) return 1;
    gui::StringGrid* gp = &grid();
    const bool twice = Fl::event_clicks() > 0;
    link.post([gp, col, row, twice] {
      gp->col = col;
      gp->row = row;
      twice ? gp->dbl_click() : gp->click();
    });
    return 1;
  }
  Link link;
};

// Tab control: a row of tabs; a click on another tab selects it and fires the change.
class TabsBox : public Fl_Widget {
 public:
  TabsBox(Link l) : Fl_Widget(0, 0, 10, 10), link(l) {}
  gui::TabControl& tabs() const { return *static_cast<gui::TabControl*>(link.control); }
  int tab_width() const { return tabs().tabs.count() > 0 ? std::max(40, w() / tabs().tabs.count()) : w(); }
  void draw() override {
    const auto& t = tabs();
    fl_push_clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), colour(t.color));
    fl_font(face(t.font), pixels(t.font.size));
    for (int k = 0; k < t.tabs.count(); ++k) {
      const int xx = x() + k * tab_width();
      fl_draw_box(k == t.tab_index ? FL_UP_BOX : FL_THIN_UP_BOX, xx, y(), tab_width(), h(),
                  k == t.tab_index ? FL_WHITE : colour(t.color));
      fl_color(colour(t.font.color));
      fl_draw(label_text(t.tabs[std::size_t(k)]).c_str(), xx, y(), tab_width(), h(), FL_ALIGN_CENTER | FL_ALIGN_CLIP);
    }
    fl_pop_clip();
  }
  int handle(int e) override {
    if (e == FL_PUSH) return 1;
    if (e != FL_RELEASE || !Fl::event_inside(this)) return Fl_Widget::handle(e);
    const int k = (Fl::event_x() - x()) / tab_width();
    gui::TabControl* tp = &tabs();
    if (k >= 0 && k < tp->tabs.count() && k != tp->tab_index)
      link.post([tp, k] {
        if (!tp->enabled || !tp->visible) return;
        tp->tab_index = k;
        tp->change();
      });
    return 1;
  }
  Link link;
};

// Status bar: its panels side by side.
class StatusBox : public Fl_Widget {
 public:
  StatusBox(Link l) : Fl_Widget(0, 0, 10, 10), link(l) {}
  void draw() override {
    const auto& s = *static_cast<gui::StatusBar*>(link.control);
    fl_push_clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), colour(s.color));
    fl_font(face(s.font), pixels(s.font.size));
    fl_color(colour(s.font.color));
    if (s.simple_panel) {
      fl_draw(label_text(s.simple_text).c_str(), x() + 3, y(), w() - 6, h(), FL_ALIGN_LEFT | FL_ALIGN_CLIP);
    } else {
      // The panels' widths; the last one takes the rest of the bar.
      const std::size_t n = s.panels.size();
      std::vector<std::string> texts(n);
      std::vector<int> widths(n), needs(n);
      int left = w();
      for (std::size_t k = 0; k < n; ++k) {
        texts[k] = label_text(s.panels[k].text);
        widths[k] = k + 1 == n ? std::max(left, 0) : std::max(s.panels[k].width, 0);
        left -= widths[k];
        needs[k] = texts[k].empty() ? 0 : int(fl_width(texts[k].c_str())) + 8;
      }
      // A text wider than its panel borrows the room that the panels after it leave unused, so
      // that a long status text stays readable beside short ones.
      for (std::size_t k = 0; k + 1 < n; ++k)
        for (std::size_t j = k + 1; j < n && needs[k] > widths[k]; ++j) {
          const int spare = std::min(widths[j] - needs[j], needs[k] - widths[k]);
          if (spare <= 0) continue;
          widths[k] += spare;
          widths[j] -= spare;
        }
      int xx = x();
      for (std::size_t k = 0; k < n; ++k) {
        const int pw = widths[k];
        fl_draw_box(FL_THIN_DOWN_FRAME, xx, y(), pw, h(), FL_BLACK);
        fl_color(colour(s.font.color));
        // A text still wider than its panel is drawn smaller (down to 10 pixels, still
        // readable) before it is cut.
        const std::string& t = texts[k];
        for (int size = pixels(s.font.size); size > 10 && fl_width(t.c_str()) > pw - 6;) fl_font(face(s.font), --size);
        fl_draw(t.c_str(), xx + 3, y(), pw - 6, h(), FL_ALIGN_LEFT | FL_ALIGN_CLIP);
        fl_font(face(s.font), pixels(s.font.size));
        xx += pw;
      }
    }
    fl_pop_clip();
  }
  Link link;
};

// The client area below the menu bar. It never scrolls (the resolver keeps what shows inside it),
// so it draws as a plain group, clipped to itself: the toolkit's scroll area takes the offset of
// its leftmost and topmost child for a scroll position when it draws (3 pixels once a panel at
// x = 3 is the leftmost), and the move back to 0 copied the painted pixels aside at every pass.
class ClientArea : public Fl_Scroll {
 public:
  ClientArea(int x, int y, int w, int h) : Fl_Scroll(x, y, w, h) {
    type(0);
    scrollbar.hide();
    hscrollbar.hide();
    clip_children(1);
  }
  void draw() override { Fl_Group::draw(); }
};

class FormWindow;

// One shown control: its widget and what was last copied into it.
struct Shown {
  gui::Control* control = nullptr;
  Fl_Widget* widget = nullptr;
  std::vector<std::string> items;  // the list last copied into a list widget
  std::uint64_t items_version = 0;  // the StringList::version() of that copy (list box, memo)
  std::deque<std::string> menu_texts;
  std::vector<Fl_Menu_Item> menu;
  unsigned long long drawn = 0;  // fingerprint of what a custom-drawn widget shows
  int sel_start = -1, sel_length = -1;  // a memo's selection last copied into the widget
  bool placed_hidden = false;  // hidden through a panel, or wholly outside its panels
  bool enabled = true;         // it and every panel it sits in enabled
  // The caption's size as last fitted to the widget's width, and what it was fitted for.
  int fit_w = -1, fit_base = -1, fit_size = 12;
  std::string fit_label;
};

// Events that a user's input makes (pointer, keys, wheel, paste and drops).
bool takes_input(int e) {
  switch (e) {
    case FL_PUSH: case FL_RELEASE: case FL_DRAG: case FL_MOVE: case FL_MOUSEWHEEL: case FL_KEYDOWN: case FL_KEYUP:
    case FL_SHORTCUT: case FL_PASTE: case FL_DND_ENTER: case FL_DND_DRAG: case FL_DND_RELEASE:
      return true;
    default:
      return false;
  }
}

class FormWindow : public Fl_Double_Window {
 public:
  FormWindow(gui::Form& f, int w, int h) : Fl_Double_Window(w, h), form(f) {}
  // Hidden while the menus its bars and combos show are still alive: the toolkit's own hide, in
  // the base's destructor, hands the hide to every child, and a menu bar reads its items then.
  ~FormWindow() override { hide(); }
  // A size the user gives the window (by the window manager or xdotool) becomes the model's
  // resize, which may adjust it; the layout then sets the window to the model's size.
  void resize(int x, int y, int w, int h) override {
    const bool user = shown() && !laying_out && (w != this->w() || h != this->h());
    Fl_Double_Window::resize(x, y, w, h);
    if (!user) return;
    // The window shows the form's size again at the next update, also when the form keeps the
    // size it had (a size below its minimum, already at the minimum, changes nothing in the model).
    model_w = model_h = -1;
    // The frame the form keeps around its client area, as the model holds it now.
    const int frame_w = std::max(form.width - form.client_w, 0), frame_h = std::max(form.height - form.client_h, 0);
    // The window holds the menu bar above the client area: the client is what is left below it.
    const int bar = menu_bar ? menu_bar->h() : 0;
    post_user_resize(form, std::min(w, largest_user_size(Fl::w())) + frame_w,
                     std::max(std::min(h, largest_user_size(Fl::h())) - bar, 0) + frame_h);
  }
  // A press on the window's own surface (no control under it), the drag that follows and its
  // release are the form's mouse events, in client coordinates below the menu bar.
  int handle(int e) override {
    // A disabled form (a companion window while the program is busy) takes no input at all:
    // its controls' own enabled states are what the run left them, not what it locked.
    if (!form.enabled && takes_input(e)) return 1;
    const int r = Fl_Double_Window::handle(e);
    const bool own = e == FL_PUSH ? r == 0
                     : e == FL_DRAG || e == FL_RELEASE ? Fl::pushed() == this
                     : e == FL_MOVE ? Fl::belowmouse() == this || Fl::belowmouse() == scroll
                                    : false;
    if (!own) return r;
    gui::Form* f = &form;
    const int x = Fl::event_x();
    const int y = Fl::event_y() - (menu_bar ? menu_bar->h() : 0);
    const int b = model_button();
    const unsigned s = modifier_state();
    if (e == FL_PUSH)
      post_action(f->app(), [f, b, s, x, y] { if (f->on_mouse_down) f->on_mouse_down(b, s, x, y); });
    else if (e == FL_RELEASE)
      post_action(f->app(), [f, b, s, x, y] { if (f->on_mouse_up) f->on_mouse_up(b, s, x, y); });
    else
      post_action(f->app(), [f, s, x, y] { if (f->on_mouse_move) f->on_mouse_move(s, x, y); });
    return 1;
  }
  bool laying_out = false;
  gui::Form& form;
  Fl_Scroll* scroll = nullptr;
  Fl_Menu_Bar* menu_bar = nullptr;
  std::vector<Shown> controls;
  std::vector<gui::MenuItem*> menu_items;
  std::deque<Link> links;  // the callbacks' data, alive as long as the widgets
  std::pair<gui::Application*, gui::Form*> closer{};
  std::deque<std::string> menu_texts;
  std::vector<Fl_Menu_Item> menu;
  std::string menu_key;             // what the menu bar was built from
  std::string window_class;
  int model_w = -1, model_h = -1;  // the model size last applied
  int model_left = 0, model_top = 0;  // the model place last applied
  PictureBox* picture = nullptr;   // the form's picture behind its controls, if it has one
  const std::uint64_t* picture_serial = nullptr;
  std::uint64_t shown_serial = ~std::uint64_t(0);
  int close_offered = -1;  // whether the window manager was last told it may close the window
};

// A greyed Close item is told to the window manager as a window without the close function
// (the Motif hints, which window managers read to leave out or grey the close button); the
// other hints the toolkit set stay. A close that still arrives is refused by the window's
// callback.
void offer_close(FormWindow& win, bool offered) {
  if (!win.shown() || win.close_offered == int(offered)) return;
  win.close_offered = offered;
  constexpr long kFunctions = 1, kAllFunctions = 1, kCloseFunction = 32;
  const Window window = fl_xid(&win);
  const Atom hints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  long prop[5] = {0, 0, 0, 0, 0};
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(fl_display, window, hints, 0, 5, False, hints, &type, &format, &count, &after, &data) ==
          Success &&
      data) {
    if (format == 32)
      for (unsigned long k = 0; k < std::min(count, 5UL); ++k) prop[k] = reinterpret_cast<long*>(data)[k];
    XFree(data);
  }
  if (!(prop[0] & kFunctions)) prop[0] |= kFunctions, prop[1] = kAllFunctions;
  // With "all" set the listed functions are the ones taken away, else the ones given.
  const bool close_listed = !offered == bool(prop[1] & kAllFunctions);
  prop[1] = close_listed ? prop[1] | kCloseFunction : prop[1] & ~kCloseFunction;
  XChangeProperty(fl_display, window, hints, hints, 32, PropModeReplace, reinterpret_cast<unsigned char*>(prop), 5);
}

bool non_visual(const gui::Control& c) {
  return dynamic_cast<const gui::FileDialog*>(&c) || dynamic_cast<const gui::MenuItem*>(&c) ||
         dynamic_cast<const gui::Menu*>(&c);
}

unsigned long long mix(unsigned long long h, const std::string& s) {
  for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ULL;
  return (h ^ 0xFF) * 1099511628211ULL;
}
unsigned long long mix(unsigned long long h, long long v) { return mix(h, std::to_string(v)); }

}  // namespace

struct Backend::Impl {
  gui::Application& app;
  gui::Form& main_window;
  platform::Platform* plat = nullptr;
  std::map<gui::Form*, FormWindow*> windows;
  int placed = 0;  // windows placed so far, for the cascade of their first positions
  struct Picture {
    const gui::Canvas* canvas;
    const std::uint64_t* serial;
    const gui::PictureFrame* frame;
  };
  std::map<const gui::Form*, Picture> pictures;  // the forms that show a picture

  Impl(gui::Application& a, gui::Form& m) : app(a), main_window(m) {}
  ~Impl() {
    for (auto& [f, w] : windows) delete w;
  }

  void sync();
  FormWindow* window_of(gui::Form& f);
  void build(FormWindow& win);
  Fl_Widget* make_widget(gui::Control& c, FormWindow& win);
  void place(FormWindow& win);
  void update(Shown& s);
  void update_menu(FormWindow& win);
  void attach_picture(FormWindow& win);
  void update_picture(FormWindow& win);
};


FormWindow* Backend::Impl::window_of(gui::Form& f) {
  auto it = windows.find(&f);
  if (it != windows.end()) return it->second;
  auto* win = new FormWindow(f, 400, 200);
  win->end();
  windows[&f] = win;
  build(*win);
  return win;
}

void Backend::Impl::build(FormWindow& win) {
  gui::Form& f = win.form;
  win.begin();
  for (const auto& c : f.controls())
    if (auto* m = dynamic_cast<gui::MenuItem*>(c.get())) win.menu_items.push_back(m);
  if (!win.menu_items.empty()) {
    win.menu_bar = new Fl_Menu_Bar(0, 0, win.w(), kMenuH);
    win.menu_bar->textfont(kFace);
    win.menu_bar->textsize(12);
  }
  const int top = win.menu_bar ? kMenuH : 0;
  win.scroll = new ClientArea(0, top, win.w(), win.h() - top);
  win.scroll->box(FL_FLAT_BOX);
  win.scroll->color(colour(f.color));
  attach_picture(win);
  // A panel is drawn before the controls inside it; siblings in the order the form declares them,
  // the later on top.
  std::map<const gui::Control*, std::vector<gui::Control*>> inside;
  for (const auto& c : f.controls()) inside[c->parent].push_back(c.get());
  std::function<void(const gui::Control*)> add = [&](const gui::Control* parent) {
    for (gui::Control* c : inside[parent]) {
      if (!non_visual(*c)) {
        win.controls.emplace_back();
        Shown& s = win.controls.back();
        s.control = c;
        s.widget = make_widget(*c, win);
      }
      add(c);
    }
  };
  add(nullptr);
  win.scroll->end();
  win.end();
  win.resizable(win.scroll);
  win.window_class = "tolvanrix-" + f.name();
  win.xclass(win.window_class.c_str());
  // Closing a window is the model's close: its close query may refuse, and the main window's
  // close runs the program's shutdown. Escape does not close windows here.
  win.closer = {&app, &f};
  win.callback([](Fl_Widget*, void* data) {
    if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
    auto* pair = static_cast<std::pair<gui::Application*, gui::Form*>*>(data);
    gui::Form* form = pair->second;
    // A greyed Close item (the main window while busy) leaves the close button without effect,
    // so a close never frees what a running operation uses.
    post_action(*pair->first, [form] {
      if (form->system_close_enabled) form->close();
    });
  }, &win.closer);
}

// The picture goes first into the scroll area, so that every control shows on top of it.
void Backend::Impl::attach_picture(FormWindow& win) {
  auto it = pictures.find(&win.form);
  if (it == pictures.end() || win.picture) return;
  win.links.push_back(Link{&win.form, &app});
  win.picture = new PictureBox(win.links.back(), *it->second.canvas, it->second.frame);
  win.picture_serial = it->second.serial;
  win.scroll->insert(*win.picture, 0);
}

// The picture at the top left of the client area, at the canvas's size; a new picture shown
// (or a new size) repaints the whole client area, so the controls are drawn again over it.
void Backend::Impl::update_picture(FormWindow& win) {
  PictureBox* p = win.picture;
  if (!p) return;
  const int x = win.scroll->x(), y = win.scroll->y();
  const int w = std::max(1, p->canvas.width()), h = std::max(1, p->canvas.height());
  const bool moved = p->x() != x || p->y() != y || p->w() != w || p->h() != h;
  if (moved) p->resize(x, y, w, h);
  if (moved || *win.picture_serial != win.shown_serial) {
    win.shown_serial = *win.picture_serial;
    win.scroll->redraw();
  }
}

namespace {

// One maker a kind of control: the widget that shows it, with the callback that turns the widget's
// events into the model's own clicks and setters. `data` is the widget's link, kept by its window.
using WidgetMaker = Fl_Widget* (*)(gui::Control& c, Link* data);

Fl_Widget* make_button(gui::Control&, Link* data) {
  auto* x = new Cut<Fl_Button>(0, 0, 10, 10);
  x->callback([](Fl_Widget*, void* d) {
    auto* l = static_cast<Link*>(d);
    gui::Control* ctl = l->control;
    l->post([ctl] { ctl->click(); });
  }, data);
  return x;
}

// A check box and a radio button: a click sets `Checked`, which fires the control's click.
template <bool radio>
Fl_Widget* make_check(gui::Control&, Link* data) {
  Fl_Button* x = radio ? static_cast<Fl_Button*>(new Cut<Fl_Round_Button>(0, 0, 10, 10))
                       : new Cut<Fl_Check_Button>(0, 0, 10, 10);
  x->type(FL_TOGGLE_BUTTON);
  x->callback([](Fl_Widget* wd, void* d) {
    auto* l = static_cast<Link*>(d);
    auto* box = static_cast<gui::CheckBox*>(l->control);
    const bool v = static_cast<Fl_Button*>(wd)->value() != 0;
    // A radio button is only ever checked by a click; a click on a checked one changes nothing.
    if (radio && !v) static_cast<Fl_Button*>(wd)->value(1);
    l->post([box, v] {
      if (!gui::takes_input(*box)) return;
      if (radio && !v) return;
      box->set_checked(v);
    });
  }, data);
  return x;
}

// An edit and a memo (a rich edit too): typing sets the text, which fires the change.
template <class Model>
Fl_Widget* make_input(gui::Control&, Link* data) {
  constexpr bool memo = std::is_same_v<Model, gui::Memo>;
  Fl_Input* x = memo ? static_cast<Fl_Input*>(new Cut<KeyInput<Fl_Multiline_Input>>(*data))
                     : new Cut<KeyInput<Fl_Input>>(*data);
  x->when(FL_WHEN_CHANGED);
  x->textfont(kFace);
  x->callback([](Fl_Widget* wd, void* d) {
    auto* l = static_cast<Link*>(d);
    auto* ctl = static_cast<Model*>(l->control);
    const char* typed = static_cast<Fl_Input*>(wd)->value();
    std::string text = cp932(typed);
    const bool lost = !platform::utf8_to_cp932_exact(typed ? typed : "");
    std::shared_ptr<MemoSync> ms;
    if constexpr (memo) ms = static_cast<KeyInput<Fl_Multiline_Input>*>(wd)->memo_sync, ++ms->in_flight;
    l->post([ctl, text, lost, ms] {
      if (ms) --ms->in_flight, ms->typed = true;
      note_lost(*ctl, text, lost);
      ctl->set_text(text);
    });
  }, data);
  return x;
}

Fl_Widget* make_combo(gui::Control&, Link* data) {
  auto* x = new Clipped<KeyChoice>(*data);
  x->when(FL_WHEN_CHANGED);
  x->input()->textfont(kFace);
  x->menubutton()->textfont(kFace);
  x->callback([](Fl_Widget* wd, void* d) {
    auto* l = static_cast<Link*>(d);
    auto* box = static_cast<gui::ComboBox*>(l->control);
    auto* ic = static_cast<Fl_Input_Choice*>(wd);
    // Typing changes the text; a pick from the list selects the item.
    const bool typed = Fl::event() == FL_KEYDOWN || Fl::event() == FL_PASTE || Fl::event() == FL_KEYUP;
    const int picked = ic->menubutton()->value();
    std::string text = cp932(ic->value());
    const bool lost = !platform::utf8_to_cp932_exact(ic->value() ? ic->value() : "");
    if (!typed && picked >= 0)
      l->post([box, picked] { if (gui::takes_input(*box)) box->select(picked); });
    else
      l->post([box, text, lost] {
        note_lost(*box, text, lost);
        box->set_text(text);
      });
  }, data);
  return x;
}

Fl_Widget* make_list(gui::Control& c, Link* data) {
  Fl_Browser* x = static_cast<gui::ListBox&>(c).multi_select
                      ? static_cast<Fl_Browser*>(new Clipped<Fl_Multi_Browser>(0, 0, 10, 10))
                      : new Clipped<Fl_Hold_Browser>(0, 0, 10, 10);
  x->format_char(0);
  x->textfont(kFace);
  x->callback([](Fl_Widget* wd, void* d) {
    auto* l = static_cast<Link*>(d);
    auto* box = static_cast<gui::ListBox*>(l->control);
    const int i = static_cast<Fl_Browser*>(wd)->value() - 1;
    const bool twice = Fl::event_clicks() > 0 && Fl::event() == FL_RELEASE;
    l->post([box, i, twice] {
      if (!gui::takes_input(*box)) return;
      box->item_index = i;
      twice ? box->dbl_click() : box->click();
    });
  }, data);
  return x;
}

Fl_Widget* make_radio_group(gui::Control&, Link*) {
  auto* g = new Clipped<Fl_Group>(0, 0, 10, 10);
  g->box(FL_ENGRAVED_BOX);
  g->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  g->end();
  return g;
}

Fl_Widget* make_progress(gui::Control&, Link*) {
  auto* x = new Cut<Fl_Progress>(0, 0, 10, 10);
  x->selection_color(FL_DARK_BLUE);
  return x;
}

Fl_Widget* make_scroll_bar(gui::Control& c, Link* data) {
  auto* x = new Cut<Fl_Scrollbar>(0, 0, 10, 10);
  x->type(static_cast<gui::ScrollBar&>(c).vertical ? FL_VERTICAL : FL_HORIZONTAL);
  x->callback([](Fl_Widget* wd, void* d) {
    auto* l = static_cast<Link*>(d);
    auto* bar = static_cast<gui::ScrollBar*>(l->control);
    const int v = static_cast<Fl_Scrollbar*>(wd)->value();
    l->post([bar, v] {
      if (!bar->enabled || !bar->visible || bar->position == v) return;
      bar->position = v;
      bar->change();
    });
  }, data);
  return x;
}

// A widget of our own that draws the model's state itself.
template <class Box>
Fl_Widget* make_box(gui::Control&, Link* data) {
  return new Cut<Box>(*data);
}

// A panel (a page, any control without a widget of its own) shows its caption centred; a label
// from the left.
template <Fl_Align where>
Fl_Widget* make_panel(gui::Control&, Link* data) {
  auto* x = new Cut<PanelBox>(*data);
  x->align(where | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  return x;
}

// The widget of each kind of control, by the control's own class (a derived kind has its own row).
const std::map<std::type_index, WidgetMaker>& widget_makers() {
  static const std::map<std::type_index, WidgetMaker> table = {
      {typeid(gui::Button), make_button},
      {typeid(gui::BitButton), make_button},
      {typeid(gui::CheckBox), make_check<false>},
      {typeid(gui::RadioButton), make_check<true>},
      {typeid(gui::Edit), make_input<gui::Edit>},
      {typeid(gui::Memo), make_input<gui::Memo>},
      {typeid(gui::RichEdit), make_input<gui::Memo>},
      {typeid(gui::ComboBox), make_combo},
      {typeid(gui::ListBox), make_list},
      {typeid(gui::RadioGroup), make_radio_group},
      {typeid(gui::StringGrid), make_box<GridBox>},
      {typeid(gui::TabControl), make_box<TabsBox>},
      {typeid(gui::StatusBar), make_box<StatusBox>},
      {typeid(gui::ProgressBar), make_progress},
      {typeid(gui::ScrollBar), make_scroll_bar},
      {typeid(gui::Image), make_box<DrawingBox>},
      {typeid(gui::Label), make_panel<FL_ALIGN_LEFT>},
  };
  return table;
}

}  // namespace

Fl_Widget* Backend::Impl::make_widget(gui::Control& c, FormWindow& win) {
  win.links.push_back(Link{&c, &app});
  const auto& makers = widget_makers();
  const auto it = makers.find(typeid(c));
  Fl_Widget* w = (it != makers.end() ? it->second : make_panel<FL_ALIGN_CENTER>)(c, &win.links.back());
  w->labelfont(face(c.font));
  w->labelsize(pixels(c.font.size));
  w->hide();
  return w;
}

// Places every control where the resolver puts it: inside its panels, clipped to them, shown
// while it and its panels are. A form the program never sized takes the size of what it shows.
void Backend::Impl::place(FormWindow& win) {
  gui::Form& f = win.form;
  const int top = win.menu_bar ? kMenuH : 0;
  const std::vector<gui::Placed> placed = gui::resolve(f);
  const gui::Rect client = gui::shown_client(f, &placed);
  int w = client.w, h = client.h;
  // The windows system draws nothing larger: a size beyond it is the program's model only.
  w = std::min(w, kLargestWindow), h = std::min(h, kLargestWindow - top);
  if (win.w() != w || win.h() != h + top) {
    // The model's size, which is no resize by the user: taken for one, it would undo the user's
    // own resize that the model has not yet taken in.
    win.laying_out = true;
    win.size(w, h + top);
    if (win.menu_bar) win.menu_bar->resize(0, 0, w, kMenuH);
    win.scroll->resize(0, top, w, h);
    win.laying_out = false;
  }
  // A control that moves leaves its old place and covers a new one: the toolkit repaints
  // neither by itself, so a panel that grows upward would keep the old picture over its new
  // top rows. The client area is painted again once, when anything moved.
  bool moved = false;
  for (Shown& s : win.controls) {
    const gui::Placed& p = placed[std::size_t(s.control->layout_index)];
    const gui::Rect& r = p.rect;
    const int cx = std::max(r.x, p.clip.x), cy = std::max(r.y, p.clip.y);
    const int cx1 = std::min(r.x + r.w, p.clip.x + p.clip.w), cy1 = std::min(r.y + r.h, p.clip.y + p.clip.h);
    const bool shown = p.shown && cx < cx1 && cy < cy1;
    s.placed_hidden = !shown;
    s.enabled = p.enabled;
    if (!shown) continue;
    if (auto* clip = dynamic_cast<ClipArea*>(s.widget)) {
      const int was[4] = {s.widget->x(), s.widget->y(), s.widget->w(), s.widget->h()};
      clip->place({r.x, r.y + top, r.w, r.h}, {cx, cy + top, cx1 - cx, cy1 - cy});
      moved = moved || was[0] != s.widget->x() || was[1] != s.widget->y() || was[2] != s.widget->w() || was[3] != s.widget->h();
    } else if (s.widget->x() != r.x || s.widget->y() != r.y + top || s.widget->w() != r.w || s.widget->h() != r.h)
      s.widget->resize(r.x, r.y + top, r.w, r.h), moved = true;
  }
  if (moved) win.scroll->redraw();
  win.model_w = w;
  win.model_h = h;
}

namespace {

// The size a button's caption is drawn in: the font's, or smaller (down to 8 pixels) when the
// caption is wider than the button, whose edges would otherwise cut it (a caption in English is
// often longer than the Japanese the button was sized for).
int fitted_label_size(const gui::Control& c, Fl_Widget& w, int size) {
  const bool button = dynamic_cast<const gui::Button*>(&c) || dynamic_cast<const gui::Panel*>(&c);
  const char* text = w.label();
  if (!button || !text || !*text || text[0] == '@' || std::string_view(text).find('\n') != std::string_view::npos)
    return size;
  const int room = w.w() - 8;  // 4 pixels free at each side, inside the button's frame
  const int was = w.labelsize();
  int fits = size;
  for (; fits > 8; --fits) {
    int tw = 0, th = 0;
    w.labelsize(fits);
    w.measure_label(tw, th);
    if (tw <= room) break;
  }
  w.labelsize(was);
  return fits;
}

// Colours, font, state, caption and hint, which every kind of control shows.
void update_common(Shown& s, Fl_Color bg, Fl_Color fg) {
  gui::Control& c = *s.control;
  Fl_Widget* w = s.widget;
  if (w->color() != bg) {
    w->color(bg);
    w->redraw();
    // A panel repainted alone would cover the controls that stand on it (drawn before it, they
    // are not repainted): the client area is painted again, the controls over the panel too.
    if (dynamic_cast<gui::Panel*>(&c) && w->parent()) w->parent()->redraw();
  }
  if (w->labelcolor() != fg) w->labelcolor(fg), w->redraw();
  if (bool(w->active()) != s.enabled) s.enabled ? w->activate() : w->deactivate();
  // Text boxes and lists show their text, not the caption beside them.
  if (!dynamic_cast<gui::Edit*>(&c) && !dynamic_cast<gui::Memo*>(&c) && !dynamic_cast<gui::ComboBox*>(&c) &&
      !dynamic_cast<gui::ListBox*>(&c)) {
    const std::string t = glyph_label(c).value_or(label_text(c.caption));
    if (!w->label() || t != w->label()) w->copy_label(t.c_str());
  }
  if (w->labelfont() != face(c.font)) w->labelfont(face(c.font)), s.fit_w = -1, w->redraw();
  // Measured again only when the caption, the width or the size changed (every pump syncs).
  const int base = pixels(c.font.size);
  const char* label = w->label() ? w->label() : "";
  if (s.fit_w != w->w() || s.fit_base != base || s.fit_label != label) {
    s.fit_w = w->w(), s.fit_base = base, s.fit_label = label;
    s.fit_size = fitted_label_size(c, *w, base);
  }
  if (w->labelsize() != s.fit_size) w->labelsize(s.fit_size), w->redraw();
  if (!c.hint.empty()) {
    const std::string t = utf8(c.hint);
    if (!w->tooltip() || t != w->tooltip()) w->copy_tooltip(t.c_str());
  }
}

// Check boxes, text boxes and memos; false for any other control.
bool update_text(Shown& s, Fl_Color fg) {
  gui::Control& c = *s.control;
  Fl_Widget* w = s.widget;
  if (auto* x = dynamic_cast<gui::CheckBox*>(&c)) {
    auto* b = static_cast<Fl_Button*>(w);
    if (bool(b->value()) != x->checked()) b->value(x->checked());
  } else if (auto* e = dynamic_cast<gui::Edit*>(&c)) {
    auto* in = static_cast<Fl_Input*>(w);
    const std::string t = utf8(e->text());
    // A text the program sets shows from its start, as the platform's boxes do (the toolkit
    // would scroll to its end and cut a long number at the left).
    if (t != in->value()) {
      in->value(t.c_str());
      if (Fl::focus() != in) in->position(0);
    }
    in->readonly(c.read_only);
    in->textcolor(fg);
    in->textsize(pixels(c.font.size));
  } else if (auto* m = dynamic_cast<gui::Memo*>(&c)) {
    auto* in = static_cast<Fl_Input*>(w);
    auto* k = dynamic_cast<KeyInput<Fl_Multiline_Input>*>(in);
    MemoSync none;
    MemoSync& ms = k ? *k->memo_sync : none;
    if (ms.in_flight > 0) return true;
    // The toolkit's lines end in LF; the model's text joins them with CR LF. The text is made
    // only when the model's lines or the user's typing changed it: a long script costs a pump
    // nothing while it stays as it is.
    if (!k || ms.typed || (m->lines.version() != s.items_version && m->lines.items() != s.items)) {
      ms.typed = false;
      s.items = m->lines.items();
      std::string t;
      for (const auto& line : s.items) t += utf8(line) + "\n";
      if (!t.empty()) t.pop_back();
      if (t != in->value()) in->value(t.c_str());
    }
    s.items_version = m->lines.version();
    // The model's selection counts UTF-16 units with two a line break; the toolkit's bytes. A
    // selection the widget already shows (the user's own, come back) keeps its caret end: a
    // selection made leftwards goes on growing leftwards.
    if (m->sel_start != s.sel_start || m->sel_length != s.sel_length) {
      s.sel_start = m->sel_start;
      s.sel_length = m->sel_length;
      const int a = std::min(in->position(), in->mark()), b = std::max(in->position(), in->mark());
      if (memo_units(in->value(), a) != m->sel_start || memo_units(in->value(), b) != m->sel_start + m->sel_length)
        in->position(memo_byte_pos(in->value(), m->sel_start + m->sel_length), memo_byte_pos(in->value(), m->sel_start));
    }
    in->readonly(c.read_only);
    in->textcolor(fg);
    in->textsize(pixels(c.font.size));
  } else {
    return false;
  }
  return true;
}

// The buttons of a radio group, made anew when its items change, and the one chosen.
void update_radio_group(Shown& s, gui::RadioGroup& rg) {
  auto* g = static_cast<Fl_Group*>(s.widget);
  if (s.items != rg.items.items()) {
    s.items = rg.items.items();
    g->clear();
    g->begin();
    const int cols = std::max(1, rg.columns);
    const int per_col = int(s.items.size() + std::size_t(cols) - 1) / cols;
    const int col_w = std::max(40, (g->w() - 8) / cols);
    for (std::size_t k = 0; k < s.items.size(); ++k) {
      const int col = per_col > 0 ? int(k) / per_col : 0, row = per_col > 0 ? int(k) % per_col : 0;
      auto* b = new Fl_Round_Button(g->x() + 4 + col * col_w, g->y() + 20 + 22 * row, col_w, 22);
      b->type(FL_RADIO_BUTTON);
      b->copy_label(label_text(s.items[k]).c_str());
      b->labelfont(kFace);
      b->labelsize(pixels(rg.font.size));
      b->callback([](Fl_Widget* wd, void* d) {
        auto* grp = static_cast<gui::RadioGroup*>(d);
        const int i = wd->parent()->find(wd);
        wd->window()->redraw();
        gui::Application& a = grp->owner()->app();
        post_action(a, [grp, i] { if (gui::takes_input(*grp)) grp->set_item_index(i); });
      }, &rg);
    }
    g->end();
    g->redraw();
  }
  // The buttons stand at their places in the group as it is now: a group that its panel moved
  // (the toolkit drags children along) and that the layout then placed again keeps them inside.
  const int cols = std::max(1, rg.columns);
  const int per_col = (g->children() + cols - 1) / cols;
  const int col_w = std::max(40, (g->w() - 8) / cols);
  // Rows of 22 pixels where the group has room, closer (16 at least) where it is low.
  const int row_h = per_col > 0 ? std::clamp((g->h() - 22) / per_col, 16, 22) : 22;
  for (int k = 0; k < g->children(); ++k) {
    auto* b = static_cast<Fl_Button*>(g->child(k));
    const int col = per_col > 0 ? k / per_col : 0, row = per_col > 0 ? k % per_col : 0;
    const int bx = g->x() + 4 + col * col_w, by = g->y() + 20 + row_h * row;
    if (b->x() != bx || b->y() != by || b->w() != col_w || b->h() != row_h) b->resize(bx, by, col_w, row_h);
    if (b->value() != (k == rg.item_index())) b->value(k == rg.item_index());
  }
}

// Combo boxes, list boxes and radio groups: their items and the one chosen; false for any
// other control.
bool update_choices(Shown& s, Fl_Color fg) {
  gui::Control& c = *s.control;
  Fl_Widget* w = s.widget;
  if (auto* cb = dynamic_cast<gui::ComboBox*>(&c)) {
    auto* ic = static_cast<Fl_Input_Choice*>(w);
    if (s.items != cb->items.items()) {
      s.items = cb->items.items();
      s.menu_texts.clear();
      s.menu.assign(s.items.size() + 1, Fl_Menu_Item{});
      for (std::size_t k = 0; k < s.items.size(); ++k) {
        s.menu_texts.push_back(label_text(s.items[k]));
        s.menu[k].text = s.menu_texts.back().c_str();
        s.menu[k].labelfont_ = kFace;
        s.menu[k].labelsize_ = 12;
        s.menu[k].callback_ = KeyChoice::picked;
        s.menu[k].user_data_ = reinterpret_cast<void*>(std::intptr_t(k));
      }
      ic->menubutton()->menu(s.menu.data());
    }
    const std::string t = utf8(cb->text());
    if (!ic->value() || t != ic->value()) {
      ic->value(t.c_str());
      if (Fl::focus() != ic->input()) ic->input()->position(0);
    }
    if (ic->menubutton()->value() != cb->item_index && cb->item_index < int(s.items.size()))
      ic->menubutton()->value(cb->item_index);
    ic->textcolor(fg);
    // A picked item's text is drawn smaller when it is wider than the box (down to 8 pixels),
    // as a button's caption is; typed text keeps the size.
    const int base = pixels(c.font.size);
    if (s.fit_w != ic->input()->w() || s.fit_base != base || s.fit_label != t) {
      s.fit_w = ic->input()->w(), s.fit_base = base, s.fit_label = t;
      s.fit_size = base;
      if (cb->items.index_of(cb->text()) >= 0) {
        fl_font(ic->textfont(), base);
        for (; s.fit_size > 8 && fl_width(t.c_str()) > s.fit_w - 6; fl_font(ic->textfont(), --s.fit_size)) {
        }
      }
    }
    if (ic->textsize() != s.fit_size) ic->textsize(s.fit_size), ic->redraw();
  } else if (auto* lb = dynamic_cast<gui::ListBox*>(&c)) {
    auto* br = static_cast<Fl_Browser*>(w);
    const std::vector<std::string>& now = lb->items.items();
    if (lb->items.version() != s.items_version) {
      // Items added after those shown (a run's messages, one a line) are added alone: the whole
      // list copied again at each pump made a long run cost the square of its messages.
      if (lb->items.still_first(s.items_version, s.items.size()) < s.items.size()) {
        br->clear();
        s.items.clear();
      }
      // An empty line is shown as a blank: the toolkit's browser, without format characters,
      // reads past the end of an empty text when it measures it.
      for (std::size_t k = s.items.size(); k < now.size(); ++k) br->add(now[k].empty() ? " " : utf8(now[k]).c_str());
      s.items.insert(s.items.end(), now.begin() + std::ptrdiff_t(s.items.size()), now.end());
      s.items_version = lb->items.version();
    }
    if (br->value() != lb->item_index + 1) br->value(lb->item_index + 1);
    br->textcolor(fg);
  } else if (auto* rg = dynamic_cast<gui::RadioGroup*>(&c)) {
    update_radio_group(s, *rg);
  } else {
    return false;
  }
  return true;
}

// Progress and scroll bars, and the boxes of panels and labels.
void update_bars_and_boxes(Shown& s) {
  gui::Control& c = *s.control;
  Fl_Widget* w = s.widget;
  if (auto* pb = dynamic_cast<gui::ProgressBar*>(&c)) {
    auto* p = static_cast<Fl_Progress*>(w);
    p->minimum(float(pb->min));
    p->maximum(float(pb->max > pb->min ? pb->max : pb->min + 1));
    if (p->value() != float(pb->position)) p->value(float(pb->position));
  } else if (auto* sc = dynamic_cast<gui::ScrollBar*>(&c)) {
    auto* b = static_cast<Fl_Scrollbar*>(w);
    b->bounds(sc->min, sc->max);
    if (b->value() != sc->position) b->value(sc->position);
  } else if (dynamic_cast<gui::Panel*>(&c) || dynamic_cast<gui::Page*>(&c) ||
             typeid(c) == typeid(gui::Control)) {
    const Fl_Boxtype box = c.bevel_outer == gui::bvRaised   ? FL_UP_BOX
                           : c.bevel_outer == gui::bvLowered ? FL_DOWN_BOX
                                                             : FL_FLAT_BOX;
    if (w->box() != box) w->box(box), w->redraw();
  } else if (auto* lab = dynamic_cast<gui::Label*>(&c)) {
    const Fl_Boxtype box = lab->transparent ? FL_NO_BOX : FL_FLAT_BOX;
    if (w->box() != box) w->box(box), w->redraw();
  }
}

// Widgets drawn here from the model redraw when what they show changed; the widget is shown
// or hidden as the control and its place say.
void redraw_if_changed(Shown& s) {
  gui::Control& c = *s.control;
  Fl_Widget* w = s.widget;
  unsigned long long h = 1469598103934665603ULL;
  if (auto* g = dynamic_cast<gui::StringGrid*>(&c)) {
    h = mix(h, g->col_count());
    h = mix(h, g->row_count());
    for (int r = 0; r < g->row_count(); ++r)
      for (int k = 0; k < g->col_count(); ++k) h = mix(h, g->cell(k, r));
  } else if (auto* t = dynamic_cast<gui::TabControl*>(&c)) {
    h = mix(h, t->tab_index);
    for (const auto& x : t->tabs.items()) h = mix(h, x);
  } else if (auto* sb = dynamic_cast<gui::StatusBar*>(&c)) {
    h = mix(h, sb->simple_text);
    h = mix(h, sb->simple_panel);
    for (const auto& p : sb->panels) h = mix(mix(h, p.text), p.width);
  }
  h = mix(mix(h, c.color), c.font.color);
  if (h != s.drawn) {
    s.drawn = h;
    w->redraw();
  }
  const bool show = c.visible && !s.placed_hidden;
  if (bool(w->visible()) != show) show ? w->show() : w->hide();
}

}  // namespace

void Backend::Impl::update(Shown& s) {
  const gui::Control& c = *s.control;
  const Fl_Color bg = colour(c.color), fg = colour(c.font.color);
  update_common(s, bg, fg);
  if (!update_text(s, fg) && !update_choices(s, fg)) update_bars_and_boxes(s);
  redraw_if_changed(s);
}

// The menu bar: the form's menu items in the order it declares them. Items that name their
// children open them as submenus; the rest, when the form gives no tree, are split into
// numbered menus of at most 24 entries so that each fits on the screen.
void Backend::Impl::update_menu(FormWindow& win) {
  // The bar's width is part of what it was built from: a narrower window moves menus into the
  // overflow menu.
  std::string key = std::to_string(win.w()) + '\x1e';
  for (gui::MenuItem* m : win.menu_items)
    key += m->caption + '\x1f' + char('0' + m->visible + 2 * m->enabled + 4 * m->checked) + '\x1e';
  if (key == win.menu_key) return;
  win.menu_key = key;
  std::vector<const gui::MenuItem*> is_child;
  for (gui::MenuItem* m : win.menu_items)
    for (gui::MenuItem* ch : m->children) is_child.push_back(ch);
  auto child = [&](const gui::MenuItem* m) { return std::find(is_child.begin(), is_child.end(), m) != is_child.end(); };
  win.menu_texts.clear();
  win.menu.clear();
  auto text = [&](const std::string& t) {
    // "&" underlines the next letter and "&&" is one "&", as the toolkit's menus read them; a
    // lone "&" at the end marks no letter and shows nothing, as on the platform.
    std::string shown = label_text(t);
    const std::size_t amps = shown.size() - shown.find_last_not_of('&') - 1;
    if (!shown.empty() && shown.back() == '&' && amps % 2 == 1) shown.pop_back();
    win.menu_texts.push_back(std::move(shown));
    return win.menu_texts.back().c_str();
  };
  auto item_cb = [](Fl_Widget* wd, void* d) {
    auto* m = static_cast<gui::MenuItem*>(d);
    post_action(m->owner()->app(), [m] { m->click(); });
    (void)wd;
  };
  std::function<void(gui::MenuItem*)> add_item = [&](gui::MenuItem* m) {
    if (!m->visible) return;
    Fl_Menu_Item it{};
    it.text = text(m->caption.empty() ? m->name() : m->caption);
    it.labelfont_ = kFace;
    it.labelsize_ = 12;
    if (!m->enabled) it.flags |= FL_MENU_INACTIVE;
    if (m->caption == "-") {
      if (!win.menu.empty()) win.menu.back().flags |= FL_MENU_DIVIDER;
      return;
    }
    if (!m->children.empty()) {
      it.flags |= FL_SUBMENU;
      it.user_data_ = m;  // a menu's title is found by its item (locate); no callback runs on it
      win.menu.push_back(it);
      for (gui::MenuItem* ch : m->children) add_item(ch);
      win.menu.push_back(Fl_Menu_Item{});
      return;
    }
    if (m->checked) it.flags |= FL_MENU_TOGGLE | FL_MENU_VALUE;
    it.callback_ = item_cb;
    it.user_data_ = m;
    win.menu.push_back(it);
  };
  std::vector<gui::MenuItem*> roots;
  for (gui::MenuItem* m : win.menu_items)
    if (!child(m) && m->visible) roots.push_back(m);
  bool tree = false;
  for (gui::MenuItem* m : roots) tree = tree || !m->children.empty();
  constexpr std::size_t kPerMenu = 24;
  if (roots.size() <= 8) {
    // The menus that do not fit beside one another on the bar go into a last menu ">>" at its
    // end, so that a narrow window keeps every menu reachable.
    // Each title as wide as the bar draws it (the toolkit's measure of the item, and its margin).
    auto bar_width = [&](const std::string& shown, bool submenu) {
      Fl_Menu_Item probe{};
      probe.text = shown.c_str();
      probe.labelfont_ = kFace;
      probe.labelsize_ = 12;
      probe.flags = submenu ? FL_SUBMENU : 0;
      return probe.measure(nullptr, win.menu_bar) + 16;
    };
    const int overflow_w = bar_width(">>", true);
    std::vector<int> widths;
    int total = 0;
    for (gui::MenuItem* m : roots) {
      widths.push_back(bar_width(label_text(m->caption.empty() ? m->name() : m->caption), !m->children.empty()));
      total += widths.back();
    }
    std::size_t fit = roots.size();
    if (total > win.w()) {
      int used = overflow_w;
      fit = 0;
      while (fit < roots.size() && used + widths[fit] <= win.w()) used += widths[fit++];
    }
    for (std::size_t k = 0; k < fit; ++k) add_item(roots[k]);
    if (fit < roots.size()) {
      Fl_Menu_Item more{};
      more.text = text(">>");
      more.labelfont_ = kFace;
      more.labelsize_ = 12;
      more.flags = FL_SUBMENU;
      win.menu.push_back(more);
      for (std::size_t k = fit; k < roots.size(); ++k) add_item(roots[k]);
      win.menu.push_back(Fl_Menu_Item{});
    }
  } else {
    for (std::size_t k = 0; k < roots.size(); k += kPerMenu) {
      Fl_Menu_Item sub{};
      sub.text = text("Menu " + std::to_string(k / kPerMenu + 1));
      sub.labelfont_ = kFace;
      sub.labelsize_ = 12;
      sub.flags = FL_SUBMENU;
      win.menu.push_back(sub);
      for (std::size_t j = k; j < std::min(roots.size(), k + kPerMenu); ++j) add_item(roots[j]);
      win.menu.push_back(Fl_Menu_Item{});
    }
  }
  (void)tree;
  win.menu.push_back(Fl_Menu_Item{});
  win.menu_bar->menu(win.menu.data());
  win.menu_bar->redraw();
}

void Backend::Impl::sync() {
  for (gui::Form* f : app.forms()) {
    auto it = windows.find(f);
    if (!f->visible && it == windows.end()) continue;
    FormWindow* win = window_of(*f);
    if (!f->visible) {
      // Hiding gives up the X window: the next show makes a new one, told its hints afresh.
      if (win->shown()) {
        // The place the window had (where the user moved it) is where it opens again.
        if (win->x() > 0 || win->y() > 0) f->left = win->model_left = win->x(), f->top = win->model_top = win->y();
        win->hide(), win->close_offered = -1;
      }
      continue;
    }
    place(*win);
    for (Shown& s : win->controls) update(s);
    update_picture(*win);
    if (win->menu_bar) update_menu(*win);
    const std::string title = utf8(f->caption);
    if (!win->label() || title != win->label()) win->copy_label(title.c_str());
    if (win->scroll->color() != colour(f->color)) win->scroll->color(colour(f->color)), win->scroll->redraw();
    if (!win->shown()) {
      // Windows open where the model puts them, else in a cascade: from the top left for the main
      // window, over the main window's picture for the others (below its menu bar and tool rows,
      // which they would hide).
      const bool over_main = f != &main_window && main_window.visible;
      const int x0 = over_main ? std::max(main_window.left, 0) + 40 : 20;
      const int y0 = over_main ? std::max(main_window.top, 0) + 100 : 20;
      // A cascaded window stays on the screen where it fits.
      const int x = f->left > 0 ? f->left : std::max(std::min(x0 + 30 * (placed % 10), Fl::w() - win->w()), 0);
      const int y = f->top > 0 ? f->top : std::max(std::min(y0 + 30 * (placed % 10), Fl::h() - win->h()), 0);
      ++placed;
      win->position(x, y);
      win->show();
      win->model_left = f->left;
      win->model_top = f->top;
    } else if (f->left != win->model_left || f->top != win->model_top) {
      // When the program moves a window (the tool windows dock to one another, the main window
      // keeps below them), the window follows. A place the user gave it stays until the program
      // moves it again.
      win->model_left = f->left;
      win->model_top = f->top;
      win->position(std::max(f->left, 0), std::max(f->top, 0));
    }
    offer_close(*win, f->system_close_enabled);
  }
}

Backend::Backend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Backend::~Backend() {
  show_dialogs(false);
  impl_->app.pump_input = nullptr;
  impl_->app.pump_output = nullptr;
}

void Backend::show_picture(const gui::Form& form, const gui::Canvas& picture, const std::uint64_t& serial,
                           const gui::PictureFrame* frame) {
  impl_->pictures[&form] = {&picture, &serial, frame};
  auto it = impl_->windows.find(const_cast<gui::Form*>(&form));
  if (it != impl_->windows.end()) impl_->attach_picture(*it->second);
}

void Backend::show_dialogs(bool on) {
  gui::Application& app = impl_->app;
  platform::Platform& plat = *impl_->plat;
  if (!on) {
    app.show_file_dialog = nullptr;
    plat.dialogs.show_box = nullptr;
    return;
  }
  app.show_file_dialog = [&plat](gui::FileDialog& d) { return show_file_dialog(d, plat); };
  plat.dialogs.show_box = [](const std::string& text, const std::string& caption, platform::Buttons b,
                             platform::Answer) { return show_message_box(text, caption, b); };
}

namespace {

// True when fontconfig gives the Japanese face itself for its name, not a substitute.
bool face_installed() {
  FcPattern* asked = FcNameParse(reinterpret_cast<const FcChar8*>(kFaceName));
  if (!asked) return false;
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, asked, &result);
  bool same = false;
  if (match) {
    // The face carries its family in several languages, the user's first (IPAゴシック in a
    // Japanese locale): any of them naming the face will do.
    FcChar8* family = nullptr;
    for (int k = 0; !same && FcPatternGetString(match, FC_FAMILY, k, &family) == FcResultMatch; ++k)
      same = family && std::strcmp(reinterpret_cast<const char*>(family), kFaceName) == 0;
    FcPatternDestroy(match);
  }
  FcPatternDestroy(asked);
  return same;
}

int display_lost(Display*) {
  std::fputs("Tolvanrix: the connection to the display was lost; the program ends.\n", stderr);
  std::_Exit(2);
}

}  // namespace

namespace {

// A protocol error is reported and survived: the request failed, the program goes on.
int x_error(Display* d, XErrorEvent* e) {
  char text[256] = "";
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "Tolvanrix: X error ignored: %s (request %d.%d)\n", text, int(e->request_code),
               int(e->minor_code));
  return 0;
}

}  // namespace

std::unique_ptr<Backend> Backend::open(gui::Application& app, gui::Form& main_window, platform::Platform& plat,
                                       bool real_dialogs, std::string& why) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    why = "no display is set (DISPLAY)";
    return nullptr;
  }
  // Input methods reach the toolkit through XIM, which needs the character type of the user's
  // locale; numbers keep the C locale, as every text the program writes uses a point.
  std::setlocale(LC_CTYPE, "");
  if (!XSupportsLocale()) std::setlocale(LC_CTYPE, "C.UTF-8");
  // The input method named by XMODIFIERS (@im=ibus, @im=uim, ...): the toolkit opens it with the
  // display, but reads the modifiers only when it opens the display itself.
  XSetLocaleModifiers("");
  Display* d = XOpenDisplay(name);
  if (!d) {
    why = std::string("the display ") + name + " cannot be opened";
    return nullptr;
  }
  fl_open_display(d);
  XSetIOErrorHandler(display_lost);
  // The toolkit installs its own handler only when it opens the display itself; without one, Xlib
  // ends the program on any protocol error (a buffer swap of a window resized from outside).
  XSetErrorHandler(x_error);
  // A missing face is no reason to stop, but Japanese then shows as boxes: say so.
  if (!face_installed())
    std::fputs("Tolvanrix: the Japanese face IPA Gothic (fonts-ipafont-gothic) is not installed; Japanese texts "
               "show as boxes.\n",
               stderr);
  Fl::set_font(kFace, " IPAGothic");
  Fl::set_font(kFaceBold, "BIPAGothic");
  Fl::set_font(FL_HELVETICA, " IPAGothic");
  Fl::set_font(FL_HELVETICA_BOLD, "BIPAGothic");
  Fl::visual(FL_DOUBLE | FL_RGB);
  add_glyphs();
  // Each window's class names its form, so that a test (or a window manager) finds it.
  Fl_Window::default_xclass("tolvanrix");
  auto impl = std::make_unique<Impl>(app, main_window);
  impl->plat = &plat;
  Impl* ip = impl.get();
  app.pump_input = [] { Fl::check(); };
  app.pump_output = [ip] { ip->sync(); };
  std::unique_ptr<Backend> b(new Backend(std::move(impl)));
  b->show_dialogs(real_dialogs);
  return b;
}

void Backend::sync() {
  impl_->sync();
  Fl::flush();
}

void Backend::poll() {
  // A round trip first: input that the server took before it (a test's synthetic click) is
  // then in the queue.
  XSync(fl_display, False);
  Fl::wait(0.02);
  Fl::check();
  impl_->sync();
  Fl::flush();
}

void Backend::run() {
  gui::Application& app = impl_->app;
  impl_->sync();
  while (!app.terminated && impl_->main_window.visible) {
    Fl::wait(0.05);
    app.process_messages();
  }
}

bool Backend::locate(const gui::Control& c, Rect& where) {
  gui::Form* f = c.owner() ? c.owner() : dynamic_cast<gui::Form*>(const_cast<gui::Control*>(&c));
  if (!f) return false;
  sync();
  auto it = impl_->windows.find(f);
  if (it == impl_->windows.end() || !it->second->shown()) return false;
  FormWindow& win = *it->second;
  if (&c == f) {
    where = {win.x(), win.y(), win.w(), win.h()};
    return true;
  }
  // A menu of the menu bar: its title, where the bar draws it (titles side by side from 6 pixels
  // in, each its text's width and 16 more).
  if (win.menu_bar && dynamic_cast<const gui::MenuItem*>(&c) && win.menu_bar->menu()) {
    int x = win.menu_bar->x() + 6;
    for (const Fl_Menu_Item* m = win.menu_bar->menu(); m && m->text; m = m->next()) {
      const int w = m->measure(nullptr, win.menu_bar) + 16;
      if (m->user_data_ == &c) {
        where = {win.x() + x, win.y() + win.menu_bar->y(), w, win.menu_bar->h()};
        return true;
      }
      x += w;
    }
    return false;
  }
  for (Shown& s : win.controls) {
    if (s.control != &c) continue;
    if (!s.widget->visible()) return false;
    Fl::flush();
    where = {win.x() + s.widget->x(), win.y() + s.widget->y(), s.widget->w(), s.widget->h()};
    return true;
  }
  return false;
}

bool Backend::screenshot(const std::string& path, const gui::Form* form, std::string& why) {
  sync();
  // Let newly shown windows map and paint before the screen is read.
  for (int k = 0; k < 20; ++k) {
    Fl::check();
    Fl::flush();
    XSync(fl_display, False);
    if (k >= 3 && !Fl::damage()) break;
    Fl::wait(0.02);
  }
  const int screen = DefaultScreen(fl_display);
  int x = 0, y = 0, w = DisplayWidth(fl_display, screen), h = DisplayHeight(fl_display, screen);
  if (form) {
    auto it = impl_->windows.find(const_cast<gui::Form*>(form));
    if (it == impl_->windows.end() || !it->second->shown()) {
      why = "the window " + form->name() + " is not shown";
      return false;
    }
    const FormWindow& win = *it->second;
    x = std::max(0, win.x());
    y = std::max(0, win.y());
    w = std::min(win.w(), DisplayWidth(fl_display, screen) - x);
    h = std::min(win.h(), DisplayHeight(fl_display, screen) - y);
  }
  if (w <= 0 || h <= 0) {
    why = "the window lies outside the screen";
    return false;
  }
  XImage* img = XGetImage(fl_display, RootWindow(fl_display, screen), x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
  if (!img) {
    why = "the screen cannot be read";
    return false;
  }
  auto shift_of = [](unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
  };
  const int rs = shift_of(img->red_mask), gs = shift_of(img->green_mask), bs = shift_of(img->blue_mask);
  platform::RgbPicture pic;
  pic.width = w;
  pic.height = h;
  pic.pixels.resize(std::size_t(w) * std::size_t(h) * 3);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const unsigned long p = XGetPixel(img, c, r);
      std::uint8_t* o = &pic.pixels[(std::size_t(r) * std::size_t(w) + std::size_t(c)) * 3];
      o[0] = std::uint8_t((p & img->red_mask) >> rs);
      o[1] = std::uint8_t((p & img->green_mask) >> gs);
      o[2] = std::uint8_t((p & img->blue_mask) >> bs);
    }
  XDestroyImage(img);
  auto ends_with = [&](const char* ext) {
    const std::size_t n = std::strlen(ext);
    if (path.size() < n) return false;
    for (std::size_t k = 0; k < n; ++k)
      if (std::tolower(static_cast<unsigned char>(path[path.size() - n + k])) != ext[k]) return false;
    return true;
  };
  std::string bytes;
  if (ends_with(".ppm")) {
    bytes = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    bytes.append(reinterpret_cast<const char*>(pic.pixels.data()), pic.pixels.size());
  } else if (ends_with(".jpg") || ends_with(".jpeg")) {
    bytes = platform::encode_jpeg(pic, 95);
  } else {
    why = "a screenshot is written as .ppm or .jpg, not " + path;
    return false;
  }
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  if (!out) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace display
