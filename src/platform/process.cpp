/*
 * Starts a program with fork and execve and tells whether it really began to run. run_program
 * finds the file, gathers what the child needs in a ChildSetup, opens the descriptors and only
 * then forks, because the child must not allocate. The child goes through exec_child: a failure
 * there comes back as an errno value over a close-on-exec pipe, while a successful exec closes the
 * pipe without data. The parent closes its own copies, reads the pipe first and reaps its direct
 * child afterwards.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace platform {
namespace {

bool is_executable_file(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Everything the child needs, prepared before the fork: after it only async-signal-safe calls.
struct ChildSetup {
  // The pointers borrow from strings held by run_program and its argument, which must stay
  // unchanged until the fork.
  const char* program = nullptr;
  std::vector<char*> argv;
  std::vector<char*> envp;
  const char* working_dir = nullptr;
  int input_fd = -1;
  int output_fd = -1;
  int error_pipe = -1;
};

[[noreturn]] void exec_child(const ChildSetup& s) {
  // A signal mask and an ignored SIGPIPE both survive execve, so they are reset for the program
  // here.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  int err = 0;
  if (s.working_dir && chdir(s.working_dir) != 0) err = errno;
  if (!err && dup2(s.input_fd, 0) < 0) err = errno;
  if (!err && s.output_fd >= 0 && (dup2(s.output_fd, 1) < 0 || dup2(s.output_fd, 2) < 0)) err = errno;
  if (!err) {
    // An empty envp means inherit; an environment given without entries still holds the closing
    // null pointer, so it counts as given.
    execve(s.program, s.argv.data(), s.envp.empty() ? environ : s.envp.data());
    err = errno;
  }
  ssize_t ignored = write(s.error_pipe, &err, sizeof err);
  (void)ignored;
  // _exit skips the exit handlers and the stdio flushing that belong to the state copied from the
  // parent.
  _exit(127);
}

// Exit 3 gives 3; death by signal 9 gives 137.
int exit_code_of(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return exit_code_of(status);
}

// True when the child reported no failure before its program started (the pipe closed by the
// exec, or by the end of a process that never wrote into it).
bool exec_succeeded(int read_end) {
  int err = 0;
  ssize_t n;
  do {
    n = read(read_end, &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  return n == 0;
}

}  // namespace

std::optional<std::string> find_program(std::string_view name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    if (is_executable_file(path)) return path;
    return std::nullopt;
  }
  const char* env_path = std::getenv("PATH");
  std::string_view dirs = env_path && *env_path ? env_path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;  // an empty entry would mean the working folder: not searched
    std::string candidate = std::string(dir) + (dir.back() == '/' ? "" : "/") + std::string(name);
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

ProgramResult run_program(const ProgramRun& run) {
  ProgramResult result;
  if (run.argv.empty()) return result;
  auto program = find_program(run.argv[0]);
  if (!program) return result;

  ChildSetup setup;
  setup.program = program->c_str();
  std::vector<std::string> args = run.argv;
  for (std::string& a : args) setup.argv.push_back(a.data());
  setup.argv.push_back(nullptr);
  std::vector<std::string> env;
  if (run.environment) {
    env = *run.environment;
    for (std::string& e : env) setup.envp.push_back(e.data());
    setup.envp.push_back(nullptr);
  }
  if (!run.working_dir.empty()) setup.working_dir = run.working_dir.c_str();

  // Holds only a descriptor opened here, so the caller's output_fd is not closed below.
  int own_output = -1;
  if (run.output_fd >= 0) {
    setup.output_fd = run.output_fd;
  } else if (!run.output_path.empty()) {
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (run.append_output ? O_APPEND : O_TRUNC);
    own_output = open(run.output_path.c_str(), flags, 0666);
    if (own_output < 0) return result;
    setup.output_fd = own_output;
  }
  setup.input_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int error_pipe[2] = {-1, -1};
  if (setup.input_fd < 0 || pipe2(error_pipe, O_CLOEXEC) != 0) {
    if (setup.input_fd >= 0) close(setup.input_fd);
    if (own_output >= 0) close(own_output);
    return result;
  }
  setup.error_pipe = error_pipe[1];

  pid_t pid = fork();
  if (pid == 0) {
    if (run.wait) exec_child(setup);
    // Not waited for: a grandchild runs the program and the child ends at once, so the
    // program is adopted by init and never becomes our zombie.
    pid_t grandchild = fork();
    if (grandchild == 0) exec_child(setup);
    if (grandchild < 0) {
      int err = errno;
      ssize_t ignored = write(setup.error_pipe, &err, sizeof err);
      (void)ignored;
    }
    _exit(0);
  }
  // Without this close the read below would never see the end of the pipe, as the parent itself
  // would hold it open.
  close(error_pipe[1]);
  close(setup.input_fd);
  if (own_output >= 0) close(own_output);
  if (pid < 0) {
    close(error_pipe[0]);
    return result;
  }
  // For a detached program the grandchild also holds the write end, so this waits for its exec and
  // not just for the middle process to end.
  result.started = exec_succeeded(error_pipe[0]);
  close(error_pipe[0]);
  int code = wait_for(pid);
  if (run.wait) result.exit_code = code;
  return result;
}

}  // namespace platform
