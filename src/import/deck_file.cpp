#include "import/deck_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

#include "core/model_tables.h"
#include "core/read_memory.h"
#include "core/state.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "script/messages.h"

namespace importer {

namespace {

std::string file_error(bool english, std::string_view path, platform::ReadFailure why) {
  const std::string p(path);
  const std::string word = english ? "ERROR " : "エラー　";
  switch (why) {
    case platform::ReadFailure::missing:
      return word + (english ? p + " does not exist." : p + " が存在しません。");
    case platform::ReadFailure::not_regular:
      return word + (english ? p + " is not a file." : p + " はファイルではありません。");
    case platform::ReadFailure::too_large:
      return word + (english ? p + " is too large to read." : p + " は大きすぎて読めません。");
    default:
      return word + (english ? p + " cannot be read." : p + " を読めません。");
  }
}

// Bytes at which the line scan stops to look closer: line ends, NUL and CP932 lead bytes.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> t{};
  for (int c = 0; c < 256; ++c)
    t[std::size_t(c)] = c == '\n' || c == '\r' || c == 0 || platform::is_sjis_lead(static_cast<unsigned char>(c));
  return t;
}();

}  // namespace

namespace {

// Offset of the first line from `from` whose first non-blank byte has bit 0x40 set (letters, so
// every keyword line), or `n`. Number lines hold such a byte only in an exponent or inf/nan, so
// eight bytes at a time go past most of them.
std::size_t block_end(const char* base, std::size_t from, std::size_t n) {
  std::size_t i = from;
  while (i < n) {
    for (std::uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, base + i, 8);
      if (w & 0x4040404040404040ull) break;
    }
    const std::size_t stop = std::min(n, i + 8);
    for (; i < stop; ++i) {
      if (!(static_cast<unsigned char>(base[i]) & 0x40)) continue;
      std::size_t b = i;
      while (b > from && (base[b - 1] == ' ' || base[b - 1] == '\t')) --b;
      if (b == from || base[b - 1] == '\n') return b;
    }
  }
  return n;
}

}  // namespace

namespace {

// Bytes a refill reads at least: few enough to stay in the cache while the lines are cut.
constexpr std::size_t kPiece = std::size_t(4) << 20;

// A refill of this size or more is read in pieces side by side: the copy out of the page cache
// is a large read's longest stretch on one core, while the other cores wait for the lines.
constexpr std::size_t kReadPiece = std::size_t(512) << 10;

// Bytes [offset, offset + n) of f into `into`, as one read_upto would give them: up to the end
// of the file (or the first piece that found it shorter).
std::size_t read_side_by_side(const core::ReadFile& f, std::size_t offset, char* into, std::size_t n) {
  const std::size_t parts = core::piece_count(n, kReadPiece);
  if (parts < 2) return f.read_upto(offset, into, n);
  const auto from = [&](std::size_t k) { return k == parts ? n : n / parts * k; };
  std::vector<std::size_t> got(parts, 0);
  core::run_pieces(parts, [&](std::size_t k) { got[k] = f.read_upto(offset + from(k), into + from(k), from(k + 1) - from(k)); });
  std::size_t total = 0;
  for (std::size_t k = 0; k < parts; ++k) {
    total += got[k];
    if (got[k] < from(k + 1) - from(k)) break;
  }
  return total;
}

}  // namespace

void DeckFile::ensure(std::size_t want) {
  const std::size_t end = std::min(size_, pos_ + want);
  if (!file_ || base_ + have_ >= end) return;
  // The bytes from the line last returned on are carried over (unread() goes back to it).
  const std::size_t keep_from = std::min(last_start_, pos_);
  const std::size_t keep = base_ + have_ - keep_from;
  // No larger than what is left of the file: a small deck costs a small buffer, not kPiece of
  // fresh zeroed pages (a file that grew since it was opened reads on in later refills). A large
  // one gets room at once for the largest chunk of the fast path and the line carried over, and
  // no more: each buffer grown is fresh memory (whose first touch costs more than the parsing of
  // its bytes), and growing by doubling had the two buffers mapped twice, 28 MB for a large read.
  const std::size_t rest = size_ - keep_from;
  const std::size_t room = std::min(rest, std::max(kPiece, end - keep_from) + kPiece / 2);
  std::swap(window_, spare_);
  if (window_.size() < room) {
    // What it holds is stale (the kept bytes come from the other buffer): not copied over.
    window_.clear();
    try {
      // The rooms asked for differ by the line carried over: a buffer grown with no margin is
      // grown again at the next refill, each time fresh memory (its first touch costs more than
      // the parsing of its bytes; a large read had the two buffers mapped five times over). The
      // margin is address space only until a room reaches into it.
      if (window_.capacity() < room) window_.reserve(std::min(rest, room + kPiece / 2));
      window_.resize(room);
    } catch (const std::bad_alloc&) {
      // Where the address space is short, the bytes asked for and no more; the fast path's
      // chunks then take what the window holds.
      window_ = core::GrowColumn<char>();
      try {
        window_.resize(end - keep_from);
      } catch (const std::bad_alloc&) {
        std::swap(window_, spare_);
        fail("there is not enough memory to read the file", "ファイルを読むためのメモリが不足しています");
        return;
      }
    }
  }
  if (keep > 0) std::memcpy(window_.data(), spare_.data() + (keep_from - base_), keep);
  const std::size_t got = read_side_by_side(*file_, keep_from + keep, window_.data() + keep, window_.size() - keep);
  base_ = keep_from;
  have_ = keep + got;
  peak_ = std::max(peak_, window_.size() + spare_.size());
  // A file that got shorter, or that is not the file opened once its last bytes are read (cut
  // and written anew, or still being written), is no deck: its last line may be half a line,
  // read as a shorter number. The read is refused, so the reader puts the model back.
  if (file_->changed() || (base_ + have_ >= size_ && !file_->still_as_opened())) {
    fail("the file changed while it was read", "ファイルが読込中に変更されました");
  }
}

