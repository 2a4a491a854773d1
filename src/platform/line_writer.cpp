#include <fcntl.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace platform {
namespace {
constexpr std::size_t kBufferSize = 1 << 16;
// Every time the file grows past another such step, the disk write of what it holds so far is
// started, so that the flush before the rename waits only for the last part of a large file.
constexpr off_t kWritebackStep = off_t(8) << 20;

bool write_and_start_writeback(int fd, std::string_view bytes) {
  if (!detail::write_all(fd, bytes)) return false;
  const off_t end = lseek(fd, 0, SEEK_CUR);
  if (end > 0 && end / kWritebackStep != (end - off_t(bytes.size())) / kWritebackStep)
    sync_file_range(fd, 0, end, SYNC_FILE_RANGE_WRITE);  // only a hint: its failure changes nothing
  return true;
}
}  // namespace

LineWriter::~LineWriter() { discard(); }

LineWriter::LineWriter(LineWriter&& other) noexcept { *this = std::move(other); }

LineWriter& LineWriter::operator=(LineWriter&& other) noexcept {
  if (this != &other) {
    discard();
    fd_ = other.fd_;
    ok_ = other.ok_;
    temp_path_ = std::move(other.temp_path_);
    target_path_ = std::move(other.target_path_);
    buffer_ = std::move(other.buffer_);
    other.fd_ = -1;
    other.ok_ = false;
    other.temp_path_.clear();
  }
  return *this;
}

bool LineWriter::open(const Platform& p, std::string_view path) {
  discard();
  auto linux_path = windows_to_linux_path(p, path);
  if (!linux_path) return false;
  auto target = detail::replaceable_target(*linux_path);
  if (!target) return false;
  auto temp = detail::create_temp_beside(*target);
  if (!temp) return false;
  fd_ = temp->fd;
  temp_path_ = temp->path;
  target_path_ = *target;
  ok_ = true;
  buffer_.reserve(kBufferSize);
  return true;
}

void LineWriter::write(std::string_view text) {
  if (fd_ < 0 || !ok_) {
    ok_ = false;
    return;
  }
  if (buffer_.size() + text.size() < kBufferSize) {
    buffer_.append(text);
    return;
  }
  flush_buffer();
  // A large piece goes out as it stands rather than through the buffer.
  if (text.size() >= kBufferSize) {
    if (ok_ && !write_and_start_writeback(fd_, text)) ok_ = false;
  } else {
    buffer_.append(text);
  }
}

void LineWriter::write_line(std::string_view line) {
  write(line);
  write("\r\n");
}

void LineWriter::flush_buffer() {
  if (ok_ && !buffer_.empty() && !write_and_start_writeback(fd_, buffer_)) ok_ = false;
  buffer_.clear();
}

bool LineWriter::commit(bool replace_existing) {
  if (fd_ < 0) return false;
  flush_buffer();
  if (!ok_) {
    discard();
    return false;
  }
  detail::TempFile temp{fd_, temp_path_};
  fd_ = -1;
  temp_path_.clear();
  ok_ = false;
  return detail::install_temp(temp, target_path_, replace_existing);
}

void LineWriter::discard() {
  if (fd_ >= 0 || !temp_path_.empty()) {
    detail::TempFile temp{fd_, temp_path_};
    detail::drop_temp(temp);
  }
  fd_ = -1;
  temp_path_.clear();
  buffer_.clear();
  ok_ = false;
}

}  // namespace platform
