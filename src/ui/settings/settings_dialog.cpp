/*
 * Builds the tabbed settings window and carries out what its tabs ask for. Most preference edits
 * are stored as they are typed, while firm details wait for their save button and PIN changes for
 * theirs. Forms are filled before their edit signal is connected, so opening the window writes
 * nothing back through it. Backup, restore and update work is handed to jobs whose results come
 * back in callbacks, and the two ways to restore meet in runRestore, which holds the store's saves
 * until the outcome is known. Confirmations and restores guard against the window being gone by
 * the time they answer.
 */
#include "ui/settings/settings_dialog.h"

#include "host/app_identity.h"
#include "host/clock.h"
#include "host/host_commands.h"
#include "online/maker_client.h"
#include "online/update_check.h"
#include "practice/advocates.h"
#include "practice/numbering.h"
#include "store/app_lock.h"
#include "store/settings.h"
#include "store/store.h"
#include "ui/kit/badge.h"
#include "format/dates.h"
#include "format/money.h"
#include "store/auto_backups.h"
#include "ui/kit/confirm_dialog.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/icons.h"
#include "ui/kit/status_strip.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"
#include "ui/kit/while_running.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

using Field = kit::FormField;
using Control = kit::FormField::Control;
using Kind = kit::StatusStrip::Kind;

// A stored value and the words the settings show for it.
struct Choice {
    // The value kept in the settings. It is compared and converted as Latin-1, so it has to stay
    // plain ASCII, and renaming one makes stored settings fall back to the table's first entry.
    const char* id;
    // Read as UTF-8, as some labels hold characters outside ASCII. Labels must differ within a
    // table, since idOf finds the stored value by the label alone.
    const char* label;
};

// The order is the order of the drop-down, and the first entry is also the fallback: a stored mode
// not found here shows as "No sub-folders".
constexpr Choice kFolderModes[] = {
    {"none", "No sub-folders (all in one place)"},
    {"case", "A folder per case"},
    {"client", "A folder per client"},
    {"client-case", "Per client, then per case"},
};
// "clientAndCase" is also compared by name in showFileNameExample, so a change to that id has to
// be made in both places.
constexpr Choice kFileNamings[] = {
    {"clientAndCase", "Case number + client name + document"},
    {"caseNo", "Case number + document"},
};
// The multiplication sign is one reason labels go through fromUtf8 and not through a Latin-1
// conversion.
constexpr Choice kPageSizes[] = {{"A4", "A4 (210 × 297 mm)"}, {"Legal", "Legal (8.5 × 14 in)"}};
constexpr Choice kMargins[] = {{"normal", "Normal"}, {"narrow", "Narrow"}};

// Taking the array by reference lets the compiler work out N, so a table can grow without a
// separate count to keep in step.
template <std::size_t N>
QStringList labelsOf(const Choice (&choices)[N]) {
    QStringList labels;
    for (const Choice& choice : choices) labels << QString::fromUtf8(choice.label);
    return labels;
}

// Turns a stored id into its drop-down text. An id that matches nothing, such as an empty one,
// gives the first label, so the form has a valid choice to show.
template <std::size_t N>
QString labelOf(const Choice (&choices)[N], const QString& id) {
    for (const Choice& choice : choices)
        if (id == QLatin1String(choice.id)) return QString::fromUtf8(choice.label);
    return QString::fromUtf8(choices[0].label);
}

// The reverse of labelOf, used when a choice is edited: "Narrow" gives back "narrow". Text that
// matches no label gives the first id, so an unknown value is not stored.
template <std::size_t N>
QString idOf(const Choice (&choices)[N], const QString& label) {
    for (const Choice& choice : choices)
        if (label == QString::fromUtf8(choice.label)) return QString::fromLatin1(choice.id);
    return QString::fromLatin1(choices[0].id);
}

// Form values are strings, so a flag travels as kTicked or as an empty string; the edit handlers
// compare with kTicked to get the flag back.
QString ticked(bool on) { return on ? kit::FormGrid::kTicked : QString(); }


// The maker, as the About tab names and links it.
const QString kMakerName = QStringLiteral("Tarvellon");
const QString kMakerSite = QStringLiteral("https://tarvellon.in");

// The right and bottom margins are wider than the left and top ones. Passing the page to the
// constructor installs the layout on it, so callers need not do so.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 12, 12);
    layout->setSpacing(12);
    return layout;
}

// Plain text is set explicitly because a QLabel otherwise guesses the format, and text holding
// something like a tag would be drawn as markup. The named property is set to true as a flag for
// style rules; wrapping is on, so one-line labels must turn it off again.
QLabel* textLabel(const QString& text, const char* property, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setProperty(property, true);
    return label;
}

// A tab's heading (with an icon when given) and its explaining line.
void addHeading(QVBoxLayout* layout, QWidget* page, const QString& title, const QString& line,
                const QString& iconName = QString()) {
    // The row has no parent yet; addLayout below hands it to the page's layout, which then owns
    // it.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (!iconName.isEmpty()) {
        auto* icon = new QLabel(page);
        icon->setPixmap(kit::iconPixmap(iconName, kit::colours::blue, 18));
        row->addWidget(icon);
    }
    // The stretch of 1 gives the title the rest of the row, keeping the icon at its own width on
    // the left.
    row->addWidget(textLabel(title, "sectionTitle", page), 1);
    layout->addLayout(row);
    // An empty line adds no label at all, so tabs that put their own rich text under the heading
    // get no blank gap.
    if (!line.isEmpty()) layout->addWidget(textLabel(line, "muted", page));
}

