// The examples tab: showing a worked example and its one-click run.
#pragma once

#include <string>

struct State;

namespace help {

// Shows the example of entry buf in the text area (chosen by the entry's text, never its index).
void Panel_set_4(State& st, const std::string& buf);
// The English texts chosen by words of the entry, and the key shaft in either language.
void reidai_2(State& st, const std::string& buf);
// The English texts chosen by the first three letters of the entry.
void reidai_3(State& st, const std::string& buf);
// The Japanese divided-area and ring texts; true when one was written.
bool example_2(State& st, const std::string& item);
void ListBox4Click(State& st);
// Saves the shown text as the temporary script and runs it as a full build.
void kani_jikkou(State& st);
// The temporary script of the one-click run: the work folder's drive and \TOLVATEMP\Test_sample.kzt.
std::string temp_script_path(const State& st);

}  // namespace help
