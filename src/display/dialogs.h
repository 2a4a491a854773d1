// The modal boxes and file dialogs of the window display: shown to the user when the model has
// no queued answer for them. Internal to the display folder.
#pragma once

#include <string>

namespace gui {
class FileDialog;
}
namespace platform {
enum class Buttons;
enum class Answer;
struct Platform;
}  // namespace platform

namespace display {

// A modal message box with the model's CP932 text and caption; returns the button chosen.
// Keys: Y and N answer Yes and No, Enter the focused button, Escape Cancel (or OK where that
// is the only button); the window's close button answers as Escape does.
platform::Answer show_message_box(const std::string& text, const std::string& caption, platform::Buttons buttons);

// The open or save dialog: true with the chosen file as a Windows path (Z:\...) in
// dialog.file_name, false when the user cancels.
bool show_file_dialog(gui::FileDialog& dialog, const platform::Platform& plat);

// The VCL filter ("Text (*.txt)|*.txt|All|*.*") as the toolkit's chooser takes it
// ("Text (*.txt)\tAll (*)"); one pattern list a kind, several patterns joined as {a,b}.
std::string chooser_filter(const std::string& vcl_filter_utf8);

}  // namespace display