// The body text of a line with bold parts: the pieces alternate plain, bold, plain, …
QLabel* richLine(const QStringList& pieces, QWidget* parent) {
    // Each piece is escaped before the tags go round it, so an ampersand or angle bracket in a
    // piece shows as itself. With the pieces "use ", "Masters → Advocates" and ".", index 1 is odd
    // and becomes bold while 0 and 2 stay plain. A line that starts in bold needs an empty first
    // piece.
    QString html;
    for (int i = 0; i < pieces.size(); ++i) {
        const QString text = pieces.at(i).toHtmlEscaped();
        html += i % 2 ? QStringLiteral("<b>") + text + QStringLiteral("</b>") : text;
    }
    auto* label = new QLabel(html, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setProperty("muted", true);
    return label;
}

// Gives null when the key's input is not a check box, so callers that use the result directly must
// pass the key of a Tick field.
QCheckBox* tickOf(kit::FormGrid* form, const QString& key) { return qobject_cast<QCheckBox*>(form->input(key)); }

// A backup's size as people read it: "640 bytes", "12 KB", "165.3 MB".
QString sizeText(qint64 bytes) {
    // A double, so the divisions below keep their fraction; with an integer divisor, 1.5 MB would
    // come out as 1.0.
    constexpr double kKilo = 1024.0;
    // The limits are exclusive: 1023 is still "1023 bytes", while 1024 goes on to the next line
    // and becomes "1 KB".
    if (bytes < 1024) return QStringLiteral("%1 bytes").arg(bytes);
    // Whole kilobytes, rounded to the nearest: 12,600 bytes is 12.3 and reads "12 KB". Just below
    // the limit rounding can reach "1024 KB", as 1,048,575 bytes does.
    if (bytes < 1024 * 1024) return QStringLiteral("%1 KB").arg(qRound(bytes / kKilo));
    // One decimal from here up: 1,572,864 bytes divided by 1,048,576 gives "1.5 MB".
    if (bytes < 1024LL * 1024 * 1024) return QStringLiteral("%1 MB").arg(bytes / (kKilo * kKilo), 0, 'f', 1);
    return QStringLiteral("%1 GB").arg(bytes / (kKilo * kKilo * kKilo), 0, 'f', 1);
}

// The count goes through the money format, and the last three characters are cut off again. This
// relies on that format ending in a point and two decimals.
QString casesText(qint64 cases) {
    // Grouped the Indian way, as every other figure of the program.
    const QString number = format::groupedAmount(static_cast<double>(cases)).chopped(3);
    // Only exactly one takes the singular, so an empty backup reads with the plural.
    return cases == 1 ? QStringLiteral("1 case") : number + QStringLiteral(" cases");
}

// The property names under which a backup's row carries its own data. Counting and restoring read
// them back from the row widget, so no separate list has to be kept in step with the rows.
const char* const kBackupName = "backupName";
// Holds the time as already formatted for display, ready to go into the messages of
// restoreAutoBackup; it is not meant to be parsed.
const char* const kBackupTaken = "backupTaken";
// Unset while the count runs, then whether the backup reads as records.
const char* const kBackupReadable = "backupReadable";

}  // namespace

SettingsDialog::SettingsDialog(ShellContext& context, std::function<void()> restartInterface)
    : kit::TabbedDialog(context.dialogHost(), 760, QStringLiteral("Settings"), TabPlacement::Left),
      m_context(context),
      m_restartInterface(std::move(restartInterface)),
      m_client(new online::MakerClient(this)) {
    // Object names here and below are more than labels: several widgets are found again through
    // findChild by these names, so a rename must reach the lookups too.
    setObjectName(QStringLiteral("settingsDialog"));
    setPanelHeightShare(0.9);
    // Backup and error messages can carry whole folder paths, which need more than one line.
    status()->setWrapping(true);
    // The calls run in the order the tabs are listed. Each builder gets the page that addTab
    // returns and fills it at once, so later code can rely on the member widgets being there.
    buildFirmTab(addTab(QStringLiteral("firm"), QStringLiteral("Firm profile"), QStringLiteral("advocates")));
    buildBillingTab(addTab(QStringLiteral("billing"), QStringLiteral("Billing & numbers"), QStringLiteral("billing")));
    buildDocumentsTab(addTab(QStringLiteral("documents"), QStringLiteral("Documents"), QStringLiteral("folder")));
    buildPrintingTab(addTab(QStringLiteral("printing"), QStringLiteral("Printing"), QStringLiteral("printer")));
    buildSecurityTab(addTab(QStringLiteral("security"), QStringLiteral("Security"), QStringLiteral("lock")));
    buildDataTab(addTab(QStringLiteral("data"), QStringLiteral("Backup & data"), QStringLiteral("database")));
    buildAboutTab(addTab(QStringLiteral("about"), QStringLiteral("About & updates"), QStringLiteral("info")));
    // Listing reads every backup through; only once the tab is looked at.
    connect(this, &kit::TabbedDialog::currentTabChanged, this, [this](const QString& id) {
        // The flag is set as soon as the listing starts, so coming back to the tab does not start
        // a second one.
        if (id == QLatin1String("data") && !m_autoBackupsListed) listAutoBackups();
    });
}

// ---------- Firm profile

void SettingsDialog::buildFirmTab(QWidget* page) {
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Firm / advocate details"), QString());
    layout->addWidget(richLine({QStringLiteral("Used as the letterhead and signatory on every printed document — "
                                               "receipts, fee bills, Vakalatnama, Memo, List of Dates and client "
                                               "letters. To manage multiple advocates, use "),
                                QStringLiteral("Masters → Advocates"), QStringLiteral(".")},
                               page));
    // The keys are what setValues and saveFirm use to reach the boxes, so all three have to agree
    // on them.
    m_firm = new kit::FormGrid(
        {
            Field{.key = QStringLiteral("name"), .label = QStringLiteral("Advocate name")},
            Field{.key = QStringLiteral("firm"), .label = QStringLiteral("Firm / chamber name")},
            Field{.key = QStringLiteral("enrollmentNo"), .label = QStringLiteral("Enrolment No.")},
            Field{.key = QStringLiteral("mobile"), .label = QStringLiteral("Mobile")},
            Field{.key = QStringLiteral("email"), .label = QStringLiteral("Email")},
            Field{.key = QStringLiteral("address"), .label = QStringLiteral("Office address"), .control = Control::Box,
                  .lines = 2, .wide = true},
        },
        page);
    // Starts from a new advocate so that there is a record with an id to work on even when the
    // store has no default one yet. A default that is found replaces it, copied by value so the
    // pointer into the store is not kept.
    store::Advocate advocate = practice::newAdvocate();
    if (const store::Advocate* found = practice::defaultAdvocate(m_context.store())) advocate = *found;
    // Kept for saveFirm, which writes under this id each time. Pressing save twice therefore
    // addresses the same record.
    m_firmId = advocate.id;
    m_firm->setValues({{QStringLiteral("name"), advocate.name},
                       {QStringLiteral("firm"), advocate.firm},
                       {QStringLiteral("enrollmentNo"), advocate.enrollmentNo},
                       {QStringLiteral("mobile"), advocate.mobile},
                       {QStringLiteral("email"), advocate.email},
                       {QStringLiteral("address"), advocate.address}});
    layout->addWidget(m_firm);
    auto* save = kit::makeButton(QStringLiteral("Save firm details"), QStringLiteral("saveFirmButton"),
                                 kit::Variant::Primary, page, QStringLiteral("check"));
    connect(save, &QPushButton::clicked, this, &SettingsDialog::saveFirm);
    layout->addWidget(save, 0, Qt::AlignLeft);
    layout->addStretch(1);
}

