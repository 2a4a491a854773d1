// The commands of the batch runner that the run batch files need beyond the file commands: dir
// with its output redirected into a file (the end-of-run listing), if exist, and timeout.
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/atomic_file.h"
#include "platform/batch_runner.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace platform::detail {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Thousands separated by commas, as the command processor's dir writes sizes.
std::string grouped(std::int64_t n) {
  // Digits are taken from the right and put in front, with a comma after each third one. 1234567
  // becomes 1,234,567.
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  int count = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    out.insert(out.begin(), digits[i]);
    // The test on i prevents a leading comma: 123456 gives 123,456, as no digit is left after the
    // second group.
    if (++count % 3 == 0 && i > 0) out.insert(out.begin(), ',');
  }
  return n < 0 ? "-" + out : out;
}

// Text already wider than the column is kept whole, so a very large number pushes the rest of its
// line to the right instead of losing digits.
std::string right_aligned(const std::string& s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// The name after the last backslash.
std::string last_name(const std::string& full) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    // The second byte of a CP932 character may equal the backslash, so the pair is skipped as a
    // unit.
    if (is_sjis_lead(static_cast<unsigned char>(full[i])) && i + 1 < full.size()) {
      ++i;
    } else if (full[i] == '\\') {
      start = i + 1;
    }
  }
  return full.substr(start);
}

std::string folder_of(const std::string& full) {
  std::string name = last_name(full);
  std::string folder = full.substr(0, full.size() - name.size());
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

}  // namespace

// Skips count words and the blanks around them and returns the rest exactly as written, quotes
// included. For if exist "a b.txt" del x and a count of 3 this is del x. The result points into
// line and must not outlive its text; it is empty when the line has too few words.
std::string_view rest_after_words(std::string_view line, int count) {
  std::size_t i = 0;
  for (int w = 0; w < count; ++w) {
    while (i < line.size() && is_blank(line[i])) ++i;
    // Blanks inside quotes do not end a word. A quote that is not closed makes the word run to the
    // end of the line.
    bool quoted = false;
    while (i < line.size() && (quoted || !is_blank(line[i]))) {
      if (line[i] == '"') quoted = !quoted;
      ++i;
    }
  }
  while (i < line.size() && is_blank(line[i])) ++i;
  return line.substr(i);
}

namespace {

// The output of dir for the files matching pattern_full, in the English layout with digit
// grouping; found tells whether a file matched.
std::string dir_listing(const Platform& p, const std::string& pattern_full, bool& found) {
  found = false;
  std::string folder = folder_of(pattern_full);
  std::string drive_letter(1, pattern_full.empty() ? 'C' : pattern_full[0]);
  std::string out = " Volume in drive " + drive_letter + " has no label.\r\n";
  out += " Volume Serial Number is 1E2C-7A01\r\n\r\n";
  out += " Directory of " + folder + "\r\n\r\n";
  std::int64_t total = 0;
  int files = 0;
  std::string name = last_name(pattern_full);
  // A folder that cannot be listed ends like one without a match: only the heading is returned and
  // found stays false.
  auto entries = list_dir(p, folder);
  if (entries) {
    for (const DirEntry& e : *entries) {
      if (e.is_dir || !wildcard_match(name, e.name)) continue;
      std::string full = folder + (folder.back() == '\\' ? "" : "\\") + e.name;
      // This stamp stays when the path has no Linux counterpart or stat fails. It is as wide as a
      // real one, so the columns after it do not shift.
      char stamp[64] = "1980/01/01  00:00";
      if (auto linux_path = windows_to_linux_path(p, full)) {
        struct stat st{};
        if (stat(linux_path->c_str(), &st) == 0) {
          struct tm t{};
          // The time is shown in the local time zone of the process.
          localtime_r(&st.st_mtime, &t);
          std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d  %02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                        t.tm_mday, t.tm_hour, t.tm_min);
        }
      }
      // The stamp takes 17 characters and the size 17, each followed by a space, so a name starts
      // after 36 characters unless the size overflows its column.
      out += std::string(stamp) + " " + right_aligned(grouped(e.size), 17) + " " + e.name + "\r\n";
      total += e.size;
      ++files;
    }
  }
  if (files == 0) return out;
  found = true;
  out += right_aligned(std::to_string(files), 16) + " File(s) " + right_aligned(grouped(total), 14) + " bytes\r\n";
  out += right_aligned("0", 16) + " Dir(s)  " + right_aligned(grouped(0), 14) + " bytes free\r\n";
  return out;
}

}  // namespace

