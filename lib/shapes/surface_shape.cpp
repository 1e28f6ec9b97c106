/*
 * The surface shape: an image blitted at a position on a target, with the
 * memory of where it was painted last and the time before.
 *
 * Wrap-around. With the border (bx, by, bw, bh), a shape that sticks out on
 * one side is drawn in pieces, the part that sticks out appearing at the
 * opposite side. Horizontally:
 *
 *        bx                        bx + bw
 *        |                         |
 *     [LL|RRRRRRRRR]      ...   [LL]          x < bx: the image's left part
 *        column 2                column 1     LL goes to the right edge
 *
 * Column 1 always holds the image's left part and column 2 its right part;
 * rows do the same vertically, so a shape across a corner is four pieces.
 * keepInBorder jumps the shape across only once it is wholly outside, so the
 * pieces close up again smoothly as it moves on.
 *
 * Erasing works on the rectangle of the last paint, not on pos: a frame is
 * erase, move, paint, refresh, and the move comes between.
 */
#include "dux.h"
#include "shapes/display_route.h"

#include <algorithm>
#include <cstdlib>

namespace {

SDL_Rect sized(Sint16 x, Sint16 y, const SDL_Surface *image) {
    if (image == nullptr)
        return {x, y, 0, 0};
    return {x, y, static_cast<Uint16>(image->w), static_cast<Uint16>(image->h)};
}

// One axis of the split: the first and second span, or false when the
// rectangle does not stick out of the border on this axis.
struct Spans {
    int start1, len1, start2, len2;
};

bool split_axis(int at, int len, int border_at, int border_len, Spans &s) {
    const int border_end = border_at + border_len;
    if (border_at > at) {
        const int out = border_at - at;
        s = {border_end - out, out, border_at, std::abs(len - out)};
        return true;
    }
    if (at + len > border_end) {
        const int in = border_end - at;
        s = {at, in, border_at, std::abs(len - in)};
        return true;
    }
    s = {at, len, at, len};
    return false;
}

SDL_Rect rect(int x, int y, int w, int h) {
    return {static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
            static_cast<Uint16>(h)};
}

} // namespace

dux_surface::dux_surface(SDL_Surface *target_, SDL_Surface *image_, Sint16 x, Sint16 y)
    : pos(sized(x, y, image_)), last_drawn{0, 0, 0, 0}, prev_drawn{0, 0, 0, 0}, target(target_),
      image(image_), border(sized(0, 0, target_)), wrap_around(false) {}

dux_surface::~dux_surface() = default;

void dux_surface::setImage(SDL_Surface *surface) {
    image = surface;
    pos = sized(pos.x, pos.y, surface);
}

int dux_surface::splitAtBorder(const SDL_Rect &r, SDL_Rect pieces[4]) const {
    pieces[0] = r;
    if (!wrap_around)
        return 0;
    Spans cols, rows;
    const bool split_x = split_axis(r.x, r.w, border.x, border.w, cols);
    const bool split_y = split_axis(r.y, r.h, border.y, border.h, rows);
    if (!split_x && !split_y)
        return 0;
    pieces[0] = rect(cols.start1, rows.start1, cols.len1, rows.len1);
    if (split_x && split_y) {
        pieces[1] = rect(cols.start2, rows.start1, cols.len2, rows.len1);
        pieces[2] = rect(cols.start1, rows.start2, cols.len1, rows.len2);
        pieces[3] = rect(cols.start2, rows.start2, cols.len2, rows.len2);
        return 4;
    }
    pieces[1] = split_x ? rect(cols.start2, rows.start1, cols.len2, rows.len1)
                        : rect(cols.start1, rows.start2, cols.len1, rows.len2);
    return 2;
}

