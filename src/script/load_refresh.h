// The refresh of the main window that ends a load: the selection reset, everything selected
// and displayed, the model line of the information window and the emergency buttons hidden.
#pragma once

struct State;

namespace script {

void kekka_hyouji(State& st);

}  // namespace script
