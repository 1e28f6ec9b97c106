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
 * gains from 32-byte vectors is written once over VectorOps16 and
 * VectorOps32, its 32-byte instance compiled for AVX2 whatever the build's
 * flags (DUX_AVX2, or defined between DUX_BEGIN_AVX2_CODE and
 * DUX_END_AVX2_CODE; no other code is, so nothing shared between files is
 * ever built for AVX2 in one and not in another), and asks vector_width()
 * which to run when it sets up, never the processor itself. vector_width()
 * is the widest the processor offers (asked once), capped by a
 * VectorWidthAtMost scope if one is alive: the tests draw with each width in
 * one binary and demand the same bytes. Where DUX_VECTOR_AVX2 is 0 (no
 * vector code, or not an x86 compiler that knows the target attribute) the
 * width never exceeds 16 bytes, and without vector code it is Plain.
 *
 * The vector kernels written with VectorOps16 and VectorOps32 (the
 * blended-area lanes) exist only where DUX_VECTOR is 1; their file gives the
 * plans that call them stand-ins for other builds.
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

// The operations a vector kernel is written with, once for both widths: the
// kernel is a template over VectorOps16 (SSE2, 16 bytes) or VectorOps32
// (AVX2, 32 bytes), which name the same instructions at each width. The
// 32-byte operations that shuffle bytes or 16-bit lanes (unpacking, packing)
// work within each 16-byte half, so a kernel whose vectors hold whole pixels
// per 16 bytes, with constants repeated in each half (repeat16), computes
// the same bytes at both widths. A template's instance for VectorOps32 must
// itself be compiled as AVX2 code: see DUX_BEGIN_AVX2_CODE.
struct VectorOps16 {
    using V = __m128i;
    static constexpr int kBytes = 16;

    static DUX_VECTOR_INLINE V load(const void *p) {
        return _mm_loadu_si128(static_cast<const __m128i *>(p));
    }
    static DUX_VECTOR_INLINE void store(void *p, V v) {
        _mm_storeu_si128(static_cast<__m128i *>(p), v);
    }
    // The 16 bytes at p, in each 16-byte half.
    static DUX_VECTOR_INLINE V repeat16(const void *p) { return load(p); }
    // The low 4 or 8 bytes from and to memory (the rest 0 on loading).
    template <int Bytes> static DUX_VECTOR_INLINE V load_low(const void *p) {
        static_assert(Bytes == 4 || Bytes == 8);
        if constexpr (Bytes == 8) {
            return _mm_loadl_epi64(static_cast<const __m128i *>(p));
        } else {
            int v;
            std::memcpy(&v, p, 4);
            return _mm_cvtsi32_si128(v);
        }
    }
    template <int Bytes> static DUX_VECTOR_INLINE void store_low(void *p, V v) {
        static_assert(Bytes == 4 || Bytes == 8);
        if constexpr (Bytes == 8) {
            _mm_storel_epi64(static_cast<__m128i *>(p), v);
        } else {
            const int low = _mm_cvtsi128_si32(v);
            std::memcpy(p, &low, 4);
        }
    }

    static DUX_VECTOR_INLINE V zero() { return _mm_setzero_si128(); }
    static DUX_VECTOR_INLINE V set16(Uint32 x) { return _mm_set1_epi16(static_cast<short>(x)); }
    static DUX_VECTOR_INLINE V bit_and(V a, V b) { return _mm_and_si128(a, b); }
    static DUX_VECTOR_INLINE V bit_or(V a, V b) { return _mm_or_si128(a, b); }
    // 16-bit lanes, wrapping; the low 16 bits of each product.
    static DUX_VECTOR_INLINE V add16(V a, V b) { return _mm_add_epi16(a, b); }
    static DUX_VECTOR_INLINE V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
    // 16-bit lanes shifted by n, a constant once inlined, or by the count in
    // the low 64 bits of `count`.
    static DUX_VECTOR_INLINE V srli16(V v, int n) { return _mm_srli_epi16(v, n); }
    static DUX_VECTOR_INLINE V slli16(V v, int n) { return _mm_slli_epi16(v, n); }
    static DUX_VECTOR_INLINE V srl16(V v, __m128i count) { return _mm_srl_epi16(v, count); }
    static DUX_VECTOR_INLINE V sll16(V v, __m128i count) { return _mm_sll_epi16(v, count); }
    // The low (high) 8 bytes of each half, each widened to a 16-bit lane
    // with the matching byte of b above it; and 16-bit lanes narrowed to
    // bytes with saturation, a's in the low 8 bytes of each half.
    static DUX_VECTOR_INLINE V unpacklo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static DUX_VECTOR_INLINE V unpackhi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static DUX_VECTOR_INLINE V packus16(V a, V b) { return _mm_packus_epi16(a, b); }
};

#if DUX_VECTOR_AVX2
struct VectorOps32 {
    using V = __m256i;
    static constexpr int kBytes = 32;

    DUX_AVX2 static DUX_VECTOR_INLINE V load(const void *p) {
        return _mm256_loadu_si256(static_cast<const __m256i *>(p));
    }
    DUX_AVX2 static DUX_VECTOR_INLINE void store(void *p, V v) {
        _mm256_storeu_si256(static_cast<__m256i *>(p), v);
    }
    DUX_AVX2 static DUX_VECTOR_INLINE V repeat16(const void *p) {
        return _mm256_broadcastsi128_si256(VectorOps16::load(p));
    }

    DUX_AVX2 static DUX_VECTOR_INLINE V zero() { return _mm256_setzero_si256(); }
    DUX_AVX2 static DUX_VECTOR_INLINE V set16(Uint32 x) {
        return _mm256_set1_epi16(static_cast<short>(x));
    }
    DUX_AVX2 static DUX_VECTOR_INLINE V bit_and(V a, V b) { return _mm256_and_si256(a, b); }
    DUX_AVX2 static DUX_VECTOR_INLINE V bit_or(V a, V b) { return _mm256_or_si256(a, b); }
    DUX_AVX2 static DUX_VECTOR_INLINE V add16(V a, V b) { return _mm256_add_epi16(a, b); }
    DUX_AVX2 static DUX_VECTOR_INLINE V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    DUX_AVX2 static DUX_VECTOR_INLINE V srli16(V v, int n) { return _mm256_srli_epi16(v, n); }
    DUX_AVX2 static DUX_VECTOR_INLINE V slli16(V v, int n) { return _mm256_slli_epi16(v, n); }
    DUX_AVX2 static DUX_VECTOR_INLINE V srl16(V v, __m128i count) {
        return _mm256_srl_epi16(v, count);
    }
    DUX_AVX2 static DUX_VECTOR_INLINE V sll16(V v, __m128i count) {
        return _mm256_sll_epi16(v, count);
    }
    DUX_AVX2 static DUX_VECTOR_INLINE V unpacklo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    DUX_AVX2 static DUX_VECTOR_INLINE V unpackhi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    DUX_AVX2 static DUX_VECTOR_INLINE V packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
};
#endif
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
