#include "server/http_front_end.h"

#include "server/safe_text.h"

#include <QJsonDocument>
#include <QLoggingCategory>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <microhttpd.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace casevane::server {

namespace {

Q_LOGGING_CATEGORY(lcHttp, "casevane.server.http")

// Connections at a time in all; each holds one file descriptor.
constexpr unsigned kConnectionLimit = 900;
// Event-loop threads. A request is answered on the thread that read it.
constexpr unsigned kThreads = 4;

ApiResponse refuse(int status, const QString& error) {
    return {status, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}}, {}};
}

// The peer's numeric address, "203.0.113.7" or "2001:db8::1".
std::string numericAddress(const sockaddr* addr, socklen_t length) {
    if (!addr) return {};
    char host[NI_MAXHOST] = {};
    if (getnameinfo(addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0) return {};
    return host;
}

std::string peerAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return {};
    const sockaddr* addr = info->client_addr;
    return numericAddress(addr, addr->sa_family == AF_INET6 ? socklen_t(sizeof(sockaddr_in6)) : socklen_t(sizeof(sockaddr_in)));
}

bool isLoopback(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

QByteArray header(MHD_Connection* connection, const char* name) {
    return QByteArray(MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name));
}

// A body up to this size but over kMaxBodyBytes is read and dropped before
// the refusal: closing a socket with unread data in it resets the connection,
// and a client still sending would see the reset instead of the 413. Over
// this size the refusal goes at once, unread.
constexpr qint64 kDrainedBodyBytes = 1024 * 1024;

bool hasHeader(MHD_Connection* connection, const char* name) {
    return MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name) != nullptr;
}

// The answer for a request whose body must not be read, decided from its
// headers alone; nothing when the body may be read.
std::optional<ApiResponse> refusedUnread(MHD_Connection* connection, const char* method) {
    const QByteArray encoding = header(connection, MHD_HTTP_HEADER_CONTENT_ENCODING).trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        // Never inflated: a few kilobytes of gzip can unpack to gigabytes.
        return refuse(415, QStringLiteral("The request must not be compressed."));
    }
    // A chunked body's size is known only once it has all arrived.
    if (hasHeader(connection, MHD_HTTP_HEADER_TRANSFER_ENCODING)) {
        return refuse(411, QStringLiteral("The request must state its length (Content-Length)."));
    }
    if (hasHeader(connection, MHD_HTTP_HEADER_CONTENT_LENGTH)) {
        bool ok = false;
        const qint64 length = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH).trimmed().toLongLong(&ok);
        // A body a little over the limit is read and dropped (see onRequest);
        // only one far over it is refused unread.
        if (!ok || length > kDrainedBodyBytes) return bodyTooLarge();
    } else if (std::strcmp(method, MHD_HTTP_METHOD_POST) == 0 || std::strcmp(method, MHD_HTTP_METHOD_PUT) == 0 ||
               std::strcmp(method, MHD_HTTP_METHOD_PATCH) == 0) {
        return refuse(411, QStringLiteral("The request must state its length (Content-Length)."));
    }
    return std::nullopt;
}

MHD_Result send(MHD_Connection* connection, const char* method, const char* url, const ApiResponse& answer) {
    const QByteArray json = QJsonDocument(answer.body).toJson(QJsonDocument::Compact);
    MHD_Response* response = MHD_create_response_from_buffer(size_t(json.size()), const_cast<char*>(json.constData()),
                                                              MHD_RESPMEM_MUST_COPY);
    if (!response) return MHD_NO;
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "application/json");
    if (!answer.allow.isEmpty()) MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, answer.allow.constData());
    if (answer.retryAfter > 0) {
        MHD_add_response_header(response, MHD_HTTP_HEADER_RETRY_AFTER, std::to_string(answer.retryAfter).c_str());
    }
    const MHD_Result queued = MHD_queue_response(connection, unsigned(answer.status), response);
    MHD_destroy_response(response);
    // One line per request: no bodies, so no customer's words in the log, and
    // every field escaped, so no request can write a line of its own.
    qCInfo(lcHttp).noquote() << safeText(QString::fromStdString(peerAddress(connection)))
                             << safeText(QString::fromUtf8(method)) << safeText(QString::fromUtf8(url)) << answer.status;
    return queued;
}

// One request's body as it arrives.
struct RequestState {
    QByteArray body;
    bool tooLarge = false;  // over kMaxBodyBytes: what arrives is dropped
};

