#pragma once

// Support requests ("tickets") raised with the maker from inside the program.
// Requests are tied to this computer by its installation identifier, which goes
// with every request; the server shows a computer only its own tickets.

#include "online/maker_client.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace casevane::online {

struct TicketMessage {
    bool fromCustomer = false;  // `by` is "customer"; anything else is support
    QString at;                 // timestamp text as the server sent it
    QString text;
};

struct Ticket {
    QString number;
    QString status;  // open, pending, resolved or closed (others are shown like closed)
    QString subject;
    QString createdAt;
    QList<TicketMessage> messages;

    bool isClosed() const { return status == QLatin1String("closed"); }
};

// A ticket as the server sends it; members of the wrong kind read as empty.
Ticket ticketFromJson(const QJsonObject& object);

// One or more characters that are neither blanks nor at signs, one at sign, and
// after it such characters with a full stop that has such characters on both sides.
bool looksLikeEmail(const QString& email);

struct NewTicket {
    QString name;
    QString email;
    QString subject;
    QString message;
    // The key the server knows a retry of this request by: sending the same
    // form again with the same key creates one ticket, not two. Empty: a new
    // key is made for this one sending.
    QString requestId;

    // The same request as the user wrote it (the key aside).
    bool sameTextAs(const NewTicket& other) const {
        return name == other.name && email == other.email && subject == other.subject && message == other.message;
    }
};

// A fresh key for NewTicket::requestId.
QString newRequestId();

// The problem with a new request's form, checked before anything is sent: an
// email that does not look like an address, or a blank subject or message. An
// empty text when the form may be sent. The name is not checked.
QString newTicketProblem(const NewTicket& form);

// The texts a failed submission shows.
inline constexpr const char* kSubmitFailed = "Could not submit your request.";
inline constexpr const char* kSupportUnreachable = "Could not reach the support server. Check your internet connection.";

inline constexpr const char* kMyTicketsPath = "/api/tickets/mine";
inline constexpr const char* kTicketsPath = "/api/tickets";
inline constexpr const char* kTicketMessagePath = "/api/tickets/message";

// This computer's tickets; an empty list when the server cannot be reached or
// does not answer ok.
QFuture<QList<Ticket>> loadTickets(MakerClient& client);

// Sends a new request (its texts trimmed) with its request id. The result is an empty text when the
// server took it, else the text to show: the server's error, kSubmitFailed, or
// kSupportUnreachable.
QFuture<QString> submitTicket(MakerClient& client, const NewTicket& form);

// Adds the user's reply (trimmed) to a ticket; the updated ticket, or nothing
// when anything failed.
QFuture<std::optional<Ticket>> sendReply(MakerClient& client, const QString& number, const QString& reply);

}  // namespace casevane::online
