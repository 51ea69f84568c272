/*
 * Runs the casevane-server command line: the arguments are split into options and words and
 * checked, and only then is the ticket database opened and the command carried out. serve puts a
 * SupportApi and an HttpFrontEnd over the store and blocks while they run; list, answer and close
 * use the store directly and return. Results and errors are appended to the caller's byte arrays,
 * except serve's ready line, which goes straight to stdout. A rejected call ends with 2, a failure
 * after that with 1.
 */
#include "server/server_commands.h"

#include "host/clock.h"
#include "server/http_front_end.h"
#include "server/safe_text.h"
#include "server/sqlite_ticket_store.h"

#include <QMap>

#include <variant>

#include <cstdio>

namespace casevane::server {

namespace {

const char* const kUsage =
    "Usage:\n"
    "  casevane-server serve --listen HOST:PORT --db FILE [--latest VERSION --download URL]\n"
    "  casevane-server list --db FILE\n"
    "  casevane-server answer --db FILE NUMBER TEXT\n"
    "  casevane-server close --db FILE NUMBER\n";

// The options (--name value) and the remaining words of a command line.
struct CommandLine {
    // A repeated option keeps its last value, because insert() replaces the earlier one.
    QMap<QString, QString> options;
    QStringList words;
    // Empty when the split succeeded. Otherwise split() stopped at the argument described here, so
    // options and words may be incomplete.
    QString problem;
};

// Options and words may be mixed in any order. For example, "--db t.db CV-2031-000007 Hello" gives
// the option db = t.db and the words CV-2031-000007 and Hello. How many words are right is left to
// runServerCommand().
CommandLine split(const QStringList& args, const QStringList& known) {
    CommandLine line;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (!arg.startsWith(QLatin1String("--"))) {
            line.words << arg;
            continue;
        }
        const QString name = arg.mid(2);
        if (!known.contains(name)) {
            line.problem = QStringLiteral("unknown option %1").arg(arg);
        } else if (i + 1 >= args.size()) {
            line.problem = QStringLiteral("%1 needs a value").arg(arg);
        } else {
            // The next argument is the value whatever it looks like, even when it starts with
            // "--"; the ++i keeps the loop from reading it again as a word.
            line.options.insert(name, args.at(++i));
        }
        if (!line.problem.isEmpty()) break;
    }
    return line;
}

int badCall(QByteArray& err, const QString& problem) {
    err += "casevane-server: " + problem.toUtf8() + "\n" + kUsage;
    return 2;
}

// A customer's text for the maker's terminal: control and format characters
// (escape sequences, bidirectional overrides, zero-width characters) are shown
// as escapes; line breaks are kept and indented.
QString printable(const QString& text) {
    // The six spaces match the indent ticketListing() gives the first line of a message, so later
    // lines stay aligned below it.
    return safeText(text, false, true).replace(QLatin1Char('\n'), QLatin1String("\n      "));
}

QByteArray ticketListing(const StoredTicket& t) {
    // The values go into a single arg() call, which fills the places in one pass. With chained
    // calls, a "%5" typed into a subject would itself be taken for a place to fill. Line breaks in
    // subject, name and email are escaped, so the heading keeps its two lines.
    QString text = QStringLiteral("%1  %2  %3  %4\n  from: %5 <%6>  machine: %7\n")
                       .arg(t.number, t.status, t.createdAt, safeText(t.subject, false), safeText(t.name, false), safeText(t.email, false),
                            t.machineKey.left(12));
    for (const StoredMessage& m : t.messages) {
        text += QStringLiteral("  [%1] %2:\n      %3\n").arg(m.at, m.by, printable(m.text));
    }
    return text.toUtf8() + "\n";
}

// What serve needs besides the database, checked before the database is opened.
struct ServeOptions {
    ListenAddress address;
    Release release;
};

// Holds either the checked options or the text of the problem, which the caller passes to
// badCall().
std::variant<ServeOptions, QString> serveOptions(const CommandLine& line) {
    // A missing --listen reads as an empty string, which has no colon and so is refused by the
    // same check.
    const auto address = parseListenAddress(line.options.value(QStringLiteral("listen")));
    if (!address) return QStringLiteral("--listen needs HOST:PORT");
    const QString version = line.options.value(QStringLiteral("latest")).trimmed();
    const QString download = line.options.value(QStringLiteral("download")).trimmed();
    // The two must be both set or both empty. With both empty the release stays blank, and the API
    // answers that nothing has been published.
    if (version.isEmpty() != download.isEmpty()) return QStringLiteral("--latest and --download go together");
    return ServeOptions{*address, {version, download}};
}

// Blocks in run(). The front end works on the API and the API on the store, so they are created in
// that order and destroyed in reverse.
int serve(const ServeOptions& options, SqliteTicketStore& store, QByteArray& err) {
    const ListenAddress& address = options.address;
    SupportApi api(store, options.release);
    HttpFrontEnd front(api);
    const int port = front.bind(address.host, address.port);
    if (port < 0) {
        err += QStringLiteral("casevane-server: cannot listen on %1:%2\n").arg(address.host).arg(address.port).toUtf8();
        return 1;
    }
    // The first line says where it listens, so a caller that asked for port 0 learns the port.
    const QString host = address.host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(address.host) : address.host;
    // An IPv6 host gets back the brackets that parseListenAddress() took off: host ::1 and port
    // 8080 are shown as [::1]:8080. The port is the one bind() returned, not the one asked for.
    const QByteArray ready = QStringLiteral("casevane-server listening on http://%1:%2\n").arg(host).arg(port).toUtf8();
    std::fwrite(ready.constData(), 1, size_t(ready.size()), stdout);
    // stdout may be buffered in full when it is a pipe, and run() blocks next; without the flush a
    // waiting caller might not see the line.
    std::fflush(stdout);
    if (!front.run()) {
        err += "casevane-server: serving stopped\n";
        return 1;
    }
    return 0;
}

// Expects exactly the ticket number and a text that is not blank; runServerCommand() has checked
// both.
int answerTicket(const QStringList& words, SqliteTicketStore& store, QByteArray& out, QByteArray& err) {
    // Answered by support: the ticket now waits on the customer. The store
    // refuses a closed ticket in the same transaction that adds the answer.
    const auto added = store.addMessage(words.at(0), {QStringLiteral("support"), nowIso(), words.at(1).trimmed()},
                                        QStringLiteral("pending"));
    if (!added) {
        err += added.error().toUtf8() + "\n";
        return 1;
    }
    // A failed Result above means the database did not work. Here it did, and the value says
    // whether the ticket could take the answer.
    switch (added.value()) {
    case TicketChange::Done: break;
    case TicketChange::Missing: err += QStringLiteral("No ticket %1.\n").arg(words.at(0)).toUtf8(); return 1;
    case TicketChange::Closed: err += QStringLiteral("Ticket %1 is closed.\n").arg(words.at(0)).toUtf8(); return 1;
    case TicketChange::Full:
        err += QStringLiteral("Ticket %1 has %2 messages; no more can be added.\n")
                   .arg(words.at(0))
                   .arg(kMaxMessagesPerTicket)
                   .toUtf8();
        return 1;
    }
    out += QStringLiteral("Answered %1.\n").arg(words.at(0)).toUtf8();
    return 0;
}

// Closing only changes the status, which addMessage() then checks before it accepts another
// message. Closing a closed ticket succeeds again, since the update still matches its row.
int closeTicket(const QStringList& words, SqliteTicketStore& store, QByteArray& out, QByteArray& err) {
    const Status closed = store.setStatus(words.at(0), QStringLiteral("closed"));
    if (!closed) {
        err += QStringLiteral("No ticket %1.\n").arg(words.at(0)).toUtf8();
        return 1;
    }
    out += QStringLiteral("Closed %1.\n").arg(words.at(0)).toUtf8();
    return 0;
}

}  // namespace

