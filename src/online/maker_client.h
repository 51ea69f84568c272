#pragma once

#include "host/host_executor.h"

#include <QFuture>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

class QNetworkAccessManager;
class QNetworkRequest;
class QNetworkReply;

namespace casevane::online {

// What came back from one request to the maker's server.
struct ServerAnswer {
    // The server answered with a JSON object (whatever the HTTP status). False
    // when no address is set, the server could not be reached, the request
    // timed out, or the answer was not a JSON object.
    bool reached = false;
    QJsonObject body;

    bool ok() const { return reached && body.value(QLatin1String("ok")).toBool(); }
    QString error() const { return body.value(QLatin1String("error")).toString(); }
};

// Requests to the maker's server at the address in the preferences, read afresh
// for every request. Lives on the interface thread (or the CLI's main thread);
// the answers arrive as finished futures there, never blocking it.
class MakerClient : public QObject {
    Q_OBJECT
public:
    // Every request gives up after this long.
    static constexpr int kTimeoutMs = 10000;

    explicit MakerClient(QObject* parent = nullptr);
    ~MakerClient() override;

    QFuture<ServerAnswer> get(const QString& path);
    // A POST with the object as its JSON body (Content-Type application/json).
    QFuture<ServerAnswer> post(const QString& path, const QJsonObject& body);

private:
    std::optional<QNetworkRequest> request(const QString& path) const;
    static QFuture<ServerAnswer> answerFrom(QNetworkReply* reply);

    QNetworkAccessManager* m_network;
};

// Waits for a future of a request while running the calling thread's event loop,
// so the network can deliver the answer. For the CLI, which has nothing else to do.
// A future that ends without a result gives the empty answer.
template <typename T>
T waitWithEvents(QFuture<T> future) {
    host::waitFor(QFuture<void>(future));
    return future.resultCount() > 0 ? future.result() : T{};
}

}  // namespace casevane::online
