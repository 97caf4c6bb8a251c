#pragma once

#include "engine/core/ref.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace eng {

class HttpClient;
class HttpResponse;

// What to ask of an HTTP server. Whoever sends it gives up nothing: the client keeps its own reference
// until the response has been handed over. Set it up on the main thread, before it is sent.
class HttpRequest : public Ref {
public:
    enum class Type { kGet, kPost, kPut, kDelete, kUnknown };

    // Main thread, with the response that the request's transfer gave.
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;
    // A network thread, with the byte counts that libcurl reports, 0 while unknown: expected and received
    // downwards, expected and sent upwards. A result other than 0 aborts the transfer.
    using ProgressCallback = std::function<int(double dlTotal, double dlNow, double ulTotal, double ulNow)>;

    // Bytes of a received body above which it spills into the target file.
    static constexpr std::size_t kSpillThreshold = 102400;
    static constexpr std::size_t kErrorTextSize = 256;

    // A new request is of the unknown type, which is never transferred.
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }
    // The body of a POST or PUT, sent as it stands.
    void setRequestData(std::string body) { _body = std::move(body); }
    const std::string& getRequestData() const { return _body; }
    void setTag(std::string tag) { _tag = std::move(tag); }
    const std::string& getTag() const { return _tag; }
    // Each text is one header line, such as "Accept: text/plain".
    void setHeaders(std::vector<std::string> headers) { _headers = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return _headers; }

    // The request keeps the target alive until it is destroyed itself.
    template <class Target>
    void setResponseCallback(Target* target, void (Target::*selector)(HttpClient*, HttpResponse*)) {
        _onResponse = [owner = RefPtr<Target>(target), selector](HttpClient* client, HttpResponse* response) {
            (owner.get()->*selector)(client, response);
        };
    }
    void setResponseCallback(ResponseCallback callback) { _onResponse = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return _onResponse; }
    template <class Target>
    void setProgressCallback(Target* target, int (Target::*selector)(double, double, double, double)) {
        _onProgress = [owner = RefPtr<Target>(target), selector](double dlTotal, double dlNow, double ulTotal,
                                                                 double ulNow) {
            return (owner.get()->*selector)(dlTotal, dlNow, ulTotal, ulNow);
        };
    }
    void setProgressCallback(ProgressCallback callback) { _onProgress = std::move(callback); }
    const ProgressCallback& getProgressCallback() const { return _onProgress; }

    // With 0 or more, the resource is asked for from that byte on. -1 at first: the whole resource.
    void setResumeOffset(std::int64_t offset) { _resumeOffset = offset; }
    std::int64_t getResumeOffset() const { return _resumeOffset; }
    // With saving on, a body of a 200 or 206 answer is appended to the file whenever more than
    // kSpillThreshold bytes of it are held; what remains stays in the response. The body of any other
    // answer stays in memory, and so does all of it when the file cannot be opened.
    void setSavePath(std::string path) { _savePath = std::move(path); }
    const std::string& getSavePath() const { return _savePath; }
    void setSaveToFile(bool save) { _saveToFile = save; }
    bool getSaveToFile() const { return _saveToFile; }
    // A transfer that would hold more body bytes in memory than this is aborted. No bound at first.
    void setBodyLimit(std::size_t bytes) { _bodyLimit = bytes; }
    std::size_t getBodyLimit() const { return _bodyLimit; }

    // libcurl's message for the last failed transfer of this request, empty when there was none. Written
    // by the transfer's thread; read it once the response has been handed over.
    const char* getErrorText() const { return _errorText.data(); }
    char* errorTextBuffer() { return _errorText.data(); }

private:
    Type _type = Type::kUnknown;
    std::string _url;
    std::string _body;
    std::string _tag;
    std::vector<std::string> _headers;
    ResponseCallback _onResponse;
    ProgressCallback _onProgress;
    std::int64_t _resumeOffset = -1;
    std::string _savePath;
    bool _saveToFile = false;
    std::size_t _bodyLimit = std::numeric_limits<std::size_t>::max();
    std::array<char, kErrorTextSize> _errorText{};
};

} // namespace eng
