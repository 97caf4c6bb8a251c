#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace cdf {
class CSerializeStream_old;
}

// The list of modules inside a script pack; see docs/script-packs.md.
namespace Pack {

struct LuaPack {
    void __init() {}
    void __update(const LuaPack& other) { name = other.name; }
    void __write(cdf::CSerializeStream_old& out) const;
    void __read(cdf::CSerializeStream_old& in);
    auto operator<=>(const LuaPack&) const = default;

    // With dots between the parts of its path.
    std::string name;
    // Source text or bytecode.
    std::vector<unsigned char> data;
};

// Entries in order, with an index by name. A name may occur more than once; the first entry counts.
class PackList {
public:
    PackList() = default;
    PackList(PackList&&) = default;
    PackList& operator=(PackList&&) = default;

    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    void append(LuaPack entry);
    // The bytes of the first entry of that name, or null.
    std::vector<unsigned char>* findData(const std::string& name);
    void removeFirst(const std::string& name);
    // Each entry of the patch removes the first of its name; then they are all appended.
    void applyPatch(PackList patch);

private:
    using Entries = std::list<LuaPack>;

    Entries _entries;
    std::unordered_map<std::string, std::list<Entries::iterator>> _byName;
};

// Selects the overloads for a pack list.
struct __U__PackSequence {};
void __write(cdf::CSerializeStream_old& out, const PackList& list, __U__PackSequence);
// False, leaving the list as it was, if the bytes do not hold what they announce.
bool __read(cdf::CSerializeStream_old& in, PackList& list, __U__PackSequence);

} // namespace Pack
