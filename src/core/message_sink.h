// An output of the message list: every line that the list takes is handed to the sinks attached
// to it (the list file of a command-line start, a display, a tool watching a run), so that a new
// output plugs in without a change to the code that writes messages.
#pragma once

#include <string>

namespace core {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // One listed message, as the list shows it (CP932, without a line end).
  virtual void add(const std::string& line) = 0;
};

}  // namespace core
