/*
 * Builds the bar once, in the constructor, and afterwards changes only which labels show, how
 * tightly they sit and what is highlighted. Clicks leave as signals, so no page or dialog is
 * opened from here. Each resize runs applyWidth, which settles the other buttons first and ends in
 * updateProfileLabel, because the profile name gets only the room they leave. setProfileName runs
 * that last step alone. The two drop menus live in the window, so they are held by guarded
 * pointers and deleted explicitly.
 */
#include "ui/shell/header.h"

#include "host/app_identity.h"
#include "ui/kit/avatar.h"
#include "ui/kit/bar_button.h"
#include "ui/kit/drop_menu.h"
#include "ui/kit/icons.h"
#include "ui/kit/theme.h"
#include "ui/shell/page_ids.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace casevane::ui {

namespace {

// Labels inside a composite button must not swallow its clicks.
QLabel* passiveLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A push button that carries a layout of its own does not size itself by it.
void fitToContents(QPushButton* button) {
    // Activating first makes the layout take in labels just shown or hidden; otherwise the size
    // hint could still be that of the previous state.
    button->layout()->activate();
    button->setMinimumSize(button->layout()->sizeHint());
}

// The widths from which the labels show. The profile name gives way first (and
// only shows where the labels of Templates and Quick Generate do), then those two
// labels, then "Masters", and the page names last.
constexpr int kPageLabels = 1024;
constexpr int kMastersLabel = 1152;
// Also the least width at which the profile name may show.
constexpr int kMenuLabels = 1280;
// Also the width from which the profile name may take 180 pixels instead of 120.
constexpr int kTaglineWidth = 1536;

}  // namespace

