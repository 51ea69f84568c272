/*
 * Runs the store, template list and template document commands on real files, and checks what
 * lands on disk as well as what the calls return. Tests that hold for both text files run once for
 * each row of addBothFiles and reach that file's commands through the function pointers in
 * TextFile. A test makes its TestHome before its first command, because the commands are expected
 * to work inside that home's data folder.
 */
#include "host/data_folder.h"
#include "host/host_commands.h"
#include "os_texts.h"
#include "test_home.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace casevane;
using namespace casevane::host;
using casevane::test::readAll;
using casevane::test::TestHome;
using casevane::test::writeAll;

namespace {

// The two text files behave alike: one table row each.
struct TextFile {
    const char* name;
    // The name a write fills first, in the same folder, before renaming it over the real file.
    const char* temp;
    Result<QString> (*read)();
    Status (*write)(const QString&);
};

const TextFile kStore{"data.json", "data.tmp", readStore, writeStore};
const TextFile kTemplates{"templates.json", "templates.tmp", readTemplates, writeTemplates};

}  // namespace

// Lets a TextFile pointer travel through a test data column and QFETCH. The rows hold addresses of
// the constants above, which live until the program ends.
Q_DECLARE_METATYPE(const TextFile*)

class TestStoreFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstRunReadsEmptyAndCreatesNothing_data();
    void firstRunReadsEmptyAndCreatesNothing();
    void writeCreatesTheFolderAndReplacesWhole_data();
    void writeCreatesTheFolderAndReplacesWhole();
    void staleTempFileIsHarmless_data();
    void staleTempFileIsHarmless();
    void emptyContentsReadBackAsEmpty();
    void textComesBackByteForByte();
    void invalidUtf8FailsToRead();
    void aFolderNamedLikeTheFileFailsToRead();
    void failedRenameLeavesTheOldFileAndTheCompleteTemp();
    void templateDocsUseTheFilteredId_data();
    void templateDocsUseTheFilteredId();
    void readingAMissingTemplateDocGivesTheSystemText();
    void deletingTemplateDocsNeverFailsWithAProfile();
};

static void addBothFiles() {
    QTest::addColumn<const TextFile*>("file");
    QTest::newRow("data.json") << &kStore;
    QTest::newRow("templates.json") << &kTemplates;
}

void TestStoreFiles::firstRunReadsEmptyAndCreatesNothing_data() { addBothFiles(); }

void TestStoreFiles::firstRunReadsEmptyAndCreatesNothing() {
    QFETCH(const TextFile*, file);
    TestHome home;
    const auto text = file->read();
    QVERIFY2(text.ok(), qPrintable(text.error()));
    QCOMPARE(text.value(), QString());
    // A read must leave no trace on a first run: a missing file is a successful empty text, and no
    // folder is made for it.
    QVERIFY(!QFileInfo::exists(home.dataFolder()));
    QVERIFY(!QFileInfo::exists(home.root() + QStringLiteral("/Documents")));
}

void TestStoreFiles::writeCreatesTheFolderAndReplacesWhole_data() { addBothFiles(); }

void TestStoreFiles::writeCreatesTheFolderAndReplacesWhole() {
    QFETCH(const TextFile*, file);
    TestHome home;
    const QString target = home.dataFolder() + QLatin1Char('/') + QLatin1String(file->name);
    // The data folder does not exist yet in a fresh home, so this first write has to create it.
    QVERIFY(file->write(QStringLiteral("{\"cases\":[1,2,3],\"long\":\"first\"}")).ok());
    QVERIFY(QFileInfo(target).isFile());
    QVERIFY(file->write(QStringLiteral("{\"b\":1}")).ok());
    // The shorter second text replaces the first entirely: nothing of it remains.
    QCOMPARE(readAll(target), QByteArray("{\"b\":1}"));
    // The rename moves the temporary file away, so one that is still here would mean the write
    // copied or stopped early.
    QVERIFY(!QFileInfo::exists(home.dataFolder() + QLatin1Char('/') + QLatin1String(file->temp)));
    QCOMPARE(file->read().value(), QStringLiteral("{\"b\":1}"));
}

