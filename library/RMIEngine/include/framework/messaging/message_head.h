#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace cdf {

class CSerializeStream;

// The address of a message handler. The framework gives its components no meaning.
struct SHandlerId {
    void __init() { *this = {}; }
    void __write(CSerializeStream& out) const;
    void __read(CSerializeStream& in);
    void __update(const SHandlerId& other) { *this = other; }
    auto operator<=>(const SHandlerId&) const = default;

    std::uint8_t domain = 0;
    std::int16_t node = 0;
    std::uint8_t category = 0;
    std::int32_t key = 0;
};

struct handler_id_hash {
    std::size_t operator()(const SHandlerId& id) const {
        return static_cast<std::int32_t>(id.domain * 125U + id.node * 25U + id.category * 5U + id.key * 256U);
    }
};

// Selects the overloads for a list of addresses.
struct __U__SeqHandlerId {};
void __write(CSerializeStream& out, const std::vector<SHandlerId>& ids, __U__SeqHandlerId);
void __read(CSerializeStream& in, std::vector<SHandlerId>& ids, __U__SeqHandlerId);

struct SMessageHead {
    // These two leave the lists alone.
    void __init() { __update({}); }
    void __update(const SMessageHead& other);
    void __write(CSerializeStream& out) const;
    void __read(CSerializeStream& in);
    auto operator<=>(const SMessageHead&) const = default;

    int type = 0;
    // The channel through which the block arrived. It is not on the wire.
    int channelId = 0;
    std::vector<SHandlerId> sources;
    std::vector<SHandlerId> targets;
};

} // namespace cdf
