#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

namespace casevane::test {

struct CliRun {
    int status = -1;  // -1 when the program did not start or did not end normally
    QByteArray out;
    QByteArray err;
};

// Runs casevane-cli as a child process with the test's environment (its TestHome).
// The runtime folder variable is removed, as under cron or CI, so every test also
// shows that stderr carries nothing but the command's own error text.
inline CliRun runCliProcess(const QStringList& args, const QByteArray& input = QByteArray()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CASEVANE_CLI_PATH), args);
    CliRun run;
    if (!process.waitForStarted(60000)) return run;
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace casevane::test
