#include "post/result_load.h"

#include <memory>

#include "core/attribute_ranges.h"
#include "core/app_state.h"
#include "core/command_handlers.h"
#include "heatx/exchanger_place.h"
#include "mesh/filter_bar.h"
#include "import/import_state.h"
#include "core/message_box.h"
#include "core/mesh_state.h"
#include "core/model_tables.h"
#include "core/table_guard.h"
#include "core/quiet_check.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/read_file.h"
#include "core/selection_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "core/view_state.h"
#include "gui/canvas.h"
#include "gui/widgets.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/abaqus_reader.h"
#include "post/calculix_load.h"
#include "post/contour_range.h"
#include "post/elf_result.h"
#include "post/frd_reader.h"
#include "post/frontistr_result.h"
#include "post/listing_cursor.h"
#include "post/listing_file.h"
#include "post/listing_stretch.h"
#include "post/marc_reader.h"
#include "post/nei_heat_reader.h"
#include "post/nei_static_reader.h"
#include "post/nisa_heat_reader.h"
#include "post/nisa_static_reader.h"
#include "post/post_panel.h"
#include "post/principal.h"
#include "post/result_image.h"
#include "post/result_kind.h"
#include "post/step_select.h"
#include "view/face_list.h"
#include "view/view_fit.h"
#include "script/busy_state.h"
#include "script/load_refresh.h"
#include "script/messages.h"
#include "script/run_reset.h"
#include "script/script_state.h"
#include "forms/forms.h"
#include "forms/TForm1_build.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_choices.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_para.h"
#include "forms/TForm1_params.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_read.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_view.h"
#include "forms/TForm2.h"
#include "forms/TForm3.h"
#include "forms/TForm4.h"
#include "forms/TForm6.h"
#include "forms/TForm7.h"
#include "forms/TForm11.h"
#include "forms/TForm13.h"
#include "forms/TForm17.h"
#include "forms/TForm18.h"
#include "import/import_entry.h"
#include "import/nastran_reader.h"
#include "import/nisa_reader.h"
#include "import/openfoam_panel.h"
#include "view/surface_sets.h"
#include "view/nodes.h"
#include "heatx/join_store.h"

