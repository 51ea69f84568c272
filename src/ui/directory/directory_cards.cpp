/*
 * Builds one card widget from a directory record and its page row. Each builder starts with
 * cardTop, which lays out the lead, name and pencil and hands back the text column that addDetail
 * then appends to. A stretch comes next, so that whatever footer follows sits at the card's bottom
 * edge. The finished card goes through asTyped last, because that step only reaches labels that
 * already exist. Clicks leave through copies of the callbacks in CardActions, and nothing here
 * reads or changes the store.
 */
#include "ui/directory/directory_cards.h"

#include "ui/kit/avatar.h"
#include "ui/kit/badge.h"
#include "ui/kit/clamped_text.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/icon_tile.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace casevane::ui {

namespace {

// The top row every card shares: a lead (avatar or icon tile), the name with
// optional trailing widgets, and the pencil that shows on hover.
QVBoxLayout* cardTop(kit::Card* card, QWidget* lead, const QString& name, const std::function<void()>& edit,
                     QHBoxLayout** titleRow = nullptr) {
    // The returned column already holds the name line, so callers add their details beneath it.
    // titleRow, when given, receives the horizontal line with the name, for widgets that belong
    // beside it.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(lead, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    auto* title = new QLabel(name, card);
    title->setObjectName(QStringLiteral("cardName"));
    title->setProperty("cardTitle", true);
    title->setWordWrap(true);
    titleLine->addWidget(title, 1);
    text->addLayout(titleLine);
    row->addLayout(text, 1);
    auto* pencil = new QToolButton(card);
    pencil->setObjectName(QStringLiteral("editButton"));
    pencil->setProperty("cardTool", true);
    pencil->setToolTip(QStringLiteral("Edit"));
    pencil->setCursor(Qt::PointingHandCursor);
    pencil->setIcon(kit::icon(QStringLiteral("pencil"), kit::colours::muted, 16));
    // The lambda keeps its own copy of edit, so the caller's CardActions may be gone by the time
    // of the click. An empty function would throw when called, so callers have to supply one. With
    // card as the context object, the connection ends when the card does.
    QObject::connect(pencil, &QToolButton::clicked, card, [edit] { edit(); });
    row->addWidget(pencil, 0, Qt::AlignTop);
    card->addHoverTool(pencil);
    card->body()->addLayout(row);
    if (titleRow) *titleRow = titleLine;
    return text;
}

// Adds one icon and text line, or nothing at all when the text is blank: "   " leaves no empty row
// behind. Only the test trims; the label shows the text untrimmed. Top alignment keeps the icon
// beside the first line when the text has line breaks, as an address may.
void addDetail(QVBoxLayout* lines, QWidget* parent, const QString& iconName, const QString& text,
               const QString& objectName) {
    if (text.trimmed().isEmpty()) return;
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    auto* icon = new QLabel(parent);
    icon->setPixmap(kit::iconPixmap(iconName, kit::colours::muted, 13));
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setProperty("muted", true);
    label->setProperty("small", true);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label, 1);
    lines->addLayout(row);
}

// Appends an empty frame without a layout; the caller gives it one. It has to be called after the
// body's stretch, or the frame would sit directly under the details instead of at the bottom.
QFrame* footer(kit::Card* card) {
    auto* frame = new QFrame(card);
    frame->setProperty("cardFooter", true);
    card->body()->addSpacing(4);
    card->body()->addWidget(frame);
    return frame;
}

void countFooter(kit::Card* card, int n) {
    QFrame* frame = footer(card);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(6);
    auto* icon = new QLabel(frame);
    icon->setPixmap(kit::iconPixmap(QStringLiteral("folder"), kit::colours::muted, 14));
    auto* label = new QLabel(caseCount(n), frame);
    label->setObjectName(QStringLiteral("caseCount"));
    label->setProperty("muted", true);
    label->setProperty("small", true);
    row->addWidget(icon);
    row->addWidget(label, 1);
}

kit::Avatar* listAvatar(const QString& name, QWidget* parent) {
    auto* avatar = new kit::Avatar(40, kit::TitleSet::Directory, parent);
    avatar->setObjectName(QStringLiteral("cardAvatar"));
    avatar->setName(name);
    return avatar;
}

