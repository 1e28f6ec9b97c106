/*
 * A shape's way out of the update managers.
 *
 * The managers hold shapes by pointer and own none of them, so a shape
 * destroyed while a manager still lists it would be painted, after its
 * destructor has run, at that manager's next flush. The shape's destructor
 * therefore takes every entry of itself off every manager alive.
 */
#ifndef DUX_SHAPES_FORGET_SHAPE_H
#define DUX_SHAPES_FORGET_SHAPE_H

class dux_shape;

namespace dux::detail {

void forget_shape(dux_shape *shape);

} // namespace dux::detail

#endif
