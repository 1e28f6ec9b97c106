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
 * with the vector operations of surface/vector.h, where the compiler's own
 * attempt falls short, written once in surface/blend_lanes.h and run 16 or,
 * where vector_width() allows, 32 bytes at a time. With vector code off or
 * capped to Plain, the same kernels blend one element at a time.
 */
#include "surface/blend_box.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include "surface/blend.h"
#include "surface/blend_sum.h"
#include "surface/compiler.h"
#include "surface/pixel_family.h"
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

// The masked depths' generic plan, in 32-bit words where every mask lies
// within 16 bits.
AreaBlender::Plan *masked_rows(void *room, SDL_PixelFormat *f, const PixelClass &c, Uint32 colour,
                               int alpha) {
    const MaskGroups &g = c.groups;
    if (f->BytesPerPixel == 2 && g.within_16)
        return masked_rows<Px16, Uint32>(room, g, colour, alpha);
    if (f->BytesPerPixel == 2)
        return place<RowPlan<MaskedRows<Px16, Uint64, 4>>>(room, g, colour, alpha);
    return masked_rows<Px32, Uint64>(room, g, colour, alpha);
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
// The vector kernels and their row loop (surface/blend_lanes.h) compiled
// twice: bytes16 as the build compiles everything, bytes32 as AVX2 code, for
// plans that run while vector_width() says 32 bytes. They read the kernels'
// data, declared here first.

// A block of 48 bytes holds whole 3- and 4-byte pixels and whole 16-byte
// vectors; the lanes repeat each pixel's fates across it.
constexpr int kLaneBlock = 48;

struct ByteLanes {
    Uint16 weight[kLaneBlock];
    Uint16 add[kLaneBlock];
    Uint8 mask[kLaneBlock];
};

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

#if DUX_VECTOR
namespace bytes16 {
#include "surface/blend_lanes.h"
} // namespace bytes16
#if DUX_VECTOR_AVX2
DUX_BEGIN_AVX2_CODE
namespace bytes32 {
#include "surface/blend_lanes.h"
} // namespace bytes32
DUX_END_AVX2_CODE
#endif
#else
// Without vector code no row takes a vector: the kernels are names only.
struct VectorOps16;
namespace bytes16 {
template <class Ops, class Whole, class Half>
bool blend_row(Uint8 *, long, const Whole &, const Half &) {
    return false;
}
template <class Ops> struct LaneVector {
    explicit LaneVector(const ByteLanes &) {}
};
template <class Ops, int N> struct PackedVector {
    explicit PackedVector(const PackedChannels<N> &) {}
};
template <class Ops> struct Vector565 {
    explicit Vector565(const Channels565 &) {}
};
} // namespace bytes16
#endif

#if DUX_VECTOR_AVX2
// A vector kernel's plan when 32-byte vectors run: every row through the
// kernel's bytes32 instances (Kernel::Wide<Ops>), at 32 bytes and, for rows
// too short for them, at 16; rows too short for any vector through the row
// kernel itself. The vectors are set up from the plan's data once per call,
// as a call is a whole box or a batch of spans.
template <class Kernel> class WidePlan final : public AreaBlender::Plan {
  public:
    template <class... Args> explicit WidePlan(Args &&...args) : k_(std::forward<Args>(args)...) {}

    DUX_AVX2 void blend(const PixelArea &a) override {
        const Whole whole(k_.data());
        const Half half(k_.data());
        Uint8 *row = a.first;
        for (int y = 0; y < a.height; ++y, row += a.pitch)
            blend_row(row, a.width, whole, half);
    }
    DUX_AVX2 void blend_rows(const PixelRow *rows, int count) override {
        const Whole whole(k_.data());
        const Half half(k_.data());
        for (int i = 0; i < count; ++i)
            blend_row(rows[i].first, rows[i].width, whole, half);
    }

  private:
    using Whole = typename Kernel::template Wide<VectorOps32>;
    using Half = typename Kernel::template Wide<VectorOps16>;

    DUX_AVX2 DUX_VECTOR_INLINE void blend_row(Uint8 *row, int width, const Whole &whole,
                                              const Half &half) {
        if (!bytes32::blend_row<VectorOps32>(row, long{Kernel::kBytes} * width, whole, half))
            k_.row(row, width);
    }
    Kernel k_;
};
#endif

// The plan for a vector kernel at the width vector_width() allows now.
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

AreaBlender::Plan *palette_table(void *room, SDL_PixelFormat *f, const PixelClass &, Uint32 colour,
                                 int alpha) {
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
PixelFates fates_24(const SDL_PixelFormat *f, Uint32 colour) {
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

// 4 bytes, every mask one whole byte (or absent).
PixelFates fates_32(const SDL_PixelFormat *f, Uint32 colour) {
    PixelFates fates{
        4,
        {{ByteFate::Clear, 0}, {ByteFate::Clear, 0}, {ByteFate::Clear, 0}, {ByteFate::Clear, 0}}};
    for (Uint32 mask : {f->Rmask, f->Gmask, f->Bmask, f->Amask}) {
        if (mask == 0)
            continue;
        int j = 0;
        while (mask != 0xFFu << (8 * j))
            ++j;
        fates.byte[memory_byte_32(j)] = {ByteFate::Blend, static_cast<Uint8>(colour >> (8 * j))};
    }
    return fates;
}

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

template <int Bytes> class LanePlan {
  public:
    static constexpr int kBytes = Bytes;
    // 3-byte pixels repeat every 48 bytes, 4-byte ones every 16.
    static constexpr int kBlock = Bytes == 4 ? 16 : kLaneBlock;
#if DUX_VECTOR_AVX2
    template <class Ops> using Wide = bytes32::LaneVector<Ops>;
#endif

    LanePlan(const PixelFates &fates, int alpha)
        : lanes_(lanes_for(fates, alpha, kBlock)), vector_(lanes_) {}

    void row(Uint8 *row, int width) {
        const long n = static_cast<long>(width) * Bytes;
        // A row of 4-byte pixels is never too short for the vector.
        if constexpr (kVectorCode && Bytes == 4)
            if (vectors_ && bytes16::blend_row<VectorOps16>(row, n, vector_, vector_))
                return;
        blend_lane_row<kBlock>(row, n, lanes_);
    }
    const ByteLanes &data() const { return lanes_; }

  private:
    ByteLanes lanes_;
    bytes16::LaneVector<VectorOps16> vector_;
    bool vectors_ = vector_width() >= VectorWidth::Bytes16;
};

AreaBlender::Plan *byte_lanes_32(void *room, SDL_PixelFormat *f, const PixelClass &, Uint32 colour,
                                 int alpha) {
    return place_widest<LanePlan<4>>(room, fates_32(f, colour), alpha);
}

AreaBlender::Plan *byte_lanes_24(void *room, SDL_PixelFormat *f, const PixelClass &, Uint32 colour,
                                 int alpha) {
    return place<RowPlan<LanePlan<3>>>(room, fates_24(f, colour), alpha);
}

// ==== [SECTION] Packed channels (2 bytes) ====================================
//
// Each channel is shifted down, blended there by (1) and shifted back by (2);
// bits outside the masks are never gathered, so they become 0. Channels of at
// most 8 bits keep the weighted sum within 16 bits, so eight or sixteen
// pixels are blended at once in the 16-bit lanes of a vector, a channel at a
// time; rows shorter than two pixels, and every pixel where SSE2 is missing,
// take the same arithmetic one pixel at a time. (Left to itself, the compiler widens
// these lanes to 32 bits around the shifts by a count known only at run time,
// and runs at half the speed.) A format without alpha blends three channels;
// a missing colour channel has a zero mask, which gathers 0 and gives 0.

// The channel under one mask, contiguous and at most 8 bits wide.
PackedChannel packed_channel(Uint32 mask, Uint32 colour, int alpha) {
    if (mask == 0)
        return PackedChannel{0, 0, 0};
    const auto shift = static_cast<Uint16>(lowest_set_bit(mask));
    const Uint32 max = mask >> shift;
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

template <int N> class PackedPlan {
  public:
    static constexpr int kBytes = 2;
#if DUX_VECTOR_AVX2
    template <class Ops> using Wide = bytes32::PackedVector<Ops, N>;
#endif

    explicit PackedPlan(const PackedChannels<N> &k) : k_(k), vector_(k) {}

    void row(Uint8 *row, int width) {
        if (vectors_ &&
            bytes16::blend_row<VectorOps16>(row, long{kBytes} * width, vector_, vector_))
            return;
        Uint16 *p = reinterpret_cast<Uint16 *>(row);
        for (int i = 0; i < width; ++i)
            p[i] = blend_packed(p[i], k_);
    }
    const PackedChannels<N> &data() const { return k_; }

  private:
    PackedChannels<N> k_;
    bytes16::PackedVector<VectorOps16, N> vector_;
    bool vectors_ = vector_width() >= VectorWidth::Bytes16;
};

template <int N>
AreaBlender::Plan *packed_16(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    PackedChannels<N> k{};
    const Uint32 masks[4] = {f->Rmask, f->Gmask, f->Bmask, f->Amask};
    for (int c = 0; c < N; ++c)
        k.channel[c] = packed_channel(masks[c], colour, alpha);
    k.weight = static_cast<Uint16>(256 - alpha);
    return place_widest<PackedPlan<N>>(room, k);
}

AreaBlender::Plan *packed_16(void *room, SDL_PixelFormat *f, const PixelClass &, Uint32 colour,
                             int alpha) {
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

class Plan565 {
  public:
    static constexpr int kBytes = 2;
#if DUX_VECTOR_AVX2
    template <class Ops> using Wide = bytes32::Vector565<Ops>;
#endif

    explicit Plan565(const Channels565 &k) : k_(k), vector_(k) {}

    void row(Uint8 *row, int width) {
        if (vectors_ &&
            bytes16::blend_row<VectorOps16>(row, long{kBytes} * width, vector_, vector_))
            return;
        Uint16 *p = reinterpret_cast<Uint16 *>(row);
        for (int i = 0; i < width; ++i)
            p[i] = blend_565(p[i], k_);
    }
    const Channels565 &data() const { return k_; }

  private:
    Channels565 k_;
    bytes16::Vector565<VectorOps16> vector_;
    bool vectors_ = vector_width() >= VectorWidth::Bytes16;
};

AreaBlender::Plan *fixed_565(void *room, SDL_PixelFormat *, const PixelClass &, Uint32 colour,
                             int alpha) {
    return place_widest<Plan565>(room, channels_565(colour, alpha));
}

// ==== [SECTION] Choosing a path ==============================================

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

AreaBlender::Plan *each_pixel(void *room, SDL_PixelFormat *f, const PixelClass &, Uint32 colour,
                              int alpha) {
    return place<GenericPlan>(room, f, colour, alpha);
}

using PlanMaker = AreaBlender::Plan *(*)(void *room, SDL_PixelFormat *, const PixelClass &,
                                         Uint32 colour, int alpha);

struct AreaRow {
    PlanMaker fast;    // none where the family has no fast path
    PlanMaker generic; // none where the family is fast only (pixel_family.h)
};

// The area kernels of each family, in the order of PixelFamily.
constexpr AreaRow kAreaRows[] = {
    // Unwritable: nothing is blended.
    {nullptr, nullptr},
    // Palette: palette index to blended index, computed once per index met.
    {palette_table, each_pixel},
    // Bytes24: each byte of the pixel a lane of its own.
    {byte_lanes_24, each_pixel},
    // WholeBytes32: the same, in vectors of four pixels.
    {byte_lanes_32, nullptr},
    // Fixed565: the packed channels with every shift fixed.
    {fixed_565, nullptr},
    // Packed16: contiguous channels of at most 8 bits, eight pixels at once.
    {packed_16, nullptr},
    // Masked16, Masked32: the grouped weighted sums.
    {nullptr, masked_rows},
    {nullptr, masked_rows},
};
static_assert(std::size(kAreaRows) == static_cast<size_t>(PixelFamily::Masked32) + 1,
              "one row per family");

} // namespace

AreaBlender::AreaBlender(SDL_PixelFormat *format, const PixelClass &c, Uint32 colour, int alpha,
                         bool fast_only) {
    assert(alpha >= 0 && alpha <= 255);
    const AreaRow &row = kAreaRows[static_cast<size_t>(c.family)];
    const PlanMaker make = c.fast && row.fast ? row.fast : fast_only ? nullptr : row.generic;
    if (make)
        plan_ = make(room_, format, c, colour, alpha);
}

AreaBlender::AreaBlender(SDL_PixelFormat *format, Uint32 colour, int alpha, Paths paths)
    : AreaBlender(format,
                  classify_format(format, paths == Paths::Best ? use_fast_paths()
                                                               : paths == Paths::FastOnly),
                  colour, alpha, paths == Paths::FastOnly) {}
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
