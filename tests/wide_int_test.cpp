// The portable 128-bit integer of 32-bit builds: known results worked out
// with exact arithmetic elsewhere, on every processor, and where the
// compiler has its own 128-bit type, random operands checked against it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "surface/wide_int.h"

using dux::detail::PortableInt128;

namespace {

PortableInt128 halves(Uint64 hi, Uint64 lo) { return PortableInt128::of_halves(hi, lo); }

::testing::AssertionResult same(PortableInt128 actual, PortableInt128 expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "0x" << actual.high() << ":" << actual.low() << " instead of 0x"
           << expected.high() << ":" << expected.low();
}

} // namespace

TEST(PortableInt128, ProductsSumsAndQuotientsOfKnownValue) {
    const PortableInt128 ll_min = LLONG_MIN;
    EXPECT_TRUE(same(PortableInt128(3037000499) * -3037000499LL,
                     halves(0xffffffffffffffffu, 0x80000001615e23d7u)));
    EXPECT_TRUE(same(PortableInt128((1LL << 62) - 1) * ((1LL << 62) + 5),
                     halves(0x1000000000000000u, 0xfffffffffffffffbu)));
    EXPECT_TRUE(same(ll_min * ll_min, halves(0x4000000000000000u, 0)));
    EXPECT_TRUE(same(PortableInt128(123456789123) * -987654321987LL,
                     halves(0xffffffffffffe62eu, 0x04d0b083d301aab7u)));

    // The anti-aliased ellipse's equation at radii near INT_MAX.
    const long long r = INT_MAX, a2 = r * r, b2 = (r - 5) * (r - 5), x = r - 77;
    const PortableInt128 wa2 = a2, wb2 = b2;
    EXPECT_TRUE(same(wb2 * x * x + wa2 * 3 * 3 - wa2 * wb2,
                     halves(0xffffffecc00007c0u, 0xffff669100035775u)));
    EXPECT_EQ(static_cast<long long>(wb2 * (a2 - x * x) / wa2), 330712474169LL);
    EXPECT_EQ(static_cast<long long>(PortableInt128(-7) / 2), -3); // toward zero
    EXPECT_EQ(static_cast<long long>(PortableInt128(7) / -2), -3);

    EXPECT_TRUE(ll_min * ll_min > PortableInt128(LLONG_MAX));
    EXPECT_TRUE(-(ll_min * ll_min) < ll_min);
    EXPECT_TRUE(same(PortableInt128(0) - 1, halves(~Uint64{0}, ~Uint64{0})));
}

TEST(PortableInt128, ConvertsToTheNearestFloatTiesToEven) {
    struct Case {
        PortableInt128 value;
        float expected;
    };
    const Case cases[] = {
        {halves(0x1000001000u, 0), std::ldexp(1.0f, 100)},                        // a tie: even
        {halves(0x1000001000u, 1), std::ldexp(1.0f, 100) + std::ldexp(1.0f, 77)}, // past it
        {halves(0x1000003000u, 0),
         std::ldexp(1.0f, 100) + std::ldexp(1.0f, 78)}, // tie: up to even
        {-halves(0x2000000000000000u, 1), -std::ldexp(1.0f, 125)},
        {halves(1, 0x000000ffffffffffu), std::ldexp(1.0f, 64)}, // under half a step
        {halves(0x1000001u, 1), std::ldexp(1.0f, 88) + std::ldexp(1.0f, 65)},
        {PortableInt128(-12345), -12345.0f},
    };
    for (const Case &c : cases)
        EXPECT_EQ(static_cast<float>(c.value), c.expected) << std::hexfloat << c.expected;
}

#if defined(__SIZEOF_INT128__)
// Operands of every size up to 2^62, signs mixed, as the walks make them;
// no result leaves the range (the built-in type may not overflow).
TEST(PortableInt128, AgreesWithTheCompilersOwnType) {
    __extension__ typedef __int128 Native;
    __extension__ typedef unsigned __int128 NativeBits;
    const auto same_value = [](PortableInt128 p, Native n) {
        return p.low() == static_cast<Uint64>(n) &&
               p.high() == static_cast<Uint64>(static_cast<NativeBits>(n) >> 64);
    };
    std::mt19937_64 rng(5);
    const auto operand = [&] {
        const long long v = static_cast<long long>(rng() >> (rng() % 62 + 2));
        return rng() % 2 ? v : -v;
    };
    for (int i = 0; i < 20000; ++i) {
        const long long a = operand(), b = operand(), c = operand(), d = c % 7;
        const PortableInt128 pa = a, pb = b, pc = c, pd = d;
        const Native na = a, nb = b, nc = c, nd = d;
        ASSERT_TRUE(same_value(pa * pb * pd - pb * pb, na * nb * nd - nb * nb)) << a << " " << b;
        ASSERT_TRUE(same_value(pa * pb + pc, na * nb + nc)) << a << " " << b << " " << c;
        ASSERT_EQ(pa * pb < pc * pa, na * nb < nc * na) << a << " " << b << " " << c;
        if (c != 0) {
            ASSERT_TRUE(same_value(pa * pb / pc, na * nb / nc)) << a << " " << b << " " << c;
        }
        ASSERT_EQ(static_cast<float>(pa * pb * pd), static_cast<float>(na * nb * nd))
            << a << " " << b << " " << d;
    }
}
#endif
