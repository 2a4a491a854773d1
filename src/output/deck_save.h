// Saving the model's solver decks: the replay of the output plan, file by file, into the decks,
// and the save front end that names the output files and checks their endings.
#pragma once

#include <cstdint>
#include <string>

struct State;
namespace platform {
class LineWriter;
}

namespace output {

// What a save came to: ok, or why not (both languages), with the previous files left whole.
struct SaveResult {
  bool ok = true;
  std::string en, ja;
};

// Replays entries kaisi..owari of output file k into the deck dname (and the decks its
// file-change entries name). Each deck is written beside its name and put in place when closed.
SaveResult Save_Output_data(State& st, std::int32_t k, std::int32_t kaisi, std::int32_t owari,
                            const std::string& dname);
// Writes the current text line of the plan into the deck, setting a NISA or NEi Nastran solver
// code from the analysis lines among the first ten when none is set.
void Save_Sengen(State& st, platform::LineWriter& deck);
// Whether a deck may be written under the name: never over a script of the run, its list file,
// a reserved device name, or anything that is no regular file (a device, a pipe).
SaveResult check_data_target(const State& st, const std::string& target);
// Writes every output file of the plan under save_file_name[k].
SaveResult hozon(State& st);
// Names of output files 2.. from the first one: its name without the first tail and extension,
// followed by the file's own tail and the extension.
void further_file_names(State& st);
// True when fnx ends as the chosen solver requires (always for command-line starts); otherwise
// shows why and answers false.
bool kakuchousi_check(State& st, const std::string& fnx);

}  // namespace output
