/*
 * The shape interface: paint, refresh the screen where painting changed it,
 * erase with a colour or from a background. Surface shapes, sprites and the
 * text objects built on them all answer to it, which is what lets the update
 * manager paint a mixed list of them in one pass.
 */
#include "dux.h"
#include "shapes/forget_shape.h"

dux_shape::~dux_shape() { dux::detail::forget_shape(this); }
