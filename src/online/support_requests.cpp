/*
 * Translates between support tickets and the server's JSON. Loading, submitting and replying each
 * post a body carrying installationId(), then a continuation maps the ServerAnswer to a list, an
 * error text or an optional ticket. The continuations capture nothing, so the form may go once the
 * call returns. Submitting does not run newTicketProblem(); a caller that wants the check makes it
 * first.
 */
#include "online/support_requests.h"

#include "online/installation_id.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QUuid>

namespace casevane::online {

// Missing or wrongly typed fields become empty strings, and a missing message array an empty list,
// so a partial object still yields a ticket.
Ticket ticketFromJson(const QJsonObject& object) {
    Ticket ticket;
    ticket.number = object.value(QLatin1String("number")).toString();
    ticket.status = object.value(QLatin1String("status")).toString();
    ticket.subject = object.value(QLatin1String("subject")).toString();
    ticket.createdAt = object.value(QLatin1String("createdAt")).toString();
    const QJsonArray messages = object.value(QLatin1String("messages")).toArray();
    for (const QJsonValue& value : messages) {
        const QJsonObject m = value.toObject();
        // Only an exact "customer" makes the first field true; an absent or different sender gives
        // false.
        ticket.messages.append({m.value(QLatin1String("by")).toString() == QLatin1String("customer"),
                                m.value(QLatin1String("at")).toString(), m.value(QLatin1String("text")).toString()});
    }
    return ticket;
}

bool looksLikeEmail(const QString& email) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(email).hasMatch();
}

QString newTicketProblem(const NewTicket& form) {
    // The address is tested first, so a wholly blank form reports only that. An empty return means
    // no problem was found.
    if (!looksLikeEmail(form.email.trimmed())) return QStringLiteral("Enter a valid email address.");
    if (form.subject.trimmed().isEmpty() || form.message.trimmed().isEmpty()) {
        return QStringLiteral("Please fill in the subject and message.");
    }
    return {};
}

QString newRequestId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QFuture<QList<Ticket>> loadTickets(MakerClient& client) {
    const QJsonObject body{{QStringLiteral("machineId"), installationId()}};
    return client.post(QString::fromLatin1(kMyTicketsPath), body).then([](const ServerAnswer& answer) {
        QList<Ticket> tickets;
        // A failed request gives an empty list, which callers cannot tell from having no tickets.
        if (!answer.ok()) return tickets;
        const QJsonArray list = answer.body.value(QLatin1String("tickets")).toArray();
        for (const QJsonValue& value : list) tickets.append(ticketFromJson(value.toObject()));
        return tickets;
    });
}

QFuture<QString> submitTicket(MakerClient& client, const NewTicket& form) {
    // A requestId set in the form is sent unchanged, so submitting that form again repeats it;
    // with an empty one, each call draws a fresh UUID.
    const QJsonObject body{
        {QStringLiteral("name"), form.name.trimmed()},
        {QStringLiteral("email"), form.email.trimmed()},
        {QStringLiteral("subject"), form.subject.trimmed()},
        {QStringLiteral("message"), form.message.trimmed()},
        {QStringLiteral("machineId"), installationId()},
        {QStringLiteral("requestId"), form.requestId.isEmpty() ? newRequestId() : form.requestId},
    };
    // Empty text means success. Otherwise the server's own error wins, with kSubmitFailed standing
    // in when it sent none.
    return client.post(QString::fromLatin1(kTicketsPath), body).then([](const ServerAnswer& answer) {
        if (!answer.reached) return QString::fromUtf8(kSupportUnreachable);
        if (answer.ok()) return QString();
        const QString error = answer.error();
        return error.isEmpty() ? QString::fromUtf8(kSubmitFailed) : error;
    });
}

QFuture<std::optional<Ticket>> sendReply(MakerClient& client, const QString& number, const QString& reply) {
    const QJsonObject body{
        {QStringLiteral("number"), number},
        {QStringLiteral("machineId"), installationId()},
        {QStringLiteral("message"), reply.trimmed()},
    };
    return client.post(QString::fromLatin1(kTicketMessagePath), body).then([](const ServerAnswer& answer) {
        const QJsonValue ticket = answer.body.value(QLatin1String("ticket"));
        // An ok answer without a ticket object also counts as failure, since there is nothing to
        // show.
        if (!answer.ok() || !ticket.isObject()) return std::optional<Ticket>();
        return std::optional<Ticket>(ticketFromJson(ticket.toObject()));
    });
}

}  // namespace casevane::online
