// The scope switch of conic_window.h: off until a WholeWalksOnly scope.
#include "walks/conic_window.h"

namespace dux::detail {

bool whole_walks_forced = false;

} // namespace dux::detail
