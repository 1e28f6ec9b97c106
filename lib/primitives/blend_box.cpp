/*
 * The blended-area kernels: one generic path and three fast paths.
 *
 *   [SECTION] Generic path
 *   [SECTION] Why the fast paths are exact
 *   [SECTION] Palette table (1 byte per pixel)
 *   [SECTION] Byte lanes (3 bytes, and 4 bytes with whole-byte masks)
 *   [SECTION] Packed channels (2 bytes)
 *   [SECTION] Choosing a path
 *
 * Every kernel trusts the area it is given (clipped, at least one pixel) and
 * never tests a bound. The vector kernels walk each row in blocks, then finish
 * it one element at a time: the byte lanes as a plain loop of fixed length
 * over 8- and 16-bit values, which the compiler vectorises even at -O2; the
 * packed channels with SSE2, where the compiler's own attempt falls short.
 */
#include "primitives/blend_box.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>
#include <optional>

#include "surface/blend.h"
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

// Every plan blends row by row: row(first, width) on the plan itself, which
// the two loops below call without a virtual call per row.
template <class Derived> class RowPlan : public AreaBlender::Plan {
  public:
    void blend(const PixelArea &a) override {
        Uint8 *row = a.first;
        for (int y = 0; y < a.height; ++y, row += a.pitch)
            self().row(row, a.width);
    }
    void blend_rows(const PixelRow *rows, int count) override {
        for (int i = 0; i < count; ++i)
            self().row(rows[i].first, rows[i].width);
    }

  private:
    Derived &self() { return static_cast<Derived &>(*this); }
};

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

// ==== [SECTION] Palette table (1 byte per pixel) =============================
//
// With the colour and alpha fixed for the whole box, the blended index depends
// on the old index alone. Each index met is blended once, by the generic
// blender itself, and remembered: at most 256 SDL_MapRGB searches per box
// instead of one per pixel.

class PaletteTable final : public RowPlan<PaletteTable> {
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
    return place<PaletteTable>(room, f, colour, alpha);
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
// The low 4 or 8 bytes of a vector to and from memory (the rest of the
// vector 0 on loading, unused on storing).
template <int Bytes> __m128i load_bytes(const void *p) {
    if constexpr (Bytes == 8) {
        return _mm_loadl_epi64(static_cast<const __m128i *>(p));
    } else {
        int v;
        std::memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    }
}
template <int Bytes> void store_bytes(void *p, __m128i v) {
    if constexpr (Bytes == 8) {
        _mm_storel_epi64(static_cast<__m128i *>(p), v);
    } else {
        const int low = _mm_cvtsi128_si32(v);
        std::memcpy(p, &low, 4);
    }
}

// Four 4-byte pixels at once: the bytes widened to 16-bit lanes, weighted,
// summed and shifted as in blend_lane, narrowed back and masked. The sum is
// at most 65280, so no lane wraps, and after the shift it fits a byte.
class LaneVector {
  public:
    explicit LaneVector(const ByteLanes &l) {
        const auto lanes16 = [](const Uint16 *v) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i *>(v));
        };
        weight_ = lanes16(l.weight); // lanes 0..7 repeat as 8..15
        add_ = lanes16(l.add);
        mask_ = _mm_loadu_si128(reinterpret_cast<const __m128i *>(l.mask));
    }
    __m128i operator()(__m128i v) const {
        const __m128i zero = _mm_setzero_si128();
        __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(lo, weight_), add_), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(hi, weight_), add_), 8);
        return _mm_and_si128(_mm_packus_epi16(lo, hi), mask_);
    }

  private:
    __m128i weight_, add_, mask_;
};

// A row of 4-byte pixels, n bytes, through the vector: the last vector from
// the old bytes first, as blend_lane_row.
inline void blend_lane_row_vector(Uint8 *row, long n, const LaneVector &vector) {
    if (n >= 16) {
        __m128i *end = reinterpret_cast<__m128i *>(row + n - 16);
        const __m128i last = vector(_mm_loadu_si128(end));
        for (Uint8 *p = row; p + 16 <= row + n; p += 16) {
            __m128i *v = reinterpret_cast<__m128i *>(p);
            _mm_storeu_si128(v, vector(_mm_loadu_si128(v)));
        }
        _mm_storeu_si128(end, last);
        return;
    }
    // One to three pixels: the first and the last two, or the one.
    if (n >= 8) {
        const __m128i first = vector(load_bytes<8>(row)),
                      last = vector(load_bytes<8>(row + n - 8));
        store_bytes<8>(row, first);
        store_bytes<8>(row + n - 8, last);
    } else {
        store_bytes<4>(row, vector(load_bytes<4>(row)));
    }
}
#else
// Without vector code the lanes are blended by blend_lane_row alone.
struct LaneVector {
    explicit LaneVector(const ByteLanes &) {}
};
inline void blend_lane_row_vector(Uint8 *, long, const LaneVector &) {}
#endif

