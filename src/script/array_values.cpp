/*
 * Turns a reference such as name[2][3] into the value or the slot of one script array element.
 * Both entry points take the same path: the bracketed texts are cut out and evaluated, the results
 * are held against the declaration kept in NamesState, and set_hairetu_j computes the flat slot.
 * They differ in the evaluator used, the wording of the errors and the result. Evaluation comes
 * before the checks, so a reference that is then refused has already run its index expressions.
 */
#include "script/array_values.h"

#include <array>
#include <string>

#include "core/state.h"
#include "script/arrays.h"
#include "script/expression.h"
#include "script/terms.h"
#include "script/script_state.h"

namespace script {
namespace {

// The indices of a reference: the first three kept, all counted.
struct Indices {
  std::int32_t count = 0;
  std::array<std::int32_t, 3> value{};
};

// Each text between a "[" and the "]" after it is one index, evaluated by `eval`.
template <class Eval>
Indices collect(std::string_view buf, Eval eval) {
  Indices r;
  constexpr std::size_t none = std::string_view::npos;
  std::size_t start = none, end = none;
  for (std::size_t k = 0; k < buf.size(); ++k) {
    if (buf[k] == '[')
      start = k + 1;
    else if (buf[k] == ']')
      end = k;
    else
      continue;
    if (start == none || end == none) continue;
    // Empty brackets, or a "]" met before its "[", leave end at or below start; eval then gets an
    // empty text, as end - start would wrap around in unsigned arithmetic.
    const std::int32_t v = eval(end > start ? buf.substr(start, end - start) : std::string_view());
    // A fourth index is still evaluated and counted but not kept, so that check can tell too many
    // from three.
    if (r.count < 3) r.value[std::size_t(r.count)] = v;
    ++r.count;
    start = end = none;
  }
  return r;
}

// The checks against the declaration of array jhh, in their order.
enum class Fault { None, NoIndex, TooMany, Mismatch, NotPositive, TooLarge };
struct Check {
  Fault fault = Fault::None;
  std::int32_t dim = 0;    // the failing index's dimension (1..3)
  std::int32_t value = 0;  // the failing index
  std::int32_t size = 0;   // declared size of that dimension
};

// The order matters: jhh is range-tested before it subscripts the tables, and the count is known
// to be 1 to 3 before the values are read. Entry [3] of the dims row is the declared number of
// dimensions, [0] to [2] are the sizes. With sizes 3 and 4, [2][5] gives TooLarge, dimension 2,
// value 5, size 4.
Check check(const State& st, std::int32_t jhh, const Indices& ix) {
  const NamesState& names = st.script.names;
  if (ix.count == 0) return {Fault::NoIndex};
  if (ix.count >= 4) return {Fault::TooMany};
  if (jhh < 1 || jhh > names.script_array_count ||
      ix.count != names.script_array_dims[std::size_t(jhh)][3])
    return {Fault::Mismatch};
  const auto& dims = names.script_array_dims[std::size_t(jhh)];
  for (std::int32_t d = 1; d <= ix.count; ++d) {
    const std::int32_t v = ix.value[std::size_t(d - 1)];
    if (v <= 0) return {Fault::NotPositive, d, v, dims[std::size_t(d - 1)]};
    if (v > dims[std::size_t(d - 1)]) return {Fault::TooLarge, d, v, dims[std::size_t(d - 1)]};
  }
  return {};
}

// Call only after check found no fault, since set_hairetu_j tests nothing. Unused indices are
// still 0. With sizes 3 and 4, [2][3] is slot 2*4 + 3 = 11.
std::int32_t slot_of(const State& st, std::int32_t jhh, const Indices& ix) {
  return set_hairetu_j(st, jhh, ix.count, ix.value[0], ix.value[1], ix.value[2]);
}

}  // namespace

double Hai_to_Float(State& st, std::int32_t i, std::int32_t jhh, std::string_view buf) {
  const Indices ix = collect(buf, [&](std::string_view text) {
    // An index of 2.5 reads element 2, one of 3.5 element 4.
    return round_half_even(Buf_To_Float_2x(st, i, text));
  });
  const Check c = check(st, jhh, ix);
  const std::string b(buf);
  switch (c.fault) {
    case Fault::None: {
      const auto& values = st.script.names.script_array_values[std::size_t(jhh)];
      const std::int32_t s = slot_of(st, jhh, ix);
      if (s >= 1 && std::size_t(s) < values.size()) return values[std::size_t(s)];
      // Only a declaration that bypassed its own size check can get here.
      eval_error(st, i, "ERROR、Wrong array definition Number of array exceed limitation.",
                 "エラー、配列に問題があります。定義した容量を越えています。" + b);
      break;
    }
    case Fault::NoIndex:
      eval_error(st, i, "ERROR、Wrong array definition",
                 "エラー、配列に問題があります。ディメンジョンが、０です。");
      break;
    case Fault::TooMany:
      eval_error(st, i, "ERROR、Wrong array definition  Number of array exceed limitation.",
                 "エラー、配列に問題があります。ディメンジョンが、４以上です。");
      break;
    case Fault::Mismatch:
      eval_error(st, i, "ERROR、Wrong array definition",
                 "エラー、配列に問題があります。定義された配列数と不一致です。");
      break;
    case Fault::NotPositive:
      eval_error(st, i, "ERROR、Wrong array definition" + std::to_string(c.value) + b,
                 "エラー、配列に問題があります。" + std::to_string(c.value) + b);
      break;
    case Fault::TooLarge:
      eval_error(st, i, "ERROR、Wrong array definition Number of array exceed limitation.",
                 "エラー、配列に問題があります。定義した容量を越えています。k,jdim=" +
                     std::to_string(c.dim) + "," + std::to_string(ix.count) + " " + b);
      break;
  }
  return kUndefined;
}

std::int32_t Hai_to_Floatj(State& st, std::int32_t i, std::int32_t jhh, std::string_view buf) {
  const Indices ix = collect(buf, [&](std::string_view text) {
    return Buf_to_Int(st, i, std::string(text));
  });
  const Check c = check(st, jhh, ix);
  const std::string b(buf);
  switch (c.fault) {
    case Fault::None: {
      const std::int32_t s = slot_of(st, jhh, ix);
      // Indices can fit while the slot does not: Set_Hairetu_define leaves a refused 200 by 100
      // array declared, and [200][100] gives 200*100 + 100 = 20100, beyond 15100.
      if (s >= 1 && s < NamesState::kArraySlots) return s;
      eval_error(st, i, "ERROR ERROR Wrong dimention " + b, "エラー、配列に問題があります。" + b);
      break;
    }
    case Fault::NoIndex:
    case Fault::TooMany:
      eval_error(st, i, "ERROR ERROR Wrong dimention " + b, "エラー、配列に問題があります。" + b);
      break;
    case Fault::Mismatch:
      eval_error(st, i, "ERROR ERROR Wrong dimention ",
                 "エラー、配列に問題があります。定義された配列数と不一致です。");
      break;
    case Fault::NotPositive:
      eval_error(st, i, "ERROR ERROR Wrong dimention Dimention=" + std::to_string(c.value),
                 "エラー、配列に問題があります。配列数＝" + std::to_string(c.value));
      break;
    case Fault::TooLarge:
      eval_error(st, i,
                 "ERROR ERROR Wrong dimention Dimention=" + std::to_string(c.size) +
                     " Dimention=" + std::to_string(c.value),
                 "エラー、配列数が不足です。宣言数＝" + std::to_string(c.size) + " 使用配列数＝" +
                     std::to_string(c.value));
      break;
  }
  // Each reported fault ends here; -1 cannot be mistaken for a slot, as those start at 1.
  return -1;
}

}  // namespace script
