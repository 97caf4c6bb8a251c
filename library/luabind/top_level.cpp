/*
 * Registers the application's own classes and a few global functions with Lua, in two steps that
 * open the module quazel. The first step creates the classes with the members that bind directly;
 * the second extends them with members that take script handlers, need adapters or work on
 * metatables, and so depends on the first. Three of the helpers also register a purge step with
 * Quazel, which ties a shared object's cleanup to the end of a game. Small free functions between
 * the bindings shape arguments and results, such as returning several values through a tuple.
 */
#include "animation/flash/flash_pool.h"
#include "animation/flash/flash_segment.h"
#include "animation/flash/nw_group_render_node.h"
#include "app/bugly_lua_agent.h"
#include "app/digests/aes_text.h"
#include "app/digests/digests.h"
#include "app/digests/md5_task.h"
#include "app/quazel.h"
#include "app/qz_engine_util.h"
#include "app/qz_http_client.h"
#include "app/qz_report_bug.h"
#include "app/resolution_manager.h"
#include "app/store_manager.h"
#include "devtools/qz_http_server.h"
#include "engine/core/values.h"
#include "engine/script/lua_containers.h"
#include "engine/script/module.h"
#include "luabind/modules.h"
#include "luabind/skeleton_lua.h"
#include "pathfinding/a_star.h"
#include "pathfinding/map_a_star.h"
#include "pathfinding/path_node.h"
#include "resources/asset_manager.h"
#include "resources/http_downloader.h"
#include "resources/texture_manager.h"

#include <tolua++.h>

#include <chrono>
#include <tuple>

using eng::Ref;

namespace {

// A progress handler: a function, or anything else for none.
struct AnyHandler {
    // Stays empty when the script gave something other than a function.
    eng::ScriptHandler handler;
};

} // namespace

// Lets the binding layer read an argument as AnyHandler. The plain ScriptHandler conversion is
// used for required handlers; this one makes a handler optional without a separate overload.
template <>
struct eng::Convert<AnyHandler> {
    static constexpr int kLuaType = LUA_TFUNCTION;
    static std::optional<AnyHandler> read(lua_State* state, int index) {
        if (!lua_isfunction(state, index)) {
            // An engaged optional with an empty handler means success. Returning nullopt here
            // would make a nil progress argument count as a mismatch and stop the request.
            return AnyHandler{};
        }
        auto handler = Convert<ScriptHandler>::read(state, index);
        return handler ? std::optional(AnyHandler{std::move(*handler)}) : std::nullopt;
    }
};

