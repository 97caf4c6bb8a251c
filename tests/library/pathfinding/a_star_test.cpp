/*
 * Tests the path search, its grid and its heap, first on small drawn maps with known routes and
 * then on random maps against a second implementation. Ties between equal costs are decided by the
 * order of links and by the heap, so exact routes are compared and not just their lengths. Other
 * tests count references, because a finder owns its grid and steps. The model and the finder each
 * keep their state over many searches on one map, which shows up values left from an earlier
 * search.
 */
#include "pathfinding/a_star.h"

#include "tests/library/pathfinding/grids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using grids::finderOf;
using grids::gridOf;
using grids::routeOf;

// One map with one search on it. The route leaves out the start, and an empty string means that
// there is none.
struct RouteCase {
    const char* name;
    std::vector<std::string> rows;
    int sx, sy, ex, ey;
    // Links made beforehand with calculateLinks(), or -1 for those of the search.
    int linkType;
    const char* route;
};

// Besides plain routes, the cases fix what happens at blocked cells, at the edges and for each
// link type. A blocked end moves one cell at a time toward the start: in "....bc" it goes from 5
// over 4 to 3, the first walkable one.
TEST(AStarRoutes, SmallMapsGiveTheirExactRoutes) {
    const std::vector<std::string> open3{"...", "...", "..."};
    const RouteCase cases[] = {
        {"a corridor", {"......"}, 0, 0, 5, 0, -1, "1,0 2,0 3,0 4,0 5,0"},
        {"of equal costs, fewer turns and the straight step first",
         {"....", "...."},
         0,
         0,
         3,
         1,
         -1,
         "1,0 2,0 3,1"},
        {"a turn costs 5 where a node is first reached",
         {"...", "#..", "##."},
         0,
         0,
         2,
         2,
         -1,
         "1,0 2,1 2,2"},
        {"no diagonal past one blocked corner", {"..", "#."}, 0, 0, 1, 1, -1, "1,0 1,1"},
        {"no diagonal between blocked corners", {".#", "#."}, 0, 0, 1, 1, -1, ""},
        {"a blocked end slides toward the start", {"....bc"}, 0, 0, 5, 0, -1, "1,0 2,0 3,0"},
        {"and diagonally", {".....", ".....", ".....", ".....", "....#"}, 0, 0, 4, 4, -1, "1,1 2,2 3,3"},
        {"an end that slides onto the start", {".##"}, 0, 0, 2, 0, -1, ""},
        {"a slide stops at the first walkable cell", {"#.#", "###"}, 0, 0, 2, 1, -1, "1,0"},
        {"start equal to end", open3, 1, 1, 1, 1, -1, "1,1"},
        {"a blocked start", {"#.."}, 0, 0, 2, 0, -1, "1,0 2,0"},
        {"an enclosed end", {"..#.", "..#."}, 0, 0, 3, 0, -1, ""},
        {"255 and 4 to 9 are walkable", {".F49."}, 0, 0, 4, 0, -1, "1,0 2,0 3,0 4,0"},
        {"start left of the grid", open3, -1, 0, 2, 2, -1, ""},
        {"end at the column count", open3, 0, 0, 3, 0, -1, ""},
        {"end at the row count", open3, 0, 0, 0, 3, -1, ""},
        {"start above the grid", open3, 0, -1, 2, 2, -1, ""},
        {"link type 1: orthogonal steps", open3, 0, 0, 2, 2, 1, "1,0 2,0 2,1 2,2"},
        {"link type 2: no step to x + 1, y + 1", {"..", ".."}, 0, 0, 1, 1, 2, "0,1 1,1"},
        {"link type 2: x + 1, y - 1 past blocked corners", {"##.", "#.#", ".#."}, 0, 2, 2, 0, 2, "1,1 2,0"},
        {"link type 0 on the same map", {"##.", "#.#", ".#."}, 0, 2, 2, 0, 0, ""},
    };
    // Each case has a grid and finder of its own, so a case without a route has no older path that
    // getPath() could return.
    for (const RouteCase& tried : cases) {
        const auto grid = gridOf(tried.rows);
        if (tried.linkType >= 0) {
            grid->calculateLinks(tried.linkType);
        }
        const auto finder = finderOf(grid);
        const PathNodes steps = finder->findPath(tried.sx, tried.sy, tried.ex, tried.ey, 0, false);
        EXPECT_EQ(routeOf(steps), tried.route) << tried.name;
        for (const auto& step : steps) {
            EXPECT_EQ(step->getReferenceCount(), 2) << tried.name << ": the path's and the caller's";
        }
        // IsCanfindPath() searches again between the same two cells, and the path read afterwards
        // must still be the same route.
        EXPECT_EQ(finder->IsCanfindPath(), *tried.route != '\0') << tried.name;
        EXPECT_EQ(routeOf(finder->getPath()), tried.route) << tried.name;
    }
}

