#include "script/prepost_items.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/command_handlers.h"
#include "core/number_format.h"
#include "core/path_helpers.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "script/expression.h"
#include "script/messages.h"
#include "script/script_state.h"
#include "script/set_names.h"
#include "forms/forms.h"
#include "forms/TForm2.h"
#include "forms/TForm18.h"

namespace script {

namespace {

// Texts one item command may collect.
constexpr std::size_t kButtonTextsMax = 50;
// Numbers one range may give.
constexpr std::int32_t kRangeMax = 100;
constexpr int kLastValueItem = 12;

std::string& item(State& st, int k) { return st.script.script_items[std::size_t(k)]; }

bool is_quoted(const std::string& s) { return s.size() >= 3 && s.front() == '"' && s.back() == '"'; }

std::int32_t prepost_k(State& st, std::int32_t i) {
  return Define_Post_Name_k_mfile(st, i, st.script.run.macro_file[6]);
}

std::string suffix(std::int32_t k) { return " Prepost_" + std::to_string(k); }

enum class Kind { Quoted, Text, Num, Fig };

// The kind words of an item; none of them gives the quoted-text list.
Kind kind_of(const std::string& s, bool& found) {
  found = true;
  if (core::bufcheck_buf(s, "text")) return Kind::Text;
  if (core::bufcheck_buf(s, "num")) return Kind::Num;
  if (core::bufcheck_buf(s, "fig") || core::bufcheck_buf(s, "doub") || core::bufcheck_buf(s, "floa")) return Kind::Fig;
  found = false;
  return Kind::Quoted;
}

// An item's value expanded as an output name (the data name, the deck title and the title
// metadata words included). False after the expander's message.
bool output_name(State& st, std::int32_t i, const std::string& s, std::string& out) {
  return expand_text(st, i, st.handlers.shutu_buf_to_buf, s, out);
}

// A quoted item's text: the expanded quoted text, or the text between the quotes as it stands
// when that text itself holds a quote. False after the expander's message.
bool quoted_value(State& st, std::int32_t i, const std::string& s, bool keep_inner_quotes, std::string& out) {
  const std::string inner = s.substr(1, s.size() - 2);
  if (keep_inner_quotes && inner.find('"') != std::string::npos) {
    out = inner;
    return true;
  }
  return output_name(st, i, s, out);
}

// The panel lays its controls out again after a caption or an item changed (the panel's own
// routine, reached through the settings routines).
void lay_out_panel(State& st, std::int32_t i) { core::call(st, st.settings.slots.Bsize_set, i); }

// First-set rule: set 2 only while set 1 is shown, set 1 only while set 2 is hidden.
bool first_set_ok(const gui::Control& set1, const gui::Control& set2, std::int32_t s) {
  if (s == 2) return set1.visible;
  if (s == 1) return !set2.visible;
  return true;
}

}  // namespace

std::int32_t Define_Post_Name_k_mfile(State& st, std::int32_t i, const std::string& name) {
  const std::string low = core::lower_ascii(name);
  if (low.size() > 9 && low.find("prepost") != std::string::npos) {
    for (int k = 1; k <= 15; ++k) {
      const std::string tail = "_" + std::to_string(k) + ".kzt";
      if (low.size() >= tail.size() && low.compare(low.size() - tail.size(), tail.size(), tail) == 0) return k;
    }
  }
  if (i > 0)
    say(st, i, "Error Script File name must be sutch as Prepost_1. Now name of Script=" + core::Aname(name),
        "エラー　スクリプトファイル名は　Prepost_1などでなくてはなりません　現在のスクリプト=" + core::Aname(name));
  return 0;
}

void Define_button_f18(State& st, std::int32_t i) {
  // 1. The caption as a quoted text, expanded.
  std::string text = item(st, 1);
  const bool quote_start = !text.empty() && text.front() == '"';
  const bool quote_end = !text.empty() && text.back() == '"';
  if (!quote_start && !quote_end) text = "\"" + text + "\"";
  std::string caption;
  if (!set_buf_to_buf(st, i, text, caption)) return;
  // 2.
  const std::int32_t k = prepost_k(st, i);
  if (k <= 0) return;
  // 3.
  auto& f18 = st.forms.form18;
  st.script.prepost.button_name_set = true;
  f18.prepost_button[k]->caption = caption;
  f18.spanel.font.color = gui::clBlack;
  f18.spanel.enabled = false;
  f18.spanel.bevel_outer = gui::bvLowered;
  f18.spanel.bevel_width = 1;
  lay_out_panel(st, i);
  // 4.
  say(st, i, "Setting of The Button has Finished." + suffix(k), "ボタンを設定しました" + suffix(k));
}

namespace {

// What an item line asks for: the kind of its values, the box or list it sets (s) and how, and
// the first value item (c; f after the kind words).
struct ItemLine {
  Kind kind = Kind::Quoted;
  bool num_given = false;
  std::int32_t s = 1;
  bool add = false, reset = false;
  int f = 2, c = 2;
};

// 3. Kind, set and options, from the first two items.
ItemLine read_item_line(State& st) {
  ItemLine L;
  const std::string& w1 = item(st, 1);
  bool in1 = false, in2 = false;
  L.kind = kind_of(w1, in1);
  const std::string& w2 = item(st, 2);
  const Kind kind2 = is_quoted(w2) ? Kind::Quoted : kind_of(w2, in2);
  if (!in1 && in2) L.kind = kind2;
  L.num_given = core::bufcheck_buf(w1, "num") || (in2 && core::bufcheck_buf(w2, "num"));
  L.s = core::bufcheck_buf(w1, "2") ? 2 : core::bufcheck_buf(w1, "3") ? 3 : 1;
  L.add = core::bufcheck_buf(w1, "add");
  L.reset = core::bufcheck_buf(w1, "reset");
  L.f = in2 ? 3 : 2;
  L.c = (L.kind == Kind::Num || L.kind == Kind::Fig) ? L.f : 2;
  return L;
}

void say_too_many_texts(State& st, std::int32_t i) {
  say(st, i, "Error too many items. Limitation=" + std::to_string(kButtonTextsMax),
      "エラー　項目が多過ぎます  上限=" + std::to_string(kButtonTextsMax));
}

// 4, 8, 10. The one value of a text box: box s of button k.
void set_text_box(State& st, std::int32_t i, std::int32_t k, const ItemLine& L) {
  auto& f18 = st.forms.form18;
  std::string value;
  const std::string& v = item(st, L.f);
  if (L.num_given) {
    const double x = Buf_To_Float(st, i, v);
    if (st.script_error) return;
    value = core::float_to_str(x);
  } else if (is_quoted(v)) {
    if (!output_name(st, i, v, value)) return;
  }
  // 8.
  gui::Edit* const boxes[4] = {nullptr, f18.text_item_1[k], f18.text_item_2[k], f18.text_item_3[k]};
  gui::Edit& box = *boxes[L.s];
  const bool keep = box.font.color != gui::clBlack && st.forms.form2.Sakusei_Start.caption != "_" && box.visible;
  if (!keep || L.reset) box.set_text(value);
  box.visible = true;
  box.font.color = core::RColor(155, 0, 0);
  if (!first_set_ok(*f18.text_item_1[k], *f18.text_item_2[k], L.s)) {
    say(st, i, "Error Please set 1st." + suffix(k), "エラー　一番目を先に設定願います" + suffix(k));
    return;
  }
  // 10.
  lay_out_panel(st, i);
  say(st, i, "Text Input Box has set." + suffix(k),
      "入力テキストを  設定しました item_k=" + std::to_string(L.s) + " 設定=" + std::to_string(k) + suffix(k));
}

// 5, 6. The texts of a list: number ranges, then quoted texts and numbers up to item 12; false
// (the reason said) when the line is refused.
bool collect_texts(State& st, std::int32_t i, std::int32_t k, ItemLine& L, std::vector<std::string>& texts) {
  // 5. Number ranges.
  if (L.kind == Kind::Num) {
    for (int t = L.f; t <= L.f + 6; t += 3) {
      const std::string& first_item = item(st, t);
      if (first_item.empty() || first_item.front() == '"') continue;
      const std::int32_t first = Buf_to_Int(st, i, first_item);
      const std::int32_t last = Buf_to_Int(st, i, item(st, t + 1));
      std::int32_t step = item(st, t + 2).empty() ? 1 : Buf_to_Int(st, i, item(st, t + 2));
      if (st.script_error) {
        say(st, i, suffix(k), suffix(k));
        return false;
      }
      if (step == 0) step = 1;
      const std::int64_t count = (std::int64_t(last) - first) / step + 1;
      if (count > kRangeMax) {
        const std::string n = std::to_string(count);
        say(st, i,
            "Error too mutch Number Items. 1st=" + std::to_string(first) + " 2nd=" + std::to_string(last) + "j3=" + n +
                "　Limitation=" + std::to_string(kRangeMax) + suffix(k),
            "エラー　数値項目が多過ぎます  1つめ=" + std::to_string(first) + " 2つめ=" + std::to_string(last) + " 項目数=" +
                n + " 上限=" + std::to_string(kRangeMax) + suffix(k));
        return false;
      }
      for (std::int64_t j = 0; j < count; ++j) {
        if (texts.size() >= kButtonTextsMax) {
          say_too_many_texts(st, i);
          return false;
        }
        texts.push_back(std::to_string(first + j * step));
      }
      L.c = t + 3;
    }
  }
  // 6. Quoted texts and numbers up to item 12.
  for (int t = L.c; t <= kLastValueItem; ++t) {
    const std::string& v = item(st, t);
    if (v.empty()) continue;
    std::string entry;
    if (is_quoted(v)) {
      if (!quoted_value(st, i, v, true, entry)) return false;
    } else if (L.kind == Kind::Fig) {
      const double x = Buf_To_Float(st, i, v);
      if (st.script_error) return false;
      entry = core::float_to_str(x);
    } else {
      say(st, i, "Error Please set item or figure at " + std::to_string(t) + "st input" + suffix(k),
          "エラー　入力" + std::to_string(t) + "番目に、ダブルクォテーション『\"』で囲って、数値か文字列を設定願います k1=" +
              std::to_string(L.f) + suffix(k));
      return false;
    }
    if (texts.size() >= kButtonTextsMax) {
      say_too_many_texts(st, i);
      return false;
    }
    texts.push_back(entry);
  }
  return true;
}

// 9, 10. List s of button k, kept or rebuilt from the texts (a third set only says them).
void set_list(State& st, std::int32_t i, std::int32_t k, const ItemLine& L, const std::vector<std::string>& texts) {
  auto& f18 = st.forms.form18;
  const std::int32_t s = L.s;
  // 9a. Diagnostic text.
  std::string diag = "kmax=" + std::to_string(texts.size());
  for (const std::string& e : texts) diag += " " + e;
  diag += " k1=" + std::to_string(L.f) + " k2=" + std::to_string(L.c) + " Item_k=" + std::to_string(s);
  if (s == 3) {
    lay_out_panel(st, i);
    say(st, i, diag + suffix(k), diag + suffix(k));
    return;
  }
  // 9c-e. List s of button k: kept or rebuilt.
  gui::ComboBox& list = s == 1 ? *f18.choice_item_1[k] : *f18.choice_item_2[k];
  const bool pressed = f18.prepost_button[k]->bevel_outer != gui::bvRaised;
  const bool keep = pressed && list.items.count() > 0 && st.forms.form2.Sakusei_Start.caption != "_";
  list.visible = true;
  const int p = list.item_index < 0 ? 0 : list.item_index;
  if (!keep || L.reset) {
    if (!L.add) {
      list.items.clear();
      list.item_index = -1;
      list.set_text("");
    }
    for (const std::string& e : texts) list.items.add(e);
    const int n = list.items.count();
    if (n > 0) list.select(p < n ? p : n - 1);
  }
  // 9g.
  if (!first_set_ok(*f18.choice_item_1[k], *f18.choice_item_2[k], s)) {
    say(st, i, "Error Please set 1st." + suffix(k), "エラー　一番目を先に設定願います" + suffix(k));
    return;
  }
  // 9f, 10.
  lay_out_panel(st, i);
  const std::string n = std::to_string(texts.size());
  if (s == 1)
    say(st, i, "Items has set. Numer of Items is " + n + diag + suffix(k),
        "選択アイテムを " + n + "個 設定しました " + diag + suffix(k));
  else
    say(st, i, "2nd Items has set. Numer of Items is " + n + diag + suffix(k),
        "2番目の選択アイテムを " + n + "個 設定しました " + diag + suffix(k));
}

}  // namespace

void Define_item_text_f18(State& st, std::int32_t i) {
  // 1.
  if (!st.script.prepost.button_name_set) {
    lay_out_panel(st, i);
    say(st, i, "Error Please set Preost button. To set item without Setting PrePost Button is not acceptable.",
        "エラー　先に、ボタン設定を実施してください");
    return;
  }
  // 2.
  const std::int32_t k = prepost_k(st, i);
  if (k < 1) {
    say(st, i, suffix(0), suffix(0));
    return;
  }
  ItemLine L = read_item_line(st);
  if (L.kind == Kind::Text) {
    set_text_box(st, i, k, L);
    return;
  }
  std::vector<std::string> texts;
  if (!collect_texts(st, i, k, L, texts)) return;
  set_list(st, i, k, L, texts);
}

bool item_check(State& st, std::int32_t i) {
  if (!st.forms.form2.tandoku_post.checked) return true;
  // A slot-6 run is a PrePost run: a script of another name is told so, and the run stops.
  const std::int32_t k = prepost_k(st, i);
  if (k < 1) return true;
  auto& f18 = st.forms.form18;
  if (f18.choice_item_2[k]->visible && !f18.choice_item_1[k]->visible) {
    say(st, i, "ERROR Please set 1st Items Before setting 2nd Items. " + std::to_string(k),
        "エラー　（描画でなく）アイテム設定　先に選択項目の１つめを設定願います  " + std::to_string(k));
    return false;
  }
  return true;
}

namespace {

// The button of the readers: from the name of the run's first script in slot-6 mode, else 0;
// 0 after the file-name message when it is no PrePost_1 .. PrePost_15.
std::int32_t reader_button(State& st, std::int32_t i) {
  auto& f2 = st.forms.form2;
  const std::string first = f2.List_Shori_File.items.count() > 0 ? f2.List_Shori_File.items[0] : std::string();
  std::int32_t k = 0;
  if (f2.tandoku_post.checked && first.size() > 8) {
    const std::string rest = first.substr(8);
    if (core::Intcheck_0_9(rest) && rest.size() <= 2) k = std::int32_t(std::strtol(rest.c_str(), nullptr, 10));
  }
  if (k >= 1 && k <= 15) return k;
  say(st, i, "ERROR Script file name should be from Prepost_1 to Prepost_15.  Now name qz Script=" + first,
      "エラー　スクリプトファイル名、Prepost_1 ～　Prepost_15　でなくてはなりません。　　現在のスクリプト名=" +
          core::Aname(st.script.run.macro_file_now));
  return 0;
}

gui::ComboBox* reader_list(State& st, std::int32_t k, std::int32_t which) {
  auto& f18 = st.forms.form18;
  return which == 1 ? f18.choice_item_1[k] : which == 2 ? f18.choice_item_2[k] : nullptr;
}

void check_list(State& st, std::int32_t i, const gui::ComboBox& list) {
  if (list.items.count() == 0 || !list.visible)
    say(st, i, "ERROR setting of items are not correct.", "エラー　アイテムにて、項目設定されていません。");
}

}  // namespace

std::int32_t e_item_x1(State& st, std::int32_t i, std::int32_t kk) {
  const std::int32_t k = reader_button(st, i);
  const std::int32_t which = kk > 10 ? kk - 10 : kk;
  gui::ComboBox* list = k > 0 ? reader_list(st, k, which) : nullptr;
  if (list == nullptr) return std::int32_t(kItemUndefined);
  const std::int32_t result = kk > 10 ? list->items.count() : list->item_index + 1;
  check_list(st, i, *list);
  return result;
}

double e_item_d1(State& st, std::int32_t i, std::int32_t kk) {
  const std::int32_t k = reader_button(st, i);
  gui::ComboBox* list = k > 0 ? reader_list(st, k, kk) : nullptr;
  if (list == nullptr) return kItemUndefined;
  const int at = list->item_index;
  const std::string t = at >= 0 && at < list->items.count() ? list->items[std::size_t(at)] : std::string();
  check_list(st, i, *list);
  return Buf_To_Float(st, i, t);
}

double e_text_x1(State& st, std::int32_t i, std::int32_t kk) {
  const std::int32_t k = reader_button(st, i);
  if (k <= 0 || kk < 1 || kk > 3) return kItemUndefined;
  auto& f18 = st.forms.form18;
  gui::Edit* const boxes[4] = {nullptr, f18.text_item_1[k], f18.text_item_2[k], f18.text_item_3[k]};
  const gui::Edit& box = *boxes[kk];
  if (!box.visible) say(st, i, "ERROR setting of Text are not correct.", "エラー　アイテムにて、テキスト設定されていません。");
  return Buf_To_Float(st, i, box.text());
}

std::int32_t kari_settei(const State& st) {
  const auto& rs = st.script.run;
  if (rs.hozon_flag[0]) return -1000;
  if (rs.kari_mode == 0) return 0;
  const std::string& t1 = st.forms.form2.quit_1kt.text();
  const std::string& t2 = st.forms.form2.quit_2kt.text();
  if (!core::Intcheck_s(t1)) return 1;
  // Digit strings longer than the stop boxes hold are read as too large to matter.
  auto number = [](const std::string& t, std::int32_t none) {
    if (!core::Intcheck_0_9(t)) return none;
    return t.size() > 9 ? 999999999 : std::int32_t(std::strtol(t.c_str(), nullptr, 10));
  };
  const std::int64_t r = std::int64_t(number(t1, 0)) * 10 + number(t2, 1);
  return r < 1 ? 1 : r > 999999999 ? 999999999 : std::int32_t(r);
}

}  // namespace script
