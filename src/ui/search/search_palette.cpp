/*
 * Runs the search overlay: a text line above a list of result rows. Each change of the text
 * searches again, replaces m_results and rebuilds the rows, so a row's number is also its index in
 * m_results. The keyboard focus stays in the input, and an event filter on it turns the arrows,
 * Enter and Escape into selecting, picking and closing. Picking closes the palette and then emits
 * one signal, for a case or for a page.
 */
#include "ui/search/search_palette.h"

#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/search/palette_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace casevane::ui {

SearchPalette::SearchPalette(QWidget* host, const store::RecordSet& records)
    : kit::OverlayDialog(host, 620, Placement::Top), m_records(records) {
    setObjectName(QStringLiteral("searchPalette"));
    panel()->setProperty("palette", true);
    panelLayout()->setContentsMargins(14, 8, 14, 10);
    panelLayout()->setSpacing(6);

    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* magnifier = new QLabel(panel());
    magnifier->setPixmap(kit::iconPixmap(QStringLiteral("search"), kit::colours::muted, 18));
    m_input = new QLineEdit(panel());
    m_input->setObjectName(QStringLiteral("paletteInput"));
    m_input->setPlaceholderText(QStringLiteral("Search cases, clients, parties, courts\u2026"));
    auto* esc = new QLabel(QStringLiteral("Esc"), panel());
    esc->setObjectName(QStringLiteral("paletteEsc"));
    // A small key chip in the line, not a box as tall as the input.
    esc->setFixedHeight(20);
    esc->setAlignment(Qt::AlignCenter);
    line->addWidget(magnifier);
    line->addWidget(m_input, 1);
    line->addWidget(esc, 0, Qt::AlignVCenter);
    panelLayout()->addLayout(line);

    auto* rule = new QFrame(panel());
    rule->setObjectName(QStringLiteral("paletteLine"));
    rule->setFixedHeight(1);
    panelLayout()->addWidget(rule);

    m_scroll = new QScrollArea(panel());
    m_scroll->setObjectName(QStringLiteral("paletteResults"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A click on the scroll bar or between rows must leave the keys with the
    // input: the arrows, Enter and Escape are handled there.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("paletteList"));
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    m_scroll->setWidget(m_list);
    panelLayout()->addWidget(m_scroll);
    m_empty = new QLabel(QStringLiteral("No matches."), panel());
    m_empty->setObjectName(QStringLiteral("paletteEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    panelLayout()->addWidget(m_empty);

    m_input->installEventFilter(this);
    setFocusProxy(m_input);
    connect(m_input, &QLineEdit::textChanged, this, &SearchPalette::setQuery);
    // The input starts empty and so has emitted no textChanged; this call fills the list for the
    // empty query.
    setQuery(QString());
    m_input->setFocus();
}

void SearchPalette::setQuery(const QString& query) {
    m_results = practice::paletteSearch(m_records, query);
    m_selected = 0;
    fillRows(query);
}

void SearchPalette::fillRows(const QString& query) {
    // Cleared first, because the loop below deletes the rows these pointers refer to.
    m_rowWidgets.clear();
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // takeAt hands over the layout item but not the widget in it, so the two are deleted
        // separately.
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_results.size(); ++i) {
        auto* row = new PaletteRow(m_results[i], query, m_list);
        row->setObjectName(QStringLiteral("result_%1").arg(i));
        // The row's number is captured by value and stays right because rows and results are
        // replaced together.
        connect(row, &PaletteRow::hovered, this, [this, i] { setSelectedIndex(i); });
        connect(row, &PaletteRow::clicked, this, [this, i] { pick(i); });
        m_rows->addWidget(row);
        m_rowWidgets.append(row);
    }
    m_empty->setVisible(m_results.isEmpty());
    m_scroll->setVisible(!m_results.isEmpty());
    // At most half the window high; shorter lists take only their own height.
    int wanted = 4;
    for (PaletteRow* row : std::as_const(m_rowWidgets)) wanted += row->sizeHint().height() + m_rows->spacing();
    // The cap never falls below 120. Three rows of 46 with spacing 2 want 4 + 3 * 48 = 148 and get
    // it in a window 800 high, where the cap is 400; in one 200 high the cap is 120.
    m_scroll->setFixedHeight(qMin(wanted, qMax(120, parentWidget()->height() / 2)));
    setSelectedIndex(0);
}

void SearchPalette::setSelectedIndex(int index) {
    // Without results the upper bound below would be -1 and there would be no row to scroll to.
    if (m_results.isEmpty()) return;
    // Clamping makes the arrows stop at the ends instead of wrapping: with five results, 5 becomes
    // 4 and -1 becomes 0.
    m_selected = qBound(0, index, int(m_results.size()) - 1);
    for (int i = 0; i < m_rowWidgets.size(); ++i) m_rowWidgets[i]->setSelected(i == m_selected);
    m_scroll->ensureWidgetVisible(m_rowWidgets[m_selected], 0, 4);
}

void SearchPalette::pick(int index) {
    if (index < 0 || index >= m_results.size()) return;
    // A copy, so the signals below do not depend on m_results once finish has run. Finishing first
    // means the receiver acts after the palette has been told to close.
    const practice::SearchResult result = m_results[index];
    finish(false);
    if (result.kind == practice::SearchResult::Kind::Case)
        Q_EMIT caseRequested(result.caseId);
    else
        Q_EMIT navigateRequested(result.pageId);
}

bool SearchPalette::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps these keys from the line edit. Enter is swallowed even when there is
    // nothing to pick; other keys go on to the base class and are then typed as usual unless it
    // takes them.
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Down:
            setSelectedIndex(m_selected + 1);
            return true;
        case Qt::Key_Up:
            setSelectedIndex(m_selected - 1);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!m_results.isEmpty()) pick(m_selected);
            return true;
        case Qt::Key_Escape:
            requestClose();
            return true;
        default:
            break;
        }
    }
    return kit::OverlayDialog::eventFilter(watched, event);
}

}  // namespace casevane::ui
