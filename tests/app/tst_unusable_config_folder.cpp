// A configuration folder that cannot hold the one-writer lock (a plain file
// where the folder belongs) is not another program running: the desktop program
// says why and starts on the store file.
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace casevane;

class TestUnusableConfigFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsOnTheStoreFile() {
        test::TestHome home;
        QVERIFY(QDir().mkpath(QFileInfo(home.configFolder()).path()));
        test::writeAll(home.configFolder(), "a file where the folder belongs");
        QVERIFY(QDir().mkpath(home.dataFolder()));
        test::writeAll(home.dataFolder() + QStringLiteral("/data.json"),
                       R"({"cases":[{"id":"c1","caseNo":"12"}],"clients":[],"parties":[],"courts":[],)"
                       R"("advocates":[],"counters":{"receipt":1,"bill":1}})");

        QProcess program;
        program.start(QStringLiteral(CASEVANE_APP_PATH), {});
        QVERIFY(program.waitForStarted(30000));
        // Start-up reads the store file and writes the automatic backup of what it read.
        const QString backups = home.dataFolder() + QStringLiteral("/backups");
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(backups).entryList(QDir::Files).isEmpty(), 60000);
        const QString backup = QDir(backups).entryList(QDir::Files).constFirst();
        QVERIFY(test::readAll(backups + QLatin1Char('/') + backup).contains("\"caseNo\":\"12\""));
        QCOMPARE(program.state(), QProcess::Running);

        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished(10000);
        }
        const QByteArray errors = program.readAllStandardError();
        QVERIFY2(errors.contains("The configuration folder ") && errors.contains(" cannot be created: "),
                 errors.constData());
        QVERIFY(!errors.contains("Casevane is running"));
    }
};

QTEST_MAIN(TestUnusableConfigFolder)
#include "tst_unusable_config_folder.moc"
