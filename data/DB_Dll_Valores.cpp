// Value formatting for SQL texts, field type classes and object names.
#include "DB_Dll.h"
#include "SqlLiteral.h"
#include "Utilidades.h"
#include <algorithm>
#include <initializer_list>

namespace {
// A type that does not convert to int matches no list.
bool entre(const QVariant &tipo, std::initializer_list<int> codigos)
{
    bool ok = false;
    const int t = tipo.toInt(&ok);
    return ok && std::find(codigos.begin(), codigos.end(), t) != codigos.end();
}
} // namespace

// "@" gives a number with commas turned into dots, and null gives "0". "'" gives quoted, escaped
// text. For any other Tipo, null gives NULL and any other value is written as plain text. For
// example, O'Brien with "'" gives 'O''Brien'.
QVariant DB_Dll::SQLValue(const QVariant &Valor, const QString &Tipo)
{
    QString prefijo, sufijo;
    QString cuerpo;
    if (Tipo == QLatin1String("@")) {
        if (Valor.isNull())
            return QStringLiteral("0");
        return Utilidades::CambiaCaracter(Utilidades::ValorNumero(Utilidades::ValorTexto(Valor)).aTextoPlano(),
                                          QStringLiteral(","), QStringLiteral("."));
    }
    if (Valor.isNull())
        return QStringLiteral("NULL");
    if (Tipo == QLatin1String("'")) {
        // A quoted text must not end early: apostrophes are doubled.
        return u'\'' + SqlLiteral::escapa(Utilidades::ValorTexto(Valor)) + u'\'';
    }
    return Utilidades::ValorTexto(Valor);
}

// The five code lists share no code, so a type falls into at most one class. Currency (6) is not
// counted as numeric.
bool DB_Dll::adodate(const QVariant &q) { return entre(q, {7, 133, 137, 134, 135, 64}); }
bool DB_Dll::ADOText(const QVariant &q) { return entre(q, {8, 201, 203, 200, 202, 130}); }
bool DB_Dll::ADONumeric(const QVariant &q) { return entre(q, {20, 14, 5, 3, 131, 4, 2, 16, 21, 19, 18, 17}); }
bool DB_Dll::ADOCurrency(const QVariant &q) { return entre(q, {6}); }
bool DB_Dll::ADOBoolean(const QVariant &q) { return entre(q, {11}); }

// With two dots, StripOwner also rewrites rsName in place: "a.b.c" becomes "b.c". Otherwise part 0
// is the text before the dot and any other part is the text after it. For example, "dbo.CLI" gives
// "dbo" and "CLI". Part 0 with no dot throws.
QString DB_Dll::stSTF(QString &rsName, int rnPart)
{
    const qsizetype primero = rsName.indexOf(u'.');
    const qsizetype segundo = primero < 0 ? -1 : rsName.indexOf(u'.', primero + 1);
    if (segundo >= 0)
        return StripOwner(rsName);
    if (rnPart != 0)
        return primero < 0 ? rsName : rsName.mid(primero + 1);
    if (primero < 0)
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("Llamada o argumento de procedimiento no válido: \"%1\" no tiene punto.").arg(rsName));
    return rsName.left(primero);
}

// Brackets are added only when the name has a space and does not already start with '['.
QString DB_Dll::AddBrackets(const QString &rObjName)
{
    if (rObjName.contains(u' ') && !rObjName.startsWith(u'['))
        return u'[' + rObjName + u']';
    return rObjName;
}

QString DB_Dll::StripConnect(const QString &rsTblName)
{
    const qsizetype p = rsTblName.indexOf(QLatin1String("->"));
    if (p < 0)
        return rsTblName;
    // The character just before the arrow is dropped as well. For example, "CLI ->srv" gives
    // "CLI", and an arrow at the start gives an empty text.
    return rsTblName.left(std::max<qsizetype>(p - 1, 0));
}

QString DB_Dll::StripBrackets(const QString &rsObjName)
{
    // A leading '[' makes it drop both the first and the last character, without checking that the
    // last one is ']'.
    if (rsObjName.startsWith(u'['))
        return rsObjName.mid(1, rsObjName.size() - 2);
    return rsObjName;
}

// Changes the argument itself and drops only up to the first dot.
QString DB_Dll::StripOwner(QString &rsTblName)
{
    const qsizetype p = rsTblName.indexOf(u'.');
    if (p >= 0)
        rsTblName = rsTblName.mid(p + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString &rsFileName)
{
    // Both separators: paths of this platform and the suite's own.
    const qsizetype p = std::max(rsFileName.lastIndexOf(u'\\'), rsFileName.lastIndexOf(u'/'));
    // Gives the folder without its final separator. For example, "C:\a\b.txt" gives "C:\a". A name
    // with no separator gives an empty text.
    return p < 0 ? QString() : rsFileName.left(p);
}