// The start at (0, 0) is no step, so the values begin with the 255 of its neighbour.
TEST(AStarRoutes, StepsCarryTheCellValues) {
    const auto finder = finderOf({".F49.", "....."});
    std::vector<int> values;
    for (const auto& step : finder->findPath(0, 0, 4, 0, 0, false)) {
        values.push_back(step->v);
    }
    EXPECT_EQ(values, (std::vector<int>{255, 4, 9, 1}));
    EXPECT_EQ(finder->getPointType(1, 0), 255);
    EXPECT_EQ(finder->getPointType(4, 1), 1);
    // One cell beyond each of the four edges reads as 0, the same value as a blocked cell.
    for (const auto& [x, y] : {std::pair(-1, 0), std::pair(5, 0), std::pair(0, -1), std::pair(0, 2)}) {
        EXPECT_EQ(finder->getPointType(x, y), 0) << x << ',' << y;
    }
    EXPECT_EQ(eng::makeRef<AStar>()->getPointType(0, 0), 0);
}

TEST(AStarFaults, NoSearchMeansNoPath) {
    // Neither a grid nor a start.
    const auto bare = eng::makeRef<AStar>();
    EXPECT_FALSE(bare->IsCanfindPath());
    EXPECT_TRUE(bare->findPath(0, 0, 1, 1, 0, false).empty());
    EXPECT_FALSE(bare->search());
    // Without a grid this changes nothing. Start and end are equal in the next search, which on a
    // grid would give one step, yet here the result is still empty.
    bare->setMapData();
    EXPECT_TRUE(bare->findPath(0, 0, 0, 0, 0, false).empty());
    EXPECT_FALSE(bare->IsCanfindPath());
    // A grid, and no search yet.
    EXPECT_FALSE(finderOf({"..."})->IsCanfindPath());
}

// Each early exit follows a successful search, to show that it clears the remembered start and end
// but not the stored path. In the second exit, the end goes from (3, 1) over (2, 1) to the start
// at (1, 1), which ends the search.
TEST(AStarFaults, AnEarlyExitLeavesNothingToSearchAndTheOldPath) {
    const auto finder = finderOf({"....", "..##"});
    ASSERT_EQ(routeOf(finder->findPath(0, 0, 3, 0, 0, false)), "1,0 2,0 3,0");
    const struct {
        const char* name;
        int sx, sy, ex, ey;
    } exits[] = {{"outside", 0, 0, 4, 0}, {"sliding onto the start", 1, 1, 3, 1}};
    for (const auto& exit : exits) {
        ASSERT_TRUE(finder->findPath(0, 0, 3, 0, 0, false).size() == 3);
        EXPECT_TRUE(finder->findPath(exit.sx, exit.sy, exit.ex, exit.ey, 0, false).empty()) << exit.name;
        EXPECT_FALSE(finder->IsCanfindPath()) << exit.name;
        EXPECT_EQ(routeOf(finder->getPath()), "1,0 2,0 3,0") << exit.name;
    }
    // A grid without nodes.
    auto grid = eng::makeRef<MapGrid>();
    // The size is set but nodesInit() is not called, so the coordinates are inside the grid and
    // yet there is no node to search from.
    grid->MapGridInit(2, 1);
    const auto empty = finderOf(grid);
    EXPECT_TRUE(empty->findPath(0, 0, 1, 0, 0, false).empty());
    EXPECT_FALSE(empty->IsCanfindPath());
}

