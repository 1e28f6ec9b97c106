// The run-time switch of fast_paths.h: off until a GenericPathsOnly scope.
#include "surface/fast_paths.h"

namespace dux::detail {

bool generic_paths_forced = false;

} // namespace dux::detail
