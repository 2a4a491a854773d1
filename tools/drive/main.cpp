// tolvanrix-drive STEPS [ARGS...]: starts the program as tolvanrix does with ARGS, runs the
// steps of the file STEPS against its windows, then ends the program as its message loop's end
// does. Exit code: the program's, 2 for a step that cannot run, 4 when the program failed
// inside a step (an internal error, such as a lookup of a control no form declares).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "core/state.h"
#include "platform/batch.h"
#include "platform/platform.h"
#include "steps.h"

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
  platform::end_batch_groups_on_termination();
  // The steps stand in for the display: a start without arguments goes on as with a display.
  std::optional<int> ended = app::start_program(*st, int(args.size()), args.data());

  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      drive::run_step(*st, line, std::cout);
    } catch (const drive::StepError& e) {
      std::cout.flush();
      std::fprintf(stderr, "tolvanrix-drive: %s:%d: %s\n", steps_file.c_str(), number, e.what());
      return 2;
    } catch (const std::exception& e) {
      std::cout.flush();
      std::fprintf(stderr, "tolvanrix-drive: %s:%d: the program failed: %s\n", steps_file.c_str(), number, e.what());
      return 4;
    }
  }
  std::cout.flush();
  const int code = ended ? *ended : app::end_program(*st);
  app::report_to_console(*st, code);
  return code;
}
