#pragma once

#include <QColor>

class QApplication;
class QWidget;
class QByteArray;
class QVariant;

namespace casevane::ui::kit {

// The few colours code needs directly (icon tints, painted avatars). Everything
// else lives in the style sheet, assets/style.qss.
namespace colours {
inline const QColor navy{0x0f, 0x1b, 0x33};
inline const QColor amber{0xf5, 0x9e, 0x0b};
inline const QColor ink{0x1f, 0x2a, 0x44};
inline const QColor muted{0x5f, 0x6f, 0x86};  // 4.5 : 1 and more on every light background
inline const QColor headerText{0xcb, 0xd5, 0xe1};
inline const QColor white{0xff, 0xff, 0xff};
inline const QColor blue{0x25, 0x63, 0xeb};
inline const QColor red{0xdc, 0x26, 0x26};
inline const QColor green{0x16, 0xa3, 0x4a};
inline const QColor amberDark{0xb4, 0x53, 0x09};
inline const QColor violet{0x7c, 0x3a, 0xed};
inline const QColor purple{0x93, 0x33, 0xea};
inline const QColor grey{0x94, 0xa3, 0xb8};
inline const QColor grid{0xf1, 0xf5, 0xf9};  // chart grid lines
inline const QColor track{0xe2, 0xe8, 0xf0};   // the empty part of a progress bar
inline const QColor hover{0xee, 0xf2, 0xf7};   // under the pointer
inline const QColor matchGround{0xfd, 0xe6, 0x8a};  // behind the part of a text a search matched
inline const QColor shadow{15, 23, 42, 60};    // of menus floating over the page
inline const QColor backdrop{15, 23, 42, 140}; // dims the window behind an in-window dialog
}  // namespace colours

// The five colours charts give their categories, in order: blue, violet,
// green, amber, red. Any index is taken modulo five.
QColor chartColour(int index);

// Installs the compiled-in style sheet on the application.
void applyStyle(QApplication& app);

// Sets a property the style sheet selects on and makes the style see the change.
void setStyleProperty(QWidget* widget, const char* name, const QVariant& value);

}  // namespace casevane::ui::kit
