#pragma once

// The markup parser: reads a document through an input context, one byte at a time with at most one
// step back, into a tree (markup_tree.h). Only the strict mode exists: every element is closed by an end
// tag or by "/>", attribute values are quoted, and names are those of the tables (markup_tables.h).

#include "ui/text/markup/markup_io.h"
#include "ui/text/markup/markup_tree.h"

struct hparse;

// The strict mode, the only one.
constexpr int HPARSE_STRICT = 2;
// Elements nest at most this deep, counting the innermost; a deeper one is the syntax error
// HSYNTAX_TOO_DEEP. This keeps what walks a parsed tree within a known depth.
constexpr int HPARSE_MAX_DEPTH = 64;

enum hsyntax_error {
    HSYNTAX_END_OF_FILE = 0,
    HSYNTAX_UNKNOWN_TAG = 1,
    HSYNTAX_BAD_TAG = 2,
    HSYNTAX_BAD_CLOSURE = 3,
    HSYNTAX_UNKNOWN_ATTR = 4,
    HSYNTAX_BAD_ATTR = 5,
    HSYNTAX_SGML = 6,
    HSYNTAX_BAD_DECL = 7,
    HSYNTAX_UNKNOWN_DECL = 8,
    HSYNTAX_BAD_DOCTYPE = 9,
    HSYNTAX_BAD_PROC = 10,
    HSYNTAX_UNKNOWN_PROC = 11,
    HSYNTAX_BAD_CHILD = 12,
    HSYNTAX_TOO_DEEP = 13,
    HSYNTAX_COUNT = 14,
};

// The text handed to the syntax-error callback, such as "unknown tag name"; null outside the table.
const char* hparse_syntax_message(int error);

// A parser with its own text buffer. Null when memory runs out or `flags` lacks HPARSE_STRICT.
hparse* hparse_alloc(int flags);
void hparse_delete(hparse* parser);

// Parses the whole input. 1 when it is a well-formed document, with its tree in `root`. 0 on a syntax
// error, a read error, memory running out or a warning that ended it; `root` then still receives the
// part that was built, or null. The caller frees the root with hnode_delete. A parser may parse again.
int hparse_tree(hparse* parser, ioctx* context, hnode** root);
