#pragma once

#include "server/ticket_store.h"

#include <initializer_list>
#include <mutex>

struct sqlite3;

namespace casevane::server {

// Tickets in one SQLite database in WAL mode: the serving process and the
// maker's list/answer/close commands may use the file at the same time. One
// connection, used by one request at a time.
class SqliteTicketStore final : public TicketStore {
public:
    // Opens (creating when needed) the database; check error() afterwards.
    explicit SqliteTicketStore(const QString& path);
    ~SqliteTicketStore() override;
    SqliteTicketStore(const SqliteTicketStore&) = delete;
    SqliteTicketStore& operator=(const SqliteTicketStore&) = delete;

    // Why the database could not be opened; empty when it is ready.
    QString error() const { return m_openError; }

    Result<StoredTicket> create(const StoredTicket& ticket) override;
    Result<std::optional<StoredTicket>> findByRequest(const QString& machineKey, const QString& requestId) override;
    Result<QList<StoredTicket>> forMachine(const QString& machineKey, int limit, const QString& afterNumber = {}) override;
    Result<QStringList> createdSince(const QString& machineKey, const QString& since) override;
    Result<QList<StoredTicket>> all() override;
    Result<std::optional<StoredTicket>> find(const QString& number) override;
    Result<TicketChange> addMessage(const QString& number, const StoredMessage& message, const QString& status) override;
    Status setStatus(const QString& number, const QString& status) override;

private:
    class Statement;
    Status exec(const char* sql);
    Result<QList<StoredTicket>> select(const QByteArray& where, std::initializer_list<QString> params);
    Result<QList<StoredTicket>> selectLocked(const QByteArray& where, std::initializer_list<QString> params);
    static Result<std::optional<StoredTicket>> first(const Result<QList<StoredTicket>>& found);
    Status fail() const;

    std::mutex m_mutex;
    sqlite3* m_db = nullptr;
    QString m_openError;
};

}  // namespace casevane::server
