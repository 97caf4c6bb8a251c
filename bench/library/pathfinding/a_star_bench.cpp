/*
 * Times the path finder against a plain search that serves as its baseline, and measures the
 * memory behind it. A map and its problems come from files or from seeded random numbers,
 * finderFor() copies the map into a MapGrid for the path finder, and FlatSearch reads the same
 * cells directly. Both then solve the same problems, so their times and routes can be set side by
 * side. Further benchmarks compare map sizes, count the allocations of repeated searches, and
 * measure the building of the grid. Cells lie column by column throughout, at x * rows + y, and
 * the copying and the searches depend on that order.
 */
#include "bench/support/measure.h"
#include "pathfinding/a_star.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// The path finder against a plain search over flat arrays, on a grid map and its problems in the
// formats of the common grid benchmarks: QUAZEL_GRID_MAP names a ".map" file, QUAZEL_GRID_SCEN a ".scen"
// file of problems on it. Without them the benchmark makes a random map and problems of its own.
namespace {

struct Problem {
    int sx, sy, ex, ey;
};

struct Map {
    int cols = 0;
    int rows = 0;
    // Column by column.
    std::vector<unsigned char> cells;

    unsigned char at(int x, int y) const { return cells[static_cast<std::size_t>(x) * rows + y]; }
    // The readers here store only 1 for walkable and 0 for blocked; the test also accepts values
    // above 3, while 2 and 3 block.
    bool walkable(int x, int y) const { return at(x, y) == 1 || at(x, y) > 3; }
};

// Open ground, grass and swamp are walkable; walls, trees, water and the outside are not.
Map readMap(const std::string& path) {
    std::ifstream file(path);
    Map map;
    std::string word;
    // The header is read word by word up to "map", so height and width may come in either order
    // and other words are passed over.
    while (file >> word && word != "map") {
        if (word == "height") {
            file >> map.rows;
        } else if (word == "width") {
            file >> map.cols;
        }
    }
    // An empty map tells benchmarked() to make a random one. The limit also keeps cell indices
    // within an int: 32767 * 32767 is 1,073,676,289.
    if (map.cols <= 0 || map.rows <= 0 || map.cols > 32767 || map.rows > 32767) {
        return {};
    }
    // Cells start blocked, so rows or cells that the file lacks stay blocked.
    map.cells.assign(static_cast<std::size_t>(map.cols) * map.rows, 0);
    std::string line;
    for (int y = 0; y < map.rows && file >> line; ++y) {
        for (int x = 0; x < map.cols && x < static_cast<int>(line.size()); ++x) {
            const char cell = line[x];
            map.cells[static_cast<std::size_t>(x) * map.rows + y] = cell == '.' || cell == 'G' || cell == 'S';
        }
    }
    return map;
}

// Keeps the lines that hold at least eight fields, the last four being start and end, and whose
// coordinates lie below the map's size. Lines that don't parse, such as a version line, are
// dropped.
std::vector<Problem> readProblems(const std::string& path, const Map& map) {
    std::ifstream file(path);
    std::vector<Problem> problems;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string bucket, name;
        int width = 0, height = 0;
        Problem problem{};
        if (fields >> bucket >> name >> width >> height >> problem.sx >> problem.sy >> problem.ex >>
                problem.ey &&
            problem.sx < map.cols && problem.ex < map.cols && problem.sy < map.rows &&
            problem.ey < map.rows) {
            problems.push_back(problem);
        }
    }
    return problems;
}

// The fixed seed gives the same map on each run with the same standard library; `blocked` is the
// chance of a wall per cell.
Map randomMap(int cols, int rows, double blocked, unsigned seed) {
    std::mt19937 random(seed);
    std::bernoulli_distribution wall(blocked);
    Map map{cols, rows, std::vector<unsigned char>(static_cast<std::size_t>(cols) * rows)};
    for (auto& cell : map.cells) {
        cell = wall(random) ? 0 : 1;
    }
    return map;
}

// Between walkable cells at most `reach` apart on each axis, inside the first `within` columns and rows.
std::vector<Problem> randomProblems(const Map& map, int count, int reach, int within, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> offset(-reach, reach);
    std::vector<Problem> problems;
    const int cols = std::min(map.cols, within);
    const int rows = std::min(map.rows, within);
    // Draws again until `count` pairs fit, so the area needs at least one walkable cell for the
    // loop to end. One is enough, because both offsets may be 0 and a problem may start where it
    // ends.
    while (static_cast<int>(problems.size()) < count) {
        // Braces evaluate from left to right, so x is drawn before y and the sequence of problems
        // stays fixed for a seed.
        const Problem problem{std::uniform_int_distribution(0, cols - 1)(random),
                              std::uniform_int_distribution(0, rows - 1)(random), 0, 0};
        const int ex = problem.sx + offset(random);
        const int ey = problem.sy + offset(random);
        if (ex >= 0 && ey >= 0 && ex < cols && ey < rows && map.walkable(problem.sx, problem.sy) &&
            map.walkable(ex, ey)) {
            problems.push_back({problem.sx, problem.sy, ex, ey});
        }
    }
    return problems;
}

