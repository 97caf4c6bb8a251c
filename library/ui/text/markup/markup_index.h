#pragma once

// An index of the elements of one tree by the text of their ID attribute. The index names nodes but
// owns neither them nor the tree: a node that is freed leaves its entries without a node, and freeing
// the index leaves the tree as it is. Not thread-safe: one tree, one thread.

#include "ui/text/markup/markup_tree.h"

#include <string>

struct hcache;

// What the index is asked for: an entry of this index, for this id text.
struct hcache_id {
    int index;
    const char* id;
};

// One entry; the index owns it.
struct hcache_entry {
    int index = 0;
    std::string id;
    // The last element, in document order, whose ID attribute equals the id; null for none.
    hnode* node = nullptr;
    // The next entry that names the same node.
    hcache_entry* nextOnNode = nullptr;
};

// An index of `count` entries over the tree below `root`, each entry's index in 0 .. idCount - 1.
// Null for a null root or id, an index outside that range or given twice, or when memory runs out.
hcache* hcache_alloc(hnode* root, const hcache_id* ids, int count, int idCount);
// A copy of the tree with an index whose entries name the copies of the nodes the original's entries
// name. hcache_root gives the copy, which the caller frees. Null when memory runs out.
hcache* hcache_clone(const hcache* cache);
// 1 when every entry names a node, else 0.
int hcache_verify(const hcache* cache);
// The node of the entry of that index; null for none or an index that no entry has.
hnode* hcache_get(const hcache* cache, int index);
// The root the index was made over, which its maker keeps alive.
hnode* hcache_root(const hcache* cache);
// Frees the index; null does nothing.
void hcache_delete(hcache* cache);
