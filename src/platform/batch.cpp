#include "platform/batch.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/batch_runner.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/process.h"

extern char** environ;

namespace platform {
namespace detail {
namespace {

// Nested calls and transfers, and batch files run in all: a batch that calls itself ends.
constexpr int kMaxDepth = 32;
constexpr int kMaxFilesRun = 1000;
constexpr int kNotRecognized = 9009;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// ASCII letters lowered; the second byte of a double-byte character is left alone.
std::string lower_sjis(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (is_sjis_lead(static_cast<unsigned char>(out[i])) && i + 1 < out.size()) {
      ++i;
    } else {
      out[i] = lower_ascii(out[i]);
    }
  }
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool ends_with_ignoring_case(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && lower_sjis(s.substr(s.size() - suffix.size())) == suffix;
}

bool is_batch_name(std::string_view name) {
  return ends_with_ignoring_case(name, ".bat") || ends_with_ignoring_case(name, ".cmd");
}

// Redirection and pipes outside quotes; such lines are refused, not half run.
bool has_redirection(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    if (is_sjis_lead(c) && i + 1 < line.size()) {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '>' || c == '<' || c == '|' || c == '&')) {
      return true;
    }
  }
  return false;
}

// Commands of the Windows command processor that this runner does not offer yet: a clear
// message instead of running a Linux program of the same name.
constexpr std::string_view kNotAvailable[] = {
    "goto", "for", "type", "ren", "rename", "rd", "rmdir", "shift",
    "setlocal", "endlocal", "pushd", "popd", "title", "color", "cls", "ver", "vol",
    "prompt", "choice", "xcopy", "assoc", "ftype", "date", "time", "break", "verify", "mklink"};

// Windows solver programs and the Debian programs that run them.
struct SolverProgram {
  std::string_view windows_prefix;  // lower case, start of the program's base name
  const char* linux_program;
};
constexpr SolverProgram kSolverPrograms[] = {{"ccx", "ccx"}};

// OpenFOAM programs as the Windows batch files name them (Windows ignores case) and the
// programs of Debian's OpenFOAM, whose names have capitals.
struct NamedProgram {
  std::string_view windows_name;  // lower case, without .exe
  const char* linux_program;
  // An option that keeps the output of the Windows program: OpenFOAM 4.x wrote legacy VTK
  // files, Debian's foamToVTK writes XML ones unless told otherwise.
  const char* extra_option;
};
constexpr NamedProgram kOpenFoamPrograms[] = {
    {"blockmesh", "blockMesh", nullptr},
    {"fluentmeshtofoam", "fluentMeshToFoam", nullptr},
    {"foamtovtk", "foamToVTK", "-legacy"},
    {"icofoam", "icoFoam", nullptr},
    {"simplefoam", "simpleFoam", nullptr},
    {"pisofoam", "pisoFoam", nullptr},
    {"pimplefoam", "pimpleFoam", nullptr},
    {"boundaryfoam", "boundaryFoam", nullptr},
    {"shallowwaterfoam", "shallowWaterFoam", nullptr},
    {"nonnewtonianicofoam", "nonNewtonianIcoFoam", nullptr},
};
// Debian's OpenFOAM installation: its programs find their settings through WM_PROJECT_DIR.
constexpr const char* kDebianOpenFoamDir = "/usr/share/openfoam";

bool is_drive_change(std::string_view word) {
  return word.size() == 2 && word[1] == ':' &&
         ((word[0] >= 'A' && word[0] <= 'Z') || (word[0] >= 'a' && word[0] <= 'z'));
}

bool is_executable(const std::string& linux_path) {
  struct stat st{};
  return stat(linux_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         access(linux_path.c_str(), X_OK) == 0;
}

bool is_linux_file(const std::string& linux_path) {
  struct stat st{};
  return stat(linux_path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The last name of a Windows path, after its last separator (not a second byte).
std::string_view base_name(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(path[i]);
    if (is_sjis_lead(c) && i + 1 < path.size()) {
      ++i;
    } else if (c == '\\' || c == '/' || (c == ':' && i == 1)) {
      start = i + 1;
    }
  }
  return path.substr(start);
}

bool looks_like_path(std::string_view arg) {
  if (arg.size() >= 3 && arg[1] == ':' && (arg[2] == '\\' || arg[2] == '/')) return true;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(arg[i]);
    if (is_sjis_lead(c) && i + 1 < arg.size()) {
      ++i;
    } else if (c == '\\') {
      return true;
    }
  }
  return false;
}

// The Linux program a Windows program name stands for: the program of that base name without
// .exe on PATH, or the Debian program of a Windows solver build.
std::optional<std::string> program_for_windows_name(std::string_view name) {
  std::string base(base_name(name));
  if (ends_with_ignoring_case(base, ".exe") || ends_with_ignoring_case(base, ".com")) base.resize(base.size() - 4);
  auto utf8 = cp932_to_utf8_exact(base);
  if (!utf8 || utf8->empty()) return std::nullopt;
  auto found = find_program(*utf8);
  if (!found) found = find_program(cp932_to_utf8(lower_sjis(base)));
  // Windows builds of a solver carry their version in the name (ccx_2.19_MT.exe).
  for (const SolverProgram& s : kSolverPrograms) {
    if (!found && lower_sjis(base).rfind(s.windows_prefix, 0) == 0) found = find_program(s.linux_program);
  }
  for (const NamedProgram& s : kOpenFoamPrograms) {
    if (!found && lower_sjis(base) == s.windows_name) found = find_program(s.linux_program);
  }
  return found;
}

// The option a Windows program name takes when it maps to a Debian OpenFOAM program; null for
// none.
const char* extra_option_for_windows_name(std::string_view name) {
  std::string base(base_name(name));
  if (ends_with_ignoring_case(base, ".exe")) base.resize(base.size() - 4);
  const std::string lowered = lower_sjis(base);
  for (const NamedProgram& s : kOpenFoamPrograms)
    if (lowered == s.windows_name && !find_program(cp932_to_utf8(base))) return s.extra_option;
  return nullptr;
}

// A CalculiX program by its Windows name (ccx.exe, ccx_2.19_MT.exe).
bool is_calculix_program(std::string_view name) { return lower_sjis(base_name(name)).rfind("ccx", 0) == 0; }

// ccx cuts its job name at the first blank and writes its files under what is left, so a job
// given with a folder that has a blank would write (and truncate) files in another folder. The
// job runs in its own folder under its name alone ("-i JOB"); a job whose own name has a blank
// is refused. Returns the refusal, or empty when the run may go ahead.
std::string calculix_job_in_its_folder(ProgramRun& run) {
  auto& argv = run.argv;
  std::size_t job = 0;
  for (std::size_t k = 1; k < argv.size() && job == 0; ++k) {
    if (argv[k] == "-i" && k + 1 < argv.size()) job = k + 1;
    else if (argv[k].empty() || argv[k][0] != '-') job = k;
  }
  if (job == 0) return {};
  std::string name = argv[job];
  if (argv[job - 1] == "-i") argv.erase(argv.begin() + std::ptrdiff_t(job - 1));
  argv.erase(std::find(argv.begin() + 1, argv.end(), name));
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) {
    std::string folder = slash == 0 ? "/" : name.substr(0, slash);
    if (folder[0] != '/' && !run.working_dir.empty()) folder = run.working_dir + "/" + folder;
    run.working_dir = folder;
    name = name.substr(slash + 1);
  }
  if (name.find_first_of(" \t") != std::string::npos)
    return "CalculiX cannot run the job '" + name + "': ccx cuts a job name at its first blank.";
  argv.push_back("-i");
  argv.push_back(name);
  return {};
}

}  // namespace