// Every n-th problem, for `count` of them.
std::vector<Problem> spread(const std::vector<Problem>& problems, std::size_t count) {
    if (problems.size() <= count) {
        return problems;
    }
    std::vector<Problem> chosen;
    for (std::size_t index = 0; index < count; ++index) {
        // Multiplying before dividing spreads the picks over the whole list: of 1000 problems and
        // a count of 300, indices 0, 1, 2 and 299 give 0, 3, 6 and 996.
        chosen.push_back(problems[index * problems.size() / count]);
    }
    return chosen;
}

struct Benchmarked {
    Map map;
    std::vector<Problem> problems;
};

const Benchmarked& benchmarked() {
    // Built on the first call and kept, so the benchmarks that use it share one map and one set of
    // problems.
    static const Benchmarked loaded = [] {
        Benchmarked result;
        const char* mapPath = std::getenv("QUAZEL_GRID_MAP");
        const char* problemsPath = std::getenv("QUAZEL_GRID_SCEN");
        if (mapPath) {
            result.map = readMap(mapPath);
        }
        if (result.map.cells.empty()) {
            result.map = randomMap(512, 512, 0.2, 7);
        }
        if (mapPath && problemsPath) {
            result.problems = spread(readProblems(problemsPath, result.map), 300);
        }
        // Also reached when the problem file can't be read or none of its problems fits the map.
        if (result.problems.empty()) {
            result.problems = randomProblems(result.map, 300, 100, 512, 11);
        }
        return result;
    }();
    return loaded;
}

// The order matters: MapGridInit() sets the size before the columns are filled, and the cells are
// in place before nodesInit() and the finder get the grid.
eng::RefPtr<AStar> finderFor(const Map& map) {
    auto* grid = new MapGrid;
    grid->MapGridInit(map.cols, map.rows);
    for (int x = 0; x < map.cols; ++x) {
        std::copy_n(map.cells.begin() + static_cast<std::ptrdiff_t>(x) * map.rows, map.rows,
                    grid->getMapData()[x]);
    }
    grid->nodesInit();
    auto finder = eng::makeRef<AStar>();
    finder->setMapGrid(grid);
    return finder;
}

struct Step {
    int x, y, v;
};

// The same search, written plainly over flat arrays: the baseline.
class FlatSearch {
public:
    // Keeps a reference, so the map must outlive the search. The arrays have one entry per cell
    // and are reused by each find().
    explicit FlatSearch(const Map& map)
        : _map(map), _g(map.cells.size()), _f(map.cells.size()), _parent(map.cells.size()),
          _seen(map.cells.size()) {}

    // Returns the steps after the start up to and including the end. The list is empty when the
    // end can't be reached and also when start and end are the same cell.
    std::vector<Step> find(const Problem& problem) {
        const int rows = _map.rows;
        const int start = problem.sx * rows + problem.sy;
        const int end = problem.ex * rows + problem.ey;
        // A new number makes all marks of earlier searches stale at once, so the arrays needn't be
        // cleared and a short search on a large map stays cheap.
        ++_search;
        expansions = 0;
        // Slot 0 is a filler that puts the root at 1: the parent of a slot is at / 2, its children
        // are at * 2 and at * 2 + 1. A size of 1 therefore means an empty heap.
        _heap.assign(1, -1);
        _g[start] = 0;
        _f[start] = 0;
        _parent[start] = -1;
        _seen[start] = _search;
        for (int current = start;;) {
            // Tested when a cell is taken from the heap, not when it is first reached, and before
            // the count, so the end is no expansion.
            if (current == end) {
                std::vector<Step> steps;
                // Parents lead backwards from the end, hence the reversal below. An index splits
                // by the row count: with 512 rows, 1030 is x 2, y 6.
                for (int at = end; at != start && at >= 0; at = _parent[at]) {
                    steps.push_back({at / rows, at % rows, _map.cells[at]});
                }
                std::reverse(steps.begin(), steps.end());
                return steps;
            }
            ++expansions;
            const int x = current / rows;
            const int y = current % rows;
            for (int i = std::max(x - 1, 0); i <= std::min(x + 1, _map.cols - 1); ++i) {
                for (int j = std::max(y - 1, 0); j <= std::min(y + 1, rows - 1); ++j) {
                    if ((i == x && j == y) || !_map.walkable(i, j)) {
                        continue;
                    }
                    const bool diagonal = i != x && j != y;
                    // No cutting of corners: going from (4, 4) to (5, 5) needs both (4, 5) and (5,
                    // 4) walkable.
                    if (diagonal && !(_map.walkable(x, j) && _map.walkable(i, y))) {
                        continue;
                    }
                    relax(current, i * rows + j, diagonal ? 1.4142135F : 1.0F, problem);
                }
            }
            if (_heap.size() == 1) {
                return {};
            }
            current = _heap[1];
            // The last entry takes the root's place and sinks below smaller children. The
            // comparisons are strict, so ties leave entries where they are; another tie order
            // could pick another route of equal cost and raise "differing routes".
            _heap[1] = _heap.back();
            _heap.pop_back();
            for (std::size_t at = 1; at * 2 < _heap.size();) {
                std::size_t child = at * 2;
                if (child + 1 < _heap.size() && _f[_heap[child + 1]] < _f[_heap[child]]) {
                    ++child;
                }
                if (!(_f[_heap[child]] < _f[_heap[at]])) {
                    break;
                }
                std::swap(_heap[child], _heap[at]);
                at = child;
            }
        }
    }

