/*
 * Turns RGB pixels into JPEG bytes in memory and back through libjpeg, and saves a picture by
 * encoding it fully before the file is touched. Both directions install the same error handler and
 * set a jump point before creating the codec object, so a fatal library error lands in a branch
 * that destroys the object and returns an empty result.
 */
#include "platform/jpeg_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/files.h"

namespace platform {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return: jump back out.
struct ErrorJump {
  // Must stay the first member: error_exit casts the library's pointer to it back to the whole
  // struct.
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void error_exit(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1); }
void no_output(j_common_ptr) {}

}  // namespace

std::string encode_jpeg(const RgbPicture& picture, int quality) {
  // The row loop reads without further bounds checks, so the size must match exactly: 4 x 2 pixels
  // need 24 bytes.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height) * 3)
    return {};
  jpeg_compress_struct info{};
  ErrorJump err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = error_exit;
  err.mgr.output_message = no_output;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  // libjpeg allocates the buffer with malloc and may replace it as it grows; pointer and size are
  // final only after jpeg_finish_compress, and freeing it falls to this function.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.width);
  info.image_height = JDIMENSION(picture.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Derives its settings from in_color_space, so that must be set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = std::size_t(picture.width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.pixels.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

std::optional<RgbPicture> decode_jpeg(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  jpeg_decompress_struct info{};
  ErrorJump err{};
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = error_exit;
  err.mgr.output_message = no_output;
  RgbPicture picture;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  // Reading the header picks a default output space, so this override comes after it; greyscale
  // files then also give 3 bytes a pixel.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  picture.width = int(info.output_width);
  picture.height = int(info.output_height);
  picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
  const std::size_t stride = std::size_t(picture.width) * 3;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = picture.pixels.data() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return picture;
}

bool write_jpeg(const Platform& p, std::string_view path, const RgbPicture& picture, int quality) {
  const std::string bytes = encode_jpeg(picture, quality);
  // Empty bytes mean encoding failed, and then nothing is written.
  return !bytes.empty() && write_file_atomic(p, path, bytes);
}

}  // namespace platform
