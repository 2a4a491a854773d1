// What the heat-transfer decks ask of the exchanger model that its mesh does not label: element
// means, the burner case's extent and corners, the stainless-steel body, pipe-row temperatures
// and the combustion zone on the fins and the wall rows. Several answers go into the slots of
// the shared work triple xyz_work.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace heatx {

double elem_xyz(State& st, std::int32_t k, std::int32_t kx);
double case_kenti_ymin(State& st, std::int32_t kx, std::int32_t p);
double case_kenti_ymax(State& st, std::int32_t kx, std::int32_t p);
bool real_kenti(const State& st, std::int32_t p1, std::int32_t p2);
void define_case_kado(State& st);
bool sus_kantai_check(State& st);
double set_qondo(State& st, std::int32_t k, std::int32_t m);
// Slots 1..4: first elements of the first and last zone fin, their fin numbers. Returns false
// when no fin lies in the latest output group (slot 1 then holds the first fin's element).
bool define_nenshou_ryouiki_12e(State& st, std::int32_t n);
void define_nenshou_ryouiki_18(State& st, std::int32_t fmai5, std::int32_t ihaba, std::int32_t nd4);
std::string keikoku_nenshou_ryouiki(State& st);
void set_nenshou(State& st, double para_file_version);

// Whether node index v is in the latest output group recorded by the script.
bool in_latest_group(const State& st, std::int32_t v);
// Node index of node slot s of element e (0 for an empty slot or a number without node).
std::int32_t slot_node(State& st, std::int32_t e, std::int32_t s);

}  // namespace heatx
