// The gallery poster: one tile per drawing operation.
#include "poster.h"

#include <cmath>
#include <string>

namespace gallery {

namespace {

// The figure part of a tile, below its label band. Drawing is clipped to
// the whole tile, so figures that reach past it show their clipped edges.
struct Area {
    // Figure rectangle in poster coordinates: x and y are its top-left pixel, w and h its size. cx
    // and cy round down, so x = 10, w = 7 gives cx() = 13.
    int x, y, w, h;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// Plain narrowing casts with no clamping: a value past the target range wraps, so u8(256) is 0.
// Callers keep their arithmetic in range, for example alphas up to 64 + 15 * 12 = 244.
Sint16 s16(int v) { return static_cast<Sint16>(v); }
Uint8 u8(int v) { return static_cast<Uint8>(v); }

// A colour wheel of n steps: red, yellow, green, cyan, blue, magenta.
SDL_Color hue(int i, int n) {
    // h places step i on a scale of 0 to 1535, split into six bands of 256; part is the position
    // inside the band and ramps one channel. Example: i = 3, n = 12 gives h = 384, band 1, part
    // 128, so the colour is (127, 255, 0). i % n keeps h below 1536, so the default case only sees
    // band 5. n must not be zero.
    const int h = (i % n) * 1536 / n, part = h % 256;
    switch (h / 256) {
    case 0:
        return {255, u8(part), 0, 0};
    case 1:
        return {u8(255 - part), 255, 0, 0};
    case 2:
        return {0, 255, u8(part), 0};
    case 3:
        return {0, u8(255 - part), 255, 0};
    case 4:
        return {u8(part), 0, 255, 0};
    default:
        return {255, 0, u8(255 - part), 0};
    }
}

// Vertical bars of white, red, green and blue under the blended figures, so
// that what alpha does to each background can be seen.
void bars(SDL_Surface *s, const Area &a) {
    // The fourth field of each SDL_Color is unused here and left at 0.
    const SDL_Color colours[] = {
        {200, 200, 200, 0}, {170, 30, 30, 0}, {30, 150, 30, 0}, {40, 40, 190, 0}};
    for (int i = 0; i < 4; ++i) {
        // Each bar is a.w / 4 wide, rounded down, so up to three columns at the right stay
        // uncovered. With a.w = 153 the bars start at 0, 38, 76 and 114, and column 152 keeps the
        // tile's background.
        SDL_Rect r{s16(a.x + i * a.w / 4), s16(a.y), static_cast<Uint16>(a.w / 4),
                   static_cast<Uint16>(a.h)};
        // SDL_MapRGB packs the colour for the surface's own format, so the same bars come out
        // right on the 32-bit and on the 16-bit poster.
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, colours[i].r, colours[i].g, colours[i].b));
    }
}

// ---- Pixels and lines ------------------------------------------------------

void pixel(SDL_Surface *s, const Area &a, const Fonts &) {
    // Only every third pixel in each direction is set, leaving gaps so single pixels can be seen.
    // The colour index x + y is reduced modulo a.w inside hue, so the wheel repeats along diagonal
    // bands.
    for (int y = 0; y < a.h; y += 3)
        for (int x = 0; x < a.w; x += 3) {
            const SDL_Color c = hue(x + y, a.w);
            dux_DrawPixelRgb(s, a.x + x, a.y + y, c.r, c.g, c.b);
        }
}

void pixel_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    // The bars must be drawn first, because the blended pixels below mix with whatever is already
    // on the surface.
    bars(s, a);
    // Only pixels with x + y even are drawn, a checkerboard. Alpha runs from 0 on row 0 to 255 on
    // row a.h - 1, so the area needs more than one row to avoid dividing by zero.
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if ((x + y) % 2 == 0)
                dux_DrawPixelAlphaRgb(s, a.x + x, a.y + y, 255, 255, 0, u8(y * 255 / (a.h - 1)));
}

void axis_lines(SDL_Surface *s, const Area &a, const Fonts &) {
    // Twelve nested pairs. Horizontal line i loses 3 pixels at each end per step and sits 6 rows
    // below the one before it. Vertical line i stands 9 columns right of the one before it and
    // spans the full height less 4 pixels at each end. Both take hue i of 12.
    for (int i = 0; i < 12; ++i) {
        const SDL_Color c = hue(i, 12);
        dux_HorizLineRgb(s, s16(a.x + 4 + i * 3), s16(a.x + a.w - 5 - i * 3), s16(a.y + 2 + i * 6),
                         c.r, c.g, c.b);
        dux_VertLineRgb(s, s16(a.x + 6 + i * 9), s16(a.y + 4), s16(a.y + a.h - 5), c.r, c.g, c.b);
    }
}

// A fan of n spokes of length r around the figure's centre; `draw` gets the
// end points and the spoke's number.
template <class Draw> void fan(const Area &a, int n, int r, Draw draw) {
    // Entries are percentages of the spoke length r, one for each of 16 directions. x reads entry
    // k, and y reads the entry 12 places further on, modulo 16. k = 0 gives (100, 0), a spoke to
    // the right. k = 4 gives (0, 100), a spoke straight down, since y grows downward.
    static const int kDx[] = {100,  92,  71,  38,  0, -38, -71, -92,
                              -100, -92, -71, -38, 0, 38,  71,  92};
    for (int i = 0; i < n; ++i) {
        // Maps spoke i onto the 16 table entries: with n = 8 every second entry is used, with n =
        // 16 every entry.
        const int k = i * 16 / n;
        // Integer division truncates toward zero. With r = 34 and an entry of 38, the offset is
        // 1292 / 100 = 12 pixels.
        draw(s16(a.cx()), s16(a.cy()), s16(a.cx() + kDx[k] * r / 100),
             s16(a.cy() + kDx[(k + 12) % 16] * r / 100), i);
    }
}

