// Headless widget model: the controls of every window as plain objects. The program keeps part
// of its state in control properties (a font colour says an allocation finished, a caption says
// where a run came from), so every property a window's logic sets or reads lives here.
//
// Setting a property in code fires what the original toolkit fires: Checked of a check box or
// radio button fires its click, the text of an edit or memo fires its change. Item indexes of
// combo and list boxes, the page of a tab control and Checked of a menu item fire nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui {

class Canvas;
class Form;

// Colour value as the toolkit packs it: 0x00BBGGRR.
using Color = std::uint32_t;
constexpr Color rgb(int r, int g, int b) {
  return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}
constexpr Color clBtnFace = 0x00F0F0F0;
constexpr Color clWindow = 0x00FFFFFF;
constexpr Color clBlack = 0x00000000;
constexpr Color clRed = 0x000000FF;
constexpr Color clGreen = 0x00008000;
constexpr Color clLime = 0x0000FF00;
constexpr Color clYellow = 0x0000FFFF;
constexpr Color clAqua = 0x00FFFF00;
constexpr Color clBlue = 0x00FF0000;
constexpr Color clWhite = 0x00FFFFFF;
constexpr Color clNavy = 0x00800000;
constexpr Color clSilver = 0x00C0C0C0;
constexpr Color clGray = 0x00808080;
constexpr Color clCream = 0x00F0FBFF;

enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct Font {
  std::string name = "MS UI Gothic";
  int size = 9;
  Color color = clBlack;
  unsigned style = 0;
};

enum class Align { None, Top, Bottom, Left, Right, Client };
// Edges a control keeps its distance to when its parent changes size (both of a pair: it stretches).
enum Anchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
enum class TextAlign { Left, Right, Center };
enum class BevelKind { None, Tile, Space, Flat };
// Values of a control's outer bevel (bevel_outer), as the toolkit numbers them.
constexpr int bvNone = 0, bvLowered = 1, bvRaised = 2, bvSpace = 3;
// Height of a tab control's row of tabs, which docked children leave free.
constexpr int kTabHeight = 24;

enum MouseButton { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// A list of texts whose changes can notify the owning control (memo lines fire its change).
class StringList {
 public:
  std::function<void()> on_change;

  StringList() = default;
  // A copy is a list of its own: its items take a new number, as a change that rewrote them.
  StringList(const StringList& o) : on_change(o.on_change), items_(o.items_) { renumber(); }
  StringList& operator=(const StringList& o) {
    on_change = o.on_change;
    items_ = o.items_;
    renumber();
    return *this;
  }

  std::size_t size() const { return items_.size(); }
  int count() const { return int(items_.size()); }
  bool empty() const { return items_.empty(); }
  const std::string& operator[](std::size_t i) const { return items_[i]; }
  const std::vector<std::string>& items() const { return items_; }
  // Returns the index of the new item.
  int add(std::string s) {
    items_.push_back(std::move(s));
    changed(true);
    return int(items_.size()) - 1;
  }
  void insert(std::size_t i, std::string s) {
    if (i > items_.size()) i = items_.size();
    items_.insert(items_.begin() + long(i), std::move(s));
    changed();
  }
  void set(std::size_t i, std::string s) {
    if (i < items_.size()) {
      items_[i] = std::move(s);
      changed();
    }
  }
  void erase(std::size_t i) {
    if (i < items_.size()) {
      items_.erase(items_.begin() + long(i));
      changed();
    }
  }
  void clear() {
    items_.clear();
    changed();
  }
  void assign(std::vector<std::string> v) {
    items_ = std::move(v);
    changed();
  }
  // The lines joined with CR LF after each, as the toolkit's Text property gives them.
  std::string text() const;
  // Splits at CR LF, LF or CR; a final line break adds no empty line.
  void set_text(const std::string& s);
  int index_of(const std::string& s) const;
  // The list's changes by number, for a display that copies it: each change (and each copy of a
  // list) takes a number no list had before.
  std::uint64_t version() const { return version_; }
  // Of a copy of `count` items taken at version `seen`, how many are still the list's first
  // items: all of them when only items were added since, else none (rewritten_ is the number of
  // the last change that was not an item added at the end).
  std::size_t still_first(std::uint64_t seen, std::size_t count) const {
    return version_ == seen || (rewritten_ <= seen && count <= items_.size()) ? count : 0;
  }

