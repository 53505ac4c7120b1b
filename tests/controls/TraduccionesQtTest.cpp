#include "TraduccionesQt.h"
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
QString cancelar()
{
    QDialogButtonBox caja(QDialogButtonBox::Cancel);
    return caja.button(QDialogButtonBox::Cancel)->text();
}
} // namespace

TEST(TraduccionesQtTest, QtsOwnTextsInTheUsersLanguageAndElseInSpanish)
{
    const QString original = cancelar();
    ASSERT_EQ(original, "Cancel");
    const struct {
        const char *local;
        const char *idioma;
        const char *cancelar;
    } casos[] = {
        {"es_AR", "es", "Cancelar"},
        {"es_ES", "es", "Cancelar"},
        {"de_DE", "de", "Abbrechen"},
        {"en_US", "en", "Cancel"},
        // No translation of Qt's for the language, or no language at all.
        {"gl_ES", "es", "Cancelar"},
        {"C", "es", "Cancelar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.local);
        TraduccionesQt traducciones;
        EXPECT_EQ(traducciones.Carga(QLocale(QString::fromLatin1(c.local))), c.idioma);
        EXPECT_EQ(cancelar(), c.cancelar);
        // Loading again replaces what was loaded.
        EXPECT_EQ(traducciones.Carga(QLocale(QLocale::French)), "fr");
        EXPECT_EQ(cancelar(), "Annuler");
    }
    // Each one was taken away with its object.
    EXPECT_EQ(cancelar(), original);
}
