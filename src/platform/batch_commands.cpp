// The file commands of the batch runner: cd, del, copy, move, mkdir.
#include "platform/batch_runner.h"
#include "platform/encoding.h"
#include "platform/files.h"

namespace platform::detail {
namespace {

// Drops every quote wherever it stands, not just an enclosing pair. A byte-wise pass is enough,
// since the second byte of a CP932 character is 0x40 or higher and so cannot be a quote.
std::string without_quotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c != '"') out += c;
  }
  return out;
}

bool has_wildcard(std::string_view name) {
  return name.find('*') != std::string_view::npos || name.find('?') != std::string_view::npos;
}

std::string join(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '\\') return folder + name;
  return folder + "\\" + name;
}

// Quoting turns a word that starts with a slash into a name, so "/q" in quotes is looked up as a
// file.
bool is_option(const BatchToken& t) { return !t.quoted && !t.text.empty() && t.text[0] == '/'; }

// Splits the options from the names; false (after a message) for an option not in allowed.
bool split_options(BatchRunner& r, const std::vector<BatchToken>& args,
                   std::initializer_list<std::string_view> allowed, std::vector<std::string>& names) {
  for (const BatchToken& t : args) {
    if (!is_option(t)) {
      names.push_back(t.text);
      continue;
    }
    std::string lowered = t.text;
    // Only ASCII letters are folded, and only for the comparison; the message below shows the
    // option as it was typed.
    for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    bool known = false;
    // The whole word has to match, so /Q is accepted as /q while a run-together /q/f is refused.
    // Accepted options are dropped here and do not reach the caller.
    for (std::string_view a : allowed) known = known || lowered == a;
    if (!known) {
      r.fail("The option " + t.text + " is not available in this batch runner.");
      return false;
    }
  }
  return true;
}

// The files a name stands for: the file itself, or the files of its folder that match its
// wildcards (and folders too when asked); empty when nothing matches.
std::vector<std::string> matching_files(BatchRunner& r, std::string_view name,
                                        bool folders_too) {
  std::vector<std::string> found;
  auto parsed = parse_windows_path(r.current_folder(), name, true);
  if (!parsed || parsed->names.empty()) return found;
  std::string last = parsed->names.back();
  // Only the last part of the path is treated as a pattern; wildcards in a folder part are not
  // expanded.
  if (!has_wildcard(last)) {
    std::string full = windows_path_text(*parsed);
    const Platform& p = r.platform();
    if (file_exists(p, full) || (folders_too && dir_exists(p, full))) found.push_back(full);
    return found;
  }
  // With the pattern taken off, the remaining parts name the folder to list: C:\a\*.txt lists C:\a
  // and matches each entry against *.txt.
  parsed->names.pop_back();
  parsed->trailing_separator = false;
  std::string folder = windows_path_text(*parsed);
  auto entries = list_dir(r.platform(), folder);
  // A folder that cannot be listed looks the same to the caller as one without a match.
  if (!entries) return found;
  for (const DirEntry& e : *entries) {
    if ((!e.is_dir || folders_too) && wildcard_match(last, e.name)) found.push_back(join(folder, e.name));
  }
  return found;
}

// Gives the part after the last real separator: C:\a\b.txt gives b.txt, and a path ending in a
// separator gives an empty name.
std::string last_name(const std::string& full) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    // The second byte of a CP932 character can be 0x5C, the code of the backslash. Both bytes are
    // stepped over together, or such a character would cut the name in half.
    if (is_sjis_lead(static_cast<unsigned char>(full[i])) && i + 1 < full.size()) {
      ++i;
    } else if (full[i] == '\\') {
      start = i + 1;
    }
  }
  return full.substr(start);
}

}  // namespace

void BatchRunner::command_cd(std::string_view rest, bool switch_drive) {
  // The rest of the line is taken as one path, so cd C:\My Files works without quotes.
  std::string arg = without_quotes(rest);
  if (arg.empty()) {
    say(current_folder());
    error_level = 0;
    return;
  }
  // The result must begin with an upper-case drive letter, because that letter indexes
  // drive_folders_ below.
  std::string full = full_path(arg);
  if (full.empty() || !dir_exists(p_, full)) {
    fail("The system cannot find the path specified.");
    return;
  }
  if (full.size() > 3 && full.back() == '\\') full.pop_back();
  // cd sets the current folder of its drive; only cd /d moves to that drive.
  drive_folders_[std::size_t(full[0] - 'A')] = full;
  // After cd D:\x on drive C, drive C stays current and D:\x is only remembered for drive D.
  if (switch_drive) drive_ = full[0];
  error_level = 0;
}