// Reads the whole form on each press. Unlike the tabs that store as the user types, nothing
// reaches the store from this form until the name has passed the check.
void SettingsDialog::saveFirm() {
    // The trimmed text is used only for this check, so a name of spaces is refused; an accepted
    // name is stored as it was typed.
    if (m_firm->value(QStringLiteral("name")).trimmed().isEmpty()) {
        status()->showMessage(Kind::Err, QStringLiteral("Enter the advocate / firm name."));
        return;
    }
    store::Advocate advocate;
    advocate.id = m_firmId;
    advocate.name = m_firm->value(QStringLiteral("name"));
    advocate.firm = m_firm->value(QStringLiteral("firm"));
    advocate.enrollmentNo = m_firm->value(QStringLiteral("enrollmentNo"));
    advocate.mobile = m_firm->value(QStringLiteral("mobile"));
    advocate.email = m_firm->value(QStringLiteral("email"));
    advocate.address = m_firm->value(QStringLiteral("address"));
    // The form opens on the default advocate, so what is saved here is marked as that default and
    // is found again next time.
    advocate.isDefault = true;
    // Changes the records held by the store; the save that follows asks for them to be written, so
    // it has to come after.
    practice::upsertAdvocate(m_context.store(), advocate);
    m_context.store().save();
    status()->showMessage(Kind::Ok, QStringLiteral("Firm details saved — they'll appear on all printed documents."));
}

// ---------- Billing & numbers

void SettingsDialog::buildBillingTab(QWidget* page) {
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Receipt & bill numbering"),
               QStringLiteral("Each receipt and bill gets a unique running number (independent of the case number). "
                              "Set the prefix, format and the next number to assign."));
    // This tab draws on two sources: prefixes and the year flag live in the settings, while the
    // running numbers are kept with the records in the store.
    const store::Settings settings = store::readSettings();
    const store::Counters& counters = practice::counters(m_context.store());
    m_billing = new kit::FormGrid(
        {
            Field{.key = QStringLiteral("receiptPrefix"), .label = QStringLiteral("Receipt prefix")},
            Field{.key = QStringLiteral("billPrefix"), .label = QStringLiteral("Bill / invoice prefix")},
            Field{.key = QStringLiteral("receiptCounter"), .label = QStringLiteral("Next receipt number")},
            Field{.key = QStringLiteral("billCounter"), .label = QStringLiteral("Next bill number")},
            Field{.key = QStringLiteral("numberYear"), .control = Control::Tick},
        },
        page);
    // Filled before the edited signal is connected below, so putting in the present values cannot
    // set the counters or store the settings again.
    m_billing->setValues({{QStringLiteral("receiptPrefix"), settings.receiptPrefix},
                          {QStringLiteral("billPrefix"), settings.billPrefix},
                          {QStringLiteral("receiptCounter"), QString::number(counters.receipt)},
                          {QStringLiteral("billCounter"), QString::number(counters.bill)},
                          {QStringLiteral("numberYear"), ticked(settings.numberYear)}});
    // Both counter boxes get the same treatment; the key is copied into each handler so it knows
    // which of the two numbers to show.
    for (const QString& key : {QStringLiteral("receiptCounter"), QStringLiteral("billCounter")}) {
        auto* entry = qobject_cast<QLineEdit*>(m_billing->input(key));
        // A hint for on-screen keyboards only. It does not stop other characters from being typed,
        // so what counts as a number is left to setCounter.
        entry->setInputMethodHints(Qt::ImhDigitsOnly);
        // Once the user leaves the box it shows the number the counter took.
        connect(entry, &QLineEdit::editingFinished, this, [this, entry, key] {
            // Asks for the counters afresh when the box is left, because a reference taken when
            // the tab was built would tie the handler to an older state of the store.
            const store::Counters& now = practice::counters(m_context.store());
            // Replaces whatever text is in the box, so an entry the counter did not take does not
            // stay on view as if it had been.
            entry->setText(QString::number(key == QLatin1String("receiptCounter") ? now.receipt : now.bill));
        });
    }
    // Stores each change as it is made, which is why the tab has no save button. Adding a field to
    // the form means adding a branch here as well.
    connect(m_billing, &kit::FormGrid::edited, this, [this](const QString& key) {
        const QString value = m_billing->value(key);
        if (key == QLatin1String("receiptPrefix")) {
            (void)store::updateSettings({.receiptPrefix = value});
        } else if (key == QLatin1String("billPrefix")) {
            (void)store::updateSettings({.billPrefix = value});
        } else if (key == QLatin1String("numberYear")) {
            (void)store::updateSettings({.numberYear = value == kit::FormGrid::kTicked});
        } else {
            // The last branch takes the remaining two keys, and a key that is not the receipt
            // counter is treated as the bill counter. A new field therefore needs its own branch
            // above this one, or its text would be set as the next bill number.
            practice::setCounter(m_context.store(),
                                 key == QLatin1String("receiptCounter") ? practice::CounterKind::Receipt
                                                                        : practice::CounterKind::Bill,
                                 value);
        }
        // Refreshed after any edit, since the prefixes and the year flag can change how both
        // numbers look, not just the counters.
        showCounterPreviews();
    });
    // Called once by hand because the fill above ran before the handler was connected; without it
    // the tab would open with no hints and no text beside the year box.
    showCounterPreviews();
    layout->addWidget(m_billing);
    layout->addStretch(1);
}

