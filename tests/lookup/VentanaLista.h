/*
 * Opens a Lib_FrmCons3 list window on a statement, wired to a DemoConsultas fixture's database,
 * dialogs and configuration. abre runs Form_Load, then shows and activates the window, and fails
 * the test if it never becomes active. columna reads one column across every row of ListView1's
 * model.
 */
#pragma once
#include "DemoConsultas.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

// A list window opened on a statement, shown and active.
struct Ventana {
    DemoConsultas &demo;
    Lib_FrmCons3 v;

    Ventana(DemoConsultas &d, const QString &sql)
        : demo(d), v(d.db, d.dialogs, [&d](const QString &k) { return d.Cfg(k); },
                     PedidoConsulta{.SQL = sql, .CarpetaPrograma = d.Carpeta()})
    {
    }
    void abre()
    {
        v.Form_Load();
        v.show();
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
    }
    ModeloFilas &filas() { return *v.ListView1->modelo(); }
    QStringList columna(int c)
    {
        QStringList r;
        for (int f = 0; f < filas().rowCount(); ++f)
            r.append(filas().texto(f, c));
        return r;
    }
    void alLista()
    {
        v.ListView1->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), v.ListView1);
    }
    // Width of that many 'X' characters in the window's font, so a column width can be checked
    // against a count of letters.
    int anchoEnLetras(int letras) { return v.fontMetrics().horizontalAdvance(QString(letras, u'X')); }
};

