#pragma once

#include "engine/core/ref.h"
#include "engine/script/script_handler.h"

#include <memory>
#include <string>
#include <string_view>

struct mg_context;

// A developer's tool: an HTTP server inside the app whose requests one script handler answers. Once a
// script starts it, it listens on every interface of the device, on seven fixed ports, and asks for no
// login. Main thread, unless a member says otherwise.
//
// The server's one worker thread hands each request to the main thread and waits for the answer, so
// requests are answered one at a time: the handler runs in the frame after the request arrived, gets a
// table with "self", "url", "query_string", "user_data" (always empty) and "request_method", and the
// last text that it gives to mgprintf() before it returns is the whole reply, status line and headers
// included. Without a handler a request is refused, and the server never serves a file.
class QZHttpServer : public eng::Ref {
public:
    static constexpr const char* kPorts = "13140,13141,13142,13143,13144,13145,13146";
    // A query string that holds it is answered with kMarksReport, and the handler is not called.
    static constexpr const char* kMarksKeyword = "compare_marks";
    static constexpr const char* kMarksReport = "<br/> begin ... <br/>";

    // Without init(), as scripts make it with `new`: it has no ports, so it never starts.
    QZHttpServer();
    // Stops the server as stop() does.
    ~QZHttpServer() override;

    // Makes the bridge and runs init() on first use.
    static QZHttpServer* getInstance();
    // The next getInstance() makes a new bridge. One whose handler is running lives on until the handler
    // has returned, and its server answers that request first.
    static void destroyInstance();

    // Takes the ports, the writable path as the root and the device's address.
    void init();
    // Does nothing without a root or ports, or while the server runs. When a port cannot be bound it
    // fails silently, and nothing runs.
    void start();
    // A request that waits is answered with nothing, as are those that arrive meanwhile. Waits for the
    // server's threads.
    void stop();

    void registerRequestScript(eng::ScriptHandler handler);
    void unregisterRequestScript();
    // Keeps a copy of the text, bytes as they are, as the reply to the request that waits; a later call
    // replaces it. Nothing while no request waits.
    void mgprintf(std::string_view text);
    // The step that hands the waiting request to the handler, and then lets the worker reply. Scheduled
    // while the server runs, and paused while no request waits.
    void timeCallback(float elapsed);

    // The engine's writable path, read anew.
    static std::string getRootFolder();
    // The first IPv4 address of the device's host name, or the empty text.
    static std::string getLocalIPAddress();
    // The first IPv4 address of the name, or "0.0.0.0". Blocks the caller for the look-up. Any thread.
    static std::string getIpByDomainName(const std::string& name);

    const std::string& getHost() const { return _host; }
    const std::string& getPort() const { return _ports; }
    const std::string& getRoot() const { return _root; }

private:
    // What the worker and the main thread share. It outlives the bridge in tasks that are still queued.
    struct Exchange;

    std::string _ports;
    std::string _host;
    std::string _root;
    mg_context* _server = nullptr;
    eng::ScriptHandler _requestHandler;
    const std::shared_ptr<Exchange> _exchange;
};
