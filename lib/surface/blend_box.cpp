/*
 * The blended-area kernels: one generic path and four fast paths.
 *
 *   [SECTION] Generic path
 *   [SECTION] Why the fast paths are exact
 *   [SECTION] Rows through vectors
 *   [SECTION] Palette table (1 byte per pixel)
 *   [SECTION] Byte lanes (3 bytes, and 4 bytes with whole-byte masks)
 *   [SECTION] Packed channels (2 bytes)
 *   [SECTION] Fixed 5-6-5 (2 bytes)
 *   [SECTION] Choosing a path
 *
 * Every kernel trusts the area it is given (clipped, at least one pixel) and
 * never tests a bound. The vector kernels walk each row in blocks: the 3-byte
 * lanes as a plain loop of fixed length over 8- and 16-bit values, which the
 * compiler vectorises even at -O2; the 4-byte lanes and the packed channels
 * with the intrinsics of surface/vector.h, where the compiler's own attempt
 * falls short, 16 bytes at a time and, for the 4-byte lanes and 5-6-5, 32
 * where vector_width() allows. With vector code off or capped to Plain, the
 * same kernels blend one element at a time.
 */
#include "surface/blend_box.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <optional>

#include "surface/blend.h"
#include "surface/blend_sum.h"
#include "surface/compiler.h"
#include "surface/depth.h"
#include "surface/fast_paths.h"
#include "surface/vector.h"