// Sixteen spokes of length 34, each in its own hue, all from the figure's centre.
void segment(SDL_Surface *s, const Area &a, const Fonts &) {
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        const SDL_Color c = hue(i, 16);
        dux_SegmentRgb(s, x1, y1, x2, y2, c.r, c.g, c.b);
    });
}

void segment_clipped(SDL_Surface *s, const Area &a, const Fonts &) {
    // Length 90 carries the spokes past the tile. draw_tile has set the clip rectangle to the
    // tile, so the library cuts them at its edges.
    fan(a, 16, 90, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        const SDL_Color c = hue(i, 16);
        dux_SegmentRgb(s, x1, y1, x2, y2, c.r, c.g, c.b);
    });
}

void segment_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        // White spokes whose alpha grows by 12 per spoke, from 64 on spoke 0 to 244 on spoke 15.
        dux_SegmentAlphaRgb(s, x1, y1, x2, y2, 255, 255, 255, u8(64 + i * 12));
    });
}

void smooth_segment(SDL_Surface *s, const Area &a, const Fonts &) {
    // The same fan and colours as segment, so the plain and the anti-aliased lines can be compared
    // tile to tile.
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        const SDL_Color c = hue(i, 16);
        dux_SmoothSegmentRgb(s, x1, y1, x2, y2, c.r, c.g, c.b);
    });
}

// ---- Boxes and gradient lines ----------------------------------------------

void box(SDL_Surface *s, const Area &a, const Fonts &) {
    // Nine outlines, each inset 4 pixels further on every side than the one before. Box 8 runs
    // from a.x + 36 to a.x + a.w - 37.
    for (int i = 0; i < 9; ++i) {
        const SDL_Color c = hue(i, 9);
        dux_BoxRgb(s, s16(a.x + 4 + i * 4), s16(a.y + 2 + i * 4), s16(a.x + a.w - 5 - i * 4),
                   s16(a.y + a.h - 3 - i * 4), c.r, c.g, c.b);
    }
}

void filled_box(SDL_Surface *s, const Area &a, const Fonts &) {
    // A 4 by 6 grid of cells, 19 pixels across and 17 down; hue index row * 6 + col over 24 goes
    // once round the wheel. Width shrinks with the column, 16 pixels at col 0 and 11 at col 5.
    // Height shrinks with the row, 14 rows at row 0 and 11 at row 3.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            const SDL_Color c = hue(row * 6 + col, 24);
            const int x = a.x + 4 + col * 19, y = a.y + 2 + row * 17;
            // Corners in either order draw the same box.
            dux_FilledBoxRgb(s, s16(x + 15), s16(y + 13 - row), s16(x + col), s16(y), c.r, c.g,
                             c.b);
        }
}

void box_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Six yellow outlines at alpha 160, each 55 pixels wide and 37 tall, stepped 8 right and 5
    // down. Where two outlines cross, the pixel is blended twice and comes out stronger.
    for (int i = 0; i < 6; ++i)
        dux_BoxAlphaRgb(s, s16(a.x + 6 + i * 8), s16(a.y + 4 + i * 5), s16(a.x + 60 + i * 8),
                        s16(a.y + 40 + i * 5), 255, 255, 0, 160);
}

void filled_box_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Three squares at alpha 128, drawn red, then green, then blue; each blend goes over the
    // result of the ones before it. The region from x + 44 to x + 70 and y + 32 to y + 46 is
    // covered by all three.
    dux_FilledBoxAlphaRgb(s, s16(a.x + 8), s16(a.y + 6), s16(a.x + 70), s16(a.y + 46), 255, 0, 0,
                          128);
    dux_FilledBoxAlphaRgb(s, s16(a.x + 44), s16(a.y + 20), s16(a.x + 110), s16(a.y + 66), 0, 255,
                          0, 128);
    dux_FilledBoxAlphaRgb(s, s16(a.x + 26), s16(a.y + 32), s16(a.x + 90), s16(a.y + 70), 0, 0, 255,
                          128);
}

void axis_lines_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Nine black horizontal and nine white vertical lines. Alpha rises by 26 per pair, from 40 to
    // 248, and each crossing is blended once by each line.
    for (int i = 0; i < 9; ++i) {
        dux_HorizLineAlphaRgb(s, s16(a.x), s16(a.x + a.w - 1), s16(a.y + 4 + i * 8), 0, 0, 0,
                              u8(40 + i * 26));
        dux_VertLineAlphaRgb(s, s16(a.x + 6 + i * 13), s16(a.y), s16(a.y + a.h - 1), 255, 255, 255,
                             u8(40 + i * 26));
    }
}

void gradient_segment(SDL_Surface *s, const Area &a, const Fonts &) {
    // Each spoke pairs white with the spoke's hue; the first three colour arguments are white and
    // the last three the hue.
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        const SDL_Color c = hue(i, 16);
        dux_GradientSegment(s, x1, y1, x2, y2, 255, 255, 255, c.r, c.g, c.b);
    });
}

void smooth_gradient_segment(SDL_Surface *s, const Area &a, const Fonts &) {
    // The same fan and colours as gradient_segment, for comparison with its anti-aliased form.
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        const SDL_Color c = hue(i, 16);
        dux_SmoothGradientSegment(s, x1, y1, x2, y2, 255, 255, 255, c.r, c.g, c.b);
    });
}

