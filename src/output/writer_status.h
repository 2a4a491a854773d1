// What a deck writer came to: done, stopped by the stop button, or refused with a reason (both
// languages); a refused or stopped deck is not put in place.
#pragma once

#include <string>

namespace output {

struct WriterStatus {
  bool stopped = false;
  std::string en, ja;  // the refusal, empty when none
  bool failed() const { return !en.empty(); }
};

inline WriterStatus writer_refusal(std::string en, std::string ja) {
  WriterStatus s;
  s.en = std::move(en);
  s.ja = std::move(ja);
  return s;
}

inline WriterStatus writer_stopped() {
  WriterStatus s;
  s.stopped = true;
  return s;
}

}  // namespace output
