/*
 * Puts a case's own data on one page and writes the user's changes into the editor's working copy.
 * The constructor builds the widgets once, without case values; load() then copies the working
 * case into them and builds the parts that depend on it. An edit takes the opposite path: a
 * handler writes through editor().edit() and then tells the editor with edited(). Filing and
 * amending are left to the editor, whose state decides in load() and applyLocks() what is shown
 * and what is locked. Several choices are matched to records by position, so each list of ids must
 * keep the order of its entries.
 */
#include "ui/case_editor/details_tab.h"

#include "documents/template_catalogue.h"
#include "format/dates.h"
#include "practice/advocates.h"
#include "practice/case_linking.h"
#include "store/store.h"
#include "ui/case_editor/case_editor.h"
#include "ui/kit/form_grid.h"
#include "ui/kit/suggest.h"
#include "ui/kit/theme.h"
#include "ui/kit/variant.h"

#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

using Field = kit::FormField;
using Kind = kit::StatusStrip::Kind;

// Stands in for an empty value in the amendment history, so that a change from or to nothing still
// shows something on both sides of the arrow.
const QString kDash = QStringLiteral("\u2014");

// The chosen text itself is what onCaseEdited() writes to the case's status, so these words are
// stored data as well as labels. Rewording one does not change the cases that already hold the old
// text.
const QStringList& statuses() {
    static const QStringList list{QStringLiteral("Open"),     QStringLiteral("Pending"),
                                  QStringLiteral("Reserved for Orders"), QStringLiteral("Disposed"),
                                  QStringLiteral("Appeal"),   QStringLiteral("Closed")};
    return list;
}

// The fields of the case and client sections that are the case's identity.
const QStringList& identityKeys() {
    // applyLocks() finds the grid of each key by its prefix: a key that starts with "client" must
    // be a field of m_client, and the others must be fields of m_case.
    static const QStringList keys{QStringLiteral("caseNo"), QStringLiteral("year"), QStringLiteral("docType"),
                                  QStringLiteral("clientName"), QStringLiteral("clientAddress")};
    return keys;
}

// Null when the input is not a line edit, so the key must be that of a Line field in this grid.
// choiceOf() asks the same of Choice fields.
QLineEdit* lineOf(kit::FormGrid* grid, const QString& key) { return qobject_cast<QLineEdit*>(grid->input(key)); }
QComboBox* choiceOf(kit::FormGrid* grid, const QString& key) { return qobject_cast<QComboBox*>(grid->input(key)); }

// A timestamp's local date ("05 Mar 2026") and, when asked, its local time ("14:05").
QString localStamp(const QString& iso, bool withTime) {
    // The change to local time comes before the date is taken, because it can move the day:
    // 2026-03-05T20:00:00Z at UTC+5:30 is 01:30 on 06 Mar 2026.
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime();
    // Text that does not parse as a timestamp, an empty one included, is shown just as it was
    // stored.
    if (!at.isValid()) return iso;
    const QString day = format::displayDate(format::isoDate(at.date()));
    return withTime ? day + QStringLiteral(" ") + at.time().toString(QStringLiteral("HH:mm")) : day;
}

// For values that go into rich text: characters such as < and & must show as typed and not be read
// as markup.
QString escaped(const QString& text) { return text.isEmpty() ? kDash : text.toHtmlEscaped(); }

QFrame* banner(const QString& tone, const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // The tone is kept as a dynamic property, which a Qt style sheet can match on.
    frame->setProperty("banner", tone);
    return frame;
}

