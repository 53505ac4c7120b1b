// The window's size when it opens: as tall as the screen's free area allows,
// up to every row of the empty grid.
#include "PantallaDePrueba.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <cstdio>
#include <gtest/gtest.h>

namespace {
const char *const Interno = "VentanaTest.OpensAsTallAsTheScreenAllowsUpToTheGridsRows";

// The grid's lines in view, as the window opened, on a screen of that size
// (the offscreen platform's, from a file of screens). Empty when the test
// failed there.
QString lineasEnPantallaDe(const QTemporaryDir &dir, int ancho, int alto)
{
    const QString archivo = dir.filePath(QString("pantalla-%1x%2.json").arg(ancho).arg(alto));
    const QJsonObject pantalla{{"name", "prueba"}, {"x", 0},         {"y", 0},
                               {"width", ancho},   {"height", alto}, {"logicalDpi", 96}};
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{pantalla}}}).toJson()) <= 0)
        return {};
    f.close();
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + archivo);
    p.setProcessEnvironment(entorno);
    p.start(QCoreApplication::applicationFilePath(), {QString("--gtest_filter=") + Interno});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << salida.toStdString();
    const auto m = QRegularExpression(R"(pantalla (\d+)x(\d+): (\d+) líneas a la vista)").match(salida);
    if (!m.hasMatch() || m.captured(1).toInt() != ancho || m.captured(2).toInt() != alto)
        return {};
    return m.captured(3);
}
} // namespace

// Runs on whatever screen the platform has (the offscreen one's, unless the
// test below gives another size), and says how many lines it showed.
TEST(VentanaTest, OpensAsTallAsTheScreenAllowsUpToTheGridsRows)
{
    PantallaDePrueba t;
    QApplication::processEvents();
    const QRect libre = t.p->screen()->availableGeometry();
    const QRect ventana = t.p->frameGeometry();
    EXPECT_TRUE(libre.contains(ventana)) << ventana.height() << " en " << libre.height();
    const int filas = t.grilla->Rows() - 1;
    const int alto = t.grilla->rowHeight(0);
    const int vista = t.grilla->viewport()->height();
    const int aLaVista = std::min(filas, vista / alto);
    if (aLaVista == filas) {
        // Every row in view, and no blank line's room below the last.
        EXPECT_LT(vista - filas * alto, alto);
    } else {
        // Shorter than the lines need: it takes the screen's height, but
        // for the room of a title bar when the platform tells no frame.
        EXPECT_LE(libre.height() - ventana.height(), 3 * t.p->fontMetrics().height());
    }
    std::printf("pantalla %dx%d: %d líneas a la vista\n", t.p->screen()->size().width(),
                t.p->screen()->size().height(), aLaVista);
}

TEST(VentanaTest, OnAScreenNineHundredPixelsHighEveryLineOfTheGridIsInView)
{
    const QTemporaryDir dir;
    // 19 lines: the empty grid's, all of them.
    EXPECT_EQ(lineasEnPantallaDe(dir, 1440, 900), "19");
    EXPECT_EQ(lineasEnPantallaDe(dir, 1920, 1200), "19");
    // A small screen shows what fits, still more than before.
    const QString pequena = lineasEnPantallaDe(dir, 1024, 600);
    EXPECT_GT(pequena.toInt(), 12) << pequena.toStdString();
    EXPECT_LT(pequena.toInt(), 19) << pequena.toStdString();
}
