#pragma once

#include "engine/core/ref.h"

#include <string>

namespace eng {

// What to ask of an HTTP server; whoever sends it owns it.
class HttpRequest : public Ref {
public:
    enum class Type { kGet, kPost };

    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setUrl(std::string url) { _url = std::move(url); }
    const std::string& getUrl() const { return _url; }
    // The body, sent as it stands.
    void setRequestData(std::string body) { _body = std::move(body); }
    const std::string& getRequestData() const { return _body; }

private:
    Type _type = Type::kGet;
    std::string _url;
    std::string _body;
};

} // namespace eng
