#include "script/terms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/calculix_version.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/qv_values.h"
#include "core/state.h"
#include "script/array_values.h"
#include "script/expression.h"
#include "script/prepost_items.h"
#include "script/messages.h"
#include "script/pipe_values.h"
#include "script/queries.h"
#include "script/small_text.h"
#include "script/value_functions.h"
#include "core/app_state.h"
#include "core/model_tables.h"
#include "forms/TForm1_solver.h"
#include "forms/forms.h"
#include "gui/widgets.h"
#include "platform/solver_programs.h"
#include "script/script_state.h"

namespace script {
namespace {

// A flat expression holds at most this many terms (the value list's room).
constexpr int kMaxTerms = 12;

// The powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_operator(char c) {
  switch (c) {
    case '+': case '-': case '\\': case '*': case '/': case '^': case '>': case '<':
      return true;
    default:
      return false;
  }
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower_byte(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Built-in names. Each kind says which value the name reads; `arg` selects the axis, the
// attribute column or the direction where the kind needs one.
enum class Kind : std::uint8_t {
  Nsel, Esel, Nodemax, Nodemin, Nodemax_v, Nodemin_v, Nodemax_s, Nodemin_s, Nodemaxmin_s,
  ElemCount, Elemmax_s, Elemmin_s, Xyzmax_s, Xyzmin_s, Xyzmax_min_s,
  Attribute,    // property, material or type range of the selected elements
  Card,         // values of the node or element being written by a card writer
  PrePost,      // items of the running PrePost button
  ScriptVersion,
  ProgVersion,
  CcxVersion,
};

struct Builtin {
  std::string_view name;
  Kind kind;
  std::int8_t arg;
};

constexpr std::array kBuiltinRows{
    Builtin{"nsel", Kind::Nsel, 0},
    Builtin{"esel", Kind::Esel, 0},
    Builtin{"nodemax", Kind::Nodemax, 0},
    Builtin{"nodemin", Kind::Nodemin, 0},
    Builtin{"nodemax_v", Kind::Nodemax_v, 0},
    Builtin{"nodemin_v", Kind::Nodemin_v, 0},
    Builtin{"nodemax_s", Kind::Nodemax_s, 0},
    Builtin{"nodemin_s", Kind::Nodemin_s, 0},
    Builtin{"nodemaxmin_s", Kind::Nodemaxmin_s, 0},
    Builtin{"nodeminmax_s", Kind::Nodemaxmin_s, 0},
    Builtin{"nmaxmin_s", Kind::Nodemaxmin_s, 0},
    Builtin{"nminmax_s", Kind::Nodemaxmin_s, 0},
    Builtin{"elemmax", Kind::ElemCount, 0},
    Builtin{"elemmax_s", Kind::Elemmax_s, 0},
    Builtin{"elemmin_s", Kind::Elemmin_s, 0},
    Builtin{"xmax_s", Kind::Xyzmax_s, 1},
    Builtin{"ymax_s", Kind::Xyzmax_s, 2},
    Builtin{"zmax_s", Kind::Xyzmax_s, 3},
    Builtin{"xmin_s", Kind::Xyzmin_s, 1},
    Builtin{"ymin_s", Kind::Xyzmin_s, 2},
    Builtin{"zmin_s", Kind::Xyzmin_s, 3},
    Builtin{"xmai_s", Kind::Xyzmax_min_s, 1},
    Builtin{"ymai_s", Kind::Xyzmax_min_s, 2},
    Builtin{"zmai_s", Kind::Xyzmax_min_s, 3},
    Builtin{"xmaxmin_s", Kind::Xyzmax_min_s, 1},
    Builtin{"ymaxmin_s", Kind::Xyzmax_min_s, 2},
    Builtin{"zmaxmin_s", Kind::Xyzmax_min_s, 3},
    Builtin{"xminmax_s", Kind::Xyzmax_min_s, 1},
    Builtin{"yminmax_s", Kind::Xyzmax_min_s, 2},
    Builtin{"zminmax_s", Kind::Xyzmax_min_s, 3},
    Builtin{"xmaxmin_h", Kind::Xyzmax_min_s, -1},
    Builtin{"ymaxmin_h", Kind::Xyzmax_min_s, -2},
    Builtin{"zmaxmin_h", Kind::Xyzmax_min_s, -3},
    Builtin{"xminmax_h", Kind::Xyzmax_min_s, -1},
    Builtin{"yminmax_h", Kind::Xyzmax_min_s, -2},
    Builtin{"zminmax_h", Kind::Xyzmax_min_s, -3},
    Builtin{"realmax_s", Kind::Attribute, 1},
    Builtin{"realmin_s", Kind::Attribute, -1},
    Builtin{"matmax_s", Kind::Attribute, 2},
    Builtin{"matmin_s", Kind::Attribute, -2},
    Builtin{"typemax_s", Kind::Attribute, 3},
    Builtin{"typemin_s", Kind::Attribute, -3},
    Builtin{"n_num", Kind::Card, 0},
    Builtin{"n_temp", Kind::Card, 0},
    Builtin{"n_tmp", Kind::Card, 0},
    Builtin{"n_tempj", Kind::Card, 0},
    Builtin{"n_mpj", Kind::Card, 0},
    Builtin{"nodex", Kind::Card, 0},
    Builtin{"nodey", Kind::Card, 0},
    Builtin{"nodez", Kind::Card, 0},
    Builtin{"nodeux", Kind::Card, 0},
    Builtin{"nodeuy", Kind::Card, 0},
    Builtin{"nodeuz", Kind::Card, 0},
    Builtin{"nodetx", Kind::Card, 0},
    Builtin{"nodety", Kind::Card, 0},
    Builtin{"nodetz", Kind::Card, 0},
    Builtin{"nodett", Kind::Card, 0},
    Builtin{"nodehx", Kind::Card, 0},
    Builtin{"nodehy", Kind::Card, 0},
    Builtin{"nodehz", Kind::Card, 0},
    Builtin{"e_num", Kind::Card, 0},
    Builtin{"e_mat", Kind::Card, 0},
    Builtin{"e_real", Kind::Card, 0},
    Builtin{"e_type", Kind::Card, 0},
    Builtin{"elm1", Kind::Card, 0},
    Builtin{"elm2", Kind::Card, 0},
    Builtin{"elm3", Kind::Card, 0},
    Builtin{"elm4", Kind::Card, 0},
    Builtin{"elm5", Kind::Card, 0},
    Builtin{"elm6", Kind::Card, 0},
    Builtin{"elm7", Kind::Card, 0},
    Builtin{"elm8", Kind::Card, 0},
    Builtin{"elemx", Kind::Card, 0},
    Builtin{"elemy", Kind::Card, 0},
    Builtin{"elemz", Kind::Card, 0},
    Builtin{"e_item_x1", Kind::PrePost, 0},
    Builtin{"e_item_x2", Kind::PrePost, 0},
    Builtin{"e_item_n1", Kind::PrePost, 0},
    Builtin{"e_item_n2", Kind::PrePost, 0},
    Builtin{"e_item_d1", Kind::PrePost, 0},
    Builtin{"e_item_d2", Kind::PrePost, 0},
    Builtin{"e_text_x1", Kind::PrePost, 0},
    Builtin{"e_text_x2", Kind::PrePost, 0},
    Builtin{"e_text_x3", Kind::PrePost, 0},
    Builtin{"e_kariset", Kind::PrePost, 0},
    Builtin{"e_scriptv", Kind::ScriptVersion, 0},
    Builtin{"e_version", Kind::ProgVersion, 0},
    Builtin{"e_ccx_chk", Kind::CcxVersion, 0},
};

// The same rows sorted by name, searched by bisection.
constexpr auto kBuiltins = [] {
  auto rows = kBuiltinRows;
  std::sort(rows.begin(), rows.end(),
            [](const Builtin& a, const Builtin& b) { return a.name < b.name; });
  return rows;
}();
static_assert(std::all_of(kBuiltins.begin(), kBuiltins.end(),
                          [](const Builtin& b) {
                            return b.name.size() >= 4 && b.name.size() <= 12 &&
                                   std::string_view("emnrtxyz").find(b.name[0]) !=
                                       std::string_view::npos;
                          }),
              "find_builtin's quick test must let every built-in name through");
static_assert(std::adjacent_find(kBuiltins.begin(), kBuiltins.end(),
                                 [](const Builtin& a, const Builtin& b) {
                                   return a.name == b.name;
                                 }) == kBuiltins.end(),
              "a built-in name is listed twice");

const Builtin* find_builtin(std::string_view lowered) {
  // Every built-in name is 4 to 12 bytes long and begins with one of a few letters; most
  // variable names are not looked up at all.
  if (lowered.size() < 4 || lowered.size() > 12) return nullptr;
  switch (lowered[0]) {
    case 'e': case 'm': case 'n': case 'r': case 't': case 'x': case 'y': case 'z':
      break;
    default:
      return nullptr;
  }
  auto it = std::lower_bound(kBuiltins.begin(), kBuiltins.end(), lowered,
                             [](const Builtin& b, std::string_view s) { return b.name < s; });
  return (it != kBuiltins.end() && it->name == lowered) ? &*it : nullptr;
}

// A built-in name whose owner is not part of this build yet: said plainly, never a made-up value.
void not_available(State& st, std::int32_t i, std::string_view name) {
  const std::string n(name);
  eval_error(st, i, "Error  " + n + " is not available in this build",
             "エラー　" + n + " はこの版では利用できません");
}

// Value of a PrePost name: the readers of the running button's controls.
double prepost_value(State& st, std::int32_t i, std::string_view name) {
  if (name == "e_kariset") return kari_settei(st);
  const std::int32_t n = name.back() - '0';
  const std::string_view family = name.substr(0, 7);
  if (family == "e_item_") {
    switch (name[7]) {
      case 'x': return e_item_x1(st, i, n);
      case 'n': return e_item_x1(st, i, 10 + n);
      default: return e_item_d1(st, i, n);
    }
  }
  return e_text_x1(st, i, n);
}

// Value of a card word: the node or element the card writers are writing (or the sample of a
// card command). False for the words whose values this build does not keep.
bool card_value(const State& st, std::string_view name, double& v) {
  const auto& p = st.output_plan;
  const auto& w = p.xyz_work;
  if (name == "n_num") v = p.card_node_no;
  else if (name == "n_temp" || name == "n_tmp") v = p.card_node_tmp;
  else if (name == "n_tempj" || name == "n_mpj") v = p.card_node_j;
  else if (name.size() == 5 && name.substr(0, 4) == "node" && name[4] >= 'x' && name[4] <= 'z') v = w[std::size_t(1 + name[4] - 'x')];
  else if (name.size() == 6 && (name.substr(0, 5) == "nodeu" || name.substr(0, 5) == "nodet") && name[5] >= 'x' &&
           name[5] <= 'z')
    v = w[std::size_t(7 + name[5] - 'x')];
  else if (name == "nodett") v = std::sqrt(w[7] * w[7] + w[8] * w[8] + w[9] * w[9]);
  else if (name.size() == 6 && name.substr(0, 5) == "nodeh" && name[5] >= 'x' && name[5] <= 'z')
    v = w[std::size_t(1 + name[5] - 'x')] + w[std::size_t(7 + name[5] - 'x')];
  else if (name == "e_num") v = p.card_elem_no;
  else if (name == "e_mat") v = p.card_elem_mat;
  else if (name == "e_real") v = p.card_elem_real;
  else if (name == "e_type") v = p.card_elem_type;
  else if (name.size() == 4 && name.substr(0, 3) == "elm" && name[3] >= '1' && name[3] <= '8') v = p.card_elem_nodes[std::size_t(name[3] - '0')];
  else return false;
  return true;
}

// Value of a built-in name; false when it cannot be given (reported already).
bool builtin_value(State& st, std::int32_t i, const Builtin& b, double& v) {
  switch (b.kind) {
    case Kind::Nsel: v = Nsel_s(st); return true;
    case Kind::Esel: v = Elem_sel(st); return true;
    case Kind::Nodemax: v = Nodemax(st); return true;
    case Kind::Nodemin: v = Nodemin(st); return true;
    case Kind::Nodemax_v: v = Nodemax_v(st); return true;
    case Kind::Nodemin_v: v = Nodemin_v(st); return true;
    case Kind::Nodemax_s: v = Nodemax_s(st, i); return true;
    case Kind::Nodemin_s: v = Nodemin_s(st, i); return true;
    case Kind::Nodemaxmin_s: v = Nodemaxmin_s(st, i); return true;
    case Kind::ElemCount: v = st.model.elem_count; return true;
    case Kind::Elemmax_s: v = Elemmax_s(st); return true;
    case Kind::Elemmin_s: v = Elemmin_s(st); return true;
    case Kind::Xyzmax_s: v = xyzmax_s(st, i, b.arg); return true;
    case Kind::Xyzmin_s: v = xyzmin_s(st, i, b.arg); return true;
    case Kind::Xyzmax_min_s: v = xyzmax_min_s(st, i, b.arg); return true;
    case Kind::ScriptVersion: v = st.script.dispatch.script_version; return true;
    case Kind::ProgVersion: v = st.app.prog_version; return true;
    case Kind::PrePost: v = prepost_value(st, i, b.name); return true;
    case Kind::Card:
      if (card_value(st, b.name, v)) return true;
      // The centre of the element being written, in the current system.
      if (b.name.size() == 5 && b.name.substr(0, 4) == "elem" && b.name[4] >= 'x' && b.name[4] <= 'z') {
        const std::int32_t e = st.output_plan.card_elem_no;
        v = zahyou_gete(st, i, e, e, 1, std::int32_t(1 + b.name[4] - 'x'));
        return true;
      }
      break;
    case Kind::CcxVersion:  // the installed CalculiX: the larger code of the two program rows
      {
      const auto& f1 = st.forms.form1_solver;
      v = std::max(core::calc_2_8_check(st, 1, f1.E_CAL.text()), core::calc_2_8_check(st, 2, f1.E_Spooles.text()));
      // Rows left empty: the CalculiX that the install search finds on the PATH.
      if (v == 0 && f1.E_CAL.text().empty() && f1.E_Spooles.text().empty()) {
        const std::string on_path = platform::solver_program_on_path(platform::SolverProgram::calculix);
        if (!on_path.empty()) v = core::calculix_version_code(st, on_path);
      }
    }
      return true;
    case Kind::Attribute: v = zokuseimax_s(st, b.arg); return true;
  }
  not_available(st, i, b.name);
  return false;
}

// Loop variable of an active loop; the first active level with the name wins.
bool loop_value(const State& st, std::string_view term, double& v) {
  const RunState& run = st.script.run;
  for (int n = 1; n <= loop_level_count; ++n) {
    if (run.loop_active[n] == 1 && run.loop_var_names[n] == term) {
      v = run.loop_value(n);
      return true;
    }
  }
  return false;
}

// Array element reference: the name is the text in front of the last "[" that stands at the
// third byte or later and does not follow "]".
bool array_value(State& st, std::int32_t i, std::string_view term, double& v) {
  const NamesState& names = st.script.names;
  if (names.script_array_count <= 0) return false;
  std::size_t at = std::string_view::npos;
  for (std::size_t k = 2; k < term.size(); ++k)
    if (term[k] == '[' && term[k - 1] != ']') at = k;
  if (at == std::string_view::npos) return false;
  const std::int32_t a = names.script_array_names.find(term.substr(0, at), names.script_array_count);
  if (a <= 0) return false;
  v = Hai_to_Float(st, i, a, term);
  return true;
}

void report_undefined(State& st, std::int32_t i, std::string_view term, std::string_view buf,
                      int term_count, int position) {
  if (i < 0) return;
  std::string items;
  for (int k = 0; k <= 8; ++k) {
    items += ',';
    items += st.script.script_items[std::size_t(k)];
  }
  const std::string t(term), b(buf), n = std::to_string(term_count);
  say(st, i, "Error Error   Parametor or Temporary " + t + "　is not defined. " + items + " " + b,
      "エラー   パラメータ　または　変数 " + t + "　が未定義です。" + items + " " + b + "  " + n +
          "  " + items + " " + std::to_string(position) + " " + n);
}

// r to the power v, as the "^" operator combines them; false after a refusal (reported).
bool power(State& st, std::int32_t i, double& r, double v) {
  if (v < 1 && r < 0) {
    // Reported, then computed with the magnitude.
    eval_error(st, i, "Error Error.  " + core::float_to_str(r) + "is not integer.",
               "エラー   " + core::float_to_str(r) + "が正数でありません");
  }
  if (v < 1) r = std::fabs(r);
  if (v == 0) {
    r = 1;
    return true;
  }
  if (r == 0 && v > 0) {
    r = 0;
    return true;
  }
  const bool whole = std::isfinite(v) && v == std::floor(v);
  if (!whole && r < 0) {
    // A negative base with a fractional exponent of 1 or more has no real power.
    eval_error(st, i, "Error Error.  " + core::float_to_str(r) + "is not integer.",
               "エラー   " + core::float_to_str(r) + "が正数でありません");
    return false;
  }
  if (r == 0) {  // only a negative exponent is left: 1 / 0
    eval_error(st, i, "ERROR ERROR divide by 0   /0.", "エラー   ０で割られています");
    return false;
  }
  if (!whole) {
    r = std::exp(v * std::log(r));
    return true;
  }
  const double count = std::fabs(v);
  if (count > 1024) {
    // Repeated multiplication would only run into an overflow or underflow slowly.
    r = std::pow(r, v);
    return true;
  }
  double p = r;
  for (int k = 1; k < int(count); ++k) p *= r;
  r = v < 0 ? 1.0 / p : p;
  return true;
}

}  // namespace

bool read_real(std::string_view s, double& v) {
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  if (b == e) return false;
  const char* p = s.data() + b;
  const char* end = s.data() + e;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // A digit or a point must follow: no "inf", no "nan", no second sign.
  if (p == end || !(is_digit(*p) || *p == '.')) return false;
  // Up to 15 digits with a point and no exponent: the digits are an exact integer, and one
  // division by an exact power of ten rounds the value correctly.
  {
    std::uint64_t mantissa = 0;
    int digits = 0, decimals = -1;
    const char* q = p;
    for (; q != end; ++q) {
      if (is_digit(*q)) {
        if (++digits > 15) break;
        mantissa = mantissa * 10 + std::uint64_t(*q - '0');
        if (decimals >= 0) ++decimals;
      } else if (*q == '.' && decimals < 0) {
        decimals = 0;
      } else {
        break;
      }
    }
    if (q == end && digits > 0) {
      const double x = decimals > 0 ? double(mantissa) / kPow10[decimals] : double(mantissa);
      v = negative ? -x : x;
      return true;
    }
    // Only more digits or an exponent can still make one number of the text.
    if (q != end && !is_digit(*q) && *q != 'e' && *q != 'E') return false;
  }
  double x = 0;
  const auto res = std::from_chars(p, end, x, std::chars_format::general);
  if (res.ptr != end) return false;
  if (res.ec == std::errc::result_out_of_range) {
    // Too small reads as 0; too large is no number that can be used.
    const char* ex = std::find_if(p, end, [](char c) { return c == 'e' || c == 'E'; });
    if (ex == end || ex + 1 == end || ex[1] != '-') return false;
    x = 0;
  } else if (res.ec != std::errc()) {
    return false;
  }
  v = negative ? -x : x;
  return true;
}

std::size_t short_general_text(double v, char (&buf)[40]) {
  if (v == 0) {
    buf[0] = '0';
    return 1;
  }
  const double m = std::fabs(v);
  if (!(m >= 1e-4 && m < 1e15)) return 0;  // exponent notation, NaN and the infinities
  // Scale to 15 digits before the point: p = m * 10^k with 1e14 <= p < 1e15. The product of two
  // exact doubles below 2^50 is off by at most 1/16, so its rounding is that of the exact value
  // unless its fraction lies that close to one half, or p that close to the ends of the range.
  // First guess of k from the binary exponent, then one step either way.
  const int e2 = int((std::bit_cast<std::uint64_t>(m) >> 52) & 0x7ff) - 1023;
  int k = std::clamp(14 - int(std::floor(e2 * 0.30102999566398120)), 0, 22);
  double p = m * kPow10[k];
  if (p < 1e14 && k < 22)
    p = m * kPow10[++k];
  else if (p >= 1e15 && k > 0)
    p = m * kPow10[--k];
  if (p < 1e14 + 1 || p >= 1e15 - 1) return 0;
  const double whole = std::floor(p);
  const double fraction = p - whole;
  if (std::fabs(fraction - 0.5) <= 0.07) return 0;
  std::uint64_t q = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
  char digits[15];
  // Three groups of five digits, each split with 32-bit arithmetic.
  for (int group = 2; group >= 0; --group, q /= 100000) {
    std::uint32_t r = std::uint32_t(q % 100000);
    for (int d = group * 5 + 4; d >= group * 5; --d, r /= 10) digits[d] = char('0' + r % 10);
  }
  int last = 14;  // last digit to write: trailing zeros after the point are dropped
  const int e = 14 - k;  // decimal exponent of the first digit
  while (last > e && last > 0 && digits[last] == '0') --last;
  std::size_t n = 0;
  if (v < 0) buf[n++] = '-';
  if (e >= 0) {
    for (int d = 0; d <= e; ++d) buf[n++] = digits[d];
    if (last > e) {
      buf[n++] = '.';
      for (int d = e + 1; d <= last; ++d) buf[n++] = digits[d];
    }
  } else {
    buf[n++] = '0';
    buf[n++] = '.';
    for (int z = -1; z > e; --z) buf[n++] = '0';
    for (int d = 0; d <= last; ++d) buf[n++] = digits[d];
  }
  return n;
}

bool is_general_text(std::string_view t) {
  const std::size_t n = t.size();
  std::size_t k = (n > 0 && t[0] == '-') ? 1 : 0;
  const std::size_t int_begin = k;
  while (k < n && is_digit(t[k])) ++k;
  const std::size_t int_digits = k - int_begin;
  if (int_digits == 0 || int_digits > 15) return false;
  const bool zero_int = t[int_begin] == '0';
  if (zero_int && int_digits > 1) return false;  // a leading zero
  if (k == n) return !(zero_int && int_begin == 1);  // "0" is written without a sign
  if (t[k] != '.') return false;
  const std::size_t frac_begin = ++k;
  while (k < n && is_digit(t[k])) ++k;
  if (k != n || k == frac_begin || t[n - 1] == '0') return false;
  if (!zero_int) return int_digits + (n - frac_begin) <= 15;
  std::size_t first = frac_begin;
  while (t[first] == '0') ++first;  // a digit other than 0 ends the text
  return first - frac_begin <= 3 && n - first <= 15;  // 0.0001 and above
}

std::int32_t round_half_even(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(r);
}

void eval_error(State& st, std::int32_t i, const std::string& en, const std::string& ja) {
  if (i >= 0) say(st, i, en, ja);
  st.script_error = true;
  st.stop_flag = true;
}

double Buf_To_Float_2x(State& st, std::int32_t i, std::string_view buf) {
  // 1. Empty text, or a plain number as a whole.
  if (buf.empty()) return 0.0;
  double whole = 0;
  if (read_real(buf, whole)) return whole;

  // 2. Splitting into terms; term texts are lowered (a copy is made only when a capital letter
  // is there to lower).
  struct Term {
    std::uint32_t begin, end;
    char op;
  };
  std::array<Term, kMaxTerms> terms;
  int count = 1;
  terms[0] = {0, 0, '*'};
  bool capitals = buf[0] >= 'A' && buf[0] <= 'Z';
  for (std::size_t k = 1; k < buf.size(); ++k) {
    const char c = buf[k];
    if (!is_operator(c)) {
      capitals |= c >= 'A' && c <= 'Z';
      continue;
    }
    const char p = buf[k - 1];
    if (c == '-') {
      if (is_operator(p)) continue;  // the sign of the number that follows
      if ((p == 'e' || p == 'E') && is_digit(k >= 2 ? buf[k - 2] : p)) continue;  // 1.5e-6
    }
    terms[std::size_t(count - 1)].end = std::uint32_t(k);
    if (count == kMaxTerms) {
      eval_error(st, i,
                 "ERROR  Too many terms in one expression (12 at most)  " + std::string(buf),
                 "エラー　１つの式の項が多過ぎます（12項まで）  " + std::string(buf));
      return kUndefined;
    }
    terms[std::size_t(count++)] = {std::uint32_t(k + 1), 0, c};
  }
  terms[std::size_t(count - 1)].end = std::uint32_t(buf.size());
  SmallText lowered_copy;
  std::string_view text = buf;
  if (capitals) {
    char* lowered = lowered_copy.resize_for_overwrite(buf.size());
    for (std::size_t k = 0; k < buf.size(); ++k) lowered[k] = lower_byte(buf[k]);
    text = lowered_copy.view();
  }

  // 3. Resolving every term; an undefined one ends the evaluation.
  std::array<double, kMaxTerms> values;
  const NamesState& names = st.script.names;
  for (int t = 0; t < count; ++t) {
    const Term& tm = terms[std::size_t(t)];
    const std::string_view term = text.substr(tm.begin, tm.end - tm.begin);
    double& v = values[std::size_t(t)];
    if (loop_value(st, term, v)) continue;
    if (read_real(term, v)) continue;
    if (const Builtin* b = find_builtin(term)) {
      if (!builtin_value(st, i, *b, v)) return kUndefined;
      continue;
    }
    // The exchanger's design values; the pipe-section values need the pipe command's geometry.
    if (term.ends_with("_qv_ovant") || term.starts_with("upipe_xy_qv[")) {
      if (core::qv_named_value(st, term, v)) continue;
      if (pipe_named_value(st, term, v)) continue;
    }
    if (std::int32_t row = names.script_var_names.find(term, names.script_var_count); row > 0) {
      v = names.script_var_values[std::size_t(row)];
      continue;
    }
    if (std::int32_t row = names.param_names.find(term, names.param_count); row > 0) {
      v = names.param_values[std::size_t(row)];
      continue;
    }
    if (array_value(st, i, term, v)) continue;
    report_undefined(st, i, term, buf, count, t + 1);
    st.script_error = true;
    st.stop_flag = true;
    return kUndefined;
  }

  // 4. Combining strictly from left to right.
  double r = 1.0;
  for (int t = 0; t < count; ++t) {
    const double v = values[std::size_t(t)];
    switch (terms[std::size_t(t)].op) {
      case '*': r *= v; break;
      case '/':
        if (v == 0) {
          eval_error(st, i, "ERROR ERROR divide by 0   /0.", "エラー   ０で割られています");
          return kUndefined;
        }
        r /= v;
        break;
      case '\\': {
        const std::int32_t a = Roundoff(r), d = Roundoff(v);
        if (d == 0) {
          eval_error(st, i, "ERROR ERROR divide by 0   \\0.", "エラー   ０で割られています（\\）");
          return kUndefined;
        }
        r = d == -1 ? 0.0 : double(a % d);  // remainder with the sign of the dividend
        break;
      }
      case '+': r += v; break;
      case '-': r -= v; break;
      case '>': r = r > v ? r : v; break;
      case '<': r = r < v ? r : v; break;
      case '^':
        if (!power(st, i, r, v)) return kUndefined;
        break;
    }
  }
  if (!std::isfinite(r)) {
    // An overflow (1e308*10, 10^400) has no value a model could use.
    eval_error(st, i, "ERROR  Value out of range  " + std::string(buf),
               "エラー   値が範囲外です  " + std::string(buf));
    return kUndefined;
  }
  return r;
}

}  // namespace script
