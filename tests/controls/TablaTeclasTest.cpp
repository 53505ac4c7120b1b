// The one table of keys: the toolbar is built from it, and the README tells
// the same keys.
#include "ImprimeQt.h"
#include "TablaTeclas.h"
#include "UtilVex.h"
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
QString readme()
{
    // README.md is read from one directory above ASIENTOS_DB_DIR. A file that cannot be opened
    // gives an empty text, which the README test refuses with its first assertion.
    QFile f(QStringLiteral(ASIENTOS_DB_DIR) + QStringLiteral("/../README.md"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The text of a README section, up to the next heading.
QString seccion(const QString &texto, const QString &titulo)
{
    // The section starts at the first "## " followed by the title.
    const qsizetype desde = texto.indexOf(QStringLiteral("## ") + titulo);
    if (desde < 0)
        return {};
    // The search starts past the "## " just found and looks for the next line that opens a
    // heading; with none, mid with -1 runs to the end. For example, a heading at 100 and the next
    // "\n## " at 250 give 150 characters, ending before that newline.
    const qsizetype hasta = texto.indexOf(QStringLiteral("\n## "), desde + 3);
    return texto.mid(desde, hasta < 0 ? -1 : hasta - desde);
}
} // namespace

TEST(TablaTeclasTest, TheToolbarTakesItsCommandsAndKeysFromTheTable)
{
    UtilVex barra;
    // Both lists together: the suite's commands, then the program's own. Each needs an action and
    // a button under its name.
    for (const TablaTeclas::Comando &c : TablaTeclas::barra() + TablaTeclas::propios()) {
        SCOPED_TRACE(c.nombre.toStdString());
        QAction *a = barra.accion(c.nombre);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->shortcut(), c.tecla);
        // A window shortcut works from any widget in the window that holds the bar.
        EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
        EXPECT_EQ(barra.boton(c.nombre)->toolTip(),
                  TablaTeclas::conTecla(c.ayuda.isEmpty() ? c.nombre : c.ayuda, c.tecla));
        // Given the uppercased name, de still finds the key, so lookup by name ignores case.
        EXPECT_EQ(TablaTeclas::de(c.nombre.toUpper()), c.tecla);
    }
    // The program's own commands say what they do, each with a key of its own.
    QList<QKeySequence> teclas;
    for (const TablaTeclas::Comando &c : TablaTeclas::barra() + TablaTeclas::propios()) {
        // Only main keys are collected here; alternates are checked in the next test.
        EXPECT_FALSE(teclas.contains(c.tecla)) << c.nombre.toStdString();
        teclas.append(c.tecla);
    }
    for (const TablaTeclas::Comando &c : TablaTeclas::propios())
        EXPECT_FALSE(c.ayuda.isEmpty()) << c.nombre.toStdString();
    // A name missing from both lists gives an empty key sequence.
    EXPECT_TRUE(TablaTeclas::de("Imprimir").isEmpty());
}

TEST(TablaTeclasTest, TheProgramsOwnCommandsFollowTheSuitesWithEveryKeyAndASpanishTooltip)
{
    UtilVex barra;
    QList<QKeySequence> usadas;
    // usadas starts with the suite's main keys. A main or alternate key of one of the program's
    // own commands that repeats any earlier key fails the check.
    for (const TablaTeclas::Comando &c : TablaTeclas::barra())
        usadas << c.tecla;
    for (const TablaTeclas::Comando &c : TablaTeclas::propios()) {
        SCOPED_TRACE(c.nombre.toStdString());
        QAction *a = barra.accion(c.nombre);
        ASSERT_NE(a, nullptr);
        // The main key comes first, then each alternate in the order the table lists them.
        EXPECT_EQ(a->shortcuts(), QList<QKeySequence>{c.tecla} + c.otras);
        EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
        ASSERT_FALSE(c.ayuda.isEmpty());
        EXPECT_EQ(barra.boton(c.nombre)->toolTip(), TablaTeclas::conTecla(c.ayuda, c.tecla));
        EXPECT_FALSE(a->isEnabled()); // the screen switches them on
        // No key stands for two commands.
        for (const QKeySequence &k : a->shortcuts()) {
            EXPECT_FALSE(usadas.contains(k)) << k.toString().toStdString();
            usadas << k;
        }
    }
}

TEST(TablaTeclasTest, AKeyWithModifiersRaisesOnlyTheCommandThatHasThem)
{
    UtilVex barra;
    QStringList raised;
    QObject::connect(&barra, &UtilVex::comando, [&](const QString &n) { raised.append(n); });
    for (const TablaTeclas::Comando &c : TablaTeclas::barra() + TablaTeclas::propios())
        barra.habilita(c.nombre, true);
    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
        const char *comando; // "" when no command takes it
    } casos[] = {
        {Qt::Key_Z, Qt::ControlModifier, "Deshacer"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Rehacer"},
        {Qt::Key_Y, Qt::ControlModifier, "Rehacer"},
        {Qt::Key_Z, Qt::NoModifier, ""},
        {Qt::Key_Insert, Qt::ControlModifier, "Insertar"},
        {Qt::Key_Insert, Qt::NoModifier, ""},
        {Qt::Key_Delete, Qt::ControlModifier, "Eliminar"},
        {Qt::Key_Delete, Qt::NoModifier, ""},
        {Qt::Key_Up, Qt::AltModifier, "Subir"},
        {Qt::Key_Up, Qt::NoModifier, ""},
        {Qt::Key_Down, Qt::AltModifier, "Bajar"},
        {Qt::Key_F4, Qt::NoModifier, "Saldar"},
        // The suite's keys are taken whatever the modifiers, as they always were.
        {Qt::Key_F5, Qt::ShiftModifier, "Grabar"},
        {Qt::Key_F5, Qt::NoModifier, "Grabar"},
    };
    for (const auto &c : casos) {
        raised.clear();
        // TeclaPresionada answers whether the bar took the key. It must answer true exactly when
        // one command was raised.
        const bool tomada = barra.TeclaPresionada(c.tecla, c.mods);
        // An empty comando text marks a key that no command takes.
        EXPECT_EQ(tomada, *c.comando != 0) << c.tecla << " " << c.mods;
        EXPECT_EQ(raised, *c.comando ? QStringList{c.comando} : QStringList{}) << c.tecla;
    }
}

TEST(TablaTeclasTest, AKeyIsItsSequenceWithItsModifiersExactly)
{
    const struct {
        const char *secuencia;
        int codigo;
        Qt::KeyboardModifiers mods;
        bool es;
    } casos[] = {
        {"F5", Qt::Key_F5, Qt::NoModifier, true},
        {"F5", Qt::Key_F5, Qt::ShiftModifier, false},
        {"F5", Qt::Key_F6, Qt::NoModifier, false},
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier, true},
        {"Ctrl+D", Qt::Key_D, Qt::NoModifier, false},
        {"Ctrl+Shift+D", Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, true},
        // The keypad's flag is not a modifier the user chose.
        {"Ctrl+D", Qt::Key_D, Qt::ControlModifier | Qt::KeypadModifier, true},
        {"", Qt::Key_F5, Qt::NoModifier, false},
    };
    // An empty sequence matches no key.
    for (const auto &c : casos)
        EXPECT_EQ(TablaTeclas::es(QKeySequence(QString::fromLatin1(c.secuencia)), c.codigo, c.mods), c.es)
            << c.secuencia << " " << c.codigo;
}

