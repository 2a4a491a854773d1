/*
 * Handles one script line. The quantity word becomes a numeric code or, failing that, an
 * expression; while the post panel is visible, the chosen node results go into node_plot_value and
 * the quantity's name goes to the captions and combos of both panels. With the panel hidden no
 * values are set and the line just reports that. The English and Japanese messages grow side by
 * side and are issued together near the end. The combo text is settled last, so it may replace the
 * name written earlier.
 */
#include "post/node_select_post.h"

#include <cmath>
#include <string_view>

#include "core/number_format.h"
#include "core/state.h"
#include "mesh/node_select.h"
#include "mesh/selection_words.h"
#include "post/expression_values.h"
#include "script/expression.h"
#include "script/messages.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm6.h"
#include "forms/TForm11.h"

namespace post {

namespace {

using mesh::lower;

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// Only the bytes a to z change, so Japanese text in UTF-8 passes through as it is.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool ends_with(const std::string& s, std::string_view tail) { return s.ends_with(tail); }

// The panel's evaluation asked for the nodes of the script's selection (not the filter bar's).
constexpr std::int32_t kScriptSelection = 2;

// Quantity code of item 2; a later rule that applies replaces an earlier one. 1..3 the
// displacement components, 4 the temperature, 5..8 stresses (refused), 14 displacement length.
std::int32_t quantity_code(const std::string& word) {
  const std::string w = lower(word);
  struct Rule {
    std::string_view text;
    std::int32_t code;
  };
  constexpr Rule kWhole[] = {{"ux", 1}, {"uy", 2}, {"uz", 3}, {"n_tmp", 4}, {"sxx", 5}, {"syy", 6},
                             {"szz", 7}, {"sx", 5},  {"sy", 6},  {"sz", 7}};
  std::int32_t code = 0;
  for (const auto& r : kWhole)
    if (w == r.text) code = r.code;
  if (word == "温度") code = 4;
  // Endings are tested on the folded word, so the panel's own field names work too: "空間磁場TY" ends
  // in "ty" and gives 2, while "空間磁場T" ends in plain "t" and gives 14.
  if (ends_with(w, "tx")) code = 1;
  if (ends_with(w, "ty")) code = 2;
  if (ends_with(w, "tz")) code = 3;
  if (ends_with(w, "t")) code = 14;
  if (word == "ミーゼス") code = 8;
  if (word.starts_with("mi")) code = 8;
  return code;
}

}  // namespace

bool ux_set(const State& st, const std::string& text) {
  if (text.empty()) return false;
  const std::string l = lower(text);
  for (const auto& entry : st.forms.form11.post_koumoku_combo.items.items())
    if (!entry.empty() && (entry == text || lower(entry) == l)) return true;
  return false;
}

void Set_nsel_Post(State& st, std::int32_t i) {
  mesh::enable_prepost_buttons(st);
  auto& m = st.model;
  auto& f6 = st.forms.form6;
  auto& post = st.forms.form11.post_koumoku_combo;
  const std::string& quantity = item(st, 2);
  const std::string& order = item(st, 3);
  const std::int32_t cs = script::Roundoff(st.mesh.coord_sys[0]);
  const std::int32_t code = quantity_code(quantity);
  // A word with a code is never tried as an expression; the code wins.
  const bool expression = code == 0 && Enzan_set(quantity, st.forms.form11.visible);
  // The range takes in 5 to 8 on purpose of the flow below: "sxx" enters the branch, finds no step
  // that fills values, leaves ok false and so ends in the error message.
  const bool active = (code >= 1 && code <= 20) || expression;
  // Read before the combo is overwritten; an expression line with "set" puts this name back at the
  // end.
  const std::string previous = post.text();
  f6.Combo_nxyz.color = gui::clWhite;
  bool ordered = false;
  std::string en, ja;

  if (active && st.forms.form11.visible) {
    // One or two characters with at least one lower-case x, y or z: "z" and "xy" pass, "xyz" is
    // too long.
    if ((order.size() == 1 || order.size() == 2) && order.find_first_of("xyz") != std::string::npos) {
      f6.Combo_nxyz.set_text(order);
      f6.Combo_nxyz.color = core::RColor(255, 210, 210);
      ordered = true;
    }
    f6.pk.caption = upper(quantity);
    f6.Panel20.caption = f6.pk.caption;
    post.set_text(f6.pk.caption);
    f6.post_koumoku_combo.set_text(f6.pk.caption);
    bool ok = false;
    if (expression) {
      // The panel evaluates the expression at the nodes of the script's selection.
      ok = Enzan_atai_set(st, kScriptSelection);
      en = ok ? "*Calculation has set* " : "ERROR　Setting of the calculation is not correct";
      ja = ok ? "*演算設定完了* " : "エラー演算設定に問題があります";
    } else if (code >= 1 && code <= 4) {
      // Node tables count from 1, and codes 1 to 4 are themselves the column of node_vec: "uy" has
      // code 2 and copies node_vec[k][2].
      for (std::int32_t k = 1; k <= m.node_count; ++k)
        m.node_plot_value[std::size_t(k)] = float(m.node_vec[std::size_t(k)][code]);
      ok = true;
    } else if (code == 14) {
      for (std::int32_t k = 1; k <= m.node_count; ++k) {
        const double* v = m.node_vec[std::size_t(k)];
        m.node_plot_value[std::size_t(k)] = float(std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]));
      }
      ok = true;
    }
    if (ok && !expression) {
      f6.StatusBar1.panels[0].text = "All the drawing datas are set to " + post.text();
      f6.StatusBar1.panels[1].text = post.text();
    }
    if (ok) {
      en += "Result Data of " + f6.pk.caption + " has set.  iw=" + std::to_string(cs);
      ja += "解析結果デ-タ " + f6.pk.caption + " が設定されました。　iw=" + std::to_string(cs);
    } else {
      // The text so far goes behind the error, so a failed expression keeps its own reason in the
      // message.
      en = "ERROR　Setting is not correct " + en;
      ja = "エラー設定に問題があります " + ja;
    }
    if (ordered) {
      en += "Result Data order has set to " + f6.Combo_nxyz.text();
      ja += "デ-タ並びは " + f6.Combo_nxyz.text() + "　の値の順番";
    }
  } else {
    if (!st.forms.form11.visible) {
      en = "Data Settting process has omitted because of Pre Prosessing.  ";
      ja = "ポスト工程でありませんので、処理実行されません  ";
    }
    if (code == 0) {
      en += "Please set from UX UY UZ Temparature.";
      ja += "UX UY UZ Temperatue いずれかを設定願います";
    }
  }
  script::say(st, i, en, ja);
  // This runs for a hidden panel as well: a word found in the item list becomes the combo's text
  // in the spelling of the script.
  if (ux_set(st, quantity)) {
    post.set_text(quantity);
  } else if (expression && lower(item(st, 4)) == "set") {
    post.items.add(previous);
    post.set_text(previous);
  }
}

}  // namespace post
