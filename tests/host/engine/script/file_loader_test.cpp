/*
 * Checks how Lua's `require` finds modules as files in the script folder. The fixture writes two
 * scripts to a temporary folder, makes it the package path, and adds the file loader to the
 * engine. The tests then load them through `require`, through the loader itself, and through the
 * engine.
 */
#include "engine/script/file_loader.h"

#include "engine/core/hooks.h"
#include "engine/core/scoped_value.h"
#include "engine/files/file_utils.h"
#include "tests/support/lua_run.h"
#include "tests/support/temporary_folder.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

class FileLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        // Counts its runs in a global and returns the name it was called with, so a result shows
        // both.
        folder.write("Script/ui/main.lua", "loads = (loads or 0) + 1 return 'main ' .. ...");
        folder.write("Script/ui/bad.lua", "return +");
        eng::FileUtils::getInstance()->setPackagePath(folder.path());
        eng::LuaEngine::getInstance()->addLuaLoader(eng::loadModuleFromFile);
    }

    support::TemporaryFolder folder;
    const eng::ScopedValue<std::string (*)()> scripts{eng::hooks.scriptDirectory,
                                                      [] { return std::string("Script/"); }};
};

TEST_F(FileLoaderTest, ModuleNamesAreFilesInTheScriptFolder) {
    // The second `require` takes the stored result, so the file has run once.
    EXPECT_EQ(
        runLua("return require('ui.main') .. ' ' .. tostring(require('ui.main') == 'main ui.main') .. loads"),
        "main ui.main true1");
    // Calling the loader's chunk directly skips that store: this run makes 2, and
    // executeScriptFile makes 3.
    EXPECT_EQ(runLua("return (package.loaders[2]('Script.ui.main'))('x')"), "main x");
    eng::LuaEngine::existing()->executeScriptFile("Script/ui/main.lua");
    EXPECT_EQ(runLua("return loads"), "3");
}

TEST_F(FileLoaderTest, AMissingOrBrokenFileFailsTheRequire) {
    const std::string missing = runLua("return select(2, pcall(require, 'ui.none'))");
    EXPECT_NE(missing.find("module 'ui.none' not found:"), std::string::npos) << missing;
    // It gives the module's name, which `require` takes for its not-found text.
    EXPECT_EQ(runLua("return package.loaders[2]('ui.none')"), "ui.none");
    // Finding the text at position 0 makes this a test of the prefix only; Lua's own syntax
    // message follows it.
    EXPECT_EQ(runLua("return select(2, pcall(require, 'ui.bad'))")
                  .rfind("[loader_File] error loading module ui.bad from file Script/ui/bad.lua :\n\t", 0),
              0U);
}

} // namespace