void SettingsDialog::showCounterPreviews() {
    // Reads the present counters and does not change them, so showing a preview uses up no number.
    const store::Counters& counters = practice::counters(m_context.store());
    m_billing->setHint(QStringLiteral("receiptCounter"),
                       QStringLiteral("Next: ") + practice::formatNumber(practice::CounterKind::Receipt, counters.receipt));
    m_billing->setHint(QStringLiteral("billCounter"),
                       QStringLiteral("Next: ") + practice::formatNumber(practice::CounterKind::Bill, counters.bill));
    // Made from the bill prefix and the present year: with the prefix "B" in 2030 it ends in
    // "(e.g. B/2030/0001)". The same text serves both kinds of number and shows the year form even
    // when the box is not ticked.
    const QString example = QStringLiteral("Include the year in receipt/bill numbers (e.g. ") +
                            store::readSettings().billPrefix + QLatin1Char('/') +
                            QString::number(Clock::today().year()) + QStringLiteral("/0001)");
    // A prefix with an ampersand shows it rather than making a shortcut.
    tickOf(m_billing, QStringLiteral("numberYear"))->setText(QString(example).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// ---------- Documents

void SettingsDialog::buildDocumentsTab(QWidget* page) {
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Generated documents"),
               QStringLiteral("Choose where your generated .docx files are saved and how they're named and organised."));
    layout->addWidget(textLabel(QStringLiteral("Save documents to"), "fieldLabel", page));
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(8);
    // A read-only display of the setting. When no folder is chosen it holds a description and not
    // a usable path, so nothing should read the folder back from this box.
    m_saveDir = new QLineEdit(page);
    m_saveDir->setObjectName(QStringLiteral("saveDirBox"));
    m_saveDir->setReadOnly(true);
    folderRow->addWidget(m_saveDir, 1);
    auto* change = kit::makeButton(QStringLiteral("Change…"), QStringLiteral("changeSaveDirButton"),
                                   kit::Variant::Secondary, page, QStringLiteral("folder"));
    connect(change, &QPushButton::clicked, this, [this] {
        // An empty result is taken as no choice made, and the handler ends before touching the
        // stored folder. Writing it would act as a reset, because an empty folder stands for the
        // default.
        const QString folder = host::pickFolder();
        if (folder.isEmpty()) return;
        (void)store::updateSettings({.saveDir = folder});
        // The box is refilled from the settings and not from the picked path, so it shows what was
        // stored.
        showSaveFolder();
        status()->showMessage(Kind::Ok, QStringLiteral("Documents will be saved to: ") + folder);
    });
    folderRow->addWidget(change);
    // Clears the stored folder to go back to the default. It is hidden whenever no folder of the
    // user's own is set, which showSaveFolder decides.
    m_resetSaveDir = kit::makeButton(QStringLiteral("Reset"), QStringLiteral("resetSaveDirButton"),
                                     kit::Variant::Secondary, page);
    connect(m_resetSaveDir, &QPushButton::clicked, this, [this] {
        (void)store::updateSettings({.saveDir = QString()});
        showSaveFolder();
    });
    folderRow->addWidget(m_resetSaveDir);
    layout->addLayout(folderRow);

    const store::Settings settings = store::readSettings();
    // The two choices hold labels, not ids, so their values pass through labelOf on the way in and
    // idOf on the way out.
    m_documents = new kit::FormGrid(
        {
            Field{.key = QStringLiteral("folderMode"), .label = QStringLiteral("Organise into folders"),
                  .control = Control::Choice, .wide = true, .choices = labelsOf(kFolderModes)},
            Field{.key = QStringLiteral("fileNaming"), .label = QStringLiteral("File name"),
                  .control = Control::Choice, .wide = true, .choices = labelsOf(kFileNamings)},
            Field{.key = QStringLiteral("docFont"), .label = QStringLiteral("Document font")},
            Field{.key = QStringLiteral("docFontSize"), .label = QStringLiteral("Font size (pt)")},
            Field{.key = QStringLiteral("forceDocFont"),
                  .label = QStringLiteral("Apply this font & size to generated .docx pleadings (overrides template fonts)"),
                  .control = Control::Tick},
        },
        page);
    // As on the billing tab, the values go in before the edited signal is connected, so a fallback
    // label shown for an unknown id is not written over the stored one just by opening the window.
    m_documents->setValues({{QStringLiteral("folderMode"), labelOf(kFolderModes, settings.folderMode)},
                            {QStringLiteral("fileNaming"), labelOf(kFileNamings, settings.fileNaming)},
                            {QStringLiteral("docFont"), settings.docFont},
                            {QStringLiteral("docFontSize"), QString::number(settings.effectiveFontSize())},
                            {QStringLiteral("forceDocFont"), ticked(settings.forceDocFont)}});
    // Kept as a line edit so the handler below can put the stored size back; the cast relies on
    // this field being a plain text box.
    auto* size = qobject_cast<QLineEdit*>(m_documents->input(QStringLiteral("docFontSize")));
    size->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Typing stores the size at once; leaving the box shows the size stored.
    connect(size, &QLineEdit::editingFinished, this,
            [size] { size->setText(QString::number(store::readSettings().effectiveFontSize())); });
    // Each key updates its own setting and leaves the others out of the call. The size entry goes
    // through fontSizeFromEntry, so what the box holds while typing and what is stored can differ
    // until the box is left.
    connect(m_documents, &kit::FormGrid::edited, this, [this](const QString& key) {
        const QString value = m_documents->value(key);
        if (key == QLatin1String("folderMode")) {
            (void)store::updateSettings({.folderMode = idOf(kFolderModes, value)});
        } else if (key == QLatin1String("fileNaming")) {
            (void)store::updateSettings({.fileNaming = idOf(kFileNamings, value)});
            // Of the fields on this tab, the file naming is the one the example depends on, so the
            // other branches do not refresh it. It comes after the update because the example
            // reads the stored setting.
            showFileNameExample();
        } else if (key == QLatin1String("docFont")) {
            (void)store::updateSettings({.docFont = value});
        } else if (key == QLatin1String("docFontSize")) {
            (void)store::updateSettings({.docFontSize = store::fontSizeFromEntry(value)});
        } else if (key == QLatin1String("forceDocFont")) {
            (void)store::updateSettings({.forceDocFont = value == kit::FormGrid::kTicked});
        }
    });
    layout->addWidget(m_documents);
    layout->addStretch(1);
    // Left to the end because both calls need finished widgets: this one uses the path box and the
    // reset button, the next one the form.
    showSaveFolder();
    showFileNameExample();
}

void SettingsDialog::showSaveFolder() {
    // An empty value means the default folder. Both the text and the reset button follow from this
    // one reading, so they cannot disagree.
    const QString folder = store::readSettings().saveDir;
    m_saveDir->setText(folder.isEmpty() ? QStringLiteral("Documents \\ Casevane (default)") : folder);
    // Setting a text leaves the cursor at its end, which would scroll a long path out of view at
    // the start; going to 0 shows the drive and first folders.
    m_saveDir->setCursorPosition(0);
    m_resetSaveDir->setVisible(!folder.isEmpty());
}

void SettingsDialog::showFileNameExample() {
    // A made-up case, shaped as generated documents are named.
    const bool withClient = store::readSettings().fileNaming == QLatin1String("clientAndCase");
    // With the client the hint reads "e.g. O.S 150 Ramesh Kumar - Bail Application.docx",
    // otherwise "e.g. O.S 150 - Bail Application.docx". It is fixed sample text, so it has to be
    // changed by hand if documents come to be named in another way.
    m_documents->setHint(QStringLiteral("fileNaming"), QStringLiteral("e.g. O.S 150") +
                                                           (withClient ? QStringLiteral(" Ramesh Kumar") : QString()) +
                                                           QStringLiteral(" - Bail Application.docx"));
}

// ---------- Printing

void SettingsDialog::buildPrintingTab(QWidget* page) {
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Document printing"),
               QStringLiteral("Applies to all generated forms when you Print or Save as PDF. Content is laid out to "
                              "fill the chosen paper neatly."));
    const store::Settings settings = store::readSettings();
    // Needs no member because nothing outside this method uses it: the page owns it, and the
    // handler below captures the pointer. The form is also the sender, so the handler cannot run
    // after the form is destroyed.
    auto* form = new kit::FormGrid(
        {
            Field{.key = QStringLiteral("pageSize"), .label = QStringLiteral("Paper size"), .control = Control::Choice,
                  .choices = labelsOf(kPageSizes)},
            Field{.key = QStringLiteral("margin"), .label = QStringLiteral("Margins"), .control = Control::Choice,
                  .choices = labelsOf(kMargins)},
            Field{.key = QStringLiteral("letterhead"), .label = QStringLiteral("Print the firm letterhead band at the top"),
                  .control = Control::Tick},
            Field{.key = QStringLiteral("launchReminders"),
                  .label = QStringLiteral("Show hearing/deadline reminders on launch"), .control = Control::Tick},
        },
        page);
    // Again filled before the handler is connected, so opening the tab stores nothing.
    form->setValues({{QStringLiteral("pageSize"), labelOf(kPageSizes, settings.pageSize)},
                     {QStringLiteral("margin"), labelOf(kMargins, settings.margin)},
                     {QStringLiteral("letterhead"), ticked(settings.letterhead)},
                     {QStringLiteral("launchReminders"), ticked(settings.launchReminders)}});
    connect(form, &kit::FormGrid::edited, this, [form](const QString& key) {
        const QString value = form->value(key);
        // Worked out for every edit but meaningful only for the two ticks; for a choice it is
        // simply not used.
        const bool on = value == kit::FormGrid::kTicked;
        // The four tests exclude one another, as one edit carries one key, so at most one setting
        // is stored per signal.
        if (key == QLatin1String("pageSize")) (void)store::updateSettings({.pageSize = idOf(kPageSizes, value)});
        if (key == QLatin1String("margin")) (void)store::updateSettings({.margin = idOf(kMargins, value)});
        if (key == QLatin1String("letterhead")) (void)store::updateSettings({.letterhead = on});
        if (key == QLatin1String("launchReminders")) (void)store::updateSettings({.launchReminders = on});
    });
    layout->addWidget(form);
    layout->addStretch(1);
}

