#include "engine/script/file_loader.h"

#include "engine/core/hooks.h"
#include "engine/files/file_utils.h"
#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using support::runLua;

class FileLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        _package = std::filesystem::temp_directory_path() / ("loader-" + std::to_string(getpid()));
        std::filesystem::create_directories(_package / "Script/ui");
        std::ofstream(_package / "Script/ui/main.lua") << "loads = (loads or 0) + 1 return 'main ' .. ...";
        std::ofstream(_package / "Script/ui/bad.lua") << "return +";
        eng::FileUtils::getInstance()->setPackagePath(_package.string());
        eng::hooks.scriptDirectory = [] { return std::string("Script/"); };
        eng::LuaEngine::getInstance()->addLuaLoader(eng::loadModuleFromFile);
    }
    void TearDown() override { std::filesystem::remove_all(_package); }

    std::filesystem::path _package;
};

TEST_F(FileLoaderTest, ModuleNamesAreFilesInTheScriptFolder) {
    EXPECT_EQ(
        runLua("return require('ui.main') .. ' ' .. tostring(require('ui.main') == 'main ui.main') .. loads"),
        "main ui.main true1");
    EXPECT_EQ(runLua("return (package.loaders[2]('Script.ui.main'))('x')"), "main x");
    eng::LuaEngine::existing()->executeScriptFile("Script/ui/main.lua");
    EXPECT_EQ(runLua("return loads"), "3");
}

TEST_F(FileLoaderTest, AMissingOrBrokenFileFailsTheRequire) {
    const std::string missing = runLua("return select(2, pcall(require, 'ui.none'))");
    EXPECT_NE(missing.find("module 'ui.none' not found:"), std::string::npos) << missing;
    // It gives the module's name, which `require` takes for its not-found text.
    EXPECT_EQ(runLua("return package.loaders[2]('ui.none')"), "ui.none");
    EXPECT_EQ(runLua("return select(2, pcall(require, 'ui.bad'))")
                  .rfind("[loader_File] error loading module ui.bad from file Script/ui/bad.lua :\n\t", 0),
              0U);
}

} // namespace