// ---- Circles ---------------------------------------------------------------

// Concentric figures, radius 2 to 32 in steps of 5.
template <class Draw> void rings(const Area &a, Draw draw) {
    // Radii 32, 27, 22, 17, 12, 7 and 2, largest first, each in hue i of 7.
    for (int i = 0; i < 7; ++i)
        draw(s16(a.cx()), s16(a.cy()), 32 - i * 5, hue(i, 7));
}

void ring(SDL_Surface *s, const Area &a, const Fonts &) {
    // Each ring keeps the hue that rings hands it.
    rings(a,
          [&](Sint16 x, Sint16 y, int r, SDL_Color c) { dux_RingRgb(s, x, y, r, c.r, c.g, c.b); });
}

// Discs in a row, the last cut by the tile's right edge.
void disc(SDL_Surface *s, const Area &a, const Fonts &) {
    // Centres step 26 pixels to the right and alternate between 20 and 50 below the area's top.
    // Radii grow by 3, from 6 to 18, so the last disc, centred at a.x + 112, reaches a.x + 130.
    for (int i = 0; i < 5; ++i) {
        const SDL_Color c = hue(i, 5);
        dux_DiscRgb(s, s16(a.x + 8 + i * 26), s16(a.y + 20 + (i % 2) * 30), 6 + i * 3, c.r, c.g,
                    c.b);
    }
}

void ring_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // The hue from rings is ignored: every ring is white at alpha 128, so only the blend shows.
    rings(a, [&](Sint16 x, Sint16 y, int r, SDL_Color) {
        dux_RingAlphaRgb(s, x, y, r, 255, 255, 255, 128);
    });
}

void disc_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Three discs of radius 24 set around the centre, red and green side by side, blue below.
    // Their shared middle is blended by all three.
    dux_DiscAlphaRgb(s, s16(a.cx() - 14), s16(a.cy() - 8), 24, 255, 0, 0, 128);
    dux_DiscAlphaRgb(s, s16(a.cx() + 14), s16(a.cy() - 8), 24, 0, 255, 0, 128);
    dux_DiscAlphaRgb(s, s16(a.cx()), s16(a.cy() + 14), 24, 0, 0, 255, 128);
}

void smooth_ring(SDL_Surface *s, const Area &a, const Fonts &) {
    // The same rings and hues as ring, drawn anti-aliased.
    rings(a, [&](Sint16 x, Sint16 y, int r, SDL_Color c) {
        dux_SmoothRingRgb(s, x, y, r, c.r, c.g, c.b);
    });
}

void smooth_disc(SDL_Surface *s, const Area &a, const Fonts &) {
    // The same layout and hues as disc, drawn anti-aliased.
    for (int i = 0; i < 5; ++i) {
        const SDL_Color c = hue(i, 5);
        dux_SmoothDiscRgb(s, s16(a.x + 8 + i * 26), s16(a.y + 20 + (i % 2) * 30), 6 + i * 3, c.r,
                          c.g, c.b);
    }
}

void smooth_ring_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Yellow at alpha 160 over the bars, the hue from rings unused.
    rings(a, [&](Sint16 x, Sint16 y, int r, SDL_Color) {
        dux_SmoothRingAlphaRgb(s, x, y, r, 255, 255, 0, 160);
    });
}

// ---- Ellipses --------------------------------------------------------------

// Ellipses around the centre, from wide and flat to tall and narrow.
template <class Draw> void ovals(const Area &a, Draw draw) {
    // The horizontal radius falls by 10, from 54 to 4, while the vertical one rises by 6, from 6
    // to 36.
    for (int i = 0; i < 6; ++i)
        draw(s16(a.cx()), s16(a.cy()), 54 - i * 10, 6 + i * 6, hue(i, 6));
}

void oval(SDL_Surface *s, const Area &a, const Fonts &) {
    ovals(a, [&](Sint16 x, Sint16 y, int rx, int ry, SDL_Color c) {
        dux_OvalRgb(s, x, y, rx, ry, c.r, c.g, c.b);
    });
}

void filled_oval(SDL_Surface *s, const Area &a, const Fonts &) {
    // Each radius is halved and widened by 4: i = 0 gives 31 by 7, i = 5 gives 6 by 22.
    ovals(a, [&](Sint16 x, Sint16 y, int rx, int ry, SDL_Color c) {
        dux_FilledOvalRgb(s, x, y, rx / 2 + 4, ry / 2 + 4, c.r, c.g, c.b);
    });
    // Centred on the corner just past the area's bottom-right, which lies outside the tile's clip
    // rectangle, so only the oval's upper-left quarter is drawn.
    dux_FilledOvalRgb(s, s16(a.x + a.w), s16(a.y + a.h), 30, 14, 255, 255, 255); // clipped
}

void oval_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    ovals(a, [&](Sint16 x, Sint16 y, int rx, int ry, SDL_Color) {
        // White at alpha 128 for every oval; the overlaps near the centre are blended more than
        // once.
        dux_OvalAlphaRgb(s, x, y, rx, ry, 255, 255, 255, 128);
    });
}

void filled_oval_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // A wide yellow oval and a tall magenta one crossing at the centre, each at alpha 128; the
    // crossing is blended by both.
    dux_FilledOvalAlphaRgb(s, s16(a.cx()), s16(a.cy()), 50, 14, 255, 255, 0, 128);
    dux_FilledOvalAlphaRgb(s, s16(a.cx()), s16(a.cy()), 16, 34, 255, 0, 255, 128);
}

