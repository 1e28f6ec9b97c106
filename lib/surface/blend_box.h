/*
 * Blending one colour into a whole box of pixels.
 *
 * Every pixel of the box moves towards the colour by alpha / 256 with the
 * exact per-depth blend of surface/blend.h, with no shortcut at alpha 255.
 * The box arrives already clipped, as a PixelArea: the address of its first
 * pixel, the distance in bytes from one row to the next, and its size. The
 * kernels below never see a surface, a clip rectangle or a lock, and cannot
 * fail.
 *
 * Two paths compute the same bits:
 *   - the generic path, for every format the library writes, runs
 *     blender_for() on every pixel of palette and 3-byte formats, and on 2-
 *     and 4-byte ones the same blend as a weighted sum over the format's own
 *     masks, with no fixed layout and no vector code;
 *   - the fast paths, one per family of common formats, restate the same
 *     arithmetic in a form the compiler turns into vector code.
 * AreaBlender takes the kernel of the format's family (pixel_family.h) from
 * one table in blend_box.cpp: the fast one where the family has one and the
 * class allows it, the generic one otherwise (a DUX_GENERIC_ONLY build and a
 * GenericPathsOnly scope class every format generic). Both paths are exposed
 * so that tests can hold one against the other.
 */
#ifndef DUX_SURFACE_BLEND_BOX_H
#define DUX_SURFACE_BLEND_BOX_H

#include <SDL.h>

#include <cstddef>

#include "surface/clip.h"
#include "surface/pixel_family.h"

namespace dux::detail {

// A clipped box of pixels: every pixel lies inside the surface.
struct PixelArea {
    Uint8 *first; // the top left pixel
    int pitch;    // bytes from one row to the next
    int width;    // pixels per row, at least 1
    int height;   // rows, at least 1
};

// One row of a clipped area: `width` pixels (at least 1) from `first` on.
struct PixelRow {
    Uint8 *first;
    int width;
};

// Blends one colour with one alpha into any number of areas of one format:
// the path, and the tables or lanes it works from, are chosen once, so that a
// figure drawn as many short spans pays for them once rather than per span.
class AreaBlender {
  public:
    enum class Paths {
        Best,        // a fast path where one fits and use_fast_paths() allows, else generic
        GenericOnly, // the generic path alone
        FastOnly,    // the fast path alone, whatever DUX_GENERIC_ONLY says; none if none fits
    };
    AreaBlender(SDL_PixelFormat *format, Uint32 colour, int alpha, Paths paths = Paths::Best);
    // For a format already classified; with `fast_only`, no plan where the
    // family has no fast path.
    AreaBlender(SDL_PixelFormat *format, const PixelClass &c, Uint32 colour, int alpha,
                bool fast_only = false);
    ~AreaBlender();
    AreaBlender(const AreaBlender &) = delete;
    AreaBlender &operator=(const AreaBlender &) = delete;

    // Blends every pixel of the area; nothing when there is no plan.
    void operator()(const PixelArea &area);
    // Blends `count` rows in order, as many one-row areas would be, with one
    // call into the plan for all of them.
    void rows(const PixelRow *rows, int count);
    // False only for FastOnly on a format no fast path serves.
    bool has_plan() const { return plan_ != nullptr; }

    struct Plan {
        virtual ~Plan() = default;
        virtual void blend(const PixelArea &area) = 0;
        virtual void blend_rows(const PixelRow *rows, int count) = 0;
    };

    // The room a plan is built in (the largest, the palette table, needs a
    // little over 512 bytes).
    static constexpr size_t kPlanRoom = 640;
    static constexpr size_t kPlanAlign = 16;

  private:
    alignas(kPlanAlign) unsigned char room_[kPlanRoom];
    Plan *plan_ = nullptr;
};

// The area of a box that clip_box() has accepted.
PixelArea area_of(SDL_Surface *s, const Box &clipped);

// The generic path alone. A depth other than 1 to 4 bytes is left untouched.
void blend_area_generic(SDL_PixelFormat *format, const PixelArea &area, Uint32 colour, int alpha);

// The fast path for the format, whatever DUX_GENERIC_ONLY says. Returns false,
// having written nothing, when no fast path fits the format.
bool blend_area_fast(SDL_PixelFormat *format, const PixelArea &area, Uint32 colour, int alpha);

} // namespace dux::detail

#endif
