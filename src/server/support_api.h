#pragma once

// The requests the program sends to the maker's server, answered without any
// network code: a method, a path and a body in, an HTTP status and a JSON
// object out. The HTTP front end hands every request to this class.

#include "server/ticket_store.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace casevane::server {

// The release offered to the update check; an empty version offers none.
struct Release {
    QString version;
    QString downloadUrl;
};

struct ApiRequest {
    QString method;  // "GET", "POST", …
    QString path;
    QByteArray contentType;
    QByteArray body;
};

struct ApiResponse {
    int status = 200;
    QJsonObject body;
    QByteArray allow;    // for 405: the method the path takes
    int retryAfter = 0;  // for 429: seconds until the request may be made again
};

// The largest request body the server reads, and the longest texts it keeps.
inline constexpr qsizetype kMaxBodyBytes = 64 * 1024;
inline constexpr qsizetype kMaxMachineId = 128;
inline constexpr qsizetype kMaxName = 120;
inline constexpr qsizetype kMaxEmail = 254;
inline constexpr qsizetype kMaxSubject = 200;
inline constexpr qsizetype kMaxMessage = 10000;
inline constexpr qsizetype kMaxRequestId = 64;
// The newest tickets one answer to "mine" carries, and about the most bytes it
// carries (a page always has at least one ticket); "next" asks for the rest.
inline constexpr int kTicketsPerPage = 50;
inline constexpr qsizetype kPageBytes = 1024 * 1024;
// New tickets one installation may raise in an hour.
inline constexpr int kNewTicketsPerHour = 20;

// The answer for a body over kMaxBodyBytes, which the front end refuses unread.
ApiResponse bodyTooLarge();

// The key tickets are filed under: a one-way hash of the installation
// identifier, so the database never holds the identifier that unlocks them.
QString machineKey(const QString& machineId);

// A ticket as the program reads it (no machine key, name or email).
QJsonObject ticketJson(const StoredTicket& ticket);

class SupportApi {
public:
    SupportApi(TicketStore& store, Release release);

    ApiResponse handle(const ApiRequest& request);

private:
    ApiResponse latest() const;
    ApiResponse myTickets(const QJsonObject& body);
    ApiResponse newTicket(const QJsonObject& body);
    ApiResponse addMessage(const QJsonObject& body);

    TicketStore& m_store;
    Release m_release;
};

}  // namespace casevane::server
