#include "ui/param_picture.h"

#include <string>

#include "core/app_state.h"
#include "core/message_box.h"
#include "core/path_helpers.h"
#include "core/post_state.h"
#include "core/state.h"
#include "core/text_helpers.h"
#include "forms/TForm1_view.h"
#include "forms/TForm14.h"
#include "forms/forms.h"
#include "platform/files.h"
#include "platform/jpeg_file.h"
#include "platform/platform.h"

namespace ui {

namespace {

// The characters of F from position `from` (1-based) equal `part`, case ignored.
bool part_at(const std::string& F, long from, const std::string& part) {
  if (from < 1 || std::size_t(from - 1) + part.size() > F.size()) return false;
  return core::lower_ascii(F.substr(std::size_t(from - 1), part.size())) == part;
}

std::string first(const std::string& F, long n) { return n <= 0 ? std::string() : F.substr(0, std::size_t(n)); }

}  // namespace

std::string parameter_picture_name(State& st, const std::string& F) {
  const long N = long(F.size());
  // 1.
  const std::string own = first(F, N - 4) + ".jpg";
  if (N > 4 && platform::file_exists(st.plat, own)) return own;
  // 2. Companion files of a data set; a later match replaces an earlier one.
  std::string P;
  if (part_at(F, N - 16, ".vis_psf.")) P = first(F, N - 17) + ".jpg";
  for (const char* s : {"_f.", "_h.", "_s."})
    if (part_at(F, N - 5, s)) P = first(F, N - 6) + ".jpg";
  for (const char* s : {"_neis.", "_neih."})
    if (part_at(F, N - 8, s)) P = first(F, N - 9) + ".jpg";
  if (!P.empty() && platform::file_exists(st.plat, P)) return P;
  return {};
}

void caption_set(State& st, const std::string& file) {
  st.forms.form14.caption = (st.english_ui ? " Parameter Information " : "  パラメータ情報　　") + core::Aname_A(file);
}

void show_parametor_picture(State& st) {
  auto& f14 = st.forms.form14;
  const std::string& F = st.post.data_file;
  const std::string P = parameter_picture_name(st, F);
  // 3.
  if (P.empty()) {
    if (!st.app.command_line()) {
      const std::string candidate = first(F, long(F.size()) - 4) + ".jpg";
      st.plat.dialogs.message(st.english_ui ? "No Exsist of parametar Jpeg File " + candidate : "パラメータファイルが存在しません" + candidate);
    }
    return;
  }
  // 4. A picture that does not decode is reported; the window stays as it was.
  const auto bytes = platform::read_file(st.plat, P);
  const auto picture = bytes ? platform::decode_jpeg(*bytes) : std::nullopt;
  if (!picture) {
    core::message_box(st, "ERROR The parameter picture " + P + " cannot be read as a JPEG picture",
                      "エラー　パラメータ画像 " + P + " はJPEG画像として読めません");
    return;
  }
  f14.Image1.picture_file = P;
  f14.Image1.left = f14.Image1.top = 0;
  f14.Image1.width = picture->width;
  f14.Image1.height = picture->height;
  caption_set(st, F);
  f14.width = f14.Image1.width + 8;
  f14.height = f14.Image1.height + 25;
  // The client area is the picture's: the outer size above adds the tool window's frame.
  f14.client_w = f14.Image1.width;
  f14.client_h = f14.Image1.height;
  f14.show();
  st.forms.form1_view.Panel26.visible = true;
}

}  // namespace ui