void smooth_oval(SDL_Surface *s, const Area &a, const Fonts &) {
    // The same ovals and hues as oval, drawn anti-aliased.
    ovals(a, [&](Sint16 x, Sint16 y, int rx, int ry, SDL_Color c) {
        dux_SmoothOvalRgb(s, x, y, rx, ry, c.r, c.g, c.b);
    });
}

void smooth_filled_oval(SDL_Surface *s, const Area &a, const Fonts &) {
    // Two overlapping ovals drawn over the plain tile background with no bars, orange on the left
    // and blue to the right and lower.
    dux_SmoothFilledOvalRgb(s, s16(a.cx() - 22), s16(a.cy()), 30, 20, 255, 128, 0);
    dux_SmoothFilledOvalRgb(s, s16(a.cx() + 30), s16(a.cy() + 6), 16, 30, 0, 160, 255);
}

void smooth_oval_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Yellow at alpha 160 for every oval, the hue from ovals unused.
    ovals(a, [&](Sint16 x, Sint16 y, int rx, int ry, SDL_Color) {
        dux_SmoothOvalAlphaRgb(s, x, y, rx, ry, 255, 255, 0, 160);
    });
}

// ---- Curves and the seed fill ----------------------------------------------

// An S curve and a loop, both from the left edge to the right.
template <class Draw> void bezier(const Area &a, Draw draw) {
    // Both curves run from the left side to the right. In the S curve the first control point lies
    // 40 above the area and the second 40 below it, which pulls the curve up and then down. In the
    // loop the control points are swapped across, the first far right and the second far left, so
    // the curve crosses itself. The last argument, 0 or 1, tells the two apart.
    draw(s16(a.x + 4), s16(a.y + a.h - 6), s16(a.x + 40), s16(a.y - 40), s16(a.x + 80),
         s16(a.y + a.h + 40), s16(a.x + a.w - 5), s16(a.y + 6), 0);
    draw(s16(a.x + 4), s16(a.y + 10), s16(a.x + a.w + 60), s16(a.y + a.h + 10), s16(a.x - 60),
         s16(a.y + a.h + 10), s16(a.x + a.w - 5), s16(a.y + 10), 1);
}

void curve(SDL_Surface *s, const Area &a, const Fonts &) {
    bezier(a, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3, Sint16 x4,
                  Sint16 y4, int i) {
        // hue(0, 6) is red and hue(3, 6) is cyan, so the two curves differ in colour.
        const SDL_Color c = hue(i * 3, 6);
        dux_CurveRgb(s, x1, y1, x2, y2, x3, y3, x4, y4, 5, c.r, c.g, c.b);
    });
}

void curve_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    bezier(a, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3, Sint16 x4,
                  Sint16 y4, int) {
        // White at alpha 128 for both curves.
        dux_CurveAlphaRgb(s, x1, y1, x2, y2, x3, y3, x4, y4, 5, 255, 255, 255, 128);
    });
}

void smooth_curve(SDL_Surface *s, const Area &a, const Fonts &) {
    bezier(a, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3, Sint16 x4,
                  Sint16 y4, int i) {
        // The same colours as curve, drawn anti-aliased.
        const SDL_Color c = hue(i * 3, 6);
        dux_SmoothCurveRgb(s, x1, y1, x2, y2, x3, y3, x4, y4, 5, c.r, c.g, c.b);
    });
}

void smooth_curve_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    bezier(a, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Sint16 x3, Sint16 y3, Sint16 x4,
                  Sint16 y4, int) {
        // Yellow at alpha 160 for both curves.
        dux_SmoothCurveAlphaRgb(s, x1, y1, x2, y2, x3, y3, x4, y4, 5, 255, 255, 0, 160);
    });
}

void gradient_segment_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        // Each spoke pairs white with black; alpha rises by 10 per spoke, from 96 to 246.
        dux_GradientSegmentAlpha(s, x1, y1, x2, y2, 255, 255, 255, 0, 0, 0, u8(96 + i * 10));
    });
}

// An irregular region, a ring and a wedge cut by a fan, filled from one seed
// inside and one outside; the fill stops at diagonal gaps.
void seed_fill(SDL_Surface *s, const Area &a, const Fonts &) {
    // Every outline must be in place before the fills, because each fill spreads only as far as
    // the white pixels around its seed. The oval, eight spokes of length 28 and a small ring at cx
    // + 30 make the boundaries.
    dux_OvalRgb(s, s16(a.cx()), s16(a.cy()), 50, 30, 255, 255, 255);
    fan(a, 8, 28, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int) {
        dux_SegmentRgb(s, x1, y1, x2, y2, 255, 255, 255);
    });
    dux_RingRgb(s, s16(a.cx() + 30), s16(a.cy()), 8, 255, 255, 255);
    const SDL_Color inside = hue(0, 6), around = hue(4, 6);
    // Red, hue(0, 6), filled from a seed between the spokes inside the oval.
    dux_SeedFillRgb(s, a.cx() + 12, a.cy() - 4, inside.r, inside.g, inside.b);
    // hue(4, 6) is (0, 0, 255); a third of each channel gives a dark blue (0, 0, 85), seeded at
    // the figure's top-left corner outside the oval.
    dux_SeedFillRgb(s, a.x + 1, a.y + 1, around.r / 3, around.g / 3, around.b / 3);
}

void smooth_gradient_segment_alpha(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    fan(a, 16, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        // Each spoke pairs black with the spoke's hue, at a fixed alpha of 192.
        const SDL_Color c = hue(i, 16);
        dux_SmoothGradientSegmentAlpha(s, x1, y1, x2, y2, 0, 0, 0, c.r, c.g, c.b, 192);
    });
}

