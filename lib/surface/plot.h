/*
 * Plotters: one pixel at a time, with everything that is the same for every
 * pixel of a figure decided once per call.
 *
 * A figure that cannot be clipped as a whole (a blended or anti-aliased line,
 * a ring, a curve) is drawn point by point, and each point must be clipped on
 * its own. Doing that through dux_StorePixel or dux_StorePixelAlpha costs a
 * depth dispatch, a clip-rectangle read and, for blends, a blender set-up per
 * pixel. A plotter is built once, inside the per-depth kernel, from the
 * surface's pixels, pitch and clip rectangle and the colour; its call then
 * costs one clip test and one store or blend:
 *
 *   StorePlot<Px>   plot(x, y)          exactly the pixel of dux_StorePixel
 *   BlendPlot<Px>   plot(x, y, alpha)   exactly the pixel of
 *                                       dux_StorePixelAlpha, the colour stored
 *                                       unchanged at alpha 255
 *   PaintPlot<Px>   store(x, y, colour) the same two, for figures whose colour
 *                   blend(x, y, colour, alpha)     changes from point to point
 *
 * Plotters never lock or refresh: they are the inside of a primitive that
 * already follows the drawing convention. with_plotters() picks the depth once
 * and hands both plotters of that depth to the caller's kernel.
 */
#ifndef DUX_PRIMITIVES_PLOT_H
#define DUX_PRIMITIVES_PLOT_H

#include <SDL.h>

#include <utility>

#include "surface/blend.h"
#include "surface/blend_fixed.h"
#include "surface/clip.h"
#include "surface/depth.h"

namespace dux::detail {

// One pixel at `alpha` through `blend`: the colour is stored as it is at
// 255, where the blend, dividing by 256, would stop one step short of it.
template <class Px, class Blender>
inline void store_or_blend(Px px, Uint8 *p, Uint32 colour, const Blender &blend, Uint8 alpha) {
    if (alpha == 255)
        px.store(p, colour);
    else
        blend(p, alpha);
}

// Pixel addressing and the clip test shared by both plotters.
class PlotTarget {
  public:
    explicit PlotTarget(SDL_Surface *s)
        : pixels_(static_cast<Uint8 *>(s->pixels)), pitch_(s->pitch), clip_(clip_box_of(s)) {}

    bool inside(int x, int y) const { return clip_.contains(x, y); }
    template <class Px> Uint8 *address(int x, int y) const {
        return pixels_ + static_cast<long>(y) * pitch_ + static_cast<long>(x) * Px::kBytes;
    }
    const Box &clip() const { return clip_; }

  private:
    Uint8 *pixels_;
    int pitch_;
    Box clip_;
};

template <class Px> class StorePlot {
  public:
    StorePlot(SDL_Surface *s, Px px, Uint32 colour) : target_(s), px_(px), colour_(colour) {}

    void operator()(int x, int y) const {
        if (target_.inside(x, y))
            px_.store(target_.address<Px>(x, y), colour_);
    }
    const PlotTarget &target() const { return target_; }

  private:
    PlotTarget target_;
    Px px_;
    Uint32 colour_;
};

template <class Px>
using GeneralBlender =
    decltype(blender_for(std::declval<Px>(), std::declval<SDL_PixelFormat *>(), Uint32{}));

// Blender: blend.h's for the depth, or a blend_fixed.h one for the format.
template <class Px, class Blender = GeneralBlender<Px>> class BlendPlot {
  public:
    BlendPlot(SDL_Surface *s, Px px, Uint32 colour)
        : target_(s), px_(px), colour_(colour), blender_(blender_for(px, s->format, colour)) {}
    BlendPlot(SDL_Surface *s, Px px, Uint32 colour, Blender blender)
        : target_(s), px_(px), colour_(colour), blender_(blender) {}

    void operator()(int x, int y, Uint8 alpha) const {
        if (!target_.inside(x, y))
            return;
        store_or_blend(px_, target_.address<Px>(x, y), colour_, blender_, alpha);
    }
    const PlotTarget &target() const { return target_; }

  private:
    PlotTarget target_;
    Px px_;
    Uint32 colour_;
    Blender blender_;
};

template <class Px> class PaintPlot {
  public:
    PaintPlot(SDL_Surface *s, Px px) : target_(s), px_(px), format_(s->format) {}

    void store(int x, int y, Uint32 colour) const {
        if (target_.inside(x, y))
            px_.store(target_.address<Px>(x, y), colour);
    }
    void blend(int x, int y, Uint32 colour, Uint8 alpha) const {
        if (!target_.inside(x, y))
            return;
        // The blender is made only for a pixel that is blended.
        const auto blend = [&](Uint8 *p, int a) { blender_for(px_, format_, colour)(p, a); };
        store_or_blend(px_, target_.address<Px>(x, y), colour, blend, alpha);
    }
    const PlotTarget &target() const { return target_; }

  private:
    PlotTarget target_;
    Px px_;
    SDL_PixelFormat *format_;
};

// Calls kernel(store, blend) with the two plotters of the surface's depth and
// the colour, the blend plotter on the fastest exact blender for the format
// (blend_fixed.h); returns false, calling nothing, for a depth the library
// cannot write.
template <class Kernel> bool with_plotters(SDL_Surface *s, Uint32 colour, Kernel &&kernel) {
    return with_depth(s->format, [&](auto px) {
        using Px = decltype(px);
        with_blender(px, s->format, colour, [&](auto blender) {
            kernel(StorePlot<Px>(s, px, colour),
                   BlendPlot<Px, decltype(blender)>(s, px, colour, blender));
        });
    });
}

// Calls kernel(paint) with the colour-per-point plotter of the surface's
// depth; returns false, calling nothing, for a depth the library cannot write.
template <class Kernel> bool with_paint_plot(SDL_Surface *s, Kernel &&kernel) {
    return with_depth(s->format, [&](auto px) { kernel(PaintPlot<decltype(px)>(s, px)); });
}

} // namespace dux::detail

#endif
