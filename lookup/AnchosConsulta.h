#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The column-width file "CONSULTASLEN.ZQT": one line per table, two
// fields written between double quotes and separated by a comma, the
// table's name and its widths in twips, each followed by "|":
//     "MA_CUENTAS","2000|4800|500|1500|"
// Works on the file's bytes (single-byte text) only, so it can be fed
// anything: no file is opened here.
class AnchosConsulta {
public:
    // The widths text of the last line for `tabla` (letter case ignored;
    // a later line is applied over an earlier one), or nothing.
    static std::optional<QString> anchosDe(const QByteArray &datos, const QString &tabla);
    // The widths a widths text gives, in column order, up to the first
    // entry that cannot be one: an entry without its "|", without a
    // number, or negative. The columns after it keep their widths.
    static QList<double> anchos(const QString &textoAnchos);
    // The file with the line of `tabla` replaced: every other line kept
    // unchanged and in order, the table's line written last.
    static QByteArray reescribe(const QByteArray &datos, const QString &tabla, const QList<int> &anchosTwips);
    // A table read from "Stk_ma_articulos" keeps its widths under
    // "VT_MA_ARTICULOS".
    static QString tablaDeAnchos(const QString &tablaConsulta);
};
