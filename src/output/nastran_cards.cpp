#include "output/nastran_cards.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/model_tables.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/deck_text.h"
#include "output/element_output.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace output {

namespace {

// One card layout: head, identifier (element number or index), property sign, the corner slots
// of the first line and the continuation lines; negative entries are midside nodes (-k = Mk).
struct CardLayout {
  NastranCard card;
  std::int32_t op_code;
  const char* head;
  bool by_number;        // identifier: element number (else the element index)
  bool absolute_pro;     // property written as its absolute value
  bool trailing_comma;   // one more comma at the end of the first line
  std::int32_t nnodes;   // card_elem_nnodes set by the writer (0: left alone)
  std::int32_t lines[3][15];  // fields of the first line and up to two continuations, 0 ends
};

constexpr CardLayout kCards[] = {
    {NastranCard::quad4, 15, "CQUAD4,", true, false, true, 4, {{1, 2, 3, 4}}},
    {NastranCard::quadr, 16, "CQUADR,", true, false, false, 4, {{1, 2, 3, 4}}},
    {NastranCard::hexa8, 19, "CHEXA,", false, false, false, 0, {{1, 2, 3, 4, 5, 6}, {7, 8}}},
    {NastranCard::hexa20, 26, "CHEXA,", true, false, false, 0,
     {{1, 2, 3, 4, 5, 6}, {7, 8, -1, -2, -3, -4, -5, -6}, {-7, -8, -9, -10, -11, -12}}},
    {NastranCard::penta6, 23, "CPENTA,", false, false, false, 0, {{1, 2, 3, 5, 6, 7}}},
    {NastranCard::penta15, 24, "CPENTA,", true, false, false, 0,
     {{1, 2, 3, 5, 6, 7}, {-1, -2, -3, -4, -5, -6, -7, -8}, {-9}}},
    {NastranCard::tetra4, 28, "CTETRA,", false, true, false, 4, {{1, 2, 3, 4}}},
    {NastranCard::tetra10, 29, "CTETRA,", true, true, false, 0, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10}}},
};

const CardLayout& layout(NastranCard card) {
  for (const CardLayout& l : kCards)
    if (l.card == card) return l;
  return kCards[0];
}

}  // namespace

bool nastran_card_of(std::int32_t op_code, NastranCard& card) {
  // The Japanese words record 17 and 18 for the shell cards.
  if (op_code == 17) op_code = 15;
  if (op_code == 18) op_code = 16;
  for (const CardLayout& l : kCards)
    if (l.op_code == op_code) {
      card = l.card;
      return true;
    }
  return false;
}

WriterStatus Save_Elem_NASTRAN(State& st, platform::LineWriter& deck, NastranCard card, std::int32_t,
                               std::int32_t i2, std::int32_t i3) {
  auto& plan = st.output_plan;
  const auto& m = st.model;
  const CardLayout& L = layout(card);
  const std::int32_t d = plan.out_plan_counts[0];
  const std::int32_t keta_int = plan.out_plan_counts[7];
  auto& bar = st.forms.form1_progress.ProgressBar1;
  // 1. Members, for the progress bar.
  std::int32_t members = 0;
  for (std::int32_t e = 1; e <= m.elem_count; ++e)
    if (element_member(st, d, e)) ++members;
  bar.max = members;
  bar.position = 1;
  // 2. The entry's script place and the card variables.
  st.script.run.macro_slot = i2;
  st.script.run.read_file_count = i3;
  plan.card_elem_no = plan.card_elem_real = plan.card_elem_mat = plan.card_elem_type = 1;
  // 3. The members in table order, formatted in chunks; progress points between them.
  const State& model_state = st;
  auto format = [&model_state, &L, d, keta_int](std::int32_t first, std::int32_t last, DeckText& text) -> std::int32_t {
    const auto& m = model_state.model;
    for (std::int32_t e = first; e <= last; ++e) {
      if (!element_member(model_state, d, e)) continue;
      const std::int32_t* c = m.elem_conn[std::size_t(e)];
      const std::int32_t* a = m.elem_attr[std::size_t(e)];
      for (int l = 0; l < 3 && L.lines[l][0] != 0; ++l) {
        if (l == 0) {
          text.put(L.head);
          text.put_int(L.by_number ? a[4] : e, keta_int);
          text.put(',');
          text.put_int(L.absolute_pro ? std::abs(a[1]) : a[1], keta_int);
        }
        for (int k = 0; k < 15 && L.lines[l][k] != 0; ++k) {
          const std::int32_t slot = L.lines[l][k];
          const std::int32_t node = slot > 0 ? c[slot] : midside_node(model_state, e, -slot);
          // A card naming a node the element does not have would be a broken deck.
          if (node < 1) return e;
          text.put(',');
          text.put_int(node, keta_int);
        }
        if (l == 0 && L.trailing_comma) text.put(',');
        text.end_line();
      }
    }
    return 0;
  };
  const ChunkOutcome r =
      write_chunks(deck, m.elem_count, format, [&st](std::int32_t e) { return progress_stop(st, e); });
  // The card variables of the last member reached.
  for (std::int32_t e = r.failed_at != 0 ? r.failed_at : r.written_to; e >= 1; --e) {
    if (!element_member(st, d, e)) continue;
    const std::int32_t* a = m.elem_attr[std::size_t(e)];
    plan.card_elem_no = L.by_number ? a[4] : e;
    plan.card_elem_real = L.absolute_pro ? std::abs(a[1]) : a[1];
    plan.card_elem_mat = std::max(a[2], 1);
    plan.card_elem_type = a[3];
    if (L.nnodes != 0) plan.card_elem_nnodes = L.nnodes;
    break;
  }
  if (r.stopped) return writer_stopped();
  if (r.failed_at != 0) {
    const std::int32_t e = r.failed_at;
    const std::string number = std::to_string(m.elem_attr[std::size_t(e)][4]);
    const std::string card(L.head, std::strlen(L.head) - 1);
    return writer_refusal("ERROR ERROR Element " + number + " (index " + std::to_string(e) + ") has no node for the " +
                              card + " card",
                          "エラー　要素 " + number + " （位置 " + std::to_string(e) + "）には " + card + " カードの節点がありません");
  }
  bar.position = 1;
  // 4. Nothing written: said in a box.
  if (members == 0) st.plat.dialogs.message("出力要素がありません。" + std::to_string(d));
  return {};
}

}  // namespace output
