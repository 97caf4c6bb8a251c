#pragma once

#include "app/text/word_filter.h"
#include "engine/core/array.h"
#include "engine/script/script_handler.h"

// Assorted services for scripts. A restart destroys the singleton. Main thread, except for replaceFile().
class QZEngineUtil : public eng::Ref {
public:
    static QZEngineUtil* getInstance();
    static void destroyInstance();

    // Loads the word list. After a failure there are no words.
    bool loadRegexIntoHaspMap(const std::string& path);
    std::string filterString(const std::string& text) const { return _words.filter(text); }
    std::string formatText(const std::string& format, const eng::Array* values) const;

    // Both give the bytes up to the first zero; nothing for a file that is missing.
    std::string readFileStrData(const std::string& name) const;
    std::string readWritableFileStrData(const std::string& name) const;
    // All three give false unless every byte was written. The first two replace the file whole or not at
    // all; the last appends.
    bool writeFileStrData(const std::string& path, const std::string& text) const;
    bool writeWritableFileStrData(const std::string& name, const std::string& text) const;
    bool insertWritableFileStrData(const std::string& name, const std::string& text) const;
    // Copies the source, found through the search paths, over the destination, a plain path. After a
    // failure the destination is as it was. Any thread.
    static bool replaceFile(const std::string& source, const std::string& destination);

    // The handler that shows the overlay of a call under way, or of one that has failed.
    void registerInvokeInfoHandler(eng::ScriptHandler handler) { _invokeInfoHandler = std::move(handler); }
    void unregisterInvokeInfoHandler() { _invokeInfoHandler = {}; }
    void showInovkeInfo(int rmiIdentity, int timeout);
    void showExceptionInfo(int rmiIdentity, int exceptionCode, const std::string& exceptionString,
                           int timeout);

    void reloadLuaFile();
    void writeImageLog();
    // From now on times a fixed computation in every frame, and logs it.
    void testPerformance();
    void testPerformanceFunc(float elapsed);

    // Texts that a build may hand to the scripts at start; nothing in the library sets them.
    const std::string& getDefaultUserName() const { return _defaultUserName; }
    const std::string& getGateAddress() const { return _gateAddress; }
    const std::string& getLoginAddress() const { return _loginAddress; }

private:
    eng::ScriptHandler _invokeInfoHandler;
    WordFilter _words;
    std::string _defaultUserName;
    std::string _gateAddress;
    std::string _loginAddress;
};