// A parent left on the new start would make its first step count as a turn, and a left f would no
// longer stand for a start. Both have to be reset before the search begins.
TEST(AStarFaults, ASearchForgetsTheStartsEarlierValues) {
    const auto grid = gridOf({"........", "........"});
    const auto finder = finderOf(grid);
    // The first search leaves (3, 1) with a high estimate; the second starts there.
    ASSERT_FALSE(finder->findPath(7, 0, 0, 1, 0, false).empty());
    AStarNode* start = grid->getAStarNode(3, 1);
    ASSERT_GT(start->f, 7);
    const std::string route = routeOf(finder->findPath(3, 1, 5, 0, 0, false));
    EXPECT_EQ(route, "4,0 5,0");
    EXPECT_EQ(start->parent, nullptr);
    EXPECT_EQ(start->f, 0);
    ASSERT_TRUE(finder->IsCanfindPath());
    EXPECT_EQ(routeOf(finder->getPath()), route);
}

// A step is held by the finder's path and by whoever kept it from the returned list. Replacing the
// path drops one reference, so the kept step goes from 2 to 1 and stays usable.
TEST(AStarLifetime, ASecondSearchReleasesTheFirstsSteps) {
    const auto finder = finderOf({"......", "......"});
    const eng::RefPtr<PathNode> first = finder->findPath(0, 0, 5, 0, 0, false).front();
    EXPECT_EQ(first->getReferenceCount(), 2);
    EXPECT_EQ(routeOf(finder->findPath(0, 0, 2, 0, 0, false)), "1,0 2,0");
    EXPECT_EQ(first->getReferenceCount(), 1);
    // Once the nodes are linked, a search leaves only its steps.
    const long before = eng::Ref::getLiveCount();
    // The returned list dies with this statement, so the two new steps just replace the two old
    // ones in the count.
    EXPECT_EQ(finder->findPath(0, 0, 2, 0, 0, false).size(), 2U);
    EXPECT_EQ(eng::Ref::getLiveCount(), before);
    // A failed search keeps the path.
    const eng::RefPtr<PathNode> kept = finder->getPath().front();
    // Column 9 is outside the six columns, so the search ends before it touches the path.
    EXPECT_TRUE(finder->findPath(0, 0, 9, 0, 0, false).empty());
    EXPECT_EQ(kept->getReferenceCount(), 2);
}

