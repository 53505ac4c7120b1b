#pragma once
#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

// The texts of one list column packed in a single buffer, one offset per
// cell: one byte per character while every character fits in Latin-1 (the
// suite's data nearly always does), two from the first one that does not.
// A list of 100,000 rows then costs little more than its text.
class ColumnaTexto {
public:
    void reserva(qsizetype filas);
    void agrega(QStringView texto);
    // Gives back the room kept for texts still to come.
    void compacta();

    qsizetype size() const { return inicios_.size() - 1; }
    QString texto(qsizetype fila) const;
    // Whether the cell, blanks trimmed, begins with `prefijo` (letter case ignored).
    bool empiezaCon(qsizetype fila, QStringView prefijo) const;
    // Order of two cells, letter case ignored (<0, 0, >0).
    int compara(qsizetype a, qsizetype b) const;
    // Bytes held by the column's buffers.
    qsizetype bytes() const;

private:
    QStringView celdaUtf16(qsizetype fila) const
    {
        return QStringView(utf16_).mid(inicios_[fila], inicios_[fila + 1] - inicios_[fila]);
    }
    QLatin1StringView celdaLatin1(qsizetype fila) const
    {
        return QLatin1StringView(latin1_.constData() + inicios_[fila], inicios_[fila + 1] - inicios_[fila]);
    }
    template <typename F> auto visita(qsizetype fila, F &&f) const
    {
        return anchos_ ? f(celdaUtf16(fila)) : f(celdaLatin1(fila));
    }
    void pasaAUtf16();

    QByteArray latin1_;
    QString utf16_;
    bool anchos_ = false; // characters are two bytes (UTF-16)
    QList<quint32> inicios_{0};
};
