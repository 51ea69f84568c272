#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace casevane::server {

// casevane-server with its arguments (without the program name):
//   serve --listen HOST:PORT --db FILE [--latest VERSION --download URL]
//   list --db FILE
//   answer --db FILE NUMBER TEXT
//   close --db FILE NUMBER
// list, answer and close are the maker's side and work on the database file
// directly, never over the network. Returns the exit status: 0 done, 1 the
// command failed, 2 a bad call. serve runs until the process is stopped.
int runServerCommand(const QStringList& args, QByteArray& out, QByteArray& err);

// Splits "HOST:PORT" ("[::1]:8080" for IPv6); nothing when it does not parse.
struct ListenAddress {
    QString host;
    int port = 0;
};
std::optional<ListenAddress> parseListenAddress(const QString& text);

}  // namespace casevane::server
