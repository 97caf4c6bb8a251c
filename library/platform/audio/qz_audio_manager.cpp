/*
 * Links a Java voice library with script handlers, in both directions. Requests go out as static
 * Java calls, and their outcomes come back through the exported native functions. Those copy the
 * Java strings and queue a task for the main thread, which builds a dictionary and posts it as a
 * notification. The manager observes the four notifications once init() has found the library's
 * method, and hands the entries to the script handler for that kind of report. Without init()
 * reports are still posted, but the manager does not hear them.
 */
#include "platform/audio/qz_audio_manager.h"

#include "engine/core/dictionary.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/notification_center.h"
#include "engine/core/values.h"
#include "engine/jni/java_call.h"
#include "platform/users/qz_role_info.h"

namespace {

using eng::jni::Cache;
using eng::jni::callStatic;

// The class whose static methods are called; the names of the exported functions at the end spell
// the same class.
constexpr const char* kVoiceLibrary = "kelo/audio/KeloAudioLibJNIWrapper";
// Four Java strings in and nothing back, matching the four arguments that init() passes.
constexpr const char* kInitSignature =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// A report, made into its dictionary and posted on the main thread.
void post(const char* name, std::function<void(eng::Dictionary&)> fill) {
    // Only the pointer to the name is captured, so the name must outlive the queued task. The
    // dictionary is made inside the task, so its objects are created and filled on the main thread
    // alone.
    eng::runOnMainThread([name, fill = std::move(fill)] {
        const eng::RefPtr<eng::Dictionary> status = eng::makeRef<eng::Dictionary>();
        fill(*status);
        // The local reference is dropped when the task ends, so an observer that wants the
        // dictionary for longer must retain it.
        eng::NotificationCenter::getInstance()->postNotification(name, status.get());
    });
}

void postOutcome(const char* name, const char* okKey, bool ok, std::string reason) {
    // The text is moved into the task and so outlives the caller's frame, while the key is kept as
    // a bare pointer and has to be a lasting string such as a literal.
    post(name, [okKey, ok, reason = std::move(reason)](eng::Dictionary& status) {
        status.setObject(eng::makeRef<eng::Bool>(ok).get(), okKey);
        status.setObject(eng::makeRef<eng::String>(reason).get(), "reason");
    });
}

void postTransfer(const char* name, std::string questId, int retCode, std::string responseData) {
    post(name, [questId = std::move(questId), retCode,
                responseData = std::move(responseData)](eng::Dictionary& status) {
        status.setObject(eng::makeRef<eng::String>(questId).get(), "questID");
        status.setObject(eng::makeRef<eng::Integer>(retCode).get(), "retCode");
        status.setObject(eng::makeRef<eng::String>(responseData).get(), "responseData");
    });
}

} // namespace

QZAudioManager* QZAudioManager::getInstance() {
    // Initialised once, even if several threads make the first call together. If the allocation
    // fails, the result is null on every later call as well.
    static QZAudioManager* const instance = new (std::nothrow) QZAudioManager;
    return instance;
}

