#include "script/output_record.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/state.h"
#include "core/text_helpers.h"
#include "script/messages.h"
#include "script/not_available.h"
#include "core/app_state.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_toprow.h"

namespace script {

namespace {

namespace op = output::op;

constexpr unsigned char lower_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
bool lower_starts(std::string_view s, std::string_view k) {
  if (s.size() < k.size()) return false;
  for (std::size_t j = 0; j < k.size(); ++j)
    if (lower_byte(static_cast<unsigned char>(s[j])) != static_cast<unsigned char>(k[j]))
      return false;
  return true;
}
bool lower_equals(std::string_view s, std::string_view k) {
  return s.size() == k.size() && lower_starts(s, k);
}

const std::string& item(const State& st, int k) { return st.script.script_items[std::size_t(k)]; }

// True when the handler is in this build; otherwise the line is refused with the
// not-available message before anything is recorded.
template <class Handler>
bool have(State& st, std::int32_t i, Handler handler) {
  if (handler != nullptr) return true;
  say_not_available(st, i);
  return false;
}

// Opens the next entry of the plan: [2] and [3] always, [1] with the line. Fields the command
// does not fill read 0, never a value of an earlier run. Null, with an error, when the table
// has no room left.
output::out_entry_rec* open_entry(State& st, std::int32_t i, bool with_line) {
  auto& plan = st.output_plan;
  if (plan.out_entry_count >= output::kOutEntryMax) {
    const std::string limit = std::to_string(output::kOutEntryMax);
    say(st, i, "Error Error. Over limitation of output entries. Limit=" + limit,
        "エラー、出力　は、利用制限回数上限があります。上限= " + limit);
    return nullptr;
  }
  ++plan.out_entry_count;
  auto& e = plan.out_entry_type[std::size_t(plan.out_entry_count)];
  e = {};
  if (with_line) e[1] = i;
  e[2] = st.script.run.macro_slot;
  e[3] = st.script.run.read_file_count;
  return &e;
}

std::int32_t& descriptions(State& st) { return st.output_plan.out_plan_counts[0]; }

// Opens an entry with op_code (and the line when asked) for a line whose handler is in this
// build, counts it in `counter` when given and calls the handler. False when nothing ran.
bool record_entry(State& st, std::int32_t i, LineHandler handler, std::int32_t op_code, bool with_line,
                  std::int32_t* counter) {
  if (!have(st, i, handler)) return false;
  auto* e = open_entry(st, i, with_line);
  if (e == nullptr) return false;
  (*e)[0] = op_code;
  if (counter != nullptr) ++*counter;
  handler(st, i);
  return true;
}

// Opens an entry with the line for one more node or element description and calls the writer.
void record_description(State& st, std::int32_t i, std::int32_t op_code, LineHandler handler) {
  record_entry(st, i, handler, op_code, true, &descriptions(st));
}

// Element forms of item 1 (lowered) and their op codes in either table.
enum class Writer : std::uint8_t { Quad4, Ansys };
struct ElementForm {
  std::string_view word;
  bool prefix;  // the word begins with `word`
  std::int32_t op_english;
  std::int32_t op_japanese;
  Writer writer;
  bool second_order_panel;  // shows the main window's "2次要素" panel
};

constexpr ElementForm kElementForms[] = {
    {"quadr", false, 16, 18, Writer::Quad4, false},
    {"cquadr", false, 16, 18, Writer::Quad4, false},
    {"quad4", false, 15, 17, Writer::Quad4, false},
    {"cquad4", false, 15, 17, Writer::Quad4, false},
    {"chexa", false, 19, 19, Writer::Quad4, false},
    {"hexa", false, 19, 19, Writer::Quad4, false},
    {"cpenta", false, 23, 23, Writer::Quad4, false},
    {"penta", false, 23, 23, Writer::Quad4, false},
    {"cpenta15", false, 24, 24, Writer::Quad4, true},
    {"penta15", false, 24, 24, Writer::Quad4, true},
    {"chexa20", false, 26, 26, Writer::Quad4, true},
    {"hexa20", false, 26, 26, Writer::Quad4, true},
    {"ctetra", false, 28, 28, Writer::Quad4, false},
    {"tetra", false, 28, 28, Writer::Quad4, false},
    {"ctetra2", false, 29, 29, Writer::Quad4, false},
    {"tetra2", false, 29, 29, Writer::Quad4, false},
    {"ctetra10", false, 29, 29, Writer::Quad4, false},
    {"tetra10", false, 29, 29, Writer::Quad4, false},
    {"nisa", false, 14, 14, Writer::Ansys, false},
    {"nisa2", false, 27, 27, Writer::Ansys, false},  // the second-order NISA block
    {"ansys", false, 50, 50, Writer::Ansys, false},
    {"abaq", true, 55, 55, Writer::Quad4, false},
    {"calc", true, 55, 55, Writer::Quad4, false},
    {"front", true, 55, 55, Writer::Quad4, false},
    {"elf", false, 52, 52, Writer::Quad4, false},
};

const ElementForm* element_form(std::string_view v) {
  for (const ElementForm& f : kElementForms)
    if (f.prefix ? lower_starts(v, f.word) : lower_equals(v, f.word)) return &f;
  return nullptr;
}

// A unit number: a non-empty text of decimal digits that fits a 32-bit integer.
bool unit_number(const std::string& text, std::int32_t& value) {
  if (text.empty() || !core::Intcheck_s(text)) return false;
  std::int64_t v = 0;
  for (char c : text) {
    v = v * 10 + (c - '0');
    if (v > 2147483647) return false;
  }
  value = std::int32_t(v);
  return true;
}

// Marc elements (Japanese only): fixed columns without item 3, comma separated with a "com"
// word there; item 2 the element unit number.
void record_marc_output(State& st, std::int32_t i) {
  const std::string& form = item(st, 3);
  std::int32_t op_code = 0;
  if (form.empty()) {
    op_code = op::marc_fixed;
  } else if (lower_starts(form, "com") || lower_starts(form, "kom") ||
             lower_starts(form, "kam") || lower_starts(form, "cam")) {
    op_code = op::marc_comma;
  }
  std::int32_t unit = 0;
  if (op_code == 0 || !unit_number(item(st, 2), unit)) {
    say(st, i, "ERROR ERROR please set Element Unit Number",
        "エラー　CONNECTIVITY　で指定する　UNIT　NUMBAERを指定願います");
    return;
  }
  const auto handler = st.handlers.Set_eout_Marc;
  if (!have(st, i, handler)) return;
  auto* e = open_entry(st, i, true);
  if (e == nullptr) return;
  (*e)[0] = op_code;
  (*e)[4] = unit;
  ++descriptions(st);
  handler(st, i, unit, op_code);
}

void record_heat_conditions(State& st, std::int32_t i) {
  const auto& h = st.handlers;
  if (!have(st, i, h.Set_Dennetu_Out)) return;
  // What follows the writer needs the solver and the design data; refuse before recording
  // when this build cannot tell them.
  if (h.solver_code == nullptr) {
    say_not_available(st, i);
    return;
  }
  auto* e = open_entry(st, i, true);
  if (e == nullptr) return;
  (*e)[0] = op::heat_conditions;
  ++descriptions(st);
  h.Set_Dennetu_Out(st, i);
  const double solver = h.solver_code(st);
  // Every FrontISTR heat code the save writes a control file for (55 to 58, also negative for a
  // run in the data folder) gets its film conditions worked out here.
  const long heat = std::lround(std::nearbyint(std::fabs(solver)));
  if (heat >= 55 && heat <= 58) {
    if (h.Make_CNT_HEAT == nullptr) {
      say_not_available(st, i);
    } else {
      h.Make_CNT_HEAT(st, i, "**");
    }
    if (st.post.Qv_data_on && solver >= 57) st.forms.form1_toprow.Qv_PANEL_TOP.font.color = gui::clBlue;
  }
  st.script.dispatch.nshift_flag = 0;
}

void record_japanese_node_output(State& st, std::int32_t i) {
  const auto& h = st.handlers;
  if (lower_equals(item(st, 1), "elf"))
    record_description(st, i, op::elf_nodes, h.Set_eout_Quad4);
  else
    record_description(st, i, op::node_output, h.Set_nout);
}

}  // namespace

std::int32_t description_limit(const State& st) { return st.app.node_ele_out; }

void record_output_file_change(State& st, std::int32_t i) {
  record_entry(st, i, st.handlers.Set_ShutuRyoku_Henkou, op::file_change, false, &st.output_plan.out_line_count);
}

void record_digit_format(State& st, std::int32_t i) {
  if (!record_entry(st, i, st.handlers.Set_keta, op::digit_format, false, nullptr)) return;
  // The digit row of this use; the handler refuses uses beyond the rows with an error.
  auto& plan = st.output_plan;
  auto& rows = plan.keta_settings;
  std::int32_t& uses = rows[3 * output::kKetaRows];
  if (uses >= output::kKetaRows) return;
  const std::size_t n = std::size_t(++uses);
  rows[3 * n - 3] = plan.out_plan_counts[5];
  rows[3 * n - 2] = plan.out_plan_counts[6];
  rows[3 * n - 1] = plan.out_plan_counts[7];
}

void record_text_output(State& st, std::int32_t i) {
  record_entry(st, i, st.handlers.Set_ShutuRyoku, op::text_line, false, &st.output_plan.out_line_count);
}

void record_card_entry(State& st, std::int32_t i, bool node_card) {
  const auto& h = st.handlers;
  const LineHandler handler = node_card ? h.Set_Node_card : h.Set_Elem_Card;
  if (!have(st, i, handler)) return;
  if (open_entry(st, i, true) == nullptr) return;  // the card handler sets the op code
  ++st.output_plan.out_plan_counts[1];
  handler(st, i);
}

void record_english_node_output(State& st, std::int32_t i) {
  const std::int32_t limit = description_limit(st);
  // A line over the limit is refused before anything is recorded.
  if (descriptions(st) >= limit) {
    Write_Message(st, i, "Error Error. Over limitation. Limit number=" + std::to_string(limit));
    return;
  }
  record_description(st, i, op::node_output, st.handlers.Set_nout);
}

void record_english_nisa_output(State& st, std::int32_t i) {
  const std::int32_t limit = description_limit(st);
  if (descriptions(st) >= limit) {
    Write_Message(st, i, "Error Error. Over limitation.  Limit=" + std::to_string(limit));
    return;
  }
  // This word family records no line index.
  record_entry(st, i, st.handlers.Set_eout_ansys, op::nisa_elements, false, &descriptions(st));
}

bool record_element_output(State& st, std::int32_t i, WordTable table, bool w_is_if) {
  const bool japanese = table == WordTable::Japanese;
  const std::int32_t limit = description_limit(st);
  const auto& h = st.handlers;

  // 1. The description limit.
  if (descriptions(st) >= limit) {
    const std::string n = std::to_string(limit);
    if (japanese)
      Write_Message(st, i,
                    "エラー、節点・要素出力 節点・要素出力カード　は、利用制限回数上限があります。上限=" +
                        n + " 現在=" + std::to_string(descriptions(st)) + " " + n);
    else
      Write_Message(st, i, "Error Error. Over limitation.  Limit number=" + n);
    return true;
  }

  // 2. The card words of the Japanese table.
  const std::string& word = item(st, 0);
  if (japanese && word == "要素出力カード") {
    record_card_entry(st, i, false);
    return true;
  }
  if (japanese && word == "節点出力カード") {
    record_card_entry(st, i, true);
    return true;
  }

  // 3. The element form of item 1.
  const std::string& v = item(st, 1);
  if (const ElementForm* f = element_form(v)) {
    std::int32_t op_code = japanese ? f->op_japanese : f->op_english;
    if (japanese && f->prefix &&
        (lower_starts(item(st, 2), "ondo") || lower_starts(item(st, 2), "temp")))
      op_code = op::abaqus_temperatures;
    const LineHandler handler = f->writer == Writer::Quad4 ? h.Set_eout_Quad4 : h.Set_eout_ansys;
    if (!have(st, i, handler)) return true;
    auto* e = open_entry(st, i, true);
    if (e == nullptr) return true;
    (*e)[0] = op_code;
    ++descriptions(st);
    if (f->second_order_panel) st.forms.form1_toprow.Panel44.visible = true;
    handler(st, i);
    return true;
  }

  // 4. Marc, Japanese table only.
  if (japanese && lower_equals(v, "marc")) {
    record_marc_output(st, i);
    return true;
  }

  // 5. No form: the English table goes on; the Japanese one knows two NISA words more.
  if (!japanese) return false;
  if (!w_is_if && (lower_equals(word, "要素出力nisa") || lower_equals(word, "要素出力nisa2"))) {
    record_description(st, i, lower_equals(word, "要素出力nisa2") ? op::nisa_second_order : op::nisa_elements,
                       h.Set_eout_ansys);
    return true;
  }
  Write_Message(st, i, "エラー、不適切な、要素出力語です  " + v);
  return true;
}

bool record_japanese_output_branch(State& st, std::int32_t i) {
  auto& plan = st.output_plan;
  const std::string& word = item(st, 0);
  const std::int32_t entry_limit = plan.out_plan_counts[9] - 1;
  if (plan.out_entry_count >= entry_limit) {
    Write_Message(st, i,
                  "エラー、出力　は、利用制限回数上限があります。上限= " + std::to_string(entry_limit));
    return true;
  }
  if (word == "出力") {
    record_text_output(st, i);
    return true;
  }
  const std::int32_t limit = description_limit(st);
  if (descriptions(st) >= limit) {
    Write_Message(st, i,
                  "エラー、節点・要素出力 節点・要素出力カード　は、利用制限回数上限があります。上限= " +
                      std::to_string(limit));
    return true;
  }
  if (word == "フィン伝熱条件出力" || word == "伝熱条件出力") {
    record_heat_conditions(st, i);
    return true;
  }
  if (word == "節点出力") {
    record_japanese_node_output(st, i);
    return true;
  }
  return false;
}

}  // namespace script
