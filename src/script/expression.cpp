#include "script/expression.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <limits>
#include <string_view>

#include "core/number_format.h"
#include "core/state.h"
#include "script/item_checks.h"
#include "script/small_text.h"
#include "script/terms.h"
#include "script/value_functions.h"
#include "script/script_state.h"

namespace script {
namespace {

constexpr double kPi = 3.141592653589793;
// Evaluations may nest (an index text; a query that evaluates an item of its line); a chain
// deeper than this can only be a query asking for itself.
constexpr std::int32_t kMaxDepth = 16;

inline bool is_operator(char c) {
  switch (c) {
    case '+': case '-': case '\\': case '*': case '/': case '^': case '>': case '<':
      return true;
    default:
      return false;
  }
}
char lower_byte(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

enum class Fn : std::uint8_t {
  Sin, Cos, Tan, Cot, Asi, Aco, Ata, Abs, Sgn, Inx, Inz, Flx, Ffn,
  Xxn, Yyn, Zzn, Xxj, Yyj, Zzj, Xxe, Yye, Zze,
};

struct Function {
  std::string_view name;  // three letters and "("
  Fn fn;
  bool wrapped;  // gets its own parentheses before the operators are wrapped
};

constexpr std::array kFunctions{
    Function{"sin(", Fn::Sin, true}, Function{"cos(", Fn::Cos, true},
    Function{"tan(", Fn::Tan, true}, Function{"asi(", Fn::Asi, true},
    Function{"aco(", Fn::Aco, true}, Function{"ata(", Fn::Ata, true},
    Function{"cot(", Fn::Cot, true}, Function{"abs(", Fn::Abs, true},
    Function{"inx(", Fn::Inx, true}, Function{"inz(", Fn::Inz, true},
    Function{"ffn(", Fn::Ffn, true}, Function{"xxn(", Fn::Xxn, true},
    Function{"yyn(", Fn::Yyn, true}, Function{"zzn(", Fn::Zzn, true},
    Function{"xxj(", Fn::Xxj, true}, Function{"yyj(", Fn::Yyj, true},
    Function{"zzj(", Fn::Zzj, true}, Function{"xxe(", Fn::Xxe, true},
    Function{"yye(", Fn::Yye, true}, Function{"zze(", Fn::Zze, true},
    Function{"sgn(", Fn::Sgn, false}, Function{"flx(", Fn::Flx, false},
};

constexpr std::uint32_t pack(char a, char b, char c, char d) {
  return std::uint32_t(std::uint8_t(a)) | std::uint32_t(std::uint8_t(b)) << 8 |
         std::uint32_t(std::uint8_t(c)) << 16 | std::uint32_t(std::uint8_t(d)) << 24;
}

constexpr auto kFunctionCodes = [] {
  std::array<std::uint32_t, kFunctions.size()> codes{};
  for (std::size_t k = 0; k < kFunctions.size(); ++k) {
    const std::string_view n = kFunctions[k].name;
    codes[k] = pack(n[0], n[1], n[2], n[3]);
  }
  return codes;
}();

// The function named by the four bytes at p (three letters and "("), compared as given: the
// wrapping step is case-sensitive, the reduction lowers first.
const Function* find_function(const char* p) {
  const std::uint32_t code = pack(p[0], p[1], p[2], p[3]);
  for (std::size_t k = 0; k < kFunctionCodes.size(); ++k)
    if (kFunctionCodes[k] == code) return &kFunctions[k];
  return nullptr;
}

void say_unbalanced(State& st, std::int32_t i, std::string_view buf) {
  const std::string b(buf);
  eval_error(st, i, "ERROR  " + b + "  Usage of () is wrong",
             "エラー   " + b + "　の、括弧に不整合があります。");
}

// Tangent and cotangent refuse angles within 0.005 degrees of 90 or 270 (plus whole turns);
// `half_turn` also refuses those near 0 and 180, where the cotangent has no value.
bool near_pole(double a, bool half_turn) {
  const double hundredths = std::nearbyint(std::fabs(a * 100));
  const double m = std::fmod(hundredths, 36000.0);
  if (m == 9000 || m == 27000) return true;
  return half_turn && (m == 0 || m == 18000);
}

// Fractional part of |a|, exact for a value written with one to three decimals.
double fraction(double a) {
  const std::string t = core::float_to_str(a);
  const std::size_t n = t.size();
  for (std::size_t digits = 1; digits <= 3; ++digits) {
    if (n < digits + 1 || t[n - digits - 1] != '.') continue;
    std::int32_t value = 0;
    bool ok = true;
    for (std::size_t k = n - digits; k < n; ++k) {
      if (t[k] < '0' || t[k] > '9') ok = false;
      value = value * 10 + (t[k] - '0');
    }
    if (ok) return value / (digits == 1 ? 10.0 : digits == 2 ? 100.0 : 1000.0);
  }
  const double m = std::fabs(a);
  return m - std::floor(m);
}

// Floor or ceiling as a 32-bit integer; a value beyond that range is refused.
bool whole_part(State& st, std::int32_t i, std::string_view name, double a, double w, double& v) {
  if (!(w >= -2147483648.0 && w <= 2147483647.0)) {
    const std::string n(name), t = core::float_to_str(a);
    eval_error(st, i, "Error    " + n + t + ")is out of the integer range",
               "エラー   " + n + t + ")は、整数の範囲外です");
    return false;
  }
  v = w;
  return true;
}

// The node (by number) and element (by row) coordinate functions: the number, rounded halves to
// even, is passed negated so that a missing node is reported.
double entity_coordinate(State& st, std::int32_t i, Fn fn, double a) {
  const std::int32_t n = std::max(round_half_even(a), -std::numeric_limits<std::int32_t>::max());
  switch (fn) {
    case Fn::Xxn: return zahyou_getn(st, i, -n, -n, 1, 1);
    case Fn::Yyn: return zahyou_getn(st, i, -n, -n, 1, 2);
    case Fn::Zzn: return zahyou_getn(st, i, -n, -n, 1, 3);
    case Fn::Xxj: return zahyou_getn(st, i, -n, -n, 1, -1);
    case Fn::Yyj: return zahyou_getn(st, i, -n, -n, 1, -2);
    case Fn::Zzj: return zahyou_getn(st, i, -n, -n, 1, -3);
    case Fn::Xxe: return zahyou_gete(st, i, -n, -n, 1, 1);
    case Fn::Yye: return zahyou_gete(st, i, -n, -n, 1, 2);
    default: return zahyou_gete(st, i, -n, -n, 1, 3);
  }
}

// Applies function f to the group value a; false after a refusal (reported).
bool apply_function(State& st, std::int32_t i, const Function& f, double a, double& v) {
  switch (f.fn) {
    case Fn::Sin: v = std::sin(a / 180 * kPi); return true;
    case Fn::Cos: v = std::cos(a / 180 * kPi); return true;
    case Fn::Tan:
    case Fn::Cot: {
      const bool cot = f.fn == Fn::Cot;
      if (near_pole(a, cot)) {
        const std::string t = core::float_to_str(a);
        if (!cot || near_pole(a, false))
          eval_error(st, i, "Error    tan(" + t + ")is not accetable",
                     "エラー   tan(" + t + ")は、範囲外で算出できません");
        else
          eval_error(st, i, "Error    cot(" + t + ")is not acceptable",
                     "エラー   cot(" + t + ")は、範囲外で算出できません");
        return false;
      }
      const double t = std::tan(a / 180 * kPi);
      v = cot ? 1 / t : t;
      return true;
    }
    case Fn::Asi:
    case Fn::Aco:
      if (!(a >= -1 && a <= 1)) {
        eval_error(st, i, "Error Less than -1 or greater than 1 is not acceptable",
                   "エラー   -1より小さい値 または　1より大きい値　です。");
        return false;
      }
      v = (f.fn == Fn::Asi ? std::asin(a) : std::acos(a)) * 180 / kPi;
      return true;
    case Fn::Ata: v = std::atan(a) * 180 / kPi; return true;
    case Fn::Abs: v = std::fabs(a); return true;
    case Fn::Sgn: v = core::Sgn(a); return true;
    case Fn::Inx: return whole_part(st, i, f.name, a, std::floor(a), v);
    case Fn::Inz: return whole_part(st, i, f.name, a, std::ceil(a), v);
    case Fn::Flx:
    case Fn::Ffn: v = fraction(a); return true;
    default: v = entity_coordinate(st, i, f.fn, a); return true;
  }
}

// Step 2: index texts in brackets become whole numbers, and "(-" becomes "(0-". The text is
// scanned from its end, so the result is built reversed and turned round at the end.
bool rewrite_indices(State& st, std::int32_t i, std::string_view buf, SmallText& out) {
  SmallText& rev = out;
  rev.clear();
  rev.reserve(buf.size() + 8);
  std::size_t end_mark = std::string_view::npos;  // the "]" closing the index text, in rev
  for (std::size_t k = buf.size(); k-- > 0;) {
    const char c = buf[k];
    if (c == ']') {
      rev.push_back(c);
      end_mark = rev.size() - 1;
    } else if (c == '[') {
      if (end_mark != std::string_view::npos && rev.size() > end_mark + 1) {
        std::string index;
        for (std::size_t m = rev.size(); m-- > end_mark + 1;) index.push_back(rev[m]);
        if (!Intcheck(index)) {
          const std::string whole = std::to_string(Buf_to_Int(st, i, index));
          if (st.script_error) return false;
          rev.truncate(end_mark + 1);
          for (std::size_t m = whole.size(); m-- > 0;) rev.push_back(whole[m]);
        }
      }
      // The next "[" to the left belongs to a text that ends at another "]".
      end_mark = std::string_view::npos;
      rev.push_back(c);
    } else if (c == '(') {
      if (!rev.empty() && rev.back() == '-') rev.push_back('0');
      rev.push_back(c);
    } else {
      rev.push_back(c);
    }
  }
  std::reverse(rev.data(), rev.data() + rev.size());
  return true;
}

// Step 2 for a text without brackets: only "(-" becomes "(0-".
void insert_sign_zeros(std::string_view buf, SmallText& out) {
  out.clear();
  out.reserve(buf.size() + 8);
  std::size_t copied = 0;
  for (std::size_t k = buf.find("(-"); k != std::string_view::npos; k = buf.find("(-", k + 1)) {
    out.append(buf.substr(copied, k + 1 - copied));
    out.push_back('0');
    copied = k + 1;
  }
  out.append(buf.substr(copied));
}

bool balanced(std::string_view t) {
  std::ptrdiff_t round = 0, square = 0;
  for (char c : t) {
    round += (c == '(') - (c == ')');
    square += (c == '[') - (c == ']');
  }
  return round == 0 && square == 0;
}

// Step 4: every call of a wrapped function gets one more pair of parentheses. Calls nested in
// the argument of a wrapped call are passed over.
void wrap_functions(std::string_view in, SmallText& out) {
  out.clear();
  out.reserve(in.size() + 16);
  const std::size_t n = in.size();
  std::size_t copied = 0, from = 0;
  while (n >= 6) {
    std::size_t p = from, close = std::string_view::npos;
    for (; p + 6 <= n; ++p) {
      if (in[p + 3] != '(') continue;
      const Function* f = find_function(in.data() + p);
      if (!f || !f->wrapped) continue;
      int depth = 0;
      for (std::size_t k = p + 4; k < n; ++k) {
        if (in[k] == '(') {
          ++depth;
        } else if (in[k] == ')') {
          if (depth == 0) {
            close = k;
            break;
          }
          --depth;
        }
      }
      break;
    }
    if (p + 6 > n || close == std::string_view::npos) break;
    out.append(in.substr(copied, p - copied));
    out.push_back('(');
    out.append(in.substr(p, close + 1 - p));
    out.push_back(')');
    copied = from = close + 1;
  }
  out.append(in.substr(copied));
}

// An operator character that ends an operand. The "-" of an exponent (1.5e-3: after "e" or "E"
// that follows a digit) belongs to its number, as the term evaluator reads it, so that 1e-5*2
// stays 1e-5 times 2.
inline bool splits(std::string_view in, std::size_t k) {
  const char c = in[k];
  if (!is_operator(c)) return false;
  if (c != '-' || k == 0 || (in[k - 1] != 'e' && in[k - 1] != 'E')) return true;
  const char before = k >= 2 ? in[k - 2] : in[k - 1];
  return !(before >= '0' && before <= '9');
}

// Step 6, one operator: every occurrence gets "(" in front of its left operand and ")" behind
// its right operand. The operands are found in the text as it was before the pass: the
// parentheses this pass inserts never change where a later operand of the pass begins or ends,
// so the pass is one sweep instead of one text shift per operator.
void wrap_operator(std::string_view in, char op, SmallText& out) {
  const std::size_t n = in.size();
  // Closing ")" of every "(" that directly follows the operator, in the order of the operators
  // (n when it is never closed), found in one pass with a stack of the open "(".
  SmallVec<std::uint32_t, 16> group_close;
  bool groups = false;
  for (std::size_t k = 1; k < n && !groups; ++k) groups = in[k] == '(' && in[k - 1] == op;
  if (groups) {
    SmallVec<std::int32_t, 32> open;  // per open "(": its entry of group_close, or -1
    for (std::size_t k = 0; k < n; ++k) {
      if (in[k] == '(') {
        std::int32_t g = -1;
        if (k > 0 && in[k - 1] == op) {
          g = std::int32_t(group_close.size());
          group_close.push_back(std::uint32_t(n));
        }
        open.push_back(g);
      } else if (in[k] == ')' && !open.empty()) {
        if (open.back() >= 0) group_close[std::size_t(open.back())] = std::uint32_t(k);
        open.pop_back();
      }
    }
  }
  std::size_t next_group = 0;
  // Insertions, as gap * 2 (+1 for ")"), the gap g lying in front of in[g]: in one gap every
  // "(" comes before every ")".
  SmallVec<std::uint64_t, 32> marks;
  std::size_t last_operator = std::string_view::npos;  // the operator character before p
  for (std::size_t p = 0; p < n; ++p) {
    if (!splits(in, p)) continue;
    if (in[p] == op) {
      const std::size_t left = last_operator == std::string_view::npos ? 0 : last_operator + 1;
      std::size_t right = n;  // gap behind the right operand
      if (p + 1 < n && in[p + 1] == '(') {
        right = group_close[next_group++];
      } else {
        int depth = 0;
        for (std::size_t k = p + 1; k < n; ++k) {
          const char c = in[k];
          if (splits(in, k)) {
            right = k;
            break;
          }
          if (c == '(') {
            ++depth;
          } else if (c == ')') {
            if (depth == 0) {
              right = k;
              break;
            }
            --depth;
          }
        }
      }
      marks.push_back(std::uint64_t(left) * 2);
      marks.push_back(std::uint64_t(right) * 2 + 1);
    }
    last_operator = p;
  }
  out.clear();
  if (marks.empty()) {
    out.append(in);
    return;
  }
  out.reserve(n + marks.size());
  std::uint64_t* first = marks.data();
  std::uint64_t* last = first + marks.size();
  if (marks.size() > 16) {
    std::sort(first, last);
  } else {  // few and nearly in order
    for (std::uint64_t* a = first + 1; a < last; ++a)
      for (std::uint64_t* b = a; b > first && b[-1] > b[0]; --b) std::swap(b[-1], b[0]);
  }
  std::size_t copied = 0;
  for (std::size_t m = 0; m < marks.size(); ++m) {
    const std::size_t gap = std::size_t(marks[m] / 2);
    out.append(in.substr(copied, gap - copied));
    out.push_back(marks[m] % 2 ? ')' : '(');
    copied = gap;
  }
  out.append(in.substr(copied));
}

// Steps 4 to 6: function calls, a leading sign, then "^", "/" and "*". The text starts in `a`;
// the result is left in `a` or `b`, whichever is returned. A step with nothing to do is skipped.
SmallText& wrap_all(SmallText& a, SmallText& b) {
  SmallText* cur = &a;
  SmallText* spare = &b;
  auto has = [&](char c) { return cur->view().find(c) != std::string_view::npos; };
  if (has('(')) {
    wrap_functions(cur->view(), *spare);
    std::swap(cur, spare);
  }
  if (!cur->empty() && ((*cur)[0] == '-' || (*cur)[0] == '+')) {
    spare->clear();
    spare->push_back('0');
    spare->append(cur->view());
    std::swap(cur, spare);
  }
  for (char op : {'^', '/', '*'}) {
    if (!has(op)) continue;
    wrap_operator(cur->view(), op, *spare);
    std::swap(cur, spare);
  }
  return *cur;
}

// Steps 7 and 8: the innermost group is reduced and written back as a number until the flat
// text is left. The text is read once from the left: the first ")" always closes the group
// opened by the latest "(" still open, and what lies left of it is already reduced.
double reduce_groups(State& st, std::int32_t i, std::string_view text, std::string_view buf) {
  SmallText out;
  out.reserve(text.size());
  SmallVec<std::uint32_t, 32> open;
  std::size_t copied = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c != '(' && c != ')') continue;
    out.append(text.substr(copied, k - copied));
    copied = k + 1;
    if (c == '(') {
      open.push_back(std::uint32_t(out.size()));
      out.push_back(c);
      continue;
    }
    if (open.empty()) {  // a ")" before any "(": the counts agree but the order does not
      say_unbalanced(st, i, buf);
      return 0.0;
    }
    const std::size_t q = open.back();
    open.pop_back();
    const std::string_view group = out.view(q + 1, out.size());
    const Function* f = nullptr;
    if (q >= 3) {
      const char four[4] = {lower_byte(out[q - 3]), lower_byte(out[q - 2]),
                            lower_byte(out[q - 1]), '('};
      f = find_function(four);
    }
    if (!f && is_general_text(group)) {
      // A number already written as it would be written back: only the parentheses go.
      if (st.script_error) return kUndefined;
      std::memmove(out.data() + q, out.data() + q + 1, group.size());
      out.truncate(out.size() - 1);
      continue;
    }
    double v = Buf_To_Float_2x(st, i, group);
    if (st.script_error) return kUndefined;
    if (f && (!apply_function(st, i, *f, v, v) || st.script_error)) return kUndefined;
    out.truncate(f ? q - 3 : q);
    char digits[40];
    if (const std::size_t n = short_general_text(v, digits))
      out.append(std::string_view(digits, n));
    else
      out.append(core::float_to_str(v));
  }
  out.append(text.substr(copied));
  return Buf_To_Float_2x(st, i, out.view());
}

// Slot of an item among the remembered ones (FNV-1a hash of its bytes).
std::size_t recent_slot(std::string_view item) {
  std::uint32_t h = 2166136261u;
  for (char c : item) h = (h ^ std::uint8_t(c)) * 16777619u;
  return (h ^ (h >> 16)) % ExprState::kRecent;
}

// Keeps the nesting count of the evaluations in progress.
class DepthGuard {
 public:
  explicit DepthGuard(State& st) : depth_(st.script.expr.depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;
  bool too_deep() const { return depth_ > kMaxDepth; }

 private:
  std::int32_t& depth_;
};

}  // namespace

double Buf_To_Float(State& st, std::int32_t i, const std::string& buf) {
  // 1. Empty or starred item.
  if (buf.empty() || buf[0] == '*') return 0.0;
  // A plain number that begins with a digit or a point passes every step unchanged.
  if ((buf[0] >= '0' && buf[0] <= '9') || buf[0] == '.') {
    double v = 0;
    if (read_real(buf, v)) return v;
  }
  DepthGuard guard(st);
  if (guard.too_deep()) {
    eval_error(st, i, "ERROR  Expression refers to itself too deeply  " + buf,
               "エラー   式の参照が深過ぎます  " + buf);
    return kUndefined;
  }
  const bool indices = buf.find('[') != std::string::npos;
  ExprState::Recent* recent = nullptr;
  if (!indices && buf.size() <= ExprState::kRecentBytes) {
    recent = &st.script.expr.recent[recent_slot(buf)];
    if (recent->item == buf) return reduce_groups(st, i, recent->wrapped, buf);
  }
  SmallText a, b;
  // 2. Index texts and signs after "(".
  if (indices) {
    if (!rewrite_indices(st, i, buf, a)) return kUndefined;
  } else {
    insert_sign_zeros(buf, a);
  }
  // 3. Balance.
  if (!balanced(a.view())) {
    say_unbalanced(st, i, buf);
    return 0.0;
  }
  // 4 to 6. Function calls, leading sign, operators.
  const SmallText& wrapped = wrap_all(a, b);
  if (recent) {
    recent->item.assign(buf);
    recent->wrapped.assign(wrapped.view());
  }
  // 7, 8. Groups, then the flat rest.
  return reduce_groups(st, i, wrapped.view(), buf);
}

bool int_in_range(State& st, std::int32_t i, double v, const std::string& shown) {
  const double r = std::round(v);
  if (std::isnan(v) || (r >= -2147483648.0 && r <= 2147483647.0)) return true;
  eval_error(st, i, "Error    " + shown + " is out of the integer range",
             "エラー   " + shown + " は、整数の範囲外です");
  return false;
}

std::int32_t Buf_to_Int(State& st, std::int32_t i, const std::string& buf) {
  const double v = Buf_To_Float(st, i, buf);
  (void)int_in_range(st, i, v, buf);
  return round_half_even(v);
}

std::int32_t Roundoff(double x) {
  if (std::isnan(x)) return 0;
  const double t = std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
  if (t >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (t <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return std::int32_t(t);
}

std::string wrapped_text(const std::string& buf) {
  SmallText a, b;
  a.assign(buf);
  return std::string(wrap_all(a, b).view());
}

std::string Buf_To_Buf_Sin(std::int32_t i, const std::string& buf) {
  (void)i;
  SmallText out;
  wrap_functions(buf, out);
  return std::string(out.view());
}

}  // namespace script