template <int Bytes> class LanePlan final : public RowPlan<LanePlan<Bytes>> {
  public:
    // 3-byte pixels repeat every 48 bytes, 4-byte ones every 16.
    static constexpr int kBlock = Bytes == 4 ? 16 : kLaneBlock;

    LanePlan(const PixelFates &fates, int alpha)
        : lanes_(lanes_for(fates, alpha, kBlock)), vector_(lanes_) {}

    void row(Uint8 *row, int width) {
        const long n = static_cast<long>(width) * Bytes;
        if constexpr (kVectorCode && Bytes == 4)
            blend_lane_row_vector(row, n, vector_);
        else
            blend_lane_row<kBlock>(row, n, lanes_);
    }

  private:
    ByteLanes lanes_;
    LaneVector vector_;
};

AreaBlender::Plan *byte_lanes(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    if (std::optional<PixelFates> fates = fates_32(f, colour))
        return place<LanePlan<4>>(room, *fates, alpha);
    if (std::optional<PixelFates> fates = fates_24(f, colour))
        return place<LanePlan<3>>(room, *fates, alpha);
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
    const auto shift = static_cast<Uint16>(__builtin_ctz(mask));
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

// A row of n 16-bit pixels through the vector; false, blending nothing, for a
// single pixel, which is left to blend_packed.
template <int N> bool blend_packed_row_vector(Uint16 *p, int n, const PackedLanes<N> &lanes) {
    if (n >= 8) {
        // The last eight pixels blended from their old values before any
        // store, then laid over the row's end: where they overlap the
        // vectors before them they store the same values.
        __m128i *end = reinterpret_cast<__m128i *>(p + n - 8);
        const __m128i last = lanes(_mm_loadu_si128(end));
        for (; n >= 8; n -= 8, p += 8) {
            __m128i *v = reinterpret_cast<__m128i *>(p);
            _mm_storeu_si128(v, lanes(_mm_loadu_si128(v)));
        }
        _mm_storeu_si128(end, last);
        return true;
    }
    // Shorter rows the same way with half or quarter vectors: the first
    // and the last four (or two) pixels, both blended before either is
    // stored.
    if (n >= 4) {
        const __m128i first = lanes(load_bytes<8>(p)), last = lanes(load_bytes<8>(p + n - 4));
        store_bytes<8>(p, first);
        store_bytes<8>(p + n - 4, last);
        return true;
    }
    if (n >= 2) {
        const __m128i first = lanes(load_bytes<4>(p)), last = lanes(load_bytes<4>(p + n - 2));
        store_bytes<4>(p, first);
        store_bytes<4>(p + n - 2, last);
        return true;
    }
    return false;
}
#else
// Without vector code every pixel takes blend_packed.
template <int N> struct PackedLanes {
    explicit PackedLanes(const PackedChannels<N> &) {}
};
template <int N> bool blend_packed_row_vector(Uint16 *, int, const PackedLanes<N> &) {
    return false;
}
#endif

template <int N> class PackedPlan final : public RowPlan<PackedPlan<N>> {
  public:
    explicit PackedPlan(const PackedChannels<N> &k) : k_(k), lanes_(k) {}

    void row(Uint8 *row, int width) {
        Uint16 *p = reinterpret_cast<Uint16 *>(row);
        if (kVectorCode && blend_packed_row_vector(p, width, lanes_))
            return;
        for (int i = 0; i < width; ++i)
            p[i] = blend_packed(p[i], k_);
    }

  private:
    PackedChannels<N> k_;
    PackedLanes<N> lanes_;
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
    return place<PackedPlan<N>>(room, k);
}

AreaBlender::Plan *packed_16(void *room, SDL_PixelFormat *f, Uint32 colour, int alpha) {
    if (f->BytesPerPixel != 2)
        return nullptr;
    return f->Amask == 0 ? packed_16<3>(room, f, colour, alpha)
                         : packed_16<4>(room, f, colour, alpha);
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
    // 2 bytes with contiguous masks of at most 8 bits (5-6-5, 5-5-5, 4-4-4-4).
    packed_16,
};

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
