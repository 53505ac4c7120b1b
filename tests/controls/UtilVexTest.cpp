/*
 * Tests the toolbar UtilVex through a fixture that records every name it raises on comando.
 * kComandos pairs each of the suite's eight commands with its getter and setter as member
 * pointers, its property name, key and tooltip, so each test runs one loop over the table. The
 * checks cover the unavailable start, switches that act on one button only, clicks and keys that
 * raise a name only when the button is on, keys refused while the bar's parent is disabled, icons
 * drawn as the style draws them, and flat or raised buttons. Two tests install a recording style
 * through an object that puts back the earlier style when destroyed.
 */
#include "UtilVex.h"
#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Each command: its switch (by accessor and by property name) and its key.
struct Comando {
    // The button's name, passed to boton and expected on comando.
    const char *comando;
    const char *propiedad;
    // Called as (barra.*lee)(), so the same loop reads or sets every command.
    bool (UtilVex::*lee)() const;
    void (UtilVex::*pone)(bool);
    // A Qt key code, passed to TeclaPresionada without modifiers.
    int tecla;
    const char *ayuda;
};

// The tests require these names to match the bar's buttons and each tooltip to read "Name (Key)".
const Comando kComandos[] = {
    {"Nuevo", "nuevoenabled", &UtilVex::nuevoenabled, &UtilVex::setNuevoenabled, Qt::Key_F3, "Nuevo (F3)"},
    {"Borrar", "borrarenabled", &UtilVex::borrarenabled, &UtilVex::setBorrarenabled, Qt::Key_F6, "Borrar (F6)"},
    {"Grabar", "grabarenabled", &UtilVex::grabarenabled, &UtilVex::setGrabarenabled, Qt::Key_F5, "Grabar (F5)"},
    {"Planilla", "planillaenabled", &UtilVex::planillaenabled, &UtilVex::setPlanillaenabled, Qt::Key_F9,
     "Planilla (F9)"},
    {"Consultar", "consultaenabled", &UtilVex::consultaenabled, &UtilVex::setConsultaenabled, Qt::Key_F7,
     "Consultar (F7)"},
    {"Reporte", "reporteenabled", &UtilVex::reporteenabled, &UtilVex::setReporteenabled, Qt::Key_F8,
     "Reporte (F8)"},
    {"Cerrar", "cerrarenabled", &UtilVex::cerrarenabled, &UtilVex::setCerrarenabled, Qt::Key_F12, "Cerrar (F12)"},
    {"Cancelar", "cancelarenabled", &UtilVex::cancelarenabled, &UtilVex::setCancelarenabled, Qt::Key_F11,
     "Cancelar (F11)"},
};

// The bar with every command it raises written down.
class UtilVexTest : public ::testing::Test {
protected:
    UtilVexTest()
    {
        // raised grows with each emission; tests clear it before each check.
        QObject::connect(&barra, &UtilVex::comando, [this](const QString &n) { raised.append(n); });
    }
    void habilitaTodos(bool v)
    {
        for (const auto &i : kComandos)
            (barra.*i.pone)(v);
    }
    UtilVex barra;
    QStringList raised;
};
} // namespace

TEST_F(UtilVexTest, StartsWithEveryButtonUnavailable)
{
    for (const auto &i : kComandos) {
        SCOPED_TRACE(i.comando);
        EXPECT_FALSE((barra.*i.lee)());
        ASSERT_NE(barra.boton(i.comando), nullptr);
        EXPECT_FALSE(barra.boton(i.comando)->isEnabled());
    }
}

TEST_F(UtilVexTest, EachSwitchActsOnItsOwnButtonOnly)
{
    for (const auto &i : kComandos) {
        SCOPED_TRACE(i.comando);
        // Everything is switched off first, so only the command switched on next should be on.
        habilitaTodos(false);
        (barra.*i.pone)(true);
        for (const auto &otro : kComandos) {
            const bool esEste = QString(otro.comando) == i.comando;
            EXPECT_EQ((barra.*otro.lee)(), esEste) << otro.comando;
            EXPECT_EQ(barra.boton(otro.comando)->isEnabled(), esEste) << otro.comando;
        }
        // The same switch under its property name.
        EXPECT_TRUE(barra.property(i.propiedad).toBool());
        // setProperty returns true only for a declared property, so this proves the name is one.
        EXPECT_TRUE(barra.setProperty(i.propiedad, false));
        EXPECT_FALSE((barra.*i.lee)());
        EXPECT_FALSE(barra.boton(i.comando)->isEnabled());
    }
}