    // Belongs to the latest find() alone; callers that want a total add it up after each search.
    long expansions = 0;

private:
    void relax(int current, int next, float cost, const Problem& problem) {
        const int rows = _map.rows;
        float turn = 0;
        if (const int parent = _parent[current]; parent >= 0) {
            // Equal index differences mean the same direction. With 512 rows, 1000 to 1512 to 2024
            // goes straight and costs nothing extra, while 1512 to 2025 turns and adds 5. The
            // first step has no parent and is never a turn.
            turn = parent - current == current - next ? 0 : 5;
        }
        const float g = (_g[current] + cost) + turn;
        const int dx = std::abs(next / rows - problem.ex);
        const int dy = std::abs(next % rows - problem.ey);
        const int both = std::min(dx, dy);
        // The estimate takes diagonals as far as possible, then straight steps, and ignores walls
        // and turns: dx 5 and dy 3 give 3 * 1.4142135 + 2, about 6.24.
        const float f = g + (1.4142135F * static_cast<float>(both) + static_cast<float>(dx + dy - 2 * both));
        if (_seen[next] != _search) {
            _seen[next] = _search;
            _parent[next] = current;
            _g[next] = g;
            _f[next] = f;
            // Only a cell's first visit in a search pushes it, so no cell is expanded twice.
            _heap.push_back(next);
            for (std::size_t at = _heap.size() - 1; at > 1 && _f[_heap[at]] < _f[_heap[at / 2]]; at /= 2) {
                std::swap(_heap[at], _heap[at / 2]);
            }
        } else if (f < _f[next]) {
            _parent[next] = current;
            _g[next] = g;
            _f[next] = f;
        }
    }

    const Map& _map;
    // An entry of these and of _parent counts only where _seen equals _search; otherwise it is
    // left from an earlier search.
    std::vector<float> _g, _f;
    std::vector<int> _parent, _seen;
    std::vector<int> _heap;
    int _search = 0;
};

bool sameRoute(const PathNodes& ours, const std::vector<Step>& flat) {
    // Routes of different length differ, two empty ones match, and the cell values aren't
    // compared.
    return std::equal(
        ours.begin(), ours.end(), flat.begin(), flat.end(),
        [](const auto& step, const Step& other) { return step->x == other.x && step->y == other.y; });
}

// Time per expansion: the path finder's over the flat search's, which expands the same nodes.
void BM_AStarExpansionsAgainstFlatArrays(benchmark::State& state) {
    const Benchmarked& input = benchmarked();
    const auto finder = finderFor(input.map);
    FlatSearch flat(input.map);
    long expansions = 0;
    long differing = 0;
    for (const Problem& problem : input.problems) {
        const PathNodes ours = finder->findPath(problem.sx, problem.sy, problem.ex, problem.ey, 0, false);
        // This untimed pass checks the routes and counts the expansions once per problem. find()
        // has to run before its count is added on the next line.
        differing += !sameRoute(ours, flat.find(problem));
        expansions += flat.expansions;
    }
    bench::compare(
        state,
        [&] {
            for (const Problem& problem : input.problems) {
                benchmark::DoNotOptimize(
                    finder->findPath(problem.sx, problem.sy, problem.ex, problem.ey, 0, false));
            }
        },
        [&] {
            for (const Problem& problem : input.problems) {
                benchmark::DoNotOptimize(flat.find(problem));
            }
        });
    state.counters["expansions"] = static_cast<double>(expansions);
    state.counters["differing routes"] = static_cast<double>(differing);
    state.counters["cells"] = static_cast<double>(input.map.cells.size());
}
BENCHMARK(BM_AStarExpansionsAgainstFlatArrays)->Unit(benchmark::kMillisecond)->Iterations(5);

