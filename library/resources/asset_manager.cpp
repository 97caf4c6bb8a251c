/*
 * Works out which files of an update still have to be fetched, by comparing the hashes of local
 * copies with a manifest. The intended order is load both manifests, init() to sort and settle
 * what needs no comparison, startCompare() to hash on detached threads, then the totals, lists and
 * marks. Workers and main thread share the entries through their atomic flags, without a lock.
 * That works because the entry vector does not change while isComplete() is false: load() and
 * init() refuse then, and clearAll() waits. Entries that no worker reached are decided by the main
 * thread when a list asks for them.
 */
#include "resources/asset_manager.h"

#include "engine-patches/error_log.h"
#include "engine-patches/qz_map.h"
#include "engine/core/array.h"
#include "engine/core/values.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/files/rapid_json.h"
#include "platform/qz_platform.h"
#include "resources/file_digest.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <system_error>
#include <thread>

namespace {

using eng::FileUtils;

// A manifest is an array of arrays; anything nested deeper than this is refused as malformed.
constexpr int kMaxDepth = 64;
// More threads than this hash no faster, and a script's count is not to exhaust the process.
constexpr int kMaxWorkers = 64;
// One compare worker serves a manifest of this many entries or fewer.
constexpr std::size_t kEntriesForOneWorker = 9;

// Atomic because compare workers read it while replaceLocalDigest() may exchange it. constinit
// gives it its value before any dynamic initialisation runs.
constinit std::atomic<AssetManager::LocalDigest> localDigest = &plainFileMD5;

void sleepAMillisecond() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The entries of a manifest, read without recursion: the parser keeps its nesting on the heap, and this
// handler refuses what is nested too deep.
class ManifestReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ManifestReader> {
public:
    // The numbers keep the manifest's order: value2, pack, size, priority. load() relies on these
    // positions.
    struct Entry {
        std::string path;
        std::string md5;
        int numbers[4] = {};
    };

    // Null, booleans, fractions and 64-bit numbers arrive here. They still take up a field, so the
    // later fields do not shift, and their kind makes addEntry() refuse the element.
    bool Default() { return scalar(Field{}); }
    bool Int(int number) { return scalar(Field{.kind = Field::kNumber, .text = {}, .number = number}); }
    // RapidJSON reports non-negative integers here and negative ones through Int(). A value such
    // as 2147483648 does not fit an int, so it becomes an unusable field and the entry is skipped
    // rather than read as a negative number.
    bool Uint(unsigned number) {
        return number <= static_cast<unsigned>(INT_MAX) ? Int(static_cast<int>(number)) : Default();
    }
    bool String(const char* text, rapidjson::SizeType length, bool /*copy*/) {
        return scalar(Field{.kind = Field::kText, .text = std::string(text, length), .number = 0});
    }
    bool Key(const char* /*text*/, rapidjson::SizeType /*length*/, bool /*copy*/) { return true; }
    bool StartObject() { return open(false); }
    bool EndObject(rapidjson::SizeType /*members*/) { return close(); }
    bool StartArray() { return open(true); }
    bool EndArray(rapidjson::SizeType /*elements*/) { return close(); }

    std::vector<Entry> entries;

private:
    struct Field {
        enum Kind { kOther, kText, kNumber } kind = kOther;
        std::string text;
        int number = 0;
    };
    static constexpr std::size_t kFieldCount = 6;

    // _depth counts the containers open before this one: at 0 the root begins, at 1 an element of
    // the root, and deeper down something nested, which disqualifies the element around it. The
    // 65th level returns false, which ends the parse with an error.
    bool open(bool isArray) {
        if (_depth == 0 && !isArray) {
            return false;
        }
        if (_depth == 1) {
            _inElement = isArray;
            _isEntry = isArray;
            _fields.clear();
        } else if (_depth > 1) {
            _isEntry = false;
        }
        return ++_depth <= kMaxDepth;
    }

    // A depth of 1 after the decrement means that an element of the root has just ended. For ["a",
    // "b", 1, 2, [3], 4] the inner array closes at depth 2 and adds nothing; the outer one closes
    // at 1, but _isEntry is false by then, so it is dropped.
    bool close() {
        if (--_depth == 1 && _inElement) {
            if (_isEntry) {
                addEntry();
            }
            _inElement = false;
        }
        return true;
    }

    // Fields are collected at depth 2 inside an array element; scalars directly in the root or
    // inside an object are passed over. A seventh field rules the element out without being
    // stored. A scalar as the root stops the parse.
    bool scalar(Field field) {
        if (_depth == 0) {
            return false;
        }
        if (_depth == 2 && _inElement) {
            if (_fields.size() < kFieldCount) {
                _fields.push_back(std::move(field));
            } else {
                _isEntry = false;
            }
        }
        return true;
    }