 private:
  void changed(bool appended = false);
  void renumber();
  std::vector<std::string> items_;
  std::uint64_t version_ = 0, rewritten_ = 0;
};

class Control {
 public:
  Control(Form* owner, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form* owner() const { return owner_; }
  const std::string& name() const { return name_; }

  std::string caption;
  bool visible = true;
  bool enabled = true;
  int left = 0, top = 0, width = 0, height = 0;
  Color color = clBtnFace;
  Font font;
  std::string hint;
  bool show_hint = false;
  Align align = Align::None;
  // The panel, group box or page the control sits in; nullptr: the form. left/top are relative
  // to the parent's client area.
  Control* parent = nullptr;
  unsigned anchors = akLeft | akTop;
  // What the layout resolver last left: the bounds and the parent's size then, from which a
  // resize of the parent moves the anchored control (bounds a routine changed since are kept).
  struct LaidOut {
    int left = 0, top = 0, width = 0, height = 0, parent_w = 0, parent_h = 0;
    bool valid = false;
  } laid_out;
  int layout_index = 0;  // the resolver's own: the control's place in its form's declaration order
  TextAlign alignment = TextAlign::Left;
  BevelKind bevel_kind = BevelKind::None;
  int bevel_width = 1;
  int bevel_outer = 0;
  bool read_only = false;
  int tab_order = 0;
  bool tab_stop = true;
  int tag = 0;

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;
  std::function<void()> on_change;
  std::function<void()> on_enter;
  std::function<void()> on_exit;
  std::function<void(int& key, unsigned shift)> on_key_down;
  std::function<void(int& key, unsigned shift)> on_key_up;
  std::function<void(char& key)> on_key_press;
  std::function<void(int button, unsigned shift, int x, int y)> on_mouse_down;
  std::function<void(int button, unsigned shift, int x, int y)> on_mouse_up;
  std::function<void(unsigned shift, int x, int y)> on_mouse_move;
  std::function<void()> on_resize;

  // A user's click: nothing happens on a disabled or hidden control.
  void click();
  void dbl_click();
  void change() {
    if (on_change) on_change();
  }
  int client_width() const { return width; }
  int client_height() const { return height; }
  void set_bounds(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }

 private:
  Form* owner_;
  std::string name_;
};

class Panel : public Control {
 public:
  using Control::Control;
};

class Label : public Control {
 public:
  using Control::Control;
  bool transparent = false;
  bool auto_size = true;
};

// Single-line edit: setting the text fires its change.
class Edit : public Control {
 public:
  using Control::Control;
  const std::string& text() const { return text_; }
  void set_text(std::string s) {
    text_ = std::move(s);
    change();
  }
  int max_length = 0;
  int sel_start = 0;
  int sel_length = 0;

 private:
  std::string text_;
};

// Multi-line text: every change of its lines fires its change.
class Memo : public Control {
 public:
  Memo(Form* owner, std::string name);
  StringList lines;
  std::string text() const { return lines.text(); }
  void set_text(const std::string& s) { lines.set_text(s); }
  bool word_wrap = true;
  int scroll_bars = 0;
  int sel_start = 0;
  int sel_length = 0;
};

class RichEdit : public Memo {
 public:
  using Memo::Memo;
};

class Button : public Control {
 public:
  using Control::Control;
  int modal_result = 0;
  bool default_button = false;
  bool cancel = false;
};

class BitButton : public Button {
 public:
  using Button::Button;
  std::string glyph;  // the picture it shows, its caption beside it ("left", "open", "zoom in" ...)
};

// Check box: setting Checked to a new value fires its click.
class CheckBox : public Control {
 public:
  using Control::Control;
  bool checked() const { return checked_; }
  void set_checked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (on_click) on_click();
  }

 private:
  bool checked_ = false;
};

class RadioButton : public CheckBox {
 public:
  using CheckBox::CheckBox;
};

// Radio group: setting the item index fires its click, as the toolkit's group does.
class RadioGroup : public Control {
 public:
  using Control::Control;
  StringList items;
  int columns = 1;
  int item_index() const { return index_; }
  void set_item_index(int i) {
    if (i == index_) return;
    index_ = i;
    if (on_click) on_click();
  }

