#pragma once

// The words the directory pages show when a delete is refused or confirmed.

#include <QString>

namespace casevane::practice {

// N is the usage count (above 0); "case" gets its "s" when N is above 1.
QString clientDeleteRefusal(int n);
QString partyDeleteRefusal(int n);
QString courtDeleteRefusal(int n);
QString advocateDeleteRefusal(int n);

QString clientDeleteQuestion();
QString partyDeleteQuestion();
QString courtDeleteQuestion();
QString advocateDeleteQuestion();

}  // namespace casevane::practice
