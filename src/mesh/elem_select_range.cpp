// Element selection by element number and by property, material and type ranges, in steps and
// repeated windows.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/state.h"
#include "gui/widgets.h"
#include "mesh/elem_select.h"
#include "mesh/elem_select_forms.h"
#include "mesh/selection_model.h"
#include "mesh/selection_words.h"
#include "script/expression.h"
#include "script/if_statements.h"
#include "script/messages.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/selection_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_toprow.h"

namespace mesh {

namespace {

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }
std::string dec(std::int64_t v) { return std::to_string(v); }

// First element that a selection may touch. The value is held at 1 or more because element indices
// start at 1.
std::int32_t elem_base(const State& st) { return std::max(st.mesh.sel_counters[1], 1); }

// Checks of the range pass: a repeated range only under modes 0, 2, -1, -2, and windows that do
// not overlap. Reads the outer repetition of items 8 and 9.
bool set_eselm_check(State& st, std::int32_t i, RangePlan& plan) {
  const auto& s = st.mesh.sel;
  const auto& r = s.sel_num_range;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  // Mode 1 keeps what is both selected and matched, so a second window would drop everything that
  // the first one kept. That is why repeats are refused under it.
  if (r.rep_count >= 2 && s.sel_mode != 0 && s.sel_mode != 2 && s.sel_mode != -1 && s.sel_mode != -2) {
    script::say(st, i, "ERROR ERROR 1st Item must be \"n\" oterwise 6th Item must be blunk",
                "エラー、6番目をブランク　または　１番目はn、として下さい" + dec(s.sel_mode));
    bar.visible = false;
    return false;
  }
  // The progress bar is shown for long repeats, and its maximum also drives the counter in
  // set_eselm_apply.
  if (r.rep_count > 1000) {
    bar.visible = true;
    bar.max = r.rep_count;
  }
  // An outer count that is empty, zero or negative becomes 1, so the outer loop runs at least
  // once.
  plan.outer_count = item(st, 8).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 8)), 1);
  plan.outer_incr = item(st, 9).empty() ? 0 : script::Buf_to_Int(st, i, item(st, 9));
  if (!script::add_hantei(st, i, r.num_first, r.num_last, r.elem_step, r.rep_count, r.rep_incr, plan.outer_count,
                          plan.outer_incr)) {
    bar.visible = false;
    return false;
  }
  return true;
}

// Runs after set_eselm_check has passed, and takes the range from the shared sel_num_range and the
// outer repetition from the plan.
void set_eselm_apply(State& st, const RangePlan& plan) {
  auto& m = st.model;
  auto& s = st.mesh.sel;
  const auto& r = s.sel_num_range;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  const std::int32_t base = elem_base(st);
  const std::int32_t k = plan.kind;
  // Mode -2 starts from a full selection, so the old flags from base upward have no influence on
  // the result.
  if (s.sel_mode == -2)
    for (std::int32_t e = base; e <= m.elem_count; ++e) m.elem_flag[std::size_t(e)][2] = 1;
  s.elem_sel_count = 0;
  // The sign of the step is dropped and 0 becomes 1, so the modulo below cannot divide by zero.
  const std::int64_t step = std::max<std::int64_t>(std::llabs(std::int64_t(r.elem_step)), 1);
  std::int32_t mode = s.sel_mode;
  std::int32_t counter = 0;
  for (std::int32_t q = 1; q <= plan.outer_count; ++q) {
    for (std::int32_t w = 1; w <= r.rep_count; ++w) {
      // The counter goes back to 1 when it reaches the maximum of the bar, since the outer
      // repetition can give more windows than the bar was sized for.
      if (++counter >= bar.max && bar.max > 0) counter = 1;
      st.gui.process_messages_in_loop();
      if (counter % 1000 == 1) bar.position = counter;
      // The sums are made in 64 bits so that large increments do not overflow. A range 1 to 3
      // repeated twice by 10, with an outer repetition of two by 100, gives 1-3, 11-13, 101-103
      // and 111-113.
      const std::int64_t shift = std::int64_t(w - 1) * r.rep_incr + std::int64_t(q - 1) * plan.outer_incr;
      const std::int64_t lo = r.num_first + shift, hi = r.num_last + shift;
      if (st.english_ui)
        s.buf_atai += " " + dec(lo) + "-" + dec(hi) + " Step=" + dec(r.elem_step);
      else
        s.buf_atai += " " + dec(lo) + "～" + dec(hi) + " Step=" + dec(r.elem_step) + " mode=" + dec(mode);
      std::int32_t from = base, to = m.elem_count;
      if (r.rep_count >= 2 && s.sel_mode == 0) {
        // The first window replaces the old selection and the later ones add to it. If they all
        // ran under mode 0, each would wipe out the one before.
        mode = w == 1 && q == 1 ? 0 : 2;
        // A later window of element numbers only adds its own indices.
        if (k == 0 && mode == 2) {
          // The shorter loop is right only because an adding pass leaves unmatched elements as
          // they are. A window that lies wholly beyond elem_count gives from > to and does
          // nothing.
          from = std::int32_t(std::max<std::int64_t>(lo, base));
          to = std::int32_t(std::min<std::int64_t>(hi, m.elem_count));
        }
      }
      for (std::int32_t e = from; e <= to; ++e) {
        // Attributes are compared by absolute value, because a negative property or type only
        // marks the shape: type -2 is found by a range 1 to 3.
        const std::int64_t v = k == 0 ? e : std::abs(std::int64_t(m.elem_attr[std::size_t(e)][k]));
        // The steps count from the start of the window: 5 to 12 by 3 takes 5, 8 and 11. A window
        // with its end below its start matches nothing.
        const bool match = v >= lo && v <= hi && (v - lo) % step == 0;
        std::uint8_t& f = m.elem_flag[std::size_t(e)][2];
        f = combine_flag(mode, match, f != 0) ? 1 : 0;
      }
    }
  }
  // The flags are counted after the last window, so an element matched by more than one window
  // counts once.
  std::int32_t n = 0;
  for (std::int32_t e = base; e <= m.elem_count; ++e) n += m.elem_flag[std::size_t(e)][2];
  s.elem_sel_count = n;
  bar.visible = false;
}

}  // namespace

