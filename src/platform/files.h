// File operations on Windows paths, with the results the Windows calls give. Every write
// that replaces a file goes through a temporary file beside it and a rename, so a failed or
// stopped write never leaves a half file in place of a good one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Platform;

// A regular file (not a folder) exists at the path.
bool file_exists(const Platform& p, std::string_view path);
// A folder exists at the path.
bool dir_exists(const Platform& p, std::string_view path);
// Something that is neither a regular file nor a folder exists at the path (a device, a pipe,
// a socket), links followed: no file is ever written in its place.
bool special_file_exists(const Platform& p, std::string_view path);
// The drive's folder exists ('D' or 'd'; Z always exists).
bool drive_exists(const Platform& p, char drive);
// Creates the folder of a drive (for C: at the first start); true when it exists afterwards.
bool create_drive(const Platform& p, char drive);

// Creates one folder whose parent exists (CreateDirectory): false when it exists already.
bool create_dir(const Platform& p, std::string_view path);
// Creates a folder and every missing parent below the drive root (ForceDirectories): true
// when the folder exists afterwards. A missing drive is not created.
bool create_dirs(const Platform& p, std::string_view path);
// Deletes one file (DeleteFile): false when it is missing, a folder, or cannot be deleted.
bool delete_file(const Platform& p, std::string_view path);
// Copies a file (CopyFile); with fail_if_exists an existing target makes it fail. The target
// is replaced whole or not at all.
bool copy_file(const Platform& p, std::string_view from, std::string_view to, bool fail_if_exists);
// Moves or renames a file or folder (MoveFile): fails when the target exists, unless
// replace_existing is given and the target is a file (MoveFileEx with REPLACE_EXISTING). A
// file is copied across file systems; a folder is not.
bool move_file(const Platform& p, std::string_view from, std::string_view to,
               bool replace_existing = false);

// Why a file could not be read.
enum class ReadFailure { none, missing, not_regular, too_large, unreadable };

struct FileRead {
  std::string bytes;
  ReadFailure failure = ReadFailure::none;
};

// The bytes of a regular file of at most max_bytes. Devices, pipes and folders are refused
// without being read (a pipe's open never blocks), so a name such as /dev/zero can neither
// hang the program nor fill its memory.
FileRead read_regular_file(const Platform& p, std::string_view path, std::int64_t max_bytes);
// The bytes of a regular file; no value when it cannot be read.
std::optional<std::string> read_file(const Platform& p, std::string_view path);
// The lines of a text file (CP932 bytes), split at CR LF, LF or a lone CR; no line ends kept.
// A last line without a line end counts; a final line end adds no empty line.
std::optional<std::vector<std::string>> read_lines(const Platform& p, std::string_view path);
// Splits text into lines by the same rules.
std::vector<std::string> split_lines(std::string_view text);
// Writes a whole file: a temporary file in the same folder, flushed to disk, renamed over the
// target. False, and the old file untouched, on any failure (missing folder, read-only target,
// a target that is no regular file).
bool write_file_atomic(const Platform& p, std::string_view path, std::string_view bytes);
// Two Windows paths name the same file as the platform resolves names: the same existing
// file (links included), or the same name without regard to case.
bool same_file_name(const Platform& p, std::string_view a, std::string_view b);
// Removes the temporaries that a write of `path` left when it was killed (the name with the
// program's temporary suffix) and that are older than min_age_seconds (younger ones may
// belong to a write going on now). Returns how many were removed.
int remove_stale_temporaries(const Platform& p, std::string_view path, int min_age_seconds);
// The size in bytes of a file.
std::optional<std::int64_t> file_size(const Platform& p, std::string_view path);
// The last modification of a file in nanoseconds since 1970 (tells a rewritten file from an
// untouched one).
std::optional<std::int64_t> file_modified_ns(const Platform& p, std::string_view path);

struct DirEntry {
  std::string name;  // CP932
  bool is_dir = false;
  std::int64_t size = 0;
};
// The entries of a folder, without "." and "..", sorted by name. Names that cannot be written
// in CP932 are left out. No value when the folder cannot be read.
std::optional<std::vector<DirEntry>> list_dir(const Platform& p, std::string_view path);

// A text file written line by line, each line ended by CR LF as Windows text files are. The
// lines go to a temporary file beside the target; commit() puts it in place, and a writer
// destroyed or discarded before a successful commit leaves the old file untouched.
class LineWriter {
 public:
  LineWriter() = default;
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  LineWriter(LineWriter&& other) noexcept;
  LineWriter& operator=(LineWriter&& other) noexcept;

  // Starts a new file for the path; false when its folder is missing or not writable, or the
  // target is a folder or read-only.
  bool open(const Platform& p, std::string_view path);
  bool is_open() const { return fd_ >= 0; }
  // Writes the bytes and CR LF.
  void write_line(std::string_view line);
  // Writes the bytes without a line end.
  void write(std::string_view text);
  // False once a write has failed; commit() will then refuse.
  bool ok() const { return ok_; }
  // Flushes to disk and renames over the target; false (old file kept) on any failure. Without
  // replace_existing it also fails when the target exists by then.
  bool commit(bool replace_existing = true);
  // Drops the temporary file; the target stays as it was.
  void discard();

 private:
  void flush_buffer();
  int fd_ = -1;
  bool ok_ = false;
  std::string temp_path_;
  std::string target_path_;
  std::string buffer_;
};

}  // namespace platform