namespace dux::detail {
namespace {

// ==== [SECTION] Generic path =================================================

template <class Blend>
void blend_each_pixel(const PixelArea &a, int bytes, const Blend &blend, int alpha) {
    Uint8 *row = a.first;
    for (int y = 0; y < a.height; ++y, row += a.pitch) {
        Uint8 *const end = row + static_cast<long>(a.width) * bytes;
        for (Uint8 *p = row; p != end; p += bytes)
            blend(p, alpha);
    }
}

// A plan is built in the blender's own room, so that a figure's blender
// costs no allocation.
template <class P, class... Args> AreaBlender::Plan *place(void *room, Args &&...args) {
    static_assert(sizeof(P) <= AreaBlender::kPlanRoom && alignof(P) <= AreaBlender::kPlanAlign,
                  "every plan fits the room AreaBlender keeps for it");
    return new (room) P(std::forward<Args>(args)...);
}

// The plan of a row kernel, which blends one row at a time with
// row(first, width): the two loops below call it without a virtual call per
// row.
template <class Kernel> class RowPlan final : public AreaBlender::Plan {
  public:
    template <class... Args> explicit RowPlan(Args &&...args) : k_(std::forward<Args>(args)...) {}

    void blend(const PixelArea &a) override {
        Uint8 *row = a.first;
        for (int y = 0; y < a.height; ++y, row += a.pitch)
            k_.row(row, a.width);
    }
    void blend_rows(const PixelRow *rows, int count) override {
        for (int i = 0; i < count; ++i)
            k_.row(rows[i].first, rows[i].width);
    }

  private:
    Kernel k_;
};

// The masked depths (2 and 4 bytes) take the blend as the grouped weighted
// sum of surface/blend_sum.h. With the new channel times alpha worked out once
// per figure, a group costs a multiply and an add per pixel, with no test of
// a missing mask.

// N groups, the unused ones with a zero mask (which adds 0).
template <class Px, class Word, int N> class MaskedRows {
  public:
    static constexpr int kBytes = Px::kBytes;

    MaskedRows(const MaskGroups &g, Uint32 colour, int alpha)
        : weight_(static_cast<Word>(256 - alpha)) {
        for (int k = 0; k < N; ++k) {
            mask_[k] = g.mask[k];
            add_[k] = static_cast<Word>(colour & g.mask[k]) * static_cast<Word>(alpha);
        }
    }

    void row(Uint8 *row, int width) {
        Uint8 *const end = row + static_cast<long>(width) * kBytes;
        for (Uint8 *p = row; p != end; p += kBytes) {
            px_.store(
                p, static_cast<Uint32>(grouped_sum<Word, N>(px_.load(p), mask_, add_, weight_)));
        }
    }

  private:
    Px px_;
    Word mask_[N], add_[N];
    Word weight_;
};

template <class Px, class Word>
AreaBlender::Plan *masked_rows(void *room, const MaskGroups &g, Uint32 colour, int alpha) {
    if (g.count <= 2)
        return place<RowPlan<MaskedRows<Px, Word, 2>>>(room, g, colour, alpha);
    if (g.count == 3)
        return place<RowPlan<MaskedRows<Px, Word, 3>>>(room, g, colour, alpha);
    return place<RowPlan<MaskedRows<Px, Word, 4>>>(room, g, colour, alpha);
}

// The masked depths' generic plan; none for other depths.
AreaBlender::Plan *masked_rows(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    const MaskGroups g = group_masks(f);
    if (f->BytesPerPixel == 2 && (f->Rmask | f->Gmask | f->Bmask | f->Amask) <= 0xFFFF)
        return masked_rows<Px16, Uint32>(room, g, colour, alpha);
    if (f->BytesPerPixel == 2)
        return place<RowPlan<MaskedRows<Px16, Uint64, 4>>>(room, g, colour, alpha);
    if (f->BytesPerPixel == 4)
        return masked_rows<Px32, Uint64>(room, g, colour, alpha);
    return nullptr;
}

// ==== [SECTION] Why the fast paths are exact =================================
//
// (1) The blend is a weighted sum. For a channel value o, a target n and an
//     alpha a in 0..255, since o * 256 is a multiple of 256,
//
//         o + floor((n - o) * a / 256) = floor((o * (256 - a) + n * a) / 256).
//
//     The weights add up to 256, so for channels of at most 8 bits the
//     numerator lies in 0..255 * 256 = 65280: it fits an unsigned 16-bit lane,
//     has no sign, and the floor is a logical shift right by 8.
//
// (2) A channel blended in place equals the channel blended shifted down.
//     Let the mask M cover bits s .. s+k-1, and let o = O * 2^s and
//     n = N * 2^s be the old and the new channel in place (O, N < 2^k). Write
//     (N - O) * a = 256 * q + r with 0 <= r < 256. Then
//
//         floor((n - o) * a / 256) = floor(2^s * (256 q + r) / 256)
//                                  = 2^s * q + f,  f = floor(2^s * r / 256),
//
//     and 0 <= f < 2^s because r < 256. So the in-place sum o + 2^s q + f is
//     2^s * (O + q) + f. As a < 256, q lies between 0 and N - O (for N < O:
//     (N - O) a / 256 > N - O, and N - O is an integer, so q >= N - O), hence
//     O + q is a channel value between O and N: 2^s * (O + q) has bits inside
//     M only and f has bits below s only. Masking with M leaves 2^s * (O + q):
//     the shifted-down channel O blended towards N by (1), shifted back. The
//     fractional bits that fall below the mask are exactly the ones masked
//     away. With s = 8j and k = 8, this makes every whole-byte channel of a
//     4-byte pixel an independent byte.

// ==== [SECTION] Rows through vectors ========================================
//
// A vector kernel is a function object taking 16 bytes of pixels to their
// blended bytes (and, with AVX2, one taking 32). A row is blended in whole
// vectors from its start, and its tail by one more vector laid over the
// row's last bytes: that vector is blended from the old bytes before any
// store, so where it overlaps the vectors before it, it stores the very
// values they stored. A row shorter than a vector is blended the same way
// in half or quarter vectors: its first and its last 8 (or 4) bytes, both
// blended before either is stored. Every piece starts on a pixel boundary
// (the row is a whole number of pixels, and so are 4, 8, 16 and 32 bytes of
// 2- and 4-byte pixels), so a kernel may treat its bytes as pixels.

#if DUX_VECTOR
// The low 4 or 8 bytes of a vector to and from memory (the rest of the
// vector 0 on loading, unused on storing).
template <int Bytes> DUX_VECTOR_INLINE __m128i load_bytes(const void *p) {
    if constexpr (Bytes == 8) {
        return _mm_loadl_epi64(static_cast<const __m128i *>(p));
    } else {
        int v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    }
}
template <int Bytes> DUX_VECTOR_INLINE void store_bytes(void *p, __m128i v) {
    if constexpr (Bytes == 8) {
        _mm_storel_epi64(static_cast<__m128i *>(p), v);
    } else {
        const int low = _mm_cvtsi128_si32(v);
        std::memcpy(p, &low, 4);
    }
}

// The first and the last `Bytes` of a row of n bytes (Bytes <= n <= 2 Bytes).
template <int Bytes, class Kernel>
DUX_VECTOR_INLINE void blend_ends(Uint8 *row, long n, const Kernel &kernel) {
    const __m128i first = kernel(load_bytes<Bytes>(row)),
                  last = kernel(load_bytes<Bytes>(row + n - Bytes));
    store_bytes<Bytes>(row, first);
    store_bytes<Bytes>(row + n - Bytes, last);
}

// A row of n bytes through a 16-byte kernel; false, blending nothing, for a
// row of fewer than 4 bytes.
template <class Kernel>
DUX_VECTOR_INLINE bool blend_row_vector(Uint8 *row, long n, const Kernel &kernel) {
    if (n >= 16) {
        const __m128i last = kernel(load16(row + n - 16));
        for (Uint8 *p = row; p + 16 <= row + n; p += 16)
            store16(p, kernel(load16(p)));
        store16(row + n - 16, last);
    } else if (n >= 8) {
        blend_ends<8>(row, n, kernel);
    } else if (n >= 4) {
        blend_ends<4>(row, n, kernel);
    } else {
        return false;
    }
    return true;
}
#else
template <class Kernel> bool blend_row_vector(Uint8 *, long, const Kernel &) { return false; }
#endif

#if DUX_VECTOR_AVX2
// A row of at least 32 bytes through a 32-byte kernel.
DUX_AVX2 inline __m256i load32(const Uint8 *p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}
DUX_AVX2 inline void store32(Uint8 *p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(p), v);
}

// A row of at least 32 bytes through a 32-byte kernel.
template <class Kernel> DUX_AVX2 void blend_row_wide(Uint8 *row, long n, const Kernel &kernel) {
    const __m256i last = kernel(load32(row + n - 32));
    for (Uint8 *p = row; p + 32 <= row + n; p += 32)
        store32(p, kernel(load32(p)));
    store32(row + n - 32, last);
}

// A row kernel's plan when 32-byte vectors run: rows of 32 bytes or more
// through its Wide kernel, shorter ones through the row kernel itself. The
// wide kernel is set up from the narrow one once per call, as a call is a
// whole box or a batch of spans.
template <class Kernel> class WidePlan final : public AreaBlender::Plan {
  public:
    template <class... Args> explicit WidePlan(Args &&...args) : k_(std::forward<Args>(args)...) {}

    DUX_AVX2 void blend(const PixelArea &a) override {
        const typename Kernel::Wide wide(k_.narrow());
        Uint8 *row = a.first;
        for (int y = 0; y < a.height; ++y, row += a.pitch)
            blend_row(row, a.width, wide);
    }
    DUX_AVX2 void blend_rows(const PixelRow *rows, int count) override {
        const typename Kernel::Wide wide(k_.narrow());
        for (int i = 0; i < count; ++i)
            blend_row(rows[i].first, rows[i].width, wide);
    }

  private:
    DUX_AVX2 void blend_row(Uint8 *row, int width, const typename Kernel::Wide &wide) {
        const long n = static_cast<long>(width) * Kernel::kBytes;
        if (n >= 32)
            return blend_row_wide(row, n, wide);
        // The 16-byte loop inlined here (see DUX_VECTOR_INLINE); the row
        // kernel itself only for rows too short for it.
        if (!blend_row_vector(row, n, k_.narrow()))
            k_.row(row, width);
    }
    Kernel k_;
};
#endif

// The plan for a row kernel with a Wide kernel, at the width vector_width()
// allows now.
template <class Kernel, class... Args>
AreaBlender::Plan *place_widest(void *room, Args &&...args) {
#if DUX_VECTOR_AVX2
    if (vector_width() >= VectorWidth::Bytes32)
        return place<WidePlan<Kernel>>(room, std::forward<Args>(args)...);
#endif
    return place<RowPlan<Kernel>>(room, std::forward<Args>(args)...);
}

// ==== [SECTION] Palette table (1 byte per pixel) =============================
//
// With the colour and alpha fixed for the whole box, the blended index depends
// on the old index alone. Each index met is blended once, by the generic
// blender itself, and remembered: at most 256 SDL_MapRGB searches per box
// instead of one per pixel.

class PaletteTable {
  public:
    PaletteTable(SDL_PixelFormat *f, Uint32 colour, int alpha) : blend_(f, colour), alpha_(alpha) {
        std::fill(std::begin(table_), std::end(table_), Sint16{-1});
    }