TEST(AStarLifetime, DisposeFreesTheGridAndActsAsHavingNone) {
    const long before = eng::Ref::getLiveCount();
    {
        const auto finder = finderOf({"...", "..."});
        ASSERT_FALSE(finder->findPath(0, 0, 2, 1, 0, false).empty());
        finder->dispose();
        // Only the finder itself remains of all that was made: the grid, its nodes and links, and
        // the steps are gone.
        EXPECT_EQ(eng::Ref::getLiveCount() - before, 1);
        EXPECT_TRUE(finder->getPath().empty());
        EXPECT_TRUE(finder->findPath(0, 0, 2, 1, 0, false).empty());
        EXPECT_FALSE(finder->IsCanfindPath());
        EXPECT_EQ(finder->getPointType(0, 0), 0);
    }
    EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

// "x,y" for each linked neighbour, with "d" for a diagonal's cost.
std::string linksOf(const AStarNode& node) {
    std::string text;
    for (const Link* link : node.links) {
        text +=
            (text.empty() ? "" : " ") + std::to_string(link->node->x) + ',' + std::to_string(link->node->y);
        // The exact comparison works because a diagonal's cost is this stored constant and not a
        // computed sum. An unexpected cost appears as "?".
        if (link->cost != 1) {
            text += link->cost == 1.4142135F ? "d" : "?";
        }
    }
    return text;
}

// Neighbours come by x and then by y, an order that decides ties in a search. Type 0 takes a
// diagonal only when both cells beside it are walkable, so (2, 1) has no link to (1, 2) past the
// blocked (2, 2). Type 1 has no diagonals, and type 2 has those toward (0, 2) and (2, 0) at cost
// 1. Each call replaces the links of the one before.
TEST(MapGrid, LinkTypesGiveTheirNeighboursInOrder) {
    const auto grid = gridOf({"...", "...", "..#"});
    AStarNode& centre = *grid->getAStarNode(1, 1);
    EXPECT_FALSE(grid->HasCreatedAStarLink(&centre));
    grid->calculateLinks(0);
    EXPECT_EQ(grid->getType(), 0);
    EXPECT_TRUE(grid->HasCreatedAStarLink(&centre));
    EXPECT_EQ(linksOf(centre), "0,0d 0,1 0,2d 1,0 1,2 2,0d 2,1");
    EXPECT_EQ(linksOf(*grid->getAStarNode(2, 1)), "1,0d 1,1 2,0");
    grid->calculateLinks(1);
    EXPECT_EQ(linksOf(centre), "0,1 1,0 1,2 2,1");
    grid->calculateLinks(2);
    EXPECT_EQ(grid->getType(), 2);
    EXPECT_EQ(linksOf(centre), "0,1 0,2 1,0 1,2 2,0 2,1");
    EXPECT_EQ(linksOf(*grid->getAStarNode(0, 0)), "0,1 1,0");
}

// The copy has link objects or references of its own, so disposing the original leaves its five
// links intact.
TEST(MapGrid, ACopiedNodeKeepsItsLinksWhenTheOriginalDropsThem) {
    const auto grid = gridOf({"...", "..."});
    grid->calculateLinks(0);
    AStarNode* original = grid->getAStarNode(1, 0);
    const auto copy = eng::makeRef<AStarNode>();
    copy->copyNode(original);
    original->dispose();
    EXPECT_TRUE(original->links.empty());
    EXPECT_EQ(linksOf(*copy), "0,0 0,1d 1,1 2,0 2,1d");
    EXPECT_TRUE(grid->HasCreatedAStarLink(copy.get()));
    // Copying a node onto itself must not drop the links before they are read.
    copy->copyNode(copy.get());
    EXPECT_EQ(copy->links.size(), 5);
}

// The 7s given here are ignored. The arrays hold only two columns of two cells, so a copy must go
// by the grid's own 2 by 2 size. The nodes are dropped, as they belong to the old cells.
TEST(MapGrid, SetMapDataKeepsTheSizeAndCopiesTheCells) {
    const auto grid = gridOf({"..", ".."});
    unsigned char first[] = {4, 0};
    unsigned char second[] = {9, 1};
    unsigned char* columns[] = {first, second};
    grid->setMapData(columns, 7, 7);
    EXPECT_EQ(grid->getNumCols(), 2);
    EXPECT_EQ(grid->getNumRows(), 2);
    EXPECT_EQ(grid->getMapData()[0][0], 4);
    EXPECT_EQ(grid->getMapData()[1][0], 9);
    EXPECT_FALSE(grid->hasNodes());
    EXPECT_EQ(grid->getAStarNode(0, 0), nullptr);
}

// Fixes the order among equal f and the behaviour on an empty heap, since both affect which route
// a search finds.
TEST(BinaryHeap, OrdersStrictlyAndNeverReorders) {
    const auto heap = eng::makeRef<BinaryHeap>();
    EXPECT_EQ(heap->getTop(), nullptr);
    heap->pop();
    std::vector<eng::RefPtr<AStarNode>> nodes;
    // The heap becomes nodes 1, 3, 2, 0, 4: node 3 rises past node 0 but stops below node 1, whose
    // f is equal.
    for (const float f : {3.0F, 1.0F, 2.0F, 1.0F, 3.0F}) {
        nodes.push_back(eng::makeRef<AStarNode>());
        nodes.back()->f = f;
        nodes.back()->x = static_cast<std::int16_t>(nodes.size() - 1);
        heap->insert(nodes.back().get());
    }
    EXPECT_EQ(nodes[0]->getReferenceCount(), 2);
    // A node whose f falls keeps its place until a sift moves it.
    nodes[4]->f = 0;
    EXPECT_EQ(heap->getTop(), nodes[1].get());
    std::string order;
    // The first pop moves node 4 from the last place to the top, and with f = 0 it stays there.
    // Nodes 3, 2 and 0 follow by their f of 1, 2 and 3, which gives 14320.
    while (AStarNode* top = heap->getTop()) {
        order += std::to_string(top->x);
        heap->pop();
    }
    EXPECT_EQ(order, "14320");
    EXPECT_EQ(nodes[0]->getReferenceCount(), 1);
    // The nodes are handed over out of order, f = 3 before f = 1, so the array has to be put into
    // heap order.
    heap->setHeapArray({nodes[0].get(), nodes[1].get()});
    EXPECT_EQ(heap->getTop(), nodes[1].get());
    heap->dispose();
    EXPECT_EQ(heap->size(), 0);
    EXPECT_EQ(nodes[1]->getReferenceCount(), 1);
}

// The search written again plainly, over arrays of its own.
class Model {
public:
    // Cells are numbered column by column, as x * rows + y: with 4 rows, cell 9 is (2, 1). All the
    // arrays share this index, and cells must hold cols * rows values.
    Model(int cols, int rows, std::vector<unsigned char> cells, int linkType)
        : _cols(cols), _rows(rows), _cells(std::move(cells)), _linkType(linkType), _g(_cells.size()),
          _h(_cells.size()), _f(_cells.size()), _parent(_cells.size(), -1), _generation(_cells.size(), 1) {}

    // As findPath: the route as "x,y" steps, or "" for none.
    std::string find(int sx, int sy, int ex, int ey) {
        // Cleared before the checks, so that after an early return repeat() finds no search to
        // repeat.
        _start = -1;
        _end = -1;
        if (sx < 0 || sy < 0 || ex < 0 || ey < 0 || sx >= _cols || ex >= _cols || sy >= _rows ||
            ey >= _rows || _cells.empty()) {
            return "";
        }
        // Each coordinate moves by at most one per round and stops at the start's, so the loop
        // ends at a walkable cell or at the start. A blocked end equal to the start gives no route
        // either.
        while (!walkable(ex, ey)) {
            ex += sx > ex ? 1 : (sx < ex ? -1 : 0);
            ey += sy > ey ? 1 : (sy < ey ? -1 : 0);
            if (ex == sx && ey == sy) {
                return "";
            }
        }
        _start = sx * _rows + sy;
        _end = ex * _rows + ey;
        return repeat();
    }

    // As IsCanfindPath, between the last start and end.
    std::string repeat() {
        if (_start < 0) {
            return "";
        }
        // A new number makes the values of all cells stale at once, without clearing the arrays.
        // The start is marked as reached by hand, and its f of 0 keeps a neighbour from becoming
        // its parent.
        ++_search;
        _g[_start] = 0;
        _f[_start] = 0;
        _parent[_start] = -1;
        _generation[_start] = _search;
        // The entry at index 0 is a filler, so the children of a place are at 2 * at and 2 * at +
        // 1, its parent is at at / 2, and a size of 1 means empty.
        std::vector<int> heap{-1};
        int current = _start;
        for (int steps = 1;; ++steps) {
            if (current == _end) {
                return routeTo(current);
            }
            // Bounds the loop by the number of cells. A cell is pushed at most once per search,
            // and the start not at all.
            if (steps > _cols * _rows) {
                return "";
            }
            const int x = current / _rows;
            const int y = current % _rows;
            // The bounds keep to the grid, and the order by x and then y is that of the grid's
            // links. Another order could give another route of equal cost.
            for (int i = std::max(x - 1, 0); i <= std::min(x + 1, _cols - 1); ++i) {
                for (int j = std::max(y - 1, 0); j <= std::min(y + 1, _rows - 1); ++j) {
                    float cost = 1;
                    if ((i == x && j == y) || !walkable(i, j)) {
                        continue;
                    }
                    // Types 0 and 1 need both cells beside a diagonal to be walkable; type 2 does
                    // not look at them.
                    if (i != x && j != y) {
                        if (_linkType != 2 && !(walkable(x, j) && walkable(i, y))) {
                            continue;
                        }
                        // For type 2 the product is 1 when both coordinates change the same way.
                        // From (1, 1) the step to (2, 2) gives (-1) * (-1) = 1 and is skipped,
                        // while the one to (2, 0) gives -1 and stays.
                        if (_linkType == 1 || (_linkType == 2 && (x - i) * (y - j) == 1)) {
                            continue;
                        }
                        cost = _linkType == 2 ? 1.0F : 1.4142135F;
                    }
                    relax(heap, current, i * _rows + j, cost);
                }
            }
            if (heap.size() == 1) {
                return "";
            }
            // The last entry takes the place of the top and sinks from there. With one entry left
            // it is copied onto itself and then removed.
            current = heap[1];
            heap[1] = heap.back();
            heap.pop_back();
            for (std::size_t at = 1; at * 2 < heap.size();) {
                std::size_t child = at * 2;
                // The comparison is strict, so the left child wins a tie, and equal entries are
                // not swapped below.
                if (child + 1 < heap.size() && _f[heap[child + 1]] < _f[heap[child]]) {
                    ++child;
                }
                if (!(_f[heap[child]] < _f[heap[at]])) {
                    break;
                }
                std::swap(heap[child], heap[at]);
                at = child;
            }
        }
    }

private:
    bool walkable(int x, int y) const {
        // So 0, 2 and 3 are blocked, and the rest can be walked on.
        const unsigned char value = _cells[x * _rows + y];
        return value == 1 || value > 3;
    }

    // Computes what it costs to reach next through current, and keeps it if next is new to this
    // search or its f falls.
    void relax(std::vector<int>& heap, int current, int next, float cost) {
        // A step costs 5 more when its direction differs from the one that led to current. From
        // (0, 0) over (1, 0), going on to (2, 0) is straight and going to (2, 1) is a turn. The
        // start has no parent, so the first step is free of it.
        float turn = 0;
        if (_parent[current] >= 0) {
            const int parent = _parent[current];
            const bool sameX = parent / _rows - current / _rows == current / _rows - next / _rows;
            const bool sameY = parent % _rows - current % _rows == current % _rows - next % _rows;
            turn = sameX && sameY ? 0 : 5;
        }
        // The order of the additions matters, since float rounding could otherwise break a tie
        // differently and change the route.
        const float g = (_g[current] + cost) + turn;
        const int dx = std::abs(next / _rows - _end / _rows);
        const int dy = std::abs(next % _rows - _end % _rows);
        // The estimate takes as many diagonals as fit and goes straight for the rest: with dx = 2
        // and dy = 3 it is 2 * 1.4142135 + 1, about 3.83. It is the same for each link type.
        const int both = std::min(dx, dy);
        const float h = 1.4142135F * static_cast<float>(both) + static_cast<float>(dx + dy - 2 * both);
        const float f = g + h;
        if (_generation[next] != _search) {
            _generation[next] = _search;
            _parent[next] = current;
            _g[next] = g;
            _h[next] = h;
            _f[next] = f;
            heap.push_back(next);
            for (std::size_t at = heap.size() - 1; at > 1 && _f[heap[at]] < _f[heap[at / 2]]; at /= 2) {
                std::swap(heap[at], heap[at / 2]);
            }
        } else if (f < _f[next]) {
            // The cell is not moved in the heap although its f fell, nor pushed again if it had
            // already left it. Sifting here would be the more usual way but would give other
            // routes than the finder.
            _parent[next] = current;
            _g[next] = g;
            _h[next] = h;
            _f[next] = f;
        }
    }

    // Follows the parents back from the end and leaves out the start. When both are the same cell,
    // that cell alone is the route.
    std::string routeTo(int end) const {
        std::vector<int> cells{end};
        for (int at = _parent[end]; at >= 0 && at != _start; at = _parent[at]) {
            cells.push_back(at);
        }
        std::string route;
        // The cells were gathered from the end, so they are read backwards.
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            route += (route.empty() ? "" : " ") + std::to_string(*cell / _rows) + ',' +
                     std::to_string(*cell % _rows);
        }
        return route;
    }

    const int _cols;
    const int _rows;
    const std::vector<unsigned char> _cells;
    const int _linkType;
    std::vector<float> _g, _h, _f;
    std::vector<int> _parent, _generation;
    // Equal to the initial generation of the cells; the first search raises it to 2, which no cell
    // has yet.
    int _search = 1;
    int _start = -1;
    int _end = -1;
};

