#include "engine/core/hooks.h"

namespace eng {

constinit Hooks hooks;

} // namespace eng
