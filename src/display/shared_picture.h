// The main picture's way to the X server through a shared memory segment, where the server is on
// this machine and offers one: its pixels are written once into the segment, in the server's
// order, instead of being converted by the toolkit and sent through the connection (two million
// pixels each time a picture changes).
#pragma once

#include <cstdint>

namespace display {

// Puts w x h pixels of `pixels` (rows of `stride` pixels, each the bytes R, G, B, 0) at (x, y) of
// the drawable the toolkit draws into now, within its clip. False when no segment can serve (no
// extension, another pixel layout, the attach refused, or TOLVANRIX_PLAIN_PICTURE set): the
// caller then draws the picture itself.
bool put_shared_picture(const std::uint32_t* pixels, int stride, int x, int y, int w, int h);

}  // namespace display
