#include "ui/directory/directory_page.h"

#include "practice/advocates.h"
#include "store/store.h"
#include "ui/directory/directory_cards.h"
#include "ui/directory/directory_editor.h"
#include "ui/kit/empty_state.h"
#include "ui/kit/section_header.h"
#include "ui/search/case_summary_dialog.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

QString pageIcon(DirectoryKind kind) { return directoryWords(kind).pageId; }

}  // namespace

DirectoryPage::DirectoryPage(DirectoryKind kind, ShellContext& context, QWidget* parent)
    : Page(parent), m_kind(kind), m_context(context) {
    const DirectoryWords& words = directoryWords(kind);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("pageContent"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(16);

    m_header = new kit::SectionHeader(pageIcon(kind), words.title, content);
    QPushButton* add = m_header->addButton(QStringLiteral("New ") + words.singular,
                                           QStringLiteral("newRecordButton"),
                                           kind == DirectoryKind::Parties ? QStringLiteral("purple")
                                                                         : QStringLiteral("primary"),
                                           QStringLiteral("plus"));
    connect(add, &QPushButton::clicked, this, [this] { openEditor(QString()); });
    layout->addWidget(m_header);

    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("directorySearch"));
    m_search->setProperty("searchField", true);
    m_search->setPlaceholderText(words.placeholder);
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &DirectoryPage::fillCards);
    layout->addWidget(m_search);

    m_gridHost = new QWidget(content);
    m_gridHost->setObjectName(QStringLiteral("cardGrid"));
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(14);
    for (int c = 0; c < words.cardColumns; ++c) m_grid->setColumnStretch(c, 1);
    layout->addWidget(m_gridHost);
    m_empty = new kit::EmptyState(words.emptyText, content);
    layout->addWidget(m_empty);
    layout->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    refresh();
}

void DirectoryPage::refresh() {
    const store::RecordSet& records = m_context.store.recordSet();
    int total = 0;
    switch (m_kind) {
    case DirectoryKind::Clients: total = int(records.clients.size()); break;
    case DirectoryKind::Parties: total = int(records.parties.size()); break;
    case DirectoryKind::Courts: total = int(records.courts.size()); break;
    case DirectoryKind::Advocates: total = int(records.advocates.size()); break;
    }
    m_header->setSubtitle(directorySubtitle(m_kind, total));
    fillCards();
}

void DirectoryPage::fillCards() {
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown.clear();
    const store::Store& store = m_context.store;
    const store::RecordSet& records = store.recordSet();
    const QString query = m_search->text();
    const int columns = directoryWords(m_kind).cardColumns;
    auto place = [&](kit::Card* card, const QString& id) {
        const int index = int(m_shown.size());
        m_grid->addWidget(card, index / columns, index % columns);
        m_shown.append(id);
    };
    auto editorFor = [this](const QString& id) { return [this, id] { openEditor(id); }; };

    switch (m_kind) {
    case DirectoryKind::Clients:
        for (const store::Client& r : records.clients)
            if (matchesDirectorySearch({r.name, r.mobile, r.email}, query))
                place(clientCard(store, r, editorFor(r.id)), r.id);
        break;
    case DirectoryKind::Parties: {
        auto openCase = [this](const QString& caseId) {
            // Until the case editor exists a party's case opens as its summary;
            // the page redraws when it closes.
            auto* summary = new CaseSummaryDialog(m_context.dialogHost, m_context.store.recordSet(), caseId);
            connect(summary, &kit::OverlayDialog::finished, this, [this](bool saved) {
                if (saved) refresh();
            });
            summary->open();
        };
        for (const store::Party& r : records.parties)
            if (matchesDirectorySearch({r.name, r.description, r.mobile}, query))
                place(partyCard(store, r, editorFor(r.id), openCase), r.id);
        break;
    }
    case DirectoryKind::Courts:
        for (const store::Court& r : records.courts)
            if (matchesDirectorySearch({r.name, r.address}, query))
                place(courtCard(store, r, editorFor(r.id)), r.id);
        break;
    case DirectoryKind::Advocates: {
        // The star marks the advocate documents are signed for, also in older
        // data where no advocate carries the flag and the first one stands in.
        const store::Advocate* firm = practice::defaultAdvocate(store);
        for (const store::Advocate& r : records.advocates)
            if (matchesDirectorySearch({r.name, r.firm, r.enrollmentNo}, query))
                place(advocateCard(r, firm && firm->id == r.id, editorFor(r.id)), r.id);
        break;
    }
    }
    // Keep a short last row from stretching its cards across the page.
    for (int c = int(m_shown.size()); c < columns; ++c) m_grid->addWidget(new QWidget(m_gridHost), 0, c);
    m_empty->setVisible(m_shown.isEmpty());
    m_gridHost->setVisible(!m_shown.isEmpty());
}

void DirectoryPage::openEditor(const QString& id) {
    auto* editor = new DirectoryEditor(m_context.dialogHost, m_context.store, m_kind, id);
    connect(editor, &kit::OverlayDialog::finished, this, [this](bool saved) {
        if (saved) refresh();
    });
    editor->open();
}

}  // namespace casevane::ui
