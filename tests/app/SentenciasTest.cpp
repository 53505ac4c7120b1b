// What the save and the load send to the database: a few statements
// whatever the number of lines, each in the statements' log, the
// transaction's own words included. On a server each statement is a round
// trip; one a line would make a long template wait seconds at a distance.
#include "PantallaDePrueba.h"
#include "SentenciasEnviadas.h"

#include <gtest/gtest.h>

namespace {
QString codigo(int i) { return QStringLiteral("99%1").arg(i, 11, 10, QChar(u'0')); }

// Two hundred accounts more; AM has no ranges, and without a check digit
// stored none is asked for.
QString cuentas()
{
    QString script;
    for (int i = 1; i <= 200; ++i)
        script += QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, NIVEL, IMPUTABLE) "
                                 "VALUES ('%1', 'Cuenta %2', '', 6, 1);\n")
                      .arg(codigo(i))
                      .arg(i);
    return script;
}

void confirmaCabecera(PantallaDePrueba &t, const QString &nombre)
{
    t.p->LimpiaPantalla();
    t.subdiario->setText("AM");
    ASSERT_EQ(t.p->ValidaCampo(t.subdiario, 1), FrmMa_ModeloSD::Veredicto::Aceptado);
    t.nombre->setText(nombre);
    ASSERT_EQ(t.p->ValidaCampo(t.nombre, 0), FrmMa_ModeloSD::Veredicto::Aceptado);
}

QVector<Linea> lineas(int cuantas)
{
    QVector<Linea> l(cuantas + 2);
    for (int i = 1; i <= cuantas; ++i) {
        l[i].setCuenta(codigo(i));
        (i % 2 ? l[i].Debe : l[i].Haber) = QStringLiteral("10,25");
    }
    return l;
}

bool hay(const QStringList &enviadas, const QString &escrita)
{
    for (const QString &e : enviadas)
        if (e.contains("  escrita:  " + escrita + '\n'))
            return true;
    return false;
}
} // namespace

// A template of 2 lines and one of 200, each saved new and saved again over
// itself, then loaded: the same statements for both, a handful, and the
// rows and the transaction in the log.
TEST(SentenciasTest, ASaveAndALoadSendAFewStatementsWhateverTheNumberOfLines)
{
    PantallaDePrueba t(cuentas());
    SentenciasEnviadas log;
    QHash<QString, int> enDos; // the statements of each action, for 2 lines
    for (int n : {2, 200}) {
        const QString nombre = QStringLiteral("DE %1 LINEAS").arg(n);
        for (const char *vez : {"nuevo", "sobre si mismo"}) {
            confirmaCabecera(t, nombre);
            if (QLatin1String(vez) == QLatin1String("nuevo"))
                t.p->Lineas.reinicia(lineas(n));
            log.toma();
            ASSERT_EQ(t.p->ActualizaDatos(), FrmMa_ModeloSD::Veredicto::Aceptado) << t.mensajes().join('\n').toStdString();
            const QStringList grabacion = log.toma();
            SCOPED_TRACE(QStringLiteral("%1 líneas, %2:\n%3").arg(n).arg(vez, grabacion.join('\n')).toStdString());
            EXPECT_TRUE(hay(grabacion, "BEGIN TRANSACTION"));
            EXPECT_TRUE(hay(grabacion, "COMMIT TRANSACTION"));
            // Every row of the template is in the log, with its values.
            EXPECT_EQ(grabacion.join('\n').count("\n  valores:  ("), n);
            EXPECT_LE(grabacion.size(), 10);
            // As many as for 2 lines.
            const QString graba = QStringLiteral("graba ") + vez;
            if (n == 2)
                enDos[graba] = int(grabacion.size());
            else
                EXPECT_EQ(grabacion.size(), enDos.value(graba));
            // Loaded back, as its name is confirmed.
            t.p->LimpiaPantalla();
            t.subdiario->setText("AM");
            t.p->ValidaCampo(t.subdiario, 1);
            t.nombre->setText(nombre);
            log.toma();
            ASSERT_EQ(t.p->ValidaCampo(t.nombre, 0), FrmMa_ModeloSD::Veredicto::Aceptado);
            const QStringList carga = log.toma();
            EXPECT_EQ(t.p->Lineas.size(), n + 2);
            EXPECT_LE(carga.size(), 3) << carga.join('\n').toStdString();
            if (n == 2)
                enDos[QStringLiteral("carga")] = int(carga.size());
            else
                EXPECT_EQ(carga.size(), enDos.value(QStringLiteral("carga")));
        }
    }
    EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE NOMBRE LIKE 'DE % LINEAS'"), QStringList{"202"});
}