MHD_Result onRequest(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                     const char* uploadData, size_t* uploadSize, void** context) {
    auto* front = static_cast<HttpFrontEnd*>(cls);
    if (!*context) {
        // The headers are in and the body, if any, is not: refusing now leaves
        // it unread, and the connection is closed after the answer.
        if (const auto refusal = refusedUnread(connection, method)) return send(connection, method, url, *refusal);
        auto* state = new RequestState;
        state->tooLarge = header(connection, MHD_HTTP_HEADER_CONTENT_LENGTH).trimmed().toLongLong() > kMaxBodyBytes;
        *context = state;
        return MHD_YES;
    }
    auto* state = static_cast<RequestState*>(*context);
    if (*uploadSize != 0) {
        if (!state->tooLarge) {
            // The stated length was checked; this only guards against a peer sending more.
            if (state->body.size() + qint64(*uploadSize) > kMaxBodyBytes) return MHD_NO;
            state->body.append(uploadData, qsizetype(*uploadSize));
        }
        *uploadSize = 0;
        return MHD_YES;
    }
    if (state->tooLarge) return send(connection, method, url, bodyTooLarge());
    const ApiRequest request{QString::fromUtf8(method), QString::fromUtf8(url),
                             header(connection, MHD_HTTP_HEADER_CONTENT_TYPE), state->body};
    ApiResponse answer;
    try {
        answer = front->api().handle(request);
    } catch (...) {
        answer = refuse(500, QStringLiteral("Internal error."));
    }
    return send(connection, method, url, answer);
}

void onCompleted(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<RequestState*>(*context);
    *context = nullptr;
}

MHD_Result onAccept(void* cls, const sockaddr* addr, socklen_t length) {
    return static_cast<HttpFrontEnd*>(cls)->admit(numericAddress(addr, length)) ? MHD_YES : MHD_NO;
}

void onConnection(void* cls, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    auto* front = static_cast<HttpFrontEnd*>(cls);
    const std::string address = peerAddress(connection);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        front->taken(address);
    } else {
        front->release(address);
    }
}

}  // namespace

HttpFrontEnd::HttpFrontEnd(SupportApi& api) : m_api(api) {}

HttpFrontEnd::~HttpFrontEnd() {
    if (m_daemon) MHD_stop_daemon(m_daemon);
}

bool HttpFrontEnd::admit(const std::string& address) {
    if (isLoopback(address)) return true;
    std::lock_guard lock(m_mutex);
    const auto found = m_perAddress.find(address);
    return found == m_perAddress.end() || found->second < kConnectionsPerAddress;
}

void HttpFrontEnd::taken(const std::string& address) {
    if (isLoopback(address)) return;
    std::lock_guard lock(m_mutex);
    ++m_perAddress[address];
}

void HttpFrontEnd::release(const std::string& address) {
    if (isLoopback(address)) return;
    std::lock_guard lock(m_mutex);
    const auto found = m_perAddress.find(address);
    if (found != m_perAddress.end() && --found->second <= 0) m_perAddress.erase(found);
}

int HttpFrontEnd::bind(const QString& host, int port) {
    if (m_daemon) return -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.toStdString().c_str(), service.c_str(), &hints, &found) != 0 || !found) return -1;
    sockaddr_storage address{};
    std::memcpy(&address, found->ai_addr, std::min(sizeof address, size_t(found->ai_addrlen)));
    const bool ipv6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);

    const unsigned flags = unsigned(MHD_USE_AUTO) | unsigned(MHD_USE_INTERNAL_POLLING_THREAD) | (ipv6 ? unsigned(MHD_USE_IPv6) : 0u);
    m_daemon = MHD_start_daemon(
        flags, uint16_t(port), &onAccept, this, &onRequest, this,                                   //
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),                                //
        MHD_OPTION_THREAD_POOL_SIZE, kThreads,                                                      //
        MHD_OPTION_CONNECTION_LIMIT, kConnectionLimit,                                              //
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(kConnectionMemory),                              //
        MHD_OPTION_CONNECTION_TIMEOUT, unsigned(kIdleSeconds),                                      //
        MHD_OPTION_LISTEN_BACKLOG_SIZE, unsigned(kListenBacklog),                                   //
        MHD_OPTION_NOTIFY_COMPLETED, &onCompleted, this,                                            //
        MHD_OPTION_NOTIFY_CONNECTION, &onConnection, this,                                          //
        MHD_OPTION_END);
    if (!m_daemon) return -1;
    const MHD_DaemonInfo* info = MHD_get_daemon_info(m_daemon, MHD_DAEMON_INFO_BIND_PORT);
    return info ? int(info->port) : port;
}

bool HttpFrontEnd::run() {
    if (!m_daemon) return false;
    std::unique_lock lock(m_mutex);
    m_stopped.wait(lock, [this] { return m_stopRequested; });
    return true;
}

void HttpFrontEnd::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopRequested = true;
    }
    m_stopped.notify_all();
}

}  // namespace casevane::server
