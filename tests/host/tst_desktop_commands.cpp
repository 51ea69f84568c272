/*
 * Runs the commands that hand a path or an address to the desktop against a RecordingDesktop,
 * which notes the calls so that a test can compare them. A ScopedDesktop installs the recorder for
 * one test and is declared after it, so it goes away before the recorder does. The opener tests
 * bypass the recorder: they give runOpener real shell processes and check how an exit status,
 * error output or an expired wait turns into a status. One more test uses real symbolic links to
 * see that deleteAttachment does not reach through them.
 */
#include "host/host_commands.h"
#include "host/opener_process.h"
#include "recording_desktop.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace casevane;
using namespace casevane::host;
using casevane::test::readAll;
using casevane::test::RecordingDesktop;
using casevane::test::TestHome;
using casevane::test::writeAll;

class TestDesktopCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openDocOpensAnExistingFileOrFolder();
    void openDocOfAMissingFileOpensNothing();
    void openDocPassesTheOpenersRefusalOn();
    void openUrlOpensWithoutCheckingTheDisk();
    void revealFileDoesNotCheckTheFile();
    void pickFolderAsksTheDesktop();
    void commandsOnTheHostExecutorUseTheInstalledDesktop();
    void deleteAttachmentDoesNotFollowALinkOut();
    void openerFailuresReadAsSpecified_data();
    void openerFailuresReadAsSpecified();
    void lingeringOpenerCountsAsAccepted();
};

void TestDesktopCommands::openDocOpensAnExistingFileOrFolder() {
    TestHome home;
    RecordingDesktop desktop;
    ScopedDesktop installed(desktop);
    const QString file = home.root() + QStringLiteral("/1234 - Bail Petition.docx");
    writeAll(file, "PK");
    QVERIFY(openDoc(file).ok());
    QVERIFY(openDoc(home.root()).ok());
    // Compares order and text together: each call reached the desktop once, with the path
    // unchanged.
    QCOMPARE(desktop.opened(), (QStringList{file, home.root()}));
}

void TestDesktopCommands::openDocOfAMissingFileOpensNothing() {
    TestHome home;
    RecordingDesktop desktop;
    ScopedDesktop installed(desktop);
    const auto status = openDoc(home.root() + QStringLiteral("/moved away.docx"));
    QVERIFY(!status.ok());
    QCOMPARE(status.error(), QStringLiteral("File not found on disk. It may have been moved or deleted."));
    // Looks at all calls, not just opened ones: the check for the file has to come before any
    // contact with the desktop.
    QVERIFY(desktop.calls().isEmpty());
}

void TestDesktopCommands::openDocPassesTheOpenersRefusalOn() {
    TestHome home;
    RecordingDesktop desktop;
    desktop.setOpenResult(Status::failure(QStringLiteral("IO error")));
    ScopedDesktop installed(desktop);
    // The file must exist, or openDoc would stop at its own "not found" error and never reach the
    // refusal set above.
    writeAll(home.root() + QStringLiteral("/x.docx"), "PK");
    QCOMPARE(openDoc(home.root() + QStringLiteral("/x.docx")).error(), QStringLiteral("IO error"));
}

void TestDesktopCommands::openUrlOpensWithoutCheckingTheDisk() {
    RecordingDesktop desktop;
    ScopedDesktop installed(desktop);
    // The escaped space has to arrive as %20, since the address is compared as exact text.
    const QString url = QStringLiteral("https://wa.me/919876543210?text=Fees%20due");
    QVERIFY(openUrl(url).ok());
    QCOMPARE(desktop.opened(), QStringList{url});
}

void TestDesktopCommands::revealFileDoesNotCheckTheFile() {
    TestHome home;
    RecordingDesktop desktop;
    ScopedDesktop installed(desktop);
    // Nothing has created the data folder, so both the file and its folder are missing. Unlike
    // openDoc, revealFile still passes the path on.
    const QString missing = home.dataFolder() + QStringLiteral("/B-2026-001.pdf");
    QVERIFY(revealFile(missing).ok());
    QCOMPARE(desktop.revealed(), QStringList{missing});
    QVERIFY(desktop.opened().isEmpty());
}

void TestDesktopCommands::pickFolderAsksTheDesktop() {
    RecordingDesktop desktop;
    ScopedDesktop installed(desktop);
    QCOMPARE(pickFolder(), QString());  // cancelled
    desktop.setPickedFolder(QStringLiteral("/media/usb"));
    QCOMPARE(pickFolder(), QStringLiteral("/media/usb"));
    // The cancelled call counts too, which shows that the first empty answer also came from the
    // desktop.
    QCOMPARE(desktop.calls().size(), 2);
}

