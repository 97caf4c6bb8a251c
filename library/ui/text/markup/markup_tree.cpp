#include "ui/text/markup/markup_tree.h"

#include "ui/text/markup/markup_index.h"
#include "ui/text/markup/markup_tables.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

// An owned copy of `length` bytes and a terminating zero, or null when memory runs out.
std::unique_ptr<char[]> copyOf(const char* chars, std::size_t length) {
    std::unique_ptr<char[]> copy(new (std::nothrow) char[length + 1]);
    if (copy != nullptr) {
        if (length > 0) {
            std::memcpy(copy.get(), chars, length);
        }
        copy[length] = '\0';
    }
    return copy;
}

std::string escaped(const char* text) {
    std::string result;
    for (const char* at = text; *at != '\0'; ++at) {
        switch (*at) {
        case '"':
            result += "&quot;";
            break;
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        default:
            result += *at;
        }
    }
    return result;
}

// A list whose items know the link that points to them, so that any item leaves it at once.
template <typename Item>
struct Chain {
    Item* first = nullptr;
    Item** tail = &first;

    Chain() = default;
    Chain(const Chain&) = delete;
    Chain& operator=(const Chain&) = delete;

    void append(Item* item) {
        item->next = nullptr;
        item->link = tail;
        *tail = item;
        tail = &item->next;
    }

    void unlink(Item* item) {
        *item->link = item->next;
        if (item->next != nullptr) {
            item->next->link = item->link;
        } else {
            tail = item->link;
        }
        item->next = nullptr;
        item->link = nullptr;
    }

    // Frees every item, in a loop.
    void clear() {
        while (first != nullptr) {
            Item* item = first;
            first = item->next;
            delete item;
        }
        tail = &first;
    }
};

} // namespace

struct hattr {
    int index = HATTR_COUNT;
    std::unique_ptr<char[]> value;
    hnode* owner = nullptr;
    int literal = 0;
    int line = 0;
    int column = 0;
    hattr* next = nullptr;
    hattr** link = nullptr;
};

struct hident {
    std::unique_ptr<char[]> value;
    hnode* owner = nullptr;
    int literal = 0;
    int line = 0;
    int column = 0;
    hident* next = nullptr;
    hident** link = nullptr;
};

struct hnode {
    int type = HNODE_ROOT;
    hnode* owner = nullptr;
    Chain<hnode> children;
    Chain<hattr> attrs;
    Chain<hident> idents;
    int elem = HELEM_COUNT;
    int proc = HPROC_COUNT;
    int decl = HDECL_COUNT;
    std::unique_ptr<char[]> text;
    int line = 0;
    int column = 0;
    hnode* next = nullptr;
    hnode** link = nullptr;
    // The id-index entries that name this node.
    hcache_entry* entries = nullptr;
    // Set only during hnode_dechildpart: kOnPath or kListed.
    int keep = 0;

    // The children are freed by freeSubtree, which does not recurse. The entries lose their node.
    ~hnode() {
        attrs.clear();
        idents.clear();
        while (entries != nullptr) {
            hcache_entry* entry = entries;
            entries = entry->nextOnNode;
            entry->node = nullptr;
            entry->nextOnNode = nullptr;
        }
    }
};

namespace {

constexpr int kOnPath = 1;
constexpr int kListed = 2;

hnode* allocNode(int type, int line, int column) {
    hnode* node = new (std::nothrow) hnode();
    if (node != nullptr) {
        node->type = type;
        node->line = line;
        node->column = column;
    }
    return node;
}

hnode* allocTextNode(int type, const char* chars, std::size_t length, int line, int column) {
    std::unique_ptr<char[]> text = copyOf(chars, length);
    if (text == nullptr) {
        return nullptr;
    }
    hnode* node = allocNode(type, line, column);
    if (node != nullptr) {
        node->text = std::move(text);
    }
    return node;
}

// Frees a node that has left its parent, with everything below it, depth first without recursion.
void freeSubtree(hnode* top) {
    hnode* node = top;
    while (node != nullptr) {
        if (hnode* child = node->children.first; child != nullptr) {
            node->children.first = child->next;
            node = child;
            continue;
        }
        hnode* up = node == top ? nullptr : node->owner;
        delete node;
        node = up;
    }
}

template <typename Item>
void leaveOwner(Item* item, Chain<Item> hnode::*chain) {
    if (item->owner != nullptr) {
        (item->owner->*chain).unlink(item);
        item->owner = nullptr;
    }
}

} // namespace

