#pragma once

#include "server/support_api.h"

#include <memory>

namespace httplib {
class Server;
}

namespace casevane::server {

// The HTTP side of the server: every request to any path and method goes to
// the SupportApi, bodies over 64 KB are refused before they are read, and every
// answer is JSON. Requests are served on a small pool of threads.
class HttpFrontEnd {
public:
    explicit HttpFrontEnd(SupportApi& api);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Binds to the address; port 0 picks a free one. The bound port, or -1.
    int bind(const QString& host, int port);
    // Serves until stop(); false when serving could not start.
    bool run();
    void stop();

private:
    SupportApi& m_api;
    std::unique_ptr<httplib::Server> m_server;
};

}  // namespace casevane::server