void TestStoreFiles::staleTempFileIsHarmless_data() { addBothFiles(); }

void TestStoreFiles::staleTempFileIsHarmless() {
    QFETCH(const TextFile*, file);
    TestHome home;
    const QString target = home.dataFolder() + QLatin1Char('/') + QLatin1String(file->name);
    const QString temp = home.dataFolder() + QLatin1Char('/') + QLatin1String(file->temp);
    writeAll(target, "{\"old\":true}");
    // Longer than the text written below, so a write that reused this file without emptying it
    // would leave a tail behind the new text.
    writeAll(temp, "{\"interrupted\":\"a much longer half-written text that must not survive");
    QCOMPARE(file->read().value(), QStringLiteral("{\"old\":true}"));
    QVERIFY(file->write(QStringLiteral("{\"new\":1}")).ok());
    QCOMPARE(readAll(target), QByteArray("{\"new\":1}"));
    QVERIFY(!QFileInfo::exists(temp));
}

void TestStoreFiles::emptyContentsReadBackAsEmpty() {
    TestHome home;
    QVERIFY(writeStore(QString()).ok());
    QVERIFY(QFileInfo::exists(home.dataFolder() + QStringLiteral("/data.json")));
    // An empty text makes a file of zero bytes rather than no file, yet reading it gives the same
    // result as a first run.
    QCOMPARE(QFileInfo(home.dataFolder() + QStringLiteral("/data.json")).size(), 0);
    const auto text = readStore();
    QVERIFY(text.ok());
    QCOMPARE(text.value(), QString());
}

void TestStoreFiles::textComesBackByteForByte() {
    TestHome home;
    // Other scripts, the rupee sign, a leading byte-order mark and no final newline.
    const QString contents = QString::fromUtf8("\xEF\xBB\xBF{\"name\":\"राम ₹\"}");
    QVERIFY(writeStore(contents).ok());
    // The raw bytes are compared before the round trip, since a change made on writing and undone
    // on reading would not show in the second check.
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json")), contents.toUtf8());
    QCOMPARE(readStore().value(), contents);
}

void TestStoreFiles::invalidUtf8FailsToRead() {
    TestHome home;
    // The byte FF cannot occur anywhere in UTF-8. In the next file C3 opens a two-byte character,
    // but a quote follows it. Both reads must fail rather than put replacement characters in the
    // text.
    writeAll(home.dataFolder() + QStringLiteral("/data.json"), QByteArray("{\"a\":\"\xFF\xFE\"}"));
    writeAll(home.dataFolder() + QStringLiteral("/templates.json"), QByteArray("[\"\xC3\"]"));
    const auto store = readStore();
    QVERIFY(!store.ok());
    QCOMPARE(store.error(), QStringLiteral("stream did not contain valid UTF-8"));
    const auto templates = readTemplates();
    QVERIFY(!templates.ok());
    QCOMPARE(templates.error(), QStringLiteral("stream did not contain valid UTF-8"));
}

void TestStoreFiles::aFolderNamedLikeTheFileFailsToRead() {
    TestHome home;
    QVERIFY(QDir().mkpath(home.dataFolder() + QStringLiteral("/data.json")));
    const auto text = readStore();
    QVERIFY(!text.ok());
    // Something that exists but cannot be read is an error. Taking it for a missing file would
    // show the user an empty store.
    QCOMPARE(text.error(), test::kReadAFolder);
}

