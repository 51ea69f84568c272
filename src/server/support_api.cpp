/*
 * Answers the support program's requests: the latest release, a machine's own tickets, a new
 * ticket and a reply to one. handle() picks the method by path and passes it a parsed JSON object
 * only after method, content type, size and syntax have been accepted. The methods turn the body
 * into Fields, return the first refusal among them, and then work on the TicketStore. A caller is
 * recognized by its machine id, which is hashed before it reaches the store. Storage errors are
 * logged in detail and answered with a general message.
 */
#include "server/support_api.h"

#include "host/clock.h"
#include "online/support_requests.h"
#include "online/update_check.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <algorithm>
#include <functional>
#include <variant>

namespace casevane::server {

namespace {

Q_LOGGING_CATEGORY(lcServer, "casevane.server")

ApiResponse refuse(int status, const QString& error) {
    return {status, QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}}, {}};
}

ApiResponse storageFailed(const QString& detail) {
    // The detail goes to the maker's log; the caller learns only that it failed.
    qCWarning(lcServer) << "storage failed:" << detail;
    return refuse(500, QStringLiteral("The server could not complete the request. Please try again later."));
}

// A text field of the body, trimmed: the text, or the answer refusing the request.
using Field = std::variant<QString, ApiResponse>;

// Gives the trimmed text or a ready refusal. An absent optional field reads as empty text, but a
// JSON null counts as present and is refused because it is not a string. The length is checked
// after trimming, so surrounding spaces do not count against it.
Field textField(const QJsonObject& body, const QString& name, qsizetype maxLength, bool required = true) {
    const QJsonValue value = body.value(name);
    if (value.isUndefined()) {
        if (!required) return QString();
        return refuse(400, QStringLiteral("Missing field: %1.").arg(name));
    }
    if (!value.isString()) return refuse(400, QStringLiteral("Field %1 must be text.").arg(name));
    const QString text = value.toString().trimmed();
    if (text.size() > maxLength) {
        return refuse(400, QStringLiteral("Field %1 is too long (at most %2 characters).").arg(name).arg(maxLength));
    }
    return text;
}

// The installation identifier: required and not blank.
Field machineIdField(const QJsonObject& body) {
    // textField() accepts a blank value, so that is refused here; otherwise all callers sending a
    // blank id would share one machine key.
    Field id = textField(body, QStringLiteral("machineId"), kMaxMachineId);
    if (const auto* text = std::get_if<QString>(&id); text && text->isEmpty()) {
        return refuse(400, QStringLiteral("Field machineId must not be empty."));
    }
    return id;
}

// Points into the field, so the field must outlive the result; null means that the field holds
// text.
const ApiResponse* refusal(const Field& field) { return std::get_if<ApiResponse>(&field); }
// May be called only after refusal() returned null, since std::get throws when the field holds a
// response.
const QString& text(const Field& field) { return std::get<QString>(field); }

ApiResponse answer(int status, QJsonObject body) {
    body.insert(QStringLiteral("ok"), true);
    return {status, body, {}};
}

bool isJsonContentType(const QByteArray& contentType) {
    // Only the part before the first semicolon counts, in any letter case: "Application/JSON;
    // charset=utf-8" is accepted.
    return contentType.split(';').first().trimmed().toLower() == "application/json";
}

}  // namespace

ApiResponse bodyTooLarge() {
    return refuse(413, QStringLiteral("The request is too large (at most %1 KB).").arg(kMaxBodyBytes / 1024));
}