bool DeckFile::binary_before_line_end(std::size_t from) {
  auto& buf = spare_;
  bool lead = false;
  for (std::size_t at = from; at < size_;) {
    if (buf.size() < kPiece) buf.resize(kPiece);
    const std::size_t got = file_->read_upto(at, buf.data(), buf.size());
    if (got == 0) break;
    for (std::size_t k = 0; k < got; ++k) {
      const unsigned char c = static_cast<unsigned char>(buf[k]);
      if (lead) {
        if (c == '\n' || c == '\r') return false;
        lead = false;
        continue;
      }
      if (c == '\n' || c == '\r') return false;
      if (c == 0) return true;
      if (platform::is_sjis_lead(c)) lead = true;
    }
    at += got;
  }
  return false;
}

namespace {

// The offset of the first line start at or after `at` (a line start itself) that `record_start`
// accepts, or `end`.
std::size_t next_record(const char* data, std::size_t at, std::size_t end, DeckFile::RecordStart record_start) {
  while (at < end && record_start && !record_start(data + at, data + end)) {
    const void* nl = std::memchr(data + at, '\n', end - at);
    at = nl ? std::size_t(static_cast<const char*>(nl) - data) + 1 : end;
  }
  return at;
}

// Cuts [begin, end) of `data` into pieces at the line end after each even share (and before a
// line `record_start` accepts).
void cut_pieces(NumberBlock& b, const char* data, std::size_t begin, std::size_t end, std::size_t min_piece,
                DeckFile::RecordStart record_start) {
  const std::size_t bytes = end - begin;
  const std::size_t parts = core::piece_count(bytes, min_piece);
  std::size_t from = begin;
  for (std::size_t k = 1; k <= parts && from < end; ++k) {
    std::size_t to = k == parts ? end : begin + bytes / parts * k;
    if (to < from) to = from;
    if (to < end) {
      const void* nl = std::memchr(data + to, '\n', end - to);
      to = nl ? std::size_t(static_cast<const char*>(nl) - data) + 1 : end;
      to = next_record(data, to, end, record_start);
    }
    if (to > from) b.pieces.push_back({data + from, data + to});
    from = to;
  }
  // A last line without its line end is a line too.
  b.lines_tail = end > begin && data[end - 1] != '\n';
}

}  // namespace

std::uint64_t DeckFile::bytes_read() const { return file_ ? file_->bytes_read() : size_; }

NumberBlock DeckFile::number_block(std::size_t min_piece) {
  NumberBlock b;
  b.end = pos_;
  b.usable = error_.empty();
  if (!b.usable || pos_ >= size_) return b;
  // The window grows until it holds the whole block (offsets below are the window's).
  ensure(kPiece);
  std::size_t end = 0;
  for (;;) {
    if (!error_.empty()) {
      b.usable = false;
      return b;
    }
    end = block_end(window_.data(), pos_ - base_, have_);
    if (end < have_ || base_ + have_ >= size_) break;
    ensure(2 * (base_ + have_ - pos_));
  }
  cut_pieces(b, window_.data(), pos_ - base_, end, min_piece, nullptr);
  b.end = base_ + end;
  return b;
}

NumberBlock DeckFile::line_chunk(std::size_t bytes, std::size_t min_piece, RecordStart record_start) {
  NumberBlock b;
  b.end = pos_;
  b.usable = error_.empty();
  if (!b.usable || pos_ >= size_) return b;
  ensure(std::max(bytes, kMaxDeckLine + 2));
  if (!error_.empty()) {
    b.usable = false;
    return b;
  }
  const char* data = window_.data();
  const std::size_t begin = pos_ - base_;
  const bool whole = base_ + have_ >= size_;
  std::size_t end = have_;
  if (!whole || end - begin > bytes) {
    // Whole lines only, and the line after the chunk a record's first (whole in the window, so
    // that record_start sees all of it): the rest is for the next chunk.
    end = std::min(end, begin + bytes);
    while (end > begin && data[end - 1] != '\n') --end;
    while (end > begin) {
      const bool seen = std::memchr(data + end, '\n', have_ - end) != nullptr || whole;
      if (seen && (!record_start || record_start(data + end, data + have_))) break;
      do --end;
      while (end > begin && data[end - 1] != '\n');
    }
  }
  cut_pieces(b, data, begin, end, min_piece, record_start);
  b.end = base_ + end;
  return b;
}

