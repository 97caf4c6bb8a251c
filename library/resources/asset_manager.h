#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One entry of a resource manifest. The two flags and `wrong` are the only fields that change once it
// has been loaded; a compare worker writes them while the main thread reads them.
struct AssetData {
    // The local copy is current, or the entry need not be fetched.
    std::atomic<bool> matched = false;
    // The entry has been decided.
    std::atomic<bool> checked = false;
    // Relative to the update directory; never absolute and never with a ".." component.
    std::string path;
    // Lower-case hexadecimal, or empty.
    std::string md5;
    // In bytes.
    int size = 0;
    // Read and kept; nothing uses it.
    int value2 = 0;
    // Smaller values come first.
    int priority = 0;
    int pack = 0;
    // 1 when the local copy exists but its MD5 could not be computed twice in a row.
    std::atomic<int> wrong = 0;
};

// Decides which files of an update are missing or out of date in the update directory, from the
// manifest of the installed package (the first one) and that of the current version: a JSON array of
// [path, md5, value2, pack, size, priority] arrays. Main thread, but for the compare workers, which only
// hash local copies and decide their entries.
//
// While a comparison runs the manifests stay as they are: loads and init refuse with false, and
// clearAll stops the workers and waits for them first.
class AssetManager : public eng::Ref {
public:
    // How a local copy is hashed: its MD5 in lower case, or empty if it cannot be read. Any thread.
    using LocalDigest = std::string (*)(const std::string& path);
    // For a test or a benchmark that counts or fails the hashing: gives the digest in use before.
    static LocalDigest replaceLocalDigest(LocalDigest replacement);

    // Made on first use, and kept to the end of the process.
    static AssetManager* getInstance();

    // The manifest is read through the search paths. False for a missing, empty or malformed file, or
    // one whose root is no array; then nothing is added. Elements that are no entry, and entries whose
    // path is empty, absolute or has a ".." component, are skipped. Loading adds to what is there.
    bool loadFirst(const std::string& manifest);
    bool loadAll(const std::string& manifest);
    // Sorts the current manifest by priority and settles the entries that both manifests give the same
    // MD5, whose local copy is then deleted, and the changed ones below "Script/".
    bool init();

    // Hashes the undecided local copies on `workers` threads: one for 9 entries or fewer, or for 0 or
    // less. Nothing while a comparison runs.
    void startCompare(int workers);
    bool isComplete() const;
    // The workers end after the entry they are on.
    void setStop(bool stop) { _stopRequested = stop; }

    // Of one pack, or of all for 0 or less; sizes in KB, rounded down. They wait for a comparison to end.
    int getTotalSize(int pack) const;
    int getLeftSize(int pack) const;
    int getTotalCount(int pack) const;
    int getLeftCount(int pack) const;

    void setAssetComplete(const std::string& path);
    // The manifest's MD5 of the current entry of that path, or the MD5 of the file that the search paths
    // find when the manifest gives none; empty for a path not in the manifest.
    std::string getAssetMd5(const std::string& path) const;

    // Call the handler once with {paths =, md5s =, wrongs =, len =, sizes = KB} of the entries left to
    // fetch, in priority order, of at least the priority or of the pack (all for 0 or less), up to the
    // count (always one that is there), then release it. An entry that no worker will decide is decided
    // on the spot.
    void getByPriority(eng::ScriptHandler handler, int minimumPriority, int maximumCount);
    void getByPack(eng::ScriptHandler handler, int pack, int maximumCount);

    // Stops a comparison, waits for its workers and forgets both manifests. Safe while workers run; the
    // restart calls it.
    void clearAll();

    // False for a script pack of the other processor width, which is never fetched.
    static bool checkArm64(const std::string& path);

private:
    struct Totals {
        int count = 0;
        int left = 0;
        std::int64_t size = 0;
        std::int64_t leftSize = 0;
    };

    bool load(const std::string& manifest, bool first);
    Totals totalsOf(int pack) const;
    void waitForWorkers() const;
    // Waits until the entry is decided, or decides it when no worker will.
    void waitForDecision(AssetData& asset) const;
    template <class Selected>
    void callWithLeft(const eng::ScriptHandler& handler, int maximumCount, Selected selected);
    void compare(int first, int stride, const std::string& directory);

    // Path to MD5.
    std::map<std::string, std::string> _firstAssets;
    std::vector<std::unique_ptr<AssetData>> _assets;
    std::map<std::string, AssetData*> _assetsByPath;
    std::atomic<int> _finishedWorkers = 0;
    int _workerCount = 0;
    std::atomic<bool> _stopRequested = false;
};
