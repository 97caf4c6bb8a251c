/*
 * Checks the markup tree and its tables by calling their functions directly, without a parser.
 * Nodes, attributes and identifiers are made on their own and then linked with hnode_addchild,
 * hnode_addattr and hnode_addident, which give 1 when they link and 0 when they refuse. A linked
 * item belongs to the node above it, so deleting the top frees it too, while a refused one is
 * still the test's to delete or to add elsewhere.
 */
#include "ui/text/markup/markup_tree.h"

#include "ui/text/markup/markup_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

hnode* textNode(const char* text) {
    return hnode_alloc_chars(text, std::strlen(text), 1, 1);
}

// The texts of the children, as "a,b,c".
std::string childTexts(const hnode* node) {
    std::string texts;
    for (const hnode* child = hnode_child(node); child != nullptr; child = hnode_next(child)) {
        // The children must have texts, since a std::string cannot be made from a null pointer.
        texts += (texts.empty() ? "" : ",") + std::string(hnode_text(child));
    }
    return texts;
}

TEST(MarkupTree, ChildrenGoOnlyWhereTheLanguageAllowsThem) {
    hnode* root = hnode_alloc_root(1, 1);
    hnode* font = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode* text = textNode("t");
    hnode* decl = hnode_alloc_decl(HDECL_DOCTYPE, 1, 1);
    hnode* proc = hnode_alloc_proc(HPROC_XML, 1, 1);
    hnode* otherRoot = hnode_alloc_root(1, 1);
    ASSERT_EQ(hnode_addchild(root, font), 1);
    hnode* br = hnode_alloc_elem(HELEM_BR, 1, 1);
    EXPECT_EQ(hnode_addchild(text, br), 0);
    EXPECT_EQ(hnode_addchild(font, decl), 0);
    EXPECT_EQ(hnode_addchild(font, proc), 0);
    EXPECT_EQ(hnode_addchild(font, otherRoot), 0);
    EXPECT_EQ(hnode_addchild(decl, text), 0);
    // A refusal leaves the node free, so the declaration that FONT turned down can still go below
    // the root.
    EXPECT_EQ(hnode_addchild(root, decl), 1);
    EXPECT_EQ(hnode_addchild(root, proc), 1);
    EXPECT_EQ(hnode_addchild(font, text), 1);
    // Never below itself.
    hnode* inner = hnode_alloc_elem(HELEM_IMG, 1, 1);
    ASSERT_EQ(hnode_addchild(font, inner), 1);
    // inner lies below font, so this would close a ring. The refusal must also leave font where it
    // was, as the parent check shows.
    EXPECT_EQ(hnode_addchild(inner, font), 0);
    EXPECT_EQ(hnode_addchild(font, font), 0);
    EXPECT_EQ(hnode_parent(font), root);
    hnode_delete(root);
    // otherRoot and br were refused wherever they were offered, so deleting root does not reach
    // them.
    hnode_delete(otherRoot);
    hnode_delete(br);
}

TEST(MarkupTree, NodesMoveAndLeaveWithTheirSiblingsRelinked) {
    hnode* root = hnode_alloc_root(1, 1);
    hnode* font = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode* a = textNode("a");
    hnode* b = textNode("b");
    hnode* c = textNode("c");
    for (hnode* child : {a, b, c}) {
        ASSERT_EQ(hnode_addchild(root, child), 1);
    }
    // The root now holds a, b, c and font. When font takes b next, b is still linked here, so
    // adding it must first unlink it and join a to c.
    ASSERT_EQ(hnode_addchild(root, font), 1);
    // Moving b out of the middle, then deleting the last and the first.
    ASSERT_EQ(hnode_addchild(font, b), 1);
    EXPECT_EQ(hnode_parent(b), font);
    EXPECT_EQ(childTexts(font), "b");
    // font is the last child and takes b with it, so c becomes the end of the list.
    hnode_delete(font);
    EXPECT_EQ(childTexts(root), "a,c");
    // a is the first child, so the root's link to its children has to pass on to c.
    hnode_delete(a);
    EXPECT_EQ(childTexts(root), "c");
    // Appending after removals goes at the end.
    ASSERT_EQ(hnode_addchild(root, textNode("d")), 1);
    EXPECT_EQ(childTexts(root), "c,d");
    // This empties the root but keeps it. If it still knew its old last child, the "e" added below
    // would be hung on a node that is gone.
    hnode_dechild(root);
    EXPECT_EQ(hnode_child(root), nullptr);
    ASSERT_EQ(hnode_addchild(root, textNode("e")), 1);
    EXPECT_EQ(childTexts(root), "e");
    hnode_delete(root);
}

