#pragma once

#include "engine/core/ref.h"
#include "engine/network/http_request.h"

#include <cstdint>
#include <string>

namespace eng {

// What one transfer of a request gave. Its transfer's thread fills it; once it has been handed over, it
// is only read.
class HttpResponse : public Ref {
public:
    explicit HttpResponse(HttpRequest* request) : _request(request) {}

    HttpRequest* getHttpRequest() const { return _request.get(); }

    // A transfer succeeds when it ends with a code from 200 to 299 and, when saving, every byte that
    // was meant for the target file is in it.
    bool isSucceed() const { return _succeeded; }
    // The HTTP status of the last answer; -1 when none came or the transfer broke off. 206 when a resumed
    // request was answered with anything but the part asked for, which isRangeRefused() then tells.
    std::int64_t getResponseCode() const { return _responseCode; }
    // The body that arrived and was not appended to the target file.
    const std::string& getResponseData() const { return _body; }
    std::string& getResponseData() { return _body; }
    // The raw header lines of every answer, redirects included.
    const std::string& getResponseHeader() const { return _header; }
    // Empty unless the transfer failed.
    const std::string& getErrorBuffer() const { return _errorText; }
    // Bytes per second over the whole transfer.
    double getDownloadSpeed() const { return _downloadSpeed; }

    // Body bytes that this transfer appended to the request's target file.
    std::int64_t getSavedBytes() const { return _savedBytes; }
    // A write to the target file, or its close, failed: the transfer was given up, and the file may end
    // in a piece of what was written.
    bool hasSaveFailed() const { return _saveFailed; }
    // A resumed request was answered with the whole resource, or with a range whose start cannot be read,
    // instead of the part asked for. Nothing was received, and nothing appended to the target file.
    bool isRangeRefused() const { return _rangeRefused; }
    // The body outgrew the request's limit, and the transfer was given up.
    bool isBodyLimitExceeded() const { return _bodyLimitExceeded; }

    void setSucceed(bool succeeded) { _succeeded = succeeded; }
    void setResponseCode(std::int64_t code) { _responseCode = code; }
    std::string& responseHeader() { return _header; }
    void setErrorBuffer(std::string text) { _errorText = std::move(text); }
    void setDownloadSpeed(double bytesPerSecond) { _downloadSpeed = bytesPerSecond; }
    void addSavedBytes(std::int64_t bytes) { _savedBytes += bytes; }
    void setSaveFailed() { _saveFailed = true; }
    void setRangeRefused() { _rangeRefused = true; }
    void setBodyLimitExceeded() { _bodyLimitExceeded = true; }

private:
    RefPtr<HttpRequest> _request;
    bool _succeeded = false;
    std::int64_t _responseCode = -1;
    std::string _body;
    std::string _header;
    std::string _errorText;
    double _downloadSpeed = 0;
    std::int64_t _savedBytes = 0;
    bool _saveFailed = false;
    bool _rangeRefused = false;
    bool _bodyLimitExceeded = false;
};

} // namespace eng
