// The program: tolvanrix [DATA SCRIPT LIST]. A command-line start runs SCRIPT, saves the model
// as DATA, writes every message to LIST and ends; other starts need the window display.
#include <cstdio>
#include <memory>
#include <string>

#include "app/startup.h"
#include "core/state.h"
#include "platform/encoding.h"
#include "ui/forms/forms.h"

int main(int argc, char** argv) {
  auto st = std::make_unique<State>();
  st->plat.env = platform::environment_from_process();
  const int code = app::run_program(*st, argc, argv);
  // No window shows message boxes in this build: their texts go to the console.
  for (const auto& box : st->plat.dialogs.shown)
    std::fprintf(stderr, "%s\n", platform::cp932_to_utf8(box.text).c_str());
  // A failed command-line start says why on the console too (the list file may not exist).
  const std::string& error = st->forms.form1.Edit11.text();
  if (code == 1 && !error.empty()) std::fprintf(stderr, "%s\n", platform::cp932_to_utf8(error).c_str());
  return code;
}
