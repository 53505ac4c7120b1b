#include "OpcionesPrograma.h"
#include <gtest/gtest.h>

TEST(OpcionesProgramaTest, OnlyArgumentsWithoutAnEntryOfTheSuiteAreTheProgramsOwn)
{
    using Modo = OpcionesPrograma::Modo;
    const struct {
        QStringList argumentos;
        Modo modo;
        bool crearDemo, cerrar;
    } casos[] = {
        {{}, Modo::Propio, false, false},
        {{"--crear-demo"}, Modo::Propio, true, false},
        {{"--cerrar-al-iniciar", "--crear-demo"}, Modo::Propio, true, true},
        {{"--help"}, Modo::Ayuda, false, false},
        {{"-h"}, Modo::Ayuda, false, false},
        {{"--version", "--help"}, Modo::Ayuda, false, false},
        {{"--version"}, Modo::Version, false, false},
        {{"--ayuda"}, Modo::Error, false, false},
        {{"--crear-demo", "-x"}, Modo::Error, true, false},
        // Anything of the suite's keeps the whole line the suite's, as it always was.
        {{"@Server=SQLITE;@DbName=/d/a.db;@Usuario=admin;"}, Modo::Suite, false, false},
        {{"@Server=SQLITE;", "--help"}, Modo::Suite, false, false},
        {{"--help", "@Menu=CONTAB;"}, Modo::Suite, false, false},
        {{"-@Usuario=x;"}, Modo::Suite, false, false},
        {{"basura"}, Modo::Suite, false, false},
        {{"--crear-demo", "@Caja=1;"}, Modo::Suite, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const OpcionesPrograma o = OpcionesPrograma::Lee(c.argumentos);
        EXPECT_EQ(o.modo, c.modo);
        EXPECT_EQ(o.crearDemo, c.crearDemo);
        EXPECT_EQ(o.cerrarAlIniciar, c.cerrar);
        EXPECT_EQ(o.error.isEmpty(), c.modo != Modo::Error);
    }
    EXPECT_EQ(OpcionesPrograma::Lee({"--ayuda"}).error,
              "asientos-modelo: opción desconocida: --ayuda\nPruebe «asientos-modelo --help» para ver las opciones.\n");
}

// Before Qt has taken its own options they are passed over, with their
// values, and every other word is read as the program reads it afterwards.
TEST(OpcionesProgramaTest, BeforeQtItsOwnOptionsArePassedOverWithTheirValues)
{
    using Modo = OpcionesPrograma::Modo;
    const struct {
        QStringList argumentos;
        Modo modo;
        QString error;
    } casos[] = {
        {{"-platform", "offscreen", "--crear-demo"}, Modo::Propio, {}},
        {{"--platform", "offscreen", "--version"}, Modo::Version, {}},
        {{"-style=fusion", "-reverse", "--help"}, Modo::Ayuda, {}},
        {{"-stylesheet", "a.qss", "--nada"}, Modo::Error, "--nada"},
        {{"-reverse", "otro"}, Modo::Suite, {}}, // not one of Qt's values: the suite's word
        {{"-platformx"}, Modo::Error, "-platformx"},
        {{"-platform"}, Modo::Propio, {}},       // its value missing: Qt says so itself
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const OpcionesPrograma o = OpcionesPrograma::LeeAntesDeQt(c.argumentos);
        EXPECT_EQ(o.modo, c.modo);
        EXPECT_EQ(o.error.contains(": " + c.error + "\n"), !c.error.isEmpty()) << o.error.toStdString();
    }
}
