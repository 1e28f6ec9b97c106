/*
 * A crafted picture that SDL's BMP reader accepts but SDL cannot read back:
 * 694 bytes, a 54-byte header whose info-header size reads 0xFFFFFF80 and
 * whose bit count reads 0xF008, then 640 zero bytes. The reader makes a
 * 78 x 8 surface of 8 bits per pixel with colour masks and no palette, and
 * SDL's own conversion or any blit of it then looks up the missing palette.
 */
#ifndef DUX_TESTS_CRAFTED_PICTURE_H
#define DUX_TESTS_CRAFTED_PICTURE_H

#include <SDL.h>

#include <vector>

namespace harness {

inline std::vector<Uint8> craftedBmp() {
    std::vector<Uint8> b(694, 0);
    auto put = [&](size_t at, Uint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[at + static_cast<size_t>(i)] = static_cast<Uint8>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(2, 694, 4);         // file size
    put(10, 54, 4);         // pixel data offset
    put(14, 0xFFFFFF80, 4); // info-header size
    put(18, 78, 4);         // width
    put(22, 8, 4);          // height
    put(26, 1, 2);          // planes
    put(28, 0xF008, 2);     // bit count
    return b;
}

} // namespace harness

#endif