namespace post {

namespace {

std::string lower(std::string s) { return core::lower_ascii(s); }

bool ends_with_ci(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && lower(s.substr(s.size() - tail.size())) == tail;
}

// File name without its folder.
std::string without_folder(const std::string& file) {
  const auto p = file.find_last_of('\\');
  return p == std::string::npos ? file : file.substr(p + 1);
}

// An NEi Nastran static listing whose mesh comes from the listing's own tables.
void read_nei_static_alone(State& st, const std::string& path, const std::string& name, ResultImage& image) {
  read_nei_static_listing(st, path, name, false, image);
}

// The listing readers of this build, by kind: each fills an image from the file.
using ListingReader = void (*)(State&, const std::string&, const std::string&, ResultImage&);
struct KindRow {
  std::int32_t kind;
  ListingReader reader;
  const char* data_type;  // text of the information window's Data_Type label, null: unchanged
};
// A NISA static listing is named too: the step panel makes its steps current by this name.
constexpr KindRow kListingKinds[] = {
    {1, read_nisa_static_listing, "Nisa"},
    {2, read_nisa_heat_listing, "Nisa"},
    {3, read_nisa_heat3_listing, nullptr},
    {11, read_nei_static_alone, "NEiNastran"},
    {12, read_nei_heat_listing, nullptr},
    {20, read_marc_result, "Marc"},
    {30, read_abaqus_listing, "Abaqus"},
};

const KindRow* listing_reader(std::int32_t kind) {
  for (const auto& r : kListingKinds)
    if (r.kind == kind) return &r;
  return nullptr;
}

// Runs a listing reader; a file that got shorter under it is refused as changed.
template <class Read>
void read_listing(const Read& read, const std::string& file) {
  try {
    read();
  } catch (const core::FileChanged&) {
    throw changed_while_read(file);
  } catch (const core::LineTooLong& t) {
    throw line_too_long(file, 0, t.binary);
  }
}

// A result file is text: one that starts with a NUL byte (a binary file, or one whose writer
// reserved its space and died before writing) would otherwise pass as a listing whose first
// line the readers skip.
bool starts_with_nul(State& st, const std::string& file) {
  const auto path = platform::windows_to_linux_path(st.plat, file);
  if (!path) return false;
  core::ReadFile f(*path);
  char first = 1;
  return f.ok() && f.size() > 0 && f.read_at(0, &first, 1) && first == '\0';
}

// The ELF and FrontISTR results: their readers build the model themselves.
bool reads_into_model(std::int32_t kind) { return kind == 25 || (kind >= 55 && kind <= 58); }

// Ends a load whose reader has said why it failed: the window is free again.
void end_after_reader_failure(State& st) {
  st.forms.form1_progress.ProgressBar1.visible = false;
  st.script_error = true;
  script::bpal_visi(st, 1);
  script::pal_visi(st, 1);
  script::Button_Draw(st);
}

// Ends a load that could not read its file: the message, the run's error, the window free.
void failed_load(State& st, const std::string& en, const std::string& ja) {
  // Listed as every refusal is, so that a command-line start's list file ends with it.
  script::say_error(st, 0, en, ja);
  core::message_box_unless_command_line(st, en, ja);
  end_after_reader_failure(st);
}

}  // namespace

std::string define_parafile_from_result(const std::string& name) {
  const std::size_t n = name.size();
  std::string out = (n >= 4 ? name.substr(0, n - 4) : std::string()) + "_Pam.txt";
  if (n >= 9) {
    const std::string mid = lower(name.substr(n - 9, 5));
    if (mid == "_neis" || mid == "_neih" || mid == "_nisa" || mid == "_heat") out = name.substr(0, n - 9) + "_Pam.txt";
  }
  if (n >= 17) {
    const std::string tail = lower(name.substr(n - 17));
    const bool fixed = tail == ".vis_psf.0000.inp" || tail == ".vis_psf.0001.inp";
    const bool stepped = lower(name.substr(n - 17, 9)) == ".vis_psf." && lower(name.substr(n - 4)) == ".inp";
    if (fixed || stepped) out = name.substr(0, n - 17) + "_Pam.txt";
  }
  return out;
}

std::string define_parafile_from_result(const State& st, const std::string& name) {
  const std::size_t n = name.size();
  if (st.app.Qz_mode && n >= 6) {
    const std::string tail = lower(name.substr(n - 6));
    if (tail == "_f.frd" || tail == "_s.frd" || tail == "_s.out" || tail == lower(st.forms.form13.stress_name.text() + "frd"))
      return name.substr(0, n - 6) + "_Pam.txt";
  }
  return define_parafile_from_result(name);
}

bool design_data_of_result(State& st, const std::string& para_file) {
  return st.app.Qz_mode && platform::file_exists(st.plat, para_file) && ends_with_ci(para_file, "_pam.txt");
}

std::int32_t Result_type_NEi_Pro(State& st, const std::string& file) {
  if (ends_with_ci(file, "neih.out")) return 12;
  if (ends_with_ci(file, "neis.out")) return 11;
  std::int32_t kind = 0;
  if (file.size() >= 4 && lower(file.substr(file.size() - 4, 2)) == ".t") kind = 20;
  auto& bar = st.forms.form1_progress.ProgressBar1;
  bar.visible = true;
  bar.position = 1;
  bar.max = 500000;
  const auto path = platform::windows_to_linux_path(st.plat, file);
  // Read from the front, possibly far into a large listing: streamed, not mapped.
  StreamedFile sf(path ? *path : std::string());
  if (sf.ok()) try {
    Lines L{};
    L.source = &sf;
    L.next();
    if (L.next() && (text_at(L.cur, 92, "NEiNASTRAN VERSION") || text_at(L.cur, 91, "NEiNASTRAN VERSION"))) kind = 10;
    if (kind != 0) {
      // The first line that tells the kind: a batch marker, a heat or a static result title.
      const auto mark = [](std::string_view l) -> std::int32_t {
        const auto head = cols(l, 1, 5);
        if (head.size() == 5 && head[0] == '=' && head[4] == '=' &&
            (lower(std::string(head)) == "=end=" || lower(std::string(head)) == "=beg="))
          return 20;
        if (text_at(l, 48, "T E M P E R A T U R E   V E C") || text_at(l, 44, "H E A T   B O U")) return 12;
        if (text_at(l, 48, "D I S P L A C E") || text_at(l, 26, "S T R E S S E S") || text_at(l, 28, "S T R E S S E S") ||
            text_at(l, 54, "S T R E S S E S") || text_at(l, 56, "S T R E S S E S"))
          return 11;
        return 0;
      };
      // The title may lie far into a large listing: several threads search it.
      std::int32_t found = first_marked_line(sf.file(), sf.offset_of(L.p), mark, [&](std::int64_t lines) {
        st.gui.process_messages_in_loop();
        bar.position = std::int32_t((L.line + lines) % 500000);
      });
      // Undecided (a line too long for the search, or a file that changed): line by line.
      while (found < 0 && L.next()) {
        if ((L.line & 4095) == 0) st.gui.process_messages_in_loop();
        if (L.line % 50000 == 0) bar.position = std::int32_t(L.line % 500000);
        if (const std::int32_t m = mark(L.cur)) found = m;
      }
      if (found > 0) kind = found;
    }
  } catch (const core::FileChanged&) {
    // The reader that follows opens the file again and says what became of it.
  } catch (const core::LineTooLong&) {
    // The same.
  }
  bar.visible = false;
  return kind;
}

std::int32_t Result_type_NISA_Pro(State& st, const std::string& file, std::int32_t kind) {
  const auto path = platform::windows_to_linux_path(st.plat, file);
  StreamedFile sf(path ? *path : std::string());
  bool marker = false;
  if (sf.ok()) try {
    Lines L{};
    L.source = &sf;
    for (int k = 0; k < 90 && L.next(); ++k) {
    }
    for (int k = 0; k < 60 && L.next(); ++k) {
      const std::string_view l = L.cur;
      const auto word = cols(l, 23, 5);
      if (word == "NLSTA" || word == "STATI") kind = 1;
      if (word == "SHEAT") kind = 2;
      if (word == "HEAT ") kind = 3;
      if (text_at(l, 11, "Tolva") || text_at(l, 12, "Tolva") || text_at(l, 6, "Tv,") || text_at(l, 11, "Tv,") || text_at(l, 12, "Tv,")) marker = true;
    }
  } catch (const core::FileChanged&) {
    // The reader that follows opens the file again and says what became of it.
  } catch (const core::LineTooLong&) {
    // The same.
  }
  if (kind >= 1 && kind <= 3 && !marker)
    st.plat.dialogs.message("Tolvanrix　で計算されたデータ以外は読めません。注意願います。");
  return kind;
}

std::int32_t Result_type_Pro(State& st, const std::string& file, std::int32_t kind) {
  if (kind >= 20) return kind;
  kind = Result_type_NEi_Pro(st, file);
  if (kind > 13 || kind < 11) kind = Result_type_NISA_Pro(st, file, kind);
  return kind;
}

void form4init(State& st) {
  auto& f4 = st.forms.form4;
  const std::pair<gui::ComboBox*, gui::Edit*> slots[] = {
      {&f4.ComboBox_1, &f4.Edit_max_1}, {&f4.ComboBox_2, &f4.Edit_max_2}, {&f4.ComboBox_3, &f4.edit_max_3}};
  for (const auto& [kind, bound] : slots)
    if (kind->text() == "要素番号" || kind->text() == "節点番号") bound->set_text("0");
}

void ReadOneByeOneClick(State& st) {
  st.forms.form1_view.Cal_Mar_Nei_Iter_read.item_index = 1;
  read_all_step_cal(st);
}

void ReadWholeClick(State& st) {
  st.forms.form1_view.Cal_Mar_Nei_Iter_read.item_index = 0;
  read_all_step_cal(st);
}

namespace {

// The listing is read whole before anything of the model changes; an NEi Nastran static
// listing with its deck beside it is read after the deck, into the deck's mesh. False after
// the refusal.
struct ListingPlan {
  const KindRow* row = nullptr;
  std::string deck;
  bool deck_first = false;
};

bool read_listing_first(State& st, const std::string& file, std::int32_t kind, ListingPlan& plan, ResultImage& image) {
  plan.row = listing_reader(kind);
  const KindRow* row = plan.row;
  // The text results this build reads (OpenFOAM's result is its case, not this one file).
  if ((row != nullptr || kind == 40 || reads_into_model(kind)) && starts_with_nul(st, file)) {
    failed_load(st, "Error: result file " + file + " starts with a NUL byte: it is not a text result file",
                "エラー　結果ファイル " + file + " の先頭が NUL バイトです。テキストの結果ファイルではありません");
    return false;
  }
  plan.deck = nei_deck_name(file);
  // The exchanger edition reads the mesh of a listing from the listing itself.
  plan.deck_first = kind == 11 && !st.app.Qz_mode && platform::file_exists(st.plat, plan.deck);
  if (row != nullptr && !plan.deck_first) {
    try {
      const auto path = platform::windows_to_linux_path(st.plat, file);
      read_listing([&] { row->reader(st, path ? *path : std::string(), file, image); }, file);
      if (st.stop_flag) throw ListingError{"Reading " + file + " was stopped", file + " の読込を中止しました"};
      check_image_capacity(st, image);
    } catch (const ListingError& e) {
      failed_load(st, e.en, e.ja);
      return false;
    }
  } else if (row == nullptr && kind != 40 && kind != 70 && !reads_into_model(kind)) {
    failed_load(st,
                "Error: result file " + file + " is of no kind that a result reader takes (kind " + std::to_string(kind) + ")",
                "エラー　結果ファイル " + file + " は、読み込める結果の種類ではありません（種類 " + std::to_string(kind) + "）");
    return false;
  }
  return true;
}

// Steps 3 to 8: the windows and the model are made ready for the result.
void reset_for_result(State& st, const std::string& file, const std::string& name, std::int32_t kind) {
  auto& f1 = st.forms;
  auto& f11 = st.forms.form11;
  // 3. Reset. Unsaved typing in the script window is the user's work: a result load keeps it
  // (with its changed mark) so that it can still be saved; only a text as read goes.
  if (!st.script.run.macro_changed) st.forms.form2.memo_macro.set_text("");
  st.script.run.read_file_count = 0;
  st.forms.form2.hide();
  if (st.handlers.panel_init_temp) st.handlers.panel_init_temp(st);
  st.forms.form18.hide();
  st.forms.form6.hide();
  for (gui::Panel* p : {&f1.form1_menus.migi, &f1.form1_menus.hida}) {
    p->font.color = gui::clGray;
    p->bevel_outer = gui::bvRaised;
  }
  // The result rows also held the imported exchanger model of the join panel: the result
  // replaces it, so the capture goes (box unticked without taking anything, its grid row
  // cleared) and no placement can use what is left of it.
  core::untick_quietly(f1.form1_choices.CheckBox1);
  for (int c = 1; c <= 7 && c < f1.form1_build.StringGrid2.col_count(); ++c)
    if (f1.form1_build.StringGrid2.row_count() > 2) f1.form1_build.StringGrid2.set_cell(c, 2, "");
  f1.form1_build.fname_torikomi.caption.clear();
  st.forms.form17.cancel_1.enabled = false;
  st.forms.form17.cancel_2.enabled = false;
  st.view.men_sort_req = 1;

  // 4.
  {
    std::string shown = name;
    const auto dot = shown.find_last_of('.');
    if (dot != std::string::npos) shown.resize(dot);
    f1.form1_menus.fname_genzai.caption = shown;
  }
  st.post.last_result_file = core::Dname_EN_ari(file);
  script::Trace_Shokica(st, false);
  // Two shell surfaces are a property of the result a reader is about to read: a reader that
  // finds them says so again, and no surface choice outlives its result.
  st.post.ura_omo_ari = 0;
  // Design data belong to a result only when its open dialog finds them.
  st.post.Qv_data_on = false;
  st.post.data_iter.assign(1, -1);
  st.post.iter_before = -1;

  // 5.
  const char* title = st.app.Qz_mode ? (st.english_ui ? "QZ-Ovant  PostProcess " : "QZ-Ovant    ポスト処理")
                                     : (st.english_ui ? "Tolvanrix  PostProcess " : "Tolvanrix    ポスト処理 ");
  f1.form1_window.caption = title + st.app.version_label;

  // 6.
  for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_build.Button1), static_cast<gui::Control*>(&f1.form1_build.Button8),
                          static_cast<gui::Control*>(&f1.form1_build.Button4), static_cast<gui::Control*>(&st.forms.form17.Button1),
                          static_cast<gui::Control*>(&st.forms.form17.Button8),
                          static_cast<gui::Control*>(&st.forms.form17.Button4), static_cast<gui::Control*>(&f1.form1_view.Panel26)})
    c->visible = false;
  st.post.solver_code = kind;

  // 8.
  f11.Node_Elem.enabled = false;
  st.script.run.panel_lock = 0;
  st.post.para_file = define_parafile_from_result(st, file);
}