TEST(TablaTeclasTest, TheReadmeTellsTheKeysOfTheTable)
{
    const QString texto = readme();
    ASSERT_FALSE(texto.isEmpty());
    // "F3 Nuevo, F6 Borrar, …": the toolbar's keys, the suite's and the
    // program's own, each once, none other; the list is the section's first
    // paragraph.
    const QString barra = seccion(texto, QStringLiteral("Keys of the toolbar"));
    // Blocks are split at blank lines; block 1 is the first paragraph after the heading line.
    const QString lista = barra.section(QStringLiteral("\n\n"), 1, 1);
    ASSERT_FALSE(lista.isEmpty());
    QStringList enReadme;
    // A pair is a key, with optional Ctrl+, Shift+ or Alt+ in front, followed by a capitalized
    // name, such as "Ctrl+Z Deshacer".
    static const QRegularExpression par(QStringLiteral("\\b((?:Ctrl\\+|Shift\\+|Alt\\+)*F?\\w+) ([A-Z][a-z]+)\\b"));
    for (auto m = par.globalMatch(lista); m.hasNext();) {
        const auto c = m.next();
        enReadme << c.captured(1) + u' ' + c.captured(2);
    }
    QStringList enTabla;
    // The same pairs are built from the table, one per key including alternates. PortableText
    // spells modifiers as "Ctrl+" on every platform, matching the README.
    for (const QList<TablaTeclas::Comando> *comandos : {&TablaTeclas::barra(), &TablaTeclas::propios()})
        for (const TablaTeclas::Comando &c : *comandos)
            for (const QKeySequence &tecla : QList<QKeySequence>{c.tecla} + c.otras)
                enTabla << tecla.toString(QKeySequence::PortableText) + u' ' + c.nombre;
    // Sorting both lists makes the README's order irrelevant, while a missing, extra or repeated
    // pair still fails.
    enReadme.sort();
    enTabla.sort();
    EXPECT_EQ(enReadme, enTabla);
    // The lookup windows' rows name their keys as the table does.
    const QString consultas = seccion(texto, QStringLiteral("Keys of the lookup windows"));
    // Each key must appear in the first cell of a row of that section's table.
    EXPECT_TRUE(consultas.contains(QStringLiteral("| ") + TablaTeclas::nuevaBusqueda().toString() +
                                   QStringLiteral(" | a search box |")));
    EXPECT_TRUE(consultas.contains(QStringLiteral("| ") + TablaTeclas::faltante().toString() +
                                   QStringLiteral(" | an article list |")));
    EXPECT_TRUE(consultas.contains(QStringLiteral("| ") + TablaTeclas::alternaAcotacion().toString() +
                                   QStringLiteral(" | a narrowed list |")));
    EXPECT_EQ(TablaTeclas::ayudaNuevaBusqueda(), "F5 realiza nueva busqueda");
}