std::string lower_word(std::string_view s) { return lower_sjis(s); }

std::vector<BatchToken> tokenize_batch_line(std::string_view text) {
  std::vector<BatchToken> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    if (i >= text.size()) break;
    BatchToken token;
    bool in_quotes = false;
    for (; i < text.size() && (in_quotes || !is_blank(text[i])); ++i) {
      if (text[i] == '"') {
        in_quotes = !in_quotes;
        token.quoted = true;
      } else {
        token.text += text[i];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos &&
      wildcard_match(pattern.substr(0, pattern.size() - 2), name))
    return true;
  // Iterative match with one backtrack point for the last '*'; characters are 1 or 2 bytes.
  auto char_len = [](std::string_view s, std::size_t i) -> std::size_t {
    return is_sjis_lead(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
  };
  std::size_t pi = 0, ni = 0;
  std::size_t star = std::string_view::npos, star_name = 0;
  while (ni < name.size()) {
    if (pi < pattern.size() && pattern[pi] == '*') {
      star = ++pi;
      star_name = ni;
      continue;
    }
    if (pi < pattern.size()) {
      std::size_t pl = char_len(pattern, pi);
      std::size_t nl = char_len(name, ni);
      bool same = pattern[pi] == '?' ||
                  (pl == nl && (pl == 2 ? pattern.substr(pi, 2) == name.substr(ni, 2)
                                        : lower_ascii(pattern[pi]) == lower_ascii(name[ni])));
      if (same) {
        pi += pattern[pi] == '?' ? 1 : pl;
        ni += nl;
        continue;
      }
    }
    if (star == std::string_view::npos) return false;
    pi = star;
    star_name += char_len(name, star_name);
    ni = star_name;
  }
  while (pi < pattern.size() && pattern[pi] == '*') ++pi;
  return pi == pattern.size();
}

BatchRunner::BatchRunner(const Platform& p, const std::string& start_folder, int output_fd)
    : p_(p), output_fd_(output_fd) {
  if (auto start = parse_windows_path(p.current_folder, start_folder)) {
    drive_ = start->drive;
    start->trailing_separator = false;
    drive_folders_[std::size_t(drive_ - 'A')] = windows_path_text(*start);
  }
  for (char** e = environ; e && *e; ++e) {
    std::string_view entry(*e);
    std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    variables_.push_back({utf8_to_cp932(entry.substr(0, eq)), utf8_to_cp932(entry.substr(eq + 1)),
                          std::string(entry)});
  }
}

void BatchRunner::say(std::string_view text) {
  if (output_fd_ < 0) return;
  std::string line(text);
  line += "\r\n";
  write_all(output_fd_, line);
}

void BatchRunner::fail(std::string_view text) {
  say(text);
  error_level = 1;
}

std::string BatchRunner::current_folder() const {
  const std::string& folder = drive_folders_[std::size_t(drive_ - 'A')];
  return folder.empty() ? std::string{drive_, ':', '\\'} : folder;
}

std::string BatchRunner::full_path(std::string_view path, bool allow_wildcards) const {
  // A path on another drive starts from that drive's own current folder.
  std::string base = current_folder();
  if (path.size() >= 2 && path[1] == ':') {
    char d = char(path[0] & ~0x20);
    if (d >= 'A' && d <= 'Z' && !drive_folders_[std::size_t(d - 'A')].empty())
      base = drive_folders_[std::size_t(d - 'A')];
  }
  auto parsed = parse_windows_path(base, path, allow_wildcards);
  return parsed ? windows_path_text(*parsed) : std::string();
}

std::string BatchRunner::find_variable(std::string_view name) const {
  std::string key = lower_sjis(name);
  for (const BatchVariable& v : variables_) {
    if (lower_sjis(v.name) == key) return v.value;
  }
  return {};
}

std::string BatchRunner::expand(std::string_view line, const Frame& frame) const {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '%') {
      out += line[i];
      continue;
    }
    if (i + 1 >= line.size()) break;  // a lone % at the end is dropped
    char next = line[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
    } else if (next >= '0' && next <= '9') {
      std::size_t k = std::size_t(next - '0');
      if (k == 0) out += frame.path;
      else if (k <= frame.args.size()) out += frame.args[k - 1];
      ++i;
    } else if (next == '*') {
      for (std::size_t k = 0; k < frame.args.size(); ++k) out += (k ? " " : "") + frame.args[k];
      ++i;
    } else if (next == '~') {
      out += '%';  // argument modifiers are not offered; kept as written
    } else {
      std::size_t close = line.find('%', i + 1);
      if (close == std::string_view::npos) continue;  // an unpaired % is dropped
      out += find_variable(line.substr(i + 1, close - i - 1));
      i = close;
    }
  }
  return out;
}

