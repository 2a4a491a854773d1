// The writers of the command reference texts that the command help routes to: the PrePost
// commands, the file, output, mesh-editing and control commands, the coordinate-system, array,
// node and element commands, and the two selection commands. Each picks its text by the word
// and writes it into the help text area; a word none of its keys takes writes nothing.
#pragma once

#include <string>

struct State;

namespace help {

// The PrePost command texts (item, button name, draw), chosen by the first two characters of
// line 0 of the text area.
void Set_byouga_help(State& st);
// The text key each writer picks for a word, empty when it takes none.
std::string byouga_key(const std::string& line0);

namespace form14 {

// File, run-setting, output, mesh-editing, attribute and control commands.
void show_setumei_text(State& st, const std::string& item);
std::string setumei_key(const std::string& item);
// Coordinate systems, arrays, node and element definition, quit, shortest interpolation.
void show_setumei_text_2(State& st, const std::string& item);
std::string setumei_2_key(const std::string& item);
// The node and element selection texts, their own title line included.
void setten_sentaku(State& st);
void youso_sentaku(State& st);

}  // namespace form14

// Writes the text `key` of the command table with the topic word; when the table lacks the
// text, line 3 says it is not available in this build.
void write_command_text(State& st, const std::string& key, const std::string& word);

}  // namespace help
