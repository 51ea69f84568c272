#include "ui/search/palette_row.h"

#include "ui/kit/icon_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace casevane::ui {

QString PaletteRow::marked(const QString& text, const QString& query) {
    const QString wanted = query.trimmed();
    const qsizetype at = wanted.isEmpty() ? -1 : text.indexOf(wanted, 0, Qt::CaseInsensitive);
    if (at < 0) return text.toHtmlEscaped();
    // A title is bold already, so bold alone would not show there: the match also
    // gets an amber ground, in the dark ink, on the white row and the selected one.
    const QString open = QStringLiteral("<span style=\"font-weight:700; background-color:%1; color:%2;\">")
                             .arg(kit::colours::matchGround.name(), kit::colours::navy.name());
    return text.left(at).toHtmlEscaped() + open + text.mid(at, wanted.size()).toHtmlEscaped() +
           QStringLiteral("</span>") + text.mid(at + wanted.size()).toHtmlEscaped();
}

PaletteRow::PaletteRow(const practice::SearchResult& result, const QString& query, QWidget* parent)
    : QFrame(parent) {
    setProperty("paletteRow", true);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 7, 12, 7);
    layout->setSpacing(10);
    const bool isCase = result.kind == practice::SearchResult::Kind::Case;
    auto* tile = new kit::IconTile(result.icon, 32, 16, this, isCase ? kit::IconTile::Look::Amber : kit::IconTile::Look::Grey);
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    auto* title = new QLabel(marked(result.title, query), this);
    title->setProperty("rowTitle", true);
    title->setObjectName(QStringLiteral("resultTitle"));
    auto* sub = new QLabel(marked(result.sub, query), this);
    sub->setProperty("rowSub", true);
    sub->setObjectName(QStringLiteral("resultSub"));
    text->addWidget(title);
    text->addWidget(sub);
    m_arrow = new QLabel(this);
    m_arrow->setPixmap(kit::iconPixmap(QStringLiteral("arrow-right"), kit::colours::blue, 14));
    QSizePolicy keep = m_arrow->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_arrow->setSizePolicy(keep);
    m_arrow->hide();
    layout->addWidget(tile);
    layout->addLayout(text, 1);
    layout->addWidget(m_arrow);
    for (QLabel* label : findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Titles are names as the user typed them: escaped in `marked`, so only our bold is markup.
    title->setTextFormat(Qt::RichText);
    sub->setTextFormat(Qt::RichText);
}

void PaletteRow::setSelected(bool selected) {
    kit::setStyleProperty(this, "selected", selected);
    m_arrow->setVisible(selected);
}

void PaletteRow::enterEvent(QEnterEvent* event) {
    Q_EMIT hovered();
    QFrame::enterEvent(event);
}

void PaletteRow::mouseMoveEvent(QMouseEvent* event) {
    // The pointer may rest on a row while the keys move the selection away.
    Q_EMIT hovered();
    QFrame::mouseMoveEvent(event);
}

void PaletteRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

}  // namespace casevane::ui