QLabel* bannerText(const QString& html, const QString& name, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setObjectName(name);
    // Set outright, so that Qt does not guess the format from the text. Whatever a caller puts in
    // is therefore read as markup.
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Adds the sections in the order they have on the page. The suggestion lists for courts and
// clients are taken from the records here, once, whereas the advocate and saved client choices are
// filled again on each load().
DetailsTab::DetailsTab(CaseEditor& editor, QWidget* parent) : CaseEditorTab(editor, parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    // Needs the layout to be installed on this widget already, since it fetches it through
    // layout(). Coming first puts the banners above the sections.
    buildBanners();

    const store::RecordSet& records = editor.store().recordSet();

    // Case
    layout->addWidget(section(QStringLiteral("Case")));
    QStringList titles;
    for (const documents::TemplateDef& def : documents::allTemplates()) {
        // Ids and titles are appended in the same pass, so entry n of the document type choice
        // belongs to m_templateIds[n].
        m_templateIds.append(def.id);
        titles.append(def.title);
    }
    // The advocate choice gets no options here; fillAdvocates() supplies them, because its first
    // entry names the current default advocate.
    m_case = new kit::FormGrid(
        3,
        {
            Field{QStringLiteral("caseNo"), QStringLiteral("Case / CRL.M.P. No.")},
            Field{QStringLiteral("year"), QStringLiteral("Year")},
            Field{QStringLiteral("docType"), QStringLiteral("Document type"), Field::Control::Choice, 1, false, {}, {},
                  titles},
            Field{QStringLiteral("court"), QStringLiteral("Court"), Field::Control::Line, 1, false,
                  QStringLiteral("Type or pick a court\u2026")},
            Field{QStringLiteral("status"), QStringLiteral("Status"), Field::Control::Choice, 1, false, {}, {},
                  statuses()},
            Field{QStringLiteral("advocate"), QStringLiteral("Advocate on record"), Field::Control::Choice},
        },
        this);
    QStringList courts;
    for (const store::Court& court : records.courts) courts.append(court.name);
    kit::suggest(lineOf(m_case, QStringLiteral("court")), courts);
    // Text that a completer puts in does not raise QLineEdit's textEdited, so a pick from the
    // suggestions is wired to the same handler as typing.
    connect(lineOf(m_case, QStringLiteral("court"))->completer(), qOverload<const QString&>(&QCompleter::activated),
            this, [this] { onCaseEdited(QStringLiteral("court")); });
    connect(m_case, &kit::FormGrid::edited, this, &DetailsTab::onCaseEdited);
    layout->addWidget(m_case);

    // Client
    m_savedClient = new QComboBox(this);
    m_savedClient->setObjectName(QStringLiteral("savedClient"));
    m_savedClient->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_savedClient->setMinimumContentsLength(22);
    m_savedClientNames = new QStringListModel(this);
    m_savedClient->setModel(m_savedClientNames);
    layout->addWidget(section(QStringLiteral("Client"), nullptr, m_savedClient));
    // The signal comes only from a choice made by the user, so setting the index in
    // fillSavedClients() does not land here. Entry 0 is the prompt and passes null; entry 3 is
    // clients[2]. The client fields and the "linked" label are then read back from the working
    // copy, since pickClient() changes the case and not the widgets.
    connect(m_savedClient, &QComboBox::activated, this, [this](int index) {
        const QList<store::Client>& clients = this->editor().store().recordSet().clients;
        practice::pickClient(this->editor().edit(), index > 0 && index <= clients.size() ? &clients[index - 1] : nullptr);
        fillClientFields();
        updateLabels();
        this->editor().edited();
    });
    m_client = new kit::FormGrid(
        3,
        {
            Field{QStringLiteral("clientName"), QStringLiteral("Client name"), Field::Control::Line, 1, false,
                  QStringLiteral("Type or pick a client\u2026")},
            Field{QStringLiteral("clientMobile"), QStringLiteral("Mobile")},
            Field{QStringLiteral("clientEmail"), QStringLiteral("Email")},
            Field{QStringLiteral("clientAddress"), QStringLiteral("Address"), Field::Control::Box, 2, true},
        },
        this);
    QStringList clients;
    for (const store::Client& client : records.clients) clients.append(client.name);
    kit::suggest(lineOf(m_client, QStringLiteral("clientName")), clients);
    // As with the court, a name picked from the suggestions is handled like one that was typed.
    connect(lineOf(m_client, QStringLiteral("clientName"))->completer(),
            qOverload<const QString&>(&QCompleter::activated), this,
            [this] { onClientEdited(QStringLiteral("clientName")); });
    connect(m_client, &kit::FormGrid::edited, this, &DetailsTab::onClientEdited);
    layout->addWidget(m_client);

    // Particulars
    m_loadSample = kit::makeButton(QStringLiteral("Load sample"), QStringLiteral("loadSample"), kit::Variant::Plain, this);
    connect(m_loadSample, &QPushButton::clicked, this, &DetailsTab::loadSample);
    layout->addWidget(section(QStringLiteral("Particulars"), &m_particularsTitle, m_loadSample));
    // A fixed place in the page for the particulars. The grid inside is deleted and made again for
    // another template, while this layout stays between the heading and the history.
    m_particularsBox = new QVBoxLayout;
    m_particularsBox->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_particularsBox);

    // Amendment history
    m_history = new QWidget(this);
    m_history->setObjectName(QStringLiteral("amendmentHistory"));
    auto* history = new QVBoxLayout(m_history);
    history->setContentsMargins(0, 0, 0, 0);
    history->addWidget(section(QStringLiteral("Amendment history"), &m_historyTitle));
    m_historyBox = new QVBoxLayout;
    m_historyBox->setSpacing(8);
    history->addLayout(m_historyBox);
    layout->addWidget(m_history);

    // Notes
    layout->addWidget(section(QStringLiteral("Notes")));
    m_notes = new kit::FormGrid({Field{QStringLiteral("notes"), QString(), Field::Control::Box, 2, true}}, this);
    // The grid has a single field, so the key that comes with the signal is not needed.
    connect(m_notes, &kit::FormGrid::edited, this, [this] {
        this->editor().edit().notes = m_notes->value(QStringLiteral("notes"));
        this->editor().edited();
    });
    layout->addWidget(m_notes);
    layout->addStretch(1);
}