TEST(MarkupTree, AttributesAppendReplaceAndMove) {
    hnode* font = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode* img = hnode_alloc_elem(HELEM_IMG, 1, 1);
    hnode* text = textNode("t");
    const auto value = [](int attr, const char* chars) {
        return hattr_alloc_chars(attr, chars, std::strlen(chars), 1, 1, 1);
    };
    // Writes the attributes in list order as "index=value;", with "none" for a null value.
    const auto values = [](const hnode* node) {
        std::string all;
        for (const hattr* attr = hnode_attr(node); attr != nullptr; attr = hattr_next(attr)) {
            all += std::to_string(hattr_index(attr)) + "=" +
                   (hattr_value(attr) ? hattr_value(attr) : "none") + ";";
        }
        return all;
    };
    hattr* size = value(HATTR_SIZE, "1");
    ASSERT_EQ(hnode_addattr(font, size), 1);
    ASSERT_EQ(hnode_addattr(font, value(HATTR_COLOR, "#1")), 1);
    // A null value makes an attribute that has no value at all, and hattr_value then gives null.
    ASSERT_EQ(hnode_addattr(font, hattr_alloc_chars(HATTR_DATA, nullptr, 0, 0, 1, 1)), 1);
    hattr* refused = value(HATTR_SIZE, "x");
    // A text node takes no attributes. The refused one has no owner and is freed by hand.
    EXPECT_EQ(hnode_addattr(text, refused), 0);
    EXPECT_EQ(hattr_node(refused), nullptr);
    hattr_delete(refused);
    // The numbers are attribute indexes: 1 is SIZE, 2 COLOR, 12 DATA, and 17 further down is BG.
    EXPECT_EQ(values(font), "1=1;2=#1;12=none;");
    // A replacement takes the old one's place.
    ASSERT_EQ(hnode_repattr(font, value(HATTR_COLOR, "#2")), 1);
    // font has no BG to replace, so this one is put at the end.
    ASSERT_EQ(hnode_repattr(font, value(HATTR_BG, "b")), 1);
    EXPECT_EQ(values(font), "1=1;2=#2;12=none;17=b;");
    // size still belongs to font, so adding it to img moves it: "1=1" is gone from font's list
    // below.
    ASSERT_EQ(hnode_addattr(img, size), 1);
    EXPECT_EQ(hattr_node(size), img);
    EXPECT_EQ(values(font), "2=#2;12=none;17=b;");
    hattr* clone = hattr_clone(size);
    EXPECT_EQ(hattr_node(clone), nullptr);
    EXPECT_STREQ(hattr_value(clone), "1");
    hattr_delete(clone);
    // Deleting an attribute that is still linked takes it out of its node, and the list then
    // begins with the next one.
    hattr_delete(hnode_attr(font));
    EXPECT_EQ(values(font), "12=none;17=b;");
    hnode_delete(font);
    hnode_delete(img);
    hnode_delete(text);
}

TEST(MarkupTree, TextNodesAndValuesEscapeOnlyWhenAsked) {
    // The raw text holds the four characters that become entities, each between letters, so a lost
    // neighbour would show.
    const char* raw = "a\"b&c<d>e";
    hnode* chars = textNode(raw);
    hnode* text = hnode_alloc_text(raw, 1, 1);
    hattr* attr = hattr_alloc_text(HATTR_DATA, raw, 1, 1, 1);
    EXPECT_STREQ(hnode_text(chars), raw);
    EXPECT_STREQ(hnode_text(text), "a&quot;b&amp;c&lt;d&gt;e");
    EXPECT_STREQ(hattr_value(attr), "a&quot;b&amp;c&lt;d&gt;e");
    hnode_delete(chars);
    hnode_delete(text);
    hattr_delete(attr);
}