void dux_surface::paint() {
    if (image == nullptr)
        return;
    pos.w = static_cast<Uint16>(image->w);
    pos.h = static_cast<Uint16>(image->h);
    SDL_Rect p[4];
    const int n = splitAtBorder(pos, p);
    const auto blit = [&](const SDL_Rect &piece, int sx, int sy) {
        dux_BlitArea(image, target, static_cast<Sint16>(sx), static_cast<Sint16>(sy), piece.x,
                     piece.y, static_cast<Sint16>(piece.w), static_cast<Sint16>(piece.h));
    };
    // Pieces on the right or at the bottom show the image's right or bottom
    // part, so they are read from the far edge of the image.
    const int w = image->w, h = image->h;
    if (n == 0) {
        blit(pos, 0, 0);
    } else if (n == 2) {
        blit(p[0], 0, 0);
        blit(p[1], w - p[1].w, h - p[1].h);
    } else {
        blit(p[0], 0, 0);
        blit(p[1], w - p[1].w, 0);
        blit(p[2], 0, h - p[2].h);
        blit(p[3], w - p[3].w, h - p[3].h);
    }
    prev_drawn = last_drawn;
    last_drawn = pos;
}

void dux_surface::eraseWithColor(Uint32 colour) {
    if (target == nullptr)
        return;
    SDL_Rect p[4];
    const int n = std::max(1, splitAtBorder(last_drawn, p));
    for (int i = 0; i < n; ++i) {
        // dux_FilledBox takes corners in any order, so an empty piece would
        // come out as a 2 x 2 box at its corner, and a right edge past the
        // 16-bit range would wrap to the far left: neither is erased.
        if (p[i].w == 0 || p[i].h == 0)
            continue;
        const int right = std::min(p[i].x + p[i].w - 1, 32767);
        const int bottom = std::min(p[i].y + p[i].h - 1, 32767);
        dux_FilledBox(target, p[i].x, p[i].y, static_cast<Sint16>(right),
                      static_cast<Sint16>(bottom), colour);
    }
}

void dux_surface::eraseFromSurface(SDL_Surface *background, Sint16 sx, Sint16 sy) {
    SDL_Rect p[4];
    const int n = splitAtBorder(last_drawn, p);
    if (n == 0) {
        dux_BlitArea(background, target, sx, sy, last_drawn.x, last_drawn.y,
                     static_cast<Sint16>(last_drawn.w), static_cast<Sint16>(last_drawn.h));
        return;
    }
    for (int i = 0; i < n; ++i)
        dux_BlitArea(background, target, p[i].x, p[i].y, p[i].x, p[i].y,
                     static_cast<Sint16>(p[i].w), static_cast<Sint16>(p[i].h));
}

void dux_surface::refreshArea(const SDL_Rect &r) {
    SDL_Rect p[4];
    const int n = std::max(1, splitAtBorder(r, p));
    for (int i = 0; i < n; ++i)
        dux::detail::send_to_display(target, p[i].x, p[i].y, p[i].w, p[i].h);
}

void dux_surface::refreshScreen() {
    const SDL_Rect &a = prev_drawn, &b = last_drawn;
    const int dx = static_cast<Uint16>(std::abs(b.x - a.x));
    const int dy = static_cast<Uint16>(std::abs(b.y - a.y));
    const auto send = [this](int x, int y, long w, long h) {
        if (wrap_around)
            refreshArea(rect(x, y, static_cast<int>(std::min(w, 65535L)),
                             static_cast<int>(std::min(h, 65535L))));
        else
            dux::detail::send_to_display(target, x, y, w, h);
    };
    if (dx > a.w / 2 || dy > a.h / 2) {
        send(a.x, a.y, a.w, a.h);
        send(b.x, b.y, b.w, b.h);
        return;
    }
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    send(x, y, right - x, bottom - y);
}

bool dux_surface::keepInBorder() {
    if (!wrap_around)
        return false;
    const Sint16 x = pos.x, y = pos.y;
    if (pos.x + pos.w < border.x)
        pos.x = static_cast<Sint16>(border.x + border.w - pos.w);
    else if (pos.x > border.x + border.w)
        pos.x = border.x;
    if (pos.y + pos.h < border.y)
        pos.y = static_cast<Sint16>(border.y + border.h - pos.h);
    else if (pos.y > border.y + border.h)
        pos.y = border.y;
    return pos.x != x || pos.y != y;
}

void dux_surface::placeAt(Sint16 x, Sint16 y) {
    pos.x = x;
    pos.y = y;
    keepInBorder();
}

void dux_surface::shiftBy(Sint16 dx, Sint16 dy) {
    pos.x = static_cast<Sint16>(pos.x + dx);
    pos.y = static_cast<Sint16>(pos.y + dy);
    keepInBorder();
}
