// Deck text in large blocks: integers formatted by hand exactly as the shared number formatter
// does, chunks written in element order whatever the threads, a refused or stopped block, and
// the element blocks of a model large enough to be formatted on several threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/model_tables.h"
#include "core/number_format.h"
#include "core/output_plan.h"
#include "core/state.h"
#include "output/deck_save.h"
#include "output/deck_text.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/saved_deck.h"
#include "support/test_state.h"

namespace {

TEST(DeckText, IntegersAsTheNumberFormatter) {
  const std::int32_t values[] = {0,      1,       9,       10,        99,        100,       12345,    99999999,
                                 100000000, INT_MAX, -1,      -9,        -10,       -12345,    -99999999, INT_MIN};
  const std::int32_t widths[] = {-17, -16, -9, -8, -3, -2, -1, 0, 1, 2, 3, 7, 8, 9, 16, 17};
  for (const std::int32_t v : values) {
    for (const std::int32_t k : widths) {
      output::DeckText text;
      text.put_int(v, k);
      const std::string expected = k == 0 ? std::to_string(v) : core::Num_keta(v, k);
      EXPECT_EQ(text.view(), expected) << v << " width " << k;
    }
  }
}

TEST(DeckText, NodeNumbersAsTheNumberFormatter) {
  for (const std::int32_t v : {0, 1, 9, 10, 999999, 1000000, 9999999, 10000000, INT_MAX, -1, INT_MIN}) {
    output::DeckText text;
    text.put_nnn(v);
    EXPECT_EQ(text.view(), core::henkan_nnn(v)) << v;
  }
}

// Writes chunks of "e\r\n" lines through write_chunks into a file; refuses element refuse_at
// and stops at the first progress point past stop_after.
struct ChunkRun {
  output::ChunkOutcome outcome;
  std::vector<std::int32_t> progress_points;
  std::string bytes;
};
ChunkRun run_chunks(const std::string& name, std::int32_t count, output::ChunkPlan plan, std::int32_t refuse_at = 0,
                    std::int32_t stop_after = INT_MAX) {
  auto st = make_work_folder_state(name, true);
  platform::LineWriter deck;
  EXPECT_TRUE(deck.open(st->plat, "C:\\TOLVATEMP\\c.txt"));
  ChunkRun run;
  run.outcome = output::write_chunks(
      deck, count,
      [refuse_at](std::int32_t first, std::int32_t last, output::DeckText& text) {
        for (std::int32_t e = first; e <= last; ++e) {
          if (e == refuse_at) return e;
          text.put_int(e, 0);
          text.end_line();
        }
        return 0;
      },
      [&run, stop_after](std::int32_t e) {
        run.progress_points.push_back(e);
        return e > stop_after;
      },
      plan);
  EXPECT_TRUE(deck.commit());
  run.bytes = read_all(st->plat.env.root + "/C/TOLVATEMP/c.txt");
  return run;
}

std::string numbered_lines(std::int32_t first, std::int32_t last) {
  std::string s;
  for (std::int32_t e = first; e <= last; ++e) s += std::to_string(e) + "\r\n";
  return s;
}

TEST(DeckText, ChunksReachTheDeckInElementOrder) {
  // One chunk on one thread, and chunks of 7 on three threads (a batch of 21 elements).
  const auto whole = run_chunks("chunks_whole", 1000, {100000, 1});
  const auto cut = run_chunks("chunks_cut", 1000, {7, 3});
  EXPECT_TRUE(same_bytes(whole.bytes, numbered_lines(1, 1000)));
  EXPECT_TRUE(same_bytes(cut.bytes, numbered_lines(1, 1000)));
  EXPECT_EQ(cut.outcome.written_to, 1000);
  EXPECT_FALSE(cut.outcome.stopped);
  EXPECT_EQ(cut.outcome.failed_at, 0);
  ASSERT_EQ(cut.progress_points.size(), 48u);  // ceil(1000 / 21) batches
  EXPECT_EQ(cut.progress_points[1], 22);
  // No element: no chunk and no progress point.
  const auto none = run_chunks("chunks_none", 0, {7, 3});
  EXPECT_EQ(none.bytes, "");
  EXPECT_TRUE(none.progress_points.empty());
}

TEST(DeckText, RefusedOrStoppedBlocksEndAtAWholeChunk) {
  // Element 500 lies in chunk 498..504: the chunks before it are written, nothing after.
  const auto refused = run_chunks("chunks_refused", 1000, {7, 3}, 500);
  EXPECT_EQ(refused.outcome.failed_at, 500);
  EXPECT_EQ(refused.outcome.written_to, 497);
  EXPECT_TRUE(same_bytes(refused.bytes, numbered_lines(1, 497)));
  // The stop is seen at the first progress point past 100, the batch from 106 on.
  const auto stopped = run_chunks("chunks_stopped", 1000, {7, 3}, 0, 100);
  EXPECT_TRUE(stopped.outcome.stopped);
  EXPECT_EQ(stopped.outcome.written_to, 105);
  EXPECT_EQ(stopped.progress_points.back(), 106);
  EXPECT_TRUE(same_bytes(stopped.bytes, numbered_lines(1, 105)));
}

// A 41 x 41 x 41 block of hexahedra (74,088 nodes, 68,921 elements: five chunks each) built
// like the benchmark's block, written as the CalculiX node and element blocks or as CHEXA cards.
TEST(DeckText, LargeElementBlocksLineForLine) {
  const std::string block =
      "loop1,k=0,k=41\nloop2,j=0,j=41\nnode,(k*42+j)*42+1,0,j,k,(k*42+j)*42+42,41,j,k\nloopend2\nloopend1\n"
      "loop1,j=0,j=40\nloop2,i=0,i=40\nelem,j*42+i+1,j*42+i+2,j*42+i+44,j*42+i+43\nloopend2\nloopend1\n"
      "elemcopy,shellsolid,1764,1,1681\n"
      "loop1,k=2,k=41\nelemcopy,solidshell5678,0,-1681,,add\nelemcopy,shellsolid,1764,-1681\nloopend1\n"
      "nodesel,all\nelemsel,all\n";
  struct Case {
    const char* name;
    const char* solver;
    const char* output;
    bool nastran;
  } cases[] = {
      {"large_calc", "solver,calculix,.inp\n", "output_node,calc\noutput_elem,calc\n", false},
      {"large_nastran", "solver,nenas,.nas\n", "output_elem,hexa\n", true},
      // The widest coordinate texts (seventeen digits and a two-digit exponent).
      {"large_calc_wide_reals", "solver,calculix,.inp\nformat,40,2\n", "output_node,calc\noutput_elem,calc\n", false},
  };
  for (const auto& c : cases) {
    auto st = make_work_folder_state(c.name, true, 80000);
    run_script(*st, cat(c.solver, block, c.output, "end\n"));
    ASSERT_FALSE(st->script_error) << messages(*st).back();
    const auto& m = st->model;
    ASSERT_EQ(m.elem_count, 68921);
    st->app.save_file_name[1] = "C:\\TOLVATEMP\\m.inp";
    const auto result = output::hozon(*st);
    ASSERT_TRUE(result.ok) << result.en;
    std::string expected;
    if (!c.nastran) {
      // The node block first, by node number, every coordinate through the shared formatter.
      const auto& plan = st->output_plan;
      const auto& F = plan.nout_format[1];
      std::vector<std::pair<std::int32_t, std::int32_t>> nodes;
      for (std::int32_t k = 1; k <= m.node_count; ++k) nodes.emplace_back(m.node_num[std::size_t(k)], k);
      std::sort(nodes.begin(), nodes.end());
      for (const auto& [number, k] : nodes) {
        expected += cat(F[0], core::henkan_nnn(number));
        for (int j = 1; j <= 3; ++j)
          expected += cat(F[std::size_t(j)], core::henkan_xxx_keta_e2(m.node_xyz[std::size_t(k)][j] / plan.dim_scale,
                                                                      plan.out_plan_counts[5], plan.out_plan_counts[6]));
        expected += cat(F[4], "\r\n");
      }
    }
    for (std::int32_t e = 1; e <= m.elem_count; ++e) {
      const std::int32_t* n = m.elem_conn[std::size_t(e)];
      const std::int32_t* a = m.elem_attr[std::size_t(e)];
      if (c.nastran)
        expected += cat("CHEXA,", std::to_string(e), ",", std::to_string(a[1]));
      else
        expected += std::to_string(a[4]);
      for (int k = 1; k <= 8; ++k) {
        expected += k == 7 && c.nastran ? "\r\n," : ",";
        expected += std::to_string(n[k]);
      }
      expected += "\r\n";
    }
    EXPECT_TRUE(same_bytes(read_all(st->plat.env.root + "/C/TOLVATEMP/m.inp"), expected)) << c.name;
  }
}

}  // namespace
