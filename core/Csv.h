#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

// Comma-separated files as the user's spreadsheet opens them in columns:
// where amounts are written with a decimal comma, fields are separated by
// ";" (a comma would split every amount), elsewhere by ","; UTF-8 with a
// byte-order mark, which tells the spreadsheet the accents' encoding.
// Fields are quoted as RFC 4180 says.
namespace Csv {

struct Convencion {
    QChar separador;
    QChar decimal;
};
// The conventions of the program's locale (QLocale()), as amounts are shown.
Convencion delLocale();
// The conventions of a file whose fields are separated by `separador`.
Convencion deSeparador(QChar separador);

// The byte-order mark of UTF-8, written before the first record.
QByteArray marcaUtf8();

// A field as written: quoted when it holds the separator, a quote or a line
// break (its quotes doubled), or when `aunVacio` and it is empty, so that
// an empty text differs from nothing.
QString campo(const QString &texto, QChar separador, bool aunVacio = false);
// A record of fields already written, ended by CRLF.
QString registro(const QStringList &campos, QChar separador);

// A field read, and whether it came between quotes.
struct Campo {
    QString texto;
    bool entrecomillado = false;
};
// A record read; `linea` is the line of the file it starts on (from 1).
struct Registro {
    int linea = 0;
    QVector<Campo> campos;
};

// Why bytes are not a CSV file to read.
enum class Falla {
    Ninguna,
    Vacio,        // nothing but blanks
    Binario,      // NUL or control bytes: not text
    Codificacion, // not UTF-8 (UTF-16, Latin-1 …)
    LineaLarga,   // a line of `maximoLinea` bytes or more
    Comillas,     // quotes opened and never closed
};

struct Lectura {
    Falla falla = Falla::Ninguna;
    int linea = 0; // where the failure was found
    QChar separador; // ";" when the first record has one outside quotes, else ","
    QVector<Registro> registros; // the first line's first; empty lines left out
};

// Reads a whole file: with or without the byte-order mark, lines ended by
// CRLF, LF or CR, the separator taken from the first line.
Lectura lee(const QByteArray &bytes, qsizetype maximoLinea);

} // namespace Csv