QZAudioManager::~QZAudioManager() {
    // The observers hold a bare pointer to this object, so they must be gone before it is.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

void QZAudioManager::init(const char* first, const char* second, const char* third, const char* fourth) {
    // A library without the method gets no call, and its reports are not observed either.
    eng::jni::MethodInfo method;
    if (!eng::jni::getStaticMethodInfo(method, kVoiceLibrary, "initFromNative", kInitSignature, Cache::Off)) {
        return;
    }
    callStatic<eng::jni::Void>(method, first, second, third, fourth);
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    // Registered under this object, which is how the destructor finds them again. The lambdas add
    // no reference to the manager.
    center->addObserver(
        this, [this](eng::Ref* posted) { recordCallback(posted); }, kAudioRecordFinished);
    center->addObserver(
        this, [this](eng::Ref* posted) { playCallback(posted); }, kAudioPlayFinished);
    center->addObserver(
        this, [this](eng::Ref* posted) { uploadCallback(posted); }, kAudioUploadFinished);
    center->addObserver(
        this, [this](eng::Ref* posted) { downloadCallback(posted); }, kAudioDownloadFinished);
}

bool QZAudioManager::startRecord(const char* text) {
    // A Java call that yields no value counts as false, so false means either a refusal or a call
    // that did not go through. The outcome of a recording comes separately, as a notification.
    return callStatic<bool>({kVoiceLibrary, "startRecord", Cache::On}, text).value_or(false);
}

void QZAudioManager::stopRecord() {
    callStatic({kVoiceLibrary, "stopRecord", Cache::On});
}

bool QZAudioManager::startPlay(const char* text) {
    return callStatic<bool>({kVoiceLibrary, "startPlay", Cache::On}, text).value_or(false);
}

void QZAudioManager::stopPlay() {
    callStatic({kVoiceLibrary, "stopPlay", Cache::On});
}

bool QZAudioManager::upload(const char* first, const char* second, QZRoleInfo* role) {
    // The request carries the role as JSON in its last argument, so without a role no Java call is
    // made.
    if (!role) {
        return false;
    }
    const std::string json = genRoleJson(role);
    return callStatic<bool>({kVoiceLibrary, "uploadVoiceFile", Cache::On}, first, second, json)
        .value_or(false);
}

bool QZAudioManager::download(const char* first, const char* second, const char* third, QZRoleInfo* role) {
    if (!role) {
        return false;
    }
    const std::string json = genRoleJson(role);
    return callStatic<bool>({kVoiceLibrary, "downloadVoiceFile", Cache::On}, first, second, third, json)
        .value_or(false);
}

void QZAudioManager::recordCallback(eng::Ref* posted) {
    callHandler(_recordHandler, posted);
}

void QZAudioManager::playCallback(eng::Ref* posted) {
    // Runs for every playback report, ahead of the handler, and also when no handler is set or the
    // report holds no dictionary.
    playCallbackHook();
    callHandler(_playHandler, posted);
}

void QZAudioManager::uploadCallback(eng::Ref* posted) {
    callHandler(_uploadHandler, posted);
}

void QZAudioManager::downloadCallback(eng::Ref* posted) {
    callHandler(_downloadHandler, posted);
}

void QZAudioManager::callHandler(const eng::ScriptHandler& handler, eng::Ref* posted) {
    // The cast gives null for a null object as well as for one of another type, and both are
    // dropped here.
    const auto* status = dynamic_cast<const eng::Dictionary*>(posted);
    if (!status || !handler) {
        return;
    }
    eng::RefMap table;
    for (const auto& [key, value] : *status) {
        // Script tables are filled by name, so entries under another kind of key are left out. A
        // recording report arrives as a table with recOK and reason.
        if (const auto* name = std::get_if<std::string>(&key)) {
            table.emplace(*name, value);
        }
    }
    // The handler may release the last reference to this manager.
    const eng::RefPtr<QZAudioManager> self(this);
    // The handler is a reference to a member of this manager, so the manager has to live until the
    // call returns.
    handler.callWithTable(table);
}

// A free function, so a report can be posted without a manager having been created.
void postAudioRecordStatus(bool ok, std::string reason) {
    postOutcome(kAudioRecordFinished, "recOK", ok, std::move(reason));
}

void postAudioPlayStatus(bool ok, std::string reason) {
    postOutcome(kAudioPlayFinished, "playOK", ok, std::move(reason));
}

void postAudioUploadStatus(std::string questId, int retCode, std::string responseData) {
    postTransfer(kAudioUploadFinished, std::move(questId), retCode, std::move(responseData));
}

void postAudioDownloadStatus(std::string questId, int retCode, std::string responseData) {
    postTransfer(kAudioDownloadFinished, std::move(questId), retCode, std::move(responseData));
}

extern "C" {

// Java finds this function by its exported name, which spells out package, class and method;
// renaming either side breaks the link. The text is copied before the return, because the Java
// reference is valid only during this call and on this thread, while the report is posted from a
// queued task.
JNIEXPORT void Java_kelo_audio_KeloAudioLibJNIWrapper_nativeRecordStatusNotify(JNIEnv* env, jclass,
                                                                               jboolean ok, jstring reason) {
    postAudioRecordStatus(ok == JNI_TRUE, eng::jni::fromJava(env, reason));
}

JNIEXPORT void Java_kelo_audio_KeloAudioLibJNIWrapper_nativePlayStatusNotify(JNIEnv* env, jclass, jboolean ok,
                                                                             jstring reason) {
    postAudioPlayStatus(ok == JNI_TRUE, eng::jni::fromJava(env, reason));
}

JNIEXPORT void Java_kelo_audio_KeloAudioLibJNIWrapper_nativeUploadStatusNotify(JNIEnv* env, jclass,
                                                                               jstring questId, jint retCode,
                                                                               jstring responseData) {
    std::string quest = eng::jni::fromJava(env, questId);
    std::string response = eng::jni::fromJava(env, responseData);
    // Logged before the strings are moved into the report, which leaves them without their
    // content.
    eng::log("nativeUploadStatusNotify %s | %d | %s", quest.c_str(), retCode, response.c_str());
    postAudioUploadStatus(std::move(quest), retCode, std::move(response));
}

JNIEXPORT void Java_kelo_audio_KeloAudioLibJNIWrapper_nativeDownloadStatusNotify(JNIEnv* env, jclass,
                                                                                 jstring questId,
                                                                                 jint retCode,
                                                                                 jstring responseData) {
    // Both texts become native strings first, since they are needed for the log and again for the
    // queued report.
    std::string quest = eng::jni::fromJava(env, questId);
    std::string response = eng::jni::fromJava(env, responseData);
    eng::log("nativeDownloadStatusNotify %s | %d | %s", quest.c_str(), retCode, response.c_str());
    postAudioDownloadStatus(std::move(quest), retCode, std::move(response));
}
}
