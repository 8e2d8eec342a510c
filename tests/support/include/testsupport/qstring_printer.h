#pragma once
// Readable texts in failure messages: GoogleTest finds a printer by the
// argument's namespace, and QString lives in the global one, so this must too.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