namespace {

// Wall-clock time in milliseconds since the epoch. It can jump when the system clock is set, so a
// difference of two values is not a reliable duration. Current values are near 1.7e12, well within
// the 2^53 up to which a double holds whole numbers exactly.
long long millisecondNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The length must lie within the text.
std::string digestOf(std::string_view text, double length) {
    // The condition is written as a negated range so that NaN, for which both comparisons are
    // false, is rejected too. For "abc" the lengths 0 to 3 pass, and 4 or -1 throw.
    if (!(length >= 0 && length <= static_cast<double>(text.size()))) {
        // The 2 is the argument's position in the script's call, and it matches the forArgument(2)
        // with which QZMD5 is registered.
        throw eng::ArgumentError{2, "length within the text"};
    }
    // The cast drops a fraction, so a length of 2.9 digests two bytes. As the length is passed
    // along with the data, zero bytes inside the text are counted like others.
    return QZMD5(text.data(), static_cast<int>(length));
}

std::tuple<std::string, std::string, std::string> cipherOf(const std::string& text, const std::string& key,
                                                           bool encrypt) {
    // Lua receives three values: the result, then the text and key as they were passed. A script
    // that assigns the call to one variable keeps just the result, but in the middle of a longer
    // argument list or as its last item the number of values matters.
    return {QZAesEncrypt(text, key, encrypt), text, key};
}

std::tuple<std::string, std::string> fileDigestOf(const std::string& path) {
    // As with the cipher, the input follows the result, so the call gives two values: the digest
    // and the path.
    return {QZFileMD5(path), path};
}

void addDownloadClasses(eng::Module& module) {
    // init has two overloads under one name, one without arguments and one with two ints, and
    // withParameters selects each by its types. No constructor is bound, so scripts reach the
    // downloader through getInstance.
    module.type<HttpDownloader, Ref>("HttpDownloader")
        .method("addTask", &HttpDownloader::addTask)
        .method("addTasks", &HttpDownloader::addTasks)
        .method("setStop", &HttpDownloader::setStop)
        .method("init", eng::withParameters<>(&HttpDownloader::init))
        .orMethod(eng::withParameters<int, int>(&HttpDownloader::init))
        .method("clean", &HttpDownloader::clean)
        .method("testCrash", &HttpDownloader::testCrash)
        .function("getInstance", &HttpDownloader::getInstance);

    // This class too is reached through getInstance. Its methods getByPack and getByPriority are
    // missing here because addDownloadExtensions adds them in the manual step.
    module.type<AssetManager, Ref>("AssetManager")
        .method("getAssetMd5", &AssetManager::getAssetMd5)
        .method("getLeftSize", &AssetManager::getLeftSize)
        .method("loadAll", &AssetManager::loadAll)
        .method("setAssetComplete", &AssetManager::setAssetComplete)
        .method("isComplete", &AssetManager::isComplete)
        .method("getLeftCount", &AssetManager::getLeftCount)
        .method("init", &AssetManager::init)
        .method("startCompare", &AssetManager::startCompare)
        .method("getTotalCount", &AssetManager::getTotalCount)
        .method("getTotalSize", &AssetManager::getTotalSize)
        .method("setStop", &AssetManager::setStop)
        .method("clearAll", &AssetManager::clearAll)
        .method("loadFirst", &AssetManager::loadFirst)
        .function("getInstance", &AssetManager::getInstance);
}

// Runs in the manual step and relies on both classes from addDownloadClasses. The raises call
// belongs to registHandler and names its first argument, the handler, as one whose mismatch is an
// error for the script.
void addDownloadExtensions(eng::Module& module) {
    module.extend<HttpDownloader>()
        .method("registHandler", &HttpDownloader::registHandler)
        .raises(eng::forArgument(1));
    module.extend<AssetManager>()
        .method("getByPack", &AssetManager::getByPack)
        .method("getByPriority", &AssetManager::getByPriority);
}

void addHttpServer(eng::Module& module) {
    // The server belongs to one game.
    Quazel::addPurgeStep(&QZHttpServer::destroyInstance);

    // destroyInstance can be reached from two sides, by a script's call and by the purge step
    // above, so a change to it has to suit both.
    module.type<QZHttpServer, Ref>("QZHttpServer")
        .method("getRoot", &QZHttpServer::getRoot)
        .method("stop", &QZHttpServer::stop)
        .method("unregisterRequestScript", &QZHttpServer::unregisterRequestScript)
        .method("start", &QZHttpServer::start)
        .shared("getLocalIPAddress", &QZHttpServer::getLocalIPAddress)
        .shared("getRootFolder", &QZHttpServer::getRootFolder)
        .method("mgprintf", &QZHttpServer::mgprintf)
        .method("getPort", &QZHttpServer::getPort)
        .method("getHost", &QZHttpServer::getHost)
        .constructor()
        .function("destroyInstance", &QZHttpServer::destroyInstance)
        .shared("getIpByDomainName", &QZHttpServer::getIpByDomainName)
        .function("getInstance", &QZHttpServer::getInstance);
}

// Anything but a function is ignored.
void addHttpServerHandler(eng::Module& module) {
    module.extend<QZHttpServer>().method("registerRequestScript", &QZHttpServer::registerRequestScript);
}

// The numbers of a list that an int holds, as whole numbers; other values are left out.
std::vector<int> framesIn(const eng::Array& list) {
    std::vector<int> frames;
    // The order and duplicates of the list are kept. A list of 2, 5.9, "x" and 1e12 gives {2, 5}:
    // the text is no number and the last value does not fit an int.
    for (const auto& element : list) {
        if (const auto* number = dynamic_cast<const eng::Double*>(element.get())) {
            // The test has to come before the cast, because converting a double that lies outside
            // the range of int is undefined in C++.
            if (eng::Convert<int>::fits(number->getValue())) {
                // The cast cuts towards zero, so 4.9 becomes 4 and -1.5 becomes -1.
                frames.push_back(static_cast<int>(number->getValue()));
            }
        } else if (const auto* whole = dynamic_cast<const eng::Integer*>(element.get())) {
            frames.push_back(whole->getValue());
        }
    }
    return frames;
}

void registerNWGroupRenderNode(eng::Module& module) {
    module.type<NWGroupRenderNode, eng::Node>("NWGroupRenderNode", "eng.NWGroupRenderNode")
        .function("create", &NWGroupRenderNode::create);
}

// A restart ends the loads of the images that cached keyframe animations wait for.
void forgetFlashImageLoads() {
    // A purge step is a plain function without an object, so this one fetches the shared pool and
    // makes the member call.
    FlashPool::getInstance()->forgetImageLoads();
}

// Scripts make segments with create, as no constructor is bound. Both play and stopPlay may be
// called without arguments, which then are 0. The frame-script methods are not here:
// registerFlashManual adds them later to the same class.
void registerFlashSegment(eng::Module& module) {
    Quazel::addPurgeStep(&forgetFlashImageLoads);
    module.type<FlashSegment, eng::Node>("FlashSegment", "eng.FlashSegment")
        .method("getH", &FlashSegment::getH)
        .method("stopPlay", &FlashSegment::stopPlay, 0)
        .method("get3dHCorrected", &FlashSegment::get3dHCorrected)
        .method("setPlayTimes", &FlashSegment::setPlayTimes)
        .method("setFrameInterval", &FlashSegment::setFrameInterval)
        .method("set3dHCorrected", &FlashSegment::set3dHCorrected)
        .method("getInitAtRootFrame", &FlashSegment::getInitAtRootFrame)
        .method("getFlashData", &FlashSegment::getFlashData)
        .method("getFrame", &FlashSegment::getFrame)
        .method("setInitAtRootFrame", &FlashSegment::setInitAtRootFrame)
        .method("getRootFlashSegment", &FlashSegment::getRootFlashSegment)
        .method("setRootFlashSegment", &FlashSegment::setRootFlashSegment)
        .method("getBeginFrame", &FlashSegment::getBeginFrame)
        .method("play", &FlashSegment::play, 0, 0)
        .method("setH", &FlashSegment::setH)
        .method("setBeginFrame", &FlashSegment::setBeginFrame)
        .method("setLeavesNotRotate", &FlashSegment::setLeavesNotRotate)
        .method("reset", &FlashSegment::reset)
        .method("isFinish", &FlashSegment::isFinish)
        .method("resumePlay", &FlashSegment::resumePlay)
        .method("getLeavesNotRotate", &FlashSegment::getLeavesNotRotate)
        .function("create", &FlashSegment::create);
}

// Completes FlashSegment and registers FlashPool, so the pool's functions exist for scripts only
// after the manual step. It needs registerFlashSegment to have run on the same state.
void registerFlashManual(eng::Module& module) {
    module.extend<FlashSegment>()
        .method("addFrameScript", &FlashSegment::addFrameScript, 0)
        .method(
            "addFrameScripts",
            [](FlashSegment& segment, eng::ScriptHandler handler, eng::Array* frames, int times) {
                // The frame numbers themselves are passed on here, after framesIn has dropped what
                // is no usable number. The list is dereferenced, so the argument must be an array;
                // the number of times is 0 when left out.
                segment.addFrameScripts(std::move(handler), framesIn(*frames), times);
            },
            0);
    // The last string gives the parent class by name, as the template arguments state no C++ base.
    // Both functions fetch the shared pool themselves, so a script calls them on the class and
    // holds no pool object. clearAll passes false unless the script says otherwise.
    module.type<FlashPool>("FlashPool", "eng.FlashPool", "eng.Node")
        .function(
            "clearAll", [](bool all) { FlashPool::getInstance()->clearAll(all); }, false)
        .function("preLoadFlashData",
                  [](const std::string& path) { FlashPool::getInstance()->preLoadFlashData(path); });
}

void addMapRegistry(eng::Module& module) {
    // It leaves the maps alone, so that they outlive the game.
    Quazel::addPurgeStep(&MapAStar::destroyInstance);

    // Besides the shared registry from getInstance, scripts can construct one of their own.
    // destroyInstance is also the purge step registered above and concerns the shared one.
    module.type<MapAStar, Ref>("MapAStar")
        .method("create", &MapAStar::create)
        .method("loadMapGrid", &MapAStar::loadMapGrid)
        .constructor()
        .function("destroyInstance", &MapAStar::destroyInstance)
        .function("getInstance", &MapAStar::getInstance);
}

// Registers the client with its object methods and the static QZSleepFor. The four request
// functions are left to addHttpClientExtensions, since they take handlers and have many optional
// arguments.
void addHttpClientClass(eng::Module& module) {
    module.type<QZHttpClient, Ref>("QZHttpClient")
        .method("stop", &QZHttpClient::stop)
        .method("addMD5Str", &QZHttpClient::addMD5Str)
        .method("registUnzipScript", &QZHttpClient::registUnzipScript)
        .constructor()
        .function("QZSleepFor", &QZHttpClient::QZSleepFor);
}

// Adds the four request functions to the class. In each the first argument is the response
// handler, whose mismatch raises an error, and the second is a progress handler that may be nil or
// anything else. Both handlers are moved on to the client. Defaults fill the parameters from the
// end, so everything before them has to be given.
void addHttpClientExtensions(eng::Module& module) {
    using eng::ScriptHandler;
    // The null default needs the type const char*, which a bare nullptr does not have.
    constexpr const char* kNone = nullptr;
    module.extend<QZHttpClient>()
        .function(
            "toPostFile",
            [](ScriptHandler response, AnyHandler progress, const char* url, const char* path, int timeout) {
                // Of the five arguments only the timeout may be left out, which then is 30.
                return QZHttpClient::toPostFile(std::move(response), std::move(progress.handler), url, path,
                                                timeout);
            },
            30)
        .raises(eng::forArgument(1))
        .function(
            "toGetFile",
            [](ScriptHandler response, AnyHandler progress, const char* url, const char* name, int timeout,
               const char* directory) {
                // The directory comes after the timeout, so a script that wants to name one has to
                // give the timeout too. Left out, it is null.
                return QZHttpClient::toGetFile(std::move(response), std::move(progress.handler), url, name,
                                               timeout, directory);
            },
            30, kNone)
        .raises(eng::forArgument(1))
        .function(
            "toPost",
            [](ScriptHandler response, AnyHandler progress, const char* url, const std::string& body,
               bool save, bool unzip, int timeout, const char* text) {
                // The C++ function has one more parameter, which scripts cannot set: it is fixed
                // to null here.
                return QZHttpClient::toPost(std::move(response), std::move(progress.handler), url, body, save,
                                            unzip, timeout, text, nullptr);
            },
            30, kNone)
        .raises(eng::forArgument(1))
        .function(
            "toGet",
            [](ScriptHandler response, AnyHandler progress, const char* url, bool save, bool unzip,
               int timeout, const char* directory, const char* name) {
                // The directory comes before the name, while toGetFile takes the name first and
                // the directory last. The default timeout is 5, not the 30 of the other three. A
                // call with a handler, nil, an address and two flags therefore runs with 5 and two
                // null texts.
                return QZHttpClient::toGet(std::move(response), std::move(progress.handler), url, save, unzip,
                                           timeout, directory, name);
            },
            5, kNone, kNone)
        .raises(eng::forArgument(1));
}

// Gives scripts the class and its factory. The fields come from addPathNodeFields in the manual
// step, which looks for the metatable made here.
void registerPathNode(eng::Module& module) {
    module.type<PathNode, Ref>("PathNode").function("create", &PathNode::create);
}

// The caller's references to the steps go with the returned list; the path finder keeps the steps
// until its next search.
void registerAStar(eng::Module& module) {
    module.type<AStar, Ref>("AStar")
        .method("IsCanfindPath", &AStar::IsCanfindPath)
        .method("findPath", &AStar::findPath)
        .method("getPath", &AStar::getPath)
        .method("getPointType", &AStar::getPointType)
        .constructor();
}

// A step of a dead path has a null object.
PathNode* pathNodeOf(lua_State* state, const char* name) {
    const eng::ObjectBox* box = eng::LuaObjects::toBox(state, 1);
    // The cast of a null reference gives null, so a missing box, a null object and an object of
    // another class all end in the same error.
    auto* node = box ? dynamic_cast<PathNode*>(box->getRef()) : nullptr;
    if (!node) {
        // luaL_error does not return, so the callers may use the result without testing it.
        luaL_error(state, "invalid 'self' in accessing variable '%s'", name);
    }
    return node;
}

// The member is a template argument, so each field gets its own instance and no lookup by name
// happens at run time. The name serves the error message alone.
template <int PathNode::*Field>
int getPathNodeField(lua_State* state, const char* name) {
    lua_pushnumber(state, pathNodeOf(state, name)->*Field);
    return 1;
}

// tolua calls a setter with the object at index 1 and the new value at index 2, and expects no
// result.
template <int PathNode::*Field>
int setPathNodeField(lua_State* state, const char* name) {
    PathNode* node = pathNodeOf(state, name);
    // Checking the type first keeps out a numeric text such as "5", which Lua would otherwise
    // convert. A number that does not convert to an int also leaves the optional empty.
    const std::optional<int> value =
        lua_type(state, 2) == LUA_TNUMBER ? eng::Convert<int>::read(state, 2) : std::nullopt;
    if (!value) {
        // The record points at stack index 2, from which tolua takes the actual type for its
        // message; the prefix "#v" selects the wording for a variable.
        tolua_Error error{2, 0, "number"};
        // This raises a Lua error and does not return, so the optional below holds a value when it
        // is read.
        tolua_error(state, "#vinvalid type in variable assignment.", &error);
    }
    node->*Field = *value;
    return 0;
}

// The fields x, y and v, as variables of the class.
void addPathNodeFields(lua_State* state) {
    // The metatable stays on the stack on both ways out, and the guard restores the height.
    const eng::StackGuard guard(state);
    luaL_getmetatable(state, "PathNode");
    // Without registerPathNode there is no such metatable; the fields are then left out without an
    // error.
    if (!lua_istable(state, -1)) {
        return;
    }
    // tolua_variable stores the pair in the table on top of the stack and leaves that table there,
    // so the three calls can follow each other. The lambdas capture nothing, because just such
    // lambdas convert to a Lua C function; this is why the field and its name are written out in
    // each.
    tolua_variable(
        state, "x", [](lua_State* l) { return getPathNodeField<&PathNode::x>(l, "x"); },
        [](lua_State* l) { return setPathNodeField<&PathNode::x>(l, "x"); });
    tolua_variable(
        state, "y", [](lua_State* l) { return getPathNodeField<&PathNode::y>(l, "y"); },
        [](lua_State* l) { return setPathNodeField<&PathNode::y>(l, "y"); });
    tolua_variable(
        state, "v", [](lua_State* l) { return getPathNodeField<&PathNode::v>(l, "v"); },
        [](lua_State* l) { return setPathNodeField<&PathNode::v>(l, "v"); });
}

} // namespace

