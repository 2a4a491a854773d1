/*
 * Turns the UTF-8 login name kept in Environment into CP932 bytes.
 */
#include "platform/system_info.h"

#include "platform/encoding.h"
#include "platform/platform.h"

namespace platform {

std::string user_name(const Environment& env) { return utf8_to_cp932(env.user_name); }

}  // namespace platform