    void row(Uint8 *row, int width) {
        for (Uint8 *p = row; p != row + width; ++p) {
            if (table_[*p] < 0) {
                Uint8 blended = *p;
                blend_(&blended, alpha_);
                table_[*p] = blended;
            }
            *p = static_cast<Uint8>(table_[*p]);
        }
    }

  private:
    PaletteBlender blend_;
    int alpha_;
    Sint16 table_[256]; // the blended index of each old index met so far, or -1
};

AreaBlender::Plan *palette_table(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    if (f->BytesPerPixel != 1 || f->palette == nullptr || !writable_depth(f))
        return nullptr;
    return place<RowPlan<PaletteTable>>(room, f, colour, alpha);
}

// ==== [SECTION] Byte lanes (3 bytes, and 4 bytes with whole-byte masks) ======
//
// Each byte of such a pixel has its own fate, the same in every pixel:
//   Blend  move towards a target byte: a whole-byte channel by (2), or a
//          component byte of a 3-byte pixel, which is blended as a byte;
//   Keep   left as it is: a byte of a 3-byte pixel that no component names;
//   Clear  becomes 0: a byte of a 4-byte pixel outside every mask.
// By (1), all three are old * weight + add, shifted right by 8 and masked:
//   Blend  weight 256 - a, add target * a, mask FF
//   Keep   weight 256,     add 0,          mask FF
//   Clear                                  mask 00

struct ByteFate {
    enum Kind : Uint8 { Blend, Keep, Clear } kind;
    Uint8 target;
};

struct PixelFates {
    int bytes;
    ByteFate byte[4]; // by position in memory
};

// 3 bytes: the components are read and then written in the order red, green,
// blue, alpha, each from its own old byte, so a byte named by two components
// (a format without alpha names byte 0 again) ends with the last one's target.
std::optional<PixelFates> fates_24(const SDL_PixelFormat *f, Uint32 colour) {
    if (f->BytesPerPixel != 3 || !Px24::fits(f))
        return std::nullopt;
    PixelFates fates{
        3, {{ByteFate::Keep, 0}, {ByteFate::Keep, 0}, {ByteFate::Keep, 0}, {ByteFate::Keep, 0}}};
    const Px24 px(f);
    for (Uint8 s : px.shift)
        fates.byte[Px24::byte_of(s)] = {ByteFate::Blend, static_cast<Uint8>(colour >> s)};
    return fates;
}

// Position in memory of the byte holding bits 8j..8j+7 of a 4-byte pixel.
int memory_byte_32(int j) {
    Uint8 probe[4] = {};
    Px32{}.store(probe, 0xFFu << (8 * j));
    return static_cast<int>(std::find(probe, probe + 4, 0xFF) - probe);
}

// 4 bytes: every mask must be one whole byte (or absent).
std::optional<PixelFates> fates_32(const SDL_PixelFormat *f, Uint32 colour) {
    if (f->BytesPerPixel != 4)
        return std::nullopt;
    PixelFates fates{
        4,
        {{ByteFate::Clear, 0}, {ByteFate::Clear, 0}, {ByteFate::Clear, 0}, {ByteFate::Clear, 0}}};
    for (Uint32 mask : {f->Rmask, f->Gmask, f->Bmask, f->Amask}) {
        if (mask == 0)
            continue;
        int j = 0;
        while (j < 4 && mask != 0xFFu << (8 * j))
            ++j;
        if (j == 4)
            return std::nullopt;
        fates.byte[memory_byte_32(j)] = {ByteFate::Blend, static_cast<Uint8>(colour >> (8 * j))};
    }
    return fates;
}

// A block of 48 bytes holds whole 3- and 4-byte pixels and whole 16-byte
// vectors; the lanes repeat each pixel's fates across it.
constexpr int kLaneBlock = 48;

struct ByteLanes {
    Uint16 weight[kLaneBlock];
    Uint16 add[kLaneBlock];
    Uint8 mask[kLaneBlock];
};

// The first `count` lanes (a whole number of pixels), the rest left 0.
ByteLanes lanes_for(const PixelFates &fates, int alpha, int count) {
    ByteLanes lanes{};
    for (int i = 0; i < count; ++i) {
        const ByteFate &b = fates.byte[i % fates.bytes];
        const bool blend = b.kind == ByteFate::Blend;
        lanes.weight[i] = static_cast<Uint16>(blend ? 256 - alpha : 256);
        lanes.add[i] = static_cast<Uint16>(blend ? b.target * alpha : 0);
        lanes.mask[i] = b.kind == ByteFate::Clear ? 0x00 : 0xFF;
    }
    return lanes;
}

inline Uint8 blend_lane(Uint8 old, Uint16 weight, Uint16 add, Uint8 mask) {
    const Uint16 sum = static_cast<Uint16>(static_cast<Uint16>(old * weight) + add);
    return static_cast<Uint8>((sum >> 8) & mask);
}

// Block bytes from `from` blended into `to` (which may be the same place).
template <int Block>
inline void blend_lane_block(const Uint8 *from, Uint8 *to, const ByteLanes &l) {
    for (int i = 0; i < Block; ++i)
        to[i] = blend_lane(from[i], l.weight[i], l.add[i], l.mask[i]);
}

// `n` bytes from the start of a row, so that byte i of a block is lane i; a
// block is a whole number of pixels (48 bytes for 3-byte pixels, one 16-byte
// vector for 4-byte ones). A row of at least one block ends with a block laid
// over the row's last bytes, blended from the old bytes before any store, so
// it stores the very values the blocks before it store where they overlap.
// A shorter row is blended in a copy.
template <int Block> inline void blend_lane_row(Uint8 *p, long n, const ByteLanes &l) {
    if (n >= Block) {
        Uint8 last[Block];
        blend_lane_block<Block>(p + n - Block, last, l);
        for (; n >= Block; n -= Block, p += Block)
            blend_lane_block<Block>(p, p, l);
        std::memcpy(p + n - Block, last, Block);
        return;
    }
    Uint8 block[Block] = {};
    std::memcpy(block, p, static_cast<size_t>(n));
    blend_lane_block<Block>(block, block, l);
    std::memcpy(p, block, static_cast<size_t>(n));
}

#if DUX_VECTOR
// Four 4-byte pixels at once: the bytes widened to 16-bit lanes, weighted,
// summed and shifted as in blend_lane, narrowed back and masked. The sum is
// at most 65280, so no lane wraps, and after the shift it fits a byte.
class LaneVector {
  public:
    explicit LaneVector(const ByteLanes &l)
        : weight_(load16(l.weight)), // lanes 0..7 repeat as 8..15
          add_(load16(l.add)), mask_(load16(l.mask)) {}
    __m128i operator()(__m128i v) const {
        const __m128i zero = _mm_setzero_si128();
        __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, weight_), add_), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, weight_), add_), 8);
        return _mm_and_si128(_mm_packus_epi16(lo, hi), mask_);
    }

  private:
    friend class LaneVector32;
    __m128i weight_, add_, mask_;
};
#else
struct LaneVector {
    explicit LaneVector(const ByteLanes &) {}
};
#endif