// Adds the blocks to the row from left to right, so the order of the sections here is their order
// on screen. The closing calls need every button and label to exist already.
Header::Header(QWidget* menuHost, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("header"));
    setFixedHeight(60);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(2);

    // 1. Brand block
    auto* brand = m_brand = new QPushButton(this);
    brand->setObjectName(QStringLiteral("brandButton"));
    brand->setCursor(Qt::PointingHandCursor);
    brand->setToolTip(QStringLiteral("Dashboard"));
    auto* brandRow = new QHBoxLayout(brand);
    brandRow->setContentsMargins(4, 0, 8, 0);
    brandRow->setSpacing(8);
    auto* logo = passiveLabel(QString(), QStringLiteral("brandLogo"), brand);
    logo->setFixedSize(36, 36);
    logo->setAlignment(Qt::AlignCenter);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/logo.svg")).pixmap(28, 28));
    m_brandText = new QWidget(brand);
    // The container needs the attribute as well as its labels: a click between or beside them
    // would otherwise land on it and not reach the button.
    m_brandText->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* brandText = new QVBoxLayout(m_brandText);
    brandText->setContentsMargins(0, 0, 0, 0);
    brandText->setSpacing(0);
    brandText->addWidget(passiveLabel(QString::fromUtf8(kProductName), QStringLiteral("brandName"), m_brandText));
    m_tagline = passiveLabel(QString::fromUtf8(kTagline), QStringLiteral("brandTagline"), m_brandText);
    brandText->addWidget(m_tagline);
    brandRow->addWidget(logo);
    brandRow->addWidget(m_brandText);
    brand->setMinimumHeight(44);
    connect(brand, &QPushButton::clicked, this, [this] { Q_EMIT navigateRequested(kDashboardPage); });
    row->addWidget(brand);
    row->addSpacing(6);

    // 2. Main navigation
    for (const PageInfo& page : mainPages()) {
        kit::BarButton* button = makeButton(QStringLiteral("nav_") + page.id, page.label, page.icon, page.label);
        // The id is captured by value because the loop's reference is gone by the time the button
        // is clicked.
        connect(button, &QToolButton::clicked, this, [this, id = page.id] { Q_EMIT navigateRequested(id); });
        // Keyed by page id so that setCurrentPage can find the button to highlight.
        m_navButtons.insert(page.id, button);
        row->addWidget(button);
    }

    // 3. Masters
    m_masters = makeButton(QStringLiteral("mastersButton"), QStringLiteral("Masters"), QStringLiteral("masters"),
                           QStringLiteral("Masters"));
    m_masters->setMenuArrow(true);
    m_mastersMenu = new kit::DropMenu(menuHost, m_masters, QStringLiteral("mastersMenu"));
    // The entry's object name is the page id behind a "masters_" prefix, while the hash uses the
    // bare id, as setCurrentPage does.
    for (const PageInfo& page : directoryPages())
        m_mastersEntries.insert(page.id, m_mastersMenu->addEntry(page.label, page.icon,
                                                                 QStringLiteral("masters_") + page.id));
    connect(m_masters, &QToolButton::clicked, m_mastersMenu, &kit::DropMenu::toggle);
    connect(m_mastersMenu, &kit::DropMenu::chosen, this, [this](const QString& entry) {
        // Cuts the prefix off again to get the page id: "masters_abc" gives "abc". The prefix here
        // must match the one given to addEntry above.
        Q_EMIT navigateRequested(entry.mid(int(qstrlen("masters_"))));
    });
    row->addWidget(m_masters);
    // Takes up the spare width, which keeps the page buttons at the left and everything from the
    // search on at the right.
    row->addStretch(1);

    // 4. Search
    m_search = new QPushButton(this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_search->setToolTip(QStringLiteral("Search (Ctrl+K)"));
    m_search->setCursor(Qt::PointingHandCursor);
    auto* searchRow = new QHBoxLayout(m_search);
    searchRow->setContentsMargins(10, 0, 6, 0);
    searchRow->setSpacing(8);
    auto* magnifier = passiveLabel(QString(), QStringLiteral("searchIcon"), m_search);
    magnifier->setPixmap(kit::iconPixmap(QStringLiteral("search"), kit::colours::headerText, 16));
    m_searchWord = passiveLabel(QStringLiteral("Search"), QStringLiteral("searchWord"), m_search);
    m_searchHint = passiveLabel(QStringLiteral("Ctrl K"), QStringLiteral("searchHint"), m_search);
    searchRow->addWidget(magnifier);
    searchRow->addWidget(m_searchWord);
    // The key hint is a small chip inside the box, clear of the box's own border.
    m_searchHint->setFixedHeight(20);
    m_searchHint->setAlignment(Qt::AlignCenter);
    searchRow->addWidget(m_searchHint, 0, Qt::AlignVCenter);
    m_search->setMinimumHeight(36);
    m_search->setMinimumWidth(40);
    connect(m_search, &QPushButton::clicked, this, &Header::searchRequested);
    row->addWidget(m_search);
    row->addSpacing(4);

    // 5. Templates
    m_templates = makeButton(QStringLiteral("templatesButton"), QStringLiteral("Templates"),
                             QStringLiteral("templates"), QStringLiteral("Templates"));
    m_templates->setMenuArrow(true);
    m_templatesMenu = new kit::DropMenu(menuHost, m_templates, QStringLiteral("templatesMenu"));
    m_templatesMenu->addEntry(QStringLiteral("Browse templates"), QStringLiteral("templates"),
                              QStringLiteral("templatesBrowse"));
    m_templatesMenu->addEntry(QStringLiteral("New template"), QStringLiteral("plus"),
                              QStringLiteral("templatesNew"));
    connect(m_templates, &QToolButton::clicked, m_templatesMenu, &kit::DropMenu::toggle);
    connect(m_templatesMenu, &kit::DropMenu::chosen, this, [this](const QString& entry) {
        // Any entry other than "templatesNew" opens the list, so a further entry added to this
        // menu needs its own case here.
        Q_EMIT templatesRequested(entry == QLatin1String("templatesNew") ? QStringLiteral("build")
                                                                          : QStringLiteral("list"));
    });
    row->addWidget(m_templates);

    // 6. Quick Generate
    m_quick = makeButton(QStringLiteral("quickGenerateButton"), QStringLiteral("Quick Generate"),
                         QStringLiteral("quick"), QStringLiteral("Quick Generate"));
    // Replaces the icon makeButton has just set, which has the colour of the ordinary header text.
    // setCurrentPage does not touch this button, so the white stays.
    m_quick->setIcon(kit::icon(QStringLiteral("quick"), kit::colours::white, 18));
    connect(m_quick, &QToolButton::clicked, this, &Header::quickGenerateRequested);
    row->addWidget(m_quick);

    // 7, 8. Help and settings
    auto* help = makeButton(QStringLiteral("helpButton"), QString(), QStringLiteral("help"),
                            QStringLiteral("Help & support"));
    connect(help, &QToolButton::clicked, this, &Header::helpRequested);
    auto* settings = makeButton(QStringLiteral("settingsButton"), QString(), QStringLiteral("settings"),
                                QStringLiteral("Settings"));
    connect(settings, &QToolButton::clicked, this, &Header::settingsRequested);
    row->addWidget(help);
    row->addWidget(settings);

    // 9. Profile block
    auto* divider = new QFrame(this);
    divider->setObjectName(QStringLiteral("profileDivider"));
    divider->setFixedSize(1, 30);
    row->addSpacing(6);
    row->addWidget(divider);
    row->addSpacing(6);
    auto* profile = m_profile = new QPushButton(this);
    profile->setObjectName(QStringLiteral("profileButton"));
    profile->setCursor(Qt::PointingHandCursor);
    profile->setToolTip(QStringLiteral("Firm profile"));
    auto* profileRow = new QHBoxLayout(profile);
    profileRow->setContentsMargins(4, 0, 4, 0);
    profileRow->setSpacing(8);
    m_avatar = new kit::Avatar(32, kit::TitleSet::Header, profile);
    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    m_avatar->setFixedColour(kit::colours::amber);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_profileName = passiveLabel(QString(), QStringLiteral("profileName"), profile);
    profileRow->addWidget(m_avatar);
    profileRow->addWidget(m_profileName);
    profile->setMinimumHeight(40);
    // Sends the same signal as the settings button; a receiver cannot tell which of the two was
    // clicked.
    connect(profile, &QPushButton::clicked, this, &Header::settingsRequested);
    row->addWidget(profile);

    // Starts with no name, which gives the profile button its "Firm profile" tooltip and leaves
    // the avatar alone.
    setProfileName(QString());
    // Gives the bar a valid state before its first resize event: at 1040 the page names and the
    // search word show, while "Masters", "Templates" and "Quick Generate" are icons only.
    applyWidth(1040);
}

