// Loading a CalculiX result as a whole: the mesh and sets from the job's input deck beside the
// result file, the node coordinates and the values of the last step from the result file.
#pragma once

#include <string>

struct State;

namespace post {

// Loads the model and the result named by st.post.data_file, with the element temperatures of
// a side file beside it. Failures are reported by message boxes and the run's error flag; false
// when the loading failed (a refused side file leaves the flag set but the result loaded). A
// result file that cannot be read leaves the model as it was. With `ranges_current`: set when
// the load ends with the attribute ranges of core::Define_EPmax still those of the tables (so
// that the caller need not take them again).
bool Read_Result_CalculiX(State& st, bool* ranges_current = nullptr);

// Held by a caller of Read_Result_CalculiX for its load's whole run: the work the load starts
// beside itself on threads of their own (the mapping in of the drawing's rows, the von Mises and
// principal values' room and first values) has ended, whichever way the load ends, when it goes.
struct BesideLoadSettled {
  BesideLoadSettled() = default;
  BesideLoadSettled(const BesideLoadSettled&) = delete;
  BesideLoadSettled& operator=(const BesideLoadSettled&) = delete;
  ~BesideLoadSettled();
};

// The result-read entry for a CalculiX result file chosen in the result dialog: names it as the
// current data file, takes its kind from the name, loads it and prepares the panel.
void load_calculix_result(State& st, const std::string& file);

}  // namespace post