#if DUX_VECTOR_AVX2
// LaneVector on eight pixels. The byte shuffles work within each 16-byte
// half, and each half holds four whole pixels, so each half takes the same
// lanes as LaneVector.
class LaneVector32 {
  public:
    DUX_AVX2 explicit LaneVector32(const LaneVector &v)
        : weight_(_mm256_broadcastsi128_si256(v.weight_)),
          add_(_mm256_broadcastsi128_si256(v.add_)), mask_(_mm256_broadcastsi128_si256(v.mask_)) {}
    DUX_AVX2 __m256i operator()(__m256i v) const {
        const __m256i zero = _mm256_setzero_si256();
        __m256i lo = _mm256_unpacklo_epi8(v, zero), hi = _mm256_unpackhi_epi8(v, zero);
        lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo, weight_), add_), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(hi, weight_), add_), 8);
        return _mm256_and_si256(_mm256_packus_epi16(lo, hi), mask_);
    }

  private:
    __m256i weight_, add_, mask_;
};
#endif

template <int Bytes> class LanePlan {
  public:
    static constexpr int kBytes = Bytes;
    // 3-byte pixels repeat every 48 bytes, 4-byte ones every 16.
    static constexpr int kBlock = Bytes == 4 ? 16 : kLaneBlock;
#if DUX_VECTOR_AVX2
    using Wide = LaneVector32;
#endif

    LanePlan(const PixelFates &fates, int alpha)
        : lanes_(lanes_for(fates, alpha, kBlock)), vector_(lanes_) {}

    void row(Uint8 *row, int width) {
        const long n = static_cast<long>(width) * Bytes;
        // A row of 4-byte pixels is never too short for the vector.
        if constexpr (kVectorCode && Bytes == 4)
            if (vectors_ && blend_row_vector(row, n, vector_))
                return;
        blend_lane_row<kBlock>(row, n, lanes_);
    }
    const LaneVector &narrow() const { return vector_; }

  private:
    ByteLanes lanes_;
    LaneVector vector_;
    bool vectors_ = vector_width() >= VectorWidth::Bytes16;
};

