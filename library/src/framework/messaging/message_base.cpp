/*
 * Carries a message's two extra fields in a fixed order, which reading and writing must share.
 */
#include "framework/messaging/message_base.h"

#include "framework/serialize/serialize_stream.h"

namespace cdf {

void IMessageEx::__write(CSerializeStream& out) const {
    out.write(extra1);
    out.write(extra2);
}

void IMessageEx::__read(CSerializeStream& in) {
    in.read(extra1);
    in.read(extra2);
}

} // namespace cdf
