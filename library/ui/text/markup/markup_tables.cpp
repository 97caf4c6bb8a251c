#include "ui/text/markup/markup_tables.h"

#include <strings.h>

#include <array>
#include <cstring>

namespace {

struct ElementRow {
    const char* name;
    const char* enumName;
    int flags;
    // Ends with HELEM_COUNT.
    std::array<int, 1> excludes;
};

constexpr std::array<ElementRow, HELEM_COUNT> kElements{{
    {"FONT", "HELEM_FONT", 0, {HELEM_COUNT}},
    {"IMG", "HELEM_IMG", 0, {HELEM_COUNT}},
    {"BR", "HELEM_BR", 0, {HELEM_COUNT}},
}};

struct AttributeRow {
    const char* name;
    const char* enumName;
};

constexpr std::array<AttributeRow, HATTR_COUNT> kAttributes{{
    {"FONT", "HATTR_FONT"},
    {"SIZE", "HATTR_SIZE"},
    {"COLOR", "HATTR_COLOR"},
    {"UNDERLINE", "HATTR_UNDERLINE"},
    {"BLOD", "HATTR_BLOD"},
    {"ALIGN", "HATTR_ALIGN"},
    {"VALIGN", "HATTR_VALIGN"},
    {"ITALIC", "HATTR_ITALIC"},
    {"STROKEWIDTH", "HATTR_STROKE_WIDTH"},
    {"ID", "HATTR_ID"},
    {"STROKECOLOR", "HATTR_STROKE_COLOR"},
    {"LEADING", "HATTR_LEADING"},
    {"DATA", "HATTR_DATA"},
    {"SRC", "HATTR_SRC"},
    {"WIDTH", "HATTR_WIDTH"},
    {"HEIGHT", "HATTR_HEIGHT"},
    {"VALUE", "HATTR_TEXT"},
    {"BG", "HATTR_BG"},
}};

// Lists end with the table's count.
struct Permission {
    int attr;
    int mode;
    std::array<std::array<int, 2>, 2> elements;
    std::array<std::array<int, 1>, 2> processings;
};

constexpr std::array<Permission, 1> kPermissions{{
    {HATTR_SRC,
     0,
     {{{HELEM_IMG, HELEM_COUNT}, {HELEM_COUNT, HELEM_COUNT}}},
     {{{HPROC_COUNT}, {HPROC_COUNT}}}},
}};

constexpr std::array<const char*, HDECL_COUNT> kDeclarations{"DOCTYPE"};
constexpr std::array<const char*, HPROC_COUNT> kProcessings{"xml"};
constexpr std::array<const char*, HCREF_COUNT> kReferences{"NULL"};

bool inTable(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// The row whose name `nameOf` gives, or the count.
template <typename Table, typename NameOf, typename Compare>
int find(const Table& table, const char* name, NameOf nameOf, Compare compare) {
    if (name == nullptr) {
        return static_cast<int>(table.size());
    }
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (compare(nameOf(table[index]), name) == 0) {
            return static_cast<int>(index);
        }
    }
    return static_cast<int>(table.size());
}

} // namespace

int helem_find(const char* name) {
    return find(
        kElements, name, [](const ElementRow& row) { return row.name; }, strcasecmp);
}

const char* helem_name(int elem) {
    return inTable(elem, kElements.size()) ? kElements[elem].name : nullptr;
}

const char* helem_enumname(int elem) {
    return inTable(elem, kElements.size()) ? kElements[elem].enumName : nullptr;
}

int helem_empty(int elem) {
    return inTable(elem, kElements.size()) && (kElements[elem].flags & HELEM_FLAG_EMPTY) != 0 ? 1 : 0;
}

int helem_excludes(int elem, int child) {
    if (!inTable(elem, kElements.size())) {
        return 0;
    }
    for (const int excluded : kElements[elem].excludes) {
        if (excluded == HELEM_COUNT) {
            break;
        }
        if (excluded == child) {
            return 1;
        }
    }
    return 0;
}

int hattr_find(const char* name) {
    return find(
        kAttributes, name, [](const AttributeRow& row) { return row.name; }, strcasecmp);
}

const char* hattr_name(int attr) {
    return inTable(attr, kAttributes.size()) ? kAttributes[attr].name : nullptr;
}

const char* hattr_enumname(int attr) {
    return inTable(attr, kAttributes.size()) ? kAttributes[attr].enumName : nullptr;
}

namespace {

// Whether `index` is on the list, which ends with `end`.
template <std::size_t Size>
bool listed(const std::array<int, Size>& list, int index, int end) {
    for (const int item : list) {
        if (item == end) {
            return false;
        }
        if (item == index) {
            return true;
        }
    }
    return false;
}

template <typename Lists>
int admits(int attr, int index, int list, Lists Permission::*lists, int end) {
    if (list != 1 && list != 2) {
        return 0;
    }
    for (const Permission& permission : kPermissions) {
        if (permission.attr == attr) {
            const bool on = listed((permission.*lists)[static_cast<std::size_t>(list - 1)], index, end);
            return (permission.mode == 0 ? on : !on) ? 1 : 0;
        }
    }
    return 0;
}

} // namespace

int hattr_elem_perm(int attr, int elem, int list) {
    return admits(attr, elem, list, &Permission::elements, HELEM_COUNT);
}

int hattr_proc_perm(int attr, int proc, int list) {
    return admits(attr, proc, list, &Permission::processings, HPROC_COUNT);
}

int hdecl_find(const char* name) {
    return find(
        kDeclarations, name, [](const char* row) { return row; }, std::strcmp);
}

const char* hdecl_name(int decl) {
    return inTable(decl, kDeclarations.size()) ? kDeclarations[decl] : nullptr;
}

int hproc_find(const char* name) {
    return find(
        kProcessings, name, [](const char* row) { return row; }, std::strcmp);
}

const char* hproc_name(int proc) {
    return inTable(proc, kProcessings.size()) ? kProcessings[proc] : nullptr;
}

int hcref_find(const char* name) {
    return find(
        kReferences, name, [](const char* row) { return row; }, std::strcmp);
}

const char* hcref_name(int cref) {
    return inTable(cref, kReferences.size()) ? kReferences[cref] : nullptr;
}
