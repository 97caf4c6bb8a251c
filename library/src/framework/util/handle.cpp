#include "framework/util/handle.h"

namespace cdf {

void throwNullHandle() {
    // Peers and scripts see this text, so it does not follow the real file and line.
    throw CNullHandleException("src/framework/util/handle", 28);
}

} // namespace cdf
