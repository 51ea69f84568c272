#pragma once

#include <QString>

namespace casevane::practice {

// One of the figures in the row at the top of a page: "Total Cases", "12",
// "+2 this month".
struct KeyFigure {
    QString label;
    QString value;
    QString note;  // the line under the value
};

}  // namespace casevane::practice
