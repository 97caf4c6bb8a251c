#pragma once

#include "engine/core/export.h"
#include "engine/scene/node.h"

namespace eng {

// A cell of a list of reusable cells: a node that shows the item of one index, and is handed to another
// index when its own scrolls out of view. Main thread.
class ENG_EXPORT TableViewCell : public Node {
public:
    // The index of a cell that shows no item.
    static constexpr long kInvalidIndex = -1;

    static TableViewCell* create() { return autoreleased(makeRef<TableViewCell>()); }

    long getIdx() const { return _idx; }
    void setIdx(long idx) { _idx = idx; }
    // Readies the cell for reuse: it shows no item until it is given an index again.
    void reset() { _idx = kInvalidIndex; }

private:
    long _idx = kInvalidIndex;
};

} // namespace eng
