#pragma once

#include "engine/script/script_handler.h"

#include <functional>
#include <memory>

// Runs one request at a time on a detached thread, and a second after its end calls a script handler with
// {data = result}. It keeps itself alive meanwhile. A restart drops the request; the worker just ends.
class WorkerTask : public eng::Ref {
protected:
    // Runs on the main thread and gives the result.
    using Finish = std::function<eng::RefPtr<eng::Ref>()>;
    // Runs on the worker, so it must own copies of all that it uses, and no engine object.
    using Work = std::function<Finish()>;

    // While a request is running, a new one is refused: its handler is never called.
    void start(eng::ScriptHandler handler, Work work);

private:
    struct Request;

    void deliver(Request& request);

    // The scheduled callback owns it.
    std::weak_ptr<Request> _request;
};
