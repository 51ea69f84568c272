#pragma once

// Where the support server keeps its tickets. The server talks to this small
// interface only, so a larger installation can put another database behind it
// without touching the request handling.

#include "host/result.h"

#include <QList>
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
};

class TicketStore {
public:
    virtual ~TicketStore() = default;

    // Stores a new ticket with its first message, numbers it after the year of
    // createdAt and returns it whole.
    virtual Result<StoredTicket> create(const StoredTicket& ticket) = 0;
    // The tickets raised under one machine key, newest first.
    virtual Result<QList<StoredTicket>> forMachine(const QString& machineKey) = 0;
    // Every ticket, newest first.
    virtual Result<QList<StoredTicket>> all() = 0;
    virtual Result<std::optional<StoredTicket>> find(const QString& number) = 0;
    // Appends a message and sets the ticket's status in one step.
    virtual Status addMessage(const QString& number, const StoredMessage& message, const QString& status) = 0;
    virtual Status setStatus(const QString& number, const QString& status) = 0;
};

}  // namespace casevane::server