// Creates the classes of the module. A class has to be registered before one derived from it and
// before the manual step extends it; keep both in mind when moving a block.
int register_all_quazel(lua_State* state) {
    eng::Module module(state, "quazel");

    addDownloadClasses(module);

    // The task can be created after this step, but its fileMD5Asyn comes with the manual one, as
    // for MD5Task below.
    module.type<MD5FileTask, Ref>("MD5FileTask").function("create", &MD5FileTask::create);

    // With no base and no methods or constructor, this is a set of functions that scripts call on
    // the class.
    module.type<BuglyLuaAgent>("BuglyLuaAgent")
        .function("setUserId", &BuglyLuaAgent::setUserId)
        .function("addUserValue", &BuglyLuaAgent::addUserValue)
        .function("reportException", &BuglyLuaAgent::reportException)
        .function("printLog", &BuglyLuaAgent::printLog)
        .function("setTag", &BuglyLuaAgent::setTag)
        .function("removeUserValue", &BuglyLuaAgent::removeUserValue)
        .function("setAppChannel", &BuglyLuaAgent::setAppChannel)
        .function("reportLuaException", &BuglyLuaAgent::reportLuaException);

    registerNWGroupRenderNode(module);
    // SkeletonAnimation, registered further down, names SkeletonRenderer as its base, so the
    // renderer comes first.
    registerSkeletonRenderer(module);

    module.type<MD5Task, Ref>("MD5Task").function("create", &MD5Task::create);

    addMapRegistry(module);
    registerSkeletonAnimation(module);

    addHttpServer(module);
    addHttpClientClass(module);

    // Scripts get the manager from getInstance, as no constructor is bound. Its two handler
    // registrations, for downloads and for the log, follow in the manual step.
    module.type<TextureManager, Ref>("TextureManager")
        .method("imageFormatRemapAsync", &TextureManager::imageFormatRemapAsync)
        .method("preloadResource", &TextureManager::preloadResource)
        .shared("clearDownloadCache", &TextureManager::clearDownloadCache)
        .method("setDefaultLoadingImage", &TextureManager::setDefaultLoadingImage)
        .method("imageFormatRemap", &TextureManager::imageFormatRemap)
        .method("imageRemap", &TextureManager::imageRemap)
        .method("pixelFormatRemap", &TextureManager::pixelFormatRemap)
        .method("refreshTexture", &TextureManager::refreshTexture)
        .method("getTextureSubfix", &TextureManager::getTextureSubfix)
        .method("getDefaultLoadingImage", &TextureManager::getDefaultLoadingImage)
        .method("setCompressImg", &TextureManager::setCompressImg)
        .method("getImageSubfix", &TextureManager::getImageSubfix)
        .method("closeLogLua", &TextureManager::closeLogLua)
        .method("getPlayerLv", &TextureManager::getPlayerLv)
        .method("resetDefaultLoadingImage", &TextureManager::resetDefaultLoadingImage)
        .method("getCurrentMemory", &TextureManager::getCurrentMemory)
        .method("isReMap", &TextureManager::isReMap)
        .method("markPlayerLv", &TextureManager::markPlayerLv)
        .method("set1Img1Frame", &TextureManager::set1Img1Frame)
        .method("setImageSubfix", &TextureManager::setImageSubfix)
        .method("setReMap", &TextureManager::setReMap)
        .method("get1ImgFrame", &TextureManager::get1ImgFrame)
        .method("isCompressImg", &TextureManager::isCompressImg)
        .method("notifyDownload", &TextureManager::notifyDownload)
        .method("showLogOnLua", &TextureManager::showLogOnLua)
        .method("purge", &TextureManager::purge)
        .method("setDefaultSPXSprite", &TextureManager::setDefaultSPXSprite)
        .method("setTextureSubfix", &TextureManager::setTextureSubfix)
        .method("getDefaultSPXSprite", &TextureManager::getDefaultSPXSprite)
        .method("setPixelFormat", &TextureManager::setPixelFormat)
        .method("resetDefaultSPXSprite", &TextureManager::resetDefaultSPXSprite)
        .method("toDownloadRes", &TextureManager::toDownloadRes)
        .method("spx_texture_mapper", &TextureManager::spx_texture_mapper)
        .function("destroyInstance", &TextureManager::destroyInstance)
        .function("getInstance", &TextureManager::getInstance);

    module.type<Quazel, Ref>("Quazel")
        .method("initRMI", &Quazel::initRMI)
        // run() closes the Lua state, so for a script it has to wait for the next frame.
        .method("run", &Quazel::purgeGame)
        .method("checkFirstStart", &Quazel::checkFirstStart)
        .method("purgeGame", &Quazel::purgeGame)
        .constructor()
        .shared("getLuaScriptType", &Quazel::getLuaScriptType)
        .function("getInstance", &Quazel::getInstance)
        .shared("getEncryptKey", &Quazel::getEncryptKey)
        .shared("getLuaDirectory", &Quazel::getLuaDirectory)
        .shared("getLoginKey", &Quazel::getLoginKey)
        .shared("getBaseResVersion", &Quazel::getBaseResVersion)
        .shared("destroyRMInstance", &Quazel::destroyRMInstance)
        .shared("getBaseAppVersion", &Quazel::getBaseAppVersion)
        .shared("getLogKey", &Quazel::getLogKey)
        .shared("getShopKey", &Quazel::getShopKey);

    registerPathNode(module);

    // The five getters have an optional last argument. Each default is written in the type of its
    // getter, so 0.0F belongs to getFloat and 0.0 to getDouble; getStr has an empty text, getBool
    // false and getInt 0.
    module.type<StoreManager, Ref>("StoreManager")
        .method("reset", &StoreManager::reset)
        .method("getFloat", &StoreManager::getFloat, 0.0F)
        .method("getBool", &StoreManager::getBool, false)
        .method("setDouble", &StoreManager::setDouble)
        .method("setFloat", &StoreManager::setFloat)
        .method("setInt", &StoreManager::setInt)
        .method("isExist", &StoreManager::isExist)
        .method("getStr", &StoreManager::getStr, "")
        .method("getInt", &StoreManager::getInt, 0)
        .method("setStr", &StoreManager::setStr)
        .method("remove", &StoreManager::remove)
        .method("setBool", &StoreManager::setBool)
        .method("close", &StoreManager::close)
        .method("open", &StoreManager::open)
        .method("getDouble", &StoreManager::getDouble, 0.0)
        .constructor()
        .function("getInstance", &StoreManager::getInstance);

    // Here scripts can remove the invoke-info handler; registerInvokeInfoHandler, which sets it,
    // is added in the manual step because it takes a script handler.
    module.type<QZEngineUtil, Ref>("QZEngineUtil")
        .method("reloadLuaFile", &QZEngineUtil::reloadLuaFile)
        .method("insertWritableFileStrData", &QZEngineUtil::insertWritableFileStrData)
        .method("writeWritableFileStrData", &QZEngineUtil::writeWritableFileStrData)
        .method("filterString", &QZEngineUtil::filterString)
        .method("showExceptionInfo", &QZEngineUtil::showExceptionInfo)
        .method("readWritableFileStrData", &QZEngineUtil::readWritableFileStrData)
        .method("writeFileStrData", &QZEngineUtil::writeFileStrData)
        .method("showInovkeInfo", &QZEngineUtil::showInovkeInfo)
        .method("writeImageLog", &QZEngineUtil::writeImageLog)
        .shared("replaceFile", &QZEngineUtil::replaceFile)
        .method("formatText", &QZEngineUtil::formatText)
        .method("readFileStrData", &QZEngineUtil::readFileStrData)
        .method("unregisterInvokeInfoHandler", &QZEngineUtil::unregisterInvokeInfoHandler)
        .method("testPerformance", &QZEngineUtil::testPerformance)
        .method("loadRegexIntoHaspMap", &QZEngineUtil::loadRegexIntoHaspMap)
        .constructor()
        .function("destroyInstance", &QZEngineUtil::destroyInstance)
        .function("getInstance", &QZEngineUtil::getInstance);

    registerFlashSegment(module);

    module.type<ResolutionManager, Ref>("ResolutionManager")
        .method("getTop", &ResolutionManager::getTop)
        .method("getBottom", &ResolutionManager::getBottom)
        .method("getLeft", &ResolutionManager::getLeft)
        .method("getRight", &ResolutionManager::getRight)
        .method("getCenter", &ResolutionManager::getCenter)
        .method("setVirtualScreenWidth", &ResolutionManager::setVirtualScreenWidth)
        .method("getScreenSize", &ResolutionManager::getScreenSize)
        .function("getInstance", &ResolutionManager::getInstance);

    registerAStar(module);

    module.type<QZReportBug>("QZReportBug")
        .function("dumpLuaCrash", &QZReportBug::dumpLuaCrash)
        .function("getCurrentStack", &QZReportBug::getCurrentStack)
        .function("packLuaStack", &QZReportBug::packLuaStack);
    return 1;
}

