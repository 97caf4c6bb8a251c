/*
 * Looks up elements by ID text through links that run both ways: an entry points at its node, and
 * the node heads a list of the entries that name it. Building fills the entry table first, then
 * walks the tree once and links entries to elements whose ID matches, so a later lookup is two
 * array reads. Cloning copies the tree and repeats the links on the copy. The entry table must
 * keep its size once links exist, since nodes hold the addresses of its elements.
 */
#include "ui/text/markup/markup_index.h"

#include "ui/text/markup/markup_tables.h"

#include <cstring>
#include <new>
#include <vector>

// Not copyable, because nodes point into `entries`: a copied table would claim nodes whose lists
// do not contain it.
struct hcache {
    hnode* root = nullptr;
    std::vector<hcache_entry> entries;
    // The position in `entries` of each index, or -1.
    std::vector<int> byIndex;

    hcache() = default;
    hcache(const hcache&) = delete;
    hcache& operator=(const hcache&) = delete;
    ~hcache();
};

namespace {

// The node after `node` in document order within the subtree of `top`, or null.
const hnode* following(const hnode* node, const hnode* top) {
    if (const hnode* child = hnode_child(node)) {
        return child;
    }
    // Climb until a node has a next sibling, but stop at `top`, whose own siblings lie outside the
    // walk. In R(A(A1), B), the step from A1 climbs to A and gives B; from B it climbs to R and
    // ends.
    while (node != top) {
        if (const hnode* next = hnode_next(node)) {
            return next;
        }
        node = hnode_parent(node);
    }
    return nullptr;
}

// Takes the entry off its node's singly linked list; unless it is the head, its predecessor has to
// be searched for.
void detach(hcache_entry& entry) {
    if (entry.node == nullptr) {
        return;
    }
    hcache_entry* first = hnode_entries(entry.node);
    if (first == &entry) {
        hnode_setentries(entry.node, entry.nextOnNode);
    } else {
        for (hcache_entry* at = first; at != nullptr; at = at->nextOnNode) {
            if (at->nextOnNode == &entry) {
                at->nextOnNode = entry.nextOnNode;
                break;
            }
        }
    }
    entry.node = nullptr;
    entry.nextOnNode = nullptr;
}

// Puts the entry at the head of the node's list. Detaching first keeps it on one list at most and
// lets a later call replace an earlier node.
void attach(hcache_entry& entry, hnode* node) {
    detach(entry);
    entry.node = node;
    entry.nextOnNode = hnode_entries(node);
    hnode_setentries(node, &entry);
}

// An index with its entries and their table, none linked; null when an index is out of range or
// repeated. Throws when memory runs out.
hcache* made(hnode* root, const hcache_id* ids, int count, int idCount) {
    if (root == nullptr || count < 0 || idCount < 0 || (count > 0 && ids == nullptr)) {
        return nullptr;
    }
    auto* cache = new hcache;
    cache->root = root;
    cache->byIndex.assign(static_cast<std::size_t>(idCount), -1);
    cache->entries.resize(static_cast<std::size_t>(count));
    for (int at = 0; at < count; ++at) {
        const hcache_id& id = ids[at];
        if (id.id == nullptr || id.index < 0 || id.index >= idCount ||
            cache->byIndex[static_cast<std::size_t>(id.index)] != -1) {
            delete cache;
            return nullptr;
        }
        // With idCount 4 and the ids {3, "a"}, {1, "b"}, byIndex becomes {-1, 1, -1, 0}. A slot
        // that is no longer -1 exposes a repeated index.
        cache->byIndex[static_cast<std::size_t>(id.index)] = at;
        hcache_entry& entry = cache->entries[static_cast<std::size_t>(at)];
        entry.index = id.index;
        entry.id = id.id;
    }
    return cache;
}

} // namespace

// Unlinks the entries from nodes that still live, so a tree that outlives the index keeps no
// pointers into freed memory.
hcache::~hcache() {
    for (hcache_entry& entry : entries) {
        detach(entry);
    }
}

hcache* hcache_alloc(hnode* root, const hcache_id* ids, int count, int idCount) {
    try {
        hcache* cache = made(root, ids, count, idCount);
        if (cache == nullptr) {
            return nullptr;
        }
        for (const hnode* node = root; node != nullptr; node = following(node, root)) {
            if (hnode_type(node) != HNODE_ELEM) {
                continue;
            }
            for (const hattr* attr = hnode_attr(node); attr != nullptr; attr = hattr_next(attr)) {
                const char* value = hattr_value(attr);
                if (hattr_index(attr) != HATTR_ID || value == nullptr) {
                    continue;
                }
                // No early exit: several entries may ask for the same id text, and each gets the
                // node. When two elements share an ID, the second takes the entry over.
                for (hcache_entry& entry : cache->entries) {
                    if (entry.id == value) {
                        attach(entry, const_cast<hnode*>(node));
                    }
                }
            }
        }
        return cache;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

hcache* hcache_clone(const hcache* cache) {
    if (cache == nullptr) {
        return nullptr;
    }
    hnode* copy = hnode_clone(cache->root);
    if (copy == nullptr) {
        return nullptr;
    }
    hcache* twin = nullptr;
    try {
        std::vector<hcache_id> ids;
        // The id pointers borrow the original's strings; made() copies them into the new entries.
        for (const hcache_entry& entry : cache->entries) {
            ids.push_back({entry.index, entry.id.c_str()});
        }
        twin = made(copy, ids.data(), static_cast<int>(ids.size()), static_cast<int>(cache->byIndex.size()));
    } catch (const std::bad_alloc&) {
        twin = nullptr;
    }
    if (twin == nullptr) {
        hnode_delete(copy);
        return nullptr;
    }
    // The copy has the original's shape: walk both in step.
    const hnode* from = cache->root;
    for (hnode* to = copy; from != nullptr && to != nullptr;
         from = following(from, cache->root), to = const_cast<hnode*>(following(to, copy))) {
        // Links are carried over by entry index, which is unique, and not by comparing ID texts
        // again. An entry without a node in the original therefore has none in the copy.
        for (const hcache_entry* entry = hnode_entries(from); entry != nullptr; entry = entry->nextOnNode) {
            for (hcache_entry& named : twin->entries) {
                if (named.index == entry->index) {
                    attach(named, to);
                }
            }
        }
    }
    return twin;
}

int hcache_verify(const hcache* cache) {
    if (cache == nullptr) {
        return 0;
    }
    for (const hcache_entry& entry : cache->entries) {
        if (entry.node == nullptr) {
            return 0;
        }
    }
    return 1;
}

hnode* hcache_get(const hcache* cache, int index) {
    if (cache == nullptr || index < 0 || static_cast<std::size_t>(index) >= cache->byIndex.size()) {
        return nullptr;
    }
    const int at = cache->byIndex[static_cast<std::size_t>(index)];
    return at < 0 ? nullptr : cache->entries[static_cast<std::size_t>(at)].node;
}

hnode* hcache_root(const hcache* cache) {
    return cache != nullptr ? cache->root : nullptr;
}

void hcache_delete(hcache* cache) {
    delete cache;
}
