#include "import/deck_file.h"

#include <array>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/model_tables.h"
#include "core/state.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace importer {

namespace {

std::string file_error(bool english, std::string_view path, platform::ReadFailure why) {
  const std::string p(path);
  switch (why) {
    case platform::ReadFailure::missing:
      return english ? p + " does not exist." : p + " が存在しません。";
    case platform::ReadFailure::not_regular:
      return english ? p + " is not a file." : p + " はファイルではありません。";
    case platform::ReadFailure::too_large:
      return english ? p + " is too large to read." : p + " は大きすぎて読めません。";
    default:
      return english ? p + " cannot be read." : p + " を読めません。";
  }
}

// Bytes at which the line scan stops to look closer: line ends, NUL and CP932 lead bytes.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[std::size_t(c)] = c == '\n' || c == '\r' || c == 0 || platform::is_sjis_lead(static_cast<unsigned char>(c));
  return t;
}();

void prefer_huge_pages(const void* p, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  const auto from = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  const auto to = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHuge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

template <class C>
void prefer_huge_pages_of(const C& column) {
  prefer_huge_pages(column.data(), column.size() * sizeof(*column.data()));
}

}  // namespace

DeckFile::DeckFile(State& st, std::string_view path) : english_(st.english_ui), path_(path) {
  // A regular file is mapped (its pages come from the page cache, nothing is copied); where
  // mapping is not possible it is read as before.
  if (const auto linux_path = platform::windows_to_linux_path(st.plat, path)) {
    const int fd = ::open(linux_path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
      struct stat sb{};
      if (::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) && sb.st_size > 0 && sb.st_size <= kMaxDeckBytes) {
        void* p = ::mmap(nullptr, std::size_t(sb.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (p != MAP_FAILED) {
          ::madvise(p, std::size_t(sb.st_size), MADV_SEQUENTIAL);
          map_ = p;
          data_ = static_cast<const char*>(p);
          size_ = std::size_t(sb.st_size);
        }
      }
      ::close(fd);
      if (map_) return;
    }
  }
  auto r = platform::read_regular_file(st.plat, path, kMaxDeckBytes);
  if (r.failure != platform::ReadFailure::none) {
    error_ = file_error(english_, path, r.failure);
    return;
  }
  bytes_ = std::move(r.bytes);
  data_ = bytes_.data();
  size_ = bytes_.size();
}

DeckFile::~DeckFile() {
  if (map_) ::munmap(map_, size_);
}

std::string DeckFile::where(std::string_view what_en, std::string_view what_ja) const {
  const std::string n = std::to_string(line_no_);
  if (english_) return path_ + " line " + n + ": " + std::string(what_en);
  return path_ + " " + n + "行目: " + std::string(what_ja);
}

void DeckFile::fail(std::string_view what_en, std::string_view what_ja) {
  if (error_.empty()) error_ = where(what_en, what_ja);
  pos_ = size_;
}

void DeckFile::unread() {
  if (line_no_ > 0) {
    pos_ = last_start_;
    --line_no_;
  }
}

bool DeckFile::next(std::string_view& line) {
  if (!error_.empty() || pos_ >= size_) return false;
  const char* base = data_;
  const std::size_t n = size_;
  std::size_t i = pos_;
  last_start_ = pos_;
  ++line_no_;
  bool cut_pair = false;
  while (i < n) {
    // Eight bytes at a time while none is below 0x0E (line ends, NUL) or from 0x80 on (CP932
    // lead bytes); a word that may hold one goes byte by byte.
    for (std::uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, base + i, 8);
      if (((w - 0x0E0E0E0E0E0E0E0Eull) | w) & 0x8080808080808080ull) break;
    }
    if (i >= n) break;
    const unsigned char c = static_cast<unsigned char>(base[i]);
    if (!kSpecial[c]) {
      ++i;
      continue;
    }
    if (c == '\n' || c == '\r') break;
    if (c == 0) {
      fail("binary data where text is expected", "テキストであるべき所にバイナリデータがあります");
      return false;
    }
    if (platform::is_sjis_lead(c)) {
      // A lead byte takes the next byte with it; a line end there means the pair was cut.
      if (i + 1 >= n || base[i + 1] == '\n' || base[i + 1] == '\r') {
        cut_pair = true;
        ++i;
        break;
      }
      i += 2;
      continue;
    }
    ++i;
  }
  if (i - pos_ > kMaxDeckLine) {
    fail("the line is too long", "行が長すぎます");
    return false;
  }
  if (cut_pair) {
    fail("the text is cut inside a double-byte character", "全角文字の途中で行が切れています");
    return false;
  }
  line = std::string_view(base + pos_, i - pos_);
  if (i < n && base[i] == '\r') {
    ++i;
    if (i < n && base[i] == '\n') ++i;  // CR LF
  } else if (i < n && base[i] == '\n') {
    ++i;
  }
  pos_ = i;
  return true;
}

std::string compressx(std::string_view line) {
  std::string out;
  compressx(line, out);
  return out;
}

void compressx(std::string_view line, std::string& out) {
  out.clear();
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    if (platform::is_sjis_lead(c) && i + 1 < line.size()) {
      out += line[i];
      out += line[++i];
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    out += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
  }
}

void prefer_huge_pages_for_read(State& st) {
  const auto& m = st.model;
  prefer_huge_pages_of(m.node_num);
  prefer_huge_pages_of(m.node_num_to_idx);
  prefer_huge_pages_of(m.node_xyz.data);
  prefer_huge_pages_of(m.elem_conn.data);
  prefer_huge_pages_of(m.elem_attr.data);
}

bool starts_with_nocase(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char a = line[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

}  // namespace importer
