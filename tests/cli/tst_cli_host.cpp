/*
 * Checks how the command line program offers the host commands: which form results take on stdout,
 * which errors go to stderr, and which exit status goes with them. The tests start the program
 * through cli and look at its streams and at the files under a home folder of their own. Status 0
 * is a result, 1 a command that ran into an error or was refused by the writer lock, and 2 a call
 * that was wrong in itself. The later tests hold or fake the WriterLock in this process to see how
 * writing commands in the other process react.
 */
#include "host/config_folder.h"
#include "cli_process.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using casevane::test::readAll;
using casevane::test::TestHome;
using casevane::test::writeAll;

namespace {

using Run = casevane::test::CliRun;

// The input is what the program finds on stdin; it matters when the argument is "-".
Run cli(const QStringList& args, const QByteArray& input = QByteArray()) {
    return casevane::test::runCliProcess(args, input);
}

// The one JSON value printed on stdout.
QJsonValue printed(const Run& run) {
    // The brackets let any JSON value be parsed, since a QJsonDocument takes only an object or an
    // array at the top. The size check then catches output that is empty or holds several values:
    // "1,2" would become a list of two and give Undefined.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + run.out + "]");
    return doc.isArray() && doc.array().size() == 1 ? doc.array().at(0) : QJsonValue(QJsonValue::Undefined);
}

}  // namespace

// Qt Test pairs a slot with the one of the same name ending in _data: that one fills the table,
// and the test then runs once for a row, with a new TestHome each time.
class TestCliHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveFilePrintsThePathAsAJsonString();
    void resultsUseTheCallBoundaryForms();
    void aFailingCommandPrintsItsErrorAloneAndExitsOne_data();
    void aFailingCommandPrintsItsErrorAloneAndExitsOne();
    void badCallsExitTwoAndRunNothing_data();
    void badCallsExitTwoAndRunNothing();
    void argumentsCanComeFromStdin();
    void helpListsTheHostCommands();
    void writingCommandsWaitForTheDesktopProgramToClose();
    void writingCommandsSayWhyTheLockCannotBeMade();
    void aLockNamingNoOwnerIsTakenOver_data();
    void aLockNamingNoOwnerIsTakenOver();
};

