/*
 * Checks the index that finds tree nodes by their id attribute and files them under small numbers.
 * The tests build the same little Tree, have hcache_alloc index it from the root, then read single
 * entries with hcache_get and ask hcache_verify whether none is empty. Index and tree are freed
 * apart: hcache_delete leaves the nodes alone, while hnode_delete empties the entries that name a
 * freed node.
 */
#include "ui/text/markup/markup_index.h"

#include "ui/text/markup/markup_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

hnode* withId(const char* id) {
    hnode* font = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode_addattr(font, hattr_alloc_chars(HATTR_ID, id, std::strlen(id), 1, 1, 1));
    return font;
}

// root: first (id "a"), inner (id "b") inside first, later (id "a"), and a BR without an id.
struct Tree {
    hnode* root = hnode_alloc_root(1, 1);
    hnode* first = withId("a");
    hnode* inner = withId("b");
    hnode* later = withId("a");

    Tree() {
        hnode_addchild(root, first);
        hnode_addchild(first, inner);
        hnode_addchild(root, later);
        hnode_addchild(root, hnode_alloc_elem(HELEM_BR, 1, 1));
    }
    ~Tree() { hnode_delete(root); }
};

TEST(MarkupIndex, EntriesNameTheLastElementOfTheirIdAndLoseFreedNodes) {
    Tree tree;
    // Of the four slots 0 to 3, slot 3 is not asked for, and 4 lies just past the end; both read
    // as null.
    const hcache_id ids[] = {{2, "a"}, {0, "b"}, {1, "none"}};
    hcache* cache = hcache_alloc(tree.root, ids, 3, 4);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(hcache_root(cache), tree.root);
    EXPECT_EQ(hcache_get(cache, 2), tree.later) << "a later element takes the entry over";
    EXPECT_EQ(hcache_get(cache, 0), tree.inner);
    EXPECT_EQ(hcache_get(cache, 1), nullptr);
    EXPECT_EQ(hcache_get(cache, 3), nullptr);
    EXPECT_EQ(hcache_get(cache, 4), nullptr);
    EXPECT_EQ(hcache_verify(cache), 0);

    const hcache_id found[] = {{0, "a"}, {1, "b"}};
    hcache* second = hcache_alloc(tree.root, found, 2, 2);
    EXPECT_EQ(hcache_verify(second), 1);
    // inner goes with first, so "b" empties in both indexes, while "a" still names later.
    hnode_delete(tree.first);
    EXPECT_EQ(hcache_get(cache, 0), nullptr) << "the freed node leaves every index";
    EXPECT_EQ(hcache_get(second, 1), nullptr);
    EXPECT_EQ(hcache_get(second, 0), tree.later);
    hcache_delete(second);
    hcache_delete(cache);
    // Both indexes are gone by now, so freeing this node must not reach back into them.
    hnode_delete(tree.later);
    tree.later = nullptr;
    hcache_delete(nullptr);
}

TEST(MarkupIndex, ACloneNamesTheCopiesOfTheNamedNodes) {
    Tree tree;
    const hcache_id ids[] = {{0, "a"}, {1, "b"}};
    hcache* cache = hcache_alloc(tree.root, ids, 2, 2);
    hcache* copy = hcache_clone(cache);
    ASSERT_NE(copy, nullptr);
    hnode* root = hcache_root(copy);
    ASSERT_NE(root, tree.root);
    EXPECT_EQ(hcache_get(copy, 0), hnode_next(hnode_child(root))) << "the copy of the later element";
    EXPECT_EQ(hcache_get(copy, 1), hnode_child(hnode_child(root)));
    hcache_delete(cache);
    EXPECT_EQ(hcache_verify(copy), 1) << "the copy stands on its own";
    // Deleting an index does not free its tree, so the copied tree is deleted here by its root.
    hnode_delete(root);
    EXPECT_EQ(hcache_verify(copy), 0);
    hcache_delete(copy);
}

TEST(MarkupIndex, BadRequestsMakeNoIndex) {
    Tree tree;
    const hcache_id repeated[] = {{0, "a"}, {0, "b"}};
    const hcache_id outside[] = {{2, "a"}};
    const hcache_id unnamed[] = {{0, nullptr}};
    EXPECT_EQ(hcache_alloc(tree.root, repeated, 2, 2), nullptr);
    EXPECT_EQ(hcache_alloc(tree.root, outside, 1, 2), nullptr);
    EXPECT_EQ(hcache_alloc(tree.root, unnamed, 1, 1), nullptr);
    // With three slots, slot 2 is in range, which leaves the null root as the only reason to
    // refuse.
    EXPECT_EQ(hcache_alloc(nullptr, outside, 1, 3), nullptr);
    EXPECT_EQ(hcache_alloc(tree.root, nullptr, 1, 1), nullptr);
    // A null list is accepted when the count is 0, and with no slot to fill hcache_verify gives 1.
    hcache* empty = hcache_alloc(tree.root, nullptr, 0, 0);
    EXPECT_EQ(hcache_verify(empty), 1);
    hcache_delete(empty);
    EXPECT_EQ(hcache_clone(nullptr), nullptr);
}

} // namespace
