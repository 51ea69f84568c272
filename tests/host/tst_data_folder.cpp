/*
 * Checks where the data folder is looked for, and what the host commands answer when the profile
 * variable is absent or unreadable. A test that changes the variable builds a TestHome first and a
 * ProfileVariable after it, so the guard puts the variable back before the TestHome is destroyed.
 * The commands expected to fail are rows of one table, each wrapped to give just its error text,
 * so commands with different result types share a single test body. Commands that can do without
 * the data folder are tested apart from them.
 */
#include "host/data_folder.h"
#include "host/host_commands.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <functional>

using namespace casevane;
using namespace casevane::host;
using casevane::test::TestHome;

namespace {

// Sets the profile variable (or removes it) for one test and puts it back.
class ProfileVariable {
public:
    ProfileVariable() : m_had(qEnvironmentVariableIsSet(TestHome::profileVariable())) {
        if (m_had) m_old = qgetenv(TestHome::profileVariable());
    }
    // Also runs when a failing QCOMPARE or QVERIFY returns early, so the next data row starts with
    // the variable as it was.
    ~ProfileVariable() {
        if (m_had) {
            qputenv(TestHome::profileVariable(), m_old);
        } else {
            qunsetenv(TestHome::profileVariable());
        }
    }
    void unset() { qunsetenv(TestHome::profileVariable()); }
    // Takes raw bytes rather than a QString, so that a test can set a value that is not valid
    // UTF-8.
    void set(const QByteArray& value) { qputenv(TestHome::profileVariable(), value); }

private:
    // Needed beside m_old, because qgetenv gives an empty array both for an absent variable and
    // for an empty one.
    bool m_had;
    QByteArray m_old;
};

using Command = std::function<QString()>;  // the error text, "" on success

// Drops the value and keeps the error. A command that wrongly succeeds gives "", which then fails
// the comparison with the expected text.
template <typename T>
QString errorOf(const Result<T>& r) {
    return r.ok() ? QString() : r.error();
}

}  // namespace

// Lets a Command be a test data column for addColumn and QFETCH. It has to stand outside any
// namespace and before the first use of the type.
Q_DECLARE_METATYPE(Command)

class TestDataFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void isDocumentsCasevaneUnderTheProfile();
    void everyDataFolderCommandFailsWithoutTheProfile_data();
    void everyDataFolderCommandFailsWithoutTheProfile();
    void neverFailingCommandsStayQuietWithoutTheProfile();
    void profileThatIsNotUnicodeIsReported();
};

void TestDataFolder::isDocumentsCasevaneUnderTheProfile() {
    TestHome home;
    const auto folder = dataFolder();
    QVERIFY(folder.ok());
    // The folder comes back with the platform's own separators, so they are turned into forward
    // slashes before comparing.
    QCOMPARE(QDir::fromNativeSeparators(folder.value()), home.dataFolder());
    // Working it out creates nothing.
    QVERIFY(!QFileInfo::exists(home.dataFolder()));
}

void TestDataFolder::everyDataFolderCommandFailsWithoutTheProfile_data() {
    QTest::addColumn<Command>("command");
    const QByteArray bytes("PK");
    QTest::newRow("read_store") << Command([] { return errorOf(readStore()); });
    QTest::newRow("write_store") << Command([] { return errorOf(writeStore(QStringLiteral("{}"))); });
    QTest::newRow("read_templates") << Command([] { return errorOf(readTemplates()); });
    QTest::newRow("write_templates") << Command([] { return errorOf(writeTemplates(QStringLiteral("[]"))); });
    // Captures bytes by value: the lambda runs after this function has returned, when a reference
    // would dangle.
    QTest::newRow("save_template_doc") << Command([=] { return errorOf(saveTemplateDoc(QStringLiteral("t"), bytes)); });
    QTest::newRow("read_template_doc") << Command([] { return errorOf(readTemplateDoc(QStringLiteral("t"))); });
    QTest::newRow("delete_template_doc") << Command([] { return errorOf(deleteTemplateDoc(QStringLiteral("t"))); });
    QTest::newRow("auto_backup") << Command([] { return errorOf(autoBackup(QStringLiteral("{}"))); });
    // The target lies outside the data folder, yet the command still needs the profile to find
    // what it backs up.
    QTest::newRow("backup_to") << Command([] { return errorOf(backupTo(QDir::tempPath(), QStringLiteral("b"))); });
    QTest::newRow("restore_from") << Command([] { return errorOf(restoreFrom(QDir::tempPath())); });
    QTest::newRow("list of automatic backups") << Command([] { return errorOf(listAutoBackups()); });
    QTest::newRow("an automatic backup by name")
        << Command([] { return errorOf(autoBackupFile(QStringLiteral("data-1.json"))); });
    QTest::newRow("keeping the store file as a backup")
        << Command([] { return errorOf(keepStoreAsAutoBackup(QString())); });
    QTest::newRow("save_snapshot") << Command([=] { return errorOf(saveSnapshot(QStringLiteral("d"), bytes)); });
    // A dir of blanks counts as no dir, so the save falls back to the data folder and fails with
    // it.
    QTest::newRow("save_file with a blank dir")
        << Command([=] { return errorOf(saveFile(QStringLiteral("  "), QString(), QStringLiteral("x"), bytes)); });
    QTest::newRow("save_doc") << Command([=] { return errorOf(saveDoc(QStringLiteral("b.pdf"), bytes)); });
    QTest::newRow("save_attachment")
        << Command([=] { return errorOf(saveAttachment(QStringLiteral("c1"), QStringLiteral("a"), bytes)); });
}

void TestDataFolder::everyDataFolderCommandFailsWithoutTheProfile() {
    QFETCH(Command, command);
    TestHome home;
    ProfileVariable profile;
    profile.unset();
    // Checked before the command, to show that the variable really is gone for this row.
    QCOMPARE(dataFolder().error(), QStringLiteral("environment variable not found"));
    QCOMPARE(command(), QStringLiteral("environment variable not found"));
    // A command has to fail before it creates any folder, even the outermost one.
    QVERIFY(!QFileInfo::exists(home.root() + QStringLiteral("/Documents")));
}

void TestDataFolder::neverFailingCommandsStayQuietWithoutTheProfile() {
    TestHome home;
    const QString file = home.root() + QStringLiteral("/kept.txt");
    test::writeAll(file, "x");
    ProfileVariable profile;
    profile.unset();
    deleteAttachment(file);
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(fileExists(file));
    // A save folder of its own needs no profile.
    const auto saved = saveFile(home.root(), QString(), QStringLiteral("x.docx"), "PK");
    QVERIFY2(saved.ok(), qPrintable(saved.error()));
}

void TestDataFolder::profileThatIsNotUnicodeIsReported() {
#ifdef Q_OS_WIN
    QSKIP("the variable is UTF-16 on Windows; unpaired surrogates cannot be set through qputenv");
#else
    TestHome home;
    ProfileVariable profile;
    // The byte E9 would open a three-byte sequence in UTF-8, but the "m" after it cannot continue
    // one. The expected text below therefore shows U+FFFD for that single byte and keeps "my".
    profile.set(QByteArray("/home/r\xE9my"));
    const auto folder = dataFolder();
    QVERIFY(!folder.ok());
    QCOMPARE(folder.error(), QStringLiteral("environment variable was not valid unicode: /home/r\uFFFDmy"));
    // A command hands on the folder's error unchanged, with no prefix of its own.
    QCOMPARE(errorOf(readStore()), folder.error());
#endif
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_data_folder.moc"
