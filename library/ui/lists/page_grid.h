#pragma once

#include "engine/actions/action.h"
#include "engine/core/array.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/script/script_handler.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the paged lists share: the grid of one page, rows x columns of cells inside the page's padding,
// the rows counted from the bottom; the row of page dots; the entry animation. Pages lie side by side,
// one view width apart. Main thread.
struct PageGrid {
    // The most rows, columns or pages that a grid has: each page has a dot of its own.
    static constexpr int kMostCount = 10000;

    // Whether a grid of that many rows and columns can hold items.
    static bool validCount(int count) { return count >= 1 && count <= kMostCount; }

    // Nothing for a zero view size or a grid that cannot hold items.
    void calculateCellSize();
    int perPage() const { return rows * columns; }
    // Where the cell of that row (from the bottom) and column of the page has its lower left corner.
    eng::Point cellOrigin(int page, int row, int column) const;
    // The item index under a point of the content, on that page, with the rows of the earlier pages
    // before it; -1 between cells and in the padding.
    int indexAt(const eng::Point& content, int page) const;
    // Places the items from `first` on the page, the top row first, up to a page full or the end of the
    // data; entries that are not nodes are skipped. The nodes placed are added to `placed` when given.
    void layOutPage(eng::Node* layer, const eng::Array* data, int page, long first,
                    std::vector<eng::RefPtr<eng::Node>>* placed) const;

    eng::Size viewSize;
    int rows = 0;
    int columns = 0;
    float itemGap = 0;
    int paddingX = 0;
    int paddingY = 0;
    eng::Size cellSize;
};

// Whether a release is a tap: at most 799 ms after its press (milliseconds of a clock that wraps), and
// less than 10 points from it on each axis.
bool isPageTap(const eng::Point& press, const eng::Point& release, std::uint32_t pressTime,
               std::uint32_t releaseTime);
// The page a release settles on before clamping: the next one when it lies further left of its press
// than the distance, the previous one when further right, else the current one.
int settleTarget(int current, float dx, float distance);
// {self, currentPage, lastPage, tag}, pages from 1.
void callPageChange(const eng::ScriptHandler& handler, eng::Node* sender, int page, int last);
// The action that waits that long, then runs the step.
eng::Action* afterDelay(float seconds, std::function<void()> step);
// The action that runs the step, then waits that long.
eng::Action* thenPause(std::function<void()> step, float seconds);

// Removes every child of the node, with cleanup.
void removeAllChildrenOf(eng::Node* node);

// How far a release must be from its press to turn a page: 85 points, or a quarter of a narrower view.
float pageChangeDistance(float viewWidth);

// A sprite of the image for each page, tagged page + 100, in a row centred under the view at half the
// tab height, `gap` apart; sprites that cannot be made are left out.
void addPageDots(eng::Node* owner, const std::string& image, int pages, int gap, float viewWidth,
                 int tabHeight);
// Where the dot of that page lies.
eng::Point pageDotPosition(int page, int pages, int gap, float viewWidth, int tabHeight);
// The dot of the page, when it exists, shows the frame of that name of the global cache, when there is one.
void showPageDot(eng::Node* owner, int page, const std::string& frame);
// Cuts the rectangle out of the image into the global frame cache under the name.
void registerDotFrame(const std::string& name, const std::string& image, const eng::Rect& rect);

// The entry animation of the first page: its items come in from one view width to the right, one item
// every step.
struct PageEntry {
    // Moves the first page's items one view width to the right.
    void start(const eng::Array* data, int perPage, float viewWidth);
    // Sets the next item moving; true once every item of the page has been set off. An entry that is not
    // a node is skipped.
    bool step(const eng::Array* data, int perPage, float viewWidth);

    int counter = 0;
};
