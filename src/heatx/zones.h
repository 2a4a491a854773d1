// What the heat-transfer decks ask of the exchanger model that its mesh does not label: element
// means, the burner case's extent and corners, the stainless-steel body, pipe-row temperatures
// and the combustion zone on the fins and the wall rows. Several answers go into the slots of
// the shared work triple xyz_work.
#pragma once

#include <cstdint>
#include <string>

#include "core/exchanger_supports.h"

struct State;

namespace heatx {

using core::case_kenti_ymax;
using core::case_kenti_ymin;
using core::define_case_kado;
using core::real_kenti;
using core::slot_node;
using core::sus_kantai_check;

double elem_xyz(State& st, std::int32_t k, std::int32_t kx);
double set_qondo(State& st, std::int32_t k, std::int32_t m);
// Slots 1..4: first elements of the first and last zone fin, their fin numbers. Returns false
// when no fin lies in the latest output group (slot 1 then holds the first fin's element).
bool define_nenshou_ryouiki_12e(State& st, std::int32_t n);
void define_nenshou_ryouiki_18(State& st, std::int32_t fmai5, std::int32_t ihaba, std::int32_t nd4);
std::string keikoku_nenshou_ryouiki(State& st);
void set_nenshou(State& st, double para_file_version);

// Whether node index v is in the latest output group recorded by the script.
bool in_latest_group(const State& st, std::int32_t v);

}  // namespace heatx
