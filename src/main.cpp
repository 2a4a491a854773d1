#include <cstdio>

#include "app/state.h"

int main() {
  auto st = std::make_unique<State>();
  std::fputs("Tolvanrix: start-up is not available in this build yet\n", stderr);
  return 1;
}