void DeckFile::skip_lines(const char* at, std::int64_t lines) {
  pos_ = base_ + std::size_t(at - window_.data());
  last_start_ = pos_;
  line_no_ += lines;
}

void DeckFile::skip_block(const NumberBlock& b) {
  std::int64_t lines = b.lines_tail ? 1 : 0;
  for (const auto& p : b.pieces) lines += p.line_ends;
  pos_ = b.end;
  last_start_ = b.end;
  line_no_ += lines;
}

DeckFile::DeckFile(State& st, std::string_view path) : english_(st.english_ui), path_(path) {
  // A regular file is read in pieces as the lines are taken; anything else whole, as before.
  if (const auto linux_path = platform::windows_to_linux_path(st.plat, path)) {
    auto file = std::make_unique<core::ReadFile>(*linux_path);
    if (file->ok() && file->size() > 0 && file->size() <= std::uint64_t(kMaxDeckBytes)) {
      size_ = file->size();
      file_ = std::move(file);
      return;
    }
  }
  auto r = platform::read_regular_file(st.plat, path, kMaxDeckBytes);
  if (r.failure != platform::ReadFailure::none) {
    error_ = file_error(english_, path, r.failure);
    return;
  }
  window_.assign(r.bytes.begin(), r.bytes.end());
  size_ = have_ = peak_ = window_.size();
}

std::string DeckFile::place() const {
  const std::string n = std::to_string(line_no_);
  return english_ ? path_ + " line " + n : path_ + " " + n + "行目";
}

std::string DeckFile::where(std::string_view what_en, std::string_view what_ja) const {
  return refusal_text(english_, english_ ? what_en : what_ja, place());
}

std::string refusal_text(bool english, std::string_view what, const std::string& place) {
  std::string text(what);
  // A caller that tells the run to stop must be heard: its first word is the error word.
  if (!script::is_error_text(text)) text = (english ? "ERROR " : "エラー　") + text;
  return text + ": " + place;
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
  last_start_ = pos_;
  // A line the readers take (and its line end) lies wholly in the window; one that runs past
  // it is too long whatever follows.
  ensure(kMaxDeckLine + 2);
  if (pos_ >= size_) return false;
  ++line_no_;
  const char* base = window_.data();
  const std::size_t n = have_;
  const bool to_end = base_ + have_ >= size_;
  const std::size_t start = pos_ - base_;
  std::size_t i = start;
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
      if (i + 1 >= n && !to_end) break;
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
  if (i - start > kMaxDeckLine) {
    if (i >= n && !to_end && binary_before_line_end(base_ + i))
      fail("binary data where text is expected", "テキストであるべき所にバイナリデータがあります");
    else
      fail("the line is too long", "行が長すぎます");
    return false;
  }
  if (cut_pair) {
    fail("the text is cut inside a double-byte character", "全角文字の途中で行が切れています");
    return false;
  }
  line = std::string_view(base + start, i - start);
  if (i < n && base[i] == '\r') {
    ++i;
    if (i < n && base[i] == '\n') ++i;  // CR LF
  } else if (i < n && base[i] == '\n') {
    ++i;
  }
  pos_ = base_ + i;
  return true;
}

std::string compressx(std::string_view line) {
  std::string out;
  compressx(line, out);
  return out;
}

void compressx(std::string_view line, std::string& out) {
  // Written through a pointer into a buffer sized once: every line of every deck passes here,
  // and appending a byte at a time costs several calls a byte in an unoptimised build.
  out.resize(line.size());
  const char* s = line.data();
  const std::size_t n = line.size();
  char* d = out.data();
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (platform::is_sjis_lead(c) && i + 1 < n) {
      *d++ = s[i];
      *d++ = s[++i];
      continue;
    }
    if (c == ' ' || c == '\t') continue;
    *d++ = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
  }
  out.resize(std::size_t(d - out.data()));
}

void tables_to_fill_for_read(State& st) {
  const auto& m = st.model;
  for (const auto* table : {&m.node_num, &m.node_num_to_idx}) core::table_to_fill(*table, table->size());
  core::table_to_fill(m.node_xyz.data, m.node_xyz.data.size());
  core::table_to_fill(m.elem_conn.data, m.elem_conn.data.size());
  core::table_to_fill(m.elem_attr.data, m.elem_attr.data.size());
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