// Names, addresses and descriptions are the user's own text: a name such as
// "<b>Ravi</b>" or one holding "&lt;" is shown as typed, never read as markup.
kit::Card* asTyped(kit::Card* card) {
    // findChildren searches the whole tree, so labels inside footers and case buttons are covered
    // too. A label added after this call would keep Qt's default of guessing whether its text is
    // rich text. Tooltips are not touched, so one that holds user text has to be escaped where it
    // is set.
    for (QLabel* label : card->findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    return card;
}

}  // namespace

// Zero takes the plural: 0 gives "0 cases", 1 gives "1 case", 2 gives "2 cases".
QString caseCount(int n) {
    return QString::number(n) + QStringLiteral(" case") + (n == 1 ? QString() : QStringLiteral("s"));
}

// The card is created without a parent, so the caller has to put it into a widget or delete it.
// The same holds for the other three builders. The object name carries the record's id, which lets
// one card be found among many.
kit::Card* clientCard(const store::Client& client, const practice::DirectoryRow& row, const CardActions& actions) {
    auto* card = new kit::Card;
    card->setObjectName(QStringLiteral("card_") + client.id);
    QVBoxLayout* lines = cardTop(card, listAvatar(client.name, card), client.name, actions.edit);
    addDetail(lines, card, QStringLiteral("phone"), client.mobile, QStringLiteral("cardMobile"));
    addDetail(lines, card, QStringLiteral("mail"), client.email, QStringLiteral("cardEmail"));
    // Takes up the spare height, so the footers of cards stretched to the same height line up.
    card->body()->addStretch(1);
    countFooter(card, row.usage);
    return asTyped(card);
}

kit::Card* partyCard(const store::Party& party, const practice::DirectoryRow& row, const CardActions& actions) {
    auto* card = new kit::Card;
    card->setObjectName(QStringLiteral("card_") + party.id);
    QVBoxLayout* lines = cardTop(card, listAvatar(party.name, card), party.name, actions.edit);
    addDetail(lines, card, QStringLiteral("phone"), party.mobile, QStringLiteral("cardMobile"));
    if (!party.description.trimmed().isEmpty()) {
        auto* description = new kit::ClampedText(2, card);
        description->setObjectName(QStringLiteral("cardDescription"));
        description->setProperty("muted", true);
        description->setProperty("small", true);
        // Two lines at most, cut at the card's width; the whole text is in the tooltip.
        description->setText(party.description.simplified());
        // A tooltip guesses its format from the text, so the description is escaped and put into
        // markup on purpose. The card shows it simplified, with line breaks and runs of spaces
        // turned into single spaces, while pre-wrap keeps them in the tooltip and still wraps long
        // lines.
        description->setToolTip(QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                                party.description.toHtmlEscaped() + QStringLiteral("</p>"));
        lines->addWidget(description);
    }
    card->body()->addStretch(1);

    QFrame* frame = footer(card);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(6);
    // The number comes from row.usage and the buttons below from row.cases; nothing here checks
    // that the two agree.
    auto* count = new QLabel(caseCount(row.usage), frame);
    count->setObjectName(QStringLiteral("caseCount"));
    count->setProperty("muted", true);
    count->setProperty("small", true);
    column->addWidget(count);
    // The cases wrap onto more lines inside the card, however many there are.
    auto* chips = new kit::FlowLayout(nullptr, 6);
    for (const practice::LinkedCase& linked : row.cases) {
        auto* chip = new QPushButton(frame);
        chip->setObjectName(QStringLiteral("caseButton_") + linked.caseId);
        chip->setProperty("caseChip", true);
        chip->setCursor(Qt::PointingHandCursor);
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(8, 3, 8, 3);
        chipRow->setSpacing(6);
        // A case without a number shows a dash, so its button still has something to read in first
        // place.
        auto* number = new QLabel(linked.caseNo.isEmpty() ? QStringLiteral("\u2014") : linked.caseNo, chip);
        number->setProperty("cardTitle", true);
        auto* role = new kit::Badge(linked.role, kit::Tone::Purple, chip);
        role->setObjectName(QStringLiteral("roleBadge"));
        auto* type = new QLabel(linked.typeWord, chip);
        type->setProperty("muted", true);
        type->setProperty("small", true);
        for (QWidget* w : {static_cast<QWidget*>(number), static_cast<QWidget*>(role), static_cast<QWidget*>(type)}) {
            // Lets the pointer through to the button underneath, so that the labels and badge
            // neither take clicks nor break its hover state.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            chipRow->addWidget(w);
        }
        // A QPushButton works out its size from its own text and icon, not from a layout placed on
        // it, and this one has neither. Its minimum size is therefore taken from the layout, which
        // must already hold all three widgets.
        chip->setMinimumHeight(chipRow->sizeHint().height());
        chip->setMinimumWidth(chipRow->sizeHint().width());
        // The function and the id are copied, because row and actions need not outlive this call
        // while the button does.
        QObject::connect(chip, &QPushButton::clicked, card,
                         [open = actions.openCase, id = linked.caseId] { open(id); });
        chips->addWidget(chip);
    }
    // The flow layout had no parent until now, which is why each button was given frame as its
    // parent explicitly.
    column->addLayout(chips);
    return asTyped(card);
}

