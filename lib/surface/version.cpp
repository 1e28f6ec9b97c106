/*
 * The library's own version, for programs that compare it with the header
 * they were compiled against (DUX_VERSION). Built from the same three macros
 * that CMake reads for the soname, so the two cannot disagree.
 */
#include "dux.h"

const SDL_version *dux_Linked_Version(void) {
    static const SDL_version linked = {DUX_MAJOR_VERSION, DUX_MINOR_VERSION, DUX_PATCHLEVEL};
    return &linked;
}
