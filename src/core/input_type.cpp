/*
 * Works out a solver code by reading a deck line by line until a rule recognises it. Input_type
 * settles missing files and two extensions at once, then hands up to 60 lines to apply_rules; the
 * first nonzero code ends the loop. What earlier lines showed stays in one LineRules record, so
 * that a later line can be judged by it, and the codes that depend on the solver state are put
 * there before the first line.
 */
#include "core/input_type.h"

#include <fstream>
#include <string_view>

#include "core/app_state.h"
#include "core/number_format.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace core {

namespace {

constexpr int kLinesRead = 60;

bool prefix(std::string_view s, std::string_view k) { return s.substr(0, k.size()) == k; }

// The FrontISTR code the variant mark stands for.
double front_code(const core::SolverState& s) {
  if (!s.front_variant_set) return 56;
  if (s.front_variant_color == core::RColor(0, 0, 0)) return 55;
  if (s.front_variant_color == core::RColor(0, 0, 255)) return 57;
  if (s.front_variant_color == core::RColor(255, 0, 0)) return 58;
  return 56;
}

// The result field is a provisional code: a rule may set it without ending the reading, and it
// counts at the end if no line decides.
struct LineRules {
  std::string ext;
  double abaqus_or_calculix;
  double front;
  double result = 0;
  bool gpstress = false;
  bool include_line = false;
};

// The rules for one line, in their order; a code other than 0 ends the reading.
double apply_rules(LineRules& r, const std::string& raw) {
  // L keeps the blanks for searches by position; B drops them, so that "* NODE" and "*node" start
  // alike.
  const std::string L = core::lower_ascii(raw);
  std::string B;
  for (char c : L)
    if (c != ' ') B += c;
  const std::string_view b(B);
  const std::string_view B4 = b.substr(0, 4);
  const std::string& E = r.ext;
  // 1. NEi Nastran heat transfer.
  if (E == ".nas" && L.find("analy") != std::string::npos && L.find("heat") != std::string::npos) return 12;
  // 2. Matrix solver words of FrontISTR meshes and CalculiX decks.
  if (E == ".msh" || E == ".inp") {
    struct Word {
      std::string_view ext, word;
      double code;
    };
    static constexpr Word words[] = {{".msh", "pardi", 57.3}, {".msh", "spool", 57.2}, {".msh", "chole", 57.1},
                                     {".msh", "nastr", 58},   {".inp", "spool", 40.2}, {".inp", "chole", 40.1},
                                     {".inp", "*node", -1}};
    // The leftmost word in the line decides, not the order of the table; the code -1 stands for
    // abaqus_or_calculix, known only at run time.
    for (std::size_t p = 0; p + 5 < L.size(); ++p) {
      const std::string_view five = std::string_view(L).substr(p, 5);
      for (const Word& w : words)
        if (w.ext == E && w.word == five) return w.code < 0 ? r.abaqus_or_calculix : w.code;
    }
  }
  // 3. Marc keywords of a .dat deck.
  if (E == ".dat" && (prefix(b, "coordinates") || prefix(b, "elements") || prefix(b, "connectivity"))) return 20;
  // 4. ANSYS commands.
  if (prefix(b, "n,") || prefix(b, "/pre")) return 50;
  // 5. A GPSTRESS line.
  if (B4 == "gpst") r.gpstress = true;
  // 6. A FrontISTR mesh.
  if (B4 == "!nod") return r.result != 0 ? r.result : r.front;
  // 7. CalculiX and Abaqus decks.
  if (E == ".inp") {
    // The size test keeps substr from throwing on a short line. Offsets 1 and 2 let the name
    // follow asterisks: "** CalculiX" becomes "**calculix" and gives 40.
    auto at = [&](std::size_t from, std::string_view k) { return b.size() > from && b.substr(from, 4) == k; };
    if (B4 == "calc" || at(1, "calc") || at(2, "calc")) return 40;
    if (B4 == "abac" || at(1, "abaq") || at(2, "abaq")) return 30;
    // Catches a line of *node alone, which rule 2 passes over because its loop needs a character
    // after the word.
    if (prefix(b, "*node")) return r.abaqus_or_calculix;
    if (prefix(b, "*include")) {
      r.include_line = true;
      return r.abaqus_or_calculix;
    }
  }
  // 8. ELF decks.
  if (B4 == "book" || B4 == "mgsc") return 25;
  // 9. Marc keywords.
  if (prefix(b, "sizing") || prefix(b, "alloc") || prefix(b, "table")) return 20;
  // 10. The NISA analysis-type line.
  if (B4 == "anal") {
    const std::string_view l(L);
    if (l.size() >= 5 && l.substr(l.size() - 5) == "tatic") return 1;
    if (l.size() >= 5 && l.substr(l.size() - 5) == "sheat") return 2;
    // Tested after "sheat", which ends in the same four letters. The reading goes on, and a later
    // "begin b" line then gives 12 instead of 11.
    if (l.size() >= 4 && l.substr(l.size() - 4) == "heat") r.result = 3;
  }
  // 11. The NASTRAN bulk data section.
  for (std::size_t p = 0; p < 5; ++p)
    if (L.size() >= p + 7 && std::string_view(L).substr(p, 7) == "begin b") return r.result == 3 ? 12 : 11;
  return 0;
}

}  // namespace

double Input_type(State& st, const std::string& ibFile) {
  auto& s = st.solver;
  // 1. A missing file is no deck.
  if (!platform::file_exists(st.plat, ibFile)) return 0;
  // 2. ELF decks by their extension alone.
  const std::string ext = core::lower_ascii(ibFile.size() >= 4 ? ibFile.substr(ibFile.size() - 4) : ibFile);
  if (ext == ".meg" || ext == ".mai") return 25;
  // 3-4. The first 60 lines.
  const auto linux_path = platform::windows_to_linux_path(st.plat, ibFile);
  std::ifstream in(linux_path ? *linux_path : std::string(), std::ios::binary);
  // Cleared only here, so the early returns above leave the mark as it was.
  s.include_mark_blue = false;
  LineRules r{ext, s.radio == core::SolverRadio::abaq ? 30.0 : 40.0, front_code(s)};
  double code = 0;
  bool gpstress_before = false;
  std::string line;
  for (int n = 1; n <= kLinesRead && code == 0; ++n) {
    // After the end of the file, or when it did not open, the remaining rounds see empty lines,
    // which match no rule.
    if (!std::getline(in, line)) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Taken before the line is judged, so a GPSTRESS line counts only ahead of the line that ends
    // the reading.
    gpstress_before = r.gpstress;
    code = apply_rules(r, line);
  }
  if (code == 0) code = r.result;
  if (r.include_line && code != 0) s.include_mark_blue = true;
  // 6. Reports of an interactive start.
  if (!st.app.command_line()) {
    if (code == 0)
      st.plat.dialogs.message(st.english_ui ? std::string("Cannot recognize File format")
                                            : "入力ファイル特定化ができません　NASTRAN形式の場合　begin bulk　が記載されていない可能性があります。　ファイル=" + ibFile);
    else if (code == 11 && !gpstress_before)
      st.plat.dialogs.message(st.english_ui ? "Write Down GPSTRESS To File " + ibFile
                                            : "GPSTRESS　記述願います。RJ=11　ファイル=" + ibFile);
  }
  return code;
}

}  // namespace core
