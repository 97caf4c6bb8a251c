#include "framework/rmi/rmi_object.h"

namespace cde {

CDF_LOAD_FIRST cdf::CCountHandler CRMIObject::_count("CRMIObject");

} // namespace cde