// ---- Text, text objects, sprites and points of one's own
// ----------------------------------------

void bitmap_text(SDL_Surface *s, const Area &a, const Fonts &f) {
    // The plain font uses the bitmap file as loaded, while the label font is the recoloured copy.
    // Lines sit 14 pixels apart, and the printf form formats through the label font.
    dux_BitmapTextOut(s, f.plain, "The quick brown", a.x + 4, a.y + 6);
    dux_BitmapTextOut(s, f.plain, "fox jumps over", a.x + 4, a.y + 20);
    dux_BitmapPrintf(s, f.labels, a.x + 4, a.y + 34, "%d lazy dogs", 42);
    dux_BitmapTextOut(s, f.plain, "cut at the edge", a.x + 30, a.y + 54);
}

// The outline engine's mode is set by mode() before the writes. The three lines share one font and
// differ in position, colours and the last value, 255 for the first two and 128 for the third.
void outline_text(SDL_Surface *s, const Area &a, const Fonts &f, void (*mode)(void),
                  const char *name) {
    bars(s, a);
    mode();
    dux_OutlineWriteLatin1Rgb(s, f.outline, name, s16(a.x + 4), s16(a.y + 20), 255, 255, 255, 0, 0,
                              0, 255);
    dux_OutlineWriteLatin1Rgb(s, f.outline, "Dux Ag", s16(a.x + 4), s16(a.y + 44), 255, 255, 0, 0,
                              0, 128, 255);
    dux_OutlineWriteLatin1Rgb(s, f.outline, "level 128", s16(a.x + 4), s16(a.y + 66), 0, 255, 255,
                              0, 0, 0, 128);
    // Restores shaded mode whatever mode this tile chose, so the tiles drawn after it, and the
    // title of the next poster, start from shaded mode.
    dux_OutlineShadedMode();
}

void outline_solid(SDL_Surface *s, const Area &a, const Fonts &f) {
    // These three entries differ only in the mode function they pass and the word written first.
    outline_text(s, a, f, dux_OutlineSolidMode, "solid");
}
void outline_shaded(SDL_Surface *s, const Area &a, const Fonts &f) {
    outline_text(s, a, f, dux_OutlineShadedMode, "shaded");
}
void outline_blended(SDL_Surface *s, const Area &a, const Fonts &f) {
    outline_text(s, a, f, dux_OutlineBlendedMode, "blended");
}

// Text objects render once and are then blitted like any surface shape; the
// cursor glyph shows where typing would go.
void text_object(SDL_Surface *s, const Area &a, const Fonts &f) {
    // Both text objects are locals: each paints once onto the poster and is destroyed when the
    // function returns. The font and the cursor must be set before paint.
    dux_TextSurface plain(s, "bitmap text", s16(a.x + 4), s16(a.y + 6));
    plain.setBitmapFont(f.plain);
    plain.setCursorVisible(true);
    plain.paint();
    dux_TextSurface outline(s, "TrueType", s16(a.x + 4), s16(a.y + 26));
    // The outline object takes the outline font and two sets of colour values instead of a bitmap
    // font.
    outline.setOutlineFont(f.outline, 255, 200, 0, 0, 0, 0);
    outline.setCursorVisible(true);
    outline.paint();
}

// A screen sprite's frames, one painted after another along a strip: a bar
// turning an eighth of a turn per frame.
void sprite_strip(SDL_Surface *s, const Area &a, const Fonts &) {
    // Each frame is 21 by 21 pixels, at the poster's own depth and masks, whether that is 16 or 32
    // bits.
    constexpr int kFrames = 8, kSide = 21;
    // Zero-initialised, so any frame not created stays null. The final loop can then free all
    // eight, since SDL_FreeSurface does nothing with a null surface.
    SDL_Surface *frames[kFrames] = {};
    for (int i = 0; i < kFrames; ++i) {
        frames[i] = SDL_CreateRGBSurface(SDL_SWSURFACE, kSide, kSide, s->format->BitsPerPixel,
                                         s->format->Rmask, s->format->Gmask, s->format->Bmask, 0);
        // Stops at the first failure, which leaves that frame and every later one null.
        if (frames[i] == nullptr)
            break;
        const SDL_Color c = hue(i, kFrames);
        dux_FilledBoxRgb(frames[i], 0, 0, kSide - 1, kSide - 1, 40, 40, 60);
        // A fan over the 21 by 21 frame: centre (10, 10), spokes of length 10, so spoke 0 ends at
        // (20, 10), inside the frame. Only spokes i and i + 8 are drawn, which lie opposite each
        // other and make one bar through the centre.
        fan(Area{0, 0, kSide, kSide}, 16, 10,
            [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int k) {
                if (k == i || k == i + 8)
                    dux_SmoothSegmentRgb(frames[i], x1, y1, x2, y2, c.r, c.g, c.b);
            });
    }
    // Frames are created in order and creation stops at the first failure, so a non-null last
    // frame means all eight exist.
    if (frames[kFrames - 1] != nullptr) {
        // The sprite starts with frame 0; the other seven are added in order.
        dux_ssprite sprite(s, frames[0], s16(a.x + 2), s16(a.y + 10));
        for (int i = 1; i < kFrames; ++i)
            sprite.addFrame(frames[i]);
        // Sixteen paints on a grid 5 wide, 24 pixels apart: i = 7 lands in column 2, row 1, at
        // (a.x + 50, a.y + 26). stepFrames(1) after each paint moves the next placement on by one
        // frame.
        for (int i = 0; i < 2 * kFrames; ++i) {
            sprite.placeAt(s16(a.x + 2 + (i % 5) * 24), s16(a.y + 2 + (i / 5) * 24));
            sprite.paint();
            sprite.stepFrames(1);
        }
    }
    // The sprite went out of scope at the end of the if block, so it is gone before its frames are
    // freed.
    for (SDL_Surface *frame : frames)
        SDL_FreeSurface(frame);
}

