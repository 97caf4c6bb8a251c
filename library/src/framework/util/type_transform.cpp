#include "framework/util/type_transform.h"

#include <cfloat>
#include <cstdio>

namespace cdf {

CTypeTransform::CTypeTransform(double value) {
    // Room for a sign, the digits of the largest double and the terminator.
    char text[DBL_MAX_10_EXP + 3];
    std::snprintf(text, sizeof text, "%0.0f", value);
    _text = text;
}

} // namespace cdf
