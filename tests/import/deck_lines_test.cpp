#include "import/deck_lines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "core/model_tables.h"
#include "import/deck_file.h"
#include "core/state.h"
#include "support/address_limit.h"
#include "support/test_state.h"

namespace {

TEST(DeckLines, FaceCodesInUseEndAtTheFirstZero) {
  struct Case {
    std::vector<double> entries;  // from entry 1 on
    std::int64_t in_use;
  } cases[] = {
      {{0, 0, 0, 0}, 0},                 // nothing stored yet
      {{1.01, 2.01, 0, 0}, 2},           // one set
      {{1.01, 2.01, 0, 3.04, 0}, 2},     // a code after the first 0 is not in use
      {{1.01, 2.02, 3.03, 4.04}, 4},     // full to the last entry
      {{}, 0},                           // table not allocated beyond entry 0
  };
  for (const Case& c : cases) {
    auto st = make_test_state(50);
    auto& faces = st->model.faceset_faces;
    faces = core::Column<double>(c.entries.size() + 1);
    for (std::size_t i = 0; i < c.entries.size(); ++i) faces[i + 1] = c.entries[i];
    EXPECT_EQ(importer::faceset_faces_in_use(*st), c.in_use) << c.entries.size();
  }
}

// The byte map of the known nodes answers as the node lookup does, for every number, however
// the rows came: stale lookup entries of an earlier model, a number given to two rows (the later
// row's entry wins), numbers past the map or the lookup, rows appended between updates, and a
// table that shrank (a new read on the same map).
TEST(DeckLines, KnownNodesAnswerAsTheNodeLookup) {
  auto st = make_test_state(300000);
  auto& m = st->model;
  const std::int64_t size = std::int64_t(m.node_num_to_idx.size());
  // Stale entries: numbers whose entry names a row that holds another number, or a row past
  // the count.
  for (std::int64_t n = 1; n < size; n += 7) m.node_num_to_idx[std::size_t(n)] = std::int32_t(n % 250000 + 1);
  importer::KnownNodes known;
  const auto append = [&](std::int64_t n) { importer::claim_node(*st, n); };
  const auto check = [&](const char* what) {
    known.update(*st);
    for (std::int64_t n = -2; n <= size + 2; ++n)
      ASSERT_EQ(known(n), importer::node_index(*st, n) != 0) << what << " node " << n;
  };
  check("no rows");
  append(7);  // given again by the block below, whose row then holds it
  for (std::int64_t n = 1; n <= 200000; ++n) append(n * 3 % 210011);  // many rows, for the threads
  check("a block");
  append(5);  // given again: its entry names the new row
  append(size - 1);
  for (std::int64_t n = 220000; n < 220100; ++n) append(n);
  check("rows appended");
  m.node_count = 1000;
  check("a smaller table");
}

// The byte map grows on memory that reads zero without being written, whatever size it takes
// at each update (small, at a huge page's quarter or more, past a capacity taken earlier), and a
// table that shrank starts it anew: no mark of a row before stays (rows with numbers above
// those of the rows after them, then fewer rows with others).
TEST(DeckLines, KnownNodesGrowWithoutStaleMarks) {
  auto st = make_test_state(600000);
  auto& m = st->model;
  const std::int64_t size = std::int64_t(m.node_num_to_idx.size());
  ASSERT_GT(size, 1100000);
  importer::KnownNodes known;
  const auto check = [&](const char* what) {
    known.update(*st);
    for (std::int64_t n = -1; n <= size + 1; ++n)
      ASSERT_EQ(known(n), importer::node_index(*st, n) != 0) << what << " node " << n;
  };
  const auto append = [&](std::int64_t first, std::int64_t count, std::int64_t step) {
    for (std::int64_t k = 0; k < count; ++k) importer::claim_node(*st, first + k * step);
  };
  append(1, 100, 3);
  check("a small map");
  append(300000, 2000, 7);
  check("past a quarter of a huge page");
  append(900000, 150000, 1);
  check("within the capacity taken");
  append(size - 1, 1, 1);
  check("to the last number");
  // Fewer rows, whose numbers the earlier rows' marks covered: the lookup names their rows now.
  for (std::int32_t r = 1; r <= 120000; ++r) m.node_num_to_idx[std::size_t(m.node_num[std::size_t(r)])] = 0;
  m.node_count = 0;
  append(500, 120000, 5);
  check("a smaller table");
}

// The element lookup of the set readers takes entries up to the largest element number in use,
// not up to the capacity: a few elements under a capacity of a billion rows are looked up within
// an address space far smaller than the four gigabytes that capacity's entries would take, and a
// later sync grows it for the numbers read since.
TEST(DeckLines, ElementLookupIsSizedByTheNumbersInUse) {
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVA_ASAN_RUNTIME)
  GTEST_SKIP() << "address limits do not mix with the sanitizer's shadow memory";
#else
  auto st = make_test_state(50);
  auto& m = st->model;
  const auto add = [&](std::int32_t number) {
    ++m.elem_count;
    m.elem_attr[std::size_t(m.elem_count)][4] = number;
  };
  add(7), add(3), add(12);
  st->app.node_ele_max = 1 << 30;
  importer::ElemLookup lookup(false);
  std::size_t in_use = 0;
  {
    std::ifstream status("/proc/self/status");
    for (std::string l; std::getline(status, l);)
      if (l.rfind("VmSize:", 0) == 0) in_use = std::stoull(l.substr(7)) << 10;
  }
  ASSERT_GT(in_use, 0u);
  bool synced = false;
  with_address_limit(in_use + (std::size_t(512) << 20), [&] {
    try {
      lookup.sync(*st);
      add(40), add(2000);
      lookup.sync(*st);
      synced = true;
    } catch (const std::bad_alloc&) {
    }
  });
  ASSERT_TRUE(synced);
  const std::pair<std::int64_t, std::int32_t> expected[] = {{7, 1}, {3, 2}, {12, 3}, {40, 4}, {2000, 5},
                                                            {1, 0}, {13, 0}, {1999, 0}, {2001, 0}, {1 << 29, 0}};
  for (const auto& [number, row] : expected) EXPECT_EQ(lookup(number), row) << number;
#endif
}

