/*
 * Reopens the loaded result, compares it with the size and time kept in st.post, and turns the
 * failures it expects into a ListingError, so that a single handler reports them.
 */
#include "post/step_reread.h"

#include "core/post_state.h"
#include "core/state.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "post/listing_file.h"
#include "post/result_image.h"
#include "forms/forms.h"
#include "forms/TForm1_progress.h"

namespace post {

bool reread_loaded_result(State& st, const std::function<void(StreamedFile&)>& read) {
  auto& ps = st.post;
  const std::string& name = ps.data_file;
  try {
    const auto path = platform::windows_to_linux_path(st.plat, name);
    StreamedFile file(path ? *path : std::string());
    if (!file.ok()) throw cannot_open(name);
    // Either difference is enough, so a rewrite of equal length is still noticed by its time.
    if (std::int64_t(file.size()) != ps.file_size || file.mtime_ns() != ps.file_mtime_ns)
      throw ListingError{"Error: result file " + name + " changed since it was loaded; load it again",
                         "エラー　結果ファイル " + name + " は読込後に変更されています。読み込み直して下さい"};
    try {
      // The two exceptions caught below become messages with the file name; types other than these
      // and ListingError pass on to the caller.
      read(file);
    } catch (const core::FileChanged&) {
      throw changed_while_read(name);
    } catch (const core::LineTooLong& t) {
      throw line_too_long(name, 0, t.binary);
    }
    return true;
  } catch (const ListingError& e) {
    st.forms.form1_progress.ProgressBar1.visible = false;
    st.plat.dialogs.message(st.english_ui ? e.en : e.ja);
    st.script_error = true;
    return false;
  }
}

}  // namespace post
