#include "LoteOracle.h"
#include "BuscaSinCaso.h"
#include "SqlLiteral.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace {
using L1 = QLatin1String;
constexpr Qt::CaseSensitivity SinCaso = Qt::CaseInsensitive;

// What SQL Server scripts carry and Oracle does without, in this order.
// NOCOUNT leaves a blank: what stood around it must not join (two empty
// literals into one holding an apostrophe).
constexpr std::array<std::pair<L1, L1>, 12> Normalizaciones{{
    {L1("SET NOCOUNT ON"), L1(" ")},
    {L1("SET NOCOUNT OFF"), L1(" ")},
    {L1(" GO "), L1(" ")},
    {L1("\r\nGO "), L1(" ")},
    {L1("\r\nGO\r\n"), L1(" ")},
    {L1("\r"), L1(" ")},
    {L1("BEGIN TRANSACTION"), L1("SET TRANSACTION")},
    {L1("BEGIN TRANS"), L1("SET TRANSACTION")},
    {L1("COMMIT TRANSACTION"), L1("COMMIT")},
    {L1("COMMIT TRANS"), L1("COMMIT")},
    {L1("ROLLBACK TRANSACTION"), L1("ROLLBACK")},
    {L1("ROLLBACK TRANS"), L1("ROLLBACK")},
}};

// Each of these starts a piece of the script.
constexpr std::array<L1, 12> Claves{
    L1("INSERT "), L1("DELETE "), L1("UPDATE "), L1("CREATE "), L1("DROP "), L1("ALTER "),
    L1("SET TRANSACTION"), L1("COMMIT"), L1("ROLLBACK"), L1("IF NOT EXIST"), L1("IF EXIST"),
    L1("GRANT "),
};

// Position of the first keyword at or after `desde`, -1 when none follows.
qsizetype proximaClave(const BuscaSinCaso &codigo, qsizetype desde)
{
    qsizetype menor = -1;
    for (const L1 clave : Claves) {
        const qsizetype p = codigo.indexOf(clave, desde);
        if (p >= 0 && (menor < 0 || p < menor))
            menor = p;
    }
    return menor;
}

// A line holding only GO ends a batch whatever ends the line: the forms
// above know the carriage return and line feed pair only.
void quitaLineasGo(QString &codigo)
{
    static const QRegularExpression lineaGo(QStringLiteral(R"((^|\n)[ \t]*GO[ \t]*(?=\n|$))"),
                                            QRegularExpression::CaseInsensitiveOption);
    codigo.replace(lineaGo, QStringLiteral(" "));
}

bool esDescartable(const QString &codigo)
{
    const BuscaSinCaso hay(codigo);
    return hay.contains(L1("SET NOCOUNT")) || hay.contains(L1("IF NOT EXIST"));
}
} // namespace

QString descartaSentencia(QString &texto)
{
    if (esDescartable(SqlLiteral::enmascara(texto).codigo))
        texto.clear();
    return texto;
}

QList<PiezaOracle> partesLoteOracle(const QString &sql)
{
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    QString &c = m.codigo;
    // A keyword inside a comment starts no piece (Oracle reads no comment),
    // nor one inside a name.
    c = SqlLiteral::sinComentarios(c);
    SqlLiteral::apartaNombres(m);
    BuscaSinCaso hay(c);
    for (const auto &[de, a] : Normalizaciones) {
        if (!hay.contains(de))
            continue;
        reemplazaSinCaso(c, de, a);
        hay.lee(c); // what it removed may have joined a later one
    }
    if (hay.contains(L1("GO"))) {
        quitaLineasGo(c);
        hay.lee(c);
    }

    QList<PiezaOracle> piezas;
    for (qsizetype inicio = proximaClave(hay, 0); inicio >= 0;) {
        const qsizetype fin = proximaClave(hay, inicio + 1);
        // Line breaks count as blanks here, so a word alone on its line is
        // still a transaction call.
        const QString pieza = QStringView(c).mid(inicio, fin < 0 ? -1 : fin - inicio).trimmed().toString();
        inicio = fin;
        if (pieza.compare(L1("SET TRANSACTION"), SinCaso) == 0)
            piezas.append(PiezaOracle{PiezaOracle::Begin, {}});
        else if (pieza.compare(L1("COMMIT"), SinCaso) == 0)
            piezas.append(PiezaOracle{PiezaOracle::Commit, {}});
        else if (pieza.compare(L1("ROLLBACK"), SinCaso) == 0)
            piezas.append(PiezaOracle{PiezaOracle::Rollback, {}});
        else if (!esDescartable(pieza))
            piezas.append(PiezaOracle{PiezaOracle::Sentencia, SqlLiteral::restaura(pieza, m.literales)});
    }
    return piezas;
}
