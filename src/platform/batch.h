// A small runner for Windows batch files (.bat), so that the batch files the program writes
// and the user's own start and end batch files run without a Windows command processor and
// without a shell. It understands: comments (rem, ::), labels, @ and echo, cd and cd /d,
// drive changes (D:), set NAME=value with %NAME% and %0..%9, %* expansion, del (with * and ?),
// copy, move, mkdir/md, exit and exit /b, start, call, pause. Every other line runs a program
// with arguments: a Windows program path maps to the Linux file, or else to the program of
// the same base name (without .exe) on PATH. Lines holding redirection or pipes are refused
// with a message.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct Platform;

struct BatchRun {
  std::string path;               // Windows path of the batch file
  std::vector<std::string> args;  // %1..%9 (CP932)
  // Windows path of a file receiving the output of the commands and programs (replaced at the
  // start); empty: programs write to this process's output and the runner's messages are dropped.
  std::string output_path;
  // Windows folder the batch starts in; empty: the platform's current folder.
  std::string current_folder;
};

struct BatchResult {
  bool started = false;  // the batch file could be read (and the output file opened)
  int exit_code = 0;     // the code of exit, or the error level of the last command
};

// Runs a batch file to its end. Its cd and set stay inside the run; the process's current
// folder is not changed.
BatchResult run_batch(const Platform& p, const BatchRun& run);

// Starts a batch file without waiting (WinExec): it runs in a detached child process. False
// when the file cannot be read or no process could be started.
bool start_batch(const Platform& p, const BatchRun& run);

}  // namespace platform
