/*
 * Presents a list of calendar entries as a flat, read-only table whose columns are chosen at
 * construction. The column list turns a view's section number into a Column, and both data() and
 * headerData() switch on that, so one model serves tables with different layouts. setEntries()
 * replaces all rows at once.
 */
#include "ui/calendar/calendar_entry_model.h"

#include "ui/calendar/month_grid.h"
#include "ui/kit/icons.h"
#include "ui/kit/record_filter.h"
#include "ui/kit/variant.h"

#include <QFont>

namespace casevane::ui {

namespace {

// FollowUp leaves the switch for the amber below. Without a default label, a compiler can warn
// when a new tone is added but not handled.
kit::Tone badgeTone(practice::EntryTone tone) {
    switch (tone) {
    case practice::EntryTone::Hearing: return kit::Tone::Purple;
    case practice::EntryTone::Task: return kit::Tone::Blue;
    case practice::EntryTone::Limitation: return kit::Tone::Red;
    case practice::EntryTone::FollowUp: break;
    }
    return kit::Tone::Amber;
}

}  // namespace

CalendarEntryModel::CalendarEntryModel(QList<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {}

// The swap must lie between the two reset calls, so that attached views and proxies drop their old
// indexes before the rows change.
void CalendarEntryModel::setEntries(QList<practice::CalendarEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

// A valid parent is a cell, and cells have no children in a table model.
int CalendarEntryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

int CalendarEntryModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

QVariant CalendarEntryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size()) return {};
    const practice::CalendarEntry& e = m_entries.at(index.row());
    const Column column = m_columns.at(index.column());
    switch (role) {
    case kit::KeyRole:
        // The case id is the key, so two entries of the same case share it.
        return e.caseId;
    case kit::SearchTextRole:
        return QString();
    case kit::ToneRole:
        return int(badgeTone(e.tone));
    case Qt::DecorationRole:
        // Hearings purple, anything else amber, as on the grid's dots.
        if (column != Column::Label) return {};
        return kit::icon(e.tone == practice::EntryTone::Hearing ? QStringLiteral("courts") : QStringLiteral("calendar"),
                         MonthGrid::toneColour(e.tone == practice::EntryTone::Hearing ? practice::EntryTone::Hearing
                                                                                       : practice::EntryTone::FollowUp),
                         16);
    case Qt::FontRole:
        // The case number is bold wherever it has its own column. The label is bold only when Kind
        // comes first: {Kind, Label, CaseAndType} gets a bold label, while {CaseNo, Client, Label,
        // Court} gets a bold case number and a plain label.
        if (column == Column::CaseNo || (column == Column::Label && m_columns.first() == Column::Kind)) {
            QFont font;
            font.setWeight(QFont::DemiBold);
            return font;
        }
        return {};
    case Qt::ToolTipRole:
        // Names are cut to the column; the tip shows them whole.
        switch (column) {
        case Column::Label: return e.label;
        // A missing client or court falls through to the general hint, so the tip does not come up
        // blank.
        case Column::Client: if (!e.clientName.isEmpty()) return e.clientName; break;
        case Column::Court: if (!e.court.isEmpty()) return e.court; break;
        default: break;
        }
        return QStringLiteral("Open the case");
    case Qt::DisplayRole:
        switch (column) {
        case Column::Kind: return e.kind;
        case Column::Label: return e.label;
        case Column::CaseNo: return e.caseNo.isEmpty() ? QStringLiteral("\u2014") : e.caseNo;
        case Column::CaseAndType:
            // Without a case number and with the type word "Civil" this reads "— · Civil". The
            // explicit QString gives the QVariant a plain string, whatever type the + chain
            // yields.
            return QString((e.caseNo.isEmpty() ? QStringLiteral("\u2014") : e.caseNo) + QStringLiteral(" \u00B7 ") + e.typeWord);
        case Column::Client: return e.clientName.isEmpty() ? QStringLiteral("\u2014") : e.clientName;
        case Column::Court: return e.court.isEmpty() ? QStringLiteral("\u2014") : e.court;
        }
        return {};
    default:
        return {};
    }
}

QVariant CalendarEntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows get no header text; only the horizontal header is labelled.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size()) return {};
    switch (m_columns.at(section)) {
    case Column::Kind: return QStringLiteral("Kind");
    case Column::Label: return QStringLiteral("Entry");
    case Column::CaseNo: return QStringLiteral("Case No.");
    case Column::CaseAndType: return QStringLiteral("Case");
    case Column::Client: return QStringLiteral("Client");
    case Column::Court: return QStringLiteral("Court");
    }
    return {};
}

}  // namespace casevane::ui
