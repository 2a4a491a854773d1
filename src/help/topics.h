// The topic writers of the main-operation, writing-rules, PrePost and batch tabs.
#pragma once

#include <string>

struct State;

namespace help {

void Panel_set_1(State& st, const std::string& buf);
void panel_set_1p(State& st, const std::string& buf);
void Panel_set_3(State& st, const std::string& buf);
void Panel_set_5(State& st, const std::string& buf);
// The batch-file text; the batch tab's entry passes its fixed key.
void Panel_set_6(State& st, const std::string& buf);
void listbox6_set(State& st);

}  // namespace help