// The Each forms hand every point to the caller: here each point of a fan
// becomes a small plus sign.
void plus_point(SDL_Surface *s, Sint16 x, Sint16 y, Uint32 colour) {
    // Sets the point itself and its four neighbours to the packed colour given by the caller.
    dux_StorePixel(s, x, y, colour);
    dux_StorePixel(s, x - 1, y, colour);
    dux_StorePixel(s, x + 1, y, colour);
    dux_StorePixel(s, x, y - 1, colour);
    dux_StorePixel(s, x, y + 1, colour);
}

void segment_each(SDL_Surface *s, const Area &a, const Fonts &) {
    // Eight spokes; each one's pixels reach plus_point instead of being stored directly, so each
    // line is drawn as a row of plus signs.
    fan(a, 8, 34, [&](Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, int i) {
        const SDL_Color c = hue(i, 8);
        dux_SegmentEachRgb(s, x1, y1, x2, y2, c.r, c.g, c.b, plus_point);
    });
}

// ---- Polygons --------------------------------------------------------------

// The n points of a star of `points` tips round the centre of `a`, reaching
// out to r and in to r * inner / 100, turned by `turn` / 64 of a tip.
struct Star {
    // Room for 24 points, enough for a star of up to 12 tips. n is the number of points actually
    // in use.
    Sint16 x[24], y[24];
    int n;
};
Star star(const Area &a, int points, int r, int inner, int turn = 0) {
    Star st{};
    // An outer tip at every even i and an inner point at every odd i.
    st.n = 2 * points;
    for (int i = 0; i < st.n; ++i) {
        // Subtracting half a turn's quarter puts i = 0 straight up, since y grows downward. Each
        // step of i moves round by half of one tip's share of the circle, and turn / 64 is added
        // to i before scaling.
        const double angle = (i + turn / 64.0) * 3.14159265358979 / points - 3.14159265358979 / 2;
        // Computed in double, so it is not truncated. For r = 36 and inner = 50 the inner points
        // sit 18 pixels out.
        const double reach = i % 2 ? r * inner / 100.0 : r;
        // std::lround rounds halves away from zero before the offset is cast back to Sint16.
        st.x[i] = s16(a.cx() + static_cast<int>(std::lround(reach * std::cos(angle))));
        st.y[i] = s16(a.cy() + static_cast<int>(std::lround(reach * std::sin(angle))));
    }
    return st;
}

// A pentagram drawn tip to every second tip, so its middle winds twice.
Star pentagram(const Area &a, int r) {
    Star st{};
    st.n = 5;
    for (int i = 0; i < 5; ++i) {
        // Each vertex is 4π/5 round from the last, skipping one tip, so the five points drawn in
        // order form the crossed star. Its y is lowered 2 pixels to centre the figure.
        const double angle = i * 4 * 3.14159265358979 / 5 - 3.14159265358979 / 2;
        st.x[i] = s16(a.cx() + static_cast<int>(std::lround(r * std::cos(angle))));
        st.y[i] = s16(a.cy() + 2 + static_cast<int>(std::lround(r * std::sin(angle))));
    }
    return st;
}

void polygon_even_odd(SDL_Surface *s, const Area &a, const Fonts &) {
    const Star st = pentagram(a, 34);
    // Under even-odd the middle pentagon, wound twice, is left unfilled.
    dux_FilledPolygonRgb(s, st.x, st.y, st.n, DUX_EVEN_ODD, 255, 200, 40);
}

void polygon_non_zero(SDL_Surface *s, const Area &a, const Fonts &) {
    const Star st = pentagram(a, 34);
    // Under non-zero the twice-wound middle is filled with the tips.
    dux_FilledPolygonRgb(s, st.x, st.y, st.n, DUX_NON_ZERO, 60, 200, 255);
}

// A fan of triangles round one centre, blended at alpha 160 over the bars:
// the shared edges show no seam, as each pixel is blended once.
void triangle_mesh(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // With inner = 100 the inner points reach as far as the tips, so all 12 points lie on a circle
    // of radius 34.
    const Star st = star(a, 6, 34, 100);
    for (int i = 0; i < st.n; ++i) {
        // j wraps to 0 after the last point, closing the fan with a triangle back to the first
        // point.
        const int j = (i + 1) % st.n;
        // Alternates hue(0, 6), red, with hue(1, 6), yellow, so neighbouring triangles differ.
        const SDL_Color c = hue(i % 2 ? 1 : 0, 6);
        dux_FilledTriangleAlphaRgb(s, s16(a.cx()), s16(a.cy()), st.x[i], st.y[i], st.x[j], st.y[j],
                                   c.r, c.g, c.b, 160);
    }
}

void smooth_polygon(SDL_Surface *s, const Area &a, const Fonts &) {
    // A seven-tip star, inner points at 45% of the radius, turned by 9/64.
    const Star st = star(a, 7, 34, 45, 9);
    dux_SmoothFilledPolygonRgb(s, st.x, st.y, st.n, DUX_NON_ZERO, 255, 120, 200);
    const Star small = star(a, 3, 14, 100, 5);
    // Only the first 3 of the small star's 6 points are passed, so it is drawn as a dark triangle
    // at alpha 200 over the larger star.
    dux_SmoothFilledPolygonAlphaRgb(s, small.x, small.y, 3, DUX_NON_ZERO, 40, 40, 40, 200);
}

