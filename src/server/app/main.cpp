/*
 * Runs one server command from the arguments after the program name, writes its collected output
 * and error bytes unchanged, and exits with its status.
 */
#include "server/server_commands.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    QByteArray out;
    QByteArray err;
    const int status = casevane::server::runServerCommand(args, out, err);
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
    return status;
}
