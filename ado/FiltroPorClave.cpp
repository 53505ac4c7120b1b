#include "FiltroPorClave.h"
#include "ClaveDeBusqueda.h"
#include "SqlLiteral.h"

#include <QSet>

namespace {

// Words that may follow a comparison without taking its right side into
// an operation of their own.
const QSet<QString> &despuesDeComparacion()
{
    static const QSet<QString> lista = {"and",   "or",     "order", "group",     "limit", "then", "else",
                                        "end",   "when",   "union", "intersect", "except", "having", "offset"};
    return lista;
}

} // namespace

// Whether a comparison whose left side starts after token `antes` and
// whose right side ends before token `despues` is a whole operand of what
// surrounds it, so that parentheses around it change nothing.
bool FiltroPorClave::delimitaComparacion(int antes, int despues) const
{
    bool antesBien = signo(antes, u'(') || signo(antes, u',')
        || esAlguna(antes, {QLatin1StringView("WHERE"), QLatin1StringView("AND"), QLatin1StringView("OR"),
                            QLatin1StringView("NOT"), QLatin1StringView("ON"), QLatin1StringView("WHEN"),
                            QLatin1StringView("HAVING"), QLatin1StringView("THEN"), QLatin1StringView("ELSE")});
    // "x BETWEEN a AND c = 'v'" reads as "(x BETWEEN a AND c) = 'v'".
    if (antesBien && es(antes, QLatin1StringView("AND"))) {
        for (int k = ant(antes); k >= ini_ && pieza(k).nivel >= pieza(antes).nivel; k = ant(k)) {
            if (pieza(k).nivel > pieza(antes).nivel)
                continue;
            if (es(k, QLatin1StringView("BETWEEN")))
                antesBien = false;
            if (signo(k, u'(') || esAlguna(k, {QLatin1StringView("AND"), QLatin1StringView("OR"),
                                               QLatin1StringView("WHERE"), QLatin1StringView("ON"),
                                               QLatin1StringView("WHEN"), QLatin1StringView("HAVING")}))
                break;
        }
    }
    const bool despuesBien = despues >= fin_ || signo(despues, u')') || signo(despues, u',') || signo(despues, u';')
        || (pieza(despues).clase == Clase::Palabra && despuesDeComparacion().contains(txt(despues).toString().toLower()));
    return antesBien && despuesBien;
}

void FiltroPorClave::aplica(int inicio, int cadenaIni, int columna, int operador)
{
    if (operador >= fin_)
        return;
    for (int k = cadenaIni; k <= columna; ++k)
        if (pieza(k).borrada || !pieza(k).reemplazo.isNull())
            return;
    const PiezaSql &a = pieza(cadenaIni);
    const PiezaSql &b = pieza(columna);
    const QString campo =
        QStringLiteral("trim(") + s_.mid(a.ini, b.ini + b.largo - a.ini).toString() + QStringLiteral(") COLLATE NOCASE");
    if (es(operador, QLatin1StringView("IN")))
        aplicaALista(inicio, campo, sig(operador));
    else if (pieza(operador).clase == Clase::Operador && (txt(operador) == u"=" || txt(operador) == u"=="))
        aplicaAIgualdad(inicio, campo, sig(operador));
}

std::optional<QStringList> FiltroPorClave::derivados(bool lista, const QStringList &valores, bool &rangos)
{
    rangos = false;
    if (!lista) {
        const std::optional<ClaveDeBusqueda> clave = ClaveDeBusqueda::para(valores.value(0));
        if (!clave)
            return std::nullopt;
        if (!clave->iguales.isEmpty())
            return clave->iguales;
        rangos = true;
        QStringList limites;
        for (const auto &[desde, hasta] : clave->rangos)
            limites << desde << hasta;
        return limites;
    }
    // Only a list whose keys are all whole (no ranges) gets one.
    QStringList claves;
    QSet<QString> vistas;
    for (const QString &valor : valores) {
        const std::optional<ClaveDeBusqueda> clave = ClaveDeBusqueda::para(valor);
        if (!clave || clave->iguales.isEmpty())
            return std::nullopt;
        for (const QString &c : clave->iguales)
            if (!vistas.contains(c)) {
                vistas.insert(c);
                claves << c;
            }
    }
    return claves;
}

