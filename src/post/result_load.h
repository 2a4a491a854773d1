// The one entry through which a result file becomes the model and the result of the main
// window: the reset, the kind of the result from its name and content, the reader of that kind
// and the switch of the main window into post-processing.
#pragma once

#include <cstdint>
#include <string>

struct State;

namespace post {

// Loads the result named by st.post.data_file. A read that fails ends with a message, the
// run's error set and the window free; the earlier model and results stay as they were.
void Read_Result(State& st);

// Kind of a printed listing by its content (NEi Nastran marks), starting from its name.
std::int32_t Result_type_NEi_Pro(State& st, const std::string& file);
// NISA kinds by content; warns once when the listing lacks the system's title marker.
std::int32_t Result_type_NISA_Pro(State& st, const std::string& file, std::int32_t kind);
// Refines a kind of 11 or less by the file's content.
std::int32_t Result_type_Pro(State& st, const std::string& file, std::int32_t kind);

// The parameter file written with the deck of a result file.
std::string define_parafile_from_result(const std::string& name);
// The same, with the exchanger edition's names of its heat and thermal-stress results.
std::string define_parafile_from_result(const State& st, const std::string& name);
// In the exchanger edition a result whose parameter file exists has design data.
bool design_data_of_result(State& st, const std::string& para_file);

// Filter slots whose kind is a node or element number get an upper bound of "0".
void form4init(State& st);

// The read-mode menu items: one step at a time, or all steps at once.
void ReadOneByeOneClick(State& st);
void ReadWholeClick(State& st);

}  // namespace post