// Runs 150 searches on each of 60 maps. One finder and one model serve a whole map, so a search
// meets the values that earlier ones left in the nodes.
TEST(AStarModel, RandomMapsGiveTheModelsRoutes) {
    // The fixed seed repeats the same maps on each run with the same standard library.
    std::mt19937 random(20240611);
    int found = 0;
    int searches = 0;
    for (int map = 0; map < 60; ++map) {
        const int cols = std::uniform_int_distribution(6, 30)(random);
        const int rows = std::uniform_int_distribution(6, 30)(random);
        const double blocked = std::uniform_real_distribution(0.0, 0.45)(random);
        auto grid = eng::makeRef<MapGrid>();
        grid->MapGridInit(cols, rows);
        std::vector<unsigned char> cells(static_cast<std::size_t>(cols) * rows);
        for (int x = 0; x < cols; ++x) {
            for (int y = 0; y < rows; ++y) {
                const bool wall = std::bernoulli_distribution(blocked)(random);
                // Covers all kinds of cell: a wall becomes 0, 2 or 3, and an open cell becomes 1
                // or a value from 4 to 255.
                const int value = std::uniform_int_distribution(0, 2)(random);
                const unsigned char cell =
                    wall ? static_cast<unsigned char>(value == 0 ? 0 : value + 1)
                         : static_cast<unsigned char>(
                               value == 0 ? 1 : std::uniform_int_distribution(4, 255)(random));
                grid->getMapData()[x][y] = cell;
                cells[static_cast<std::size_t>(x) * rows + y] = cell;
            }
        }
        grid->nodesInit();
        // Most maps link on the way, as the registry's do.
        const int linkType = map % 4 == 3 ? map / 4 % 3 : 0;
        // Every fourth map is linked ahead, with the types in turn: map 3 gets type 0, map 7 type
        // 1, map 11 type 2. The others are linked during the search, which the model treats as
        // type 0.
        if (map % 4 == 3) {
            grid->calculateLinks(linkType);
        }
        const auto finder = finderOf(grid);
        Model model(cols, rows, cells, linkType);
        for (int search = 0; search < 150; ++search, ++searches) {
            // The range runs from -1 to the size itself, so some starts and ends are just outside
            // the grid.
            const int sx = std::uniform_int_distribution(-1, cols)(random);
            const int sy = std::uniform_int_distribution(-1, rows)(random);
            const int ex = std::uniform_int_distribution(-1, cols)(random);
            const int ey = std::uniform_int_distribution(-1, rows)(random);
            const std::string expected = model.find(sx, sy, ex, ey);
            ASSERT_EQ(routeOf(finder->findPath(sx, sy, ex, ey, 0, false)), expected)
                << "map " << map << ", " << sx << ',' << sy << " to " << ex << ',' << ey;
            found += !expected.empty();
            if (search % 5 == 0) {
                const std::string again = model.repeat();
                EXPECT_EQ(finder->IsCanfindPath(), !again.empty());
                // Without a route there is nothing to compare, because the finder then still holds
                // the path of an earlier search.
                if (!again.empty()) {
                    ASSERT_EQ(routeOf(finder->getPath()), again) << "map " << map << ", again";
                }
            }
        }
    }
    // Enough of them find a path to mean something.
    EXPECT_GT(found, searches / 4);
}

} // namespace
