#pragma once
// A text bound to a statement of the embedded file.
#include <QString>
#include <sqlite3.h>

namespace EnlaceTexto {

// The file keeps UTF-8: a text given so is stored and compared as it comes,
// with no conversion of SQLite's own on every bind. A text with a lone
// surrogate keeps to SQLite's conversion, which stores it as Qt's driver
// stored it.
// With SQLITE_STATIC, `guarda` keeps the UTF-8 bytes the statement reads:
// they must live until its run, and its bindings be cleared before they go.
inline int enlaza(sqlite3_stmt *st, int i, const QString &s, QByteArray &guarda,
                  sqlite3_destructor_type copia = SQLITE_STATIC)
{
    if (!QStringView(s).isValidUtf16())
        return sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * sizeof(QChar)), SQLITE_TRANSIENT);
    guarda = s.toUtf8();
    return sqlite3_bind_text(st, i, guarda.constData(), int(guarda.size()), copia);
}

} // namespace EnlaceTexto
