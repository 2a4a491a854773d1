#include "help/topics.h"

#include "core/state.h"
#include "forms/THELP.h"
#include "forms/forms.h"
#include "help/examples.h"
#include "help/help_window.h"

namespace help {

namespace {

// A topic: the cleared area titled with the item, then the topic's rows; a topic whose text
// this build lacks says so in line 2.
void topic(State& st, const char* table, const std::string& buf) {
  List_top_shokika(st);
  put_line(st, 0, buf);
  if (!write_rows(st, table, buf)) put_line(st, 2, not_available(st));
}

}  // namespace

void Panel_set_1(State& st, const std::string& buf) { topic(st, "main_ops", buf); }

// The topic pictures are not stored in this build: the picture writer shows none.
void panel_set_1p(State&, const std::string&) {}

void Panel_set_3(State& st, const std::string& buf) {
  // The English rules are the examples tab's note.
  if (buf == "Rule of the Scripts") {
    List_top_shokika(st);
    put_line(st, 0, "!  " + buf);
    reidai_3(st, buf);
    return;
  }
  topic(st, "rules", buf);
}

void Panel_set_5(State& st, const std::string& buf) { topic(st, "prepost", buf); }

void listbox6_set(State& st) {
  auto& h = st.forms.help;
  topic(st, "prepost", "batch");
  h.caption = st.english_ui ? "HELP  Batch Script" : "HELP　 バッチ編集ファイル";
  h.Panel7.visible = true;
}

}  // namespace help
