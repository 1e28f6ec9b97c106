/*
 * The screen sprite: a surface shape with frames, a play range and a
 * velocity in whole pixels per step.
 *
 * Frames live in a list the sprite owns; three positions into it describe
 * what plays: range_first, range_end (one past the range's last frame, the
 * list's end when the range reaches the last frame) and frame_cur. List
 * positions stay valid as frames are appended, which is all that ever
 * happens to the list.
 *
 * Played once, a range shrinks to the frame it stopped on and turns still,
 * so every later step, in either direction, shows that frame again.
 *
 * Bounce corrects each axis twice at most: first against the left (top)
 * edge, then against the right (bottom) one. A sprite wider than its border
 * thus ends at bx + bw - w, its velocity negated twice if it was also left of
 * bx.
 */
#include "dux.h"

dux_ssprite::dux_ssprite(SDL_Surface *target_, SDL_Surface *image_, void *user, Sint16 x, Sint16 y)
    : dux_surface(target_, image_, x, y), cur_frame(nullptr), xvel(0), yvel(0), bounce(true),
      play_mode(DUX_PLAY_STILL) {
    frames.push_back(std::make_unique<dux_Frame>(dux_Frame{image_, user}));
    frame_cur = range_first = frames.begin();
    range_end = frames.end();
    cur_frame = frames.front().get();
}

dux_ssprite::dux_ssprite(SDL_Surface *target_, SDL_Surface *image_, Sint16 x, Sint16 y)
    : dux_ssprite(target_, image_, nullptr, x, y) {}

dux_ssprite::~dux_ssprite() = default;

void dux_ssprite::showFrame() {
    cur_frame = frame_cur->get();
    setImage(cur_frame->image);
}

int dux_ssprite::frameIndex() const {
    return static_cast<int>(std::distance(frames.begin(), FrameList::const_iterator(frame_cur)));
}

void dux_ssprite::addFrame(SDL_Surface *image_, void *user) {
    frames.push_back(std::make_unique<dux_Frame>(dux_Frame{image_, user}));
    range_first = frames.begin();
    range_end = frames.end();
    play_mode = DUX_PLAY_LOOP;
}

void dux_ssprite::stepFrames(int n) {
    if (n == 0)
        return;
    // Counted in long long: -n of the most negative int does not fit an int.
    long long steps = n > 0 ? n : -static_cast<long long>(n);
    // A looping or still range comes back to the same frame after as many
    // steps as it has frames; a range played once turns still at its end and
    // stays. Either way no more steps than frames need walking.
    if (play_mode != DUX_PLAY_ONCE)
        steps %= std::distance(range_first, range_end);
    for (; steps > 0 && n > 0; --steps) {
        if (++frame_cur != range_end)
            continue;
        if (play_mode == DUX_PLAY_ONCE) {
            range_first = frame_cur = std::prev(range_end);
            play_mode = DUX_PLAY_STILL;
            break;
        }
        frame_cur = range_first;
    }
    for (; steps > 0 && n < 0; --steps) {
        if (frame_cur == range_first) {
            if (play_mode == DUX_PLAY_ONCE) {
                range_end = std::next(range_first);
                play_mode = DUX_PLAY_STILL;
                break;
            }
            frame_cur = range_end;
        }
        --frame_cur;
    }
    showFrame();
}

void dux_ssprite::showFirstFrame() {
    frame_cur = range_first;
    showFrame();
}

void dux_ssprite::showLastFrame() {
    frame_cur = std::prev(range_end);
    showFrame();
}

void dux_ssprite::playAllFrames() {
    range_first = frame_cur = frames.begin();
    range_end = frames.end();
    play_mode = frames.size() > 1 ? DUX_PLAY_LOOP : DUX_PLAY_STILL;
    showFrame();
}

void dux_ssprite::setPlayRange(int start, int stop, int mode) {
    const int count = frameCount();
    if (start < 0 || start > count - 1 || stop < start || stop > count - 1)
        return;
    play_mode = start == stop ? DUX_PLAY_STILL : mode == 1 ? DUX_PLAY_ONCE : DUX_PLAY_LOOP;
    range_first = std::next(frames.begin(), start);
    range_end = std::next(range_first, stop - start + 1);
    frame_cur = range_first;
    showFrame();
}

bool dux_ssprite::keepInBorder() {
    if (!bounce)
        return dux_surface::keepInBorder();
    bool corrected = false;
    const auto axis = [&corrected](Sint16 &at, int len, int edge, int edge_len, Sint16 &vel) {
        if (at < edge) {
            at = static_cast<Sint16>(edge);
            vel = static_cast<Sint16>(-vel);
            corrected = true;
        }
        if (at + len > edge + edge_len) {
            at = static_cast<Sint16>(edge + edge_len - len);
            vel = static_cast<Sint16>(-vel);
            corrected = true;
        }
    };
    axis(pos.x, pos.w, border.x, border.w, xvel);
    axis(pos.y, pos.h, border.y, border.h, yvel);
    return corrected;
}

bool dux_ssprite::step() {
    shiftBy(xvel, yvel);
    return xvel != 0 || yvel != 0;
}