void BatchRunner::command_dir(std::string_view line) {
  // dir NAME > FILE: the listing of NAME written into FILE, which is replaced.
  std::string_view body = rest_after_words(line, 1);
  // Looks for the first > outside quotes, so a quoted name may contain one.
  bool quoted = false;
  std::size_t gt = std::string_view::npos;
  for (std::size_t i = 0; i < body.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    if (is_sjis_lead(c) && i + 1 < body.size()) {
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == '>') {
      gt = i;
      break;
    }
  }
  // Appending with >> is refused too. The bounds test covers a > at the very end of the line; that
  // case goes on and fails below for want of a target.
  if (gt == std::string_view::npos || (gt + 1 < body.size() && body[gt + 1] == '>')) {
    fail("dir without its output written to a file (dir NAME > FILE) is not available in this batch runner.");
    return;
  }
  std::vector<BatchToken> names = tokenize_batch_line(body.substr(0, gt));
  std::vector<BatchToken> target_words = tokenize_batch_line(body.substr(gt + 1));
  std::string target;
  for (const BatchToken& t : target_words) target += t.text;
  if (names.size() != 1 || target_words.size() != 1 || target.empty()) {
    fail("The syntax of the command is incorrect.");
    return;
  }
  std::string pattern = full_path(names[0].text, true);
  std::string target_full = full_path(target);
  if (pattern.empty() || target_full.empty()) {
    fail("The filename, directory name, or volume label syntax is incorrect.");
    return;
  }
  bool found = false;
  // The listing is built before the target is opened, because opening empties it. With dir *.txt >
  // list.txt, an older list.txt is therefore listed with its old size, and a new one does not
  // appear.
  std::string listing = dir_listing(p_, pattern, found);
  auto linux_target = windows_to_linux_path(p_, target_full);
  // The listing is written in place (not renamed over), as a waiting program sees it appear.
  std::FILE* f = linux_target ? std::fopen(linux_target->c_str(), "wb") : nullptr;
  if (!f) {
    fail("The system cannot find the path specified.");
    return;
  }
  bool ok = std::fwrite(listing.data(), 1, listing.size(), f) == listing.size();
  // fclose comes first in the expression so that the file is closed even after a short write. Its
  // result matters as well, since buffered data may only reach the disk at this point.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    fail("The listing could not be written: " + target_full);
    return;
  }
  // The target has already been replaced at this point and holds the heading alone.
  if (!found) {
    fail("File Not Found");
    return;
  }
  error_level = 0;
}

// Returns true only when the condition holds and a command follows; the caller then has that
// command to run. False covers both a condition that does not hold and a refused form, and command
// is left unchanged.
bool BatchRunner::command_if(std::string_view line, std::string& command) {
  // if [not] exist NAME COMMAND
  std::vector<BatchToken> words = tokenize_batch_line(line);
  std::size_t k = 1;
  bool negate = k < words.size() && !words[k].quoted && lower_word(words[k].text) == "not";
  if (negate) ++k;
  // Besides the word exist, this makes sure that a name follows, which words[k + 1] relies on.
  if (k + 1 >= words.size() || words[k].quoted || lower_word(words[k].text) != "exist") {
    fail("Only 'if exist' and 'if not exist' are available in this batch runner.");
    return false;
  }
  std::string full = full_path(words[k + 1].text, true);
  bool exists = false;
  if (!full.empty()) {
    exists = file_exists(p_, full) || dir_exists(p_, full);
    // The name is first tried as it stands; only then is its last part matched as a pattern, where
    // folders count as well as files.
    if (!exists && full.find_first_of("*?") != std::string::npos) {
      auto parsed = parse_windows_path(current_folder(), words[k + 1].text, true);
      if (parsed && !parsed->names.empty()) {
        std::string pattern = parsed->names.back();
        parsed->names.pop_back();
        parsed->trailing_separator = false;
        if (auto entries = list_dir(p_, windows_path_text(*parsed))) {
          for (const DirEntry& e : *entries) exists = exists || wildcard_match(pattern, e.name);
        }
      }
    }
  }
  // The words up to and including the name number k + 2: in if not exist A del B, k is 2 and four
  // words are skipped. Taking the command from the line itself keeps its quotes for when it is
  // run.
  std::string_view rest = rest_after_words(line, int(k) + 2);
  // A name that gives no valid path counts as not existing, so if not exist runs its command for
  // it.
  if (exists == negate || rest.empty()) return false;
  command = std::string(rest);
  return true;
}

void BatchRunner::command_timeout(const std::vector<BatchToken>& args) {
  // -2 lies outside the accepted range of -1 to 99999 and marks that no time was given.
  long seconds = -2;
  for (std::size_t k = 0; k < args.size(); ++k) {
    std::string w = lower_word(args[k].text);
    if (w == "/nobreak") continue;
    // The time may follow /t or stand alone, and the last one given wins. A /t with nothing after
    // it is itself read as a number and refused below.
    if (w == "/t" && k + 1 < args.size()) w = args[++k].text;
    char* end = nullptr;
    long v = std::strtol(w.c_str(), &end, 10);
    // Refuses words without digits and words with anything after them, such as 5s. A number too
    // large for long is clamped by strtol and then fails the range test.
    if (end == w.c_str() || *end != '\0' || v < -1 || v > 99999) {
      fail("ERROR: Invalid value for timeout (/T) specified. Valid range is -1 to 99999.");
      return;
    }
    seconds = v;
  }
  if (seconds == -2) {
    fail("ERROR: Invalid syntax. Default option is not allowed.");
    return;
  }
  // -1 waits for a key that nobody can press: it does not wait.
  if (seconds > 0) {
    struct timespec left{seconds, 0};
    // A signal can interrupt the sleep early. nanosleep then stores the remaining time in left, so
    // the loop waits only for the rest and not for the full time again.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }
  error_level = 0;
}

}  // namespace platform::detail