AreaBlender::Plan *byte_lanes(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    if (std::optional<PixelFates> fates = fates_32(f, colour))
        return place_widest<LanePlan<4>>(room, *fates, alpha);
    if (std::optional<PixelFates> fates = fates_24(f, colour))
        return place<RowPlan<LanePlan<3>>>(room, *fates, alpha);
    return nullptr;
}

// ==== [SECTION] Packed channels (2 bytes) ====================================
//
// Each channel is shifted down, blended there by (1) and shifted back by (2);
// bits outside the masks are never gathered, so they become 0. Channels of at
// most 8 bits keep the weighted sum within 16 bits, so eight pixels are
// blended at once in the 16-bit lanes of an SSE2 register, a channel at a
// time; the pixels left over, and every pixel where SSE2 is missing, take the
// same arithmetic one pixel at a time. (Left to itself, the compiler widens
// these lanes to 32 bits around the shifts by a count known only at run time,
// and runs at half the speed.) A format without alpha blends three channels;
// a missing colour channel has a zero mask, which gathers 0 and gives 0.

struct PackedChannel {
    Uint16 shift;
    Uint16 max; // the mask shifted down: 2^k - 1
    Uint16 add; // the colour's channel, shifted down, times alpha
};

// N = 3 (red, green, blue) or 4 (and alpha).
template <int N> struct PackedChannels {
    PackedChannel channel[N];
    Uint16 weight; // 256 - alpha
};

