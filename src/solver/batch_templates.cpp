/*
 * Turns a user's batch-editing template into a run batch file by replacing five-character
 * placeholder words with solver, deck and folder names. hozon_batch reads the template's first two
 * lines as run folder and batch name, skips the third and passes the rest through expand_line,
 * which looks for unknown words before expand replaces the known ones. The key k decides both
 * which data file is meant and which words are open to replacement. The resulting folder, batch
 * names and target path stay in st.solver.runs, while Define_Batch_Make_file and Define_Work_Folda
 * choose a template and show its settings on the forms.
 */
#include "solver/batch_templates.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "solver/run_batch_files.h"
#include "forms/forms.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"

namespace solver {
namespace {

using core::SolverRadio;

// Placeholder words; each belongs to one or more of the reduced sets of keys 21 to 24.
enum SetBit : unsigned { kSolver = 1, kNames = 2, kFolders = 4, kRest = 8 };
struct Placeholder {
  std::string_view word;
  unsigned sets;
};
// The order here must match the list that placeholder_values returns, since a word's index picks
// its value. A value missing at the end of that list would still compile and would silently expand
// to nothing. Words are stored in lower case because placeholder_at lowers the text before it
// compares.
constexpr Placeholder kPlaceholders[] = {
    {"slv_a", kSolver},  {"aat_1", kNames}, {"aat_2", kNames}, {"aat_3", kNames}, {"aat_4", kNames},
    {"aat2h", kRest},    {"aat2s", kRest},  {"aat4h", kRest},  {"aat4s", kRest},  {"aaw_1", kRest},
    {"aaw_2", kRest},    {"aaw_3", kRest},  {"aaw_4", kRest},  {"aaq_1", kRest},  {"aaq_2", kRest},
    {"aaq_3", kRest},    {"aaq_4", kRest},  {"bbt_1", kRest},  {"bbt_2", kRest},  {"bbt_3", kRest},
    {"bbt_4", kRest},    {"bbt2h", kRest},  {"bbt2s", kRest},  {"bbt4h", kRest},  {"bbt4s", kRest},
    {"dname", kFolders}, {"dnamy", kFolders}, {"wname", kRest}, {"wnamy", kRest}, {"qname", kRest},
    {"qnamy", kRest},
};
constexpr std::size_t kPlaceholderCount = std::size(kPlaceholders);

// Placeholder families: a word of one of them that is no placeholder is a typing error, never
// ordinary batch text.
constexpr std::string_view kFamilies[] = {"aat", "aaw", "aaq", "bbt", "slv"};

// A command line of the Windows command processor holds at most 8191 characters; an expansion
// that grows past that, or keeps replacing without end, has met a value that holds its own word.
constexpr std::size_t kLineLimit = 8191;
constexpr int kReplacementLimit = 1000;

// A string of n characters or fewer gives an empty result, so "a.in" without its last four is
// empty and never wraps around.
std::string without_last(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, s.size() - n) : ""; }
std::string quoted(const std::string& s) { return "\"" + s + "\""; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Which placeholders key k expands.
unsigned key_sets(std::int32_t k) {
  // Keys 31 to 34 take the same sets as 21 to 24: 32 becomes 22 and expands the names only. Keys
  // 21 and 31 fall through to the last return, which is everything except kRest.
  const std::int32_t r = k >= 31 ? k - 10 : k;
  if (k < 21) return kSolver | kNames | kFolders | kRest;
  if (r == 22) return kNames;
  if (r == 23) return kFolders;
  if (r == 24) return kSolver;
  return kSolver | kNames | kFolders;
}

// The data file of key k.
std::string key_file(const State& st, std::int32_t k) {
  if (k >= 1 && k <= 8) return st.solver.runs.batch_slot_files[std::size_t(k)][1];
  if (k == 10 || (k >= 21 && k <= 24)) return st.app.save_file_name[1];
  if (k >= 31 && k <= 34) return st.app.save_file_name[2];
  // A key outside these ranges, such as 9, has no data file; aat_1 then expands to a pair of
  // quotes with nothing between them.
  return "";
}

// The solver program of the current solver code.
std::string solver_program(const State& st) {
  const auto& f1 = st.forms.form1_solver;
  // The code is rounded to a whole number before the choice. For a code not listed, slv_a expands
  // to nothing.
  switch (std::lround(st.solver.solver_code())) {
    case 11: return f1.e_NEi.text() + "\\NASTRAN.EXE";
    case 30: return f1.E_ABAQ.text();
    case 40: return f1.E_CAL.text();
    case 55: case 56: case 500: return f1.E_Front.text();
    default: return "";
  }
}

// The forms of one data file: F, F-4, N, N-4, and F-5, N-5 (for the h and s names).
struct FileForms {
  // Members are initialised in this order, and n4 and n5 are cut from n, so n must stay declared
  // before them. With the file D:\job\abcd.inp, f4 is D:\job\abcd and f5 is D:\job\abc, to which
  // an h or s is then added.
  std::string f, f4, n, n4, f5, n5;
  explicit FileForms(const std::string& file)
      : f(file), f4(without_last(file, 4)), n(core::Aname_A(file)), n4(without_last(n, 4)),
        f5(without_last(file, 5)), n5(without_last(n, 5)) {}
};

std::array<std::string, kPlaceholderCount> placeholder_values(const State& st, std::int32_t k) {
  const FileForms a(key_file(st, k));
  const FileForms b(k >= 2 && k <= 8 ? st.solver.runs.batch_slot_files[std::size_t(k - 1)][1] : "");
  // The bbt words name the deck of the slot before this one, so slot 3 reads slot 2. Slot 1 and
  // the keys above 8 have no such slot; bv then gives an empty string, which also keeps a lone "h"
  // or "s" out of the line.
  const bool has_b = k >= 2 && k <= 8;
  const std::string d = core::Dname_EN_nashi(a.f);
  const std::string dy = core::Dname_path_ya(a.f);
  const std::string& q = st.app.quote_char;
  auto bv = [&](const std::string& s) { return has_b ? s : std::string(); };
  // The families differ mainly in quoting: aat and aaw words carry plain double quotes, aaq, qname
  // and qnamy the configured quote_char, the bbt words none, and the other folder words doubled
  // quotes. A template that adds its own quotes has to suit the family it uses.
  return {solver_program(st),
          quoted(a.f), quoted(a.f4), quoted(a.n), quoted(a.n4),
          quoted(a.f5 + "h"), quoted(a.f5 + "s"), quoted(a.n5 + "h"), quoted(a.n5 + "s"),
          quoted(a.f), quoted(a.f4), quoted(a.n), quoted(a.n4),
          q + a.f + q, q + a.f4 + q, q + a.n + q, q + a.n4 + q,
          bv(b.f), bv(b.f4), bv(b.n), bv(b.n4),
          bv(b.f5 + "h"), bv(b.f5 + "s"), bv(b.n5 + "h"), bv(b.n5 + "s"),
          "\"\"" + d + "\"\"", "\"\"" + dy + "\"\"", "\"\"" + d + "\"\"", "\"\"" + dy + "\"\"",
          q + d + q, q + dy + q};
}

// Index of the placeholder of the key's sets that the five characters at p spell, if any.
std::optional<std::size_t> placeholder_at(const std::string& line, std::size_t p, unsigned sets) {
  const std::string w = core::lower_ascii(line.substr(p, 5));
  for (std::size_t j = 0; j < kPlaceholderCount; ++j) {
    if ((kPlaceholders[j].sets & sets) != 0 && kPlaceholders[j].word == w) return j;
  }
  return std::nullopt;
}

// A word of a placeholder family ("aat_5", "bbt9x") that is no placeholder, standing on its
// own; empty when the line has none.
std::string unknown_placeholder(const std::string& line) {
  // A word counts as standing alone when no letter or digit touches it on either side. Its fourth
  // character must be an underscore or digit and its fifth a letter or digit, so "aat_5" is
  // reported, while "xaat_5" and "aatxy" pass as ordinary text. The final test asks for all sets,
  // so a known word is not reported.
  for (std::size_t p = 0; p + 5 <= line.size(); ++p) {
    if (p > 0 && is_alnum(line[p - 1])) continue;
    if (p + 5 < line.size() && is_alnum(line[p + 5])) continue;
    const std::string w = core::lower_ascii(line.substr(p, 5));
    bool family = false;
    for (std::string_view f : kFamilies) family = family || w.compare(0, 3, f) == 0;
    if (!family || !(w[3] == '_' || is_digit(w[3])) || !is_alnum(w[4])) continue;
    if (!placeholder_at(line, p, ~0u)) return line.substr(p, 5);
  }
  return "";
}

struct Expansion {
  std::string line;
  bool complete = true;
};

// Replaces the leftmost placeholder and starts again from the beginning, as long as one is left.
Expansion expand(const std::string& line, unsigned sets, const std::array<std::string, kPlaceholderCount>& values) {
  Expansion e{line, true};
  for (int replaced = 0;; ++replaced) {
    std::optional<std::size_t> hit;
    std::size_t p = 0;
    // The increment still runs after a hit, so p ends one past the start of the word; the
    // replacement below therefore begins at p - 1.
    for (; p + 5 <= e.line.size() && !hit; ++p) hit = placeholder_at(e.line, p, sets);
    if (!hit) return e;
    // Replaced text is scanned again, so a value that holds its own word would never finish.
    // Growth is caught by the length: a line of 8000 characters with a value of 200 would reach
    // 8195 and is refused before the replacement. A value that adds no length, such as a solver
    // path that is just "slv_a", is caught by the count, at the hit after the 1000th replacement.
    if (replaced >= kReplacementLimit || e.line.size() - 5 + values[*hit].size() > kLineLimit) {
      e.complete = false;
      return e;
    }
    e.line.replace(p - 1, 5, values[*hit]);
  }
}

// Reads a template; empty when it cannot be read.
std::vector<std::string> template_lines(State& st, const std::string& path) {
  // An unreadable template and an empty one look the same to the callers, so hozon_batch reports
  // both as having no batch line.
  auto lines = platform::read_lines(st.plat, path);
  return lines ? *lines : std::vector<std::string>{};
}

bool names_input_folder(const std::string& line) {
  return core::bufcheck_buf(line, "nyuuryoku") || core::bufcheck_buf(line, "nyuryoku");
}

// Without an exclamation mark, find returns npos and the whole line is kept; a line that starts
// with one becomes empty.
std::string cut_comment(const std::string& line) { return line.substr(0, line.find('!')); }

// The expanded line; complete is false (after the message) when the line holds an unknown
// placeholder word or its expansion would not end.
Expansion expand_line(State& st, const std::string& line, std::int32_t ii, std::int32_t k) {
  if (line.size() < 5) return {line, true};
  // 3. "bbt" has no previous slot to read in the first slot.
  if (k == 1) {
    // Each occurrence gives its own message, but the line is not marked as failed: its bbt words
    // expand to nothing and the batch can still be written. Only the three letters are compared,
    // so "bbt" inside a longer word is reported too.
    for (std::size_t p = 0; p + 5 <= line.size(); ++p) {
      if (core::lower_ascii(line.substr(p, 3)) == "bbt")
        script::Write_Message(st, ii, "エラー　1番目の実行で　bbtは利用できません。");
    }
  }
  const unsigned sets = key_sets(k);
  // Only the full set is checked. With a reduced set, a valid word of another set is meant to stay
  // in the line unexpanded.
  if (sets & kRest) {
    if (const std::string word = unknown_placeholder(line); !word.empty()) {
      script::say(st, ii, "Error: the batch-editing line holds the unknown placeholder " + word + ": " + line,
                  "エラー　バッチ編集ファイルの行に不明な置換語 " + word + " があります: " + line);
      return {line, false};
    }
  }
  Expansion e = expand(line, sets, placeholder_values(st, k));
  if (!e.complete) {
    script::say(st, ii,
                "Error: the placeholders of the batch-editing line expand without end (a file or folder name "
                "holds a placeholder word): " + line,
                "エラー　バッチ編集ファイルの行の置換が終わりません（ファイル名かフォルダ名に置換語が含まれています）: " +
                    line);
  }
  return e;
}

}  // namespace

std::string henkan_marc_line(State& st, const std::string& line, std::int32_t ii, std::int32_t k) {
  return expand_line(st, line, ii, k).line;
}

void hozon_batch(State& st, std::int32_t ii, std::int32_t k, bool rev) {
  auto& r = st.solver.runs;
  auto& f1 = st.forms.form1_toprow;
  // 1-2.
  r.run_folder = st.app.work_folder;
  const std::string data = k >= 1 && k <= 8 ? r.batch_slot_files[std::size_t(k)][1]
                           : k == 10       ? st.app.save_file_name[1]
                                           : std::string();
  const std::string& tmpl = r.batch_make_slot_file[std::size_t(k)];
  const std::string data_folder = core::Dname_EN_nashi(data);
  // 3.
  if (!tmpl.empty() && platform::file_exists(st.plat, tmpl)) {
    // The deck's folder must exist even when the batch itself goes elsewhere. On refusal the
    // earlier batch file is not deleted, because that happens only in the other branch.
    if (data_folder.empty() || !platform::dir_exists(st.plat, data_folder)) {
      script::say(st, ii, "The folder of the data file " + data + " does not exist; no batch file was written.",
                  "データファイル " + data + " のフォルダが存在しません。バッチファイルは作成されません。");
    } else {
      std::vector<std::string> kept;
      bool failed = false;
      const std::vector<std::string> lines = template_lines(st, tmpl);
      for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string line = n < 2 ? cut_comment(lines[n]) : lines[n];
        // The test takes the first three letters in either case, so a batch line such as
        // "endlocal" also ends the template. It runs before the line limit, so an end mark after
        // exactly 20 batch lines causes no message.
        if (core::lower_ascii(line.substr(0, 3)) == "end") break;
        // The folder has to be settled before the second line is read, because a bare batch name
        // is appended to it. With the deck D:\job\a.inp and an input-folder word in the first
        // line, "run.bat" becomes D:\job\run.bat. A name with a backslash replaces both file and
        // folder, and one under four characters leaves the previous run_bat_file in place.
        if (n == 0 && names_input_folder(line)) r.run_folder = data_folder + "\\";
        if (n == 1) {
          // Blanks after the name (before a comment) are no part of it.
          while (!line.empty() && line.back() == ' ') line.pop_back();
          if (line.size() >= 4) {
            if (line.find('\\') != std::string::npos) {
              r.run_bat_file = line;
              r.run_folder = core::Dname_path_ya(line);
            } else {
              r.run_bat_file = r.run_folder + line;
            }
          }
        }
        if (n < 3) continue;
        // The limit is tested when a 21st line arrives, so exactly 20 lines pass without a
        // message; the first 20 are still written when there are more.
        if (kept.size() == 20) {
          script::Write_Message(st, ii, "バッチファイルの行数は、20行が上限です");
          break;
        }
        // An unknown word or an endless expansion spoils the batch; a "bbt" in the first slot
        // leaves it written.
        Expansion e = expand_line(st, line, ii, k);
        // The loop goes on after a bad line so that later bad lines are reported in the same pass;
        // the flag only stops the writing at the end.
        failed = failed || !e.complete;
        kept.push_back(std::move(e.line));
      }
      // 4-5.
      r.run_bat_rev_file = without_last(r.run_bat_file, 4) + "_rev.bat";
      const std::string& target = batch_target(st, rev);
      r.batch_slot_bat_file[std::size_t(k)] = target;
      // Deleting first means that a template which is empty or fails to expand leaves no older
      // batch under this name that could be run by mistake.
      platform::delete_file(st.plat, target);
      if (kept.empty()) {
        script::say(st, ii, "The batch-editing template " + tmpl + " has no batch line; no batch file was written.",
                    "バッチ編集ファイル " + tmpl + " にバッチ行がありません。バッチファイルは作成されません。");
      } else if (!failed) {
        write_batch_lines(st, target, kept);
      }
    }
  }
  // 6.
  f1.Edit22.set_text(r.run_folder);
}