// A caller that must change the heading later passes titleLabel and gets the label back through
// it, as the particulars and the history do. A null right leaves the heading without a widget
// beside it.
QWidget* DetailsTab::section(const QString& title, QLabel** titleLabel, QWidget* right) {
    return sectionHead(this, title, right ? QList<QWidget*>{right} : QList<QWidget*>(), titleLabel);
}

// Makes all three banners up front. Their buttons only ask the editor to act; which banner shows
// is settled in load() from the editor's state, not in the click handlers.
void DetailsTab::buildBanners() {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());

    m_draftBanner = banner(QStringLiteral("blue"), QStringLiteral("draftBanner"), this);
    auto* draft = new QHBoxLayout(m_draftBanner);
    draft->setContentsMargins(14, 10, 14, 10);
    draft->addWidget(bannerText(QStringLiteral("Draft \u2014 not yet filed. Prepare the petition freely. Once you "
                                               "submit to court and receive the <b>case number</b>, record it and "
                                               "mark the case as filed to lock its identity."),
                                QStringLiteral("draftText"), m_draftBanner),
                     1);
    QPushButton* markFiled =
        kit::makeButton(QStringLiteral("Mark as filed"), QStringLiteral("markFiled"), kit::Variant::Primary, m_draftBanner);
    connect(markFiled, &QPushButton::clicked, this, [this] { editor().markFiled(); });
    draft->addWidget(markFiled);
    layout->addWidget(m_draftBanner);

    m_filedBanner = banner(QStringLiteral("green"), QStringLiteral("filedBanner"), this);
    auto* filed = new QHBoxLayout(m_filedBanner);
    filed->setContentsMargins(14, 10, 14, 10);
    // Left empty until load(), which knows the filing date.
    m_filedText = bannerText(QString(), QStringLiteral("filedText"), m_filedBanner);
    filed->addWidget(m_filedText, 1);
    QPushButton* amend = kit::makeButton(QStringLiteral("Amend / correct"), QStringLiteral("amendCase"),
                                         kit::Variant::Plain, m_filedBanner, QStringLiteral("pencil"));
    connect(amend, &QPushButton::clicked, this, [this] { editor().startAmendment(); });
    filed->addWidget(amend);
    layout->addWidget(m_filedBanner);

    m_amendBanner = banner(QStringLiteral("amber"), QStringLiteral("amendBanner"), this);
    auto* amending = new QVBoxLayout(m_amendBanner);
    amending->setContentsMargins(14, 10, 14, 10);
    amending->addWidget(bannerText(QStringLiteral("<b>Amending a filed case \u2014 locked fields are editable below</b>"),
                                   QStringLiteral("amendTitle"), m_amendBanner));
    auto* row = new QHBoxLayout;
    m_reason = new QLineEdit(m_amendBanner);
    m_reason->setObjectName(QStringLiteral("amendReason"));
    m_reason->setPlaceholderText(QStringLiteral("Reason for this correction (e.g. court noted spelling of petitioner's name)"));
    // textEdited reports typing only, so the setText() in load() does not send the reason back to
    // the editor.
    connect(m_reason, &QLineEdit::textEdited, this, [this](const QString& text) { editor().setAmendmentReason(text); });
    row->addWidget(m_reason, 1);
    QPushButton* cancel = kit::makeButton(QStringLiteral("Cancel"), QStringLiteral("cancelAmendment"),
                                          kit::Variant::Secondary, m_amendBanner);
    connect(cancel, &QPushButton::clicked, this, [this] { editor().cancelAmendment(); });
    row->addWidget(cancel);
    QPushButton* saveCorrection = kit::makeButton(QStringLiteral("Save correction"), QStringLiteral("saveAmendment"),
                                                  kit::Variant::Amber, m_amendBanner);
    connect(saveCorrection, &QPushButton::clicked, this, [this] { editor().saveAmendment(); });
    row->addWidget(saveCorrection);
    amending->addLayout(row);
    layout->addWidget(m_amendBanner);
}