    void addEntry() {
        const auto isOf = [&](std::size_t index, Field::Kind kind) { return _fields[index].kind == kind; };
        // The size test has to come first: the index accesses and begin() + 2 after it are valid
        // only with six fields.
        if (_fields.size() != kFieldCount || !isOf(0, Field::kText) || !isOf(1, Field::kText) ||
            !std::all_of(_fields.begin() + 2, _fields.end(),
                         [](const Field& f) { return f.kind == Field::kNumber; })) {
            return;
        }
        // The path is joined to the update directory, hashed, deleted and handed to scripts.
        if (!eng::joinOutsideName({}, _fields[0].text)) {
            return;
        }
        Entry entry{.path = std::move(_fields[0].text), .md5 = std::move(_fields[1].text)};
        for (int index = 0; index < 4; ++index) {
            entry.numbers[index] = _fields[index + 2].number;
        }
        entries.push_back(std::move(entry));
    }

    int _depth = 0;
    bool _inElement = false;
    bool _isEntry = false;
    std::vector<Field> _fields;
};

// The local copy of an entry: below the update directory, or none when there is no update directory.
std::string localCopyOf(const AssetData& asset, const std::string& directory) {
    // No separator is added, so the directory has to end with one.
    return directory.empty() ? std::string() : directory + asset.path;
}

// Hashes the local copy and decides the entry, unless it has been decided or marked already. A mark that
// setAssetComplete() makes meanwhile is kept. Gives the local MD5.
std::string decide(AssetData& asset, const std::string& directory) {
    // Entries settled by init() or marked by setAssetComplete() are not hashed again. Setting
    // checked here releases a caller in waitForDecision().
    if (asset.checked || asset.matched) {
        asset.checked = true;
        return {};
    }
    const std::string copy = localCopyOf(asset, directory);
    const AssetManager::LocalDigest hash = localDigest.load();
    std::string digest = copy.empty() ? std::string() : hash(copy);
    bool unreadable = false;
    // An empty digest for a file that exists means the read failed, perhaps for a moment, so it is
    // tried once more after a millisecond. A file that is simply missing skips the second attempt.
    if (digest.empty() && !copy.empty() && eng::probeFileSystem(copy)) {
        sleepAMillisecond();
        digest = hash(copy);
        unreadable = digest.empty();
    }
    if (unreadable) {
        asset.wrong = 1;
    }
    // A missing copy matches only an empty MD5, and so does one that cannot be read.
    if (digest == asset.md5) {
        // The flag is only ever raised here, never lowered, which is why a mark set during the
        // hashing survives.
        asset.matched = true;
    }
    // Has to be the last write: waitForDecision() returns once it sees checked, and its caller
    // then reads matched and wrong.
    asset.checked = true;
    return digest;
}

std::string updateDirectory() {
    return FileUtils::getInstance()->getResUpdtDirectory();
}

// Clamped before narrowing, since a 64-bit sum of bytes can exceed an int even in KB. 1023 bytes
// give 0 and 2048 give 2.
int kilobytesOf(std::int64_t bytes) {
    return static_cast<int>(std::clamp<std::int64_t>(bytes / 1024, INT_MIN, INT_MAX));
}

} // namespace

// Null puts plainFileMD5 back. A caller can restore the earlier digest by passing in the returned
// one.
AssetManager::LocalDigest AssetManager::replaceLocalDigest(LocalDigest replacement) {
    return localDigest.exchange(replacement ? replacement : &plainFileMD5);
}

AssetManager* AssetManager::getInstance() {
    // Never deleted, so a detached worker does not lose the object it uses to static destruction
    // at exit.
    static AssetManager* const instance = new AssetManager;
    return instance;
}

bool AssetManager::loadFirst(const std::string& manifest) {
    return load(manifest, true);
}

bool AssetManager::loadAll(const std::string& manifest) {
    return load(manifest, false);
}

bool AssetManager::load(const std::string& manifest, bool first) {
    if (!isComplete()) {
        return false;
    }
    const std::optional<std::string> text = FileUtils::getInstance()->getFileData(manifest);
    if (!text || text->empty()) {
        return false;
    }
    ManifestReader entries;
    rapidjson::MemoryStream stream(text->data(), text->size());
    rapidjson::Reader reader;
    // The whole text is parsed into the reader before the members are touched, so an error
    // anywhere, including stray text after the root array, leaves both manifests as they were.
    if (reader.Parse<rapidjson::kParseIterativeFlag>(stream, entries).IsError()) {
        return false;
    }
    for (ManifestReader::Entry& entry : entries.entries) {
        if (first) {
            // A path repeated in the first manifest keeps its last MD5.
            _firstAssets[entry.path] = std::move(entry.md5);
            continue;
        }
        auto asset = std::make_unique<AssetData>();
        asset->path = std::move(entry.path);
        asset->md5 = std::move(entry.md5);
        asset->value2 = entry.numbers[0];
        asset->pack = entry.numbers[1];
        asset->size = entry.numbers[2];
        asset->priority = entry.numbers[3];
        // The pointer stays valid when the vector grows or is sorted, because the entry itself
        // lives on the heap. It must be stored before the move below empties asset. For a repeated
        // path the map leads to the last entry, while _assets holds them all.
        _assetsByPath[asset->path] = asset.get();
        _assets.push_back(std::move(asset));
    }
    return true;
}