std::string Define_Batch_Make_file(State& st, std::int32_t i) {
  auto& f1 = st.forms;
  const std::string& work = st.app.work_folder;
  const std::string& item3 = st.script.script_items[3];
  std::string path;
  if (item3.size() >= 5 && core::lower_ascii(item3.substr(item3.size() - 4)) == ".txt") {
    // 1. Item mode.
    path = work + "TOLVANRIX\\" + item3;
    if (platform::file_exists(st.plat, path)) {
      // The confirmation appears only for i equal to 0 in an interactive run. On the command line
      // neither this dialog nor the one for a missing file opens, so no run waits for an answer.
      if (!st.app.command_line() && i == 0)
        st.plat.dialogs.message("計算用 バッチ編集ファイル　" + path + "　存在を確認しました");
      Define_Work_Folda(st, path);
    } else {
      if (!st.app.command_line())
        st.plat.dialogs.message("計算用 バッチ編集ファイル" + path + "が存在しません。" +
                                "HELP/例題→スクリプトHELP→バッチ編集ファイルに従い、作成願います");
      // A missing template opens the batch panel and lays the form out again if a resize callback
      // is set. The missing path is still shown and returned, so a caller has to test for the file
      // itself.
      f1.form1_params.Batch_Panel2.visible = true;
      if (st.script.messages.Form1_resize_je) st.script.messages.Form1_resize_je();
    }
  } else {
    // 2. Panel mode, by the chosen solver row.
    const std::string pdrive = st.app.program_files_dir.substr(0, 3);
    // The last two rows take their template from the drive of the program files folder, for
    // example C:\TOLVATEMP, and the others from the work folder. A row not listed leaves the path
    // empty. Nothing here tests that the file exists.
    switch (st.solver.radio) {
      case SolverRadio::marc: path = work + "TOLVANRIX\\batch_make_marc.txt"; break;
      case SolverRadio::nis: path = work + "TOLVANRIX\\batch_make_nisa.txt"; break;
      case SolverRadio::nei: path = work + "TOLVANRIX\\batch_make_nei.txt"; break;
      case SolverRadio::abaq: path = work + "TOLVANRIX\\batch_make_abaq.txt"; break;
      case SolverRadio::other: path = work + "TOLVANRIX\\batch_make_other.txt"; break;
      case SolverRadio::cal: path = pdrive + "TOLVATEMP\\TOLVANRIX\\batch_make_calc.txt"; break;
      case SolverRadio::front: path = pdrive + "TOLVATEMP\\TOLVANRIX\\batch_make_front.txt"; break;
      default: break;
    }
  }
  // 3.
  f1.form1_solver.Edit23.set_text(path);
  return path;
}

