// Fields of FrontISTR's AVS UCD result files, for the tests that write such files: node and
// cell numbers in 8 columns, values in E format after a blank.
#pragma once

#include <cstdio>
#include <string>

inline std::string num8(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%8d", v);
  return b;
}

inline std::string e15(double v) {
  char b[32];
  std::snprintf(b, sizeof b, " %15.7E", v);
  return b;
}