// The channel under one mask, when it is contiguous and at most 8 bits wide.
std::optional<PackedChannel> packed_channel(Uint32 mask, Uint32 colour, int alpha) {
    if (mask == 0)
        return PackedChannel{0, 0, 0};
    const auto shift = static_cast<Uint16>(lowest_set_bit(mask));
    const Uint32 max = mask >> shift;
    if (mask > 0xFFFF || max > 0xFF || (max & (max + 1)) != 0)
        return std::nullopt;
    return PackedChannel{shift, static_cast<Uint16>(max),
                         static_cast<Uint16>(((colour >> shift) & max) * alpha)};
}

template <int N> Uint16 blend_packed(Uint16 v, const PackedChannels<N> &k) {
    unsigned out = 0;
    for (const PackedChannel &c : k.channel) {
        const unsigned old = (v >> c.shift) & c.max;
        out |= ((old * k.weight + c.add) >> 8) << c.shift;
    }
    return static_cast<Uint16>(out);
}

#if DUX_VECTOR
template <int N> class PackedLanes {
  public:
    explicit PackedLanes(const PackedChannels<N> &k)
        : weight_(_mm_set1_epi16(static_cast<short>(k.weight))) {
        for (int c = 0; c < N; ++c) {
            shift_[c] = _mm_cvtsi32_si128(k.channel[c].shift);
            max_[c] = _mm_set1_epi16(static_cast<short>(k.channel[c].max));
            add_[c] = _mm_set1_epi16(static_cast<short>(k.channel[c].add));
        }
    }

    // Eight pixels; old * weight + add wraps no lane, being at most 65280.
    __m128i operator()(__m128i v) const {
        __m128i out = _mm_setzero_si128();
        for (int c = 0; c < N; ++c) {
            __m128i ch = _mm_and_si128(_mm_srl_epi16(v, shift_[c]), max_[c]);
            ch = _mm_add_epi16(_mm_mullo_epi16(ch, weight_), add_[c]);
            out = _mm_or_si128(out, _mm_sll_epi16(_mm_srli_epi16(ch, 8), shift_[c]));
        }
        return out;
    }

  private:
    __m128i shift_[N], max_[N], add_[N];
    __m128i weight_;
};
#else
// Without vector code every pixel takes blend_packed.
template <int N> struct PackedLanes {
    explicit PackedLanes(const PackedChannels<N> &) {}
};
#endif

