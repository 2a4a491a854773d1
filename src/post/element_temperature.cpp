/*
 * Finds the side file belonging to a data file and turns its per-element temperatures into node
 * temperatures in node_vec column 4. The reader walks the file in step with the model's element
 * table: a title line, an element count, then one line per element in model order. Values wait in
 * a local list, so a refusal at any line leaves the node temperatures as they were. Refusals are
 * thrown as a pair of texts and end in one handler that shows the message and sets the script
 * error. The node number lookup must be current before the walk, because element rows hold node
 * numbers while node_vec is addressed by position.
 */
#include "post/element_temperature.h"

#include <utility>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/node_table.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/listing_file.h"
#include "post/result_image.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm13.h"

namespace post {

namespace {

std::string lower(std::string s) { return core::lower_ascii(s); }

// Thrown to abandon the read from any depth; both languages are built at the throw, and the
// handler picks one by the interface language.
struct Refusal {
  std::string en, ja;
};

}  // namespace

// The cases are tried in order and the first match wins: a name ending in "*", then the two
// 17-character endings, then the plain rule that swaps the extension. The first two characters of
// the stress name serve as a prefix, except for .frd data, which goes without one.
std::string element_temperature_file(const State& st, const std::string& data) {
  const std::string& sn = st.forms.form13.stress_name.text();
  std::string prefix = sn.size() >= 2 ? sn.substr(0, 2) : std::string();
  const std::size_t n = data.size();
  if (n >= 4 && lower(data.substr(n - 4)) == ".frd") prefix.clear();
  if (n >= 1 && data.back() == '*') {
    const std::string& w = st.app.work_folder;
    // The backslash is added only when the folder does not already end in one.
    return w + (!w.empty() && w.back() == '\\' ? "" : "\\") + "ktemp_te.tmp";
  }
  if (n >= 17) {
    const std::string tail = lower(data.substr(n - 17));
    if (tail == ".vis_psf.0001.inp" || tail == ".vis_psf.0000.inp") return data.substr(0, n - 17) + prefix + ".tmp";
  }
  // Cuts a dot and three letters. A name shorter than four characters gives an empty stem instead
  // of an underflowing length.
  const std::string stem = n >= 4 ? data.substr(0, n - 4) : std::string();
  // Keeps the prefix from being doubled. With prefix "ab", "job.inp" gives "jobab.tmp", while
  // "jobab.inp" already has "ab." before its extension and also gives "jobab.tmp".
  const bool has_prefix = !prefix.empty() && n >= 6 && lower(data.substr(n - 6, 3)) == lower(prefix + ".");
  return stem + (has_prefix ? "" : prefix) + ".tmp";
}

void Read_elem_temperature(State& st, const std::string& data) {
  auto& m = st.model;
  auto& f13 = st.forms.form13;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  // Rebuilt only when stale: on the result load's path Define_EPmax has just rebuilt it.
  core::node_lookup_refresh(st);
  const std::string file = element_temperature_file(st, data);
  const auto path = platform::windows_to_linux_path(st.plat, file);
  StreamedFile mf(path ? *path : std::string());
  // A missing side file is no error for the run: the script error stays unset, and outside Qz_mode
  // nothing is shown.
  if (!platform::file_exists(st.plat, file) || !mf.ok()) {
    // A thermal-stress result of an exchanger model is read without its temperatures.
    if (st.app.Qz_mode) st.plat.dialogs.message("温度データ" + file + "がありません。熱交解析の場合、注意願います");
    return;
  }
  bar.visible = true;
  bar.position = 1;
  bar.max = std::max(m.elem_count, 10000);
  Lines L;
  L.p = L.end = nullptr;
  L.source = &mf;
  // Temperatures are gathered first and stored only when the whole file fits the model.
  std::vector<std::pair<std::size_t, double>> values;
  try {
    // L is captured by reference, so the text names the line reached at the moment of the throw.
    const auto refuse = [&](const std::string& en, const std::string& ja) -> Refusal {
      return {"Error: " + file + " line " + std::to_string(L.line) + ": " + en,
              "エラー　" + file + " の " + std::to_string(L.line) + " 行目: " + ja};
    };
    // A file that got shorter under the read is refused like a faulty one.
    const auto next_line = [&] {
      try {
        return L.next();
      } catch (const core::FileChanged&) {
        const ListingError e = changed_while_read(file);
        throw Refusal{e.en, e.ja};
      } catch (const core::LineTooLong& t) {
        const ListingError e = line_too_long(file, L.line + 1, t.binary);
        throw Refusal{e.en, e.ja};
      }
    };
    if (!next_line()) throw refuse("the file is empty", "ファイルが空です");
    {
      const std::string_view h = L.cur;
      const auto c1 = h.find(',');
      const auto c2 = c1 == std::string_view::npos ? c1 : h.find(',', c1 + 1);
      // The title is shown as soon as it is read, whatever the rest of the file holds.
      if (c2 != std::string_view::npos) {
        f13.Edit17.set_text(std::string(h.substr(c1 + 1, c2 - c1 - 1)));
        f13.Edit17.left = f13.Data_path.left;
        f13.Edit17.width = f13.Data_path.width;
        f13.Edit17.color = f13.Data_path.color;
        f13.Edit15.visible = false;
        f13.panel7.visible = f13.Edit15.visible;
        f13.fname_out_2.visible = f13.Edit15.visible;
      }
    }
    if (!next_line()) throw refuse("the element count is missing", "要素数がありません");
    std::string_view count_text = L.cur;
    // The count may be followed by a comma: "120," is read as 120.
    if (!count_text.empty() && count_text.back() == ',') count_text.remove_suffix(1);
    std::int64_t n = 0;
    if (!to_int(count_text, n)) throw refuse("the element count is not a number", "要素数が数値ではありません");
    if (n != m.elem_count) throw refuse("Number　of　Element is not corrrect", "要素数が、モデルに対して一致しません");
    // Holds over from line to line: a line that is neither 48 nor 88 characters long keeps the
    // kind of the one before it, and 4 applies until a length decides.
    std::int32_t file_kind = 4;
    for (std::int64_t i = 1; i <= n; ++i) {
      // The n >= 10 test comes first because n / 10 would otherwise be a zero divisor. With 2000
      // elements the bar moves at 10, 210, 410 and so on.
      if (n >= 10 && i % (n / 10) == 10) bar.position = std::int32_t(i);
      const auto* conn = m.elem_conn[std::size_t(i)];
      // Slots 7 and 8 both filled mean eight temperatures are expected, otherwise four.
      const std::int32_t model_kind = conn[7] >= 1 && conn[8] >= 1 ? 8 : 4;
      if (!next_line()) throw refuse("the file ends before element " + std::to_string(i), "要素 " + std::to_string(i) + " の前でファイルが終わっています");
      const std::string_view l = L.cur;
      std::int64_t number = 0;
      // Elements must be numbered 1 to n without gaps, since the line's position alone selects the
      // model element.
      if (!to_int(cols(l, 1, 7), number) || number != i)
        throw refuse("Element Number is not corrrect  " + std::string(l), "要素番号　が、モデルに対して一致しません  " + std::string(l));
      if (l.size() == 48) file_kind = 4;
      if (l.size() == 88) file_kind = 8;
      const std::int32_t type = m.elem_attr[std::size_t(i)][3], property = m.elem_attr[std::size_t(i)][1];
      std::int32_t kind = file_kind;
      // An eight-value line is accepted for a four-node element when the type is negative or the
      // property positive; just its first four values are then used. The reverse, four values for
      // an eight-node element, is still refused.
      if (kind != model_kind && (type < 0 || (kind == 8 && property > 0))) kind = 4;
      if (kind != model_kind) {
        const std::string tail = " nm=" + std::to_string(kind) + " nmx=" + std::to_string(model_kind) + "  " + std::string(l) +
                                 " Epro3=" + std::to_string(type) + " Epro1=" + std::to_string(property);
        throw refuse("Element Data is not corrrect" + tail, "要素が、モデルに対して一致しません" + tail);
      }
      // Each value is nine columns wide with a step of ten: k = 1 reads columns 9-17, k = 2 reads
      // 19-27.
      for (std::size_t k = 1; k <= std::size_t(model_kind); ++k) {
        double t = 0;
        if (!to_real(cols(l, 10 * k - 1, 9), t))
          throw refuse("not a number in columns " + std::to_string(10 * k - 1) + "-" + std::to_string(10 * k + 7),
                       std::to_string(10 * k - 1) + "-" + std::to_string(10 * k + 7) + " 桁が数値ではありません");
        const std::int32_t node = conn[k];
        // The range check precedes the lookup; a number outside the table becomes 0 and is refused
        // below like an unknown node.
        const std::int32_t idx = node >= 1 && std::size_t(node) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(node)] : 0;
        if (idx < 1) throw refuse("Element Data is not corrrect", "要素データに問題があります");
        values.emplace_back(std::size_t(idx), t);
      }
    }
  } catch (const Refusal& r) {
    bar.visible = false;
    bar.position = 1;
    bar.max = 10 * m.elem_count;
    st.plat.dialogs.message(st.english_ui ? r.en : r.ja);
    st.script_error = true;
    return;
  }
  // A node shared by several elements appears here once for each of them, and the last one in file
  // order stays.
  for (const auto& [idx, t] : values) m.node_vec[idx][4] = t;
  bar.visible = false;
  bar.position = 1;
  bar.max = 10 * m.elem_count;
  // Partner elements stored after the last element take the temperatures of their first ones.
  const std::size_t rows = m.elem_conn.rows();
  for (std::int32_t i = 1; i <= m.elem_count; ++i) {
    // The partner of element i sits elem_count rows further on: with 100 elements, row 101 belongs
    // to element 1. The loop ends at the first partner beyond the table.
    const std::size_t partner = std::size_t(i) + std::size_t(m.elem_count);
    if (partner >= rows) break;
    const auto* conn = m.elem_conn[std::size_t(i)];
    const std::int32_t kind = conn[7] >= 1 && conn[8] >= 1 ? 8 : 4;
    for (std::size_t k = 1; k <= std::size_t(kind); ++k) {
      const auto lookup = [&](std::int32_t node) {
        return node >= 1 && std::size_t(node) < m.node_num_to_idx.size() ? m.node_num_to_idx[std::size_t(node)] : 0;
      };
      const std::int32_t to = lookup(m.elem_conn[partner][k]), from = lookup(conn[k]);
      // Empty slots and unknown nodes look up as 0 and are passed over, so a partly filled partner
      // row does no harm.
      if (to >= 1 && from >= 1) m.node_vec[std::size_t(to)][4] = m.node_vec[std::size_t(from)][4];
    }
  }
}

}  // namespace post