void BatchRunner::command_del(const std::vector<BatchToken>& args) {
  std::vector<std::string> names;
  if (!split_options(*this, args, {"/q", "/f"}, names)) return;
  if (names.empty()) {
    fail("The syntax of the command is incorrect.");
    return;
  }
  // Cleared once before the loop, so that a later name does not wipe out what a failure on an
  // earlier one left behind.
  error_level = 0;
  for (const std::string& name : names) {
    std::string full = full_path(name, true);
    if (full.empty()) {
      fail("The filename, directory name, or volume label syntax is incorrect.");
      continue;
    }
    if (!has_wildcard(name) && dir_exists(p_, full)) {
      // The command processor would empty the folder; batch files here only name files.
      fail("A folder is not deleted by del: " + full);
      continue;
    }
    // The matches are collected in full before the first deletion, so the folder is not being
    // listed while it changes. Folders that match a pattern are left out.
    std::vector<std::string> files = matching_files(*this, name, false);
    // A missing file is only reported; it does not count as a failure, and the next name is still
    // handled.
    if (files.empty()) say("Could Not Find " + full);
    for (const std::string& file : files) {
      if (!delete_file(p_, file)) {
        fail("Access is denied: " + file);
      }
    }
  }
}

void BatchRunner::command_copy_or_move(const std::vector<BatchToken>& args, bool move) {
  std::vector<std::string> names;
  if (!split_options(*this, args,
                     move ? std::initializer_list<std::string_view>{"/y", "/-y"}
                          : std::initializer_list<std::string_view>{"/y", "/-y", "/b", "/a", "/v", "/z"},
                     names))
    return;
  if (names.empty() || names.size() > 2) {
    fail("The syntax of the command is incorrect.");
    return;
  }
  // Any plus sign in the first name is refused for copy, even one inside a quoted file name, since
  // the names no longer carry their quoting.
  if (!move && names[0].find('+') != std::string::npos) {
    fail("Joining files with + is not available in this batch runner.");
    return;
  }
  // Move accepts folders as sources, copy only files.
  std::vector<std::string> sources = matching_files(*this, names[0], move);
  if (sources.empty()) {
    fail("The system cannot find the file specified.");
    return;
  }
  // With one name the current folder is the target.
  std::string target = names.size() == 2 ? full_path(names[1]) : current_folder();
  if (target.empty()) {
    fail("The filename, directory name, or volume label syntax is incorrect.");
    return;
  }
  // Decided once, before anything is copied or moved, so every source is treated alike. Several
  // sources need an existing folder, or each would overwrite the one before.
  bool into_folder = dir_exists(p_, target);
  if (sources.size() > 1 && !into_folder) {
    fail(move ? "Cannot move multiple files to a single file."
              : "Joining files is not available in this batch runner.");
    return;
  }
  int done = 0;
  for (const std::string& source : sources) {
    // Copying C:\a\x.txt to an existing folder D:\b writes D:\b\x.txt; if D:\b is not a folder, it
    // becomes the name of the new file.
    std::string dest = into_folder ? join(target, last_name(source)) : target;
    // In a batch file both overwrite an existing file without asking.
    bool ok = move ? move_file(p_, source, dest, true) : copy_file(p_, source, dest, false);
    if (ok) {
      ++done;
    } else {
      // One failed source does not stop the others; it only lowers the count.
      say((move ? "Cannot move " : "Cannot copy ") + source + " to " + dest);
    }
  }
  say("        " + std::to_string(done) + (move ? " file(s) moved." : " file(s) copied."));
  // Partial success is still an error: two of three files done gives error level 1.
  error_level = done == int(sources.size()) ? 0 : 1;
}

void BatchRunner::command_mkdir(const std::vector<BatchToken>& args) {
  if (args.empty()) {
    fail("The syntax of the command is incorrect.");
    return;
  }
  error_level = 0;
  for (const BatchToken& t : args) {
    std::string full = full_path(t.text);
    // An existing file blocks the name just as a folder does. The remaining names are still tried
    // after a failure.
    if (!full.empty() && (dir_exists(p_, full) || file_exists(p_, full))) {
      fail("A subdirectory or file " + t.text + " already exists.");
    } else if (full.empty() || !create_dirs(p_, full)) {
      fail("The system cannot find the path specified.");
    }
  }
}

}  // namespace platform::detail
