// The node lists of the line, surface and cover commands (line_node_list, three columns of node
// indices): removal of coincident entries and ordering into a nearest-neighbour chain. Plain
// functions of a list and the node coordinates, with wrappers on the model's columns, so that
// every command folder can share them.
#pragma once

#include <cstdint>
#include <vector>

struct State;

namespace core {

struct ModelTables;

// Drops coincident entries of `list` (node indices), comparing coordinates kk1..kk2 (1..3 for
// x..z): of two entries whose squared distance is at most delt^2 (below it when `strict`), the
// one with the higher node number leaves, on equal numbers the later one. The kept entries keep
// their order.
void remove_coincident(const ModelTables& m, std::vector<std::int32_t>& list, int kk1, int kk2, double delt,
                       bool strict);

// Reorders `list` (node indices) into a chain: it starts at the entry with the largest
// coordinate |kkx| (1 x, 2 y, 3 z) when kkx >= 0, the smallest when kkx <= -1 (the first in
// list order on ties); each next entry is the nearest one not yet chained (squared distance,
// the first in list order on ties), however far it lies. kkx outside -3..3 or 0 reads as x.
void chain_order(const ModelTables& m, std::vector<std::int32_t>& list, int kkx);

// Column kk (1..3) of the model's line_node_list as a list, and written back with its length.
std::vector<std::int32_t> line_list(const State& st, int kk);
void set_line_list(State& st, int kk, const std::vector<std::int32_t>& list);

// The two operations on column kk of line_node_list.
void kasanari_shoukyo(State& st, int kk, int kk1, int kk2, double delt);
void narabi_kae_3(State& st, int kk, int kkx);

}  // namespace core
