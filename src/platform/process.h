// Starting programs with an argument vector (never through a shell), waiting for them or not.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ProgramRun {
  // argv[0] is the program: a Linux path, or a bare name looked up on PATH. UTF-8.
  std::vector<std::string> argv;
  std::string working_dir;  // Linux folder to run in; empty: this process's folder
  std::string output_path;  // Linux file receiving standard output and error; empty: inherited
  bool append_output = false;
  int output_fd = -1;       // an open file for the output instead of output_path (not closed)
  // "NAME=value" entries for the program; no value: this process's environment.
  std::optional<std::vector<std::string>> environment;
  bool wait = false;        // wait for the end and report the exit code
};

struct ProgramResult {
  bool started = false;  // the program was found and executed
  int exit_code = -1;    // when waited for: its exit code, 128 + signal when killed
};

// Runs a program. Standard input is /dev/null: the program has no console to read from. A
// program not waited for is detached, so it leaves no zombie behind.
ProgramResult run_program(const ProgramRun& run);

// The executable file a bare name gives on PATH ($PATH of this process); a name holding a
// '/' is checked as it is. No value when there is none.
std::optional<std::string> find_program(std::string_view name);

}  // namespace platform