// Step 9: the reader of the kind; false after the refusal.
bool run_result_reader(State& st, const std::string& file, std::int32_t kind, const ListingPlan& plan, ResultImage& image,
                       bool& ranges_current) {
  auto& f13 = st.forms.form13;
  const KindRow* row = plan.row;
  const std::string& deck = plan.deck;
  // 9. The reader.
  if (plan.deck_first) {
    st.import_state.read_failed = false;
    importer::Read_NEi_file(st, deck, false);
    if (st.import_state.read_failed) {
      failed_load(st, "Error: the deck " + deck + " of the result was not read", "エラー　結果のデータ " + deck + " を読み込めませんでした");
      return false;
    }
    try {
      const auto path = platform::windows_to_linux_path(st.plat, file);
      read_listing([&] { read_nei_static_listing(st, path ? *path : std::string(), file, true, image); }, file);
      check_image_capacity(st, image);
    } catch (const ListingError& e) {
      failed_load(st, e.en, e.ja);
      return false;
    }
    store_image(st, image);
    f13.Data_Type.set_text(row->data_type);
  } else if (row != nullptr) {
    // The element-type and real-constant tables of a HEAT3 listing, for the thermal-stress deck.
    if (kind == 3)
      importer::Read_real_type_Heat3(st, file);
    store_image(st, image);
    if (row->data_type != nullptr) f13.Data_Type.set_text(row->data_type);
  } else if (reads_into_model(kind)) {
    // FrontISTR (55 to 58): the mesh beside the result, then the result itself.
    st.script_error = false;
    if (!Read_Front_Datafile_a(st, 0, file)) {
      end_after_reader_failure(st);
      return false;
    }
    f13.Data_Type.set_text("FrontISTR");
  } else if (kind == 70) {
    // OpenFOAM: the case's mesh, or mesh and results from the chosen VTK file.
    importer::Read_result_Openfoam(st);
    if (st.import_state.read_failed) {
      failed_load(st, "Error: the OpenFOAM result " + file + " was not loaded", "エラー　OpenFOAM の結果 " + file + " を読み込めませんでした");
      return false;
    }
    f13.Data_Type.set_text("OpenFoam");
  } else {
    if (!Read_Result_CalculiX(st, &ranges_current)) {
      failed_load(st, "Error: the CalculiX result " + file + " was not loaded", "エラー　CalculiX の結果 " + file + " を読み込めませんでした");
      return false;
    }
    f13.Data_Type.set_text("CalculiX");
  }
  return true;
}

