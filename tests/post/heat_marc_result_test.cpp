// The NISA heat-transfer and HEAT3 listings and the Marc result file, loaded end to end from
// fixtures written by tests/fixtures/write_listings.py: meshes, temperatures, increments and
// their re-read, and the refusals that leave the earlier model in place.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/batch_run_state.h"
#include "core/solver_state.h"
#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/post_state.h"
#include "core/state.h"
#include "post/batch_result.h"
#include "post/marc_reader.h"
#include "post/result_load.h"
#include "post/result_test_support.h"
#include "support/test_state.h"
#include "forms/forms.h"
#include "forms/TForm1_busy.h"
#include "forms/TForm1_coords.h"
#include "forms/TForm1_menus.h"
#include "forms/TForm1_progress.h"
#include "forms/TForm1_solver.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm1_view.h"
#include "gui/widgets.h"
#include "forms/TForm11.h"
#include "forms/TForm6.h"
#include "forms/TForm13.h"

namespace {

double temperature(const State& st, int node_number) {
  const auto& m = st.model;
  return m.node_vec[std::size_t(m.node_num_to_idx[std::size_t(node_number)])][4];
}

TEST(NisaHeatResult, MeshAndTheLastTemperatureTable) {
  struct Case {
    const char* file;
    std::int32_t kind;
    std::int32_t elements;
    double t15, t19;  // temperatures of nodes 15 and 19 from the last table
  };
  // Heat: the second table (100 + 0.5 k for node 10 + k); HEAT3: the third step (30 + n).
  const Case cases[] = {{"plate_heat.out", 2, 4, 102.5, 104.5}, {"plate_heat3.out", 3, 3, 45.0, 49.0}};
  for (const auto& c : cases) {
    auto st = loaded_state();
    load(*st, listing(c.file));
    ASSERT_FALSE(st->script_error) << c.file << ": " << last_message(*st);
    const auto& m = st->model;
    EXPECT_EQ(st->post.solver_code, c.kind) << c.file;
    ASSERT_EQ(m.node_count, 9) << c.file;
    ASSERT_EQ(m.elem_count, c.elements) << c.file;
    EXPECT_EQ(m.node_num[1], 11);
    EXPECT_DOUBLE_EQ(m.node_xyz[5][1], 2.0);  // node 15: k = 5
    EXPECT_DOUBLE_EQ(m.node_xyz[5][2], 1.0);
    EXPECT_DOUBLE_EQ(temperature(*st, 15), c.t15) << c.file;
    EXPECT_DOUBLE_EQ(temperature(*st, 19), c.t19) << c.file;
    // Element 1: material 2, type 5, property 7, a quadrilateral.
    EXPECT_EQ(m.elem_attr[1][1], 7);
    EXPECT_EQ(m.elem_attr[1][2], 2);
    EXPECT_EQ(m.elem_attr[1][3], 5);
    EXPECT_EQ(m.elem_conn[1][3], 15);
    // The six-field element: slots 3 and 4 alike, 7 and 8 alike.
    const std::size_t six = std::size_t(c.elements);
    const std::int32_t expected[] = {14, 15, 16, 16, 17, 18, 19, 19};
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(m.elem_conn[six][k + 1], expected[k]) << c.file << " slot " << k + 1;
    EXPECT_FALSE(st->forms.form1_busy.Teisi.visible);
    expect_free(*st);
  }
  // The heat listing's triangle: slot 4 repeats slot 3.
  auto st = loaded_state();
  load(*st, listing("plate_heat.out"));
  EXPECT_EQ(st->model.elem_conn[3][3], 17);
  EXPECT_EQ(st->model.elem_conn[3][4], 17);
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "Nisa");
}

// In the heat-exchanger edition a heat result offers the thermal-stress save; another result,
// or the standard edition, does not.
TEST(NisaHeatResult, AHeatResultOffersTheThermalStressSaveInTheExchangerEdition) {
  struct Case {
    const char* file;
    bool qz, offered;
  } cases[] = {{"plate_heat.out", true, true}, {"plate_heat3.out", true, false}, {"plate_neih.out", true, true},
               {"plate_heat.out", false, false}};
  for (const auto& c : cases) {
    auto st = loaded_state();
    st->app.Qz_mode = c.qz ? 1 : 0;
    st->forms.form1_menus.output_3.visible = false;
    load(*st, listing(c.file));
    ASSERT_FALSE(st->script_error) << c.file << ": " << last_message(*st);
    EXPECT_EQ(st->forms.form1_menus.output_3.visible, c.offered) << c.file << " " << c.qz << " kind " << st->post.solver_code;
  }
}

