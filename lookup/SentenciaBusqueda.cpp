/*
 * Both builders hand the current statement to EditorSentencia, add one LIKE condition through it
 * and return its text.
 */
#include "SentenciaBusqueda.h"
#include "EditorSentencia.h"
#include "SqlLiteral.h"

QString SentenciaBusqueda::Lista(const QString &sql, const QString &campo, const QString &texto, bool contiene)
{
    EditorSentencia editor(sql);
    QString prefijo;
    if (editor.califica(u"stk_ma_articulos"))
        prefijo = QStringLiteral("stk_ma_articulos.");
    // Tested after stk_ma_articulos, so a statement naming both tables takes the v_ma_articulos
    // prefix.
    if (editor.califica(u"v_ma_articulos"))
        prefijo = QStringLiteral("v_ma_articulos.");
    // By default the pattern has only a trailing %: 'AB' gives AB%, a prefix match, and contiene
    // gives %AB%.
    const QString patron = (contiene ? QStringLiteral("%") : QString()) + SqlLiteral::escapa(texto) + u'%';
    editor.agregaCondicion(prefijo + campo + QStringLiteral(" like '") + patron + QStringLiteral("' "));
    return editor.texto();
}

QString SentenciaBusqueda::Arbol(const QString &sql, const QString &texto)
{
    EditorSentencia editor(sql);
    editor.agregaCondicion(QStringLiteral("Descripcion like '%") + SqlLiteral::escapa(texto) + QStringLiteral("%' "));
    return editor.texto();
}
