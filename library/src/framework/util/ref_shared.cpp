#include "framework/util/ref_shared.h"

namespace cdf {

CDF_LOAD_FIRST CCountHandler CRefShared::_count("CRefShared");

void CRefShared::incRef() {
    _references.increment();
}

int CRefShared::decRef() {
    if (!dropReference() || _noDelete) {
        return 0;
    }
    delete this;
    return 1;
}

} // namespace cdf