// Can be called again at any time to bring the page in line with the working copy.
// buildParticulars() must come before applyLocks(), which walks the particulars grid and its party
// buttons and would find no grid on the first load.
void DetailsTab::load() {
    const store::Case& c = editor().working();
    const bool filed = editor().isFiled();
    const bool amending = editor().isAmending();
    // A draft shows the first banner and a filed case the second. Once an amendment starts, filed
    // && !amending turns false and the third takes the place of the second.
    m_draftBanner->setVisible(!filed);
    m_filedBanner->setVisible(filed && !amending);
    m_amendBanner->setVisible(amending);
    // Without a filing time the empty string passes through localStamp() unchanged, and the banner
    // simply has no date in it.
    if (filed)
        m_filedText->setText(QStringLiteral("Filed on <b>") + localStamp(c.filedAt.value_or(QString()), false) +
                             QStringLiteral("</b> \u00b7 identity locked. Corrections are recorded as amendments."));
    m_reason->setText(editor().amendmentReason());

    m_case->setValue(QStringLiteral("caseNo"), c.caseNo);
    m_case->setValue(QStringLiteral("year"), c.year);
    const documents::TemplateDef& def = documents::findTemplate(c.docType);
    m_case->setValue(QStringLiteral("docType"), def.title);
    // The index is set by id after the title, so the entry is the right one even if two templates
    // share a title. An id that is not in the list gives -1, which qMax raises to the first entry.
    choiceOf(m_case, QStringLiteral("docType"))->setCurrentIndex(int(qMax(qsizetype(0), m_templateIds.indexOf(def.id))));
    m_case->setValue(QStringLiteral("court"), c.court);
    m_case->setValue(QStringLiteral("status"), c.status);
    fillAdvocates();
    fillSavedClients();
    fillClientFields();
    m_notes->setValue(QStringLiteral("notes"), c.notes);

    buildParticulars();
    buildHistory();
    applyLocks();
    updateLabels();
}

// Empties and refills the choice and m_advocateIds together. The ids leave out the "Firm default"
// entry, so entry n of the choice belongs to m_advocateIds[n - 1].
void DetailsTab::fillAdvocates() {
    const store::Case& c = editor().working();
    QComboBox* choice = choiceOf(m_case, QStringLiteral("advocate"));
    choice->clear();
    m_advocateIds.clear();
    const store::Advocate* firm = practice::defaultAdvocate(editor().store());
    choice->addItem(firm ? QStringLiteral("Firm default (") + firm->name + QLatin1Char(')') : QStringLiteral("Firm default"));
    for (const store::Advocate& advocate : editor().store().recordSet().advocates) {
        choice->addItem(advocate.name);
        m_advocateIds.append(advocate.id);
    }
    // An advocate found at position 2 selects entry 3. No advocate, or an id that the records do
    // not hold, gives -1 and shows "Firm default"; the case itself is not changed by this.
    const qsizetype at = c.advocateId ? m_advocateIds.indexOf(*c.advocateId) : -1;
    choice->setCurrentIndex(at < 0 ? 0 : int(at) + 1);
}

void DetailsTab::fillSavedClients() {
    const store::Case& c = editor().working();
    // A practice may hold thousands of clients: the names go in as one list.
    QStringList names{QStringLiteral("\u2014 Use saved client \u2014")};
    // Stays on the prompt unless the case's client id matches a record. The prompt takes entry 0,
    // so clients[4] is entry 5.
    int current = 0;
    const QList<store::Client>& clients = editor().store().recordSet().clients;
    for (qsizetype i = 0; i < clients.size(); ++i) {
        names.append(clients[i].name);
        if (c.clientId && *c.clientId == clients[i].id) current = int(i) + 1;
    }
    // Replacing the list disturbs the current choice, so the index is set afterwards.
    m_savedClientNames->setStringList(names);
    m_savedClient->setCurrentIndex(current);
}

