// The parameter picture window: the picture of the parameter box saved beside a data set,
// shown when a result of that data set is read.
#pragma once

#include <string>

struct State;

namespace ui {

// The picture that belongs to a data file: its own name with ".jpg", or that of the data set
// whose companion file it is (case.vis_psf.0001.inp, model_neih.out, ...); empty when none
// exists.
std::string parameter_picture_name(State& st, const std::string& F);
// Finds, loads and shows the picture of the current data file.
void show_parametor_picture(State& st);
void caption_set(State& st, const std::string& file);

}  // namespace ui
