// The window display: shows the forms of the widget model as real windows (the only code that
// uses the toolkit) and turns the user's input into the model's own clicks and setters. Without
// it the program runs headless; nothing below this folder knows it exists.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace gui {
class Application;
class Canvas;
class Control;
class Form;
struct PictureFrame;
}  // namespace gui
namespace platform {
struct Platform;
}

namespace display {

// Screen rectangle of a shown control, in pixels from the screen's top left.
struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// Where an exception that leaves a user's action (an event of the windows, run by the pump)
// goes: the program reports it and the session goes on. Unset, the exception passes on.
inline std::function<void(std::exception_ptr)> on_failed_action;

class Backend {
 public:
  // Opens the X display named by DISPLAY and hooks the backend into the application's pump.
  // Null, with the reason in `why`, when no display can be opened. With `real_dialogs`, message
  // boxes and file dialogs with no queued answer are shown to the user (see show_dialogs).
  static std::unique_ptr<Backend> open(gui::Application& app, gui::Form& main_window, platform::Platform& plat,
                                       bool real_dialogs, std::string& why);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Whether message boxes and file dialogs with no queued answer are shown to the user (on)
  // or take their default answer and count as cancelled (off), as without a display.
  void show_dialogs(bool on);
  // The form shows `picture` behind its controls, its top left at the client area's; the window
  // copies it again whenever `serial` has changed at a sync. A frame, when given, is drawn over
  // the picture while it is shown (a change of it comes with a new serial). All outlive the backend.
  void show_picture(const gui::Form& form, const gui::Canvas& picture, const std::uint64_t& serial,
                    const gui::PictureFrame* frame = nullptr);

  // Shows, hides and updates every window and widget from the model now.
  void sync();
  // The toolkit's pending input (posted into the model's queue) and a sync; runs no model event.
  void poll();
  // Runs the pump and the toolkit's events until the main window is closed or the program ends.
  void run();
  // Writes what the screen shows (of one form's window, or the whole screen for null) as a PPM
  // or JPEG picture at a Linux path; false with the reason in `why`.
  bool screenshot(const std::string& path, const gui::Form* form, std::string& why);
  // Where a control is on the screen (the part that shows when its panels cut it); false when the
  // control is not shown.
  bool locate(const gui::Control& c, Rect& where);

  struct Impl;

 private:
  explicit Backend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace display