// The keyword-line routines walk the bytes through pointers; these are the string-call versions
// they replaced, kept here to hold them to the same results.
namespace plain {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string compressx(std::string_view line) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && i + 1 < line.size()) {
      out += line[i];
      out += line[++i];
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
  }
  return out;
}

std::string_view type_text(std::string_view keyword) {
  const std::string k = lower(keyword);
  const std::size_t p = k.find("type=");
  if (p == std::string::npos) return keyword;
  std::string_view rest = keyword.substr(p + 5);
  return rest.substr(0, rest.find(','));
}

std::int32_t youso_setten_checkx(std::string_view keyword) {
  const std::string s = lower(keyword);
  const std::int32_t len = std::int32_t(s.size());
  if (!s.empty() && s[0] == '!') {
    constexpr struct { const char* type; std::int32_t nodes; } kFront[] = {
        {"641", 2}, {"341", 4}, {"741", 4}, {"761", 3}, {"781", 4}, {"342", 10}, {"361", 8}, {"362", 20}};
    std::int32_t n = 0;
    for (std::int32_t i = 0; i + 3 <= len; ++i)
      for (const auto& r : kFront)
        if (s.compare(std::size_t(i), 3, r.type) == 0) n = r.nodes;
    return n;
  }
  const std::string t = lower(type_text(s));
  const std::int32_t tl = std::int32_t(t.size());
  constexpr struct { const char* text; std::int32_t nodes; } kNames[] = {
      {"s6", 6}, {"s8", 8}, {"s4", 4}, {"s3", 3}, {"4r", 4}, {"8r", 8}, {"d4r", 4}, {"s4r", 4},
      {"3d4", 4}, {"3d6", 6}, {"3d8", 8}, {"3d10", 10}, {"3d15", 15}, {"3d20", 20}};
  std::int32_t named = 0;
  for (std::int32_t i = 0; i < tl; ++i)
    for (const auto& r : kNames)
      if (t.compare(std::size_t(i), std::strlen(r.text), r.text) == 0 && i + std::int32_t(std::strlen(r.text)) <= tl)
        named = r.nodes;
  if (named) return named;
  std::size_t end = t.size();
  while (end > 0 && t[end - 1] >= 'a' && t[end - 1] <= 'z') --end;
  std::size_t begin = end;
  while (begin > 0 && t[begin - 1] >= '0' && t[begin - 1] <= '9') --begin;
  if (begin == end) return 0;
  if (t[0] == 'b' && end - begin == 2) return t[end - 1] == '2' ? 3 : 2;
  const int n = std::stoi(t.substr(begin, std::min<std::size_t>(end - begin, 3)));
  return n >= 2 && n <= 27 ? n : 0;
}

