// A command-line start shows its pictures to nobody: the node picture of the middle of a run
// (the view fitted to the model, projected, the nodes drawn) is owed, drawn before the next line
// runs, and left out by the run's end, which fits and draws the whole model again; the run's end
// owes that fit and drawing in turn, until the picture is read. Against the
// same run drawing every step as asked (ReadTuning::plain_drawing): the projection, the view's
// centre and scale, the settings texts, the messages and the picture, once the picture is read,
// come out the same, bit for bit; for a model read by the script's file input, for one with a line after the
// read, and for a model whose own fit finds no extent (all its nodes at one far point), where
// the scale is the one the left-out fit set.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/app_state.h"
#include "core/model_tables.h"
#include "core/read_file.h"
#include "core/settings_state.h"
#include "core/state.h"
#include "core/view_state.h"
#include "forms/TForm1_status.h"
#include "forms/TForm1_toprow.h"
#include "forms/TForm7.h"
#include "forms/forms.h"
#include "gui/canvas.h"
#include "script/script_state.h"
#include "support/run_script.h"
#include "support/test_state.h"
#include "view/back_buffer.h"

namespace run_node_picture_test {

// An Abaqus deck of nx x ny x nz hexahedra; with `point`, every node at that one place.
std::string block_deck(int nx, int ny, int nz, const double* point) {
  auto id = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  std::string d = "*HEADING\nblock\n*NODE\n";
  char b[200];
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        if (point)
          std::snprintf(b, sizeof b, "%d, %.17g, %.17g, %.17g\n", id(i, j, k), point[0], point[1], point[2]);
        else
          std::snprintf(b, sizeof b, "%d, %.17g, %.17g, %.17g\n", id(i, j, k), i * 1.5 + j * 0.1, j / 3.0, k * 0.7 - i * 0.05);
        d += b;
      }
  d += "*ELEMENT, TYPE=C3D8, ELSET=SOLID\n";
  int e = 0;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        std::snprintf(b, sizeof b, "%d, %d, %d, %d, %d, %d, %d, %d, %d\n", ++e, id(i, j, k), id(i + 1, j, k),
                      id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1),
                      id(i, j + 1, k + 1));
        d += b;
      }
  return d;
}

// The folder of the scripts run_script writes, where a script's file input finds its deck.
std::string script_dir() {
  auto st = make_test_state(2000, true);
  run_script(*st, "end\n");
  return script_folder(*st);
}

struct Outcome {
  std::vector<std::uint64_t> reals;  // bit patterns
  std::vector<std::string> texts;
  std::vector<std::uint32_t> picture;
  std::uint64_t pictures_shown = 0;
  bool fit_owed = false;  // the run's end left its fit to the model for the picture's reader
};

void take_real(Outcome& o, double v) { o.reals.push_back(std::bit_cast<std::uint64_t>(v));
}

Outcome run(const std::string& name, const std::string& deck, const std::string& script, bool plain) {
  auto st = make_work_folder_state("run_node_picture_" + name + (plain ? "_p" : "_f"), true, 4000);
  st->forms.form1_toprow.yusen_panel.visible = false;
  st->app.args[1] = "C:\\TOLVATEMP\\out.dat";
  std::ofstream(script_dir() + "/block.inp", std::ios::binary) << deck;
  core::ReadTuning t;
  t.plain_drawing = plain;
  core::ScopedReadTuning tuning(t);
  run_script(*st, script);
  Outcome o;
  const auto& m = st->model;
  EXPECT_FALSE(st->script_error) << name;
  EXPECT_GT(m.elem_count, 0) << name;
  o.pictures_shown = st->view.picture_serial;
  o.fit_owed = st->view.fit_owed;
  // The picture as whatever reads it gets it (the drawing owed is done first).
  const gui::Canvas& c = view::back_buffer(*st);
  for (int y = 0; y < c.height(); ++y) o.picture.insert(o.picture.end(), c.row(y), c.row(y) + c.width());
  for (std::int32_t i = 1; i <= m.node_count; ++i)
    for (int c = 4; c <= 6; ++c) take_real(o, m.node_xyz[std::size_t(i)][c]);
  const auto& v = st->view;
  for (double p : v.view_para) take_real(o, p);
  for (int k = 1; k <= 3; ++k) take_real(o, v.xyz_min[std::size_t(k)]), take_real(o, v.xyz_max[std::size_t(k)]);
  take_real(o, v.idou_x);
  take_real(o, v.idou_y);
  take_real(o, st->script.settings.kakudai_scale);
  const auto& f7 = st->forms.form7;
  for (const auto* e : {&f7.Edit1, &f7.Edit2, &f7.Edit3, &f7.Edit4, &f7.Edit5, &f7.Edit6}) o.texts.push_back(e->text());
  for (const auto& text : messages(*st)) o.texts.push_back(text);
  for (const auto& p : st->forms.form1_status.StatusBar1.panels) o.texts.push_back(p.text);
  return o;
}

TEST(RunNodePicture, LeftOutOrDrawnLaterItLeavesWhatDrawingItAsAskedLeaves) {
  const double far[3] = {2e5, 2.5e5, -3e5};
  const struct {
    const char* name;
    std::string deck;
    const char* script;
    bool left_out;  // the run's end leaves the owed picture out (else it is drawn before a line)
  } cases[] = {
      {"read", block_deck(6, 5, 4, nullptr), "inputfile,block,.inp\nend\n", true},
      {"line_after", block_deck(6, 5, 4, nullptr), "inputfile,block,.inp\nnode,9001,0.5,0.5,9\nend\n", false},
      {"one_far_point", block_deck(2, 1, 1, far), "inputfile,block,.inp\nend\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome plain = run(c.name, c.deck, c.script, true), owed = run(c.name, c.deck, c.script, false);
    EXPECT_FALSE(plain.reals.empty());
    EXPECT_TRUE(owed.reals == plain.reals);
    EXPECT_EQ(owed.texts, plain.texts);
    std::size_t painted = 0;
    for (std::uint32_t p : plain.picture) painted += p != plain.picture.front();
    // (A model at one point far off the picture paints nothing.)
    if (c.name != std::string("one_far_point")) { EXPECT_GT(painted, 100u); }
    EXPECT_TRUE(owed.picture == plain.picture);
    // The node picture left out is one picture fewer shown (to nobody).
    EXPECT_EQ(owed.pictures_shown + (c.left_out ? 1 : 0), plain.pictures_shown);
    EXPECT_FALSE(plain.fit_owed);
    EXPECT_TRUE(owed.fit_owed);
  }
}

}  // namespace run_node_picture_test
