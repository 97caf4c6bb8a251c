#pragma once

// The names of the markup language: its elements, attributes, declaration, processing instruction and
// character reference. Element and attribute names match without regard to case, the others exactly.
// A lookup of an unknown name gives the table's count.

enum helem_index {
    HELEM_FONT = 0,
    HELEM_IMG = 1,
    HELEM_BR = 2,
    HELEM_COUNT = 3,
};

enum hattr_index {
    HATTR_FONT = 0,
    HATTR_SIZE = 1,
    HATTR_COLOR = 2,
    HATTR_UNDERLINE = 3,
    // Spelled so in the markup that scripts write.
    HATTR_BLOD = 4,
    HATTR_ALIGN = 5,
    HATTR_VALIGN = 6,
    HATTR_ITALIC = 7,
    HATTR_STROKE_WIDTH = 8,
    HATTR_ID = 9,
    HATTR_STROKE_COLOR = 10,
    HATTR_LEADING = 11,
    HATTR_DATA = 12,
    HATTR_SRC = 13,
    HATTR_WIDTH = 14,
    HATTR_HEIGHT = 15,
    // Written VALUE.
    HATTR_TEXT = 16,
    HATTR_BG = 17,
    HATTR_COUNT = 18,
};

enum hdecl_index {
    HDECL_DOCTYPE = 0,
    HDECL_COUNT = 1,
};

enum hproc_index {
    HPROC_XML = 0,
    HPROC_COUNT = 1,
};

enum hcref_index {
    HCREF_NULL = 0,
    HCREF_COUNT = 1,
};

// Element flag: closed by its start tag in the lenient mode. No element of the language carries it.
constexpr int HELEM_FLAG_EMPTY = 1;

int helem_find(const char* name);
// Null for an index outside the table, as for every name function below.
const char* helem_name(int elem);
const char* helem_enumname(int elem);
// 1 when the element carries HELEM_FLAG_EMPTY.
int helem_empty(int elem);
// 1 when the element may not contain the child element. No element of the language excludes any.
int helem_excludes(int elem, int child);

int hattr_find(const char* name);
const char* hattr_name(int attr);
const char* hattr_enumname(int attr);
// Whether the attribute's permission record admits the element in its first (`list` 1) or second
// (`list` 2) list: in mode 0 when the element is listed, in mode 1 when it is not. 0 for an attribute
// without a record and for any other `list`. Only SRC has a record: in mode 0, IMG in its first list.
// The parser does not consult permissions.
int hattr_elem_perm(int attr, int elem, int list);
// The same for a processing instruction; no record lists one.
int hattr_proc_perm(int attr, int proc, int list);

int hdecl_find(const char* name);
const char* hdecl_name(int decl);

int hproc_find(const char* name);
const char* hproc_name(int proc);

int hcref_find(const char* name);
const char* hcref_name(int cref);
