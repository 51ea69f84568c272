#pragma once

// Where the support server keeps its tickets. The server talks to this small
// interface only, so a larger installation can put another database behind it
// without touching the request handling.

#include "host/result.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <optional>

namespace casevane::server {

struct StoredMessage {
    QString by;  // "customer" or "support"
    QString at;  // ISO-8601 UTC timestamp with milliseconds
    QString text;
};

struct StoredTicket {
    QString number;      // CV-<year>-<six digits>, readable and unique
    QString machineKey;  // a one-way hash of the installation identifier that raised it
    QString name;
    QString email;
    QString subject;
    QString status;  // open, pending, resolved or closed
    QString createdAt;
    QList<StoredMessage> messages;  // oldest first
    QString requestId;              // the client's key for its request; a retry with it finds this ticket
};

// The most messages one ticket keeps; a longer conversation is a new ticket.
inline constexpr int kMaxMessagesPerTicket = 200;

// What an attempt to add to a ticket found.
enum class TicketChange {
    Done,
    Missing,  // no ticket with that number
    Closed,   // closed before the change could land
    Full,     // kMaxMessagesPerTicket messages already
};

class TicketStore {
public:
    virtual ~TicketStore() = default;

    // Stores a new ticket with its first message, numbers it after the year of
    // createdAt and returns it whole. When the machine already has a ticket with
    // the same non-empty requestId, nothing is stored and that ticket is returned.
    virtual Result<StoredTicket> create(const StoredTicket& ticket) = 0;
    // The machine's ticket made for a request id, if any.
    virtual Result<std::optional<StoredTicket>> findByRequest(const QString& machineKey, const QString& requestId) = 0;
    // At most limit of the tickets raised under one machine key, newest first;
    // with afterNumber, only those older than that ticket of the machine's
    // (none when the machine has no such ticket).
    virtual Result<QList<StoredTicket>> forMachine(const QString& machineKey, int limit, const QString& afterNumber = {}) = 0;
    // When each of the machine's tickets created at or after since was created, oldest first.
    virtual Result<QStringList> createdSince(const QString& machineKey, const QString& since) = 0;
    // Every ticket, newest first.
    virtual Result<QList<StoredTicket>> all() = 0;
    virtual Result<std::optional<StoredTicket>> find(const QString& number) = 0;
    // Appends a message and sets the ticket's status in one transaction that
    // first reads the status: a closed ticket, or one that already holds
    // kMaxMessagesPerTicket messages, is left as it is.
    virtual Result<TicketChange> addMessage(const QString& number, const StoredMessage& message, const QString& status) = 0;
    virtual Status setStatus(const QString& number, const QString& status) = 0;
};

}  // namespace casevane::server
