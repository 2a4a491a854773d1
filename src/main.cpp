// The program: tolvanrix [DATA SCRIPT LIST]. A command-line start runs SCRIPT, saves the model
// as DATA, writes every message to LIST and ends; a start without arguments opens the windows
// on the display and runs until the main window closes.
#include <cstdio>
#include <exception>
#include <new>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/state.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "platform/batch.h"
#include "platform/platform.h"
#include "script/action_guard.h"
#ifdef TOLVA_WITH_DISPLAY
#include "core/view_state.h"
#include "view/picture_state.h"
#include "display/display.h"
#endif

int main(int argc, char** argv) {
  auto st = std::make_unique<State>();
  st->plat.env = platform::environment_from_process();
  // Ended from outside, the program takes its running batch and solver with it.
  platform::end_batch_groups_on_termination();
  app::WindowLoop* windows = nullptr;
#ifdef TOLVA_WITH_DISPLAY
  // Declared after the state, so that the windows go before the controls they show.
  std::unique_ptr<display::Backend> screen;
  app::WindowLoop loop{[&screen](State& s) {
                         std::string why;
                         screen = display::Backend::open(s.gui, s.forms.form1, s.plat, true, why);
                         if (!screen) std::fprintf(stderr, "Tolvanrix: %s.\n", why.c_str());
                         else screen->show_picture(s.forms.form1, s.view.BakBMP, s.view.picture_serial,
                                                              &s.picture.clip_frame);
                         return screen != nullptr;
                       },
                       [&screen](State&) { screen->run(); }};
  windows = &loop;
  display::on_failed_action = [&st](std::exception_ptr e) { script::report_failed_action(*st, e); };
#endif
  // Every user action reports its own failure and the session goes on; what is left to leave
  // here (the start itself short of memory) ends the program with a message, not an abort.
  try {
    const int code = app::run_program(*st, argc, argv, windows);
    app::report_to_console(*st, code);
    return code;
  } catch (const std::bad_alloc&) {
    std::fputs("Tolvanrix: ERROR there is not enough memory to go on; the program ends.\n", stderr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Tolvanrix: ERROR the program failed and ends: %s\n", e.what());
  }
  return 1;
}
