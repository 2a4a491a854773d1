// The inside of the batch runner, shared by its core (lines, variables, programs) and its
// file commands. Used inside the platform layer only.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/batch.h"
#include "platform/paths.h"

namespace platform::detail {

// One word of a command line; quotes are removed, quoted tells that there were some.
struct BatchToken {
  std::string text;
  bool quoted = false;
};
std::vector<BatchToken> tokenize_batch_line(std::string_view text);

// A Windows wildcard match (* and ?) without regard to ASCII case; "x.*" also matches "x".
bool wildcard_match(std::string_view pattern, std::string_view name);

// ASCII letters lowered; the second byte of a double-byte character is left alone.
std::string lower_word(std::string_view s);

// The rest of a line after its first `count` words (quoted words count as one).
std::string_view rest_after_words(std::string_view line, int count);

struct BatchVariable {
  std::string name;   // CP932
  std::string value;  // CP932
  std::string inherited;  // "NAME=value" as the process had it, until set changes it
};

class BatchRunner {
 public:
  // Starts in start_folder (an absolute Windows folder).
  BatchRunner(const Platform& p, const std::string& start_folder, int output_fd);

  // Runs one batch file with its arguments; returns its exit code.
  int run_file(const std::string& path, const std::vector<std::string>& args);

  // Writes a line of the runner's own output.
  void say(std::string_view text);
  // Writes the line and sets error level 1: the command failed.
  void fail(std::string_view text);
  // The full Windows form of a path against the batch's current folder; empty when unusable.
  std::string full_path(std::string_view path, bool allow_wildcards = false) const;
  std::string current_folder() const;
  const Platform& platform() const { return p_; }

  int error_level = 0;

  // File commands (batch_commands.cpp); each sets error_level.
  void command_cd(std::string_view rest, bool switch_drive);
  void command_del(const std::vector<BatchToken>& args);
  void command_copy_or_move(const std::vector<BatchToken>& args, bool move);
  void command_mkdir(const std::vector<BatchToken>& args);
  // dir NAME > FILE, if [not] exist, timeout (batch_dir.cpp). command_if answers true with the
  // command to run when the test holds.
  void command_dir(std::string_view line);
  bool command_if(std::string_view line, std::string& command);
  void command_timeout(const std::vector<BatchToken>& args);

 private:
  struct Frame {
    std::string path;
    std::vector<std::string> args;
    bool leave = false;  // exit /b or a transfer to another batch file
  };
  std::string expand(std::string_view line, const Frame& frame) const;
  // The Linux value of WM_PROJECT_DIR set by a batch to a Windows folder.
  std::string openfoam_project_dir(const std::string& value) const;
  void run_line(std::string_view line, Frame& frame);
  void run_expanded_line(std::string_view line, Frame& frame);
  void command_set(std::string_view rest);
  void command_exit(const std::vector<BatchToken>& args, Frame& frame);
  void command_start(const std::vector<BatchToken>& args);
  void command_call(const std::vector<BatchToken>& args);
  // Runs a program or a batch file named by args[0]; a batch file without call ends the
  // current one (transfer), as the Windows command processor does.
  void run_command(const std::vector<BatchToken>& args, bool wait, bool is_call,
                   const std::string& working_folder, Frame* frame);
  std::vector<std::string> child_environment() const;
  std::string find_variable(std::string_view name) const;

  const Platform& p_;
  int output_fd_;
  char drive_ = 'C';
  std::array<std::string, 26> drive_folders_;  // current folder per drive; empty: the root
  std::vector<BatchVariable> variables_;
  int depth_ = 0;
  int files_run_ = 0;
  bool exit_all_ = false;
};

}  // namespace platform::detail