// Two title lines with the metadata field; the second differs in its smoothing codes.
const char kTitle[] = "Tv,25Y,100,3,4,5,1.5,2.5,7B,210000,0.000012,0.3,12,1.5,20A,";
const char kLaterTitle[] = "Tv,25Y,100,3,4,5,1.5,2.5,9C,210000,0.000012,0.3,12,1.5,20A,";

// In the exchanger edition a heat listing gives the model values of its first title line back
// and keeps the line as the deck title; the NEi Nastran heat and the HEAT3 listing clear the
// smoothing codes first, and so does a static listing (with the design-data record count).
TEST(HeatListingTitle, TheFirstTitleLineInTheExchangerEdition) {
  struct Case {
    const char* from;
    const char* name;
    void (*change)(std::vector<std::string>&);
    bool qz;
    std::int32_t f8_a, f8_b;
    const char* buf;  // null: the deck title is left as it was
  };
  const auto nei = [](std::vector<std::string>& l) {
    l.insert(l.begin() + 160, {std::string(" ") + kTitle, std::string(" ") + kLaterTitle});
  };
  const auto heat = [](std::vector<std::string>& l) {
    l[100] = std::string(11, ' ') + kTitle;
    l[101] = std::string(11, ' ') + kLaterTitle;
  };
  const auto heat3 = [](std::vector<std::string>& l) {
    l[100] = std::string(6, ' ') + "tV," + (kTitle + 3);
    l[101] = std::string(6, ' ') + kLaterTitle;
  };
  const std::string buf = std::string(" ") + std::string(kTitle, sizeof kTitle - 2);
  const std::string buf3 = " tV," + std::string(kTitle + 3, sizeof kTitle - 5);
  const Case cases[] = {
      {"plate_neih.out", "title_neih.out", nei, true, 2, 7, buf.c_str()},
      {"plate_neih.out", "title_neih.out", nei, false, 0, 0, nullptr},
      {"plate_heat.out", "title_heat.out", heat, true, 2, 7, buf.c_str()},
      {"plate_heat.out", "title_heat.out", heat, false, 5, 6, nullptr},
      {"plate_heat3.out", "title_heat3.out", heat3, true, 2, 7, buf3.c_str()},
      {"plate_heat3.out", "title_heat3.out", heat3, false, 0, 0, nullptr},
      {"plate_modal.out", "title_modal.out", nei, true, 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    st->app.Qz_mode = c.qz;
    auto& t = st->output_plan.title;
    t.title_f8_a = 5;
    t.title_f8_b = 6;
    t.title_node_k = 1;
    t.qui_ast_count = 3;
    st->output_plan.deck_title_buf = "before";
    st->forms.form1_coords.smooz.visible = true;
    load(*st, changed_listing(c.from, c.name, c.change));
    const std::string what = std::string(c.name) + (c.qz ? " qz" : "");
    ASSERT_FALSE(st->script_error) << what << ": " << last_message(*st);
    EXPECT_EQ(t.title_f8_a, c.f8_a) << what;
    EXPECT_EQ(t.title_f8_b, c.f8_b) << what;
    EXPECT_EQ(st->output_plan.deck_title_buf, c.buf ? c.buf : "before") << what;
    EXPECT_EQ(t.title_node_k, c.buf ? 25000 : 1) << what;
    EXPECT_EQ(t.title_jondo, c.buf ? 20000 : 10000) << what;
    const bool static_listing = std::string(c.from) == "plate_modal.out";
    EXPECT_EQ(t.qui_ast_count, c.buf ? 12 : static_listing ? 0 : 3) << what;
    if (static_listing) EXPECT_FALSE(st->forms.form1_coords.smooz.visible);
  }
}

TEST(NisaHeatResult, BadListingsAreRefusedWhole) {
  struct Case {
    const char* from;
    const char* name;
    void (*change)(std::vector<std::string>&);
    const char* message;
  };
  const Case cases[] = {
      {"plate_heat.out", "cut_heat.out", [](std::vector<std::string>& l) { l.resize(find_line(l, "NO.    SYS.") + 4); },
       "ends inside the node or element section"},
      {"plate_heat.out", "other_heat.out",
       [](std::vector<std::string>& l) { l[find_line(l, "NODE     TEMPERATURE") + 2].replace(4, 7, "    999"); },
       "節点が存在しません。"},
      {"plate_heat.out", "shifted_heat.out", [](std::vector<std::string>& l) { l[find_line(l, "NO.    SYS.") + 2] += " "; },
       "node line of 75 characters"},
      {"plate_heat3.out", "cut_heat3.out", [](std::vector<std::string>& l) { l.resize(l.size() - 3); },
       "ends inside a temperature table"},
      {"plate_heat3.out", "element_heat3.out",
       [](std::vector<std::string>& l) { l[find_line(l, "1  *** E M R C") + 1] += "   "; }, "element line of 85 characters"},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    load(*st, changed_listing(c.from, c.name, c.change));
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_NE(last_message(*st).find(c.message), std::string::npos) << c.name << ": " << last_message(*st);
    EXPECT_NE(last_message(*st).find(c.name), std::string::npos) << last_message(*st);
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

// Line numbers (from 1) of the lines of a fixture that begin with `head`.
std::vector<std::int64_t> lines_starting(const std::string& file, const std::string& head) {
  std::ifstream in(listing(file));
  std::vector<std::int64_t> out;
  std::int64_t n = 0;
  for (std::string l; std::getline(in, l);)
    if (++n, l.rfind(head, 0) == 0) out.push_back(n);
  return out;
}

// Stress value k of element e, point p, increment s in the fixture.
double stress(int s, int e, int p, int k) { return 1000.0 * s + 100.0 * e + 10.0 * p + k; }

TEST(MarcResult, IncrementsAveragedAtTheNodesAndReadAgain) {
  auto st = loaded_state();
  load(*st, listing("job.t19"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  const auto& ps = st->post;
  EXPECT_EQ(ps.solver_code, 20);
  EXPECT_EQ(st->forms.form13.Data_Type.text(), "Marc");
  ASSERT_EQ(m.node_count, 6);
  ASSERT_EQ(m.elem_count, 2);
  EXPECT_EQ(m.elem_conn[2][4], 5);  // the continuation line's node
  EXPECT_DOUBLE_EQ(m.node_xyz[6][1], 2.0);
  // Step list and the first line of each increment.
  const auto& iter = st->forms.form11.Iter;
  ASSERT_EQ(iter.items.size(), 3u);
  EXPECT_EQ(iter.text(), "3");
  EXPECT_EQ(ps.iter_before, 3);
  const auto starts = lines_starting("job.t19", "Displacement");
  ASSERT_EQ(starts.size(), 3u);
  ASSERT_GE(ps.data_iter.size(), 4u);
  for (std::size_t s = 1; s <= 3; ++s) EXPECT_EQ(ps.data_iter[s], starts[s - 1]) << s;
  EXPECT_EQ(ps.data_iter[0], 0);  // one increment at a time
  EXPECT_EQ(ps.ura_omo_ari, 0);
  // Rows 1..N hold increment 3. Node 5 is point 4 of element 1 (slot 3) and point 3 of element 2
  // (slot 4); node 2 is point 2 of element 1 and point 1 of element 2; node 6 only point 4 of 2.
  const auto expect_increment = [&](int s) {
    for (int k = 1; k <= 8; ++k) {
      EXPECT_DOUBLE_EQ(m.result_table[5][std::size_t(k)], (stress(s, 1, 4, k) + stress(s, 2, 3, k)) / 2) << s << " " << k;
      EXPECT_DOUBLE_EQ(m.result_table[2][std::size_t(k)], (stress(s, 1, 2, k) + stress(s, 2, 1, k)) / 2) << s << " " << k;
      EXPECT_DOUBLE_EQ(m.result_table[6][std::size_t(k)], stress(s, 2, 4, k)) << s << " " << k;
      EXPECT_DOUBLE_EQ(m.result_table[4][std::size_t(k)], stress(s, 1, 3, k)) << s << " " << k;
    }
    // Displacements (0.1 s n, -0.01 s n, s), two nodes a line.
    EXPECT_NEAR(m.node_vec[5][1], 0.5 * s, 1e-12);
    EXPECT_NEAR(m.node_vec[6][2], -0.06 * s, 1e-12);
    EXPECT_DOUBLE_EQ(m.node_vec[4][3], double(s));
  };
  expect_increment(3);
  // The refresh places the stop button beside the progress bar.
  const auto& f1 = st->forms;
  EXPECT_EQ(f1.form1_busy.Teisi.left, f1.form1_progress.ProgressBar1.left + f1.form1_progress.ProgressBar1.width + 20);
  // Step 2 read again from its recorded line.
  ASSERT_TRUE(post::Read_Result_Marc(*st, 2)) << last_message(*st);
  ASSERT_FALSE(st->script_error) << last_message(*st);
  expect_increment(2);
  EXPECT_EQ(ps.iter_before, 2);
  ASSERT_TRUE(post::Read_Result_Marc(*st, 1)) << last_message(*st);
  expect_increment(1);
  expect_free(*st);
}

// The step panel makes an increment current for elements of eight points: the increment read
// again, the panel offering its element values (a temperature, then the stresses). Elements of
// four points are refused with the step's list and rows as they were.
TEST(MarcResult, TheStepPanelTakesElementsOfEightPoints) {
  auto st = loaded_state();
  load(*st, listing("brick.t19"));
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const auto& m = st->model;
  ASSERT_EQ(m.node_count, 8);
  ASSERT_EQ(m.elem_count, 1);
  EXPECT_EQ(m.elem_conn[1][8], 7);  // from the continuation line
  // Point p lies on slot 1, 2, 4, 3, 5, 6, 8, 7 of the element, whose nodes are 1, 2, 4, 3, 5, 6,
  // 8, 7: point p is node p.
  const auto expect_increment = [&](int s) {
    for (int p = 1; p <= 8; ++p)
      for (int k = 1; k <= 8; ++k) EXPECT_DOUBLE_EQ(table(*st, p, k), stress(s, 1, p, k)) << s << " point " << p << " " << k;
    EXPECT_DOUBLE_EQ(m.node_vec[8][3], double(s));
  };
  expect_increment(2);
  // The item box as a heat result's layout leaves it: disabled, lowered.
  st->forms.form11.post_koumoku_combo.enabled = false;
  st->forms.form11.post_koumoku_combo.top = 4;
  post::data_set_Iter_Marc(*st, 1);
  ASSERT_FALSE(st->script_error) << last_message(*st);
  EXPECT_TRUE(st->plat.dialogs.shown.empty()) << last_message(*st);
  expect_increment(1);
  EXPECT_EQ(st->post.iter_before, 1);
  const auto& f11 = st->forms.form11;
  const bool en = st->english_ui;
  ASSERT_EQ(f11.post_koumoku_combo.items.size(), 8u);
  EXPECT_EQ(f11.post_koumoku_combo.items[0], en ? "temp.1" : "温度1");
  EXPECT_EQ(f11.post_koumoku_combo.items[7], en ? "Stress8" : "応力8");
  EXPECT_EQ(f11.post_koumoku_combo.text(), f11.post_koumoku_combo.items[0]);
  EXPECT_TRUE(f11.post_koumoku_combo.enabled);
  EXPECT_EQ(f11.post_koumoku_combo.top, 0);
  EXPECT_EQ(f11.Node_Elem.text(), en ? "Elem." : "要素");
  EXPECT_FALSE(f11.Node_Elem.enabled);
  EXPECT_TRUE(f11.Bpanel2.visible);
  EXPECT_EQ(st->forms.form6.post_koumoku_combo.items.items(), f11.post_koumoku_combo.items.items());

  auto four = loaded_state();
  load(*four, listing("job.t19"));
  ASSERT_FALSE(four->script_error) << last_message(*four);
  auto& g11 = four->forms.form11;
  g11.post_koumoku_combo.items.assign({"kept"});
  const double before = four->model.result_table[5][1];
  post::data_set_Iter_Marc(*four, 2);
  EXPECT_EQ(last_message(*four), "８節点要素以外はサポートしておりません。");
  EXPECT_DOUBLE_EQ(four->model.result_table[5][1], before);
  EXPECT_EQ(g11.post_koumoku_combo.items.items(), std::vector<std::string>{"kept"});
  EXPECT_EQ(four->post.iter_before, 2);
  EXPECT_EQ(four->forms.form6.post_koumoku_combo.items.items(), std::vector<std::string>{"kept"});
}

TEST(MarcResult, AChangedFileIsNotReadAgainFromStaleLines) {
  const std::string path = changed_listing("job.t19", "again.t19", [](std::vector<std::string>&) {});
  auto st = loaded_state();
  load(*st, path);
  ASSERT_FALSE(st->script_error) << last_message(*st);
  const double before = st->model.result_table[5][1];
  std::ofstream(path, std::ios::app) << "=end=\n";
  EXPECT_FALSE(post::Read_Result_Marc(*st, 2));
  EXPECT_TRUE(st->script_error);
  EXPECT_NE(last_message(*st).find("changed since it was loaded"), std::string::npos) << last_message(*st);
  EXPECT_DOUBLE_EQ(st->model.result_table[5][1], before);
}

TEST(MarcResult, BadFilesAreRefusedWhole) {
  struct Case {
    const char* name;
    void (*change)(std::vector<std::string>&);
    const char* message;
  };
  const Case cases[] = {
      {"cut.t19", [](std::vector<std::string>& l) { l.resize(find_line(l, "52300") + 3); }, "ends inside a stress record"},
      {"widths.t19", [](std::vector<std::string>& l) { l[find_line(l, "Element Connect") + 1] += "xx"; },
       "is not made of fields of width 6"},
      {"other.t19", [](std::vector<std::string>& l) { l[find_line(l, "Element Connect") + 1].replace(30, 6, "    77"); },
       "node 77 of element 1 is not a node of the result"},
      {"nodes.t19", [](std::vector<std::string>& l) { l[find_line(l, "Nodal Coordinat") + 1] += " "; },
       "does not fit the record's fields"},
      {"empty.t19", [](std::vector<std::string>& l) { l.resize(1); }, "no node record"},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    load(*st, changed_listing("job.t19", c.name, c.change));
    EXPECT_TRUE(st->script_error) << c.name;
    EXPECT_NE(last_message(*st).find(c.message), std::string::npos) << c.name << ": " << last_message(*st);
    EXPECT_NE(last_message(*st).find(c.name), std::string::npos) << last_message(*st);
    expect_earlier_model(*st);
    expect_free(*st);
  }
}

TEST(ListingCapacity, ResultsLargerThanTheTablesAreRefusedWhole) {
  struct Case {
    const char* file;
    int capacity;
    const char* message;
  };
  const Case cases[] = {
      {"job.t19", 6, " exceed Limitation of Number od then Nodes6"},      // 6 nodes, at most 5
      {"plate_heat.out", 9, "more nodes than the limit 8"},
      {"plate_modal.out", 8, "ERROR Exceed Limitation of Number of nodes 8"},
      {"plate_neih.out", 8, "ERROR Exceed Limitation of Number of nodes 8"},
  };
  for (const auto& c : cases) {
    auto st = make_test_state(c.capacity, true);
    st->handlers = build_handlers();
    post::attach_post_panel(*st);
    st->forms.form1_window.client_w = 1000;
    st->forms.form1_toprow.yusen_panel.visible = false;
    load(*st, listing(c.file));
    EXPECT_TRUE(st->script_error) << c.file;
    EXPECT_NE(last_message(*st).find(c.message), std::string::npos) << c.file << ": " << last_message(*st);
    EXPECT_EQ(st->model.node_count, 0) << c.file;
    expect_free(*st);
  }
}

TEST(BatchSlotResult, ARowShownReadyLoadsItsResult) {
  const gui::Color aqua = core::RColor(0, 255, 255);
  struct Case {
    const char* what;
    bool ready, running;
    std::int32_t j;
    bool loads;
  };
  const Case cases[] = {
      {"first stage", true, false, 2, true},
      {"thermal stress", true, false, 4, true},
      {"row not ready", false, false, 2, false},
      {"run in progress", true, true, 2, false},
  };
  for (const auto& c : cases) {
    auto st = loaded_state();
    put_earlier_model(*st);
    auto& f1 = st->forms;
    st->solver.runs.batch_slot_files[2][std::size_t(c.j)] = win(listing("job.t19"));
    auto& size_box = c.j == 2 ? *f1.form1_solver.slot_size_boxes[2] : *f1.form1_solver.slot_stage2_size_boxes[2];
    if (c.ready) size_box.color = aqua;
    f1.form1_busy.B_teisi.visible = c.running;
    f1.form1_busy.Teisi.visible = false;
    f1.form1_view.kinkyuu_panel_R1.visible = true;
    f1.form1_menus.FIX1.visible = false;
    EXPECT_EQ(post::Dread_k(*st, 2, c.j), c.loads) << c.what;
    if (c.loads) {
      EXPECT_EQ(st->model.node_count, 6) << c.what;
      EXPECT_EQ(st->post.solver_code, 20) << c.what;
      EXPECT_EQ(size_box.color, aqua) << c.what;
      EXPECT_EQ((c.j == 2 ? *f1.form1_solver.slot_file_boxes[2] : *f1.form1_solver.slot_stage2_file_boxes[2]).color, aqua) << c.what;
    } else {
      expect_earlier_model(*st);
    }
    EXPECT_FALSE(f1.form1_view.kinkyuu_panel_R1.visible) << c.what;
    EXPECT_TRUE(f1.form1_menus.FIX1.visible) << c.what;
  }
}

}  // namespace