TEST(MarkupTree, IdentifiersBelongToDeclarationsOnly) {
    hnode* decl = hnode_alloc_decl(HDECL_DOCTYPE, 1, 1);
    hnode* font = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hident* ident = hident_alloc("HTML", 4, 0, 1, 1);
    // The refusal leaves ident free, and the declaration takes the same object on the next line.
    EXPECT_EQ(hnode_addident(font, ident), 0);
    ASSERT_EQ(hnode_addident(decl, ident), 1);
    EXPECT_EQ(hident_node(ident), decl);
    hident* clone = hident_clone(ident);
    EXPECT_STREQ(hident_value(clone), "HTML");
    ASSERT_EQ(hnode_addident(decl, clone), 1);
    // Removing the first of two identifiers must make the second the head of the list.
    hident_delete(ident);
    EXPECT_EQ(hnode_ident(decl), clone);
    hnode_delete(decl);
    hnode_delete(font);
}

TEST(MarkupTree, TreesOfAnyDepthAreFreedWithoutRecursion) {
    hnode* root = hnode_alloc_root(1, 1);
    hnode* deepest = root;
    // A million levels would exhaust a usual stack if freeing took one call for each.
    for (int level = 0; level < 1'000'000; ++level) {
        hnode* font = hnode_alloc_elem(HELEM_FONT, 1, 1);
        ASSERT_EQ(hnode_addchild(deepest, font), 1);
        // The text comes after the element at each level, so freeing has to go across as well as
        // down.
        ASSERT_EQ(hnode_addchild(deepest, textNode("sibling")), 1);
        deepest = font;
    }
    hnode_delete(root);
}

// The subtree as nested text: kinds, indexes, texts, attributes and identifiers.
std::string described(const hnode* node) {
    std::string text = std::to_string(hnode_type(node)) + ":" + std::to_string(hnode_elem(node)) + "," +
                       std::to_string(hnode_decl(node)) + "," + std::to_string(hnode_proc(node)) + "@" +
                       std::to_string(hnode_line(node)) + "." + std::to_string(hnode_column(node));
    if (hnode_text(node) != nullptr) {
        text += "'" + std::string(hnode_text(node)) + "'";
    }
    for (const hattr* attr = hnode_attr(node); attr != nullptr; attr = hattr_next(attr)) {
        text += " " + std::to_string(hattr_index(attr)) + "=" + (hattr_value(attr) ? hattr_value(attr) : "-");
    }
    for (const hident* ident = hnode_ident(node); ident != nullptr; ident = hident_next(ident)) {
        text += std::string(" #") + hident_value(ident);
    }
    text += "(";
    for (const hnode* child = hnode_child(node); child != nullptr; child = hnode_next(child)) {
        // The expected strings do not show parents, so those links are checked on the way down.
        EXPECT_EQ(hnode_parent(child), node);
        // Calls itself for each level, so it suits shallow trees only; the deep copy further down
        // is followed by a loop.
        text += described(child);
    }
    return text + ")";
}