hnode* hnode_alloc_root(int line, int column) {
    return allocNode(HNODE_ROOT, line, column);
}

hnode* hnode_alloc_elem(int elem, int line, int column) {
    hnode* node = allocNode(HNODE_ELEM, line, column);
    if (node != nullptr) {
        node->elem = elem;
    }
    return node;
}

hnode* hnode_alloc_decl(int decl, int line, int column) {
    hnode* node = allocNode(HNODE_DECL, line, column);
    if (node != nullptr) {
        node->decl = decl;
    }
    return node;
}

hnode* hnode_alloc_proc(int proc, int line, int column) {
    hnode* node = allocNode(HNODE_PROC, line, column);
    if (node != nullptr) {
        node->proc = proc;
    }
    return node;
}

hnode* hnode_alloc_chars(const char* chars, std::size_t length, int line, int column) {
    return allocTextNode(HNODE_TEXT, chars, length, line, column);
}

hnode* hnode_alloc_text(const char* text, int line, int column) {
    try {
        const std::string value = escaped(text);
        return allocTextNode(HNODE_TEXT, value.data(), value.size(), line, column);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

hnode* hnode_alloc_comment(const char* chars, std::size_t length, int line, int column) {
    return allocTextNode(HNODE_COMMENT, chars, length, line, column);
}

hattr* hattr_alloc_chars(int attr, const char* chars, std::size_t length, int literal, int line, int column) {
    std::unique_ptr<char[]> value;
    if (chars != nullptr && (value = copyOf(chars, length)) == nullptr) {
        return nullptr;
    }
    hattr* made = new (std::nothrow) hattr();
    if (made != nullptr) {
        made->index = attr;
        made->value = std::move(value);
        made->literal = literal;
        made->line = line;
        made->column = column;
    }
    return made;
}

hattr* hattr_alloc_text(int attr, const char* text, int literal, int line, int column) {
    if (text == nullptr) {
        return hattr_alloc_chars(attr, nullptr, 0, literal, line, column);
    }
    try {
        const std::string value = escaped(text);
        return hattr_alloc_chars(attr, value.data(), value.size(), literal, line, column);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

hident* hident_alloc(const char* chars, std::size_t length, int literal, int line, int column) {
    std::unique_ptr<char[]> value = copyOf(chars, length);
    if (value == nullptr) {
        return nullptr;
    }
    hident* made = new (std::nothrow) hident();
    if (made != nullptr) {
        made->value = std::move(value);
        made->literal = literal;
        made->line = line;
        made->column = column;
    }
    return made;
}

hattr* hattr_clone(const hattr* attr) {
    if (attr == nullptr) {
        return nullptr;
    }
    const char* value = attr->value.get();
    return hattr_alloc_chars(attr->index, value, value != nullptr ? std::strlen(value) : 0, attr->literal,
                             attr->line, attr->column);
}

hident* hident_clone(const hident* ident) {
    if (ident == nullptr) {
        return nullptr;
    }
    return hident_alloc(ident->value.get(), std::strlen(ident->value.get()), ident->literal, ident->line,
                        ident->column);
}

namespace {

// Appends copies of the items to the same chain of `copy`; false when memory ran out.
template <typename Item>
bool cloneAll(const Chain<Item>& items, hnode* copy, Chain<Item> hnode::*chain, Item* (*clone)(const Item*)) {
    for (const Item* item = items.first; item != nullptr; item = item->next) {
        Item* made = clone(item);
        if (made == nullptr) {
            return false;
        }
        (copy->*chain).append(made);
        made->owner = copy;
    }
    return true;
}

// A copy of the node with its attributes and identifiers, but without its children.
hnode* cloneAlone(const hnode* node) {
    const char* text = node->text.get();
    hnode* copy = text != nullptr
                      ? allocTextNode(node->type, text, std::strlen(text), node->line, node->column)
                      : allocNode(node->type, node->line, node->column);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->elem = node->elem;
    copy->proc = node->proc;
    copy->decl = node->decl;
    if (!cloneAll(node->attrs, copy, &hnode::attrs, hattr_clone) ||
        !cloneAll(node->idents, copy, &hnode::idents, hident_clone)) {
        freeSubtree(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

hnode* hnode_clone(const hnode* node) {
    if (node == nullptr) {
        return nullptr;
    }
    hnode* copy = cloneAlone(node);
    hnode* into = copy;
    const hnode* from = copy != nullptr ? node->children.first : nullptr;
    // Depth first: `into` is the copy of `from`'s parent.
    while (from != nullptr) {
        hnode* made = cloneAlone(from);
        if (made == nullptr) {
            freeSubtree(copy);
            return nullptr;
        }
        into->children.append(made);
        made->owner = into;
        if (from->children.first != nullptr) {
            into = made;
            from = from->children.first;
            continue;
        }
        while (from->next == nullptr) {
            from = from->owner;
            if (from == node) {
                return copy;
            }
            into = into->owner;
        }
        from = from->next;
    }
    return copy;
}

int hnode_addchild(hnode* parent, hnode* child) {
    if (parent == nullptr || child == nullptr || child->type == HNODE_ROOT) {
        return 0;
    }
    if (parent->type != HNODE_ELEM && parent->type != HNODE_ROOT) {
        return 0;
    }
    if ((child->type == HNODE_DECL || child->type == HNODE_PROC) && parent->type != HNODE_ROOT) {
        return 0;
    }
    // Only a node with children can have the parent below it.
    for (const hnode* above = parent; above != nullptr; above = above->owner) {
        if (above == child) {
            return 0;
        }
        if (child->children.first == nullptr) {
            break;
        }
    }
    leaveOwner(child, &hnode::children);
    parent->children.append(child);
    child->owner = parent;
    return 1;
}

int hnode_addattr(hnode* node, hattr* attr) {
    if (node == nullptr || attr == nullptr || (node->type != HNODE_ELEM && node->type != HNODE_PROC)) {
        return 0;
    }
    leaveOwner(attr, &hnode::attrs);
    node->attrs.append(attr);
    attr->owner = node;
    return 1;
}

int hnode_repattr(hnode* node, hattr* attr) {
    if (node == nullptr || attr == nullptr || (node->type != HNODE_ELEM && node->type != HNODE_PROC)) {
        return 0;
    }
    for (hattr* old = node->attrs.first; old != nullptr; old = old->next) {
        if (old != attr && old->index == attr->index) {
            leaveOwner(attr, &hnode::attrs);
            // The new attribute takes the old one's place in the list.
            attr->next = old->next;
            attr->link = old->link;
            *attr->link = attr;
            if (attr->next != nullptr) {
                attr->next->link = &attr->next;
            } else {
                node->attrs.tail = &attr->next;
            }
            attr->owner = node;
            delete old;
            return 1;
        }
    }
    return hnode_addattr(node, attr);
}

int hnode_addident(hnode* node, hident* ident) {
    if (node == nullptr || ident == nullptr || node->type != HNODE_DECL) {
        return 0;
    }
    leaveOwner(ident, &hnode::idents);
    node->idents.append(ident);
    ident->owner = node;
    return 1;
}

void hnode_delete(hnode* node) {
    if (node != nullptr) {
        leaveOwner(node, &hnode::children);
        freeSubtree(node);
    }
}

void hnode_dechild(hnode* node) {
    if (node == nullptr) {
        return;
    }
    while (node->children.first != nullptr) {
        hnode_delete(node->children.first);
    }
}

void hnode_dechildpart(hnode* node, const hnode* const* keep, std::size_t count) {
    if (node == nullptr) {
        return;
    }
    // Marks each kept node below `node` and the nodes on its way up, or clears the marks; a node
    // outside the subtree marks nothing.
    const auto mark = [&](bool on) {
        for (std::size_t index = 0; index < count; ++index) {
            const hnode* up = keep[index];
            while (up != nullptr && up != node) {
                up = up->owner;
            }
            if (up == nullptr || keep[index] == node) {
                continue;
            }
            hnode* at = const_cast<hnode*>(keep[index]);
            at->keep = on ? kListed : 0;
            for (at = at->owner; at != node; at = at->owner) {
                at->keep = on ? std::max(at->keep, kOnPath) : 0;
            }
        }
    };
    mark(true);
    // The next node of the list starting at `from` that lies on a kept node's way up, or null.
    const auto nextOnPath = [](hnode* from) {
        while (from != nullptr && from->keep != kOnPath) {
            from = from->next;
        }
        return from;
    };
    // Depth first over the nodes on the way up; a listed node keeps its whole subtree.
    hnode* at = node;
    while (at != nullptr) {
        for (hnode* child = at->children.first; child != nullptr;) {
            hnode* next = child->next;
            if (child->keep == 0) {
                hnode_delete(child);
            }
            child = next;
        }
        if (hnode* down = nextOnPath(at->children.first)) {
            at = down;
            continue;
        }
        hnode* sibling = nullptr;
        while (at != node && (sibling = nextOnPath(at->next)) == nullptr) {
            at = at->owner;
        }
        at = at == node ? nullptr : sibling;
    }
    mark(false);
}

hcache_entry* hnode_entries(const hnode* node) {
    return node != nullptr ? node->entries : nullptr;
}

void hnode_setentries(hnode* node, hcache_entry* first) {
    if (node != nullptr) {
        node->entries = first;
    }
}

void hattr_delete(hattr* attr) {
    if (attr != nullptr) {
        leaveOwner(attr, &hnode::attrs);
        delete attr;
    }
}

void hident_delete(hident* ident) {
    if (ident != nullptr) {
        leaveOwner(ident, &hnode::idents);
        delete ident;
    }
}

int hnode_type(const hnode* node) {
    return node->type;
}
hnode* hnode_parent(const hnode* node) {
    return node->owner;
}
hnode* hnode_child(const hnode* node) {
    return node->children.first;
}
hnode* hnode_next(const hnode* node) {
    return node->next;
}
hattr* hnode_attr(const hnode* node) {
    return node->attrs.first;
}
hident* hnode_ident(const hnode* node) {
    return node->idents.first;
}
int hnode_elem(const hnode* node) {
    return node->elem;
}
int hnode_decl(const hnode* node) {
    return node->decl;
}
int hnode_proc(const hnode* node) {
    return node->proc;
}
const char* hnode_text(const hnode* node) {
    return node->text.get();
}
int hnode_line(const hnode* node) {
    return node->line;
}
int hnode_column(const hnode* node) {
    return node->column;
}

hnode* hattr_node(const hattr* attr) {
    return attr->owner;
}
hattr* hattr_next(const hattr* attr) {
    return attr->next;
}
int hattr_index(const hattr* attr) {
    return attr->index;
}
const char* hattr_value(const hattr* attr) {
    return attr->value.get();
}
int hattr_literal(const hattr* attr) {
    return attr->literal;
}
int hattr_line(const hattr* attr) {
    return attr->line;
}
int hattr_column(const hattr* attr) {
    return attr->column;
}

hnode* hident_node(const hident* ident) {
    return ident->owner;
}
hident* hident_next(const hident* ident) {
    return ident->next;
}
const char* hident_value(const hident* ident) {
    return ident->value.get();
}
int hident_literal(const hident* ident) {
    return ident->literal;
}
int hident_line(const hident* ident) {
    return ident->line;
}
int hident_column(const hident* ident) {
    return ident->column;
}