void TestStoreFiles::failedRenameLeavesTheOldFileAndTheCompleteTemp() {
    // The rename cannot replace a folder holding a file. The write stops there:
    // the error is the system's, and data.tmp already holds the whole new text.
    TestHome home;
    writeAll(home.dataFolder() + QStringLiteral("/data.json/keep.txt"), "kept");
    // Ten characters repeated 100,000 times make 1,000,000, so a temporary file that was only
    // partly written would differ in length.
    const QString contents = QString(QStringLiteral("0123456789")).repeated(100000);
    const auto status = writeStore(contents);
    QVERIFY(!status.ok());
    // Only the shape of the message is checked, since its words and number depend on the system.
    QVERIFY2(status.error().endsWith(QLatin1Char(')')) && status.error().contains(QStringLiteral("(os error ")),
             qPrintable(status.error()));
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.tmp")), contents.toUtf8());
    QCOMPARE(readAll(home.dataFolder() + QStringLiteral("/data.json/keep.txt")), QByteArray("kept"));
}

void TestStoreFiles::templateDocsUseTheFilteredId_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << "tpl-1" << "tpl-1.docx";
    // The dots, the slash and the space are dropped, which leaves "tpl1", while the hyphen in the
    // row above stays. In the last row nothing is left, so the file is named by its extension
    // alone.
    QTest::newRow("climbing and a space") << "../tpl 1" << "tpl1.docx";
    QTest::newRow("only dropped characters") << "../" << ".docx";
}

void TestStoreFiles::templateDocsUseTheFilteredId() {
    QFETCH(QString, id);
    QFETCH(QString, fileName);
    TestHome home;
    const QString path = home.dataFolder() + QStringLiteral("/templates/") + fileName;
    QVERIFY(saveTemplateDoc(id, QByteArray("PK\x03\x04 first")).ok());
    QVERIFY(saveTemplateDoc(id, QByteArray("PK2")).ok());
    QCOMPARE(readAll(path), QByteArray("PK2"));
    // The Hidden flag is needed for the last row, because ".docx" is a hidden file on Unix and
    // would not be counted. One entry means that both saves went to the same file and left no
    // temporary one.
    QCOMPARE(QDir(home.dataFolder() + QStringLiteral("/templates")).entryList(QDir::Files | QDir::Hidden).size(), 1);
    QCOMPARE(readTemplateDoc(id).value(), QByteArray("PK2"));
    QVERIFY(deleteTemplateDoc(id).ok());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QFileInfo(home.dataFolder() + QStringLiteral("/templates")).isDir());
}

void TestStoreFiles::readingAMissingTemplateDocGivesTheSystemText() {
    TestHome home;
    auto noFolder = readTemplateDoc(QStringLiteral("tpl-1"));
    QVERIFY(!noFolder.ok());
    QCOMPARE(noFolder.error(), test::kFolderNotFound);
    QVERIFY(!QFileInfo::exists(home.dataFolder()));

    QVERIFY(QDir().mkpath(home.dataFolder() + QStringLiteral("/templates")));
    // Now the folder exists and only the document is missing, which has its own expected text.
    auto noFile = readTemplateDoc(QStringLiteral("tpl-1"));
    QVERIFY(!noFile.ok());
    QCOMPARE(noFile.error(), test::kFileNotFound);
}

void TestStoreFiles::deletingTemplateDocsNeverFailsWithAProfile() {
    TestHome home;
    // Deleting what was never saved counts as success, and it does not create the data folder on
    // the way.
    QVERIFY(deleteTemplateDoc(QStringLiteral("never-saved")).ok());
    QVERIFY(!QFileInfo::exists(home.dataFolder()));
    // An id that filters to nothing never removes the templates folder itself.
    QVERIFY(QDir().mkpath(home.dataFolder() + QStringLiteral("/templates/.docx")));
    // The id filters to nothing, so the path is "templates/.docx", here a folder. It is left in
    // place and the call still reports success.
    QVERIFY(deleteTemplateDoc(QStringLiteral("..")).ok());
    QVERIFY(QFileInfo(home.dataFolder() + QStringLiteral("/templates/.docx")).isDir());
}

QTEST_GUILESS_MAIN(TestStoreFiles)
#include "tst_store_files.moc"