std::int32_t attribute_kind(const std::string& word) {
  const std::string l = lower(word);
  std::int32_t kind = -1;
  // The length is limited to three or four bytes, so real, mat and type are taken while a longer
  // word such as material is not.
  if (word.size() == 3 || word.size() == 4) {
    if (l.starts_with("rea")) kind = 1;
    if (l.starts_with("mat")) kind = 2;
    if (l.starts_with("typ")) kind = 3;
  }
  if (word.starts_with("要素属性") || word == "属性") kind = 1;
  if (word.starts_with("材料")) kind = 2;
  if (word.starts_with("要素タイ")) kind = 3;
  // These words must match as a whole, or the attribute words above that begin with 要素 would be
  // turned into element numbers.
  if (l == "e" || l == "elem" || word == "要素" || word == "要素番号") kind = 0;
  return kind;
}

// The caller must have filled sel_num_range beforehand. On false no element flag has been changed.
bool set_eselm(State& st, std::int32_t i, std::int32_t kind) {
  RangePlan plan;
  plan.kind = kind;
  if (!set_eselm_check(st, i, plan)) return false;
  set_eselm_apply(st, plan);
  return true;
}

// Reads items 3 to 9 into the shared sel_num_range and the plan, which elem_range_run uses
// afterwards. The element flags stay untouched, so a refused line keeps the old selection.
bool elem_range_check(State& st, std::int32_t i, RangePlan& plan) {
  auto& m = st.model;
  auto& r = st.mesh.sel.sel_num_range;
  const std::int32_t kind = plan.kind;
  if (kind == 0) {
    // Element numbers are used as indices: they must run 1..elem_count in creation order. The
    // largest number is the one the model's last number survey found (a run starts from 1), so
    // numbers that a command of this run raised do not count.
    if (st.mesh.elem_num_min[1] >= std::int64_t(m.elem_count) + 1) {
      script::say(st, i, "ERROR ERROR Element Number oreder must be from One to Elemmax.   This process cannot be proceed",
                  "エラー　要素番号値が、作成順でない場合は、要素番号を利用した選択は、スクリプトでは実施できません。");
      return false;
    }
  }
  r.num_first = script::Buf_to_Int(st, i, item(st, 3));
  // A negative first number asks for the last elements created, but only for element numbers. For
  // attributes it passes as an ordinary bound.
  if (r.num_first >= 0 || kind != 0) {
    r.num_last = item(st, 4).empty() ? r.num_first : script::Buf_to_Int(st, i, item(st, 4));
    // A step of "*" spans the whole range, so 10 to 50 gives 40 and takes just the two ends.
    const std::string& step = item(st, 5);
    if (step.empty())
      r.elem_step = 1;
    else if (step == "*")
      r.elem_step = r.num_last - r.num_first;
    else
      r.elem_step = script::Buf_to_Int(st, i, step);
    // Also covers "*" on a range of a single value, where the difference is 0.
    if (r.elem_step == 0) r.elem_step = 1;
    r.rep_count = item(st, 6).empty() ? 1 : std::max(script::Buf_to_Int(st, i, item(st, 6)), 1);
    // An empty increment stays 0 so that the repeat test below can refuse it, while a given one is
    // raised to at least 1.
    r.rep_incr = item(st, 7).empty() ? 0 : std::max(script::Buf_to_Int(st, i, item(st, 7)), 1);
  } else {
    const std::int32_t n = -r.num_first;
    for (int k = 4; k <= 7; ++k) {
      if (item(st, k).empty()) continue;
      script::say(st, i, "Error Please do not set any figue from 4th to 7th input ",
                  "エラー　最後に作成された" + dec(n) + "個の要素を選択する時、入力④以降は、何も設定しないで下さい");
      return false;
    }
    // With 100 elements and -5 in item 3, n is 5 and the range becomes 96 to 100.
    r.num_first = m.elem_count - n + 1;
    r.num_last = m.elem_count;
    r.elem_step = 1;
    r.rep_count = 1;
    r.rep_incr = 0;
  }
  if (st.script_error) return false;
  const std::string range_ja = dec(r.num_first) + "～" + dec(r.num_last);
  // Only with this choice of the top row must the step land exactly on the end: 1 to 9 by 4 passes
  // (8 % 4 is 0), 1 to 10 by 4 is refused (9 % 4 is 1).
  if (r.elem_step >= 2 && st.forms.form1_toprow.gokan_c.item_index == 1 && (r.num_last - r.num_first) % r.elem_step > 0) {
    script::say(st, i, "ERROR ERROR Cannot be divided by " + dec(r.elem_step),
                "エラー　" + range_ja + " 刻み幅" + dec(r.elem_step) + " で割切れません  ");
    return false;
  }
  if (r.rep_count >= 2) {
    const std::string en = "ERROR ERROR　Number of Operation =" + dec(r.rep_count) + " Step=" + dec(r.rep_incr);
    const std::string en_range = " number from" + dec(r.num_first) + " to " + dec(r.num_last);
    const std::string ja = "繰返数=" + dec(r.rep_count) + " 増分値=" + dec(r.rep_incr);
    if (r.rep_incr == 0) {
      script::say(st, i, en, "エラー　(整数の限界突破) 繰返数 又は 増分値が誤りです　" + ja);
      return false;
    }
    // Tests the end of the last window in 64 bits, and only from 20 repeats on. An end of 100
    // repeated 20 times by 60000000 reaches 1140000100 and is refused.
    if (std::int64_t(r.num_last) + std::int64_t(r.rep_count - 1) * r.rep_incr >= 1000000000 && r.rep_count >= 20) {
      script::say(st, i, en + en_range, "エラー　(整数の限界突破) 繰返数 又は 増分値が誤りです　" + ja + " 番号=" + range_ja);
      return false;
    }
    if (r.rep_count >= 10001) {
      script::say(st, i, en + en_range, "エラー　(要素選択の許容限界突破) 繰返数が多過ぎです　" + ja + " 番号=" + range_ja);
      return false;
    }
  }
  return set_eselm_check(st, i, plan);
}

void elem_range_run(State& st, std::int32_t i, const RangePlan& plan, const ElemLine& line) {
  auto& s = st.mesh.sel;
  const auto& r = s.sel_num_range;
  // Must come before the message, which reports the elem_sel_count and the window texts in
  // buf_atai that this pass produces.
  set_eselm_apply(st, plan);
  const std::string& word = item(st, 2);
  script::say(st, i,
              "Sellct elements by element property " + line.mode_label + "  " + dec(r.num_first) + " to " + dec(r.num_last) +
                  "  " + word + "  number of Selectel elements=" + dec(s.elem_sel_count),
              line.mode_label + "  " + word + "で選択 　選択要素数=" + dec(s.elem_sel_count) + "  " +
                  "全体要素数=" + dec(st.model.elem_count) + "  " + s.buf_atai + " を選択");
}

}  // namespace mesh
