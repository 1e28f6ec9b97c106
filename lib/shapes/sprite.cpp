/*
 * The time-driven sprite: moved and animated by the milliseconds between
 * steps rather than by the number of steps, so it keeps its speed whatever
 * the frame rate of the program that steps it.
 *
 * The exact position (fx, fy) is a double; pos holds its integer parts,
 * truncated toward zero. Truncation toward zero means a sprite moving left
 * from 0 shows x = -1 only once fx has reached -1, not as soon as it goes
 * below 0. Frames accumulate the same way in frame_acc: whole frames are
 * shown, the fraction is kept for the next step.
 *
 * Anything that sets the position directly (placeAt, shiftBy, a border
 * correction) sets fx and fy to it, dropping any fraction.
 */
#include "dux.h"

#include <cmath>

namespace {

// A double's integer part, truncated toward zero and taken as a signed
// 16-bit value (wrapping as the 16-bit position does). Converting a double
// that does not fit the integer type is undefined, so the wrap is done in
// floating point first.
Sint16 whole_part(double v) {
    if (!std::isfinite(v))
        return 0;
    const double wrapped = std::fmod(std::trunc(v), 65536.0);
    return static_cast<Sint16>(static_cast<long>(wrapped));
}

} // namespace

dux_sprite::dux_sprite(SDL_Surface *target_, SDL_Surface *image_, void *user, Sint16 x, Sint16 y)
    : dux_ssprite(target_, image_, user, x, y), speed_x(0), speed_y(0), frame_rate(0), fx(x),
      fy(y), frame_acc(0), last_ticks(0) {}

dux_sprite::dux_sprite(SDL_Surface *target_, SDL_Surface *image_, Sint16 x, Sint16 y)
    : dux_sprite(target_, image_, nullptr, x, y) {}

dux_sprite::~dux_sprite() = default;

bool dux_sprite::keepInBorder() {
    if (wrap_around) {
        if (!dux_surface::keepInBorder())
            return false;
        fx = pos.x;
        fy = pos.y;
        return true;
    }
    if (!bounce)
        return false;
    bool corrected = false;
    const auto axis = [&corrected](Sint16 &at, double &exact, int len, int edge, int edge_len,
                                   double &speed) {
        if (at < edge)
            at = static_cast<Sint16>(edge);
        else if (at + len > edge + edge_len)
            at = static_cast<Sint16>(edge + edge_len - len);
        else
            return;
        exact = at;
        speed = -speed;
        corrected = true;
    };
    axis(pos.x, fx, pos.w, border.x, border.w, speed_x);
    axis(pos.y, fy, pos.h, border.y, border.h, speed_y);
    return corrected;
}

void dux_sprite::placeAt(Sint16 x, Sint16 y) {
    dux_surface::placeAt(x, y);
    fx = pos.x;
    fy = pos.y;
}

void dux_sprite::shiftBy(Sint16 dx, Sint16 dy) {
    dux_surface::shiftBy(dx, dy);
    fx = pos.x;
    fy = pos.y;
}

bool dux_sprite::step() { return stepTo(SDL_GetTicks()); }

bool dux_sprite::stepTo(Uint32 now) {
    if (last_ticks == 0) {
        last_ticks = now;
        return false;
    }
    const double dt = static_cast<Uint32>(now - last_ticks);
    last_ticks = now;
    bool moved = false;
    const auto advance = [&moved, dt](double speed, double &exact, Sint16 &at) {
        if (speed == 0)
            return;
        exact += dt * speed;
        const Sint16 whole = whole_part(exact);
        if (whole != at) {
            at = whole;
            moved = true;
        }
    };
    advance(speed_x, fx, pos.x);
    advance(speed_y, fy, pos.y);
    if (moved)
        keepInBorder();
    if (frame_rate != 0) {
        frame_acc += dt * frame_rate;
        const Sint16 n = whole_part(frame_acc);
        if (n != 0) {
            stepFrames(n);
            frame_acc -= n;
            return true;
        }
    }
    return moved;
}
