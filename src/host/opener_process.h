#pragma once

#include "host/result.h"

#include <QString>
#include <QStringList>

namespace casevane::host {

// Starts an opener program (xdg-open, say) with an argument list — never a shell
// string — and waits at most `waitMs` for its verdict. An opener still running
// by then counts as having accepted the request and is left to run on.
//
// Failures read "error spawning command(s) '<program>'" when the program cannot
// be started, and "command '<program>' did not execute successfully; <status>"
// when it ends with an error, followed by "\ncommand stderr:\n" and its error
// output when that is not blank.
Status runOpener(const QString& program, const QStringList& arguments, int waitMs = 5000);

}  // namespace casevane::host
