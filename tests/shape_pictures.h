/*
 * Pictures for the shape tests: images whose every pixel says where in the
 * image it came from, so a blit to the wrong place or from the wrong part of
 * the image shows in the pixel values themselves.
 */
#ifndef DUX_TESTS_SHAPE_PICTURES_H
#define DUX_TESTS_SHAPE_PICTURES_H

#include "harness.h"

namespace harness {

// A 32-bit image (no alpha) whose pixel (x, y) holds codeAt(x, y, tag).
inline Uint32 codeAt(int x, int y, int tag = 1) {
    return static_cast<Uint32>(tag) << 16 | static_cast<Uint32>(y) << 8 | static_cast<Uint32>(x);
}

inline SurfacePtr patternImage(int w, int h, int tag = 1) {
    SurfacePtr s = make(Format::Xrgb8888, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            setPixel(s.get(), x, y, codeAt(x, y, tag));
    return s;
}

} // namespace harness

#endif