void TestDesktopCommands::commandsOnTheHostExecutorUseTheInstalledDesktop() {
    TestHome home;
    RecordingDesktop desktop;
    ScopedDesktop installed(desktop);
    const auto saved = onHost([] { return saveDoc(QStringLiteral("B-1.pdf"), "%PDF"); });
    QVERIFY(saved.ok());
    // Capturing saved by reference works because onHost hands back the lambda's result, so the
    // lambda has finished by the time the call returns.
    const auto revealed = onHost([&] { return revealFile(saved.value()); });
    QVERIFY(revealed.ok());
    QCOMPARE(desktop.revealed(), QStringList{saved.value()});
}

void TestDesktopCommands::deleteAttachmentDoesNotFollowALinkOut() {
#ifdef Q_OS_WIN
    QSKIP("symbolic links need extra rights on Windows");
#else
    TestHome home;
    const QString outside = home.root() + QStringLiteral("/precious.txt");
    writeAll(outside, "precious");
    // The folder has to be there first, as creating a link does not create its parent folders.
    QVERIFY(QDir().mkpath(home.dataFolder() + QStringLiteral("/files/c1")));
    const QString link = home.dataFolder() + QStringLiteral("/files/c1/scan.pdf");
    QVERIFY(QFile::link(outside, link));
    // The link itself lies under files, but its target does not. Only the target's survival is
    // checked, not whether the link remains.
    deleteAttachment(link);
    QCOMPARE(readAll(outside), QByteArray("precious"));
    // A folder link under files leads elsewhere too.
    QVERIFY(QFile::link(home.root(), home.dataFolder() + QStringLiteral("/files/c2")));
    // By its text this path is under files, but c2 leads to the home's root, so it names the same
    // precious.txt as outside. Comparing path text alone would let the delete through.
    deleteAttachment(home.dataFolder() + QStringLiteral("/files/c2/precious.txt"));
    QCOMPARE(readAll(outside), QByteArray("precious"));
#endif
}

void TestDesktopCommands::openerFailuresReadAsSpecified_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");  // "" for success
#ifndef Q_OS_WIN
    QTest::newRow("accepted") << "sh" << QStringList{"-c", "exit 0"} << "";
    // No process ever starts here, so the message names the program and has no exit status.
    QTest::newRow("cannot start") << "casevane-no-such-opener" << QStringList{"x"}
                                  << "error spawning command(s) 'casevane-no-such-opener'";
    QTest::newRow("fails quietly") << "sh" << QStringList{"-c", "exit 4"}
                                   << "command 'sh' did not execute successfully; exit status: 4";
    // The shell writes two spaces and a line break to its error output. That is blank, so the
    // message has no stderr part and reads like that of a silent failure.
    QTest::newRow("blank error output is left out") << "sh" << QStringList{"-c", "echo '  ' >&2; exit 3"}
                                                    << "command 'sh' did not execute successfully; exit status: 3";
    // The final line break comes from echo and is kept in the message.
    QTest::newRow("error output follows") << "sh" << QStringList{"-c", "echo 'no handler for x' >&2; exit 4"}
                                          << "command 'sh' did not execute successfully; exit status: 4\n"
                                             "command stderr:\nno handler for x\n";
#else
    // Gives the table a row where the shell rows are not compiled in; the test skips before it
    // fetches anything.
    QTest::newRow("not on Windows") << QString() << QStringList() << QString();
#endif
}

void TestDesktopCommands::openerFailuresReadAsSpecified() {
#ifdef Q_OS_WIN
    QSKIP("Windows opens through the shell, not an opener program");
#else
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const auto status = runOpener(program, arguments);
    QCOMPARE(status.ok(), error.isEmpty());
    // The error text is compared just for the failing rows; for an accepted opener the status
    // alone counts.
    if (!error.isEmpty()) QCOMPARE(status.error(), error);
#endif
}

void TestDesktopCommands::lingeringOpenerCountsAsAccepted() {
#ifdef Q_OS_WIN
    QSKIP("Windows opens through the shell, not an opener program");
#else
    // An opener that is still running when the wait ends has accepted; it runs
    // on (and is not killed) and its late failure is never reported.
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("finished"));
    // With sh -c, the first argument after the script becomes $0, so the marker's path needs no
    // quoting inside the script. The one-second sleep outlasts the 100 ms wait, so the status is
    // settled long before exit 9.
    const auto status = runOpener(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("sleep 1; touch \"$0\"; exit 9"), marker},
                                  /*waitMs=*/100);
    QVERIFY2(status.ok(), qPrintable(status.error()));
    // The marker appears only if the process outlived the wait. Polling for it also keeps the
    // temporary folder in place until the script has written there.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
#endif
}

QTEST_GUILESS_MAIN(TestDesktopCommands)
#include "tst_desktop_commands.moc"
