// tolvanrix-drive STEPS [ARGS...]: starts the program as tolvanrix does with ARGS, runs the
// steps of the file STEPS against its windows (shown on the display when DISPLAY is set), then
// ends the program as its message loop's end does. The steps file may be a pipe: each step runs
// as it arrives and its output is flushed. Exit code: the program's, 2 for a step that cannot run, 4 when the program failed
// inside a step (an internal error, such as a lookup of a control no form declares).
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1.h"
#include "forms/forms.h"
#include "platform/batch.h"
#include "platform/platform.h"
#include "script/action_guard.h"
#include "steps.h"
#ifdef TOLVA_WITH_DISPLAY
#include "view/picture_state.h"
#include "display/display.h"
#endif

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: tolvanrix-drive STEPS [ARGS...]\n", stderr);
    return 2;
  }
  const std::string steps_file = argv[1];
  std::ifstream in(steps_file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tolvanrix-drive: cannot read the steps file %s\n", steps_file.c_str());
    return 2;
  }
  // The program sees ARGS where tolvanrix sees its own arguments.
  std::vector<const char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) args.push_back(argv[i]);

  auto st = std::make_unique<State>();
  st->plat.env = platform::environment_from_process();
  // An exception that leaves an event of the shown windows is reported as the program reports
  // it; one that is not memory short is a fault of the program, which the exit code says.
  bool program_failed = false;
#ifdef TOLVA_WITH_DISPLAY
  display::on_failed_action = [&st, &program_failed](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
    } catch (...) {
      program_failed = true;
    }
    script::report_failed_action(*st, e);
  };
#endif
  platform::end_batch_groups_on_termination();
  // The steps stand in for the display: a start without arguments goes on as with a display.
  display::Backend* screen = nullptr;
#ifdef TOLVA_WITH_DISPLAY
  // Declared after the state, so that the windows go before the controls they show.
  std::unique_ptr<display::Backend> shown;
  if (st->plat.env.has_display) {
    std::string why;
    shown = display::Backend::open(st->gui, st->forms.form1, st->plat, false, why);
    if (!shown) std::fprintf(stderr, "tolvanrix-drive: %s; the steps run without windows.\n", why.c_str());
    screen = shown.get();
    if (screen) screen->show_picture(st->forms.form1, st->view.BakBMP, st->view.picture_serial, &st->picture.clip_frame);
  }
#endif
  // The steps look at the windows after the start, a command-line start's too: its run end
  // draws what a start without steps would leave owed.
  st->view.windows_watched = true;
  std::optional<int> ended = app::start_program(*st, int(args.size()), args.data());
#ifdef TOLVA_WITH_DISPLAY
  if (screen) screen->sync();
#endif

  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      drive::run_step(*st, line, std::cout, screen);
#ifdef TOLVA_WITH_DISPLAY
      if (screen) screen->sync();
#endif
      std::cout.flush();
    } catch (const drive::StepError& e) {
      std::cout.flush();
      std::fprintf(stderr, "tolvanrix-drive: %s:%d: %s\n", steps_file.c_str(), number, e.what());
      return 2;
    } catch (const std::bad_alloc&) {
      // Memory short is no fault of the program: it reports, as on the screen, and goes on.
      script::report_failed_action(*st, std::current_exception());
    } catch (const std::exception& e) {
      std::cout.flush();
      std::fprintf(stderr, "tolvanrix-drive: %s:%d: the program failed: %s\n", steps_file.c_str(), number, e.what());
      return 4;
    }
  }
  std::cout.flush();
  // The steps are over and nobody answers a box on the screen any more: the close's questions
  // take their default answers, as they do without a display.
  st->plat.dialogs.show_box = nullptr;
  const int code = ended ? *ended : app::end_program(*st);
  app::report_to_console(*st, code);
  return program_failed ? 4 : code;
}