 private:
  int index_ = -1;
};

// Combo box: setting the item index fires nothing; typing into it (set_text) fires its change.
class ComboBox : public Control {
 public:
  using Control::Control;
  StringList items;
  int item_index = -1;
  int drop_down_count = 8;
  int style = 0;
  const std::string& text() const { return text_; }
  void set_text(std::string s) {
    text_ = std::move(s);
    change();
  }
  // Picks item i as a user would: index and text change, then the change fires.
  void select(int i);

 private:
  std::string text_;
};

class ListBox : public Control {
 public:
  using Control::Control;
  StringList items;
  int item_index = -1;
  int top_index = 0;
  bool multi_select = false;
  std::vector<bool> selected;
};

class StringGrid : public Control {
 public:
  using Control::Control;
  int row_count() const { return rows_; }
  int col_count() const { return cols_; }
  void set_size(int cols, int rows);
  const std::string& cell(int col, int row) const;
  void set_cell(int col, int row, std::string s);
  int fixed_cols = 1, fixed_rows = 1;
  int default_col_width = 64, default_row_height = 24;
  int row = 0, col = 0;
  std::vector<int> col_widths;

 private:
  int cols_ = 5, rows_ = 5;
  std::vector<std::string> cells_ = std::vector<std::string>(25);
};

class Page : public Control {
 public:
  using Control::Control;
  int page_index = 0;
};

// Tab control: setting the page fires nothing.
class TabControl : public Control {
 public:
  using Control::Control;
  StringList tabs;
  std::vector<Page*> pages;
  int tab_index = 0;
};

class MenuItem : public Control {
 public:
  using Control::Control;
  bool checked = false;  // setting it in code fires nothing
  bool radio_item = false;
  int group_index = 0;
  std::string short_cut;
  std::vector<MenuItem*> children;
};

class Menu : public Control {
 public:
  using Control::Control;
  std::vector<MenuItem*> items;
};

class StatusBar : public Control {
 public:
  StatusBar(Form* owner, std::string name, int panel_count = 3);
  struct StatusPanel {
    std::string text;
    int width = 100;
  };
  std::vector<StatusPanel> panels;
  bool simple_panel = false;
  std::string simple_text;
};

class ProgressBar : public Control {
 public:
  using Control::Control;
  int min = 0;
  int max = 100;
  int position = 0;
  int step = 10;
};

class Image : public Control {
 public:
  using Control::Control;
  bool stretch = false;
  bool proportional = false;
  bool center = false;
  std::string picture_file;  // the file the picture was loaded from, empty for none
  // The pixels the control shows; without a picture the display paints its colour.
  std::shared_ptr<const Canvas> picture;
};

class ScrollBar : public Control {
 public:
  using Control::Control;
  int min = 0, max = 100, position = 0;
  int small_change = 1, large_change = 1;
  bool vertical = false;
};

// Open and save dialogs: a test or the display backend queues the chosen file name; an
// unanswered dialog counts as cancelled.
class FileDialog : public Control {
 public:
  using Control::Control;
  std::string file_name;
  std::string filter;
  int filter_index = 1;
  std::string initial_dir;
  std::string default_ext;
  std::string title;
  std::vector<std::string> queued_answers;
  // Returns true and sets file_name when an answer was queued, for this dialog or (when it
  // has none) for the next open or save dialog of the application.
  bool execute();
  virtual bool is_save() const = 0;
};

class OpenDialog : public FileDialog {
 public:
  using FileDialog::FileDialog;

 protected:
  bool is_save() const override { return false; }
};

class SaveDialog : public FileDialog {
 public:
  using FileDialog::FileDialog;

 protected:
  bool is_save() const override { return true; }
};

class Application;

// A window. It owns its controls and finds them by name; it is registered with its caption
// in the application's list of top-level windows.
class Form : public Control {
 public:
  Form(Application& app, std::string name);
  ~Form() override;

