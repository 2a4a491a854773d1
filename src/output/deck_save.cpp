#include "output/deck_save.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/message_box.h"
#include "core/app_state.h"
#include "core/heatx_tables.h"
#include "core/output_plan.h"
#include "core/path_helpers.h"
#include "core/solver_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/wait.h"
#include "output/card_sets.h"
#include "output/element_blocks.h"
#include "output/nastran_cards.h"
#include "output/node_output.h"
#include "output/output_checks.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "script/busy_state.h"
#include "script/load_refresh.h"
#include "script/script_state.h"
#include "script/status_counts.h"
#include "forms/forms.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_panels.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_status.h"
#include "core/number_format.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_view.h"
#include "forms/TForm1_read.h"
#include "forms/TForm13.h"
#include "gui/widgets.h"
#include "forms/TForm17.h"
#include "heatx/deck_heat.h"
#include "heatx/frontistr_heat.h"
#include "view/back_buffer.h"
#include "view/picture_state.h"
#include "view/picture_save.h"

namespace output {

namespace {

namespace op = output::op;

bool ends_with_ci(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && core::lower_ascii(s.substr(s.size() - tail.size())) == core::lower_ascii(tail);
}

SaveResult failure(std::string en, std::string ja) { return SaveResult{false, std::move(en), std::move(ja)}; }

// Device names Windows keeps for itself: no file can carry them.
bool reserved_device_name(const std::string& path) {
  std::string base = path.substr(path.rfind('\\') == std::string::npos ? 0 : path.rfind('\\') + 1);
  base = core::lower_ascii(base.substr(0, base.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
  return base.size() == 4 && (base.compare(0, 3, "com") == 0 || base.compare(0, 3, "lpt") == 0) && base[3] >= '1' &&
         base[3] <= '9';
}

bool same_file(const State& st, const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  const auto fa = platform::full_windows_path(st.plat, a);
  const auto fb = platform::full_windows_path(st.plat, b);
  // Links are followed, symbolic and hard: a link to the script is the script.
  return fa && fb && platform::same_file_name(st.plat, *fa, *fb);
}

// A deck may not be written over a script of the run or its list file, nor under a device name.
bool refused_target(const State& st, const std::string& name) {
  if (reserved_device_name(name)) return true;
  const auto& m = st.script.messages;
  if (same_file(st, name, m.L_OUT)) return true;
  for (const std::string& v : m.Vname)
    if (same_file(st, name, v)) return true;
  return false;
}

// The deck being written by one replay and its name; a deck for a network folder may be built
// in the work folder and copied to its name when it is closed.
struct Deck {
  platform::LineWriter writer;
  std::string name;
  std::string copy_to;  // the network name of a deck built in the work folder, else empty
};

// Whether the deck of this name is built in the work folder: the solver command asked for it
// and the name is a network path (\\server\...).
bool temp_copy_mode(const State& st, const std::string& name) {
  return st.solver.temp_save_on && name.size() >= 2 && name[0] == '\\' && name[1] == '\\';
}

std::string temp_deck_name(const State& st) { return st.app.work_folder + "Temp.tmp"; }

SaveResult open_deck(State& st, Deck& deck, const std::string& deck_name) {
  if (deck.writer.is_open()) return {};
  const bool temp = temp_copy_mode(st, deck_name);
  const std::string target = temp ? temp_deck_name(st) : deck_name;
  deck.copy_to = temp ? deck_name : std::string();
  deck.name = target;
  if (SaveResult r = check_data_target(st, target); !r.ok) return r;
  // A save killed while it wrote left its temporary beside the deck; a young one may belong to
  // a save going on now.
  platform::remove_stale_temporaries(st.plat, target, 60);
  if (!deck.writer.open(st.plat, target))
    return failure("ERROR ERROR The data file " + target + " cannot be written",
                   "エラー　データファイル " + target + " を書き込めません");
  return {};
}

SaveResult close_deck(State& st, Deck& deck) {
  if (!deck.writer.is_open()) return {};
  if (!deck.writer.commit())
    return failure("ERROR ERROR The data file " + deck.name + " cannot be written",
                   "エラー　データファイル " + deck.name + " を書き込めません");
  st.forms.form1_status.StatusBar1.panels[0].text =
      "データを、  " + (deck.copy_to.empty() ? deck.name : deck.copy_to) + " に、書き込みました。";
  if (deck.copy_to.empty()) return {};
  // The deck built in the work folder goes to its network name, replacing an older deck there
  // as every save does; a copy that fails keeps the built deck and says so.
  const std::string to = std::exchange(deck.copy_to, std::string());
  if (!platform::copy_file(st.plat, deck.name, to, false))
    return failure("ERROR ERROR The data file " + to + " cannot be written; the deck is kept in " + deck.name,
                   "エラー　データファイル " + to + " を書き込めません。データは " + deck.name + " に残しました");
  core::WaitTime_2(st, 0.5);
  platform::delete_file(st.plat, deck.name);
  return {};
}

// The heat-condition entry: the heat-transfer block of the solver into the open deck, or the
// FrontISTR control file beside the closed one. A writer that refused fails the save.
SaveResult write_heat_entry(State& st, Deck& deck, const std::string& name) {
  auto& f1 = st.forms.form1_status;
  f1.StatusBar1.panels[0].text = "  伝熱境界条件保存";
  const long n = std::lround(std::nearbyint(std::fabs(st.solver.solver_code())));
  auto refused = [&]() {
    return failure("ERROR ERROR The heat-transfer conditions were refused: " + name + " is not written",
                   "エラー　伝熱条件が書き込めません。" + name + " は書き込まれません");
  };
  bool (*block)(State&, platform::LineWriter&) = nullptr;
  if (n == 0 || n == 2 || n == 3) block = &heatx::Save_Dennetu_Nisa;
  else if (n == 11) block = &heatx::Save_Dennetu_NEi;
  else if (n == 50) block = &heatx::save_dennetu_ansys;
  if (block != nullptr) {
    if (SaveResult r = open_deck(st, deck, name); !r.ok) return r;
    return block(st, deck.writer) ? SaveResult{} : refused();
  }
  if (n >= 55 && n <= 58) {
    if (deck.writer.is_open())
      if (SaveResult r = close_deck(st, deck); !r.ok) return r;
    heatx::Make_CNT_HEAT(st, 0, st.app.save_file_name[1]);
    return st.heatx.film_code == -1 ? refused() : SaveResult{};
  }
  if (!st.app.command_line()) st.plat.dialogs.message("計算ソフト=" + std::to_string(n) + "　伝熱条件が、出力処理されません");
  return {};
}

// A deck name, without its folder, added to the information window's list of output file k and
// shown there.
void show_output_name(State& st, std::int32_t k, const std::string& name) {
  auto& list = k == 1 ? st.forms.form13.fname_out_1 : st.forms.form13.fname_out_2;
  list.items.add(core::Aname_A(name));
  list.item_index = list.items.count() - 1;
  list.set_text(core::Aname_A(name));
}

// The status text of an element or card entry while its writer runs.
const char* entry_status(std::int32_t code) {
  switch (code) {
    case op::nisa_elements:
    case op::nisa_second_order: return "  NISA要素データ保存";
    case 15:
    case 16: return "  NASTRAN QUAD4 要素データ保存";
    case 17:
    case 18: return "  NASTRAN CQUAD4 要素データ保存";
    case 19:
    case 26: return "  NASTRAN CHEXA  要素データ保存";
    case 23:
    case 24: return "  NASTRAN CPENTA  要素データ保存";
    case 28: return "  NASTRAN CTERRA  要素データ保存";
    case 29: return "  NASTRAN CTETRA  要素データ保存";
    case op::ansys_elements: return "  ANSYS  要素データ保存";
    case op::abaqus_elements: return "  ABAQUS  要素データ保存";
    case op::abaqus_temperatures: return "  ABAQUS  要素温度　データ保存";
    case op::marc_fixed: return "  MARC  要素データ保存  固定フォーマット";
    case op::marc_comma: return "  MARC  要素データ保存  コンマ区切り出力";
    case op::node_card_set: return "  カード出力による節点座標保存";
    case op::node_card_set_marc: return "  カード出力による節点座標保存  MARC";
    case op::elem_card_set: return "  カード出力による要素データ保存";
    case op::elem_card_set_marc: return "  カード出力による要素データ保存  MARC";
    default: return "";
  }
}

// The element writer of an entry.
WriterStatus write_element_entry(State& st, platform::LineWriter& deck, const out_entry_rec& entry) {
  switch (entry[0]) {
    case op::nisa_elements: return Save_Elem_nisa(st, deck, 1);
    case op::nisa_second_order: return Save_Elem_nisa(st, deck, 2);
    case op::ansys_elements: return Save_Elem_ANSYS(st, deck);
    case op::abaqus_elements: return Save_Elem_ABAQUS(st, deck);
    case op::abaqus_temperatures: return save_elem_ABAQUS_temp(st, deck);
    case op::marc_fixed:
    case op::marc_comma: return Save_elem_Marc(st, deck, entry[1], entry[2], entry[3], entry[0], entry[4]);
    default: {
      NastranCard card{};
      if (!nastran_card_of(entry[0], card)) return {};
      return Save_Elem_NASTRAN(st, deck, card, entry[1], entry[2], entry[3]);
    }
  }
}

}  // namespace

SaveResult check_data_target(const State& st, const std::string& target) {
  if (refused_target(st, target))
    return failure("ERROR ERROR The data file " + target + " may not be written (a reserved name, the script or the list file)",
                   "エラー　データファイル " + target + " には書き込めません（予約名、スクリプトまたはリストファイル）");
  if (platform::special_file_exists(st.plat, target))
    return failure("ERROR ERROR The data file " + target + " is not a regular file (a device or a pipe): it is not written",
                   "エラー　データファイル " + target + " は通常のファイルではありません（デバイスまたはパイプ）。書き込みません");
  return {};
}

void Save_Sengen(State& st, platform::LineWriter& deck) {
  auto& plan = st.output_plan;
  const std::string& text = plan.out_line_tab[std::size_t(plan.out_line_count)];
  double& code = st.solver.solver_code();
  if (plan.out_line_count <= 10 && text.size() >= 8) {
    const std::string t = core::lower_ascii(text);
    auto begins = [&](std::string_view k) { return t.compare(0, k.size(), k) == 0; };
    auto ends = [&](std::string_view k) { return t.size() >= k.size() && t.compare(t.size() - k.size(), k.size(), k) == 0; };
    if (code == 0 && begins("anal")) {
      if (ends("heat")) code = 3;
      if (ends("sheat")) code = 2;
      if (ends("static")) code = 1;
    }
    if (begins("sol") && ends("static")) code = 11;
    if (code == 11 && begins("anal") && ends("static")) code = 12;
  }
  deck.write_line(text);
}

SaveResult Save_Output_data(State& st, std::int32_t k, std::int32_t kaisi, std::int32_t owari, const std::string& dname) {
  auto& plan = st.output_plan;
  auto& f1 = st.forms;
  auto& f13 = st.forms.form13;
  // 1. No name, nothing to write.
  if (dname.size() <= 2) return {};
  // 2-3. Start time, progress bar, folder shown; the first deck has the file's own name.
  const std::uint32_t start = st.plat.clock->now_ms();
  f1.form1_progress.ProgressBar1.visible = true;
  f13.Data_path.set_text(core::Dname_path_ya(dname));
  script::Button_shoukyo(st);
  // 3. A deck built in the work folder shows where it goes.
  if (temp_copy_mode(st, dname)) {
    f13.Data_path.color = gui::clGreen;
    f13.Data_path.set_text(temp_deck_name(st) + "->" + core::Dname_path_ya(dname));
  }
  plan.replace.clear();
  Deck deck;
  std::string name = dname;
  const std::string first_name = dname;
  SaveResult result;
  bool stopped = false;
  // 4. The entries of the range.
  for (std::int32_t e = kaisi; e <= owari && result.ok; ++e) {
    if (st.stop_flag) {
      stopped = true;
      break;
    }
    const auto& entry = plan.out_entry_type[std::size_t(e)];
    const std::int32_t code = entry[0];
    switch (code) {
      case op::text_line:
        ++plan.out_line_count;
        result = open_deck(st, deck, name);
        if (result.ok) Save_Sengen(st, deck.writer);
        break;
      case op::node_output:
        ++plan.out_plan_counts[0];
        result = open_deck(st, deck, name);
        if (!result.ok) break;
        f1.form1_status.StatusBar1.panels[0].text = "  節点座標保存";
        if (!Save_Node(st, deck.writer)) stopped = true;
        break;
      case op::digit_format: {
        std::int32_t& uses = plan.keta_settings[3 * kKetaRows];
        if (uses >= kKetaRows) break;
        const auto n = std::size_t(++uses);
        plan.out_plan_counts[5] = plan.keta_settings[3 * n - 3];
        plan.out_plan_counts[6] = plan.keta_settings[3 * n - 2];
        plan.out_plan_counts[7] = plan.keta_settings[3 * n - 1];
        break;
      }
      case op::file_change: {
        ++plan.out_line_count;
        name = Change_output_name(first_name, plan.out_line_tab[std::size_t(plan.out_line_count)]);
        if (deck.writer.is_open()) result = close_deck(st, deck);
        else plan.replace = name;
        show_output_name(st, k, name);
        break;
      }
      case op::nisa_elements:
      case op::nisa_second_order:
      case op::ansys_elements:
      case op::abaqus_elements:
      case op::abaqus_temperatures:
      case op::marc_fixed:
      case op::marc_comma:
      case 15: case 16: case 17: case 18: case 19: case 23: case 24: case 26: case 28: case 29: {
        ++plan.out_plan_counts[0];
        result = open_deck(st, deck, name);
        if (!result.ok) break;
        f1.form1_status.StatusBar1.panels[0].text = entry_status(code);
        const WriterStatus w = write_element_entry(st, deck.writer, entry);
        if (w.failed()) result = failure(w.en + ": " + name + " is not written", w.ja + "　" + name + " は書き込まれません");
        if (w.stopped) stopped = true;
        break;
      }
      case op::node_card_set:
      case op::node_card_set_marc:
      case op::elem_card_set:
      case op::elem_card_set_marc: {
        ++plan.out_plan_counts[0];
        ++plan.out_plan_counts[2];
        result = open_deck(st, deck, name);
        if (!result.ok) break;
        const bool nodes = code == op::node_card_set || code == op::node_card_set_marc;
        const bool marc = code == op::node_card_set_marc || code == op::elem_card_set_marc;
        f1.form1_status.StatusBar1.panels[0].text = entry_status(code);
        const WriterStatus w = nodes ? Save_Node_Card(st, deck.writer, entry[1], entry[2], entry[3], marc)
                                     : Save_Elem_card(st, deck.writer, entry[1], entry[2], entry[3], marc);
        if (w.stopped) stopped = true;
        break;
      }
      case op::elf_elements:
      case op::elf_nodes: {
        // ELF entries write no lines of their own; the user is told that the entry was met.
        const bool nodes = code == op::elf_nodes;
        core::message_box_unless_command_line(st, nodes ? "ELF_Node" : "ELF_Elem");
        ++plan.out_plan_counts[0];
        f1.form1_status.StatusBar1.panels[0].text = nodes ? "  ELF  節点データ保存" : "  ELF  要素データ保存";
        break;
      }
      case op::heat_conditions:
        ++plan.out_plan_counts[0];
        result = write_heat_entry(st, deck, name);
        break;
      default:
        break;
    }
    if (stopped) break;
  }
  // 5. A stopped or failed deck is dropped: the file of that name stays as it was.
  if (stopped || !result.ok) {
    deck.writer.discard();
    if (result.ok)
      result = failure("ERROR ERROR Saving was stopped: " + deck.name + " is not written",
                       "エラー　保存を中止しました。" + deck.name + " は書き込まれていません");
  } else {
    result = close_deck(st, deck);
  }
  f1.form1_progress.ProgressBar1.visible = false;
  script::Button_Draw(st);
  script::show_en(st);
  // 6. The name of the deck written last.
  if (result.ok) f1.form1_status.StatusBar1.panels[0].text = "データを、  " + name + " に、書き込みました。";
  // 8. Time spent writing.
  plan.deck_write_ms += std::int64_t(st.plat.clock->now_ms() - start);
  return result;
}

void further_file_names(State& st) {
  auto& plan = st.output_plan;
  const std::string& first = st.app.save_file_name[1];
  const std::string& ext = st.solver.data_ext;
  const std::size_t cut = std::min(first.size(), plan.out_name_tail[1].size() + ext.size());
  const std::string base = first.substr(0, first.size() - cut);
  for (std::int32_t i = 2; i <= plan.out_file_range[0] && i <= 2; ++i)
    st.app.save_file_name[std::size_t(i)] = base + plan.out_name_tail[std::size_t(i)] + ext;
}

SaveResult hozon(State& st) {
  auto& plan = st.output_plan;
  auto& f13 = st.forms.form13;
  // 1. The counters the replay counts again; the digits start as a run starts, so that every
  // deck is written with the digits its commands were checked with. They are set once: the run
  // carries the digits of the first file's commands over into the second file's, and so does
  // the replay.
  plan.out_plan_counts[0] = plan.out_plan_counts[1] = plan.out_plan_counts[2] = 0;
  plan.keta_settings[3 * kKetaRows] = 0;
  plan.out_plan_counts[5] = 12;
  plan.out_plan_counts[6] = 2;
  plan.out_plan_counts[7] = 0;
  plan.out_line_count = 0;
  st.forms.form1_status.StatusBar3.panels[0].text = "  カード処理保存なし(高速)";
  plan.hozon_flag = 1;
  plan.save_notes.clear();
  SaveResult result;
  // 2. The picture of the parameter box goes beside each deck, except when the read menu is
  // checked or a sweep with its count shown in blue is running.
  const auto& f1 = st.forms;
  const auto& e12 = st.forms.form17.Edit12;
  const bool saving_sweep = f1.form1_panels.e_panel.font.color == gui::clRed;
  const bool picture = !f1.form1_menus.Read.checked && !(f1.form1_params.k_set.checked && e12.visible && e12.font.color == gui::clBlue && !saving_sweep);
  // 3. The window's height and the parameter combo come back as they were after the decks.
  auto& window = st.forms.form1_window;
  const int client_h = window.client_h;
  auto& para_combo = st.forms.form1_para.para_combo;
  const bool combo_shown = para_combo.visible;
  para_combo.visible = false;
  // 4. Each output file.
  for (std::int32_t k = 1; k <= plan.out_file_range[0] && k <= 2 && result.ok; ++k) {
    st.forms.form1_view.Panel26.visible = false;
    const std::string& name = st.app.save_file_name[std::size_t(k)];
    show_output_name(st, k, name);
    const std::int32_t first = plan.out_file_range[std::size_t(2 * k)];
    const std::int32_t last = plan.out_file_range[std::size_t(2 * k + 1)];
    result = Save_Output_data(st, k, first, last, name);
    (k == 1 ? f13.Edit14 : f13.Edit15).set_text("出力処理 " + std::to_string(first) + "～" + std::to_string(last));
    if (result.ok) {
      // The parameter box must fit the window while its picture is taken.
      plan.saved_once = 1;
      window.client_h = std::max(window.client_h, st.picture.para_box_h + 100);
      // Drawn again as saved: the picture below is taken from this drawing.
      script::kekka_hyouji(st);
      if (st.forms.form17.hozon_suu_pt.font.color == gui::clBlue) st.forms.form17.Edit12.color = core::RColor(225, 255, 225);
    }
    // The picture is part of the saved data set: one that cannot be written fails the save.
    if (result.ok && picture && !view::jpeg_Save_para(st, view::back_buffer(st), k)) {
      const std::string jpg = (name.size() > 4 ? name.substr(0, name.size() - 4) : std::string()) + "_temp.jpg";
      result = failure("ERROR Picture file could not be written. " + jpg, "エラー　画像ファイルを書き込めません　" + jpg);
    }
  }
  // 5.
  window.client_h = client_h;
  para_combo.visible = combo_shown;
  // 6. The FrontISTR run control file, for the codes whose heat deck the replay wrote (rounded
  // as there, halves to even).
  const long code = std::lround(std::nearbyint(std::fabs(st.solver.solver_code())));
  const std::string& first_file = st.app.save_file_name[1];
  const bool msh = first_file.size() >= 4 && core::lower_ascii(first_file.substr(first_file.size() - 4)) == ".msh";
  if (result.ok && ((code >= 55 && code <= 58) || (msh && st.forms.form1_params.T_Front.font.color == gui::clBlue))) {
    if (st.solver.solver_code() < 0)
      heatx::Make_HECMW_NYUUR_CTRL(st, first_file);
    else
      heatx::Make_HECMW_Ktemp_CTRL(st, first_file);
  }
  // 7. The manual end-detection button, offered for the copy wait "*", starts raised.
  auto& shudou = st.forms.form1_solver.shudou;
  shudou.visible = st.forms.form1_read.bch_wait.text().rfind('*', 0) == 0;
  shudou.bevel_outer = gui::bvRaised;
  shudou.font.color = core::RColor(155, 105, 105);
  shudou.color = st.forms.form1_solver.batch_Panel_n.color;
  plan.hozon_flag = 0;
  return result;
}

bool kakuchousi_check(State& st, const std::string& fnx) {
  if (st.app.command_line()) return true;
  const std::string& tail = st.output_plan.out_name_tail[1];
  const std::string& ext = st.solver.data_ext;
  if (!tail.empty() && !ends_with_ci(fnx, tail + ext)) {
    st.plat.dialogs.message(st.english_ui ? "File name is not acceptable.  Later part of File name must be " + tail + ext
                                          : "ファイル名の最後は　" + tail + ext + " である事が必要です ");
    return false;
  }
  if (!ext.empty() && !ends_with_ci(fnx, ext)) {
    st.plat.dialogs.message(st.english_ui ? "File name is not acceptable.  Later part of File name must be " + ext
                                          : "ファイル名最後は　" + ext + " でなくてはなりません ");
    return false;
  }
  return true;
}

}  // namespace output
