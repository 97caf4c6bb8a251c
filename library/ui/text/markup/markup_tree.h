#pragma once

// The tree of a markup document, behind a plain function interface. Nodes, attributes and identifiers
// are opaque records that own their texts; a node owns its children, attributes and identifiers, and
// deleting it frees all of them. Allocations give null, and linking 0, on failure. No function recurses,
// so a tree of any depth can be built, walked and freed. Not thread-safe: one tree, one thread.

#include <cstddef>

struct hnode;
struct hattr;
struct hident;
struct hcache_entry;

enum hnode_type {
    HNODE_COMMENT = 0,
    HNODE_DECL = 1,
    HNODE_ELEM = 2,
    HNODE_PROC = 3,
    HNODE_ROOT = 4,
    HNODE_TEXT = 5,
};

// Line and column count from 1.
hnode* hnode_alloc_root(int line, int column);
hnode* hnode_alloc_elem(int elem, int line, int column);
hnode* hnode_alloc_decl(int decl, int line, int column);
hnode* hnode_alloc_proc(int proc, int line, int column);
// A text node holding the `length` bytes of `chars` as they are.
hnode* hnode_alloc_chars(const char* chars, std::size_t length, int line, int column);
// A text node holding `text` with double quote, ampersand, less-than and greater-than written as
// "&quot;", "&amp;", "&lt;" and "&gt;".
hnode* hnode_alloc_text(const char* text, int line, int column);
hnode* hnode_alloc_comment(const char* chars, std::size_t length, int line, int column);

// An attribute with no value when `chars` is null. `literal` is 1 for a quoted value.
hattr* hattr_alloc_chars(int attr, const char* chars, std::size_t length, int literal, int line, int column);
// As hnode_alloc_text does for the value.
hattr* hattr_alloc_text(int attr, const char* text, int literal, int line, int column);
hident* hident_alloc(const char* chars, std::size_t length, int literal, int line, int column);
// Unlinked copies; a node's with its whole subtree.
hnode* hnode_clone(const hnode* node);
hattr* hattr_clone(const hattr* attr);
hident* hident_clone(const hident* ident);

// Appends `child` to `parent`, moving it out of a former parent. The parent must be an element or the
// root; a declaration or processing instruction goes only under the root; a root is never a child, and
// a node never goes below itself. 1 when done, 0 when refused.
int hnode_addchild(hnode* parent, hnode* child);
// Appends the attribute, moving it from a former node, to an element or a processing instruction.
int hnode_addattr(hnode* node, hattr* attr);
// As hnode_addattr, but replaces (and frees) the first attribute of the same index when there is one.
int hnode_repattr(hnode* node, hattr* attr);
// Appends the identifier, moving it from a former node, to a declaration.
int hnode_addident(hnode* node, hident* ident);

// Unlink from the parent or node and free; null does nothing.
void hnode_delete(hnode* node);
// Frees every child of the node.
void hnode_dechild(hnode* node);
// Frees every child of the node but the `count` nodes of `keep` that lie below it: each of those stays
// with its whole subtree and with its ancestors up to the node, their other children freed. Kept nodes
// that lie elsewhere, or are the node itself, keep nothing.
void hnode_dechildpart(hnode* node, const hnode* const* keep, std::size_t count);
void hattr_delete(hattr* attr);
void hident_delete(hident* ident);

int hnode_type(const hnode* node);
hnode* hnode_parent(const hnode* node);
hnode* hnode_child(const hnode* node);
hnode* hnode_next(const hnode* node);
hattr* hnode_attr(const hnode* node);
hident* hnode_ident(const hnode* node);
// The table index of an element, declaration or processing instruction; the table's count for other
// nodes.
int hnode_elem(const hnode* node);
int hnode_decl(const hnode* node);
int hnode_proc(const hnode* node);
// A text or comment node's text, else null.
const char* hnode_text(const hnode* node);
int hnode_line(const hnode* node);
int hnode_column(const hnode* node);

hnode* hattr_node(const hattr* attr);
hattr* hattr_next(const hattr* attr);
int hattr_index(const hattr* attr);
// Null for an attribute written without a value.
const char* hattr_value(const hattr* attr);
int hattr_literal(const hattr* attr);
int hattr_line(const hattr* attr);
int hattr_column(const hattr* attr);

hnode* hident_node(const hident* ident);
hident* hident_next(const hident* ident);
const char* hident_value(const hident* ident);
int hident_literal(const hident* ident);
int hident_line(const hident* ident);
int hident_column(const hident* ident);

// The id-index entries that name the node, chained through their own links (markup_index.h). Freeing
// the node clears each entry's node.
hcache_entry* hnode_entries(const hnode* node);
void hnode_setentries(hnode* node, hcache_entry* first);