// Kept apart from load() so that picking a saved client can refresh these four fields without
// touching the rest of the page.
void DetailsTab::fillClientFields() {
    const store::Case& c = editor().working();
    m_client->setValue(QStringLiteral("clientName"), c.clientName);
    m_client->setValue(QStringLiteral("clientMobile"), c.clientMobile);
    m_client->setValue(QStringLiteral("clientEmail"), c.clientEmail);
    m_client->setValue(QStringLiteral("clientAddress"), c.clientAddress);
}

// Shows the particulars of the working case's template, either by refreshing the grid that is
// there or by building another. A new grid starts with its fields unlocked and its party buttons
// unsorted by state, so a caller that may have changed the template must run applyLocks() next.
void DetailsTab::buildParticulars() {
    const store::Case& c = editor().working();
    const documents::TemplateDef& def = documents::findTemplate(c.docType);
    m_particularsTitle->setText(QStringLiteral("Particulars for ") + def.title);
    // The same template needs new values only. Keeping the grid also keeps the focus and the tab
    // order.
    if (m_particulars && m_particularsType == def.id) {
        for (const QString& key : m_particulars->keys()) m_particulars->setValue(key, c.parties.value(key));
        return;
    }
    // The pickers and save links go with the grid they sit in, so both lists must be emptied too,
    // or applyLocks() would reach for deleted widgets. On the first call the pointer is null and
    // the delete does nothing.
    delete m_particulars;
    m_partyPicks.clear();
    m_partySaves.clear();
    m_particularsType = def.id;
    QList<Field> fields;
    for (const documents::TemplateField& f : documents::particularFields(def)) {
        Field field{f.name, f.label};
        if (f.multiline) {
            field.control = Field::Control::Box;
            field.lines = 2;
            field.wide = true;
        }
        fields.append(field);
    }
    m_particulars = new kit::FormGrid(3, fields, this);
    m_particulars->setObjectName(QStringLiteral("particulars"));
    // Every party field picks from the same list of names.
    QStringList partyNames{QStringLiteral("pick party\u2026")};
    for (const store::Party& party : editor().store().recordSet().parties) partyNames.append(party.name);
    // One model serves all the pickers, so the names are held once. The grid is its parent, and
    // the two are deleted together.
    auto* partyModel = new QStringListModel(partyNames, m_particulars);
    for (const Field& field : fields) {
        if (!documents::partyFields().contains(field.key)) continue;
        auto* pick = new QComboBox;
        pick->setObjectName(QStringLiteral("pickParty_") + field.key);
        pick->setProperty("smallChoice", true);
        // Sized by a few letters, not by measuring every name.
        pick->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        pick->setMinimumContentsLength(12);
        pick->setModel(partyModel);
        // The picker works like a menu: it goes back to its prompt at once, and setCurrentIndex()
        // does not raise activated, so this does not run twice. The key is captured by value
        // because the loop variable is gone by the time of the click.
        connect(pick, &QComboBox::activated, this, [this, pick, key = field.key](int index) {
            const QList<store::Party>& all = editor().store().recordSet().parties;
            pick->setCurrentIndex(0);
            // Entry 1 is all[0]. The party list is read at the moment of the choice, so the upper
            // bound guards against a list shorter than the one the picker shows.
            if (index < 1 || index > all.size()) return;
            practice::pickParty(editor().edit(), key, all[index - 1]);
            // pickParty() writes to the case, so the field is read back from the working copy.
            m_particulars->setValue(key, editor().working().parties.value(key));
            editor().edited();
        });
        m_particulars->addToCaption(field.key, pick);
        m_partyPicks.append(pick);

        auto* save = new QPushButton(QStringLiteral("save"));
        // The key in the object name is how the tab order loop below finds this button again; the
        // picker is named on the same plan.
        save->setObjectName(QStringLiteral("saveParty_") + field.key);
        save->setProperty("linkButton", true);
        save->setFlat(true);
        save->setCursor(Qt::PointingHandCursor);
        save->setToolTip(QStringLiteral("Save as reusable party"));
        connect(save, &QPushButton::clicked, this, [this, key = field.key] {
            // Without a message, neither the status strip nor the editor's edited state is
            // touched.
            if (const std::optional<QString> message = practice::saveRoleAsParty(editor().store(), editor().edit(), key)) {
                editor().showStatus(Kind::Ok, *message);
                editor().edited();
            }
        });
        m_particulars->addToCaption(field.key, save);
        m_partySaves.append(save);
    }
    // In a new grid the values go in before the edited signal is connected, so filling it cannot
    // come back as typing.
    for (const QString& key : m_particulars->keys()) m_particulars->setValue(key, c.parties.value(key));
    connect(m_particulars, &kit::FormGrid::edited, this, &DetailsTab::onParticularEdited);
    m_particularsBox->addWidget(m_particulars);

    // Tab goes down the page: the particulars (a party field's choice and link
    // before its text) sit between "Load sample" and the notes.
    QWidget* previous = m_loadSample;
    // Links one pair and moves on, so the order of the calls is the tab order. It has to be laid
    // again for each new grid, because widgets made later join the end of Qt's focus chain, behind
    // the notes.
    const auto follow = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const QString& key : m_particulars->keys()) {
        if (auto* pick = m_particulars->findChild<QComboBox*>(QStringLiteral("pickParty_") + key)) follow(pick);
        if (auto* save = m_particulars->findChild<QPushButton*>(QStringLiteral("saveParty_") + key)) follow(save);
        follow(m_particulars->input(key));
    }
    follow(m_notes->input(QStringLiteral("notes")));
}