// A NISA heat result named "...heat" (kinds 2 and 3), a FrontISTR heat result (58) or an NEi
// Nastran heat listing named "...neih" (12): a thermal-stress deck can be made from it.
bool heat_result_for_stress(const std::string& file, std::int32_t kind) {
  const std::string stem = core::lower_ascii(core::Aname(file));
  auto ends = [&stem](const char* tail) {
    const std::size_t n = std::char_traits<char>::length(tail);
    return stem.size() >= n && stem.compare(stem.size() - n, n, tail) == 0;
  };
  return ((kind == 2 || kind == 3) && ends("heat")) || kind == 58 || (kind == 12 && ends("neih"));
}

// Step 11: the post windows show the loaded result.
// `ranges_current`: the reader left the attribute ranges of the tables taken.
void show_result(State& st, const std::string& file, const std::string& name, std::int32_t kind, bool ranges_current) {
  auto& f1 = st.forms;
  auto& f11 = st.forms.form11;
  auto& f13 = st.forms.form13;
  auto& m = st.model;
  // 11.1
  f13.sver_inf.visible = false;
  f13.edit_ver.visible = false;
  f13.Data_Type.left = 30;
  f13.Data_path.set_text(file);
  f1.form1_busy.Teisi.visible = false;
  st.forms.form17.Teisi.visible = false;
  // 11.2
  if (!ranges_current) core::Define_EPmax(st);
  st.mesh.sel.active_node_count = m.node_count;
  // 11.6 The node/element choice of the result first: the layout's item text runs the item's
  // change, whose value setter must see the result's own choice (an Abaqus result read in node
  // mode would say it is not supported).
  if (f11.Node_Elem.enabled)
    f11.Node_Elem.set_text(st.english_ui ? "Elem" : "要素");
  else
    f11.Node_Elem.set_text(kind == 20 || kind == 30 ? "要素" : st.english_ui ? "Node" : "節点");
  Pset(st, kind);
  // 11.3 A result saved without its parameter file takes the node tolerance of its extent.
  if (!platform::file_exists(st.plat, st.post.para_file) && f1.form1_params.idou_combo.font.color == gui::clBlack &&
      !st.app.Qz_mode)
    importer::define_Tolerance_idou_post(st);
  // 11.4
  f1.form1_status.StatusBar1.panels[2].text = st.english_ui ? "Data File  " + name
                                              : kind == 25 ? "デ-タ　" + name + "  計算時間" + f13.Total_Time.text()
                                                           : "デ-タファイル 　" + name;
  // 11.5
  f1.form1_window.system_close_enabled = false;
  f1.form1_coords.RfOvant.visible = false;
  f1.form1_coords.Output_1.enabled = false;
  // 11.6 is done before the layout (11.2).
  // 11.7
  view::neset_visible(st);
  // 11.8
  if (!st.stop_flag && m.node_count >= 1) {
    if (!st.forms.form4.visible) st.forms.form4.show();  // an open filter bar keeps its choices
    st.forms.form4.enabled = true;
    st.mesh.sel.disp_mode = 1;
    if (!st.forms.form7.visible) st.forms.form7.show();  // a shown view window keeps its bank
    // Every node and element is shown: kekka_hyouji below marks them all (nothing on the way
    // reads the marks), so they are not marked twice.
    f11.enabled = true;
    f11.show();
    st.forms.form17.hide();
    // The heat-exchanger edition offers a heat result's thermal-stress deck.
    if (st.app.Qz_mode && heat_result_for_stress(file, kind)) {
      f1.form1_menus.output_3.visible = true;
      f1.form1_read.Output.enabled = true;
    }
    f1.form1_status.StatusBar3.panels[1].text = st.english_ui ? "　Reading Result Data has Finished " : "　データ読み込み、モデル構築を完了。　";
    form4init(st);
    f1.form1_read.Output_2.enabled = false;
    for (gui::Control* c : {static_cast<gui::Control*>(&f1.form1_para.para_combo), static_cast<gui::Control*>(&f1.form1_build.Button1),
                            static_cast<gui::Control*>(&f1.form1_build.Button4), static_cast<gui::Control*>(&f1.form1_build.Button8)})
      c->visible = false;
  }
  // 11.10
  f1.form1_view.Qv_panel_B.visible = false;
  script::bpal_visi(st, 1);
  f1.form1_busy.Teisi.visible = false;
  st.forms.form17.Teisi.visible = false;
  st.forms.form2.teisi.visible = false;
  f1.form1_coords.edit36.set_text("0");
  script::Button_Draw(st);
  f1.form1_read.Output_2.enabled = false;
  script::all_button_del(st);
  mesh::combo_set_nen(st, 3);
  script::bpanel_gray(st);
  // 11.11 The parameter file of the result, and the slot of the script it names.
  if ((kind < 55 || kind > 58) || st.app.Qz_mode) {
    if (st.handlers.Read_para_File) st.handlers.Read_para_File(st, st.post.para_file);
    if (st.handlers.kidou_set) st.handlers.kidou_set(st, "*" + st.script.run.macro_file[1]);
  }
  // 11.12
  st.mesh.sel.disp_mode = 1;
  script::kekka_hyouji(st);
  // The mapping in of the rows that the load started ends here: the rows are written by now (or
  // their build is owed, and maps in what it writes).
  view::settle_face_prefault();
  settle_principal_room();
  iter_ok_start(st);
  if (f11.visible) st.forms.form17.hide();
  // The join panel compares the loaded model with the one it keeps.
  if (f1.form1_params.torikomi.visible) heatx::elem_node_info(st, 1);
  range_after_load(st);
}

}  // namespace

