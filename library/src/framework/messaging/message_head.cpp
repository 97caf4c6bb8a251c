/*
 * Defines the byte layout of handler ids and of the message head. The head holds the type, then
 * the sources, then the targets, and reading follows the same order.
 */
#include "framework/messaging/message_head.h"

#include "framework/serialize/serialize_stream.h"

namespace cdf {

void SHandlerId::__write(CSerializeStream& out) const {
    out.write(domain);
    out.write(node);
    out.write(category);
    out.write(key);
}

void SHandlerId::__read(CSerializeStream& in) {
    in.read(domain);
    in.read(node);
    in.read(category);
    in.read(key);
}

void __write(CSerializeStream& out, const std::vector<SHandlerId>& ids, __U__SeqHandlerId) {
    out.writeSize(static_cast<unsigned int>(ids.size()));
    for (const SHandlerId& id : ids) {
        id.__write(out);
    }
}

void __read(CSerializeStream& in, std::vector<SHandlerId>& ids, __U__SeqHandlerId) {
    constexpr std::int64_t kWireSize = 8;
    unsigned int count = 0;
    in.readSize(count);
    // Checked before resize(), so that the count is held against the stream before memory is taken
    // for it. The product is 64-bit: 600,000,000 ids give 4,800,000,000 bytes, which 32 bits could
    // not hold.
    in.checkReadLength(count * kWireSize, "cdf::__read(std::vector<SHandlerId>& ids)");
    ids.resize(count);
    for (SHandlerId& id : ids) {
        id.__read(in);
    }
}

// Leaves both id lists alone.
void SMessageHead::__update(const SMessageHead& other) {
    type = other.type;
    channelId = other.channelId;
}

// channelId is not written, so __read() leaves it unchanged.
void SMessageHead::__write(CSerializeStream& out) const {
    out.writeSize(type);
    cdf::__write(out, sources, {});
    cdf::__write(out, targets, {});
}

void SMessageHead::__read(CSerializeStream& in) {
    in.readSize(type);
    cdf::__read(in, sources, {});
    cdf::__read(in, targets, {});
}

} // namespace cdf