std::vector<std::string> BatchRunner::child_environment() const {
  std::vector<std::string> env;
  for (const BatchVariable& v : variables_) {
    if (v.inherited.empty() && lower_sjis(v.name) == "wm_project_dir") {
      env.push_back(cp932_to_utf8(v.name) + "=" + openfoam_project_dir(v.value));
      continue;
    }
    env.push_back(!v.inherited.empty() ? v.inherited
                                       : cp932_to_utf8(v.name) + "=" + cp932_to_utf8(v.value));
  }
  return env;
}

std::string BatchRunner::openfoam_project_dir(const std::string& value) const {
  // A Windows OpenFOAM folder (blueCFD's OpenFOAM-4.x) has no Linux counterpart: Debian's
  // OpenFOAM stands in for it when that folder holds no OpenFOAM settings.
  std::string full = full_path(value);
  auto linux_path = full.empty() ? std::nullopt : windows_to_linux_path(p_, full);
  const std::string debian = kDebianOpenFoamDir;
  if ((!linux_path || !is_linux_file(*linux_path + "/etc/controlDict")) && is_linux_file(debian + "/etc/controlDict"))
    return debian;
  return linux_path ? *linux_path : cp932_to_utf8(value);
}

int BatchRunner::run_file(const std::string& path, const std::vector<std::string>& args) {
  std::string full = full_path(path);
  auto lines = full.empty() ? std::nullopt : read_lines(p_, full);
  if (!lines) {
    fail("The batch file cannot be found: " + path);
    return error_level;
  }
  if (depth_ >= kMaxDepth || files_run_ >= kMaxFilesRun) {
    fail("Batch files call each other too deeply or too often: " + path);
    return error_level;
  }
  ++depth_;
  ++files_run_;
  Frame frame{path, args, false};
  for (const std::string& line : *lines) {
    run_line(line, frame);
    if (frame.leave || exit_all_) break;
  }
  --depth_;
  return error_level;
}

