#pragma once

#include "framework/util/logger.h"

#include <functional>
#include <sstream>

namespace cdf {

// Collects text, and hands it to the installed logger at each flush() and when it is destroyed.
class CLogStream {
public:
    ~CLogStream() { flush(); }

    std::ostringstream& __str() { return _stream; }
    // An empty text reaches no logger. The formatting state stays.
    void flush();

protected:
    using Level = std::function<void(CLogger&, const std::string&)>;

    explicit CLogStream(Level level) : _level(std::move(level)) {}

private:
    Level _level;
    std::ostringstream _stream;
};

template <std::derived_from<CLogStream> Stream>
Stream& operator<<(Stream& stream, std::ios_base& (*manipulator)(std::ios_base&)) {
    stream.__str() << manipulator;
    return stream;
}

class CPrint : public CLogStream {
public:
    CPrint() : CLogStream(&CLogger::print) {}
};

class CWarning : public CLogStream {
public:
    CWarning() : CLogStream(&CLogger::warning) {}
};

class CError : public CLogStream {
public:
    CError() : CLogStream(&CLogger::error) {}
};

class CDebug : public CLogStream {
public:
    CDebug() : CLogStream(&CLogger::debug) {}
};

class CTrace : public CLogStream {
public:
    explicit CTrace(const std::string& tag);
};

} // namespace cdf