// ---------- Security

void SettingsDialog::buildSecurityTab(QWidget* page) {
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("App lock"),
               QStringLiteral("Require a PIN when the app opens, so client files stay private on a shared computer. "
                              "The PIN is stored only as a one-way hash."),
               QStringLiteral("lock"));
    // Holds both faces of the tab at once, the lock being on or off, so switching between them is
    // a change of index and no widget has to be rebuilt.
    m_lockState = new QStackedWidget(page);
    m_lockState->setObjectName(QStringLiteral("lockState"));

    auto* on = new QWidget(m_lockState);
    auto* onRow = new QHBoxLayout(on);
    onRow->setContentsMargins(0, 0, 0, 0);
    onRow->setSpacing(12);
    auto* badge = new kit::Badge(QStringLiteral("PIN lock is ON"), kit::Tone::Green, on);
    badge->setObjectName(QStringLiteral("pinOnBadge"));
    onRow->addWidget(badge);
    auto* remove = kit::makeButton(QStringLiteral("Remove PIN"), QStringLiteral("removePinButton"),
                                   kit::Variant::Danger, on);
    connect(remove, &QPushButton::clicked, this, &SettingsDialog::removeLock);
    onRow->addWidget(remove);
    onRow->addStretch(1);
    // The first widget added gets index 0, which showLockState uses for "locked". Adding another
    // page before this one would show the wrong face.
    m_lockState->addWidget(on);

    auto* off = new QWidget(m_lockState);
    auto* offRow = new QHBoxLayout(off);
    offRow->setContentsMargins(0, 0, 0, 0);
    offRow->setSpacing(12);
    m_pin = new QLineEdit(off);
    m_pin->setObjectName(QStringLiteral("newPinInput"));
    m_pin->setEchoMode(QLineEdit::Password);
    // The hints ask an on-screen keyboard for digits and tell it not to predict or remember the
    // entry. They do not limit what a hardware keyboard can type.
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_pin->setPlaceholderText(QStringLiteral("Set a PIN (min 4 digits)"));
    m_pin->setFixedWidth(240);
    offRow->addWidget(m_pin);
    auto* enable = kit::makeButton(QStringLiteral("Enable lock"), QStringLiteral("enableLockButton"),
                                   kit::Variant::Primary, off, QStringLiteral("lock"));
    connect(enable, &QPushButton::clicked, this, &SettingsDialog::enableLock);
    // Enter in the box does the same as the button, and both end in the same length check.
    connect(m_pin, &QLineEdit::returnPressed, this, &SettingsDialog::enableLock);
    offRow->addWidget(enable);
    offRow->addStretch(1);
    // Becomes index 1, the face with the box for a new PIN.
    m_lockState->addWidget(off);

    // A maximum vertical policy keeps the stack at its natural height; the stretch added after it
    // takes up the rest of the page.
    m_lockState->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(m_lockState);
    layout->addStretch(1);
    // Picks the face for the present state, as the stack would otherwise start on its first page,
    // the one that says the lock is on.
    showLockState();
}

// Asks the store each time and keeps no flag here, so the face follows the stored state after a
// PIN is set or removed.
void SettingsDialog::showLockState() { m_lockState->setCurrentIndex(store::isLocked() ? 0 : 1); }

void SettingsDialog::enableLock() {
    // Spaces around the entry are dropped before it is measured and stored, so "12 " counts as two
    // characters and is refused.
    const QString pin = m_pin->text().trimmed();
    if (pin.size() < 4) {
        status()->showMessage(Kind::Err, QStringLiteral("Choose a PIN of at least 4 digits."));
        return;
    }
    // When storing fails the method ends here with the entry still in the box and the tab still on
    // its "off" face, so the user can try again.
    if (const Status stored = store::setPin(pin); !stored) {
        status()->showMessage(Kind::Err, stored.error());
        return;
    }
    // Emptied once the PIN is stored, so it does not wait in a hidden box and come back into view
    // when the lock is removed later.
    m_pin->clear();
    showLockState();
    status()->showMessage(Kind::Ok, QStringLiteral("App lock enabled. You'll be asked for this PIN on launch."));
}

void SettingsDialog::removeLock() {
    // The answer comes through a callback, and this window may be gone by then. A guarded pointer
    // turns null in that case, where a captured "this" would dangle.
    QPointer<SettingsDialog> self(this);
    kit::ConfirmDialog::ask(parentWidget(), QStringLiteral("Remove the app lock?"), [self](bool yes) {
        if (!self || !yes) return;
        // Nothing on the tab changes until the store reports success; on failure the badge and the
        // remove button stay as they are.
        if (const Status removed = store::removePin(); !removed) {
            self->status()->showMessage(Kind::Err, removed.error());
            return;
        }
        self->showLockState();
        self->status()->showMessage(Kind::Ok, QStringLiteral("App lock removed."));
    });
}

// ---------- Backup & data

