#include "cli/cli_commands.h"

#include <QGuiApplication>

#include <cstdio>
#include <iostream>
#include <iterator>

namespace {

// stderr carries the command's error text alone, so Qt's own chatter (a missing
// runtime folder under cron, font warnings) and the store's diagnostic lines are
// kept off it unless CASEVANE_CLI_VERBOSE asks for them.
void quietMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    static const bool verbose = qEnvironmentVariableIsSet("CASEVANE_CLI_VERBOSE");
    if (!verbose && type != QtFatalMsg) return;
    const QByteArray line = qFormatLogMessage(type, context, message).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietMessageHandler);
    // The same for the print pipeline's browser engine, which logs on its own.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=3");
    }
    // Headless by default: the PDF writer and the print pipeline need a GUI
    // application object, but never a screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt WebEngine (print_pdf) shares GL contexts; that must be set before the application object.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    QByteArray input;
    if (args.size() == 2 && args.at(1) == QLatin1String("-")) {
        input = QByteArray::fromStdString(
            std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()));
    }
    QByteArray out;
    QByteArray err;
    const int status = casevane::cli::runCli(args, out, err, input);
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    std::fwrite(err.constData(), 1, static_cast<size_t>(err.size()), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
    return status;
}
