/*
 * Signed 128-bit integers, for the few terms that outgrow 64 bits.
 *
 * The anti-aliased ellipse walk, exact for any int radius, sums products of
 * three radius-sized numbers (b2 x^2 with b2 = ry^2 and |x| <= rx): up to
 * about 2^125. Compilers for 64-bit processors offer __int128, and those for
 * 32-bit ones do not, so Int128 is the compiler's type where it has one and
 * PortableInt128 elsewhere. This is the one place that asks.
 *
 * PortableInt128 is two 64-bit halves in two's complement, with the
 * operations the walks use. Each is exact modulo 2^128, as the built-in
 * type's are (the walks keep every value far inside the range):
 *
 *   a + b, a - b, -a   the halves added with the carry out of the low half
 *   a * b              the low 128 bits of the product: lo_a lo_b in full,
 *                      from four 32 x 32-bit products, plus the low 64 bits
 *                      of lo_a hi_b + hi_a lo_b in the high half
 *   a / b              truncated toward zero, as C++ divides: magnitudes
 *                      divided by shifting and subtracting, one quotient bit
 *                      a step, then the sign
 *   float(a)           rounded once, to nearest: the top 64 bits of the
 *                      magnitude, with a sticky bit for any bit below them,
 *                      rounded by the 64-bit conversion, then scaled by a
 *                      power of two (exact)
 */
#ifndef DUX_SURFACE_WIDE_INT_H
#define DUX_SURFACE_WIDE_INT_H

#include <SDL.h>

#include <cmath>

namespace dux::detail {

class PortableInt128 {
  public:
    constexpr PortableInt128() = default;
    constexpr PortableInt128(long long v) // NOLINT: converts as the built-in type does
        : lo_(static_cast<Uint64>(v)), hi_(v < 0 ? ~Uint64{0} : 0) {}
    static constexpr PortableInt128 of_halves(Uint64 hi, Uint64 lo) {
        PortableInt128 r;
        r.hi_ = hi;
        r.lo_ = lo;
        return r;
    }
    constexpr Uint64 high() const { return hi_; }
    constexpr Uint64 low() const { return lo_; }

    // The low 64 bits, as the built-in conversions give them.
    explicit constexpr operator long long() const { return static_cast<long long>(lo_); }
    explicit constexpr operator unsigned long long() const { return lo_; }
    explicit operator float() const {
        const bool negative = is_negative();
        const PortableInt128 m = negative ? -*this : *this;
        float f;
        if (m.hi_ == 0) {
            f = static_cast<float>(m.lo_);
        } else {
            const int shift = 64 - leading_zeros(m.hi_); // 1 to 64
            const Uint64 top = shift == 64 ? m.hi_ : m.hi_ << (64 - shift) | m.lo_ >> shift;
            const Uint64 below = shift == 64 ? m.lo_ : m.lo_ << (64 - shift);
            f = std::ldexp(static_cast<float>(top | (below != 0 ? 1 : 0)), shift);
        }
        return negative ? -f : f;
    }

    friend constexpr PortableInt128 operator+(PortableInt128 a, PortableInt128 b) {
        const Uint64 lo = a.lo_ + b.lo_;
        return of_halves(a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo);
    }
    friend constexpr PortableInt128 operator-(PortableInt128 a, PortableInt128 b) {
        return of_halves(a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_);
    }
    constexpr PortableInt128 operator-() const { return PortableInt128{} - *this; }
    friend constexpr PortableInt128 operator*(PortableInt128 a, PortableInt128 b) {
        PortableInt128 r = full_product(a.lo_, b.lo_);
        r.hi_ += a.lo_ * b.hi_ + a.hi_ * b.lo_;
        return r;
    }
    friend PortableInt128 operator/(PortableInt128 a, PortableInt128 b) {
        const bool negative = a.is_negative() != b.is_negative();
        const PortableInt128 q =
            unsigned_quotient(a.is_negative() ? -a : a, b.is_negative() ? -b : b);
        return negative ? -q : q;
    }

    PortableInt128 &operator+=(PortableInt128 b) { return *this = *this + b; }
    PortableInt128 &operator-=(PortableInt128 b) { return *this = *this - b; }

    friend constexpr bool operator==(PortableInt128 a, PortableInt128 b) {
        return a.hi_ == b.hi_ && a.lo_ == b.lo_;
    }
    friend constexpr bool operator!=(PortableInt128 a, PortableInt128 b) { return !(a == b); }
    friend constexpr bool operator<(PortableInt128 a, PortableInt128 b) {
        if (a.hi_ != b.hi_)
            return static_cast<long long>(a.hi_) < static_cast<long long>(b.hi_);
        return a.lo_ < b.lo_;
    }
    friend constexpr bool operator>(PortableInt128 a, PortableInt128 b) { return b < a; }
    friend constexpr bool operator<=(PortableInt128 a, PortableInt128 b) { return !(b < a); }
    friend constexpr bool operator>=(PortableInt128 a, PortableInt128 b) { return !(a < b); }

  private:
    constexpr bool is_negative() const { return (hi_ >> 63) != 0; }

    static constexpr int leading_zeros(Uint64 v) {
        int n = 0;
        for (Uint64 bit = Uint64{1} << 63; bit != 0 && (v & bit) == 0; bit >>= 1)
            ++n;
        return n;
    }

    // a * b in full, from 32-bit pieces: a = a1 2^32 + a0, b likewise.
    static constexpr PortableInt128 full_product(Uint64 a, Uint64 b) {
        const Uint64 a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
        const Uint64 low = a0 * b0, cross1 = a1 * b0, cross0 = a0 * b1, high = a1 * b1;
        // The middle column: at most 3 (2^32 - 1) < 2^34, so it cannot wrap.
        const Uint64 middle = (low >> 32) + (cross1 & 0xFFFFFFFFu) + (cross0 & 0xFFFFFFFFu);
        return of_halves(high + (cross1 >> 32) + (cross0 >> 32) + (middle >> 32),
                         (middle << 32) | (low & 0xFFFFFFFFu));
    }

    // n / d for n >= 0 and d > 0 taken as unsigned (d = 0 gives all ones, as
    // no quotient bit is ever refused).
    static PortableInt128 unsigned_quotient(PortableInt128 n, PortableInt128 d) {
        PortableInt128 q, r;
        for (int bit = 127; bit >= 0; --bit) {
            r = of_halves(r.hi_ << 1 | r.lo_ >> 63, r.lo_ << 1 | bit_of(n, bit));
            if (!unsigned_less(r, d)) {
                r = r - d;
                if (bit >= 64)
                    q.hi_ |= Uint64{1} << (bit - 64);
                else
                    q.lo_ |= Uint64{1} << bit;
            }
        }
        return q;
    }
    static constexpr Uint64 bit_of(PortableInt128 v, int bit) {
        return (bit >= 64 ? v.hi_ >> (bit - 64) : v.lo_ >> bit) & 1;
    }
    static constexpr bool unsigned_less(PortableInt128 a, PortableInt128 b) {
        return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_;
    }

    Uint64 lo_ = 0, hi_ = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Int128;
#else
using Int128 = PortableInt128;
#endif

} // namespace dux::detail

#endif