// Splits at the last colon, because an IPv6 host contains colons itself: "[::1]:8080" gives
// "[::1]" and 8080, and the brackets are then removed. A text that starts with its only colon,
// such as ":8080", has no host and is refused.
std::optional<ListenAddress> parseListenAddress(const QString& text) {
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0) return std::nullopt;
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) host = host.mid(1, host.size() - 2);
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    // The host is tested after the brackets are gone, so "[]:80" is refused too. Port 0 is allowed
    // and lets the system choose a free port.
    if (host.isEmpty() || !ok || port < 0 || port > 65535) return std::nullopt;
    return ListenAddress{host, port};
}

int runServerCommand(const QStringList& args, QByteArray& out, QByteArray& err) {
    // Asking for help is a success and goes to out; a call without arguments is an error and gets
    // the same text in err.
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        (args.isEmpty() ? err : out) += kUsage;
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.first();
    // Options are checked per command, so --listen given to list is reported as unknown instead of
    // being ignored.
    const QStringList known = command == QLatin1String("serve")
                                  ? QStringList{QStringLiteral("listen"), QStringLiteral("db"), QStringLiteral("latest"),
                                                QStringLiteral("download")}
                                  : QStringList{QStringLiteral("db")};
    // Each command and the words it takes after its options.
    const QMap<QString, qsizetype> wordCount{{QStringLiteral("serve"), 0}, {QStringLiteral("list"), 0},
                                             {QStringLiteral("answer"), 2}, {QStringLiteral("close"), 1}};
    if (!wordCount.contains(command)) return badCall(err, QStringLiteral("unknown command %1").arg(command));
    const CommandLine line = split(args.mid(1), known);
    if (!line.problem.isEmpty()) return badCall(err, line.problem);
    const QString db = line.options.value(QStringLiteral("db"));
    if (db.isEmpty()) return badCall(err, QStringLiteral("%1 needs --db FILE").arg(command));
    // The count is compared first, so words.at(1) is read only when answer really has two words.
    if (line.words.size() != wordCount.value(command) || (command == QLatin1String("answer") && line.words.at(1).trimmed().isEmpty())) {
        return badCall(err, QStringLiteral("wrong arguments for %1").arg(command));
    }
    // Set only for serve, and used below to tell serve from the other commands. It is filled
    // before the store exists because opening the store creates a missing database file, which a
    // bad call should not leave behind.
    std::optional<ServeOptions> options;
    if (command == QLatin1String("serve")) {
        auto checked = serveOptions(line);
        if (const auto* problem = std::get_if<QString>(&checked)) return badCall(err, *problem);
        options = std::get<ServeOptions>(checked);
    }

    SqliteTicketStore store(db);
    if (!store.error().isEmpty()) {
        err += QStringLiteral("casevane-server: cannot open %1: %2\n").arg(db, store.error()).toUtf8();
        return 1;
    }
    if (options) return serve(*options, store, err);
    if (command == QLatin1String("answer")) return answerTicket(line.words, store, out, err);
    if (command == QLatin1String("close")) return closeTicket(line.words, store, out, err);

    // Only list is left here, since the other commands have returned and unknown ones were refused
    // above.
    const auto tickets = store.all();
    if (!tickets) {
        err += tickets.error().toUtf8() + "\n";
        return 1;
    }
    if (tickets.value().isEmpty()) out += "No tickets.\n";
    for (const StoredTicket& t : tickets.value()) out += ticketListing(t);
    return 0;
}

}  // namespace casevane::server
