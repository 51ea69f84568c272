#include "ui/kit/avatar_rules.h"

#include <QRegularExpression>

#include <array>
#include <cstdint>

namespace casevane::ui::kit {

namespace {

const QRegularExpression& titlePattern(TitleSet titles) {
    // Anchored at the start, case-insensitive, and only when at least one blank
    // follows, so "Sri" alone stays a name.
    static const QRegularExpression header(QStringLiteral("^(?:sri\\.?|smt\\.?|m/s)\\s+"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression directory(QStringLiteral("^(?:sri\\.?|smt\\.?|m/s|kum)\\s+"),
                                              QRegularExpression::CaseInsensitiveOption);
    return titles == TitleSet::Header ? header : directory;
}

}  // namespace

QString initialsOf(const QString& name, TitleSet titles) {
    QString rest = name.isEmpty() ? QStringLiteral("?") : name;
    rest.remove(titlePattern(titles));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = rest.split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        // A whole character, never half of a surrogate pair.
        const QString& word = words[i];
        initials += word.left(word.front().isHighSurrogate() && word.size() > 1 ? 2 : 1);
    }
    initials = initials.toUpper();
    return initials.isEmpty() ? QStringLiteral("?") : initials;
}

int avatarColourIndex(const QString& name) {
    std::uint32_t h = 0;
    // Each character adds its first 16-bit code unit: a character written as a
    // surrogate pair counts once, by its high half. Wraps modulo 2^32.
    for (qsizetype i = 0; i < name.size(); ++i) {
        h = h * 31u + name[i].unicode();
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) ++i;
    }
    return static_cast<int>(h % 8u);
}

QColor avatarColour(const QString& name) {
    // blue, purple, pink, teal, emerald, amber, indigo, rose
    static const std::array<QColor, 8> colours = {
        QColor(0x3b, 0x82, 0xf6), QColor(0x8b, 0x5c, 0xf6), QColor(0xec, 0x48, 0x99),
        QColor(0x14, 0xb8, 0xa6), QColor(0x10, 0xb9, 0x81), QColor(0xf5, 0x9e, 0x0b),
        QColor(0x63, 0x66, 0xf1), QColor(0xf4, 0x3f, 0x5e)};
    return colours[static_cast<std::size_t>(avatarColourIndex(name))];
}

}  // namespace casevane::ui::kit
