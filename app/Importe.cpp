#include "Importe.h"
#include "AppError.h"
#include "Utilidades.h"
#include <QLocale>

namespace Importe {

Moneda maximo()
{
    return Moneda::deDiezmilesimos(99'999'999'999'900LL);
}

QString formato(Moneda m)
{
    return m.aTextoLocal(2);
}

QString formato(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QString() : formato(valor(texto));
}

Moneda valor(const QString &texto)
{
    return Utilidades::ValorNumero(texto);
}

Moneda deVariante(const QVariant &v)
{
    if (v.typeId() == qMetaTypeId<Moneda>())
        return v.value<Moneda>();
    return valor(Utilidades::ValorTexto(v));
}

bool conValor(const QString &texto)
{
    return !texto.trimmed().isEmpty() && !valor(texto).esCero();
}

Error lee(const QString &texto, Moneda &importe)
{
    QString t = texto.trimmed();
    const QChar coma = QLocale().decimalPoint().at(0);
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1);
    }
    qsizetype separador = -1;
    int digitos = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= u'0' && c <= u'9') {
            ++digitos;
            continue;
        }
        if ((c == coma || c == u'.' || c == u',') && separador < 0) {
            separador = i;
            continue;
        }
        return Error::Invalido;
    }
    if (digitos == 0)
        return Error::Invalido;
    if (separador >= 0 && t.size() - separador - 1 > 2)
        return Error::Decimales;
    const qsizetype enteros = separador < 0 ? t.size() : separador;
    QString plano = t;
    if (separador >= 0)
        plano[separador] = u'.';
    // Leading zeros aside, more than ten integer digits is beyond the limit.
    QString parteEntera = plano.left(enteros);
    while (parteEntera.size() > 1 && parteEntera.startsWith(u'0'))
        parteEntera.remove(0, 1);
    if (parteEntera.size() > 10)
        return negativo ? Error::Negativo : Error::Maximo;
    const auto m = Moneda::deTexto(plano.endsWith(u'.') ? plano.chopped(1) : plano);
    if (!m)
        return Error::Invalido;
    if (negativo && !m->esCero())
        return Error::Negativo;
    if (*m > maximo())
        return Error::Maximo;
    importe = *m;
    return Error::Ninguno;
}

Moneda suma(Moneda a, Moneda b)
{
    int64_t r = 0;
    if (__builtin_add_overflow(a.diezmilesimos(), b.diezmilesimos(), &r))
        throw AppError(Utilidades::Desbordamiento, QStringLiteral("Desbordamiento"));
    return Moneda::deDiezmilesimos(r);
}
} // namespace Importe