// A small checker of hues, repeated across a star, then the star's outline.
void textured_polygon(SDL_Surface *s, const Area &a, const Fonts &) {
    // A 12 by 12 texture in four 6 by 6 quarters; i % 2 picks the column and i / 2 the row.
    SDL_Surface *texture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 12, 12, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    // Without the texture the tile keeps only its label.
    if (texture == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        const SDL_Color c = hue(i, 4);
        dux_FilledBoxRgb(texture, s16(i % 2 * 6), s16(i / 2 * 6), s16(i % 2 * 6 + 5),
                         s16(i / 2 * 6 + 5), c.r, c.g, c.b);
    }
    const Star st = star(a, 5, 36, 50);
    // The white outline is drawn after the fill so it lies on top of the textured edge.
    dux_TexturedPolygon(s, st.x, st.y, st.n, DUX_EVEN_ODD, texture, 3, 3);
    dux_PolygonRgb(s, st.x, st.y, st.n, 255, 255, 255);
    SDL_FreeSurface(texture);
}

// Triangles: plain, blended and anti-aliased outlines, the last cut by the
// tile's right edge.
void triangles(SDL_Surface *s, const Area &a, const Fonts &) {
    bars(s, a);
    // Three overlapping triangles left to right: white, yellow at alpha 160, and cyan
    // anti-aliased, which reaches a.x + 140.
    dux_TriangleRgb(s, s16(a.x + 6), s16(a.y + 66), s16(a.x + 30), s16(a.y + 4), s16(a.x + 46),
                    s16(a.y + 60), 255, 255, 255);
    dux_TriangleAlphaRgb(s, s16(a.x + 40), s16(a.y + 70), s16(a.x + 62), s16(a.y + 8),
                         s16(a.x + 86), s16(a.y + 50), 255, 255, 0, 160);
    dux_SmoothTriangleRgb(s, s16(a.x + 76), s16(a.y + 66), s16(a.x + 100), s16(a.y + 6),
                          s16(a.x + 140), s16(a.y + 40), 0, 255, 255);
}

// A zigzag as an open polyline, blended and anti-aliased.
void polylines(SDL_Surface *s, const Area &a, const Fonts &) {
    // Eight points 15 pixels apart, alternating between 8 and 32 pixels below the area's top.
    Sint16 x[8], y[8];
    for (int i = 0; i < 8; ++i) {
        x[i] = s16(a.x + 6 + i * 15);
        y[i] = s16(a.y + 8 + (i % 2) * 24);
    }
    dux_PolylineAlphaRgb(s, x, y, 8, 255, 200, 40, 200);
    // The same zigzag moved 34 pixels down for the second, anti-aliased line.
    for (Sint16 &v : y)
        v = s16(v + 34);
    dux_SmoothPolylineRgb(s, x, y, 8, 60, 200, 255);
}

// ---- The table -------------------------------------------------------------

struct Tile {
    // label only splits at the first '\n'.
    const char *label; // one or two lines, split at '\n'
    void (*draw)(SDL_Surface *, const Area &, const Fonts &);
};

// Row and column in this table decide where each tile lands: column * kTileW across and kTitleH +
// row * kTileH down.
const Tile kTiles[kRows][kColumns] = {
    {{"DrawPixel", pixel},
     {"DrawPixelAlpha", pixel_alpha},
     {"HorizLine\nVertLine", axis_lines},
     {"Segment", segment},
     {"Segment\nclipped at edges", segment_clipped},
     {"SegmentAlpha", segment_alpha},
     {"SmoothSegment", smooth_segment}},
    {{"Box", box},
     {"FilledBox", filled_box},
     {"BoxAlpha", box_alpha},
     {"FilledBoxAlpha", filled_box_alpha},
     {"HorizLineAlpha\nVertLineAlpha", axis_lines_alpha},
     {"GradientSegment", gradient_segment},
     {"SmoothGradient\nSegment", smooth_gradient_segment}},
    {{"Ring", ring},
     {"Disc", disc},
     {"RingAlpha", ring_alpha},
     {"DiscAlpha", disc_alpha},
     {"SmoothRing", smooth_ring},
     {"SmoothDisc", smooth_disc},
     {"SmoothRingAlpha", smooth_ring_alpha}},
    {{"Oval", oval},
     {"FilledOval", filled_oval},
     {"OvalAlpha", oval_alpha},
     {"FilledOvalAlpha", filled_oval_alpha},
     {"SmoothOval", smooth_oval},
     {"SmoothFilledOval", smooth_filled_oval},
     {"SmoothOvalAlpha", smooth_oval_alpha}},
    {{"Curve", curve},
     {"CurveAlpha", curve_alpha},
     {"SmoothCurve", smooth_curve},
     {"SmoothCurveAlpha", smooth_curve_alpha},
     {"GradientSegment\nAlpha", gradient_segment_alpha},
     {"SeedFill", seed_fill},
     {"SmoothGradient\nSegmentAlpha", smooth_gradient_segment_alpha}},
    {{"BitmapTextOut", bitmap_text},
     {"OutlineWrite\nsolid mode", outline_solid},
     {"OutlineWrite\nshaded mode", outline_shaded},
     {"OutlineWrite\nblended mode", outline_blended},
     {"TextSurface\ntext objects", text_object},
     {"ssprite\nframes in a strip", sprite_strip},
     {"SegmentEach\nown point function", segment_each}},
    {{"FilledPolygon\neven-odd", polygon_even_odd},
     {"FilledPolygon\nnon-zero", polygon_non_zero},
     {"FilledTriangle\nAlpha, a fan", triangle_mesh},
     {"SmoothFilled\nPolygon", smooth_polygon},
     {"TexturedPolygon", textured_polygon},
     {"Triangle, Alpha\nand Smooth", triangles},
     {"PolylineAlpha\nSmoothPolyline", polylines}},
};

