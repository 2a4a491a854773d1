// Pictures of a canvas as files: BMP (written here) and JPEG (through libjpeg). Each file is
// written beside its target and renamed into place, so a failed write never leaves a half
// picture where a good one was.
#pragma once

#include <string>
#include <string_view>

namespace platform {
struct Platform;
}

namespace gui {

class Canvas;

// The bytes of a 24-bit uncompressed BMP of the canvas (rows from the bottom, each padded to four
// bytes, 96 pixels an inch); empty for an empty canvas.
std::string encode_bmp(const Canvas& canvas);

// Writes the canvas as a BMP at a Windows path; false, with the old file untouched, when the
// canvas is empty or the file cannot be written.
bool write_bmp(const platform::Platform& p, std::string_view path, const Canvas& canvas);

// Writes the canvas as a JPEG (quality 0..100) at a Windows path; false as write_bmp.
bool write_jpeg(const platform::Platform& p, std::string_view path, const Canvas& canvas, int quality = 90);

}  // namespace gui