// Short searches in the same corner of a 512 x 512 map and of its 128 x 128 part: "ratio" is the time on
// the large map over the time on the small one.
void BM_AStarShortSearchOnLargeAndSmallMaps(benchmark::State& state) {
    const Map large = randomMap(512, 512, 0.2, 3);
    Map small{128, 128, {}};
    for (int x = 0; x < 128; ++x) {
        // Takes the first 128 cells of each of the first 128 columns: column 2 comes from cells
        // 1024 to 1151 of the large map.
        small.cells.insert(small.cells.end(), large.cells.begin() + static_cast<std::ptrdiff_t>(x) * 512,
                           large.cells.begin() + static_cast<std::ptrdiff_t>(x) * 512 + 128);
    }
    // Away from the edge of the small map, so that both searches expand the same nodes.
    std::vector<Problem> problems = randomProblems(small, 400, 6, 128, 5);
    // Leaves problems with all coordinates from 30 to 98, so "searches" reports fewer than the 400
    // drawn if any fall outside.
    std::erase_if(problems, [](const Problem& problem) {
        return std::min({problem.sx, problem.sy, problem.ex, problem.ey}) < 30 ||
               std::max({problem.sx, problem.sy, problem.ex, problem.ey}) > 98;
    });
    const auto onLarge = finderFor(large);
    const auto onSmall = finderFor(small);
    const auto run = [&problems](AStar& finder) {
        for (const Problem& problem : problems) {
            benchmark::DoNotOptimize(
                finder.findPath(problem.sx, problem.sy, problem.ex, problem.ey, 0, false));
        }
    };
    // Both link their nodes before they are timed.
    run(*onLarge);
    run(*onSmall);
    bench::compare(
        state, [&] { run(*onLarge); }, [&] { run(*onSmall); });
    state.counters["searches"] = static_cast<double>(problems.size());
}
BENCHMARK(BM_AStarShortSearchOnLargeAndSmallMaps)->Unit(benchmark::kMicrosecond)->Iterations(20);

// Allocations of a search done before, besides its steps and the list that holds them.
void BM_AStarRepeatedSearchAllocatesItsResultOnly(benchmark::State& state) {
    const Benchmarked& input = benchmarked();
    const auto finder = finderFor(input.map);
    // The first pass lets the finder make whatever it keeps between searches, so that the counted
    // passes see repeats only.
    for (const Problem& problem : input.problems) {
        finder->findPath(problem.sx, problem.sy, problem.ex, problem.ey, 0, false);
    }
    long extra = 0;
    long steps = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        for (const Problem& problem : input.problems) {
            std::size_t found = 0;
            const long allocations = bench::allocationsOf([&] {
                found = finder->findPath(problem.sx, problem.sy, problem.ex, problem.ey, 0, false).size();
            });
            // One allocation per step and one for a list that isn't empty are expected: 40 steps
            // with 41 allocations add 0, with 43 they add 2. Both sums run over all iterations.
            extra += allocations - static_cast<long>(found) - (found > 0 ? 1 : 0);
            steps += static_cast<long>(found);
        }
    }
    state.counters["extra allocations"] = static_cast<double>(extra);
    state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_AStarRepeatedSearchAllocatesItsResultOnly)->Iterations(3);

// Making the grid and its nodes: time and bytes per cell, at two sizes.
void BM_MapGridBuild(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Map map = randomMap(side, side, 0.2, 9);
    double bytes = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        // Taken anew in each iteration, after the last finder has gone out of scope; "bytes per
        // cell" reports the final iteration.
        const std::size_t before = mallinfo2().uordblks;
        auto finder = finderFor(map);
        bytes = static_cast<double>(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(finder);
    }
    const double cells = static_cast<double>(map.cells.size());
    state.counters["bytes per cell"] = bytes / cells;
    // The inverted rate is time divided by cells built: 10 builds of 128 x 128 in 0.1 s are
    // 163,840 cells, about 610 ns each.
    state.counters["time per cell"] =
        benchmark::Counter(cells * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MapGridBuild)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);

} // namespace
