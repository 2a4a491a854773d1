// The program: tolvanrix [DATA SCRIPT LIST]. A command-line start runs SCRIPT, saves the model
// as DATA, writes every message to LIST and ends; other starts need the window display.
#include <memory>

#include "app/startup.h"
#include "core/state.h"
#include "platform/batch.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  auto st = std::make_unique<State>();
  st->plat.env = platform::environment_from_process();
  // Ended from outside, the program takes its running batch and solver with it.
  platform::end_batch_groups_on_termination();
  const int code = app::run_program(*st, argc, argv);
  app::report_to_console(*st, code);
  return code;
}