// The guarded pointers turn null if the window has destroyed the menus first, and deleting null
// does nothing, so either order of destruction works.
Header::~Header() {
    delete m_mastersMenu;
    delete m_templatesMenu;
}

kit::BarButton* Header::makeButton(const QString& objectName, const QString& text, const QString& icon,
                                   const QString& tooltip) {
    auto* button = new kit::BarButton(text, this);
    button->setObjectName(objectName);
    button->setToolTip(tooltip);
    button->setIcon(kit::icon(icon, kit::colours::headerText, 18));
    // Being in this list is what makes a button follow the compact setting in applyWidth.
    m_barButtons.append(button);
    return button;
}

// Goes through all entries, not just the new one, so the previous highlight is cleared in the same
// pass. An id that matches no button leaves nothing highlighted.
void Header::setCurrentPage(const QString& pageId) {
    for (auto it = m_navButtons.cbegin(); it != m_navButtons.cend(); ++it) {
        const bool current = it.key() == pageId;
        kit::setStyleProperty(it.value(), "current", current);
        const PageInfo& page = pageInfo(it.key());
        // The icon is made in a given colour, so a changed "current" property does not recolour
        // it; it has to be set anew.
        it.value()->setIcon(kit::icon(page.icon, current ? kit::colours::navy : kit::colours::headerText, 18));
    }
    // For a directory page both the "Masters" button and that page's entry inside the menu are
    // marked.
    kit::setStyleProperty(m_masters, "current", isDirectoryPage(pageId));
    m_masters->setIcon(kit::icon(QStringLiteral("masters"),
                                 isDirectoryPage(pageId) ? kit::colours::navy : kit::colours::headerText, 18));
    for (auto it = m_mastersEntries.cbegin(); it != m_mastersEntries.cend(); ++it) {
        const bool current = it.key() == pageId;
        kit::setStyleProperty(it.value(), "current", current);
        it.value()->setIcon(kit::icon(pageInfo(it.key()).icon, current ? kit::colours::amber : kit::colours::ink, 16));
    }
}

