/*
 * Clipping a general line to a box, for primitives that move a line's end
 * points before walking it (dux_SegmentRaw and the figures built from it).
 * Primitives that plot point by point clip each point instead.
 */
#ifndef DUX_PRIMITIVES_CLIP_SEGMENT_H
#define DUX_PRIMITIVES_CLIP_SEGMENT_H

#include "surface/clip.h"

namespace dux::detail {

struct Segment {
    int x1, y1, x2, y2;
};

// Moves the end points of `line` onto the part of it inside `clip` and returns
// true, or returns false when no part is inside. When only the second point
// lies outside, the points are exchanged first: the point that moves is always
// the first. On true both points lie inside `clip`; on either result every
// coordinate still lies between the line's original end points or on an edge
// of `clip` that the line crosses, so 16-bit input stays 16-bit.
bool clip_segment(const Box &clip, Segment &line);

} // namespace dux::detail

#endif
