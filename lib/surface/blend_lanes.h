/*
 * The blended-area vector kernels and their row loop, written once over the
 * vector width: each is a template over VectorOps16 or VectorOps32
 * (surface/vector.h), and blend_box.cpp says why each is exact.
 *
 * A function's instruction set is fixed where it is defined, not where a
 * template is instantiated, and a function cannot inline AVX2 code unless it
 * is AVX2 code itself. A kernel whose 32-byte instance must run as AVX2 code
 * while its 16-byte instance runs on any SSE2 processor therefore cannot be
 * one definition. So this file has no include guard and is included twice
 * by blend_box.cpp, each time into a namespace of its own: bytes16, compiled
 * as the build compiles everything, and bytes32, between DUX_BEGIN_AVX2_CODE
 * and DUX_END_AVX2_CODE. In bytes32 the 16-byte instances are AVX code too,
 * which is what a 32-byte plan wants for rows too short for its vectors (see
 * DUX_VECTOR_INLINE). The file includes nothing: blend_box.cpp declares the
 * kernels' data (ByteLanes, Channels565, PackedChannels) before it.
 *
 * Rows through vectors. A row is blended in whole vectors from its start,
 * and its tail by one more vector laid over the row's last bytes: that
 * vector is blended from the old bytes before any store, so where it
 * overlaps the vectors before it, it stores the very values they stored. A
 * row shorter than a vector is blended the same way in 16-byte, half or
 * quarter vectors: its first and its last 8 (or 4) bytes, both blended
 * before either is stored. Every piece starts on a pixel boundary (the row
 * is a whole number of pixels, and so are 4, 8, 16 and 32 bytes of 2- and
 * 4-byte pixels), so a kernel may treat its bytes as pixels.
 */

// A row of n >= Ops::kBytes bytes: a vector over its start, whole vectors
// from the first address past it that is a multiple of the vector's size,
// and one over its end. The first and the last are blended before the loop
// stores anything, and stored after it. A store that straddles two cache
// lines costs about two, and a row of pixels starts wherever the surface's
// pitch puts it (SDL's own pixels are aligned to 16 bytes at best, so half
// the 32-byte stores of a row straddle); aligned, the loop's never do.
template <class Ops, class Kernel>
DUX_VECTOR_INLINE void blend_vectors(Uint8 *row, long n, const Kernel &kernel) {
    constexpr long kSize = Ops::kBytes;
    Uint8 *const end = row + n;
    const typename Ops::V first = kernel(Ops::load(row)), last = kernel(Ops::load(end - kSize));
    const auto past_first = reinterpret_cast<std::uintptr_t>(row + kSize);
    Uint8 *p = row + kSize - static_cast<long>(past_first % kSize);
    for (; p + kSize <= end; p += kSize)
        Ops::store(p, kernel(Ops::load(p)));
    Ops::store(row, first);
    Ops::store(end - kSize, last);
}

// The first and the last `Bytes` (4 or 8) of a row of n bytes, Bytes <= n <=
// 2 Bytes, through a 16-byte kernel.
template <int Bytes, class Kernel>
DUX_VECTOR_INLINE void blend_ends(Uint8 *row, long n, const Kernel &kernel) {
    using Ops = VectorOps16;
    const Ops::V first = kernel(Ops::load_low<Bytes>(row)),
                 last = kernel(Ops::load_low<Bytes>(row + n - Bytes));
    Ops::store_low<Bytes>(row, first);
    Ops::store_low<Bytes>(row + n - Bytes, last);
}

// A row of n bytes through `whole`, a kernel at Ops's width, and `half`, the
// same kernel at 16 bytes, for rows too short for `whole` (the same object
// when Ops is VectorOps16); false, blending nothing, for fewer than 4 bytes.
template <class Ops, class Whole, class Half>
DUX_VECTOR_INLINE bool blend_row(Uint8 *row, long n, const Whole &whole, const Half &half) {
    if (n >= Ops::kBytes)
        blend_vectors<Ops>(row, n, whole);
    else if (Ops::kBytes > 16 && n >= 16)
        blend_vectors<VectorOps16>(row, n, half);
    else if (n >= 8)
        blend_ends<8>(row, n, half);
    else if (n >= 4)
        blend_ends<4>(row, n, half);
    else
        return false;
    return true;
}

