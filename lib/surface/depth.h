/*
 * Pixel depths.
 *
 * A surface stores each pixel in 1, 2, 3 or 4 bytes. Every loop in the library
 * is written once as a template over a small depth policy and instantiated
 * four times by with_depth(), which reads BytesPerPixel once per operation:
 *
 *   Px8    one byte, a palette index
 *   Px16   one native 16-bit element
 *   Px24   three bytes, the low three of the pixel value in the machine's
 *          byte order (as SDL reads and writes them)
 *   Px32   one native 32-bit element
 *
 * A policy knows how to load and store a raw pixel value at a byte address and
 * nothing else; it never sees a surface, a clip rectangle or a lock. The 24-bit
 * byte order is decided here and nowhere else: a 3-byte pixel is the value's
 * bits 0-7, 8-15 and 16-23 from its first byte on a little-endian machine,
 * and bits 16-23, 8-15 and 0-7 on a big-endian one, so that a component
 * whose mask is 0xFF0000 sits in byte 2 on the first and in byte 0 on the
 * second, where SDL_FillRect, SDL's blits and SDL_LoadBMP put it.
 *
 * Surfaces of 1, 2 or 4 bits per pixel are not written at all: SDL reports
 * one byte per pixel for them, but their rows pack eight, four or two pixels
 * into each byte, so byte x of a row may lie past its end. writable_depth() is
 * the one test of that; with_depth() applies it, and so must any code that
 * picks a path by BytesPerPixel on its own.
 */
#ifndef DUX_SURFACE_DEPTH_H
#define DUX_SURFACE_DEPTH_H

#include <SDL.h>

namespace dux::detail {

struct Px8 {
    static constexpr int kBytes = 1;
    Uint32 load(const Uint8 *p) const { return *p; }
    void store(Uint8 *p, Uint32 colour) const { *p = static_cast<Uint8>(colour); }
};

struct Px16 {
    static constexpr int kBytes = 2;
    Uint32 load(const Uint8 *p) const { return *reinterpret_cast<const Uint16 *>(p); }
    void store(Uint8 *p, Uint32 colour) const {
        *reinterpret_cast<Uint16 *>(p) = static_cast<Uint16>(colour);
    }
};

struct Px24 {
    static constexpr int kBytes = 3;
    // Red, green, blue and alpha shifts; a format without alpha has shift 0
    // there, so the fourth store rewrites byte 0 with the value it already has.
    Uint8 shift[4];

    explicit Px24(const SDL_PixelFormat *f) : shift{f->Rshift, f->Gshift, f->Bshift, f->Ashift} {}

    // A shift of 24 or more would address a fourth byte that the pixel lacks.
    static bool fits(const SDL_PixelFormat *f) {
        return f->Rshift < 24 && f->Gshift < 24 && f->Bshift < 24 && f->Ashift < 24;
    }
    // The byte of the pixel that holds value bits s to s + 7 (s a multiple
    // of 8 below 24).
    static int byte_of(Uint8 s) { return SDL_BYTEORDER == SDL_LIL_ENDIAN ? s >> 3 : 2 - (s >> 3); }

    // True when a store writes the very bytes SDL itself writes for the same
    // colour (as SDL_FillRect does): SDL lays a 3-byte pixel down as the
    // colour's low three bytes, which a store matches only when red, green
    // and blue each own a whole byte of their own and alpha, if any, shares
    // one of them.
    static bool lays_out_like_sdl(const SDL_PixelFormat *f) {
        const auto byte_aligned = [](Uint8 s) { return s == 0 || s == 8 || s == 16; };
        return byte_aligned(f->Rshift) && byte_aligned(f->Gshift) && byte_aligned(f->Bshift) &&
               byte_aligned(f->Ashift) && f->Rshift != f->Gshift && f->Gshift != f->Bshift &&
               f->Rshift != f->Bshift;
    }

    Uint32 load(const Uint8 *p) const {
        Uint32 v = 0;
        for (Uint8 s : shift)
            v |= static_cast<Uint32>(p[byte_of(s)]) << s;
        return v;
    }
    void store(Uint8 *p, Uint32 colour) const {
        for (Uint8 s : shift)
            p[byte_of(s)] = static_cast<Uint8>(colour >> s);
    }
};

struct Px32 {
    static constexpr int kBytes = 4;
    Uint32 load(const Uint8 *p) const { return *reinterpret_cast<const Uint32 *>(p); }
    void store(Uint8 *p, Uint32 colour) const { *reinterpret_cast<Uint32 *>(p) = colour; }
};

// Whole bytes per pixel, 1 to 4: the depths a policy below can address.
inline bool writable_depth(const SDL_PixelFormat *format) {
    return format->BitsPerPixel >= 8 && format->BytesPerPixel >= 1 && format->BytesPerPixel <= 4;
}

// Calls f(policy) with the policy for the format's depth and returns true, or
// returns false without calling f for a depth the library cannot write.
template <class F> bool with_depth(const SDL_PixelFormat *format, F &&f) {
    if (!writable_depth(format))
        return false;
    switch (format->BytesPerPixel) {
    case 1:
        f(Px8{});
        return true;
    case 2:
        f(Px16{});
        return true;
    case 3:
        if (!Px24::fits(format))
            return false;
        f(Px24{format});
        return true;
    case 4:
        f(Px32{});
        return true;
    default:
        return false;
    }
}

// Byte address of pixel (x, y); the caller has checked that it lies inside.
inline Uint8 *pixel_address(SDL_Surface *s, int x, int y) {
    return static_cast<Uint8 *>(s->pixels) + static_cast<long>(y) * s->pitch +
           static_cast<long>(x) * s->format->BytesPerPixel;
}

} // namespace dux::detail

#endif