TEST_F(UtilVexTest, ClickingAnAvailableButtonRaisesItsNameOnce)
{
    habilitaTodos(true);
    for (const auto &i : kComandos) {
        raised.clear();
        // A click on an enabled button must raise its name exactly once.
        barra.boton(i.comando)->click();
        EXPECT_EQ(raised, QStringList{i.comando});
    }
}

TEST_F(UtilVexTest, UnavailableButtonsRaiseNothing)
{
    habilitaTodos(true);
    for (const auto &i : kComandos) {
        SCOPED_TRACE(i.comando);
        (barra.*i.pone)(false);
        // A disabled button ignores the click, so raised must stay empty. The switch is put back
        // on for the next command.
        barra.boton(i.comando)->click();
        EXPECT_TRUE(raised.isEmpty());
        (barra.*i.pone)(true);
    }
}

TEST_F(UtilVexTest, KeyMapRaisesTheCommandOfAnAvailableButton)
{
    for (const auto &c : kComandos) {
        SCOPED_TRACE(c.comando);
        habilitaTodos(true);
        raised.clear();
        // No modifiers are passed here, so only the key code decides.
        EXPECT_TRUE(barra.TeclaPresionada(c.tecla));
        EXPECT_EQ(raised, QStringList{c.comando});

        // Its button off: the key is not taken and nothing is raised, even
        // with the other seven available.
        (barra.*c.pone)(false);
        raised.clear();
        EXPECT_FALSE(barra.TeclaPresionada(c.tecla));
        EXPECT_TRUE(raised.isEmpty());
    }
}

TEST_F(UtilVexTest, KeysLeftToTheWidgetsAreNeverTaken)
{
    habilitaTodos(true);
    // Only the eight suite commands are on here, so F4, Insert and Delete, which the program's own
    // commands take, are not taken. 0 stands for no key at all.
    const int teclas[] = {Qt::Key_F1,     Qt::Key_F2,     Qt::Key_F4,     Qt::Key_F10,  Qt::Key_Escape,
                          Qt::Key_Return, Qt::Key_Enter,  Qt::Key_Tab,    Qt::Key_A,    Qt::Key_Delete,
                          Qt::Key_Insert, 116 /* F5 as the platform's virtual key code, not a Qt key */, 0};
    for (int t : teclas) {
        EXPECT_FALSE(barra.TeclaPresionada(t)) << t;
    }
    EXPECT_TRUE(raised.isEmpty());
}

TEST_F(UtilVexTest, ABarSwitchedOffAsAWholeTakesNoKeys)
{
    QWidget pantalla;
    barra.setParent(&pantalla);
    habilitaTodos(true);
    // Disabling the parent disables the bar with it, while the bar's own switches stay as they
    // were.
    pantalla.setEnabled(false);
    EXPECT_FALSE(barra.TeclaPresionada(Qt::Key_F5));
    EXPECT_TRUE(raised.isEmpty());
    // The switches keep what the screen set.
    EXPECT_TRUE(barra.grabarenabled());
    pantalla.setEnabled(true);
    EXPECT_TRUE(barra.TeclaPresionada(Qt::Key_F5));
    EXPECT_EQ(raised, QStringList{"Grabar"});
    // pantalla is destroyed at the end of the test body, before the fixture. Left as parent, it
    // would delete barra, a fixture member, which the fixture then destroys again.
    barra.setParent(nullptr);
}