void label(SDL_Surface *s, const Fonts &f, const char *text, int x, int y) {
    const std::string all(text);
    // With no '\n', cut is npos and substr(0, npos) is the whole label, so only one line is
    // written.
    const size_t cut = all.find('\n');
    dux_BitmapTextOut(s, f.labels, all.substr(0, cut).c_str(), x, y);
    if (cut != std::string::npos)
        dux_BitmapTextOut(s, f.labels, all.substr(cut + 1).c_str(), x, y + 10);
}

void draw_tile(SDL_Surface *s, const Fonts &f, const Tile &tile, int left, int top) {
    // One pixel of black between tiles, right and below.
    SDL_Rect whole{s16(left), s16(top), kTileW - 1, kTileH - 1};
    // Fills one pixel short of the tile's size in each direction, leaving a black edge from
    // new_poster's fill.
    SDL_FillRect(s, &whole, SDL_MapRGB(s->format, 24, 28, 36));
    // Clips both label and figure to the tile, so figures that reach out cannot paint over their
    // neighbours.
    SDL_SetClipRect(s, &whole);
    label(s, f, tile.label, left + 3, top + 1);
    // The figure starts 22 pixels below the tile's top, below the two label lines. Its height
    // kTileH - 23 ends on the same row as the filled rectangle.
    const Area figure{left, top + 22, kTileW - 1, kTileH - 23};
    tile.draw(s, figure, f);
    // Removes the clip so the next tile, and any drawing after the table, is not clipped.
    SDL_SetClipRect(s, nullptr);
}

} // namespace

bool open_fonts(Fonts &fonts, const char *bitmap_path, const char *outline_path) {
    // The plain font is opened straight from the file, keeping the image's own format.
    fonts.plain = dux_OpenBitmapFont(bitmap_path, DUX_FONT_KEYED | DUX_FONT_KEEP_FORMAT);
    // The labels' own copy, at 32 bits so it can be recoloured.
    SDL_Surface *image = SDL_LoadBMP(bitmap_path);
    // The 32-bit surface is made only when the bitmap loaded.
    SDL_Surface *wide = image == nullptr
                            ? nullptr
                            : SDL_CreateRGBSurface(SDL_SWSURFACE, image->w, image->h, 32, 0xFF0000,
                                                   0x00FF00, 0x0000FF, 0);
    if (wide != nullptr) {
        // The blit converts the loaded image into the 32-bit layout.
        SDL_BlitSurface(image, nullptr, wide, nullptr);
        // wide, unlike image, is not freed here; it goes to the font with DUX_FONT_ADOPT.
        fonts.labels =
            dux_CreateBitmapFont(wide, DUX_FONT_KEYED | DUX_FONT_KEEP_FORMAT | DUX_FONT_ADOPT);
        // Recolours the label font's glyphs to a light orange.
        dux_SetBitmapFontColour(fonts.labels, 255, 220, 120);
    }
    // Freeing a null surface does nothing, so this also covers a failed load.
    SDL_FreeSurface(image);
    // A zero return is taken as success; otherwise outline stays as it was.
    if (dux_OutlineEngineStart() == 0)
        fonts.outline = dux_OutlineOpenFile(outline_path, 13);
    if (fonts.plain != nullptr && fonts.labels != nullptr && fonts.outline != nullptr)
        return true;
    // Copies the error text first, because the close calls in close_fonts could overwrite SDL's
    // error message before the caller reads it.
    const std::string why = SDL_GetError();
    close_fonts(fonts);
    SDL_SetError("%s", why.c_str());
    return false;
}

void close_fonts(Fonts &fonts) {
    // Each close is called whether or not its font opened.
    dux_CloseBitmapFont(fonts.plain);
    dux_CloseBitmapFont(fonts.labels);
    dux_OutlineClose(fonts.outline);
    // Resets every field to its Fonts{} value after closing.
    fonts = Fonts{};
}

SDL_Surface *new_poster(int bits) {
    // 16 bits gives the 5-6-5 masks; any other value gives 32 bits with 8 bits a channel.
    SDL_Surface *s = bits == 16 ? SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 16, 0xF800,
                                                       0x07E0, 0x001F, 0)
                                : SDL_CreateRGBSurface(SDL_SWSURFACE, kWidth, kHeight, 32,
                                                       0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (s != nullptr)
        SDL_FillRect(s, nullptr, 0);
    return s;
}

void draw_poster(SDL_Surface *poster, const Fonts &fonts) {
    // The title goes first, at (6, 18), in whatever outline mode is current; the tiles start
    // kTitleH pixels below the top.
    dux_OutlineWriteLatin1Rgb(poster, fonts.outline, "dux: every drawing operation, one tile each",
                              6, 18, 255, 255, 255, 0, 0, 0, 255);
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col)
            draw_tile(poster, fonts, kTiles[row][col], col * kTileW, kTitleH + row * kTileH);
}

} // namespace gallery