void BatchRunner::run_line(std::string_view raw, Frame& frame) {
  std::string expanded = expand(raw, frame);
  run_expanded_line(expanded, frame);
}

void BatchRunner::run_expanded_line(std::string_view text, Frame& frame) {
  std::string_view line = trim(text);
  while (!line.empty() && line.front() == '@') line = trim(line.substr(1));
  if (line.empty() || line.front() == ':') return;  // labels and :: comments

  std::size_t word_end = 0;
  while (word_end < line.size() && !is_blank(line[word_end])) ++word_end;
  std::string word = lower_sjis(line.substr(0, word_end));
  std::string_view rest = trim(line.substr(word_end));
  if (word == "rem") return;
  // "echo." and "cd.." are written without a blank.
  if (word.rfind("echo", 0) == 0 && word.size() > 4 && (word[4] == '.' || word[4] == ':')) {
    if (!has_redirection(line)) say(line.substr(5));
    return;
  }
  if (word.rfind("cd", 0) == 0 && word.size() > 2 && (word[2] == '.' || word[2] == '\\')) {
    rest = trim(line.substr(2));
    word = "cd";
  }
  if (word == "if") {
    std::string command;
    if (command_if(line, command)) run_expanded_line(command, frame);
    return;
  }
  if (word == "dir") {
    command_dir(line);
    return;
  }
  if (has_redirection(line)) {
    fail("Redirection and pipes are not available in this batch runner: " + std::string(line));
    return;
  }
  std::vector<BatchToken> tokens = tokenize_batch_line(line);
  std::vector<BatchToken> args(tokens.begin() + 1, tokens.end());

  if (word == "echo") {
    std::string lowered = lower_sjis(rest);
    if (lowered != "off" && lowered != "on" && !rest.empty()) say(rest);
  } else if (word == "cd" || word == "chdir") {
    bool switch_drive = lower_sjis(rest.substr(0, 3)) == "/d " || lower_sjis(rest) == "/d";
    command_cd(switch_drive ? trim(rest.substr(2)) : rest, switch_drive);
  } else if (is_drive_change(word)) {
    char d = char(word[0] & ~0x20);
    if (drive_exists(p_, d)) {
      drive_ = d;
      error_level = 0;
    } else {
      fail("The system cannot find the drive specified.");
    }
  } else if (word == "set") {
    command_set(rest);
  } else if (word == "del" || word == "erase") {
    command_del(args);
  } else if (word == "copy" || word == "move") {
    command_copy_or_move(args, word == "move");
  } else if (word == "mkdir" || word == "md") {
    command_mkdir(args);
  } else if (word == "exit") {
    command_exit(args, frame);
  } else if (word == "start") {
    command_start(args);
  } else if (word == "call") {
    command_call(args);
  } else if (word == "timeout") {
    command_timeout(args);
  } else if (word == "pause") {
    // Nobody is at a console to press a key.
  } else if (word == "path" || word.rfind("path=", 0) == 0) {
    // The Windows program folders it adds have no Linux counterparts: programs are found on
    // the Linux PATH, the Windows builds by the names they map to.
    error_level = 0;
  } else {
    for (std::string_view name : kNotAvailable) {
      if (word == name) {
        fail("'" + word + "' is not available in this batch runner.");
        return;
      }
    }
    run_command(tokens, true, false, current_folder(), &frame);
  }
}