void TestCliHost::saveFilePrintsThePathAsAJsonString() {
    TestHome home;
    // The empty dir makes the command fall back to the data folder, as the path check below shows.
    // The numbers 80 and 75 are the bytes of "PK".
    const Run run = cli({QStringLiteral("save_file"),
                         QStringLiteral(R"({"dir":"","subfolder":"1234 of 2026","name":"x.docx","data":[80,75]})")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.isEmpty());
    QVERIFY(run.out.endsWith('\n'));
    QCOMPARE(run.out.count('\n'), 1);
    const QString path = printed(run).toString();
    // The program may print the path with the system's own separators, so it is turned to forward
    // slashes before comparing.
    QCOMPARE(QDir::fromNativeSeparators(path), home.dataFolder() + QStringLiteral("/1234 of 2026/x.docx"));
    QCOMPARE(readAll(path), QByteArray("PK"));
}

void TestCliHost::resultsUseTheCallBoundaryForms() {
    TestHome home;
    // nothing → null
    Run run = cli({QStringLiteral("write_store"), QStringLiteral(R"({"contents":"{\"cases\":[]}"})")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("null\n"));
    // text → string
    run = cli({QStringLiteral("read_store")});
    QCOMPARE(run.status, 0);
    QCOMPARE(printed(run).toString(), QStringLiteral("{\"cases\":[]}"));
    // bytes → array of numbers
    writeAll(home.root() + QStringLiteral("/doc.bin"), QByteArray("\x00\xFFP", 3));
    // Built as a JSON object rather than by joining text, so whatever needs escaping in the path
    // is escaped.
    const QByteArray args = QJsonDocument(QJsonObject{{QStringLiteral("path"), QString(home.root() + QStringLiteral("/doc.bin"))}})
                                .toJson(QJsonDocument::Compact);
    run = cli({QStringLiteral("read_file"), QString::fromUtf8(args)});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray("[0,255,80]\n"));
    // true/false
    run = cli({QStringLiteral("file_exists"), QString::fromUtf8(args)});
    QCOMPARE(run.out, QByteArray("true\n"));
    // An empty path is answered with false and is no error.
    run = cli({QStringLiteral("file_exists"), QStringLiteral(R"({"path":""})")});
    QCOMPARE(run.out, QByteArray("false\n"));
}

void TestCliHost::aFailingCommandPrintsItsErrorAloneAndExitsOne_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("args");
    QTest::addColumn<QString>("error");
    QTest::newRow("restore without data.json")
        << "restore_from" << R"({"src":"/no/such/backup"})"
        << "That folder is not a valid Casevane backup (data.json is missing).";
    QTest::newRow("open a vanished document")
        << "open_doc" << R"({"path":"/no/such/file.docx"})"
        << "File not found on disk. It may have been moved or deleted.";
#ifdef Q_OS_WIN
    // The folder is missing as well as the file, which Windows reports as error 3; a missing file
    // in an existing folder would be error 2. The doubled backslashes are JSON escapes, because
    // the raw string passes them on unchanged.
    QTest::newRow("read a missing file") << "read_file" << R"({"path":"C:\\no\\such\\file.docx"})"
                                         << "The system cannot find the path specified. (os error 3)";
#else
    QTest::newRow("read a missing file") << "read_file" << R"({"path":"/no/such/file.docx"})"
                                         << "No such file or directory (os error 2)";
#endif
}

void TestCliHost::aFailingCommandPrintsItsErrorAloneAndExitsOne() {
    QFETCH(QString, command);
    QFETCH(QString, args);
    QFETCH(QString, error);
    TestHome home;
    const Run run = cli({command, args});
    QCOMPARE(run.status, 1);
    QVERIFY(run.out.isEmpty());
    // An exact comparison: the message stands alone, with no prefix and one line end.
    QCOMPARE(QString::fromUtf8(run.err), error + QLatin1Char('\n'));
}

void TestCliHost::badCallsExitTwoAndRunNothing_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("data given as a string")
        << QStringList{"save_file", R"({"dir":"","subfolder":"s","name":"x.docx","data":"PK"})"}
        << QStringList{"data", "save_file"};
    // A byte goes up to 255, so 256 must be refused, not wrapped round to 0.
    QTest::newRow("a byte out of range")
        << QStringList{"save_doc", R"({"name":"b.pdf","data":[80,256]})"} << QStringList{"data", "save_doc"};
    QTest::newRow("missing argument") << QStringList{"save_doc", R"({"data":[80]})"} << QStringList{"name", "save_doc"};
    QTest::newRow("text given as a number")
        << QStringList{"write_store", R"({"contents":42})"} << QStringList{"contents", "write_store"};
    QTest::newRow("unknown command") << QStringList{"format_disk", "{}"} << QStringList{"format_disk"};
    // Named without arguments, so that the refusal can only be about the command itself.
    QTest::newRow("pick_folder is not offered") << QStringList{"pick_folder"} << QStringList{"pick_folder"};
    // The text ends before the value. No argument could be read from it, so the message is asked
    // to name just the command.
    QTest::newRow("malformed JSON") << QStringList{"write_store", R"({"contents": )"} << QStringList{"write_store"};
}

void TestCliHost::badCallsExitTwoAndRunNothing() {
    QFETCH(QStringList, args);
    QFETCH(QStringList, mentions);
    TestHome home;
    const Run run = cli(args);
    QCOMPARE(run.status, 2);
    QVERIFY(run.out.isEmpty());
    // The message must name the faulty argument where there is one, and the command, so that the
    // caller can find the mistake.
    for (const QString& word : mentions) {
        QVERIFY2(run.err.contains(word.toUtf8()), run.err.constData());
    }
    // A call refused with status 2 must stop before it makes any folder for the data.
    QVERIFY(!QFileInfo::exists(home.root() + QStringLiteral("/Documents")));
}