TEST(MarkupTree, ClonesCopyTheWholeSubtreeApart) {
    hnode* root = hnode_alloc_root(1, 1);
    hnode* decl = hnode_alloc_decl(HDECL_DOCTYPE, 1, 2);
    hnode_addident(decl, hident_alloc("HTML", 4, 0, 1, 3));
    hnode* font = hnode_alloc_elem(HELEM_FONT, 2, 1);
    hnode_addattr(font, hattr_alloc_chars(HATTR_SIZE, "20", 2, 1, 2, 7));
    hnode_addattr(font, hattr_alloc_chars(HATTR_DATA, nullptr, 0, 0, 2, 9));
    hnode* inner = hnode_alloc_elem(HELEM_FONT, 3, 1);
    for (hnode* child : {textNode("a"), inner, hnode_alloc_elem(HELEM_BR, 4, 1), textNode("b")}) {
        hnode_addchild(font, child);
    }
    hnode_addchild(inner, hnode_alloc_comment("c", 1, 3, 2));
    hnode_addchild(inner, textNode("d"));
    for (hnode* child : {decl, hnode_alloc_proc(HPROC_XML, 1, 9), font, textNode("e")}) {
        hnode_addchild(root, child);
    }
    // Written out before the original is freed, so the copies are later compared with a string and
    // not with freed nodes.
    const std::string original = described(root);

    hnode* copy = hnode_clone(root);
    // Cloning from the middle of a tree takes what lies below inner, but neither its parent nor
    // its siblings.
    hnode* part = hnode_clone(inner);
    hnode_delete(root);
    EXPECT_EQ(described(copy), original);
    // A FONT at 3.1 holds the comment c, kind 0, at 3.2 and the text d, kind 5, at 1.1, the place
    // textNode gives.
    EXPECT_EQ(described(part), "2:0,1,1@3.1(0:3,1,1@3.2'c'()5:3,1,1@1.1'd'())");
    EXPECT_EQ(hnode_parent(part), nullptr);
    hnode_delete(copy);
    hnode_delete(part);

    hnode* deep = hnode_alloc_root(1, 1);
    hnode* deepest = deep;
    // Does for copying what the million levels above do for freeing: one call for each level could
    // use up the stack.
    for (int level = 0; level < 100'000; ++level) {
        hnode* next = hnode_alloc_elem(HELEM_FONT, 1, 1);
        hnode_addchild(deepest, next);
        deepest = next;
    }
    hnode_addchild(deepest, textNode("bottom"));
    hnode* deepCopy = hnode_clone(deep);
    hnode_delete(deep);
    const hnode* down = deepCopy;
    while (hnode_child(down) != nullptr) {
        down = hnode_child(down);
    }
    EXPECT_STREQ(hnode_text(down), "bottom");
    hnode_delete(deepCopy);
}

TEST(MarkupTree, APartialRemovalKeepsTheListedNodesWithTheirAncestors) {
    // root: a, font1(b, font2(c, d), e), f; font3(g) lies in another tree.
    hnode* root = hnode_alloc_root(1, 1);
    hnode* font1 = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode* font2 = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode* c = textNode("c");
    hnode* d = textNode("d");
    hnode* f = textNode("f");
    for (hnode* child : {textNode("a"), font1, f}) {
        hnode_addchild(root, child);
    }
    for (hnode* child : {textNode("b"), font2, textNode("e")}) {
        hnode_addchild(font1, child);
    }
    hnode_addchild(font2, c);
    hnode_addchild(font2, d);
    hnode* other = hnode_alloc_elem(HELEM_FONT, 1, 1);
    hnode_addchild(other, textNode("g"));

    // Listing the root itself does not save its children: a still goes. other is in the list but
    // not below the root, so it plays no part.
    const hnode* keep[] = {c, f, other, root};
    hnode_dechildpart(root, keep, 4);
    EXPECT_EQ(hnode_child(root), font1);
    EXPECT_EQ(hnode_next(font1), f);
    EXPECT_EQ(hnode_next(f), nullptr);
    EXPECT_EQ(hnode_child(font1), font2) << "b and e go, font2 stays on the way to c";
    EXPECT_EQ(hnode_next(font2), nullptr);
    // d goes although its sibling and its parent stay.
    EXPECT_EQ(childTexts(font2), "c");
    EXPECT_EQ(childTexts(other), "g") << "a node of another tree is not touched";

    const hnode* whole[] = {font1};
    hnode_addchild(font2, textNode("h"));
    hnode_dechildpart(root, whole, 1);
    EXPECT_EQ(childTexts(font2), "c,h") << "a listed node keeps its whole subtree";
    // f is not in this second list, so it goes now, though the first call kept it.
    EXPECT_EQ(hnode_next(font1), nullptr);
    hnode_dechildpart(root, nullptr, 0);
    EXPECT_EQ(hnode_child(root), nullptr);
    hnode_dechildpart(nullptr, nullptr, 0);
    hnode_delete(root);
    hnode_delete(other);
}

