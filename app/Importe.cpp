#include "Importe.h"
#include "AppError.h"
#include "Utilidades.h"
#include <QLocale>
#include <algorithm>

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

namespace {
bool soloDigitos(QStringView t)
{
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Where the locale groups with a blank, any blank groups: a no-break one
// cannot be told apart on the screen.
bool esGrupo(QChar c, QChar grupo)
{
    if (grupo.isNull())
        return false;
    if (grupo.category() == QChar::Separator_Space)
        return c.category() == QChar::Separator_Space;
    return c == grupo;
}

// Thousands grouped: 1 to 3 digits not starting with 0, then at least one
// group of the mark and exactly three digits. `digitos`: the digits alone.
bool agrupado(QStringView t, QChar grupo, QString &digitos)
{
    qsizetype i = 0;
    while (i < t.size() && !esGrupo(t[i], grupo))
        ++i;
    const QStringView primero = t.left(i);
    if (i == t.size() || primero.isEmpty() || primero.size() > 3 || !soloDigitos(primero) || primero[0] == u'0')
        return false;
    digitos = primero.toString();
    for (; i < t.size(); i += 4) {
        const QStringView grupoDeTres = t.mid(i + 1, 3);
        if (!esGrupo(t[i], grupo) || grupoDeTres.size() != 3 || !soloDigitos(grupoDeTres))
            return false;
        digitos += grupoDeTres;
    }
    return true;
}

// The integer part before the decimal separator: plain or grouped digits.
bool parteEntera(QStringView t, QChar grupo, QString &digitos)
{
    if (soloDigitos(t)) {
        digitos = t.toString();
        return true;
    }
    return agrupado(t, grupo, digitos);
}
} // namespace

Marcas marcasDelLocale()
{
    const QLocale local;
    const QString decimal = local.decimalPoint(), grupo = local.groupSeparator();
    return {decimal.isEmpty() ? QChar(u'.') : decimal.at(0), grupo.isEmpty() ? QChar() : grupo.at(0)};
}

Marcas marcasDe(QChar decimal)
{
    return {decimal, decimal == u',' ? QChar(u'.') : QChar(u',')};
}

Error lee(const QString &texto, Moneda &importe)
{
    return lee(texto, marcasDelLocale(), importe);
}

Error lee(const QString &texto, Marcas marcas, Moneda &importe)
{
    QStringView t = QStringView(texto).trimmed();
    bool negativo = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negativo = t.startsWith(u'-');
        t = t.mid(1);
    }
    // The numeric keypad's decimal key types a point where the locale's
    // separator is a comma (and a comma in the reverse case, seldom).
    const QChar tecla = marcas.decimal == u'.' ? u',' : u'.';
    QString enteros;
    QStringView decimales;
    const qsizetype separador = t.indexOf(marcas.decimal);
    if (separador >= 0) {
        decimales = t.mid(separador + 1);
        if (!parteEntera(t.left(separador), marcas.grupo, enteros) || !soloDigitos(decimales))
            return Error::Invalido;
    } else if (!agrupado(t, marcas.grupo, enteros)) {
        // Only where no thousands are grouped.
        const qsizetype punto = t.indexOf(tecla);
        const QStringView antes = punto < 0 ? t : t.left(punto);
        decimales = punto < 0 ? QStringView() : t.mid(punto + 1);
        if (!soloDigitos(antes) || !soloDigitos(decimales))
            return Error::Invalido;
        enteros = antes.toString();
    }
    if (enteros.isEmpty() && decimales.isEmpty())
        return Error::Invalido;
    if (decimales.size() > 2)
        return Error::Decimales;
    // Leading zeros aside, more than ten integer digits is beyond the limit.
    while (enteros.size() > 1 && enteros.startsWith(u'0'))
        enteros.remove(0, 1);
    if (enteros.size() > 10)
        return negativo ? Error::Negativo : Error::Maximo;
    const auto m = Moneda::deTexto((enteros.isEmpty() ? QStringLiteral("0") : enteros) +
                                   (decimales.isEmpty() ? QString() : u'.' + decimales.toString()));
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