// Byte lanes of 4-byte pixels, four pixels per 16 bytes: the bytes widened
// to 16-bit lanes, weighted, summed and shifted as in blend_lane, narrowed
// back and masked. The sum is at most 65280, so no lane wraps, and after the
// shift it fits a byte. Each 16-byte half holds whole pixels and takes the
// same lanes.
template <class Ops> class LaneVector {
  public:
    using V = typename Ops::V;

    explicit LaneVector(const ByteLanes &l)
        : weight_(Ops::repeat16(l.weight)), // lanes 0..7 repeat as 8..15
          add_(Ops::repeat16(l.add)), mask_(Ops::repeat16(l.mask)) {}

    DUX_VECTOR_INLINE V operator()(V v) const {
        const V zero = Ops::zero();
        V lo = Ops::unpacklo8(v, zero), hi = Ops::unpackhi8(v, zero);
        lo = Ops::srli16(Ops::add16(Ops::mullo16(lo, weight_), add_), 8);
        hi = Ops::srli16(Ops::add16(Ops::mullo16(hi, weight_), add_), 8);
        return Ops::bit_and(Ops::packus16(lo, hi), mask_);
    }

  private:
    V weight_, add_, mask_;
};

// Packed channels of 2-byte pixels, eight pixels per 16 bytes, a channel at
// a time; old * weight + add wraps no lane, being at most 65280.
template <class Ops, int N> class PackedVector {
  public:
    using V = typename Ops::V;

    explicit PackedVector(const PackedChannels<N> &k) : weight_(Ops::set16(k.weight)) {
        for (int c = 0; c < N; ++c) {
            shift_[c] = _mm_cvtsi32_si128(k.channel[c].shift);
            max_[c] = Ops::set16(k.channel[c].max);
            add_[c] = Ops::set16(k.channel[c].add);
        }
    }

    DUX_VECTOR_INLINE V operator()(V v) const {
        V out = Ops::zero();
        for (int c = 0; c < N; ++c) {
            V ch = Ops::bit_and(Ops::srl16(v, shift_[c]), max_[c]);
            ch = Ops::add16(Ops::mullo16(ch, weight_), add_[c]);
            out = Ops::bit_or(out, Ops::sll16(Ops::srli16(ch, 8), shift_[c]));
        }
        return out;
    }

  private:
    __m128i shift_[N];
    V max_[N], add_[N];
    V weight_;
};

// Fixed 5-6-5, eight pixels per 16 bytes, the channels' shifts and masks
// written into the code.
template <class Ops> class Vector565 {
  public:
    using V = typename Ops::V;

    explicit Vector565(const Channels565 &k)
        : weight_(Ops::set16(k.weight)), red_(Ops::set16(k.red)), green_(Ops::set16(k.green)),
          blue_(Ops::set16(k.blue)) {}

    DUX_VECTOR_INLINE V operator()(V v) const {
        const V red = weigh(Ops::srli16(v, 11), red_),
                green = weigh(Ops::bit_and(Ops::srli16(v, 5), Ops::set16(0x3F)), green_),
                blue = weigh(Ops::bit_and(v, Ops::set16(0x1F)), blue_);
        return Ops::bit_or(Ops::bit_or(Ops::slli16(red, 11), Ops::slli16(green, 5)), blue);
    }

  private:
    // (channel * weight + add) >> 8.
    DUX_VECTOR_INLINE V weigh(V channel, V add) const {
        return Ops::srli16(Ops::add16(Ops::mullo16(channel, weight_), add), 8);
    }
    V weight_, red_, green_, blue_;
};