void BatchRunner::command_set(std::string_view rest) {
  if (rest.size() >= 2 && rest.front() == '"') {
    std::size_t close = rest.rfind('"');
    if (close > 0) rest = rest.substr(1, close - 1);
  }
  if (!rest.empty() && rest.front() == '/') {
    fail("'set " + std::string(rest) + "' is not available in this batch runner.");
    return;
  }
  std::size_t eq = rest.find('=');
  if (eq == std::string_view::npos || eq == 0) {
    // set or set PREFIX: list the variables
    std::string prefix = lower_sjis(rest);
    bool any = false;
    for (const BatchVariable& v : variables_) {
      if (lower_sjis(v.name).rfind(prefix, 0) == 0) {
        say(v.name + "=" + v.value);
        any = true;
      }
    }
    if (!any) say("Environment variable " + std::string(rest) + " not defined");
    error_level = any ? 0 : 1;
    return;
  }
  std::string name(rest.substr(0, eq));
  std::string value(rest.substr(eq + 1));
  std::string key = lower_sjis(name);
  for (std::size_t k = 0; k < variables_.size(); ++k) {
    if (lower_sjis(variables_[k].name) != key) continue;
    if (value.empty()) {
      variables_.erase(variables_.begin() + std::ptrdiff_t(k));
    } else {
      variables_[k] = {name, value, {}};
    }
    error_level = 0;
    return;
  }
  if (!value.empty()) variables_.push_back({name, value, {}});
  error_level = 0;
}

void BatchRunner::command_exit(const std::vector<BatchToken>& args, Frame& frame) {
  std::size_t k = 0;
  bool only_batch = !args.empty() && lower_sjis(args[0].text) == "/b";
  if (only_batch) ++k;
  if (k < args.size()) error_level = std::atoi(args[k].text.c_str());
  if (only_batch) {
    frame.leave = true;
  } else {
    exit_all_ = true;
  }
}

void BatchRunner::command_start(const std::vector<BatchToken>& args) {
  std::size_t k = 0;
  if (k < args.size() && args[k].quoted) ++k;  // the window title
  bool wait = false;
  std::string folder = current_folder();
  while (k < args.size() && !args[k].quoted && !args[k].text.empty() && args[k].text[0] == '/') {
    std::string option = lower_sjis(args[k].text);
    if (option == "/wait") wait = true;
    if (option == "/d" && k + 1 < args.size()) {
      folder = full_path(args[++k].text);
    } else if (option.rfind("/d", 0) == 0 && option.size() > 2) {
      folder = full_path(args[k].text.substr(2));
    }
    ++k;  // /b, /min, /max, priorities: nothing to do without windows
  }
  if (k >= args.size()) {
    error_level = 0;  // a new console window: there is none to open
    return;
  }
  std::vector<BatchToken> command(args.begin() + std::ptrdiff_t(k), args.end());
  run_command(command, wait, true, folder, nullptr);
}

void BatchRunner::command_call(const std::vector<BatchToken>& args) {
  if (args.empty()) return;
  if (!args[0].text.empty() && args[0].text[0] == ':') {
    fail("'call :label' is not available in this batch runner.");
    return;
  }
  run_command(args, true, true, current_folder(), nullptr);
}