kit::Card* courtCard(const store::Court& court, const practice::DirectoryRow& row, const CardActions& actions) {
    auto* card = new kit::Card;
    card->setObjectName(QStringLiteral("card_") + court.id);
    auto* tile = new kit::IconTile(QStringLiteral("courts"), 40, 20, card);
    QVBoxLayout* lines = cardTop(card, tile, court.name, actions.edit);
    addDetail(lines, card, QStringLiteral("pin"), court.address, QStringLiteral("cardAddress"));
    card->body()->addStretch(1);
    countFooter(card, row.usage);
    return asTyped(card);
}

kit::Card* advocateCard(const store::Advocate& advocate, const practice::DirectoryRow& row,
                        const CardActions& actions) {
    auto* card = new kit::Card;
    card->setObjectName(QStringLiteral("card_") + advocate.id);
    QHBoxLayout* titleRow = nullptr;
    // Passing titleRow's address makes cardTop fill it in, so it is valid for the star below.
    QVBoxLayout* lines = cardTop(card, listAvatar(advocate.name, card), advocate.name, actions.edit, &titleRow);
    // The star marks the advocate documents are signed for, also in older data
    // where no advocate carries the flag and the first one stands in.
    if (row.isDefault) {
        auto* star = new QLabel(card);
        star->setObjectName(QStringLiteral("defaultStar"));
        star->setToolTip(QStringLiteral("Default advocate"));
        star->setPixmap(kit::iconPixmap(QStringLiteral("star-filled"), kit::colours::amber, 16));
        // The name takes all the stretch in this line, so the star ends up at its right end, next
        // to the pencil.
        titleRow->addWidget(star, 0, Qt::AlignTop);
    }
    addDetail(lines, card, QStringLiteral("cases"), advocate.firm, QStringLiteral("cardFirm"));
    addDetail(lines, card, QStringLiteral("phone"), advocate.mobile, QStringLiteral("cardMobile"));
    addDetail(lines, card, QStringLiteral("mail"), advocate.email, QStringLiteral("cardEmail"));
    card->body()->addStretch(1);
    // Unlike the other cards, this one shows no case count. Without an enrolment number it has no
    // footer at all.
    if (!advocate.enrollmentNo.trimmed().isEmpty()) {
        QFrame* frame = footer(card);
        // Inside this block, row is the layout and hides the DirectoryRow parameter of the same
        // name.
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 8, 0, 0);
        row->setSpacing(6);
        auto* icon = new QLabel(frame);
        icon->setPixmap(kit::iconPixmap(QStringLiteral("enrolment"), kit::colours::muted, 14));
        auto* label = new QLabel(advocate.enrollmentNo, frame);
        label->setObjectName(QStringLiteral("cardEnrolment"));
        label->setProperty("muted", true);
        label->setProperty("small", true);
        row->addWidget(icon);
        row->addWidget(label, 1);
    }
    return asTyped(card);
}

}  // namespace casevane::ui
