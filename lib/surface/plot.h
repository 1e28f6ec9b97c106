/*
 * Plotters: one pixel at a time, with everything that is the same for every
 * pixel of a figure decided once per call.
 *
 * A figure that cannot be clipped as a whole (a blended or anti-aliased line,
 * a ring, a curve) is drawn point by point, and each point must be clipped on
 * its own. Doing that through dux_StorePixel or dux_StorePixelAlpha costs a
 * depth dispatch, a clip-rectangle read and, for blends, a blender set-up per
 * pixel. A plotter is built once, inside the per-depth kernel, from the
 * surface's pixels, pitch and clip rectangle and the colour or the figure's
 * blending kit (blend_kit.h); its call then costs one clip test and one store
 * or blend:
 *
 *   StorePlot<Px>   plot(x, y)          exactly the pixel of dux_StorePixel
 *   KitPlot<Kit>    plot(x, y, alpha)   exactly the pixel of
 *                                       dux_StorePixelAlpha, the colour stored
 *                                       unchanged at alpha 255
 *                   plot(x, y)          the same at the kit's one alpha
 *
 * Plotters never lock or refresh: they are the inside of a primitive that
 * already follows the drawing convention.
 */
#ifndef DUX_SURFACE_PLOT_H
#define DUX_SURFACE_PLOT_H

#include <SDL.h>

#include "surface/blend_kit.h"
#include "surface/clip.h"
#include "surface/depth.h"

namespace dux::detail {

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
    int pitch() const { return pitch_; }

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

template <class Kit> class KitPlot {
  public:
    KitPlot(SDL_Surface *s, const Kit &kit) : target_(s), kit_(kit) {}
    KitPlot(const PlotTarget &target, const Kit &kit) : target_(target), kit_(kit) {}

    void operator()(int x, int y, Uint8 alpha) const {
        if (target_.inside(x, y))
            kit_.blend(address(x, y), alpha);
    }
    void operator()(int x, int y) const {
        if (target_.inside(x, y))
            kit_.blend(address(x, y));
    }
    const PlotTarget &target() const { return target_; }

  private:
    Uint8 *address(int x, int y) const { return target_.address<typename Kit::Depth>(x, y); }
    PlotTarget target_;
    Kit kit_;
};

// Calls kernel(plot) with the store plotter of the surface's depth and the
// colour; returns false, calling nothing, for a depth the library cannot
// write.
template <class Kernel> bool with_store_plot(SDL_Surface *s, Uint32 colour, Kernel &&kernel) {
    return with_depth(s->format, [&](auto px) { kernel(StorePlot<decltype(px)>(s, px, colour)); });
}

// Calls kernel(plot) with the plotter of a figure whose points each carry
// their own alpha; false, calling nothing, for a depth the library cannot
// write.
template <class Kernel> bool with_rim_plot(SDL_Surface *s, Uint32 colour, Kernel &&kernel) {
    return with_rim_kit(s, colour, [&](const auto &kit) { kernel(KitPlot(s, kit)); });
}

} // namespace dux::detail

#endif