void FiltroPorClave::aplicaAIgualdad(int inicio, const QString &campo, int literal)
{
    if (literal >= fin_ || !delimitaComparacion(ant(inicio), sig(literal)))
        return;
    qsizetype origen = -1;
    const std::optional<QString> valor = valorDe(literal, &origen);
    if (!valor)
        return;
    bool rangos = false;
    const std::optional<QStringList> claves = derivados(false, {*valor}, rangos);
    if (!claves)
        return;
    const qsizetype primera = literales_.size();
    QString condicion;
    if (!rangos) {
        condicion = enLista(campo, *claves);
    } else {
        QStringList partes;
        for (qsizetype k = 0; k + 1 < claves->size(); k += 2) {
            // One after the other: their places in the list are their order.
            const QString desde = literalNuevo(claves->at(k));
            const QString hasta = literalNuevo(claves->at(k + 1));
            partes << u'(' + campo + QStringLiteral(" >= ") + desde + QStringLiteral(" AND ") + campo
                    + QStringLiteral(" < ") + hasta + u')';
        }
        condicion = u'(' + partes.join(QStringLiteral(" OR ")) + u')';
    }
    anota(false, {origen}, rangos, primera);
    pieza(inicio).antes += u'(';
    pieza(literal).despues += QStringLiteral(" AND ") + condicion + u')';
}

// "c IN ('a', 'b')": the keys of every value in one list, which SQLite
// answers from the index as it would the IN list itself.
void FiltroPorClave::aplicaALista(int inicio, const QString &campo, int abre)
{
    if (!signo(abre, u'('))
        return;
    const int cierra = pieza(abre).pareja;
    if (cierra <= abre || cierra >= fin_ || !delimitaComparacion(ant(inicio), sig(cierra)))
        return;
    QStringList valores;
    std::vector<qsizetype> origen;
    for (int k = sig(abre);; k = sig(k)) {
        qsizetype indice = -1;
        const std::optional<QString> valor = valorDe(k, &indice);
        if (!valor)
            return;
        valores << *valor;
        origen.push_back(indice);
        k = sig(k);
        if (k == cierra)
            break;
        if (!signo(k, u','))
            return;
    }
    bool rangos = false;
    const std::optional<QStringList> claves = derivados(true, valores, rangos);
    if (!claves)
        return;
    const qsizetype primera = literales_.size();
    const QString condicion = enLista(campo, *claves);
    anota(true, std::move(origen), rangos, primera);
    pieza(inicio).antes += u'(';
    pieza(cierra).despues += QStringLiteral(" AND ") + condicion + u')';
}

QString FiltroPorClave::enLista(const QString &campo, const QStringList &claves)
{
    QStringList lista;
    for (const QString &v : claves)
        lista << literalNuevo(v);
    return campo + QStringLiteral(" IN (") + lista.join(QStringLiteral(", ")) + u')';
}

// The value of a literal token: masked ones are in the list, '' is not.
std::optional<QString> FiltroPorClave::valorDe(int literal, qsizetype *indice) const
{
    if (literal >= fin_ || pieza(literal).clase != Clase::Literal)
        return std::nullopt;
    const QStringView texto = txt(literal);
    if (texto.size() <= 2) {
        if (indice)
            *indice = -1;
        return QString();
    }
    qsizetype k = -1;
    if (SqlLiteral::proximoLiteral(texto.toString(), 0, k) != 0 || k < 0 || k >= literales_.size())
        return std::nullopt;
    if (indice)
        *indice = k;
    return SqlLiteral::valorDe(literales_[k]);
}

// A new literal, masked like the statement's own so that nothing it holds
// is read as code. An empty one stands as '' unless its place is noted: a
// prepared statement binds another value there.
QString FiltroPorClave::literalNuevo(const QString &valor)
{
    if (valor.isEmpty() && !claves_)
        return QStringLiteral("''");
    literales_.append(SqlLiteral::escapa(valor));
    return u'\'' + SqlLiteral::marcador(literales_.size() - 1) + u'\'';
}

void FiltroPorClave::anota(bool lista, std::vector<qsizetype> origen, bool rangos, qsizetype primera)
{
    if (claves_)
        claves_->push_back({lista, std::move(origen), rangos, primera, literales_.size() - primera});
}
