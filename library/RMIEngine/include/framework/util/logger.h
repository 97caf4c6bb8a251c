#pragma once

#include "framework/util/handle.h"
#include "framework/util/singleton.h"
#include "framework/util/task.h"

#include <string>

namespace cdf {

// The logger only holds a writer and passes records on, so neither has any content of its own.
class CLoggerWriter : public virtual CRefShared {};
struct SLogRecode {};

// The framework's logger. It produces no output; install a derived one to see the log streams.
class CLogger : private CTask {
public:
    CLogger(const std::string& /*name*/, bool) {}
    ~CLogger() override = default;

    // With a logger: takes ownership, installs it and deletes the previous one, which no other thread
    // may be using. With null: the installed logger, or a new silent one.
    static CLogger* instance(CLogger* logger);

    virtual void print(const std::string& /*text*/) {}
    virtual void trace(const std::string& /*tag*/, const std::string& /*text*/) {}
    virtual void warning(const std::string& /*text*/) {}
    virtual void error(const std::string& /*text*/) {}
    virtual void debug(const std::string& /*text*/) {}
    virtual void add(const SLogRecode&) {}
    virtual void write(const SLogRecode&) {}
    [[gnu::format(printf, 2, 3)]] void cclog(const char* /*format*/, ...) {}

    void start() {}
    void stop() {}
    void setTimestamp(bool) {}
    void setPrefix(const std::string&) {}

    void setLoggerWriter(const CHandle<CLoggerWriter>& writer) { _writer = writer; }
    CHandle<CLoggerWriter> getLoggerWriter() const { return _writer; }

private:
    static CSingleton<CLogger> _logger;

    CHandle<CLoggerWriter> _writer;
};

} // namespace cdf
