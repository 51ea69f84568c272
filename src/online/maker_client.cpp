/*
 * Builds a request from the stored address, sends it and turns the reply into a future of
 * ServerAnswer. A missing address, a lost connection and a body that is no JSON object all end as
 * a finished answer with reached false, so callers inspect the answer. Completion hangs on the
 * reply's finished signal, so the client's thread must run its event loop.
 */
#include "online/maker_client.h"

#include "host/app_identity.h"
#include "online/server_address.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>

#include <memory>

namespace casevane::online {

MakerClient::MakerClient(QObject* parent) : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

MakerClient::~MakerClient() = default;

std::optional<QNetworkRequest> MakerClient::request(const QString& path) const {
    const QUrl base = serverAddress();
    if (base.isEmpty()) return std::nullopt;
    QNetworkRequest request(serverEndpoint(base, path));
    // A timeout aborts the reply, which still emits finished, so the future completes.
    request.setTransferTimeout(kTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("%1/%2").arg(QString::fromUtf8(kProductName), QString::fromUtf8(kVersion)));
    request.setRawHeader("Accept", "application/json");
    return request;
}

namespace {
// Gives an already finished future, so callers can attach continuations just as they do to a real
// request.
QFuture<ServerAnswer> unreached() {
    QPromise<ServerAnswer> promise;
    promise.start();
    promise.addResult(ServerAnswer{});
    promise.finish();
    return promise.future();
}
}  // namespace

QFuture<ServerAnswer> MakerClient::answerFrom(QNetworkReply* reply) {
    auto promise = std::make_shared<QPromise<ServerAnswer>>();
    promise->start();
    QFuture<ServerAnswer> future = promise->future();
    // The lambda keeps the promise alive. If the reply is destroyed before it finishes, the lambda
    // goes too, and the dropped promise cancels the future without a result, the case
    // waitWithEvents() covers.
    connect(reply, &QNetworkReply::finished, reply, [reply, promise] {
        ServerAnswer answer;
        // An HTTP error status still carries the server's JSON answer (its
        // error text); only a missing status means the server was not reached.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (answered) {
            QJsonParseError parseError{};
            const QJsonDocument doc = QJsonDocument::fromJson(reply->readAll(), &parseError);
            if (parseError.error == QJsonParseError::NoError && doc.isObject()) {
                answer.reached = true;
                answer.body = doc.object();
            }
        }
        // Deletion is deferred because the reply is still emitting the signal that runs this
        // lambda.
        reply->deleteLater();
        promise->addResult(answer);
        promise->finish();
    });
    return future;
}

QFuture<ServerAnswer> MakerClient::get(const QString& path) {
    const auto req = request(path);
    if (!req) return unreached();
    return answerFrom(m_network->get(*req));
}

QFuture<ServerAnswer> MakerClient::post(const QString& path, const QJsonObject& body) {
    auto req = request(path);
    if (!req) return unreached();
    req->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    return answerFrom(m_network->post(*req, QJsonDocument(body).toJson(QJsonDocument::Compact)));
}

}  // namespace casevane::online