void Read_Result(State& st) {
  auto& f11 = st.forms.form11;
  const std::string file = st.post.data_file;
  const std::string name = without_folder(file);

  // Tables left empty by the start's allocation take no result.
  if (core::refuse_without_tables(st)) return;
  const BesideLoadSettled settled;
  // 1.
  ++st.post.result_serial;
  st.stop_flag = false;
  if (st.forms.form3.visible) st.forms.form3.hide();
  f11.Panel5.bevel_outer = gui::bvRaised;

  // 2.
  if (!platform::file_exists(st.plat, file)) {
    st.plat.dialogs.message(st.english_ui ? "Data " + name + " Does not Exist" : "データ" + name + "が存在しません");
    return;
  }

  // The load ends with the model drawn and captioned: the text's fonts are set up meanwhile.
  gui::warm_text();
  // The window is busy from here until the load ends, whichever way it ends.
  script::bpal_visi(st, 2);
  script::Button_shoukyo(st);

  // 7. The kind, from the name and, for printed listings, from the content.
  std::int32_t kind = define_k10_f(st, file);
  if (kind <= 11) kind = Result_type_Pro(st, file, kind);

  ResultImage image;
  ListingPlan plan;
  bool ranges_current = false;
  if (!read_listing_first(st, file, kind, plan, image)) return;
  if (kind == 25) {
    // ELF: the field result repeats its mesh; the model is replaced only once it has been read
    // whole. A reader that failed has said why.
    bool reset = false;
    st.script_error = false;
    read_elf_mag(st, file, [&] {
      reset_for_result(st, file, name, kind);
      reset = true;
    });
    if (!reset || st.script_error) return end_after_reader_failure(st);
    st.forms.form13.Data_Type.set_text("ELF");
  } else {
    reset_for_result(st, file, name, kind);
    if (!run_result_reader(st, file, kind, plan, image, ranges_current)) return;
  }
  st.forms.form1_progress.ProgressBar1.visible = false;
  // The heat-exchanger edition offers the join panel after an NEi Nastran heat result, and keeps
  // the model read for the join.
  if (kind == 12 && st.app.Qz_mode && heatx::case_check(st)) {
    st.forms.form1_params.torikomi.visible = true;
    heatx::elem_node_keep(st);
  }

  auto& m = st.model;
  // 10. A result without elements is shown as its nodes.
  if (m.elem_count < 1) {
    for (std::int32_t i = 1; i <= m.node_count; ++i) m.node_flag[std::size_t(i)][1] = 1;
    st.mesh.sel.disp_mode = 1;
    // The view is fitted to the nodes read (the view before was of another model).
    view::Auto_Focus(st);
    view::Auto_Size(st);
    view::Byouga_nmaru(st);
    script::pal_visi(st, 1);
    script::bpal_visi(st, 1);
    script::Button_Draw(st);
    return;
  }

  show_result(st, file, name, kind, ranges_current);
}

}  // namespace post
