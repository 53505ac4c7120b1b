/*
 * Appends cells into one buffer, with offsets starting at 0, so cell i spans inicios_[i] to
 * inicios_[i+1]. Cells are stored as Latin-1 until a character above 0xFF arrives. The whole
 * buffer is then converted once and stays UTF-16.
 */
#include "ColumnaTexto.h"
#include "OrdenEsCi.h"

void ColumnaTexto::reserva(qsizetype filas)
{
    // One more than the rows, for the leading 0.
    inicios_.reserve(filas + 1);
}

void ColumnaTexto::compacta()
{
    latin1_.squeeze();
    utf16_.squeeze();
    inicios_.squeeze();
}

void ColumnaTexto::pasaAUtf16()
{
    utf16_ = QString::fromLatin1(latin1_);
    latin1_ = QByteArray();
    anchos_ = true;
}

void ColumnaTexto::agrega(QStringView texto)
{
    if (!anchos_) {
        for (QChar c : texto) {
            // "Ñandú" stays in Latin-1; "€" (0x20AC) converts the column.
            if (c.unicode() > 0xFF) {
                pasaAUtf16();
                break;
            }
        }
    }
    if (anchos_) {
        utf16_.append(texto);
    } else {
        const qsizetype antes = latin1_.size();
        latin1_.resize(antes + texto.size());
        char *destino = latin1_.data() + antes;
        for (QChar c : texto)
            *destino++ = char(c.unicode());
    }
    // The end offset of this cell is also the start of the next one.
    inicios_.append(quint32(anchos_ ? utf16_.size() : latin1_.size()));
}

QString ColumnaTexto::texto(qsizetype fila) const
{
    return visita(fila, [](auto v) { return v.toString(); });
}

bool ColumnaTexto::empiezaCon(qsizetype fila, QStringView prefijo) const
{
    return visita(fila, [&](auto v) { return v.trimmed().startsWith(prefijo, Qt::CaseInsensitive); });
}

int ColumnaTexto::compara(qsizetype a, qsizetype b) const
{
    // Spanish order: Á with A, Ñ after N, letter case ignored.
    if (anchos_)
        return OrdenEsCi::compara(celdaUtf16(a), celdaUtf16(b));
    return OrdenEsCi::compara(celdaLatin1(a), celdaLatin1(b));
}

qsizetype ColumnaTexto::bytes() const
{
    // Counts capacity, so room reserved but unused is included until compacta.
    return latin1_.capacity() + utf16_.capacity() * qsizetype(sizeof(QChar)) +
           inicios_.capacity() * qsizetype(sizeof(quint32));
}
