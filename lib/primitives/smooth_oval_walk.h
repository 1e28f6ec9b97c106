/*
 * The anti-aliased ellipse walk.
 *
 * An integer midpoint walk over the upper left quarter of the ellipse
 * x^2 / rx^2 + y^2 / ry^2 = 1, from its top (0, -ry) to its left end
 * (-rx, 0), in two regions split where the slope passes -1:
 *
 *   first region   a column per step: x moves left by one, y down by 0 or 1;
 *                  k = floor(a2 / sqrt(a2 + b2)) steps (a2 = rx^2, b2 = ry^2),
 *                  the x offset at which the slope is -1;
 *   second region  a row per step: y moves down by one, x left by 0 or 1, for
 *                  as many steps as rows remain above the centre.
 *
 * Each step names a main pixel on the walk and a companion next to it (the
 * row above or below it in the first region, the column left or right of it in
 * the second). err is how far the main pixel lies off the true curve, in the
 * units of the current step size (dyt in the first region, dxt in the second),
 * so f = |err| / |step size| says how much of the coverage the companion gets:
 *
 *     rx = ry = 3     k = floor(9 / sqrt(18)) = 2
 *     first region    main (-1, -3)  companion row -2      f = 1/6
 *                     main (-2, -2)  companion row -3      f = 1/4  (a step down)
 *     second region   main (-3, -1)  companion column -2   f = 1/6  (a step left)
 *                     main (-3,  0)  companion column -2   f = 0
 *
 * A step size of 0 (a very flat or very narrow ellipse) makes f infinite, or
 * not a number when err is 0 too; intensity_byte() gives those their meaning.
 *
 * The terms are 64-bit: dyt starts at -2 ry rx^2, which leaves 32 bits behind
 * from radii of about 1300 up. f is computed from them in single precision,
 * as the weights are.
 */
#ifndef DUX_PRIMITIVES_SMOOTH_OVAL_WALK_H
#define DUX_PRIMITIVES_SMOOTH_OVAL_WALK_H

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace dux::detail {

// One step: the main pixel (px, py) as an offset from the centre, and the
// companion's row (first region) or column (second region) offset.
struct SmoothStep {
    bool first_region;
    long long px, py;
    long long companion;
    float f;
};

class SmoothOvalWalk {
  public:
    // Radii below 1 are raised to 1. The one square root of the shape is here.
    SmoothOvalWalk(int rx, int ry)
        : rx_(rx < 1 ? 1 : rx), ry_(ry < 1 ? 1 : ry),
          a2_(static_cast<long long>(rx_) * rx_), b2_(static_cast<long long>(ry_) * ry_),
          first_steps_(static_cast<long long>(static_cast<double>(a2_) /
                                              std::sqrt(static_cast<double>(a2_ + b2_)))) {}

    int rx() const { return rx_; }
    int ry() const { return ry_; }

    // visit(step) for every step of both regions. visit returns false to stop
    // the walk there.
    template <class Visit> void each_step(Visit &&visit) const {
        long long err = 0, dxt = 0, dyt = -2 * ry_ * a2_;
        long long xp = 0, yp = -ry_;
        for (long long n = 0; n < first_steps_; ++n) {
            long long cr;
            --xp;
            err += dxt - b2_;
            if (err < 0) {
                if (err - dyt - a2_ <= 0) {
                    err -= dyt + a2_;
                    dyt += 2 * a2_;
                    ++yp;
                    cr = yp + 1;
                } else {
                    cr = yp + 1;
                    if (2 * err - dyt - a2_ < 0) {
                        err -= dyt + a2_;
                        dyt += 2 * a2_;
                        cr = yp;
                        ++yp;
                    }
                }
            } else {
                cr = yp - 1;
            }
            dxt -= 2 * b2_;
            if (!visit(SmoothStep{true, xp, yp, cr, ratio(err, dyt)}))
                return;
        }
        for (long long n = -yp; n > 0; --n) {
            long long cc;
            ++yp;
            err -= dyt + a2_;
            if (err <= 0) {
                cc = xp + 1;
            } else if (err + dxt - b2_ < 0) {
                cc = xp - 1;
                if (2 * err + dxt - b2_ > 0) {
                    err += dxt - b2_;
                    dxt -= 2 * b2_;
                    cc = xp;
                    --xp;
                }
            } else {
                err += dxt - b2_;
                dxt -= 2 * b2_;
                --xp;
                cc = xp - 1;
            }
            dyt += 2 * a2_;
            if (!visit(SmoothStep{false, xp, yp, cc, ratio(err, dxt)}))
                return;
        }
    }

  private:
    // |err| / |size| in single precision: infinite for a size of 0, and not a
    // number when err is 0 as well.
    static float ratio(long long err, long long size) {
        return static_cast<float>(std::llabs(err)) / static_cast<float>(std::llabs(size));
    }

    int rx_, ry_;
    long long a2_, b2_;
    long long first_steps_;
};

// The integer part of v, taken as 8 bits (the low byte of its two's
// complement, as a truncating conversion would give): +infinity counts as
// full intensity, -infinity and not-a-number as none.
inline Uint8 intensity_byte(float v) {
    // Every weight of a drawable step lands here; the conversion truncates
    // toward zero just as the general case below does.
    if (v > -1.0f && v < 256.0f)
        return static_cast<Uint8>(static_cast<int>(v));
    if (std::isnan(v))
        return 0;
    if (std::isinf(v))
        return v > 0 ? 255 : 0;
    double t = std::fmod(std::trunc(static_cast<double>(v)), 256.0);
    if (t < 0)
        t += 256.0;
    return static_cast<Uint8>(t);
}

// The weights of a step's main and companion pixel as intensities: the
// outline's, brightened by fixed offsets and scaled by alpha, and the filled
// form's plain ones (see smooth_oval.cpp).
struct Intensities {
    Uint8 main, companion;
};

inline Intensities outline_intensities(float f, Uint8 alpha) {
    float f1 = static_cast<float>(static_cast<double>(f) + 0.1);
    float f2 = static_cast<float>(static_cast<double>(1.0f - f1) + 0.2);
    if (f1 > 1.0f)
        f1 = 1.0f;
    if (f2 > 1.0f)
        f2 = 1.0f;
    Intensities in{intensity_byte(f2 * 255.0f), intensity_byte(f1 * 255.0f)};
    if (alpha != 255) {
        const float scale = static_cast<float>(alpha) / 255.0f;
        in.main = intensity_byte(static_cast<float>(in.main) * scale);
        in.companion = intensity_byte(static_cast<float>(in.companion) * scale);
    }
    return in;
}

inline Intensities filled_intensities(float f) {
    return {intensity_byte((1.0f - f) * 255.0f), intensity_byte(f * 255.0f)};
}

} // namespace dux::detail

#endif
