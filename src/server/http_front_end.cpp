#include "server/http_front_end.h"

#include <QJsonDocument>
#include <QLoggingCategory>

#include <httplib.h>

namespace casevane::server {

namespace {

Q_LOGGING_CATEGORY(lcHttp, "casevane.server.http")

void send(const ApiResponse& answer, httplib::Response& res) {
    res.status = answer.status;
    if (!answer.allow.isEmpty()) res.set_header("Allow", answer.allow.toStdString());
    res.set_content(QJsonDocument(answer.body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

}  // namespace

HttpFrontEnd::HttpFrontEnd(SupportApi& api) : m_api(api), m_server(std::make_unique<httplib::Server>()) {
    httplib::Server& server = *m_server;
    // Larger bodies are answered 413 from their Content-Length, unread.
    server.set_payload_max_length(size_t(kMaxBodyBytes));
    server.set_read_timeout(10);
    server.set_write_timeout(10);

    const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        const ApiRequest request{QString::fromStdString(req.method), QString::fromStdString(req.path),
                                 QByteArray::fromStdString(req.get_header_value("Content-Type")),
                                 QByteArray::fromStdString(req.body)};
        send(m_api.handle(request), res);
    };
    // Every method on every path reaches the handler, which answers unknown
    // paths and wrong methods itself with a JSON error and the right status.
    const char* any = ".*";
    server.Get(any, handler);
    server.Post(any, handler);
    server.Put(any, handler);
    server.Delete(any, handler);
    server.Patch(any, handler);
    server.Options(any, handler);

    // What the library refuses by itself (an oversized or unreadable request)
    // still answers in JSON.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const int status = res.status;
        send(status == 413 ? bodyTooLarge()
                           : ApiResponse{status,
                                         {{QStringLiteral("ok"), false},
                                          {QStringLiteral("error"), QStringLiteral("The request could not be read.")}},
                                         {}},
             res);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        send({500, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), QStringLiteral("Internal error.")}}, {}}, res);
    });
    // One line per request: no bodies, so no customer's words in the log.
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        qCInfo(lcHttp).noquote() << QString::fromStdString(req.remote_addr) << QString::fromStdString(req.method)
                                 << QString::fromStdString(req.path) << res.status;
    });
}

HttpFrontEnd::~HttpFrontEnd() = default;

int HttpFrontEnd::bind(const QString& host, int port) {
    const std::string address = host.toStdString();
    if (port == 0) return m_server->bind_to_any_port(address);
    return m_server->bind_to_port(address, port) ? port : -1;
}

bool HttpFrontEnd::run() { return m_server->listen_after_bind(); }

void HttpFrontEnd::stop() { m_server->stop(); }

}  // namespace casevane::server
