#include "display/shared_picture.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdlib>

namespace display {

namespace {

bool attach_failed = false;
int note_attach_failure(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}

// One segment with its image, grown to the largest picture put so far.
class Segment {
 public:
  // An image of at least w x h pixels in a segment the server has attached, or null.
  XImage* image(int w, int h) {
    if (usable_ < 0) return nullptr;
    if (usable_ == 0 && !offered()) {
      usable_ = -1;
      return nullptr;
    }
    if (image_ && image_->width >= w && image_->height >= h) return image_;
    release();
    if (!make(std::max(w, 1), std::max(h, 1))) {
      release();
      usable_ = -1;
      return nullptr;
    }
    usable_ = 1;
    return image_;
  }

 private:
  // The extension, and a visual whose pixels are 0x00RRGGBB words in the machine's own order.
  static bool offered() {
    if (std::getenv("TOLVANRIX_PLAIN_PICTURE") != nullptr) return false;
    if (!fl_display || !fl_visual || !XShmQueryExtension(fl_display)) return false;
    const Visual* v = fl_visual->visual;
    const std::uint32_t probe = 1;
    const bool little = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    return little && fl_visual->depth == 24 && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF;
  }
  bool make(int w, int h) {
    image_ = XShmCreateImage(fl_display, fl_visual->visual, unsigned(fl_visual->depth), ZPixmap, nullptr, &info_,
                             unsigned(w), unsigned(h));
    if (!image_ || image_->bits_per_pixel != 32 || image_->byte_order != LSBFirst) return false;
    info_.shmid = shmget(IPC_PRIVATE, std::size_t(image_->bytes_per_line) * std::size_t(h), IPC_CREAT | 0600);
    if (info_.shmid < 0) return false;
    info_.shmaddr = static_cast<char*>(shmat(info_.shmid, nullptr, 0));
    if (info_.shmaddr == reinterpret_cast<char*>(-1)) {
      info_.shmaddr = nullptr;
      shmctl(info_.shmid, IPC_RMID, nullptr);
      info_.shmid = -1;
      return false;
    }
    image_->data = info_.shmaddr;
    info_.readOnly = False;
    // A server elsewhere (a forwarded display) has the extension but cannot reach the segment:
    // its refusal comes back as an error, caught here instead of ending the program.
    XSync(fl_display, False);
    attach_failed = false;
    XErrorHandler before = XSetErrorHandler(note_attach_failure);
    const Bool asked = XShmAttach(fl_display, &info_);
    XSync(fl_display, False);
    XSetErrorHandler(before);
    // Freed by the system once both sides have let go of it, however the program ends.
    shmctl(info_.shmid, IPC_RMID, nullptr);
    attached_ = asked && !attach_failed;
    return attached_;
  }
  void release() {
    if (attached_) {
      XShmDetach(fl_display, &info_);
      XSync(fl_display, False);
      attached_ = false;
    }
    if (image_) {
      image_->data = nullptr;
      XDestroyImage(image_);
      image_ = nullptr;
    }
    if (info_.shmaddr) shmdt(info_.shmaddr);
    info_.shmaddr = nullptr;
    info_.shmid = -1;
  }
  XShmSegmentInfo info_{};
  XImage* image_ = nullptr;
  bool attached_ = false;
  int usable_ = 0;  // 0 not asked yet, 1 serving, -1 never
};

}  // namespace

bool put_shared_picture(const std::uint32_t* pixels, int stride, int x, int y, int w, int h) {
  // Kept to the program's end, never destroyed: the display connection may be gone by then, and
  // the system frees the segment when the program's side lets go of it.
  static Segment& segment = *new Segment;
  if (w <= 0 || h <= 0) return true;
  XImage* image = segment.image(w, h);
  if (!image) return false;
  for (int r = 0; r < h; ++r) {
    const std::uint32_t* from = pixels + std::size_t(r) * std::size_t(stride);
    auto* to = reinterpret_cast<std::uint32_t*>(image->data + std::size_t(r) * std::size_t(image->bytes_per_line));
    int c = 0;
#if defined(__SSE2__)
    // Four pixels at a time: red and blue change places, green stays.
    const __m128i low = _mm_set1_epi32(0xFF), green = _mm_set1_epi32(0xFF00);
    for (; c + 4 <= w; c += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + c));
      const __m128i red = _mm_slli_epi32(_mm_and_si128(v, low), 16);
      const __m128i blue = _mm_and_si128(_mm_srli_epi32(v, 16), low);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + c), _mm_or_si128(_mm_or_si128(red, blue), _mm_and_si128(v, green)));
    }
#endif
    for (; c < w; ++c) {
      const std::uint32_t v = from[c];
      to[c] = ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
    }
  }
  XShmPutImage(fl_display, fl_window, fl_gc, image, 0, 0, x, y, unsigned(w), unsigned(h), False);
  // The segment is written again for the next picture only after the server has read this one.
  XSync(fl_display, False);
  return true;
}

}  // namespace display