void BatchRunner::run_command(const std::vector<BatchToken>& args, bool wait, bool is_call,
                              const std::string& working_folder, Frame* frame) {
  const std::string& name = args[0].text;
  std::vector<std::string> batch_args;
  for (std::size_t k = 1; k < args.size(); ++k) batch_args.push_back(args[k].text);

  // 1. The named file itself, or with the extensions Windows tries (a Linux program has none).
  std::string program;
  std::string batch;
  std::string full = full_path(name);
  if (!full.empty()) {
    for (std::string_view ext : {"", ".bat", ".cmd"}) {
      std::string candidate = full + std::string(ext);
      auto linux_path = windows_to_linux_path(p_, candidate);
      if (!linux_path || !is_linux_file(*linux_path)) continue;
      if (is_batch_name(candidate)) {
        batch = candidate;
      } else if (is_executable(*linux_path)) {
        program = *linux_path;
      } else {
        continue;
      }
      break;
    }
  }
  // 2. A Windows program (ccx.exe in some install folder): the program of that base name
  //    without .exe on PATH.
  const char* extra_option = nullptr;
  if (program.empty() && batch.empty()) {
    if (auto found = program_for_windows_name(name)) {
      program = *found;
      extra_option = extra_option_for_windows_name(name);
    }
  }

  if (!batch.empty()) {
    if (!wait) {
      BatchRun run{batch, batch_args, {}, working_folder};
      error_level = start_batch(p_, run) ? 0 : 1;
      return;
    }
    run_file(batch, batch_args);
    // Without call the command processor never comes back to the calling batch file.
    if (!is_call && frame) frame->leave = true;
    return;
  }
  if (program.empty()) {
    say("'" + name + "' is not recognized as an internal or external command, operable program or batch file.");
    error_level = kNotRecognized;
    return;
  }

  ProgramRun run;
  run.argv.push_back(program);
  if (extra_option) run.argv.push_back(extra_option);
  for (std::size_t k = 1; k < args.size(); ++k) {
    const std::string& a = args[k].text;
    std::optional<std::string> mapped;
    if (looks_like_path(a)) {
      std::string a_full = full_path(a);
      if (!a_full.empty()) mapped = windows_to_linux_path(p_, a_full);
    }
    run.argv.push_back(mapped ? *mapped : cp932_to_utf8(a));
  }
  if (auto folder = windows_to_linux_path(p_, working_folder)) run.working_dir = *folder;
  run.output_fd = output_fd_;
  run.environment = child_environment();
  run.wait = wait;
  if (is_calculix_program(name)) {
    if (const std::string refusal = calculix_job_in_its_folder(run); !refusal.empty()) {
      say(refusal);
      error_level = 1;
      return;
    }
  }
  ProgramResult result = run_program(run);
  if (!result.started) {
    say("'" + name + "' could not be started.");
    error_level = kNotRecognized;
    return;
  }
  error_level = wait ? result.exit_code : 0;
}

}  // namespace detail

