#pragma once

#include "server/support_api.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

struct MHD_Daemon;

namespace casevane::server {

// The HTTP side of the server, on GNU libmicrohttpd: every request to any path
// and method goes to the SupportApi and every answer is JSON.
//
// Built to face the internet without a proxy in front. Connections are served
// by a few event-loop threads, so a client that sends slowly holds a socket and
// a little memory, never a worker. Each connection's request line and headers
// must fit in kConnectionMemory; bodies are read only when they state a length
// of at most kMaxBodyBytes, so a chunked or length-less POST is refused (411)
// and a larger one answered 413 before any of it is read; a compressed body is
// refused (415), never inflated. A connection silent for kIdleSeconds is
// closed, and one address other than loopback may hold kConnectionsPerAddress
// connections at a time. (Loopback is exempt: a reverse proxy in front
// connects from there for every customer.)
class HttpFrontEnd {
public:
    static constexpr int kConnectionMemory = 32 * 1024;
    static constexpr int kIdleSeconds = 10;
    static constexpr int kConnectionsPerAddress = 32;
    static constexpr int kListenBacklog = 1024;

    explicit HttpFrontEnd(SupportApi& api);
    ~HttpFrontEnd();
    HttpFrontEnd(const HttpFrontEnd&) = delete;
    HttpFrontEnd& operator=(const HttpFrontEnd&) = delete;

    // Binds to the address and starts taking connections; port 0 picks a free
    // one. The bound port, or -1.
    int bind(const QString& host, int port);
    // Serves until stop(); false when serving could not start.
    bool run();
    void stop();

    // For the library's callbacks.
    SupportApi& api() { return m_api; }
    bool admit(const std::string& address);  // another connection from there may be taken
    void taken(const std::string& address);
    void release(const std::string& address);

private:
    SupportApi& m_api;
    MHD_Daemon* m_daemon = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopRequested = false;
    std::map<std::string, int> m_perAddress;
};

}  // namespace casevane::server
