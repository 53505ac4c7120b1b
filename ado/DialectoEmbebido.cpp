// Rewrites a statement written for the server into what SQLite accepts.
// It works on the statement with its literals masked, cut into tokens, and
// changes tokens only; the literals come back untouched at the end.
#include "DialectoEmbebido.h"
#include "AppError.h"
#include "SentenciaEmbebida.h"
#include "SqlLiteral.h"

#include <QStringView>

#include <vector>

namespace {

using Clase = PiezaSql::Clase;

struct Tramo {
    int ini;
    int fin;
};

bool esPalabra(QStringView s, const PiezaSql &p, QLatin1StringView palabra)
{
    return p.clase == Clase::Palabra && s.mid(p.ini, p.largo).compare(palabra, Qt::CaseInsensitive) == 0;
}

// Where one statement ends and the next begins: ";" (not inside a trigger's
// body), a line holding only GO, and around the transaction statements.
// SET NOCOUNT ON/OFF is dropped.
std::vector<Tramo> separa(QStringView s, const std::vector<PiezaSql> &t)
{
    std::vector<Tramo> r;
    const int n = int(t.size());
    auto significativa = [&](int i) {
        return t[size_t(i)].clase != Clase::Blanco && t[size_t(i)].clase != Clase::Comentario;
    };
    auto sig = [&](int i) {
        for (++i; i < n; ++i)
            if (significativa(i))
                return i;
        return n;
    };
    auto es = [&](int i, const char *palabra) {
        return i < n && esPalabra(s, t[size_t(i)], QLatin1StringView(palabra));
    };
    auto conSaltoDeLinea = [&](int i) {
        return i < 0 || i >= n
            || (t[size_t(i)].clase == Clase::Blanco && s.mid(t[size_t(i)].ini, t[size_t(i)].largo).contains(u'\n'));
    };

    int inicio = 0;
    int primera = -1;        // first significant token of the current statement
    bool disparador = false; // CREATE TRIGGER: its body holds ";"
    int bloque = 0;
    auto cierra = [&](int fin, int siguiente) {
        if (primera >= 0)
            r.push_back({inicio, fin});
        inicio = siguiente;
        primera = -1;
        disparador = false;
        bloque = 0;
    };

    for (int i = 0; i < n; ++i) {
        const PiezaSql &p = t[size_t(i)];
        if (!significativa(i))
            continue;
        if (p.clase == Clase::Signo && s[p.ini] == u';' && bloque == 0) {
            cierra(i, i + 1);
            continue;
        }
        if (p.clase == Clase::Palabra) {
            if (es(i, "GO") && conSaltoDeLinea(i - 1) && conSaltoDeLinea(i + 1)
                && (i == 0 || t[size_t(i - 1)].clase == Clase::Blanco)) {
                cierra(i, i + 1);
                continue;
            }
            if (bloque == 0 && (es(i, "BEGIN") || es(i, "COMMIT") || es(i, "ROLLBACK"))) {
                const int j = sig(i);
                if (es(j, "TRAN") || es(j, "TRANSACTION")) {
                    cierra(i, i);
                    primera = i;
                    cierra(j + 1, j + 1);
                    i = j;
                    continue;
                }
            }
            if (es(i, "SET") && es(sig(i), "NOCOUNT")) {
                const int j = sig(sig(i));
                if (es(j, "ON") || es(j, "OFF")) {
                    cierra(i, j + 1);
                    i = j;
                    continue;
                }
            }
            if (primera < 0 && es(i, "CREATE")) {
                int j = sig(i);
                if (es(j, "TEMP") || es(j, "TEMPORARY"))
                    j = sig(j);
                disparador = es(j, "TRIGGER");
            } else if (disparador) {
                if (es(i, "BEGIN") || (bloque > 0 && es(i, "CASE")))
                    ++bloque;
                else if (bloque > 0 && es(i, "END"))
                    --bloque;
            }
        }
        if (primera < 0)
            primera = i;
    }
    cierra(n, n);
    return r;
}


} // namespace

QStringList DialectoEmbebido::traduce(const QString &sql, const EsquemaEmbebido *esquema)
{
    // SQLite reads an unpaired surrogate together with the character after
    // it, an apostrophe included: the literals would end elsewhere.
    if (!QStringView(sql).isValidUtf16())
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("La sentencia tiene un carácter Unicode incompleto: %1").arg(sql.left(200)));
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    const QStringView codigo(m.codigo);
    std::vector<PiezaSql> piezas = PiezaSql::divide(codigo);
    QStringList r;
    for (const Tramo &tramo : separa(codigo, piezas)) {
        SentenciaEmbebida sentencia(codigo, piezas, tramo.ini, tramo.fin, esquema, m.literales);
        sentencia.traduce();
        const QString texto = sentencia.texto();
        if (!texto.isEmpty())
            r.append(m.literales.isEmpty() ? texto : SqlLiteral::restaura(texto, m.literales));
    }
    return r;
}