void TestCliHost::argumentsCanComeFromStdin() {
    TestHome home;
    // The "-" stands for arguments read from stdin. The contents are themselves JSON inside a JSON
    // string, so one level of escapes has to go, and the Devanagari title must arrive as the same
    // UTF-8 bytes.
    Run run = cli({QStringLiteral("write_templates"), QStringLiteral("-")},
                  QByteArray(R"({"contents":"[{\"id\":\"tpl-1\",\"title\":\"बेल\"}]"})"));
    QCOMPARE(run.status, 0);
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/templates.json")),
             QByteArray(R"([{"id":"tpl-1","title":"बेल"}])"));
    // No temporary file may stay beside the finished one.
    QVERIFY(!QFileInfo::exists(home.dataFolder() + QStringLiteral("/templates.tmp")));
}

void TestCliHost::helpListsTheHostCommands() {
    TestHome home;
    const Run run = cli({QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    const QStringList commands{"read_store",      "write_store",   "read_templates",  "write_templates",
                               "save_template_doc", "read_template_doc", "delete_template_doc", "auto_backup",
                               "backup_to",       "restore_from",  "save_snapshot",   "save_file",
                               "save_doc",        "save_attachment", "delete_attachment", "read_file",
                               "file_exists",     "open_doc",      "open_url",        "reveal_file"};
    for (const QString& command : commands) {
        // The two spaces in front tie the match to the start of a command name, so a name that
        // merely ends the same way does not count.
        QVERIFY2(run.out.contains(QByteArray("  " + command.toUtf8())), qPrintable(command));
    }
    QVERIFY(!run.out.contains("pick_folder"));
    // One line is checked in full to fix how arguments are shown: in braces, by name and in order.
    QVERIFY(run.out.contains("save_file {dir, subfolder, name, data}"));
}

void TestCliHost::writingCommandsWaitForTheDesktopProgramToClose() {
    TestHome home;
    casevane::host::WriterLock desktopProgram;  // as the running desktop program holds it
    QCOMPARE(desktopProgram.tryAcquire(), casevane::host::WriterLock::Outcome::Acquired);

    Run run = cli({QStringLiteral("write_store"), QStringLiteral(R"({"contents":"{}"})")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QByteArray("Casevane is running \xE2\x80\x94 close it first.\n"));
    // The refusal has to come before the data folder is made, not just before the file is written.
    QVERIFY(!QFileInfo::exists(home.dataFolder()));

    run = cli({QStringLiteral("save_file"), QStringLiteral(R"({"dir":"","subfolder":"","name":"x","data":[1]})")});
    QCOMPARE(run.status, 1);
    QVERIFY(!QFileInfo::exists(home.dataFolder()));

    // Reading is fine beside it.
    run = cli({QStringLiteral("read_store")});
    QCOMPARE(run.status, 0);
    // With no store yet, read_store gives an empty string, which prints as two quotes.
    QCOMPARE(run.out, QByteArray("\"\"\n"));
}

// A configuration folder that cannot be made is not a running program: the
// refusal names the folder and the system's reason.
void TestCliHost::writingCommandsSayWhyTheLockCannotBeMade() {
    TestHome home;
    QDir().mkpath(QFileInfo(home.configFolder()).path());
    // A plain file takes the folder's name, so making the folder must fail. Only the parent was
    // created above, which leaves that name free for the file.
    writeAll(home.configFolder(), "a file where the folder belongs");

    Run run = cli({QStringLiteral("write_store"), QStringLiteral(R"({"contents":"{}"})")});
    QCOMPARE(run.status, 1);
    QVERIFY2(!run.err.contains("Casevane is running"), run.err.constData());
    const QByteArray start =
        QByteArray("The configuration folder ") + QDir::toNativeSeparators(home.configFolder()).toUtf8() + " cannot be created: ";
    QVERIFY2(run.err.startsWith(start), run.err.constData());
    // The number and the wording differ between systems, so only the shape of the ending is
    // checked.
    QVERIFY2(run.err.endsWith(")\n") && run.err.contains(" (os error "), run.err.constData());
    QVERIFY(!QFileInfo::exists(home.dataFolder()));
}

// The class declaration above is enough for this macro; the two functions below may be defined
// after it.
QTEST_GUILESS_MAIN(TestCliHost)
// A process killed between creating the lock file and writing its id leaves an
// empty file. Once it is old it names nobody and must not lock the user out;
// a fresh one may be a starting program writing its id right now.
void TestCliHost::aLockNamingNoOwnerIsTakenOver_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("acquired");
    // Thirty seconds counts as old and zero as fresh. The rows do not fix where the limit between
    // them lies.
    QTest::newRow("empty, old") << QByteArray() << 30 << true;
    QTest::newRow("garbage, old") << QByteArray("not a lock\n") << 30 << true;
    QTest::newRow("empty, just made") << QByteArray() << 0 << false;
}

void TestCliHost::aLockNamingNoOwnerIsTakenOver() {
    QFETCH(QByteArray, contents);
    QFETCH(int, ageSeconds);
    QFETCH(bool, acquired);
    TestHome home;
    QVERIFY(QDir().mkpath(home.configFolder()));
    // Made before the lock file is written because it supplies the path; the lock is not taken
    // until tryAcquire.
    casevane::host::WriterLock lock;
    writeAll(lock.path(), contents);
    QFile file(lock.path());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time is set after the contents, since writing them would make the file new again. QFile
    // can change the time only while the file is open.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    file.close();

    QCOMPARE(lock.tryAcquire() == casevane::host::WriterLock::Outcome::Acquired, acquired);
    // In the fresh row the lock was not taken, so there is nothing held to test against the other
    // process.
    if (!acquired) return;
    // A lock taken over must work like any other: the file has to name this process now, so that a
    // second one is refused.
    Run run = cli({QStringLiteral("write_store"), QStringLiteral(R"({"contents":"{}"})")});
    QCOMPARE(run.status, 1);  // now the lock is really held
    QCOMPARE(run.err, QByteArray("Casevane is running \xE2\x80\x94 close it first.\n"));
}

#include "tst_cli_host.moc"
