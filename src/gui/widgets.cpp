/*
 * Gives controls, forms and the application their behaviour without needing a display: calls
 * change plain fields and run whatever handlers are set. A form enters its application's list when
 * built and leaves it when destroyed. Each pump takes real input if a hook is set, runs the queued
 * events, lets controls be arranged and then copies output. List changes and executed events are
 * numbered from process-wide counters, so other code can tell whether something happened since it
 * last looked.
 */
#include "gui/widgets.h"

#include "gui/events_run.h"
#include "gui/takes_input.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace gui {

namespace {

// Numbers from one count for every list: two lists never share a number for other items.
std::uint64_t next_list_version() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::atomic<long long> events_run_count{0};

long long monotonic_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

// Moves both numbers together, marking the whole list as new, but does not call on_change.
void StringList::renumber() { rewritten_ = version_ = next_list_version(); }

// An append moves only version_, so a reader whose number is not below rewritten_ has missed
// nothing but appends. The handler runs last and sees the new numbers.
void StringList::changed(bool appended) {
  version_ = next_list_version();
  if (!appended) rewritten_ = version_;
  if (on_change) on_change();
}

std::string StringList::text() const {
  std::string out;
  for (const auto& s : items_) {
    out += s;
    out += "\r\n";
  }
  return out;
}

// Breaks at CR LF, a lone CR or a lone LF. Only a last line without a break needs pending: "a\n"
// gives one item, "a\n\nb" gives three with an empty one between.
void StringList::set_text(const std::string& s) {
  std::vector<std::string> v;
  std::string cur;
  bool pending = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\r' || c == '\n') {
      v.push_back(cur);
      cur.clear();
      pending = false;
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      cur += c;
      pending = true;
    }
  }
  if (pending) v.push_back(cur);
  assign(std::move(v));
}

int StringList::index_of(const std::string& s) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == s) return int(i);
  return -1;
}

Control::Control(Form* owner, std::string name) : owner_(owner), name_(std::move(name)) {}

// A control placed directly on the form has a null parent, so the walk ends there and the form's
// own flags are not consulted.
bool takes_input(const Control& c) {
  for (const Control* p = &c; p; p = p->parent)
    if (!p->enabled || !p->visible) return false;
  return true;
}

void Control::click() {
  if (!takes_input(*this)) return;
  if (on_click) on_click();
}

void Control::dbl_click() {
  if (!takes_input(*this)) return;
  if (on_dbl_click) on_dbl_click();
}

Memo::Memo(Form* owner, std::string name) : Control(owner, std::move(name)) {
  // The handler captures this Memo's address, so the Memo must stay where it was built.
  lines.on_change = [this] { change(); };
}

// An index outside the list leaves the old selection and text as they were.
void ComboBox::select(int i) {
  if (i < 0 || i >= items.count()) return;
  item_index = i;
  set_text(items[std::size_t(i)]);
}

// Cells lie row by row, so a new column count moves them: column 1 of row 2 is at 7 with three
// columns and at 9 with four. Cells beyond the new size are dropped.
void StringGrid::set_size(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  std::vector<std::string> n(std::size_t(cols) * std::size_t(rows));
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      n[std::size_t(r) * std::size_t(cols) + std::size_t(c)] =
          std::move(cells_[std::size_t(r) * std::size_t(cols_) + std::size_t(c)]);
  cells_ = std::move(n);
  cols_ = cols;
  rows_ = rows;
}

// The reference points into the grid's storage, which set_size replaces; don't keep it across a
// resize.
const std::string& StringGrid::cell(int col, int row) const {
  static const std::string empty;
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return empty;
  return cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)];
}

// Writing past an edge grows the grid and never shrinks it: column 4, row 1 in a 3 x 3 grid makes
// it 5 x 3.
void StringGrid::set_cell(int col, int row, std::string s) {
  if (col < 0 || row < 0) return;
  if (col >= cols_ || row >= rows_) set_size(std::max(cols_, col + 1), std::max(rows_, row + 1));
  cells_[std::size_t(row) * std::size_t(cols_) + std::size_t(col)] = std::move(s);
}

StatusBar::StatusBar(Form* owner, std::string name, int panel_count)
    : Control(owner, std::move(name)), panels(std::size_t(std::max(panel_count, 0))) {}