void SettingsDialog::buildDataTab(QWidget* page) {
    // Sets up the buttons and an empty list with a waiting line. The backups themselves are not
    // read here, so opening the window on another tab does not wait for them.
    QVBoxLayout* layout = pageLayout(page);
    addHeading(layout, page, QStringLiteral("Backup & restore"), QString());
    layout->addWidget(richLine(
        {QStringLiteral("A full backup copies your cases, custom templates and every document "),
         QStringLiteral("soft copy (snapshot)"),
         QStringLiteral(" to a folder you choose. It's a native copy that streams to disk — it scales to very large "
                        "data sets and never slows the app down. A small auto-backup of your case data is also taken "
                        "on every launch (last 10 kept).")},
        page));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* backup = kit::makeButton(QStringLiteral("Back up now…"), QStringLiteral("backupButton"),
                                   kit::Variant::Primary, page, QStringLiteral("database"));
    connect(backup, &QPushButton::clicked, this, &SettingsDialog::backUp);
    row->addWidget(backup);
    auto* restore = kit::makeButton(QStringLiteral("Restore from backup…"), QStringLiteral("restoreButton"),
                                    kit::Variant::Secondary, page, QStringLiteral("refresh"));
    connect(restore, &QPushButton::clicked, this, &SettingsDialog::restore);
    row->addWidget(restore);
    row->addStretch(1);
    layout->addLayout(row);
    auto* tip = textLabel(QStringLiteral("Tip: keep backups on a different drive or a USB/cloud-synced folder for safety."),
                          "hint", page);
    layout->addWidget(tip);

    addHeading(layout, page, QStringLiteral("Automatic backups"),
               QStringLiteral("Taken each time Casevane starts; the last 10 are kept. Restoring one first keeps your "
                              "current records as a backup of their own, so a restore can be undone from this list."));
    m_autoBackupList = new QWidget(page);
    m_autoBackupList->setObjectName(QStringLiteral("autoBackupList"));
    // Must remain a QVBoxLayout, because listAutoBackups casts the widget's layout to that type
    // without a check.
    auto* rows = new QVBoxLayout(m_autoBackupList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    auto* loading = textLabel(QStringLiteral("Looking for automatic backups…"), "muted", m_autoBackupList);
    // The name is how listAutoBackups finds this line again to delete it once the list has
    // arrived.
    loading->setObjectName(QStringLiteral("autoBackupsLoading"));
    rows->addWidget(loading);
    layout->addWidget(m_autoBackupList);
    layout->addStretch(1);
}

void SettingsDialog::listAutoBackups() {
    // Set before the job starts and not when it ends, so leaving the tab and returning during the
    // listing does not add the rows twice. It stays set after a failure too, so this window lists
    // once.
    m_autoBackupsListed = true;
    kit::whileRunning(m_autoBackupList, nullptr, nullptr, QString(), host::postHost([] { return host::listAutoBackups(); }),
                      [this](const Result<QList<host::AutoBackupFile>>& listed) {
                          auto* rows = static_cast<QVBoxLayout*>(m_autoBackupList->layout());
                          // Goes first in both outcomes, so the waiting line never stands beside
                          // rows or an error. Deleting a QLabel also takes it out of its layout.
                          delete m_autoBackupList->findChild<QLabel*>(QStringLiteral("autoBackupsLoading"));
                          // A failed listing and an empty one share the same notice widget with
                          // different words. The order of the test matters, since the value may be
                          // looked at only when there is one.
                          if (!listed || listed.value().isEmpty()) {
                              auto* empty = new kit::EmptyState(
                                  listed ? QStringLiteral("No automatic backups yet — one is taken each time "
                                                          "Casevane starts.")
                                         : QStringLiteral("The automatic backups cannot be listed: ") + listed.error(),
                                  m_autoBackupList);
                              empty->setObjectName(QStringLiteral("autoBackupsEmpty"));
                              empty->setWordWrap(true);
                              rows->addWidget(empty);
                              // Ends before the counting starts, as there are no rows to count.
                              return;
                          }
                          for (const host::AutoBackupFile& file : listed.value()) {
                              auto* row = new QFrame(m_autoBackupList);
                              row->setObjectName(QStringLiteral("autoBackupRow"));
                              // The time is turned into UTC and written as ISO text first, because
                              // displayDateTime takes a string; the result is used for the label,
                              // the messages and the accessible name.
                              const QString taken =
                                  format::displayDateTime(file.taken.toUTC().toString(Qt::ISODateWithMs));
                              // The file name identifies the backup to the store, for counting and
                              // restoring alike, so it is kept apart from the formatted time that
                              // people see.
                              row->setProperty(kBackupName, file.name);
                              row->setProperty(kBackupTaken, taken);
                              auto* line = new QHBoxLayout(row);
                              line->setContentsMargins(12, 6, 8, 6);
                              line->setSpacing(12);
                              auto* time = textLabel(taken, "backupTime", row);
                              time->setObjectName(QStringLiteral("autoBackupTime"));
                              // textLabel turns wrapping on; the short texts of a row have to stay
                              // on one line, so it is turned off for each of the three.
                              time->setWordWrap(false);
                              time->setToolTip(file.name);
                              line->addWidget(time);
                              // Stands in until countNextAutoBackup reaches this row and replaces
                              // the words, finding the label by its name.
                              auto* cases = textLabel(QStringLiteral("counting…"), "muted", row);
                              cases->setObjectName(QStringLiteral("autoBackupCases"));
                              cases->setWordWrap(false);
                              line->addWidget(cases);
                              // The size comes with the listing itself, so it can be shown at
                              // once, unlike the number of cases, which needs a job of its own.
                              auto* size = textLabel(sizeText(file.size), "muted", row);
                              size->setObjectName(QStringLiteral("autoBackupSize"));
                              size->setWordWrap(false);
                              line->addWidget(size);
                              line->addStretch(1);
                              auto* restore = kit::makeButton(QStringLiteral("Restore…"),
                                                              QStringLiteral("restoreAutoBackup"),
                                                              kit::Variant::Secondary, row, QStringLiteral("refresh"));
                              // The buttons all carry the same visible text, so a screen reader
                              // needs the time to tell one from the next.
                              restore->setAccessibleName(QStringLiteral("Restore the backup of ") + taken);
                              // The row is captured by pointer, which holds because the button is
                              // its child and is destroyed along with it.
                              connect(restore, &QPushButton::clicked, this, [this, row] { restoreAutoBackup(row); });
                              line->addWidget(restore);
                              rows->addWidget(row);
                          }
                          // Started after the loop, once the rows all exist, because the count
                          // looks them up by name and stops at the number it finds.
                          countNextAutoBackup(0);
                      });
}

// One backup at a time, each its own host job: a save waits behind one count
// at most, never behind the whole list.
void SettingsDialog::countNextAutoBackup(int index) {
    // Looked up again at each step. The rows were created in list order as children of this
    // widget, so an index means the same backup from one step to the next.
    const QList<QFrame*> rows = m_autoBackupList->findChildren<QFrame*>(QStringLiteral("autoBackupRow"));
    // Ends the chain after the last row. With three rows the steps run with 0, 1 and 2, and the
    // call with 3 returns here.
    if (index >= rows.size()) return;
    QFrame* row = rows.at(index);
    // Copied into the job by value, so the work done there needs no access to the row widget.
    const QString name = row->property(kBackupName).toString();
    kit::whileRunning(row, nullptr, nullptr, QString(), host::postHost([name] { return store::countAutoBackupCases(name); }),
                      [this, row, index](const Result<std::optional<qint64>>& counted) {
                          // Two kinds of failure are treated alike: the job may report an error,
                          // or it may succeed without a number. Only a real number makes the
                          // backup readable, and that includes 0.
                          const bool readable = counted && counted.value().has_value();
                          // From here on restoreAutoBackup has an answer to go by; until now the
                          // property did not exist on the row.
                          row->setProperty(kBackupReadable, readable);
                          auto* cases = row->findChild<QLabel*>(QStringLiteral("autoBackupCases"));
                          cases->setText(readable ? casesText(*counted.value()) : QStringLiteral("cannot be read"));
                          // An empty tone is set for a readable backup, so the label keeps its
                          // usual look, while an unreadable one turns red.
                          kit::setStyleProperty(cases, "tone", readable ? QString() : QStringLiteral("red"));
                          // Called whether or not this backup could be read, so one bad file does
                          // not leave the rows after it at "counting…". The next job is posted
                          // only now, which keeps them one behind the other.
                          countNextAutoBackup(index + 1);
                      });
}

void SettingsDialog::restoreAutoBackup(QWidget* row) {
    const QString name = row->property(kBackupName).toString();
    const QString taken = row->property(kBackupTaken).toString();
    // Has three states: no value while the count is still to come, then true or false. That is why
    // it stays a QVariant here and is not turned into a bool at once.
    const QVariant readable = row->property(kBackupReadable);
    // Refuses only a backup known to be unreadable. One that is still being counted is let
    // through, so the user need not wait for the whole list.
    if (readable.isValid() && !readable.toBool()) {
        status()->showMessage(Kind::Err, QStringLiteral("The backup of %1 cannot be read, so it cannot be restored. "
                                                        "Your records are unchanged.")
                                             .arg(taken));
        return;
    }
    QPointer<SettingsDialog> self(this);
    // Guarded like the window itself, since the row and its button can go away while the question
    // is open.
    QPointer<QPushButton> button = row->findChild<QPushButton*>(QStringLiteral("restoreAutoBackup"));
    kit::ConfirmDialog::ask(
        parentWidget(),
        QStringLiteral("Restore the automatic backup of %1? Your current records will first be kept as a backup of "
                       "their own (it appears in this list), so this restore can be undone. Then Casevane reloads.")
            .arg(taken),
        [self, button, name](bool yes) {
            // Nothing has been changed up to this point, so saying no, or closing the window
            // first, leaves the records as they were.
            if (!self || !yes) return;
            self->runRestore(button, [name] { return store::restoreAutoBackup(name); });
        });
}

void SettingsDialog::backUp() {
    const QString dest = host::pickFolder();
    if (dest.isEmpty()) return;
    // The folder name is fixed from the time of the press and not from when the job gets its turn,
    // and both values are copied into the job.
    const QString name = host::backupFolderName(Clock::nowUtc());
    // The button stays usable: a second backup may start while one runs.
    kit::whileRunning(this, nullptr, status(),
                      QStringLiteral("Backing up… large data can take a while, but the app stays usable."),
                      host::postHost([dest, name] { return host::backupTo(dest, name); }),
                      [this](const Result<QString>& done) {
                          // On success the result holds the place the backup was written to, which
                          // is shown so the user can find it.
                          if (done)
                              status()->showMessage(Kind::Ok, QStringLiteral("Backup saved to: ") + done.value());
                          else
                              status()->showMessage(Kind::Err, QStringLiteral("Backup failed: ") + done.error());
                      });
}

void SettingsDialog::restore() {
    // The folder is chosen before the question is asked, so cancelling the picker ends the matter
    // without a warning.
    const QString src = host::pickFolder();
    if (src.isEmpty()) return;
    QPointer<SettingsDialog> self(this);
    kit::ConfirmDialog::ask(
        parentWidget(),
        QStringLiteral("Restore will overwrite your current data, templates and document snapshots with the chosen "
                       "backup. Continue?"),
        [self, src](bool yes) {
            if (!self || !yes) return;
            // The button is looked up by its name because the tab builder keeps no member for it.
            // It goes to runRestore as the button tied to the wait.
            self->runRestore(self->findChild<QPushButton*>(QStringLiteral("restoreButton")),
                             [src] { return host::restoreFrom(src); });
        });
}

// The shared end of both restores: the job passed in does the replacing, and this method looks
// after the saves, the messages and the reload around it.
void SettingsDialog::runRestore(QPushButton* button, std::function<Status()> job) {
    QPointer<SettingsDialog> self(this);
    // A reference to the store itself, since the callback uses it after this window may have
    // closed; it must not be reached through the window there.
    store::Store& store = m_context.store();
    // Nothing of the current records may be written over the restored file.
    store.holdSaves();
    // The restore ends in a reload or a release of the held saves even
    // when the dialog has closed meanwhile, so the store owns the wait.
    kit::whileRunning(&store, button, status(), QStringLiteral("Restoring…"), host::postHost(std::move(job)),
                      [self, &store, restart = m_restartInterface,
                       host = QPointer<QWidget>(parentWidget())](const Status& done) {
                          if (!done) {
                              // Done before looking at the window and regardless of it. Were it
                              // inside the test below, closing the window during a failed restore
                              // would leave later changes unsaved.
                              store.releaseSaves();
                              if (self)
                                  self->status()->showMessage(Kind::Err, QStringLiteral("Restore failed: ") + done.error());
                              return;
                          }
                          // Brings the restored records into memory before the interface is
                          // started again, so the new interface is not built on the old ones.
                          store.reloadFromFile();
                          if (self) self->status()->showMessage(Kind::Ok, QStringLiteral("Restored. Reloading…"));
                          // The timer is tied to the parent widget, not to this window, so closing
                          // the window does not cancel the restart, while losing the parent does.
                          // An empty restart function is skipped, as calling one would throw.
                          if (host && restart) QTimer::singleShot(kReloadDelayMs, host, restart);
                      });
}

// ---------- About & updates

void SettingsDialog::buildAboutTab(QWidget* page) {
    QVBoxLayout* layout = pageLayout(page);
    auto* head = new QHBoxLayout;
    head->setSpacing(14);
    auto* logo = new QLabel(page);
    logo->setObjectName(QStringLiteral("aboutLogo"));
    logo->setFixedSize(56, 56);
    logo->setAlignment(Qt::AlignCenter);
    // Drawn at 40 by 40 inside a fixed square of 56, which leaves 8 on each side when centred.
    logo->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(40, 40));
    head->addWidget(logo);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* product = textLabel(QString::fromUtf8(kProductName), "aboutName", page);
    names->addWidget(product);
    // Made without textLabel on purpose of the tags: a plain-text label would show them as
    // written, while QLabel's automatic format draws the number in bold.
    auto* version = new QLabel(QStringLiteral("Current version <b>v") + QString::fromUtf8(kVersion) +
                                   QStringLiteral("</b>"),
                               page);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setProperty("muted", true);
    names->addWidget(version);
    head->addLayout(names, 1);
    layout->addLayout(head);
    layout->addWidget(textLabel(QString::fromUtf8(kTagline), "muted", page));

    auto* maker = new QFrame(page);
    maker->setObjectName(QStringLiteral("aboutMaker"));
    auto* makerRow = new QHBoxLayout(maker);
    makerRow->setContentsMargins(12, 10, 12, 10);
    makerRow->setSpacing(10);
    auto* globe = new QLabel(maker);
    globe->setPixmap(kit::iconPixmap(QStringLiteral("globe"), kit::colours::blue, 18));
    makerRow->addWidget(globe);
    auto* link = kit::makeButton(kMakerName, QStringLiteral("makerLink"), kit::Variant::Plain, maker);
    link->setProperty("link", true);
    link->setToolTip(kMakerSite);
    // Opening the page is posted as a job like the other host calls, and its result is not used.
    // The site is a constant of this source, so the job needs nothing from the window.
    connect(link, &QPushButton::clicked, this, [] { (void)host::postHost([] { return host::openUrl(kMakerSite); }); });
    makerRow->addWidget(link);
    makerRow->addStretch(1);
    layout->addWidget(maker);

    auto* updateRow = new QHBoxLayout;
    updateRow->setSpacing(10);
    m_checkUpdate = kit::makeButton(QStringLiteral("Check for updates"), QStringLiteral("checkUpdateButton"),
                                    kit::Variant::Secondary, page, QStringLiteral("refresh"));
    connect(m_checkUpdate, &QPushButton::clicked, this, &SettingsDialog::checkForUpdate);
    updateRow->addWidget(m_checkUpdate);
    m_updateMessage = new QLabel(page);
    m_updateMessage->setObjectName(QStringLiteral("updateMessage"));
    // The message comes from the update check, so it is shown as plain text and not read as
    // markup.
    m_updateMessage->setTextFormat(Qt::PlainText);
    m_updateMessage->setWordWrap(true);
    m_updateMessage->hide();
    updateRow->addWidget(m_updateMessage, 1);
    m_download = kit::makeButton(QStringLiteral("Download"), QStringLiteral("downloadButton"), kit::Variant::Amber, page);
    // The address is copied into the job when the button is pressed. The job therefore does not
    // reach back into the window, and a later check cannot change what it opens.
    connect(m_download, &QPushButton::clicked, this, [this] {
        (void)host::postHost([url = m_downloadUrl] { return host::openUrl(url); });
    });
    // Hidden until checkForUpdate finds something to download, as there is no address before that.
    m_download->hide();
    updateRow->addWidget(m_download);
    layout->addLayout(updateRow);
    layout->addStretch(1);
    auto* rights = textLabel(QStringLiteral("© %1 %2. All rights reserved.").arg(Clock::today().year()).arg(kMakerName),
                             "hint", page);
    rights->setObjectName(QStringLiteral("aboutRights"));
    layout->addWidget(rights);
}