std::int32_t define_nesett_fromb(std::string_view line, std::string& name) {
  const std::string s = lower(line);
  constexpr struct { const char* option; std::int32_t kind; } kOptions[] = {
      {"nset=", 1}, {"elset=", 2}, {"ngrp=", 1}, {"egrp=", 2}, {"ngroup", 1}, {"egroup", 2}};
  std::int32_t kind = 0;
  std::string rest;
  for (std::size_t i = 0; i < s.size(); ++i)
    for (const auto& o : kOptions)
      if (s.compare(i, std::strlen(o.option), o.option) == 0) {
        kind = o.kind;
        rest = s.substr(i + std::strlen(o.option));
      }
  if (!rest.empty() && rest.front() != ',') rest = rest.substr(0, rest.find(','));
  name = rest;
  const bool generate = s.find("generate") != std::string::npos;
  return generate ? -kind : kind;
}

}  // namespace plain

// Keyword lines of every kind the readers meet, then the same lines cut, joined and with bytes
// changed (a fixed pseudo-random sequence): each routine gives what its plain version gives.
TEST(DeckLines, KeywordRoutinesGiveWhatTheirPlainVersionsGive) {
  std::vector<std::string> lines = {
      "", "*", "*NODE", "*NODE, NSET=Nall", "*Node,nset=N1,", "*ELEMENT, TYPE=C3D8, ELSET=Eall",
      "*Element, type=S4R, elset=shell", "*ELEMENT,TYPE=C3D20R", "*ELEMENT, TYPE=C3D10", "*ELEMENT, TYPE=B31",
      "*ELEMENT, TYPE=B32", "*ELEMENT, TYPE=T3D2", "*ELEMENT, TYPE=CPS4", "*ELEMENT, TYPE=STRI3", "*ELEMENT, TYPE=M3D9",
      "*ELEMENT, TYPE=CAX8R", "*ELEMENT, TYPE=S3", "*ELEMENT, TYPE=S6", "*ELEMENT, TYPE=S8R", "*ELEMENT, TYPE=C3D6",
      "*ELEMENT, TYPE=C3D15", "*ELEMENT, TYPE=C3D4", "*ELEMENT, TYPE=DC3D8", "*ELEMENT, TYPE=", "*ELEMENT, TYPE=C3D99X",
      "*NSET, NSET=fix, GENERATE", "*ELSET,ELSET=E1", "*NSET,NSET=", "*ELSET, ELSET=a,b", "!ELEMENT, TYPE=341, EGRP=g",
      "!ELEMENT, TYPE=361", "!NODE, NGRP=ALL", "!EGROUP, EGRP=top", "!NGROUP, NGRP=x", "!ELEMENT, TYPE=642",
      "*NODE PRINT, NSET=N1", "*NODE FILE", "\tnset = ab , elset = cd", "\x83\x41*NSET\x83, NSET=\x83\x41\x8A\x45",
      "NSET=ELSET=NSET=z", "egroupngroup", "*element,type=s4rs8c3d20", "3d2", "b22", "!741761781342362",
  };
  std::uint32_t seed = 35;
  const auto rnd = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const std::size_t base = lines.size();
  for (int k = 0; k < 4000; ++k) {
    std::string l = lines[rnd(std::uint32_t(base))];
    for (std::uint32_t e = rnd(5); e > 0; --e) {
      const std::uint32_t at = rnd(std::uint32_t(l.size() + 1));
      switch (rnd(4)) {
        case 0: l.insert(l.begin() + at, char(rnd(256))); break;
        case 1: l.erase(at, rnd(4)); break;
        case 2: l.insert(at, lines[rnd(std::uint32_t(base))]); break;
        default: if (at < l.size()) l[at] = "0123456789,= \tTYPEtypeNSETnsetGR3D\x81\xFC"[rnd(37)];
      }
    }
    lines.push_back(l);
  }
  std::string into = "left over";
  for (const std::string& l : lines) {
    EXPECT_EQ(importer::compressx(l), plain::compressx(l)) << l;
    importer::compressx(l, into);
    EXPECT_EQ(into, plain::compressx(l)) << l;
    const std::string d = plain::compressx(l);
    EXPECT_EQ(importer::youso_setten_checkx(d), plain::youso_setten_checkx(d)) << d;
    EXPECT_EQ(importer::youso_setten_checkx(l), plain::youso_setten_checkx(l)) << l;
    std::string name = "x", plain_name = "y";
    EXPECT_EQ(importer::define_nesett_fromb(d, name), plain::define_nesett_fromb(d, plain_name)) << d;
    EXPECT_EQ(name, plain_name) << d;
  }
}

}  // namespace