// Gives 64 lowercase hex digits. The same id always gives the same key, so tickets can be found by
// it without the id being stored.
QString machineKey(const QString& machineId) {
    return QString::fromLatin1(QCryptographicHash::hash(machineId.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The customer's view of a ticket: name, email, machine key and request id are left out.
QJsonObject ticketJson(const StoredTicket& ticket) {
    QJsonArray messages;
    for (const StoredMessage& m : ticket.messages) {
        messages.append(QJsonObject{{QStringLiteral("by"), m.by}, {QStringLiteral("at"), m.at}, {QStringLiteral("text"), m.text}});
    }
    return {
        {QStringLiteral("number"), ticket.number},
        {QStringLiteral("status"), ticket.status},
        {QStringLiteral("subject"), ticket.subject},
        {QStringLiteral("createdAt"), ticket.createdAt},
        {QStringLiteral("messages"), messages},
    };
}

SupportApi::SupportApi(TicketStore& store, Release release) : m_store(store), m_release(std::move(release)) {}

ApiResponse SupportApi::handle(const ApiRequest& request) {
    const bool isGet = request.method == QLatin1String("GET") || request.method == QLatin1String("HEAD");
    if (request.path == QLatin1String(online::kUpdatePath)) {
        // The refusal's body is reused in a new response so that the permitted method can be added
        // as the third value.
        if (!isGet) return {405, refuse(405, QStringLiteral("Method not allowed: use GET.")).body, "GET"};
        return latest();
    }

    using Handler = ApiResponse (SupportApi::*)(const QJsonObject&);
    // Stays null for an unknown path. The path is settled before the method, so a GET to an
    // unknown path gets 404 and a GET to a ticket path gets 405.
    Handler handler = nullptr;
    if (request.path == QLatin1String(online::kMyTicketsPath)) handler = &SupportApi::myTickets;
    if (request.path == QLatin1String(online::kTicketsPath)) handler = &SupportApi::newTicket;
    if (request.path == QLatin1String(online::kTicketMessagePath)) handler = &SupportApi::addMessage;
    if (!handler) return refuse(404, QStringLiteral("Not found."));
    if (request.method != QLatin1String("POST")) {
        return {405, refuse(405, QStringLiteral("Method not allowed: use POST.")).body, "POST"};
    }
    if (!isJsonContentType(request.contentType)) {
        return refuse(415, QStringLiteral("The request must be sent as application/json."));
    }
    // Checked before parsing, so an oversized body costs no JSON work.
    if (request.body.size() > kMaxBodyBytes) return bodyTooLarge();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        return refuse(400, QStringLiteral("Malformed JSON: the body must be one JSON object."));
    }
    return std::invoke(handler, this, doc.object());
}

ApiResponse SupportApi::latest() const {
    // The version is empty when the server was started without --latest and --download.
    if (m_release.version.isEmpty()) return refuse(404, QStringLiteral("No release has been published yet."));
    return answer(200, {{QStringLiteral("version"), m_release.version}, {QStringLiteral("url"), m_release.downloadUrl}});
}

// Lists one page, newest first. The caller continues by sending the returned next value as after.
ApiResponse SupportApi::myTickets(const QJsonObject& body) {
    const Field id = machineIdField(body);
    const Field after = textField(body, QStringLiteral("after"), 40, false);
    // The fields were all read above, but only the first refusal in this order is reported.
    for (const Field* f : {&id, &after}) {
        if (const auto* r = refusal(*f)) return *r;
    }
    // One more than a page, to learn whether there is a next one.
    const auto tickets = m_store.forMachine(machineKey(text(id)), kTicketsPerPage + 1, text(after));
    if (!tickets) return storageFailed(tickets.error());
    QJsonArray list;
    qsizetype bytes = 0;
    QString next;
    for (const StoredTicket& t : tickets.value()) {
        const QJsonObject json = ticketJson(t);
        bytes += QJsonDocument(json).toJson(QJsonDocument::Compact).size();
        // A page ends when it is full or when this ticket would take it past kPageBytes. The first
        // ticket is listed whatever its size; otherwise one very large ticket would give an empty
        // page without a next value, hiding those behind it.
        if (list.size() == kTicketsPerPage || (!list.isEmpty() && bytes > kPageBytes)) {
            // Names the last ticket listed, not the one left out, because forMachine() returns
            // only tickets older than the given one.
            next = list.last().toObject().value(QStringLiteral("number")).toString();
            break;
        }
        list.append(json);
    }
    QJsonObject answered{{QStringLiteral("tickets"), list}};
    // Left out on the last page, which tells the caller to stop.
    if (!next.isEmpty()) answered.insert(QStringLiteral("next"), next);
    return answer(200, answered);
}

// Checks run from cheap to costly: fields, contents, an earlier copy of the request, the hourly
// limit, and then the insert.
ApiResponse SupportApi::newTicket(const QJsonObject& body) {
    const Field name = textField(body, QStringLiteral("name"), kMaxName, false);
    const Field email = textField(body, QStringLiteral("email"), kMaxEmail);
    const Field subject = textField(body, QStringLiteral("subject"), kMaxSubject);
    const Field message = textField(body, QStringLiteral("message"), kMaxMessage);
    const Field id = machineIdField(body);
    const Field requestId = textField(body, QStringLiteral("requestId"), kMaxRequestId, false);
    for (const Field* f : {&name, &email, &subject, &message, &id, &requestId}) {
        if (const auto* r = refusal(*f)) return *r;
    }
    // The program checks the same before sending; other callers get the same texts.
    const QString problem = online::newTicketProblem({text(name), text(email), text(subject), text(message)});
    if (!problem.isEmpty()) return refuse(400, problem);
    const QString key = machineKey(text(id));

    // A retry of a request that was already taken gets the same ticket, and
    // does not count against the limit below.
    const auto known = m_store.findByRequest(key, text(requestId));
    if (!known) return storageFailed(known.error());
    if (known.value()) return answer(201, {{QStringLiteral("ticket"), ticketJson(*known.value())}});

    const QDateTime now = Clock::nowUtc();
    const auto recent = m_store.createdSince(key, isoTimestamp(now.addSecs(-3600)));
    if (!recent) return storageFailed(recent.error());
    if (recent.value().size() >= kNewTicketsPerHour) {
        // Free again an hour after the oldest of the hour's tickets.
        const QDateTime oldest = QDateTime::fromString(recent.value().first(), Qt::ISODateWithMs);
        // With the oldest ticket 2400 seconds old, 1200 remain and wait is 1201, shown as 21
        // minutes after rounding up. The extra second moves past the bound, which createdSince()
        // includes. A time that cannot be parsed gives the full hour.
        const qint64 wait = oldest.isValid() ? std::clamp<qint64>(now.secsTo(oldest.addSecs(3600)) + 1, 1, 3600) : 3600;
        const qint64 minutes = (wait + 59) / 60;
        const QString when = minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
        ApiResponse refused =
            refuse(429, QStringLiteral("Too many new requests from this computer. Please try again in %1.").arg(when));
        refused.retryAfter = int(wait);
        return refused;
    }

    const QString createdAt = isoTimestamp(now);
    // The number is left empty for the store to assign. The message carries the same time as the
    // ticket, as both come from one reading of the clock.
    StoredTicket ticket{{},   key, text(name), text(email), text(subject), QStringLiteral("open"), createdAt,
                        {{QStringLiteral("customer"), createdAt, text(message)}}, text(requestId)};
    // If the same request was stored since the lookup above, create() finds it in its own
    // transaction and returns that ticket.
    const auto created = m_store.create(ticket);
    if (!created) return storageFailed(created.error());
    return answer(201, {{QStringLiteral("ticket"), ticketJson(created.value())}});
}

// Adds a customer's reply and returns the whole ticket. It also sets the status back to open, so a
// ticket left pending by support's answer is waiting on support again.
ApiResponse SupportApi::addMessage(const QJsonObject& body) {
    const Field number = textField(body, QStringLiteral("number"), 40);
    const Field id = machineIdField(body);
    const Field message = textField(body, QStringLiteral("message"), kMaxMessage);
    for (const Field* f : {&number, &id, &message}) {
        if (const auto* r = refusal(*f)) return *r;
    }
    if (text(message).isEmpty()) return refuse(400, QStringLiteral("Field message must not be empty."));

    // This read can come before the write transaction because it only settles whose ticket it is,
    // and the store does not change a ticket's machine key afterwards.
    const auto found = m_store.find(text(number));
    if (!found) return storageFailed(found.error());
    // Another computer's ticket reads exactly like one that does not exist.
    if (!found.value() || found.value()->machineKey != machineKey(text(id))) {
        return refuse(404, QStringLiteral("No such ticket."));
    }
    // Whether the ticket is still open is decided in the same transaction that
    // adds the reply, so a close that lands a moment earlier refuses it.
    const auto added = m_store.addMessage(text(number), {QStringLiteral("customer"), nowIso(), text(message)},
                                          QStringLiteral("open"));
    if (!added) return storageFailed(added.error());
    switch (added.value()) {
    case TicketChange::Done: break;
    case TicketChange::Missing: return refuse(404, QStringLiteral("No such ticket."));
    case TicketChange::Closed: return refuse(409, QStringLiteral("This ticket is closed."));
    case TicketChange::Full:
        return refuse(409, QStringLiteral("This ticket has reached %1 messages. Please raise a new request.")
                               .arg(kMaxMessagesPerTicket));
    }
    // addMessage() reports only the outcome, so the ticket is read again to return it with the new
    // message and status.
    const auto updated = m_store.find(text(number));
    if (!updated || !updated.value()) return storageFailed(updated ? QStringLiteral("ticket vanished") : updated.error());
    return answer(200, {{QStringLiteral("ticket"), ticketJson(*updated.value())}});
}

}  // namespace casevane::server