void Header::setProfileName(const QString& name) {
    // The full name is kept apart from the label, whose text may be cut, so a wider window can
    // show more of it again.
    m_fullName = name;
    m_avatar->setName(name);
    m_profileName->setToolTip(name);
    updateProfileLabel(width());
}

void Header::updateProfileLabel(int width) {
    m_profile->setToolTip(m_fullName.isEmpty() ? QStringLiteral("Firm profile") : m_fullName);
    // The name shows whole, or, when it is longer than the block allows, cut to
    // that width with an ellipsis; cut any shorter it says little, so the avatar
    // stands alone with the name as its tooltip. It gives way before any label.
    m_profileName->setVisible(false);
    // Measured with the name hidden, so the row's size hint below counts the avatar alone.
    // Invalidating the row drops its cached hint from before.
    fitToContents(m_profile);
    layout()->invalidate();
    const int spacing = m_profile->layout()->spacing();
    // Showing the name also adds one gap between it and the avatar, hence the spacing taken off.
    const int free = width - layout()->sizeHint().width() - spacing;
    const int longest = width >= kTaglineWidth ? 180 : 120;
    const int whole = m_profileName->fontMetrics().horizontalAdvance(m_fullName);
    // A short name needs only its own width, a long one the full limit. At width 1400 the limit is
    // 120: with 130 free, a 200 pixel name shows cut to 120; with 100 free it stays hidden, but a
    // 90 pixel name shows whole.
    if (!m_fullName.isEmpty() && width >= kMenuLabels && free >= std::min(whole, longest)) {
        m_profileName->setText(
            m_profileName->fontMetrics().elidedText(m_fullName, Qt::ElideRight, std::min(free, longest)));
        m_profileName->setVisible(true);
        // The button was fitted without the name, so it must be fitted again to make room for it.
        fitToContents(m_profile);
    } else {
        m_profileName->setText(m_fullName);
    }
}

// Each label is set from the width alone, never from its earlier state, so repeated calls with the
// same width give the same bar. At 1300, for example, all button labels show, the bar is compact
// and the tagline is hidden.
void Header::applyWidth(int width) {
    m_tagline->setVisible(width >= kTaglineWidth);
    // Below 1440 pixels the bar draws its buttons closer together and their
    // icons a little smaller, so that every label the width allows still fits.
    const bool compact = width < 1440;
    for (kit::BarButton* button : std::as_const(m_barButtons)) button->setCompact(compact);
    for (kit::BarButton* button : std::as_const(m_navButtons)) button->setLabelShown(width >= kPageLabels);
    m_masters->setLabelShown(width >= kMastersLabel);
    m_templates->setLabelShown(width >= kMenuLabels);
    m_quick->setLabelShown(width >= kMenuLabels);
    m_brand->layout()->setSpacing(compact ? 6 : 8);
    m_brand->layout()->setContentsMargins(4, 0, compact ? 2 : 8, 0);
    m_search->layout()->setSpacing(compact ? 6 : 8);
    m_searchWord->setVisible(width >= 768);
    m_searchHint->setVisible(width >= 768);
    // These two must be fitted after their labels and spacing have changed and before the profile
    // label, which reads the row's size hint to find the free room.
    fitToContents(m_search);
    fitToContents(m_brand);
    updateProfileLabel(width);
}

void Header::closeMenus() {
    // The pointer is null once the window has destroyed the menu.
    if (m_mastersMenu) m_mastersMenu->closeMenu();
    if (m_templatesMenu) m_templatesMenu->closeMenu();
}

void Header::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    applyWidth(width());
}

}  // namespace casevane::ui
