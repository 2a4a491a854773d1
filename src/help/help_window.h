// The help window: creation and layout, the six tabs and their lists, the text area and its
// clearing and saving, the pictures, and the link to the script editor.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

struct State;

namespace help {

// Creation: places, colours, lists and captions in the interface language; the window stays
// hidden with the first main-operation topic written.
void FormCreate(State& st);
// Lays out the button strip for the font of BP_1 and re-applies the current tab.
void BPF_set(State& st);
void FormResize(State& st);
// The main window's font size s (9 to 14; others are taken to the nearer end): the text area
// takes the script text's font at s, the lists s, the frame min(s, 12), the strip's buttons
// max(9, s - 1) up to 12 and 11 above; then the strip is laid out again.
void font_size_set(State& st, int s);
// Switches to tab i (0..5); -1 re-applies the tab whose button is lowered.
void HELP_SET(State& st, int i);
// Paints the tab buttons with tab i pressed; -1 also paints the link button.
void HELP_color_set(State& st, int i);
// The current tab: the index of the lowered tab button (the last one wins), -1 for none.
int lowered_tab(const State& st);

void List2_itemindex_set(State& st, const std::string& buf);
void listbox2_make(State& st);
void listbox1_set(State& st);
void listbox2_set(State& st);
void listbox3_set(State& st);
void listbox4_set(State& st);
void listbox5_set(State& st);
// The background colours of the six lists.
void set_list_colours(State& st);
// Shows ListBox2 and marks the command tab without padding the text area.
void show_command_tab(State& st);

// The text area: every line a single blank, then the pictures hidden.
void List_top_shokika(State& st);
void Picture_del(State& st);
// Replaces line k when the area has it; a write past the last line is lost.
void put_line(State& st, int k, const std::string& text);
// Appends empty lines until the area holds n lines.
void pad_lines(State& st, int n);
// Writes every line as CP932 with CR LF, beside the file and renamed over it; false (with an
// error message shown) when it could not be written.
bool List_Top_Save(State& st, const std::string& filex);
// Writes the rows of `key` of a text table into the area, "{word}" in a row standing for `word`
// and "{q}" for the apostrophe; false when the table has no such key.
bool write_rows(State& st, const char* table, const std::string& key, const std::string& word = {});

// The link: 1 links, 2 unlinks, 0 re-reads BP_R; any other value leaves BP_R and unticks both items.
void RENDOU(State& st, int k);
void BP_RClick(State& st);
void FormClose(State& st);

// The first (last) n bytes of a help key, the whole of it when shorter: a key of n bytes never
// matches a shorter word.
std::string first_bytes(const std::string& s, std::size_t n);
std::string last_bytes(const std::string& s, std::size_t n);
// True when s equals one of keys.
bool one_of(const std::string& s, std::initializer_list<const char*> keys);

// Characters of a CP932 text: a lead byte and its trail byte count once.
int cp932_chars(const std::string& s);

// A help text the tables lack reads "not available" in the interface language.
std::string not_available(const State& st);

}  // namespace help
