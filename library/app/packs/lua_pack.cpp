#include "app/packs/lua_pack.h"

#include "framework/serialize/serialize_stream_old.h"

namespace Pack {
namespace {

constexpr int kSmallestEntry = 2;
// An entry of two bytes takes some two hundred in memory, and such entries deflate to almost nothing.
constexpr int kMaxEntries = 1'000'000;

} // namespace

void LuaPack::__write(cdf::CSerializeStream_old& out) const {
    out.write(name);
    out.write(data);
}

void LuaPack::__read(cdf::CSerializeStream_old& in) {
    in.read(name);
    in.read(data);
}

void PackList::append(LuaPack entry) {
    const auto position = _entries.insert(_entries.end(), std::move(entry));
    _byName[position->name].push_back(position);
}

std::vector<unsigned char>* PackList::findData(const std::string& name) {
    const auto named = _byName.find(name);
    return named == _byName.end() ? nullptr : &named->second.front()->data;
}

void PackList::removeFirst(const std::string& name) {
    const auto named = _byName.find(name);
    if (named == _byName.end()) {
        return;
    }
    _entries.erase(named->second.front());
    named->second.pop_front();
    if (named->second.empty()) {
        _byName.erase(named);
    }
}

void PackList::applyPatch(PackList patch) {
    for (const LuaPack& entry : patch) {
        removeFirst(entry.name);
    }
    for (LuaPack& entry : patch._entries) {
        append(std::move(entry));
    }
}

void __write(cdf::CSerializeStream_old& out, const PackList& list, __U__PackSequence) {
    out.writeSize(static_cast<unsigned int>(list.size()));
    for (const LuaPack& entry : list) {
        entry.__write(out);
    }
}

bool __read(cdf::CSerializeStream_old& in, PackList& list, __U__PackSequence) {
    int count = 0;
    in.readSize(count);
    if (count < 0 || count > kMaxEntries || count > in.getBytesLeft() / kSmallestEntry) {
        return false;
    }
    PackList read;
    for (; count > 0 && !in.hasFailed(); --count) {
        LuaPack entry;
        entry.__read(in);
        read.append(std::move(entry));
    }
    if (in.hasFailed()) {
        return false;
    }
    list = std::move(read);
    return true;
}

} // namespace Pack