template <int N> class PackedPlan {
  public:
    explicit PackedPlan(const PackedChannels<N> &k) : k_(k), lanes_(k) {}

    void row(Uint8 *row, int width) {
        if (vectors_ && blend_row_vector(row, 2L * width, lanes_))
            return;
        Uint16 *p = reinterpret_cast<Uint16 *>(row);
        for (int i = 0; i < width; ++i)
            p[i] = blend_packed(p[i], k_);
    }

  private:
    PackedChannels<N> k_;
    PackedLanes<N> lanes_;
    bool vectors_ = vector_width() >= VectorWidth::Bytes16;
};

template <int N>
AreaBlender::Plan *packed_16(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    PackedChannels<N> k{};
    const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    for (int c = 0; c < N; ++c) {
        const std::optional<PackedChannel> channel = packed_channel(masks[c], colour, alpha);
        if (!channel)
            return nullptr;
        k.channel[c] = *channel;
    }
    k.weight = static_cast<Uint16>(256 - alpha);
    return place<RowPlan<PackedPlan<N>>>(room, k);
}

AreaBlender::Plan *packed_16(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    if (f->BytesPerPixel != 2)
        return nullptr;
    return f->Amask == 0 ? packed_16<3>(room, f, colour, alpha)
                         : packed_16<4>(room, f, colour, alpha);
}

// ==== [SECTION] Fixed 5-6-5 (2 bytes) ========================================
//
// The packed channels again, for the commonest 16-bit layout: red in bits
// 11..15, green in 5..10, blue in 0..4, no alpha. With the shifts and masks
// known to the compiler, every shift takes an immediate count and red and
// blue need no mask (their shift clears the rest); the arithmetic is that of
// blend_packed, channel by channel. Every bit belongs to a channel.
//
// With the weighted sum X of a channel (at most 255 * 256 = 65280 for any
// channel of at most 8 bits, at most 31 * 256 for red and blue and 63 * 256
// for green):
//   red    (X >> 8) << 11
//   green  (X >> 8) << 5
//   blue    X >> 8

#if DUX_VECTOR
// Eight pixels.
class Lanes565 {
  public:
    explicit Lanes565(const Channels565 &k)
        : weight_(set(k.weight)), red_(set(k.red)), green_(set(k.green)), blue_(set(k.blue)) {}

    __m128i operator()(__m128i v) const {
        const __m128i red = weigh(_mm_srli_epi16(v, 11), red_),
                      green =
                          weigh(_mm_and_si128(_mm_srli_epi16(v, 5), _mm_set1_epi16(0x3F)), green_),
                      blue = weigh(_mm_and_si128(v, _mm_set1_epi16(0x1F)), blue_);
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
    }

  private:
    friend class Lanes565Wide;
    static __m128i set(Uint32 v) { return _mm_set1_epi16(static_cast<short>(v)); }
    // (channel * weight + add) >> 8.
    __m128i weigh(__m128i channel, __m128i add) const {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(channel, weight_), add), 8);
    }
    __m128i weight_, red_, green_, blue_;
};
#else
struct Lanes565 {
    explicit Lanes565(const Channels565 &) {}
};
#endif

#if DUX_VECTOR_AVX2
// Sixteen pixels, as Lanes565.
class Lanes565Wide {
  public:
    DUX_AVX2 explicit Lanes565Wide(const Lanes565 &n)
        : weight_(_mm256_broadcastsi128_si256(n.weight_)),
          red_(_mm256_broadcastsi128_si256(n.red_)), green_(_mm256_broadcastsi128_si256(n.green_)),
          blue_(_mm256_broadcastsi128_si256(n.blue_)) {}

    DUX_AVX2 __m256i operator()(__m256i v) const {
        const __m256i red = weigh(_mm256_srli_epi16(v, 11), red_),
                      green =
                          weigh(_mm256_and_si256(_mm256_srli_epi16(v, 5), _mm256_set1_epi16(0x3F)),
                                green_),
                      blue = weigh(_mm256_and_si256(v, _mm256_set1_epi16(0x1F)), blue_);
        return _mm256_or_si256(
            _mm256_or_si256(_mm256_slli_epi16(red, 11), _mm256_slli_epi16(green, 5)), blue);
    }

  private:
    DUX_AVX2 __m256i weigh(__m256i channel, __m256i add) const {
        return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(channel, weight_), add), 8);
    }
    __m256i weight_, red_, green_, blue_;
};
#endif

class Plan565 {
  public:
    static constexpr int kBytes = 2;
#if DUX_VECTOR_AVX2
    using Wide = Lanes565Wide;
#endif