TEST_F(UtilVexTest, EveryIconLooksAsTheStylesOwnAtTheBarsSize)
{
    // Made from one picture for a quick start, each icon still draws what
    // the style's whole icon draws at the bar's size, available or not.
    const QSize tamano = barra.findChild<QToolBar *>()->iconSize();
    QList<TablaTeclas::Comando> todos = TablaTeclas::barra();
    todos += TablaTeclas::propios();
    for (const TablaTeclas::Comando &c : todos) {
        // c.icono names the command's stock icon, and the style's whole icon is the reference.
        const QIcon propio = barra.style()->standardIcon(c.icono, nullptr, &barra);
        const QIcon dibujado = barra.accion(c.nombre)->icon();
        for (QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
            EXPECT_EQ(dibujado.pixmap(tamano, 1.0, modo).toImage(), propio.pixmap(tamano, 1.0, modo).toImage())
                << qPrintable(c.nombre) << " modo " << modo;
    }
}

namespace {
// The program's style, noting each stock icon made whole.
class EstiloQueAnota : public QProxyStyle {
public:
    // Every request is noted before the base style answers, so the test can count how often one
    // stock icon was made.
    QIcon standardIcon(StandardPixmap sp, const QStyleOption *o, const QWidget *w) const override
    {
        hechos.append(sp);
        return QProxyStyle::standardIcon(sp, o, w);
    }
    // mutable because standardIcon is const.
    mutable QList<StandardPixmap> hechos;
};

// The program's style for as long as it lives, the one before restored.
struct EstiloPuesto {
    EstiloPuesto() { QApplication::setStyle(estilo); }
    // Restoring by name creates a new style of the earlier kind. Setting it lets the application
    // delete the recording style, which it owns.
    ~EstiloPuesto() { QApplication::setStyle(QStyleFactory::create(anterior)); }
    // Members are initialized in declaration order and before the constructor's body, so the
    // earlier style's name is read before the recording style is set.
    const QString anterior = QApplication::style()->name();
    EstiloQueAnota *estilo = new EstiloQueAnota; // the application owns it
};

// Painting into a transparent image of exactly the given size compares icons as they are drawn at
// that size, whatever picture sizes they hold.
QImage dibujo(const QIcon &icono, QSize tamano, QIcon::Mode modo)
{
    QImage r(tamano, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    icono.paint(&p, QRect(QPoint(), tamano), Qt::AlignCenter, modo);
    return r;
}
} // namespace

TEST(UtilVexIconos, AStockIconWithNoPictureOfTheBarsSizeIsMadeWhenFirstDrawn)
{
    EstiloPuesto puesto;
    EstiloQueAnota *estilo = puesto.estilo;
    UtilVex barra;
    // Icons come whole from a theme, or at another scale, so neither case shows the icon being
    // made on first draw.
    if (!QIcon::themeName().isEmpty() || barra.devicePixelRatioF() != 1.0)
        GTEST_SKIP() << "los iconos se hacen enteros con un tema de iconos o en otra escala";
    const QSize tamano = barra.findChild<QToolBar *>()->iconSize();
    // Reemplazar's picture is larger than the bar's buttons draw.
    ASSERT_NE(estilo->standardPixmap(QStyle::SP_BrowserReload, nullptr, &barra).size(), tamano);
    // (The bar's own extension button is the tool bar's business.)
    EXPECT_FALSE(estilo->hechos.contains(QStyle::SP_BrowserReload));

    const QIcon icono = barra.accion(QStringLiteral("Reemplazar"))->icon();
    EXPECT_FALSE(icono.isNull());
    // The reference icon comes from a separate proxy, so its request is not counted by the
    // recording style.
    const QIcon propio = QProxyStyle().standardIcon(QStyle::SP_BrowserReload, nullptr, &barra);
    for (QIcon::Mode modo : {QIcon::Normal, QIcon::Disabled})
        EXPECT_EQ(dibujo(icono, tamano, modo), dibujo(propio, tamano, modo)) << " modo " << modo;
    // Drawing in two modes made the whole icon once, so the icon made on first draw is kept.
    EXPECT_EQ(estilo->hechos.count(QStyle::SP_BrowserReload), 1);
}

TEST_F(UtilVexTest, StyleBarSwitchesBetweenFlatAndRaisedButtons)
{
    for (bool plana : {false, true, false}) {
        // A flat bar means auto-raised buttons: true gives autoRaise, and false brings back raised
        // buttons.
        barra.setStyleBar(plana);
        EXPECT_EQ(barra.StyleBar(), plana);
        for (const auto &i : kComandos)
            EXPECT_EQ(barra.boton(i.comando)->autoRaise(), plana) << i.comando;
    }
}

TEST_F(UtilVexTest, ButtonsShowTheirCaptionIconAndKey)
{
    for (const auto &c : kComandos) {
        QToolButton *b = barra.boton(c.comando);
        ASSERT_NE(b, nullptr) << c.comando;
        EXPECT_EQ(b->text(), c.comando);
        EXPECT_EQ(b->toolTip(), c.ayuda);
        EXPECT_FALSE(b->icon().isNull()) << c.comando;
        // Clicking a command leaves the focus in the field being edited.
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << c.comando;
    }
    // Button lookup ignores case, and a name the bar lacks gives nullptr.
    EXPECT_EQ(barra.boton("GRABAR"), barra.boton("grabar"));
    EXPECT_EQ(barra.boton("Imprimir"), nullptr);
}
