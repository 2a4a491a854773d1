#include "core/message_box.h"

#include "core/state.h"

namespace core {

void message_box(State& st, const std::string& en, const std::string& ja) { st.plat.dialogs.message(st.english_ui ? en : ja); }

}  // namespace core