    explicit Plan565(const Channels565 &k) : k_(k), lanes_(k) {}

    void row(Uint8 *row, int width) {
        if (vectors_ && blend_row_vector(row, long{kBytes} * width, lanes_))
            return;
        Uint16 *p = reinterpret_cast<Uint16 *>(row);
        for (int i = 0; i < width; ++i)
            p[i] = blend_565(p[i], k_);
    }
    const Lanes565 &narrow() const { return lanes_; }

  private:
    Channels565 k_;
    Lanes565 lanes_;
    bool vectors_ = vector_width() >= VectorWidth::Bytes16;
};

AreaBlender::Plan *fixed_565(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    if (!is_565(f))
        return nullptr;
    return place_widest<Plan565>(room, channels_565(colour, alpha));
}

// ==== [SECTION] Choosing a path ==============================================

using FastPath = AreaBlender::Plan *(*)(void *room, SDL_PixelFormat *, Uint32 colour, int alpha);

// Tried in order; each declines, with no plan, a format it does not fit.
constexpr FastPath kFastPaths[] = {
    // 1 byte: palette index to blended index, computed once per index met.
    palette_table,
    // 3 bytes, and 4 bytes whose masks are whole bytes in any order, with or
    // without alpha (X8R8G8B8, R8G8B8X8, A8R8G8B8, R8G8B8A8, ...).
    byte_lanes,
    // 2 bytes, exactly 5-6-5: the commonest 16-bit layout, with its shifts fixed.
    fixed_565,
    // 2 bytes with contiguous masks of at most 8 bits (5-5-5, 4-4-4-4, 5-6-5
    // in another order).
    packed_16,
};

// The palette and 3-byte depths, pixel by pixel with blend.h's blenders.
class GenericPlan final : public AreaBlender::Plan {
  public:
    GenericPlan(SDL_PixelFormat *f, Uint32 colour, int alpha)
        : f_(f), colour_(colour), alpha_(alpha) {}

    void blend(const PixelArea &a) override {
        with_depth(f_, [&](auto px) {
            blend_each_pixel(a, decltype(px)::kBytes, blender_for(px, f_, colour_), alpha_);
        });
    }
    void blend_rows(const PixelRow *rows, int count) override {
        for (int i = 0; i < count; ++i)
            blend({rows[i].first, 0, rows[i].width, 1});
    }

  private:
    SDL_PixelFormat *f_;
    Uint32 colour_;
    int alpha_;
};

AreaBlender::Plan *fast_plan(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    for (FastPath path : kFastPaths)
        if (AreaBlender::Plan *plan = path(room, f, colour, alpha))
            return plan;
    return nullptr;
}

} // namespace

AreaBlender::AreaBlender(SDL_PixelFormat *format, Uint32 colour, int alpha, Paths paths) {
    assert(alpha >= 0 && alpha <= 255);
    if (paths != Paths::GenericOnly && (use_fast_paths() || paths == Paths::FastOnly))
        plan_ = fast_plan(room_, format, colour, alpha);
    if (!plan_ && paths != Paths::FastOnly)
        plan_ = masked_rows(room_, format, colour, alpha);
    if (!plan_ && paths != Paths::FastOnly)
        plan_ = place<GenericPlan>(room_, format, colour, alpha);
}

AreaBlender::~AreaBlender() {
    if (plan_)
        std::destroy_at(plan_);
}

void AreaBlender::operator()(const PixelArea &area) {
    assert(area.width >= 1 && area.height >= 1);
    if (plan_)
        plan_->blend(area);
}

void AreaBlender::rows(const PixelRow *rows, int count) {
    if (plan_ && count > 0)
        plan_->blend_rows(rows, count);
}

PixelArea area_of(SDL_Surface *s, const Box &clipped) {
    return {pixel_address(s, clipped.left, clipped.top), s->pitch, clipped.width(),
            clipped.height()};
}

void blend_area_generic(SDL_PixelFormat *f, const PixelArea &a, Uint32 colour, int alpha) {
    AreaBlender(f, colour, alpha, AreaBlender::Paths::GenericOnly)(a);
}

bool blend_area_fast(SDL_PixelFormat *f, const PixelArea &a, Uint32 colour, int alpha) {
    AreaBlender blend(f, colour, alpha, AreaBlender::Paths::FastOnly);
    if (!blend.has_plan())
        return false;
    blend(a);
    return true;
}

} // namespace dux::detail