// Throws the entries away and builds them again from the working copy. It depends on no other step
// of load(), which lets storedChangeApplied() call it alone.
void DetailsTab::buildHistory() {
    const QList<store::Amendment> amendments = editor().working().amendments.value_or(QList<store::Amendment>());
    m_history->setVisible(!amendments.isEmpty());
    m_historyTitle->setText(QStringLiteral("Amendment history (") + QString::number(amendments.size()) +
                            QLatin1Char(')'));
    // takeAt() only detaches the item from the layout; the label and the item that held it each
    // have to be deleted.
    while (QLayoutItem* item = m_historyBox->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // These are opening tags only, and the loop below closes them. A year corrected from 2025 to
    // 2026 reads "Year: 2025 → 2026", with 2025 struck out in red and 2026 in green.
    const QString struck = QStringLiteral("<s style=\"color:%1\">").arg(kit::colours::red.name());
    const QString added = QStringLiteral("<span style=\"color:%1\">").arg(kit::colours::green.name());
    for (const store::Amendment& amendment : amendments) {
        QString html = QStringLiteral("<b>") + localStamp(amendment.at, true) + QStringLiteral("</b> &nbsp;<i>\u201c") +
                       amendment.reason.toHtmlEscaped() + QStringLiteral("\u201d</i>");
        for (const store::Change& change : amendment.changes)
            html += QStringLiteral("<br>") + change.label.toHtmlEscaped() + QStringLiteral(": ") + struck +
                    escaped(change.from) + QStringLiteral("</s> \u2192 ") + added + escaped(change.to) +
                    QStringLiteral("</span>");
        auto* entry = new QLabel(html, m_history);
        entry->setObjectName(QStringLiteral("amendmentEntry"));
        entry->setTextFormat(Qt::RichText);
        entry->setWordWrap(true);
        m_historyBox->addWidget(entry);
    }
}

// Two conditions are at work. While a filed case is being amended it is still filed but no longer
// locked: the identity fields, the particulars, "Load sample" and the save links open up, while
// the saved client choice and the party pickers stay hidden.
void DetailsTab::applyLocks() {
    const bool locked = editor().isLocked();
    const bool filed = editor().isFiled();
    for (const QString& key : identityKeys()) {
        kit::FormGrid* grid = key.startsWith(QStringLiteral("client")) ? m_client : m_case;
        grid->setLocked(key, locked);
    }
    for (const QString& key : m_particulars->keys()) m_particulars->setLocked(key, locked);
    m_savedClient->setVisible(!filed);
    m_loadSample->setVisible(!locked);
    const bool anyParty = !editor().store().recordSet().parties.isEmpty();
    // With no stored parties a picker would offer nothing but its prompt, so it is hidden then as
    // well.
    for (QComboBox* pick : m_partyPicks) pick->setVisible(!filed && anyParty);
    for (QPushButton* save : m_partySaves) save->setVisible(!locked);
}

// Shows in the captions whether court and client are tied to a record. Has to run after each step
// that can set or drop such a link.
void DetailsTab::updateLabels() {
    const store::Case& c = editor().working();
    m_case->setLabel(QStringLiteral("docType"), editor().isAmending() ? QStringLiteral("Document type \u00b7 amending")
                                                                      : QStringLiteral("Document type"));
    // The id may be absent or present but empty; both count as not linked.
    const bool courtLinked = c.courtId && !c.courtId->isEmpty();
    m_case->setLabel(QStringLiteral("court"), courtLinked ? QStringLiteral("Court \u00b7 linked") : QStringLiteral("Court"));
    const bool clientLinked = c.clientId && !c.clientId->isEmpty();
    m_client->setLabel(QStringLiteral("clientName"),
                       clientLinked ? QStringLiteral("Client name \u00b7 linked") : QStringLiteral("Client name"));
}

// Writes one field of the case, chosen by its key. Court text goes through practice::typeCourt()
// with the whole case, as the link to a court record can change along with the name.
void DetailsTab::onCaseEdited(const QString& key) {
    store::Case& c = editor().edit();
    const QString value = m_case->value(key);
    if (key == QLatin1String("caseNo")) {
        c.caseNo = value;
    } else if (key == QLatin1String("year")) {
        c.year = value;
    } else if (key == QLatin1String("docType")) {
        // Returns early because onDocTypeChosen() reports the edit itself. It works by index, as
        // the grid's value is the title and not the id.
        onDocTypeChosen(choiceOf(m_case, key)->currentIndex());
        return;
    } else if (key == QLatin1String("court")) {
        practice::typeCourt(editor().store(), c, value);
        updateLabels();
    } else if (key == QLatin1String("status")) {
        c.status = value;
    } else if (key == QLatin1String("advocate")) {
        const int index = choiceOf(m_case, key)->currentIndex();
        // Entry 2 stores m_advocateIds[1]. Entry 0 clears the id, which fillAdvocates() shows as
        // "Firm default".
        if (index > 0 && index <= m_advocateIds.size())
            c.advocateId = m_advocateIds[index - 1];
        else
            c.advocateId.reset();
    }
    editor().edited();
}

// The name goes through practice::typeClientName() because it can affect the link to a saved
// client, hence the new label. The other fields are plain copies.
void DetailsTab::onClientEdited(const QString& key) {
    store::Case& c = editor().edit();
    const QString value = m_client->value(key);
    if (key == QLatin1String("clientName")) {
        practice::typeClientName(editor().store(), c, value);
        updateLabels();
    } else if (key == QLatin1String("clientMobile")) {
        c.clientMobile = value;
    } else if (key == QLatin1String("clientEmail")) {
        c.clientEmail = value;
    } else if (key == QLatin1String("clientAddress")) {
        c.clientAddress = value;
    }
    editor().edited();
}

// The key is the template field's name, the same one under which buildParticulars() reads the
// value back.
void DetailsTab::onParticularEdited(const QString& key) {
    editor().edit().parties.set(key, m_particulars->value(key));
    editor().edited();
}

void DetailsTab::onDocTypeChosen(int index) {
    // A choice with nothing selected has index -1; it is dropped before the working copy is
    // touched.
    if (index < 0 || index >= m_templateIds.size()) return;
    // The values typed for the old template's fields stay in the particulars.
    editor().edit().docType = m_templateIds[index];
    // Reads the template from the working copy, so the new type has to be stored first. The locks
    // follow because the grid's widgets are new.
    buildParticulars();
    applyLocks();
    editor().edited();
}

// Sample values replace what was typed under the same keys, except for keys listed in
// documents::autoFields(). The case's other particulars are left as they are.
void DetailsTab::loadSample() {
    const documents::TemplateDef& def = documents::findTemplate(editor().working().docType);
    store::Case& c = editor().edit();
    for (const auto& [key, value] : def.sample)
        if (!documents::autoFields().contains(key)) c.parties.set(key, value);
    // The template has not changed, so this refreshes the values in the grid already there, and
    // the locks need no second pass.
    buildParticulars();
    editor().edited();
}

}  // namespace casevane::ui