// Extends classes that register_all_quazel has made on the same state and adds four global
// functions. Two of the helpers get the state and not the module, since they write to metatables
// directly.
int register_all_quazel_manual(lua_State* state) {
    eng::Module module(state, "quazel");

    addHttpClientExtensions(module);

    // The function takes no arguments, so a surplus one is the single case listed as an error.
    module.global("millisecondNow", eng::kForTooMany, &millisecondNow);
    // The cases that raise an error are joined as flags: either argument being wrong, or too few
    // being given. The second also covers the length check that digestOf makes itself.
    module.global("QZMD5", eng::forArgument(1) | eng::forArgument(2) | eng::kForTooFew, &digestOf);
    // The trailing true is the default of encrypt, so a script may pass just the text and the key.
    // The third argument is still among the flags, for calls that give it with a wrong type.
    module.global("QZAesEncrypt",
                  eng::forArgument(1) | eng::forArgument(2) | eng::forArgument(3) | eng::kForTooFew,
                  &cipherOf, true);
    module.global("QZFileMD5", eng::forArgument(1) | eng::kForTooFew, &fileDigestOf);

    module.extend<QZEngineUtil>()
        .method("registerInvokeInfoHandler", &QZEngineUtil::registerInvokeInfoHandler)
        .raises(eng::forArgument(1));

    addHttpServerHandler(module);

    // Each raises call refers to the registration right above it, so both are needed: one would
    // not cover the two handlers.
    module.extend<TextureManager>()
        .method("registerDownloadResHandler", &TextureManager::registerDownloadResHandler)
        .raises(eng::forArgument(1))
        .method("registerShowLogHandler", &TextureManager::registerShowLogHandler)
        .raises(eng::forArgument(1));

    // Needs the metatable from registerPathNode, which the first step has created by now.
    addPathNodeFields(state);

    module.extend<MD5Task>().method("fileMD5Asyn", &MD5Task::fileMD5Asyn);
    module.extend<MD5FileTask>().method("fileMD5Asyn", &MD5FileTask::fileMD5Asyn);
    registerFlashManual(module);
    // Puts the hand-written setAnimation into the class that registerSkeletonAnimation made in the
    // first step, where the method is left out.
    addSkeletonAnimationManual(state);

    addDownloadExtensions(module);
    return 1;
}
