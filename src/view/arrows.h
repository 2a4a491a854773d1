// The solid direction arrows: for every selected hexahedron an arrow from the middle of its
// bottom face (slots 1-4) to the middle of its top face (slots 5-8).
#pragma once

struct State;

namespace view {

void byouga_men_vec(State& st);

}  // namespace view