void set_bat_file_name(State& st, const std::string& name) {
  st.solver.bat_file_name = name;
  st.forms.form1_solver.Edit25.set_text(name);
}

std::string Define_Work_Folda(State& st, const std::string& batch_make_m) {
  auto& f1 = st.forms.form1_toprow;
  // 1.
  f1.Edit22.set_text(st.app.work_folder);
  set_bat_file_name(st, "tolva_bat.bat");
  std::string result = st.app.work_folder;
  // The work folder and the default batch name are already set at this point, so a missing
  // template resets both boxes and does not keep the values of an earlier one.
  if (!platform::file_exists(st.plat, batch_make_m)) return result;
  const std::vector<std::string> lines = template_lines(st, batch_make_m);
  // 2.
  const std::string line1 = lines.empty() ? "" : lines[0];
  if (names_input_folder(line1)) {
    f1.Edit22.set_text("ソルバー用入力ファイル保存フォルダが、ワークとなります。");
  } else if (line1.size() >= 2 && line1[0] != '!') {
    // The closing backslash is added only when absent, so "D:\run" and "D:\run\" both give
    // "D:\run\".
    result = line1.back() == '\\' ? line1 : line1 + "\\";
    f1.Edit22.set_text(result);
  }
  // 3.
  const std::string line2 = lines.size() >= 2 ? lines[1] : "";
  if (!line2.empty() && line2[0] != '!') set_bat_file_name(st, line2);
  return result;
}

}  // namespace solver