TEST(MarkupTables, OnlySrcHasAPermissionRecordAndItAdmitsImg) {
    EXPECT_EQ(hattr_elem_perm(HATTR_SRC, HELEM_IMG, 1), 1);
    EXPECT_EQ(hattr_elem_perm(HATTR_SRC, HELEM_FONT, 1), 0);
    EXPECT_EQ(hattr_elem_perm(HATTR_SRC, HELEM_IMG, 2), 0) << "its second list is empty";
    // The lists count from 1, so 0 names none and nothing is admitted.
    EXPECT_EQ(hattr_elem_perm(HATTR_SRC, HELEM_IMG, 0), 0);
    EXPECT_EQ(hattr_proc_perm(HATTR_SRC, HPROC_XML, 1), 0);
    // The loop includes HATTR_COUNT, an index with no attribute behind it, which must be refused
    // as well.
    for (int attr = 0; attr <= HATTR_COUNT; ++attr) {
        if (attr != HATTR_SRC) {
            EXPECT_EQ(hattr_elem_perm(attr, HELEM_IMG, 1), 0) << attr;
        }
    }
}

TEST(MarkupTables, NamesMatchAsTheLanguageSays) {
    EXPECT_EQ(helem_find("font"), HELEM_FONT);
    EXPECT_EQ(helem_find("Br"), HELEM_BR);
    // The start of BR is not enough; the whole name has to match. What is not found, a null name
    // included, gives the COUNT value.
    EXPECT_EQ(helem_find("B"), HELEM_COUNT);
    EXPECT_EQ(helem_find(nullptr), HELEM_COUNT);
    EXPECT_EQ(hattr_find("blod"), HATTR_BLOD);
    // The name in markup can differ from the constant: HATTR_TEXT is written VALUE, and
    // HATTR_STROKE_WIDTH has no underscore.
    EXPECT_EQ(hattr_find("value"), HATTR_TEXT);
    EXPECT_EQ(hattr_find("strokewidth"), HATTR_STROKE_WIDTH);
    EXPECT_EQ(hattr_find("BOLD"), HATTR_COUNT);
    EXPECT_EQ(hdecl_find("DOCTYPE"), HDECL_DOCTYPE);
    // Element and attribute names match in any case tried here, but DOCTYPE must be in capitals
    // and xml in small letters.
    EXPECT_EQ(hdecl_find("doctype"), HDECL_COUNT);
    EXPECT_EQ(hproc_find("xml"), HPROC_XML);
    EXPECT_EQ(hproc_find("XML"), HPROC_COUNT);
    EXPECT_EQ(hcref_find("NULL"), HCREF_NULL);
    EXPECT_STREQ(hattr_name(HATTR_TEXT), "VALUE");
    EXPECT_STREQ(hattr_enumname(HATTR_STROKE_COLOR), "HATTR_STROKE_COLOR");
    EXPECT_STREQ(helem_enumname(HELEM_IMG), "HELEM_IMG");
    EXPECT_EQ(helem_name(HELEM_COUNT), nullptr);
    EXPECT_EQ(hattr_name(-1), nullptr);
    for (int elem = 0; elem < HELEM_COUNT; ++elem) {
        EXPECT_EQ(helem_find(helem_name(elem)), elem);
        // No element is marked as empty, and none shuts out a FONT.
        EXPECT_EQ(helem_empty(elem), 0);
        EXPECT_EQ(helem_excludes(elem, HELEM_FONT), 0);
    }
    for (int attr = 0; attr < HATTR_COUNT; ++attr) {
        // A find gives one index for a name, so this fails if two attributes share a name.
        EXPECT_EQ(hattr_find(hattr_name(attr)), attr);
    }
}

} // namespace