bool AssetManager::init() {
    if (!isComplete()) {
        return false;
    }
    // The lists are built in vector order, so this sort sets the order of fetching. Being stable,
    // it leaves entries of equal priority in manifest order.
    std::stable_sort(_assets.begin(), _assets.end(),
                     [](const auto& left, const auto& right) { return left->priority < right->priority; });
    FileUtils* files = FileUtils::getInstance();
    const std::string directory = updateDirectory();
    for (const std::unique_ptr<AssetData>& asset : _assets) {
        const auto first = _firstAssets.find(asset->path);
        // New files are left undecided here, as are changed ones outside the script packs; a
        // worker or waitForDecision() hashes them later.
        if (first == _firstAssets.end()) {
            continue;
        }
        // Two empty MD5s do not count as equal, since they say nothing about the content.
        if (!asset->md5.empty() && first->second == asset->md5) {
            // The installed package holds the current file.
            if (!directory.empty()) {
                files->removeFile(directory + asset->path);
            }
            files->removeFullPathCache(asset->path);
            asset->matched = true;
            asset->checked = true;
        } else if (asset->path.find("Script/") != std::string::npos) {
            // Decided at once on the calling thread, so the log line can show the local digest.
            // That digest is empty when the entry had been settled before.
            const std::string local = decide(*asset, directory);
            if (!checkArm64(asset->path)) {
                // Marking the other architecture's pack as matched keeps it out of the lists and
                // the remaining totals, whatever its hash said.
                asset->matched = true;
            }
            LogE("AssetManager::init path=%s md5 old=%s md5 new=%s", asset->path.c_str(), local.c_str(),
                 asset->md5.c_str());
        }
    }
    return true;
}

// The names are compared whole. On an arm64 device "Script/Script1" gives false and
// "Script/Script_arm641" true; on other devices it is the reverse. Any other path gives true.
bool AssetManager::checkArm64(const std::string& path) {
    if (path == "Script/Script" || path == "Script/Script1") {
        return !QZPlatform::isArm64Device();
    }
    if (path == "Script/Script_arm64" || path == "Script/Script_arm641") {
        return QZPlatform::isArm64Device();
    }
    return true;
}

void AssetManager::startCompare(int workers) {
    if (!isComplete() || _assets.empty()) {
        return;
    }
    // No more threads than entries, and at most 64. 10 entries with 16 workers asked for give 10
    // threads; 1000 entries with 100 asked for give 64.
    const int entries = static_cast<int>(std::min<std::size_t>(_assets.size(), kMaxWorkers));
    const int wanted =
        _assets.size() <= kEntriesForOneWorker || workers <= 0 ? 1 : std::min(workers, entries);
    // The counters are set before the first thread starts, because a worker may finish while the
    // loop still runs. With the full count in place, isComplete() cannot turn true early.
    _finishedWorkers = 0;
    _stopRequested = false;
    _workerCount = wanted;
    const std::string directory = updateDirectory();
    // Worker and stride split the entries without overlap: with three workers, the first takes 0,
    // 3, 6 and the second 1, 4, 7. The directory is captured by value because a detached thread
    // outlives this call.
    for (int worker = 0; worker < wanted; ++worker) {
        try {
            std::thread([this, worker, wanted, directory] { compare(worker, wanted, directory); }).detach();
        } catch (const std::system_error&) {
            // The entries of the workers that could not start are decided when they are asked for.
            _workerCount = worker;
            break;
        }
    }
}

void AssetManager::compare(int first, int stride, const std::string& directory) {
    for (std::size_t index = first; index < _assets.size(); index += stride) {
        decide(*_assets[index], directory);
        // Tested after an entry, so a worker decides at least one even when the stop comes early.
        if (_stopRequested) {
            break;
        }
    }
    // The worker touches nothing shared after this: once every worker has counted itself, the main
    // thread may free the entries.
    ++_finishedWorkers;
}

// Also true before any comparison, when both counts are 0. _workerCount can be a plain int because
// the workers do not touch it.
bool AssetManager::isComplete() const {
    return _finishedWorkers == _workerCount;
}

void AssetManager::waitForWorkers() const {
    while (!isComplete()) {
        sleepAMillisecond();
    }
}

