// The frame around one read: the model as the read found it (tables, set combos, surface-set
// count), put back whole when the read fails, with the failure reported once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "import/import_session.h"

struct State;

namespace importer {

class ReadFrame {
 public:
  // Takes the copy and clears the failure mark of the import state.
  explicit ReadFrame(State& st);
  // A read left by an exception (memory that could not be had) puts the model back too.
  ~ReadFrame();
  ReadFrame(const ReadFrame&) = delete;
  ReadFrame& operator=(const ReadFrame&) = delete;
  // Puts the model back as it was taken.
  void restore(State& st) const;
  // Puts the model back and reports `error` (message list, the main window's error box, a
  // message box in an interactive start); marks the run and the import as failed.
  void refuse(State& st, const std::string& error) const;

 private:
  State& st_;
  int exceptions_;
  ModelSnapshot snap_;
  std::int32_t facesets_;
  std::vector<std::string> combo_ne_, combo_men_;
};

}  // namespace importer
