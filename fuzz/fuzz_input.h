/*
 * Fuzz input: the bytes of one input read front to back as the values a
 * target needs. Once the bytes run out every read gives 0, so any input,
 * however short, is a complete run.
 *
 * Coordinates are read so that most land on or near a small surface, where
 * clipping decisions are made, and some anywhere in the signed 16-bit range.
 */
#ifndef DUX_FUZZ_FUZZ_INPUT_H
#define DUX_FUZZ_FUZZ_INPUT_H

#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace fuzz {

class Input {
  public:
    Input(const uint8_t *data, size_t size) : p_(data), end_(data + size) {}

    bool empty() const { return p_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - p_); }
    const uint8_t *here() const { return p_; }

    // Multi-byte values are little-endian. Each read is its own statement:
    // the operands of one expression may be evaluated in either order.
    Uint8 u8() { return p_ == end_ ? 0 : *p_++; }
    Uint16 u16() {
        const Uint8 low = u8();
        const Uint8 high = u8();
        return static_cast<Uint16>(low | high << 8);
    }
    Uint32 u32() {
        const Uint16 low = u16();
        const Uint16 high = u16();
        return static_cast<Uint32>(low) | static_cast<Uint32>(high) << 16;
    }
    Sint16 s16() { return static_cast<Sint16>(u16()); }
    bool flag() { return (u8() & 1) != 0; }
    int below(int n) { return n <= 0 ? 0 : u8() % n; }

    // Mostly -16 .. 111 around a surface of at most 64 pixels; one in eight
    // anywhere in the signed 16-bit range.
    Sint16 coord() {
        const Uint8 b = u8();
        return (b & 7) == 7 ? s16() : static_cast<Sint16>((b >> 1) - 16);
    }

  private:
    const uint8_t *p_, *end_;
};

} // namespace fuzz

#endif