  template <class T, class... Args>
  T& add(const std::string& name, Args&&... args) {
    // One search of the name table for both the check and the entry: every state builds its
    // forms' fifteen hundred controls.
    auto [slot, fresh] = by_name_.try_emplace(name, nullptr);
    if (!fresh) throw_duplicate(name);
    auto p = std::make_unique<T>(this, name, std::forward<Args>(args)...);
    T& ref = *p;
    slot->second = p.get();
    owned_.push_back(std::move(p));
    return ref;
  }
  // The control declared under `name`. The form structs are the inventory of controls, so a
  // name the form does not declare, or a control of another kind than T, is a programming
  // error: it throws std::logic_error naming the form and the control, never a silent null.
  template <class T = Control>
  T& control(const std::string& name) const {
    Control& c = declared(name);
    if (auto* p = dynamic_cast<T*>(&c)) return *p;
    throw_wrong_kind(name);
  }
  // True when the form declares a control of this name (for lookups of names that a person
  // typed, which are checked before use).
  bool declares(const std::string& name) const { return by_name_.count(name) != 0; }
  const std::vector<std::unique_ptr<Control>>& controls() const { return owned_; }

  Application& app() const { return app_; }
  void show();
  void hide();
  // Closing asks on_close_query first; a handler that sets can_close to false refuses.
  bool close();
  int show_modal();
  // A resize as the window system makes one: on_can_resize adjusts the requested outer size,
  // the form takes it (the frame keeps its size) and on_resize runs.
  void resize(int outer_w, int outer_h);

  int client_w = 0, client_h = 0;
  int border_style = 0;
  int window_state = 0;  // 0 normal, 1 minimised, 2 maximised
  bool keep_on_top = false;
  bool system_close_enabled = true;  // the Close item of the window's system menu
  int modal_result = 0;
  std::function<void(bool& can_close)> on_close_query;
  std::function<void(int& outer_w, int& outer_h)> on_can_resize;
  std::function<void()> on_close;
  std::function<void()> on_show;
  std::function<void()> on_create;
  std::function<void()> on_activate;

 private:
  Application& app_;
  Control& declared(const std::string& name) const;
  [[noreturn]] void throw_wrong_kind(const std::string& name) const;
  [[noreturn]] void throw_duplicate(const std::string& name) const;

  std::vector<std::unique_ptr<Control>> owned_;
  std::map<std::string, Control*> by_name_;
};

// The application object: the top-level windows by caption and the queue of pending events
// that the message pump runs.
class Application {
 public:
  void register_form(Form* f);
  void unregister_form(Form* f);
  // The first window whose caption is exactly `caption`.
  Form* find_form(const std::string& caption) const;
  const std::vector<Form*>& forms() const { return forms_; }

  // Queue an event (a user's click, a key) for the next pump.
  void post(std::function<void()> event) { queue_.push_back(std::move(event)); }
  // Runs every event queued so far (events they queue wait for the next pump).
  void process_messages();
  // The same for a loop that looks at the messages once an item (a stop asked between the faces
  // of a picture): the queued events run every time, the window display's share (the user's
  // input taken, every window's controls copied to the screen, far more than an item costs) at
  // most once every loop_pump_gap_ns, sooner than a person can tell, or ten times its own time
  // when that is longer.
  void process_messages_in_loop();
  static constexpr long long kLoopPumpGapNs = 20'000'000;
  // 0: every loop's look takes the display's share too (a test whose real input must land while
  // a long operation runs slows it down so).
  long long loop_pump_gap_ns = kLoopPumpGapNs;
  std::size_t pending() const { return queue_.size(); }
  // File names chosen in the next open and save dialogs, whichever control shows them.
  std::deque<std::string> queued_open_files, queued_save_files;
  // Set by the window display only: a dialog with no queued answer is shown to the user, who
  // picks the file (true, file_name set) or cancels (false).
  std::function<bool(FileDialog& dialog)> show_file_dialog;
  // The window display's share of every pump: before the queue runs, `pump_input` turns the
  // user's real input into queued events; after it, `pump_output` copies the controls into the
  // shown widgets. Unset without a display.
  std::function<void()> pump_input, pump_output;
  // The program's rules for where its windows stand relative to one another, run after the
  // queue and before the display copies the model (with a display or without).
  std::function<void()> arrange;
  // Times the pump ran, for tests that check where long operations pump.
  long long pumps = 0;
  bool terminated = false;
  void terminate() { terminated = true; }

 private:
  std::vector<Form*> forms_;
  std::vector<std::function<void()>> queue_;
  long long whole_pump_ns_ = 0;       // monotonic time of the last pump with the display's share
  long long whole_pump_cost_ns_ = 0;  // and its length
  void run_queue();
};

}  // namespace gui
