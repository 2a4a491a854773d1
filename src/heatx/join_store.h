// The buffer join of a second exchanger model: the import-panel command, the kept copy of the
// current model and its restore, the capture of the imported model into the import store, the
// comparison grid of both models and their dimension check, and the placement buttons' colours.
// The two models live in spare rows of the model tables (from row ie_max on) and spare slots of
// the result rows; the counts of both are kept in result row 1 (one column each).
#pragma once

#include <cstdint>

struct State;

namespace heatx {

// 取込パネル on script line i: item 1 the panel mode, item 3 the fin count less B points.
void torikomi(State& st, std::int32_t i);

// Keeps the current model in the rows beyond ie_max; false (nothing kept) when it does not fit.
bool elem_node_keep(State& st);
// Brings the kept model back as the current model.
void elem_node_modoshi(State& st);
// Captures (import box ticked) or drops (unticked) the imported model.
void Buffa_torikomi(State& st);
// Removes the nodes that no element uses.
void elem_to_node(State& st);
// Fills row m (1 current, 2 imported) of the comparison grid and that model's counts; a
// negative m clears row -m.
void elem_node_info(State& st, std::int32_t m);
// The measured corner radius of the current model, -1 when it cannot be measured.
double define_uer(State& st);
// Whether the two models agree; hyouji shows each mismatch in a message box.
bool buffa_check(State& st, bool hyouji);
// After a build or a save's rebuild: true (and said) when the join panel holds a captured model
// that no longer fits the one just built.
bool joined_model_mismatch(State& st);
// Colours of the two placement panels.
void migi_hida_color(State& st);
// Marks as filter-selected every element with a filter-selected corner node.
void Eok_to_nok(State& st);

}  // namespace heatx
