// Reads hostile resource manifests: the bytes as the first and the current manifest, split at the first
// line end when there is one, through init, a comparison and every query. A manifest that does not load
// adds nothing, and nothing handed to a script may leave the update directory.

#include "engine/files/file_utils.h"
#include "require.h"
#include "resources/asset_manager.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <string>

namespace {

// Asks for the entries left as a script does, and checks the table that it gets.
const char* const kQueries =
    "local assets = AssetManager:getInstance()\n"
    "local total = assets:getTotalCount(0)\n"
    "assert(assets:getLeftCount(0) <= total)\n"
    "assets:getLeftSize(0)\n"
    "assets:getTotalSize(1)\n"
    "local calls, bad = 0, false\n"
    "local function check(t)\n"
    "  calls = calls + 1\n"
    "  bad = bad or not (t.len == #t.paths and t.len == #t.md5s and t.len == #t.wrongs and t.len <= total)\n"
    "  for _, path in ipairs(t.paths) do\n"
    "    local components = '/' .. path:gsub('\\\\', '/') .. '/'\n"
    "    bad = bad or path == '' or path:sub(1, 1) == '/' or components:find('/../', 1, true) ~= nil or\n"
    "      path:find('\\0', 1, true) ~= nil\n"
    "  end\n"
    "end\n"
    "assets:getByPriority(check, -2147483648, 1000)\n"
    "assets:getByPack(check, 1, 1000)\n"
    "return bad and 'bad' or calls";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const support::TemporaryFolder folder;
    eng::FileUtils::getInstance()->setResUpdtDirectory(folder.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\n');
    const std::string first =
        folder.write("first.json", split == std::string::npos ? bytes : bytes.substr(0, split));
    const std::string current =
        folder.write("current.json", split == std::string::npos ? bytes : bytes.substr(split + 1));
    static const std::string kept = folder.write("kept", "k");
    folder.write("update/Script/a", "a");

    AssetManager* assets = AssetManager::getInstance();
    assets->loadFirst(first);
    if (!assets->loadAll(current)) {
        require(assets->getTotalCount(0) == 0, "a manifest that does not load adds nothing");
    }
    require(assets->init(), "init runs when no comparison does");
    assets->startCompare(3);
    require(support::runLua(kQueries) == "2",
            "every query answers once, with paths inside the update directory");
    assets->clearAll();
    require(assets->getTotalCount(0) == 0, "clearAll forgets both manifests");
    require(eng::probeFileSystem(kept), "no file outside the update directory is deleted");
    return 0;
}
