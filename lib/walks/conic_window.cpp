// The scope switch of conic_window.h: off until a WholeWalksOnly scope.
#include "walks/conic_window.h"

namespace dux::detail {

bool WholeWalksOnly::forced_ = false;

} // namespace dux::detail