void AssetManager::waitForDecision(AssetData& asset) const {
    while (!asset.checked) {
        // No worker is left, so the entry was skipped by a stop, by a thread that failed to start,
        // or because no comparison ran. If a worker decided it just after the loop's test,
        // decide() finds checked set and returns without hashing.
        if (isComplete()) {
            decide(asset, updateDirectory());
            return;
        }
        sleepAMillisecond();
    }
}

AssetManager::Totals AssetManager::totalsOf(int pack) const {
    // Blocks the caller until the workers end, so matched is settled for what they reached.
    // Entries still undecided after a stop count as left.
    waitForWorkers();
    Totals totals;
    for (const std::unique_ptr<AssetData>& asset : _assets) {
        if (pack > 0 && asset->pack != pack) {
            continue;
        }
        ++totals.count;
        totals.size += asset->size;
        if (!asset->matched) {
            ++totals.left;
            totals.leftSize += asset->size;
        }
    }
    return totals;
}

int AssetManager::getTotalSize(int pack) const {
    // Converted after summing, so rounding happens once: two files of 600 bytes give 1 KB, not 0.
    return kilobytesOf(totalsOf(pack).size);
}

int AssetManager::getLeftSize(int pack) const {
    return kilobytesOf(totalsOf(pack).leftSize);
}

int AssetManager::getTotalCount(int pack) const {
    return totalsOf(pack).count;
}

int AssetManager::getLeftCount(int pack) const {
    return totalsOf(pack).left;
}

void AssetManager::setAssetComplete(const std::string& path) {
    if (const auto found = _assetsByPath.find(path); found != _assetsByPath.end()) {
        // Setting matched is enough: decide() skips the hashing of a marked entry, and the totals
        // and lists leave it out. An unknown path is ignored.
        found->second->matched = true;
    }
}

std::string AssetManager::getAssetMd5(const std::string& path) const {
    const auto found = _assetsByPath.find(path);
    if (found == _assetsByPath.end()) {
        return {};
    }
    // Paths and MD5s do not change after loading, so this needs no wait for the workers. The
    // fallback hashes with plainFileMD5 itself, not with a replaced digest.
    return found->second->md5.empty()
               ? plainFileMD5(FileUtils::getInstance()->fullPathForFilename(found->second->path))
               : found->second->md5;
}

template <class Selected>
void AssetManager::callWithLeft(const eng::ScriptHandler& handler, int maximumCount, Selected selected) {
    if (!handler) {
        return;
    }
    const eng::RefPtr<eng::Array> paths = eng::makeRef<eng::Array>();
    const eng::RefPtr<eng::Array> md5s = eng::makeRef<eng::Array>();
    const eng::RefPtr<eng::Array> wrongs = eng::makeRef<eng::Array>();
    int count = 0;
    std::int64_t size = 0;
    for (const std::unique_ptr<AssetData>& asset : _assets) {
        if (!selected(*asset)) {
            continue;
        }
        // Waits for this one entry, not for the whole comparison, so a list can be served while
        // workers are still busy with later entries.
        waitForDecision(*asset);
        if (asset->matched) {
            continue;
        }
        // The three arrays run in parallel: the same index in each belongs to the same entry.
        paths->addObject(eng::makeRef<eng::String>(asset->path).get());
        md5s->addObject(eng::makeRef<eng::String>(asset->md5).get());
        wrongs->addObject(eng::makeRef<eng::Integer>(asset->wrong).get());
        size += asset->size;
        // Tested after adding, so a maximum of 0 or less still gives one entry when one is left.
        if (++count >= maximumCount) {
            break;
        }
    }
    // Called even when nothing is left, with empty arrays and a len of 0.
    QZMap::call(handler, {{"paths", paths.get()},
                          {"md5s", md5s.get()},
                          {"wrongs", wrongs.get()},
                          {"len", count},
                          {"sizes", kilobytesOf(size)}});
}

void AssetManager::getByPriority(eng::ScriptHandler handler, int minimumPriority, int maximumCount) {
    // Although smaller priorities come first, the filter is a lower bound: a minimum of 5 passes 5
    // and 6 and leaves out 1.
    callWithLeft(handler, maximumCount,
                 [minimumPriority](const AssetData& asset) { return asset.priority >= minimumPriority; });
}

void AssetManager::getByPack(eng::ScriptHandler handler, int pack, int maximumCount) {
    callWithLeft(handler, maximumCount,
                 [pack](const AssetData& asset) { return pack <= 0 || asset.pack == pack; });
}

void AssetManager::clearAll() {
    // The stop comes before the wait, so that each worker finishes just its current entry.
    // Clearing must follow the wait, because workers hold references into _assets.
    _stopRequested = true;
    waitForWorkers();
    _firstAssets.clear();
    _assetsByPath.clear();
    _assets.clear();
    _finishedWorkers = 0;
    _workerCount = 0;
    _stopRequested = false;
}
