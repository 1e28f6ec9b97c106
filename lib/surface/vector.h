/*
 * The one seam for vector code.
 *
 * A kernel that gains from 16-byte vectors is written with the few
 * operations below, and chooses its vector loop with kVectorCode, an
 * ordinary constant, so that the vector side and the portable side are both
 * compiled in every build and the compiler drops the side that cannot run.
 * Only this header asks which instructions the target has: SSE2 where the
 * compiler offers it, unless the build turns vector code off (DUX_NO_VECTOR,
 * which the generic-only build implies). Without SSE2 the same operations are
 * plain loops over 16 bytes, with the same results, so a vector loop still
 * computes the right bytes where it runs on them; kVectorCode keeps such
 * builds on the loops written for single elements.
 *
 * Wider vectors are chosen at run time. A library is built once and run on
 * many processors, so the build's flags cannot promise AVX2: a kernel that
 * gains from 32-byte vectors keeps a 32-byte loop beside its 16-byte one, the
 * wide one marked DUX_AVX2 (compiled for AVX2 whatever the build's flags; no
 * other code is, so nothing shared between files is ever built for AVX2 in
 * one and not in another), and asks vector_width() which to run when it sets
 * up, never the processor itself. vector_width() is the widest the processor
 * offers (asked once), capped by a VectorWidthAtMost scope if one is alive:
 * the tests draw with each width in one binary and demand the same bytes.
 * Where DUX_VECTOR_AVX2 is 0 (no vector code, or not an x86 compiler that
 * knows the target attribute) the width never exceeds 16 bytes, and without
 * vector code it is Plain.
 *
 * The vector kernels that need more than these (the blended-area lanes) keep
 * their intrinsics in DUX_VECTOR blocks of their own file, each with a
 * portable stand-in that the same code calls in every build.
 */
#ifndef DUX_SURFACE_VECTOR_H
#define DUX_SURFACE_VECTOR_H

#include <SDL.h>

#include <cstring>

#include "surface/compiler.h"

#if defined(__SSE2__) && !defined(DUX_NO_VECTOR) && !defined(DUX_GENERIC_ONLY)
#define DUX_VECTOR 1
#include <emmintrin.h>
#else
#define DUX_VECTOR 0
#endif

#if DUX_VECTOR && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define DUX_VECTOR_AVX2 1
#include <immintrin.h>
// A function whose body may use AVX2, to be called only while
// vector_width() says 32 bytes.
#define DUX_AVX2 DUX_TARGET("avx2")
// A 16-byte helper that DUX_AVX2 code calls: inlined wherever it is used, so
// that inside a DUX_AVX2 function it is compiled as AVX code too. Called out
// of line, it would run as legacy SSE code while the upper halves of the
// 256-bit registers hold values, and on many processors every such entry
// and return waits on a change of register state: the short rows of a
// figure, each a call, lost half their time to it.
#define DUX_VECTOR_INLINE inline DUX_ALWAYS_INLINE
#else
#define DUX_VECTOR_AVX2 0
#define DUX_AVX2
#define DUX_VECTOR_INLINE inline
#endif

namespace dux::detail {

inline constexpr bool kVectorCode = DUX_VECTOR != 0;

// How many bytes a kernel's vectors may hold: none (the loops written for
// single elements), SSE2's 16 or AVX2's 32. Ordered, so widths compare.
enum class VectorWidth { Plain = 0, Bytes16 = 16, Bytes32 = 32 };

// The widest this processor runs, asked once; Plain without vector code.
VectorWidth processor_vector_width();

// Set only by VectorWidthAtMost: the widest any kernel may use now.
extern VectorWidth vector_width_cap;

// The width a kernel setting up now is to use.
inline VectorWidth vector_width() {
    if constexpr (!kVectorCode)
        return VectorWidth::Plain;
    const VectorWidth offered = processor_vector_width();
    return vector_width_cap < offered ? vector_width_cap : offered;
}

// Vectors of at most `cap` bytes for the life of the object (single-threaded,
// like the rest of the library's process-wide state).
class VectorWidthAtMost {
  public:
    explicit VectorWidthAtMost(VectorWidth cap) : was_(vector_width_cap) {
        vector_width_cap = cap;
    }
    ~VectorWidthAtMost() { vector_width_cap = was_; }
    VectorWidthAtMost(const VectorWidthAtMost &) = delete;
    VectorWidthAtMost &operator=(const VectorWidthAtMost &) = delete;

  private:
    VectorWidth was_;
};

#if DUX_VECTOR
using Bytes16 = __m128i;

inline Bytes16 load16(const void *p) { return _mm_loadu_si128(static_cast<const __m128i *>(p)); }
inline void store16(void *p, Bytes16 v) { _mm_storeu_si128(static_cast<__m128i *>(p), v); }
// The 64-bit word twice.
inline Bytes16 repeat64(Uint64 word) { return _mm_set1_epi64x(static_cast<long long>(word)); }

// Bit i set where byte i of the 16 bytes at p belongs to an element (of 1, 2
// or 4 bytes) equal to `value`.
template <class Element> unsigned equal_bytes16(const Element *p, Element value) {
    static_assert(sizeof(Element) == 1 || sizeof(Element) == 2 || sizeof(Element) == 4);
    const Bytes16 v = load16(p);
    Bytes16 eq;
    if constexpr (sizeof(Element) == 1)
        eq = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(value)));
    else if constexpr (sizeof(Element) == 2)
        eq = _mm_cmpeq_epi16(v, _mm_set1_epi16(static_cast<short>(value)));
    else
        eq = _mm_cmpeq_epi32(v, _mm_set1_epi32(static_cast<int>(value)));
    return static_cast<unsigned>(_mm_movemask_epi8(eq));
}
#else
struct Bytes16 {
    Uint8 byte[16];
};

inline Bytes16 load16(const void *p) {
    Bytes16 v;
    std::memcpy(v.byte, p, 16);
    return v;
}
inline void store16(void *p, Bytes16 v) { std::memcpy(p, v.byte, 16); }
inline Bytes16 repeat64(Uint64 word) {
    Bytes16 v;
    std::memcpy(v.byte, &word, 8);
    std::memcpy(v.byte + 8, &word, 8);
    return v;
}

template <class Element> unsigned equal_bytes16(const Element *p, Element value) {
    static_assert(sizeof(Element) == 1 || sizeof(Element) == 2 || sizeof(Element) == 4);
    constexpr unsigned kSize = sizeof(Element);
    constexpr unsigned kElementBits = (1u << kSize) - 1;
    unsigned bits = 0;
    for (unsigned i = 0; i < 16 / kSize; ++i) {
        Element e;
        std::memcpy(&e, reinterpret_cast<const Uint8 *>(p) + i * kSize, kSize);
        if (e == value)
            bits |= kElementBits << (i * kSize);
    }
    return bits;
}
#endif

} // namespace dux::detail

#endif