// Answers come from the dialog's own queue first, then the application's queue for its kind, and
// only then from the display's hook. Each queued answer is used once, oldest first.
bool FileDialog::execute() {
  if (!queued_answers.empty()) {
    file_name = queued_answers.front();
    queued_answers.erase(queued_answers.begin());
    return true;
  }
  if (!owner()) return false;
  Application& app = owner()->app();
  auto& shared = is_save() ? app.queued_save_files : app.queued_open_files;
  if (shared.empty()) return app.show_file_dialog ? app.show_file_dialog(*this) : false;
  file_name = shared.front();
  shared.pop_front();
  return true;
}

// The application must outlive the form, whose destructor calls back into it.
Form::Form(Application& app, std::string name) : Control(nullptr, std::move(name)), app_(app) {
  visible = false;
  app_.register_form(this);
}

Form::~Form() { app_.unregister_form(this); }

Control& Form::declared(const std::string& name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) throw std::logic_error(this->name() + " declares no control named " + name);
  return *it->second;
}

void Form::throw_duplicate(const std::string& name) const {
  throw std::logic_error(this->name() + " declares " + name + " twice");
}

void Form::throw_wrong_kind(const std::string& name) const {
  throw std::logic_error(this->name() + "." + name + " is not of the kind asked for");
}

void Form::show() {
  visible = true;
  if (on_show) on_show();
}

void Form::hide() { visible = false; }

// A veto leaves the form visible and skips on_close. Otherwise on_close still finds the form
// visible, as the flag falls after it.
bool Form::close() {
  bool can_close = true;
  if (on_close_query) on_close_query(can_close);
  if (!can_close) return false;
  if (on_close) on_close();
  visible = false;
  return true;
}

void Form::resize(int outer_w, int outer_h) {
  if (on_can_resize) on_can_resize(outer_w, outer_h);
  outer_w = std::max(outer_w, 1);
  outer_h = std::max(outer_h, 1);
  // Read before the sizes are overwritten, because the frame must stay constant: 820 x 600 around
  // 800 x 560, resized to 1020 x 700, gives a client area of 1000 x 660.
  const int frame_w = width - client_w, frame_h = height - client_h;
  width = outer_w;
  height = outer_h;
  client_w = std::max(outer_w - frame_w, 0);
  client_h = std::max(outer_h - frame_h, 0);
  if (on_resize) on_resize();
}

// Nothing waits here: the result is whatever on_show's handler left, or 0, since the old one is
// cleared first.
int Form::show_modal() {
  modal_result = 0;
  show();
  return modal_result;
}

void Application::register_form(Form* f) { forms_.push_back(f); }

void Application::unregister_form(Form* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
}

Form* Application::find_form(const std::string& caption) const {
  for (Form* f : forms_)
    if (f->caption == caption) return f;
  return nullptr;
}

void Application::run_queue() {
  std::vector<std::function<void()>> now;
  // Events queued by a running handler land in the emptied queue_ and wait for another run, so the
  // loop's vector never changes under it.
  now.swap(queue_);
  for (auto& e : now) {
    events_run_count.fetch_add(1, std::memory_order_relaxed);
    e();
  }
}

long long events_run() { return events_run_count.load(std::memory_order_relaxed); }

void Application::process_messages() {
  ++pumps;
  const bool shown = pump_input || pump_output;
  if (shown) whole_pump_ns_ = monotonic_ns();
  if (pump_input) pump_input();
  // The display's own time, without the events' (a click's handler may draw a whole picture).
  const long long events_from = shown ? monotonic_ns() : 0;
  run_queue();
  if (arrange) arrange();
  if (!shown) return;
  const long long output_from = monotonic_ns();
  if (pump_output) pump_output();
  whole_pump_cost_ns_ = (events_from - whole_pump_ns_) + (monotonic_ns() - output_from);
}

void Application::process_messages_in_loop() {
  // The display's share at most a tenth of the loop's time: a large picture copied to the
  // screen (and the server's answer waited for) costs some milliseconds, which the painting
  // threads of a picture spend idle.
  const long long gap = loop_pump_gap_ns == 0 ? 0 : std::max(loop_pump_gap_ns, 10 * whole_pump_cost_ns_);
  // Inside the gap queued events still run and the pump still counts; only input, arranging and
  // output are put off.
  if ((pump_input || pump_output) && monotonic_ns() - whole_pump_ns_ < gap) {
    ++pumps;
    run_queue();
    return;
  }
  process_messages();
}

}  // namespace gui
