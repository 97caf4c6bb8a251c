#include "app/quazel.h"

#include "app/lua_script_manager.h"
#include "app/packs/qz_file.h"
#include "app/qz_engine_util.h"
#include "app/rmi/lua_session_manager.h"
#include "app/rmi/reactor_node.h"
#include "app/store_manager.h"
#include "engine-patches/error_log.h"
#include "engine/core/configuration.h"
#include "engine/core/director.h"
#include "engine/core/hooks.h"
#include "engine/core/scoped_value.h"
#include "engine/files/file_utils.h"
#include "engine/network/http_client.h"
#include "framework/rmi/rmi_server.h"
#include "framework/util/date_time.h"
#include "framework/util/singleton.h"
#include "platform/qz_platform.h"
#include "platform/services/qz_push_notification_center.h"
#include "platform/users/user_system_manager.h"
#include "resources/asset_manager.h"
#include "resources/texture_manager.h"

#include <algorithm>
#include <vector>

namespace {

using eng::FileUtils;

constexpr const char* kDefaultAppVersion = "1.0.0";
constexpr int kSecondsPerHour = 3600;

constinit cde::CRMIServer* rmiServer = nullptr;
constinit eng::Singleton<CReactorNode> reactorNode;
// While a start closes the Lua state of the game before it: what that state's finalizers ask of the app
// does not reach the game being started.
constinit bool closingOldGame = false;

std::vector<void (*)()>& purgeSteps() {
    return *cdf::immortal<std::vector<void (*)()>>();
}

const eng::HookSetter scriptDirectoryHook(eng::hooks.scriptDirectory, &Quazel::getLuaDirectory);

} // namespace

Quazel* Quazel::getInstance() {
    static eng::Singleton<Quazel> instance;
    return instance.get();
}

void Quazel::run() {
    StoreManager* store = StoreManager::getInstance();
    store->open("game.db");

    QZLuaScriptManager* scripts = QZLuaScriptManager::getInstance();
    {
        const eng::ScopedValue closing(closingOldGame, true);
        scripts->cleanupLuaScript();
    }
    scripts->checkLuaScriptType();

    eng::Director* director = eng::Director::getInstance();
    if (!director->getGLView()) {
        director->setGLView(eng::GLView::getInstance());
    }
    director->setProjection(eng::Director::Projection::TwoDimensional);

    initRMI();
    eng::HttpClient::getInstance();
    UserSystemManager::getInstance();
    QZPushNotificationCenter::getInstance();
    QZFile::getInstance();
    store->setInt("s_game_bt", static_cast<int>(cdf::CDateTime().getTotalSecond() / kSecondsPerHour));

    if (checkFirstStart()) {
        scripts->loadMainScript();
    }
}

void Quazel::purgeGame() {
    if (closingOldGame) {
        return;
    }
    eng::Director::getInstance()->purify([self = eng::RefPtr(this)] { self->run(); });
    // First: its workers stop before anything they might read goes.
    AssetManager::getInstance()->clearAll();
    QZFile::destroyInstance();
    QZEngineUtil::destroyInstance();
    CLuaSessionManager::destroyLuaCdeSession();
    destroyRMInstance();
    StoreManager::getInstance()->close();
    TextureManager::destroyInstance();
    FileUtils::getInstance()->removeAllFullPathCache();
    for (void (*step)() : purgeSteps()) {
        step();
    }
}

void Quazel::addPurgeStep(void (*step)()) {
    std::vector<void (*)()>& steps = purgeSteps();
    if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) {
        steps.push_back(step);
    }
}

bool Quazel::checkFirstStart() {
    const bool hasStorage = QZPlatform::checkExternalStorage();
    if (hasStorage) {
        FileUtils* files = FileUtils::getInstance();
        files->setResUpdtDirectory(files->getWritablePath());
        const std::string updateDirectory = files->getResUpdtDirectory();
        removeStaleUpdates(updateDirectory);
        if (!files->isDirectoryExist(updateDirectory)) {
            files->createDirectory(updateDirectory);
        }
    }
    QZFile::getInstance()->unzipLuaJITScriptZip();
    return hasStorage;
}

void Quazel::removeStaleUpdates(const std::string& updateDirectory) {
    StoreManager* store = StoreManager::getInstance();
    const std::string stored = store->getStr("app_version", kDefaultAppVersion);
    const std::string current = getBaseAppVersion();
    if (stored == current) {
        return;
    }
    store->setStr("app_version", current);
    store->setInt("res_version", getBaseResVersion());

    FileUtils* files = FileUtils::getInstance();
    const QZFile* packs = QZFile::getInstance();
    files->removeDirectory(updateDirectory + QZFile::getPathScriptPackDirectory());
    files->removeFile(updateDirectory + packs->getMainScriptPack());
    files->removeFile(updateDirectory + "/resources_pkm.txt");
    LogE("remove directory ....%s %d", stored.c_str(), getBaseResVersion());
}

bool Quazel::initRMI() {
    if (!rmiServer) {
        rmiServer = cde::CRMIServer::instance();
        rmiServer->init(0, nullptr, nullptr);
        rmiServer->start();
    }
    if (!reactorNode.existing()) {
        reactorNode.get()->regist();
    }
    return true;
}

void Quazel::destroyRMInstance() {
    if (CReactorNode* node = reactorNode.existing()) {
        node->unregist();
        reactorNode.destroy();
    }
}

std::string Quazel::getBaseAppVersion() {
    const std::string version = QZPlatform::getAppVersionName();
    if (version.empty()) {
        LogE("********** Quazel getBaseAppVersion default : %s", version.c_str());
        return kDefaultAppVersion;
    }
    return version;
}

int Quazel::getLuaScriptType() {
    const FileUtils* files = FileUtils::getInstance();
    static const int type = files->isDirectoryExist(files->getWritablePath() + "update/LuaJITScript")
                                ? kScriptFiles
                                : kScriptPacks;
    return type;
}

std::string Quazel::getLuaDirectory() {
    switch (getLuaScriptType()) {
    case kScriptPacks:
        return "Script/";
    case kScriptFiles:
        return "LuaJITScript/";
    case kScriptSources:
        return "LuaScript/";
    default:
        return {};
    }
}

std::string Quazel::getLoginKey() {
    return eng::configuration::get("login_key");
}

std::string Quazel::getLogKey() {
    return eng::configuration::get("log_key");
}

std::string Quazel::getShopKey() {
    return getLogKey();
}

std::string Quazel::getEncryptKey() {
    return eng::configuration::get("encrypt_key");
}

std::string Quazel::getScriptPackKey() {
    return eng::configuration::get("script_pack_key");
}