BatchResult run_batch(const Platform& p, const BatchRun& run) {
  BatchResult result;
  std::string start_folder = run.current_folder.empty() ? p.current_folder : run.current_folder;
  auto batch_path = parse_windows_path(start_folder, run.path);
  if (!batch_path || !file_exists(p, windows_path_text(*batch_path))) return result;
  int output_fd = -1;
  if (!run.output_path.empty()) {
    auto linux_path = windows_to_linux_path(p, run.output_path);
    if (!linux_path) return result;
    output_fd = open(linux_path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (output_fd < 0) return result;
  }
  detail::BatchRunner runner(p, start_folder, output_fd);
  result.started = true;
  result.exit_code = runner.run_file(run.path, run.args);
  if (output_fd >= 0) close(output_fd);
  return result;
}

namespace {

// The groups started by start_batch_group that have not been reaped. A SIGTERM or SIGINT to the
// program ends them as the stop button does; the handler can reach them only through a
// process-wide table, written by the program's one thread and read by the handler.
constexpr int kMaxLiveGroups = 16;
std::atomic<int> live_groups[kMaxLiveGroups];

void remember_group(int group) {
  for (auto& g : live_groups) {
    int none = 0;
    if (g.compare_exchange_strong(none, group)) return;
  }
}

void forget_group(int group) {
  for (auto& g : live_groups) {
    int mine = group;
    if (g.compare_exchange_strong(mine, 0)) return;
  }
}

extern "C" void end_groups_and_exit(int sig) {
  for (auto& g : live_groups) {
    const int group = g.load();
    if (group > 0) kill(-pid_t(group), SIGKILL);
  }
  // Ends as the signal would have ended the program.
  signal(sig, SIG_DFL);
  raise(sig);
}

// The termination signals held back while a group starts, so that no group escapes the table.
sigset_t termination_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

bool start_batch(const Platform& p, const BatchRun& run) {
  std::string start_folder = run.current_folder.empty() ? p.current_folder : run.current_folder;
  auto batch_path = parse_windows_path(start_folder, run.path);
  if (!batch_path || !file_exists(p, windows_path_text(*batch_path))) return false;
  // The runner lives in this process's code, so the detached batch is a forked copy of it;
  // the child of the fork ends at once, so the batch process is never our zombie.
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    pid_t batch_pid = fork();
    if (batch_pid == 0) {
      // A detached batch ends by the signals as any program does.
      signal(SIGTERM, SIG_DFL);
      signal(SIGINT, SIG_DFL);
      for (auto& g : live_groups) g.store(0);
      BatchResult r = run_batch(p, run);
      _exit(r.started ? r.exit_code & 0xFF : 1);
    }
    _exit(batch_pid < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}


void end_batch_groups_on_termination() {
  struct sigaction sa{};
  sa.sa_handler = end_groups_and_exit;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}

int start_batch_group(const Platform& p, const BatchRun& run) {
  std::string start_folder = run.current_folder.empty() ? p.current_folder : run.current_folder;
  auto batch_path = parse_windows_path(start_folder, run.path);
  if (!batch_path || !file_exists(p, windows_path_text(*batch_path))) return 0;
  const sigset_t held = termination_signals();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &held, &before);
  pid_t pid = fork();
  if (pid == 0) {
    // The batch runner ends by the signals as any program does; the groups are the parent's.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    for (auto& g : live_groups) g.store(0);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    setpgid(0, 0);
    BatchResult r = run_batch(p, run);
    _exit(r.started ? r.exit_code & 0xFF : 1);
  }
  if (pid > 0) {
    setpgid(pid, pid);  // also here, so that the group exists before the parent may end it
    remember_group(int(pid));
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return pid > 0 ? int(pid) : 0;
}

void stop_batch_group(int group) {
  if (group <= 0) return;
  forget_group(group);
  int status = 0;
  if (waitpid(pid_t(group), &status, WNOHANG) == pid_t(group)) {
    kill(-pid_t(group), SIGKILL);  // programs it left behind
    return;
  }
  kill(-pid_t(group), SIGKILL);
  while (waitpid(pid_t(group), &status, 0) < 0 && errno == EINTR) {
  }
}

bool batch_program_exists(const Platform& p, std::string_view windows_path) {
  if (auto full = full_windows_path(p, windows_path)) {
    if (auto linux_path = windows_to_linux_path(p, *full)) {
      if (detail::is_linux_file(*linux_path)) return true;
    }
  }
  return detail::program_for_windows_name(windows_path).has_value();
}

namespace {

std::optional<std::string> runnable_program(const Platform& p, std::string_view windows_path) {
  if (auto full = full_windows_path(p, windows_path)) {
    if (auto linux_path = windows_to_linux_path(p, *full); linux_path && detail::is_executable(*linux_path))
      return linux_path;
  }
  return detail::program_for_windows_name(windows_path);
}

}  // namespace

bool batch_program_runs(const Platform& p, std::string_view windows_path) {
  return runnable_program(p, windows_path).has_value();
}

bool start_program(const Platform& p, std::string_view windows_path) {
  const auto program = runnable_program(p, windows_path);
  if (!program) return false;
  ProgramRun run;
  run.argv = {*program};
  run.output_path = "/dev/null";
  return run_program(run).started;
}

bool batch_group_ended(int group, int* exit_code) {
  if (group <= 0) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_t(group), &status, WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  forget_group(group);
  if (exit_code) *exit_code = r == pid_t(group) && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

bool owned_by_user_only(const Platform& p, std::string_view path) {
  auto linux_path = windows_to_linux_path(p, path);
  if (!linux_path) return false;
  struct stat file{};
  if (lstat(linux_path->c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
  const std::string::size_type slash = linux_path->rfind('/');
  const std::string folder_path = slash == 0 ? "/" : linux_path->substr(0, slash);
  struct stat folder{};
  if (stat(folder_path.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
  const uid_t me = geteuid();
  const auto private_to_me = [me](const struct stat& s) { return s.st_uid == me && (s.st_mode & (S_IWGRP | S_IWOTH)) == 0; };
  return private_to_me(file) && private_to_me(folder);
}

}  // namespace platform