void SettingsDialog::checkForUpdate() {
    m_checkUpdate->setText(QStringLiteral("Checking…"));
    // The outcome of an earlier check is taken away first, so an old message or download button
    // does not stand beside a check that is still running.
    m_updateMessage->hide();
    m_download->hide();
    // The button's icon turns while the check runs.
    auto* spin = new QVariantAnimation(m_checkUpdate);
    spin->setStartValue(0.0);
    spin->setEndValue(360.0);
    // One full turn takes 900 milliseconds, and a loop count of -1 repeats it until it is stopped;
    // the equal look of 0 and 360 degrees makes the repeat seamless.
    spin->setDuration(900);
    spin->setLoopCount(-1);
    // Kept to be put back at the end, because the animation replaces the button's icon with each
    // frame.
    const QIcon resting = m_checkUpdate->icon();
    // Every frame is turned from this one picture. Turning the previous frame again would blur it
    // a little more each time.
    const QPixmap still = resting.pixmap(m_checkUpdate->iconSize());
    connect(spin, &QVariantAnimation::valueChanged, m_checkUpdate, [this, still](const QVariant& angle) {
        QPixmap turned(still.size());
        turned.setDevicePixelRatio(still.devicePixelRatio());
        // A new pixmap starts with undefined contents, so it has to be cleared before drawing, or
        // stray pixels would show around the turned icon.
        turned.fill(Qt::transparent);
        QPainter painter(&turned);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter works in device-independent units here: a picture of 36 pixels at a ratio of
        // 2 measures 18, so its centre is at 9 and not at 18.
        const QSizeF size = still.deviceIndependentSize();
        // Rotation goes round the origin, so the origin is moved to the centre first, and the
        // picture is then drawn half its size up and to the left. Without this it would swing
        // round its corner.
        painter.translate(size.width() / 2, size.height() / 2);
        painter.rotate(angle.toDouble());
        painter.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), still);
        m_checkUpdate->setIcon(QIcon(turned));
    });
    // The animation deletes itself once stopped, so the callback below holds it through a QPointer
    // and not through the bare pointer.
    spin->start(QAbstractAnimation::DeleteWhenStopped);
    kit::whileRunning(this, m_checkUpdate, nullptr, QString(), online::checkForUpdate(*m_client),
                      [this, resting, spin = QPointer<QVariantAnimation>(spin)](const online::UpdateCheck& check) {
                          // Stopped before the icon is put back; a further frame after that would
                          // replace the resting icon with a turned one.
                          if (spin) spin->stop();
                          m_checkUpdate->setIcon(resting);
                          m_checkUpdate->setText(QStringLiteral("Check for updates"));
                          const bool available = check.kind == online::UpdateCheck::Kind::Available;
                          kit::setStyleProperty(m_updateMessage, "tone",
                                                available ? QStringLiteral("amber") : QString());
                          m_updateMessage->setText(check.message);
                          m_updateMessage->show();
                          // Stored for the download button, whose handler reads it at the time of
                          // the press. Each check replaces it, so an address from an earlier one
                          // does not linger.
                          m_downloadUrl = check.url;
                          // Needs both an available update and an address. An update announced
                          // without an address still shows its message, but offers no button that
                          // would open nothing.
                          m_download->setVisible(available && !check.url.isEmpty());
                      });
}

// The restart function is moved into the window, which hands a copy to each restore; it is called
// only after a restore has succeeded.
SettingsDialog* openSettings(ShellContext& context, std::function<void()> restartInterface) {
    auto* dialog = new SettingsDialog(context, std::move(restartInterface));
    dialog->open();
    return dialog;
}

}  // namespace casevane::ui
