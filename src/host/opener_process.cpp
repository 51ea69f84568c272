#include "host/opener_process.h"

#include "host/host_log.h"

#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

namespace casevane::host {

namespace {

// Openers that outlived the wait. Destroying a QProcess kills its child, and an
// opener may be the opened program itself (xdg-open without a desktop runs the
// viewer in the foreground), so they are kept until they end on their own and
// swept by later calls on the same thread. Whatever still runs at exit is left
// running, deliberately.
thread_local std::vector<QProcess*> t_lingering;

void sweepLingering() {
    std::erase_if(t_lingering, [](QProcess* process) {
        process->waitForFinished(0);
        if (process->state() != QProcess::NotRunning) return false;
        delete process;
        return true;
    });
}

QString exitStatusText(const QProcess& process) {
    if (process.exitStatus() == QProcess::CrashExit) {
        return QStringLiteral("signal: ") + QString::number(process.exitCode());
    }
#ifdef Q_OS_WIN
    return QStringLiteral("exit code: ") + QString::number(process.exitCode());
#else
    return QStringLiteral("exit status: ") + QString::number(process.exitCode());
#endif
}

}  // namespace

Status runOpener(const QString& program, const QStringList& arguments, int waitMs) {
    sweepLingering();
    auto* process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    // Error output goes to a file, not a pipe: a lingering opener (or the program
    // it became) must never stall on a pipe nobody reads.
    QTemporaryFile errors;
    const bool haveErrorFile = errors.open();
    if (haveErrorFile) {
        process->setStandardErrorFile(errors.fileName());
    } else {
        process->setStandardErrorFile(QProcess::nullDevice());
    }
    process->start();
    // A program that cannot start says so at once; the wait is only a guard.
    if (!process->waitForStarted(std::max(waitMs, 30000))) {
        delete process;
        return Status::failure(QStringLiteral("error spawning command(s) '") + program + QLatin1Char('\''));
    }
    if (!process->waitForFinished(waitMs)) {
        qCInfo(lcHost).noquote() << "Opener still running after" << waitMs << "ms, taken as accepted:" << program;
        t_lingering.push_back(process);
        return okStatus();
    }
    const bool succeeded = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    QString message;
    if (!succeeded) {
        message = QStringLiteral("command '") + program + QStringLiteral("' did not execute successfully; ") +
                  exitStatusText(*process);
        const QString stderrText = haveErrorFile ? QString::fromLocal8Bit(errors.readAll()) : QString();
        if (!stderrText.trimmed().isEmpty()) message += QStringLiteral("\ncommand stderr:\n") + stderrText;
    }
    delete process;
    return succeeded ? okStatus() : Status::failure(message);
}

}  // namespace casevane::host
