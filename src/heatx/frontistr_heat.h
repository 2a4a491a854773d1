// FrontISTR heat transfer of the exchanger: the film conditions of every exposed element (worked
// out during the script run) and the control file written from them at the save, and the run
// control file hecmw_ctrl.dat.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace heatx {

// dname ending in ".msh" (any case): the write pass, the control file beside that deck; any
// other name: the compute pass of script line i.
void Make_CNT_HEAT(State& st, std::int32_t i, const std::string& dname);
// The film assignment (h, T) of elements first..last stepping by step.
void Front_denF(State& st, std::int32_t first, std::int32_t last, std::int32_t step, double h, double T);

// The run control file for runs in the work folder (Ktemp names) and beside the deck; false
// when it was not written.
bool Make_HECMW_Ktemp_CTRL(State& st, const std::string& deck);
bool Make_HECMW_NYUUR_CTRL(State& st, const std::string& deck);

}  // namespace heatx
