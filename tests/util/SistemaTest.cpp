/*
 * Checks Sistema against the host it runs on. The machine name must match gethostname. The user
 * name comes from USER, then USERNAME, then the account of the effective user id. AjustaFormulario
 * must centre only top-level windows. Variable scopes each environment change, so every block
 * leaves the process as it found it.
 */
#include "Sistema.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {
// Sets or removes an environment variable for one test.
class Variable {
public:
    // habia_ is read before anything changes, so the destructor can tell an unset variable from
    // one set to an empty value.
    Variable(const char *nombre, const char *valor) : nombre_(nombre), habia_(qEnvironmentVariableIsSet(nombre))
    {
        anterior_ = qgetenv(nombre);
        if (valor)
            qputenv(nombre, valor);
        else
            qunsetenv(nombre);
    }
    // Puts back the earlier value or unsets the variable. Objects declared later in a block are
    // destroyed first, so the two changes in each block unwind in reverse order.
    ~Variable()
    {
        if (habia_)
            qputenv(nombre_, anterior_);
        else
            qunsetenv(nombre_);
    }

private:
    const char *nombre_;
    bool habia_;
    QByteArray anterior_;
};
} // namespace

TEST(Sistema, NombreMaquinaEsElDelEquipo)
{
    char nombre[256] = {};
    // One byte is held back so the zero-filled buffer stays terminated even if the name fills the
    // rest.
    ASSERT_EQ(gethostname(nombre, sizeof nombre - 1), 0);
    EXPECT_FALSE(Sistema().NombreMaquina().isEmpty());
    EXPECT_EQ(Sistema().NombreMaquina(), QString::fromLocal8Bit(nombre));
}

TEST(Sistema, UsuarioSistemaDelEntornoOLaCuenta)
{
    const Sistema s;
    {
        Variable user("USER", "contador");
        Variable username("USERNAME", "otro");
        EXPECT_EQ(s.UsuarioSistema(), "contador");
    }
    {
        // With USER unset, USERNAME is the next source.
        Variable user("USER", nullptr);
        Variable username("USERNAME", "operador");
        EXPECT_EQ(s.UsuarioSistema(), "operador");
    }
    {
        Variable user("USER", nullptr);
        Variable username("USERNAME", nullptr);
        const passwd *pw = getpwuid(geteuid());
        ASSERT_NE(pw, nullptr);
        EXPECT_EQ(s.UsuarioSistema(), QString::fromLocal8Bit(pw->pw_name));
    }
}

TEST(Sistema, AjustaFormularioCentraLaVentana)
{
    QWidget ventana;
    ventana.resize(300, 200);
    ventana.move(0, 0);
    Sistema().AjustaFormulario(&ventana);
    const QPoint centroPantalla = ventana.screen()->availableGeometry().center();
    // Window frames and rounding can shift the centre slightly, so a distance of up to 2 pixels is
    // accepted.
    EXPECT_LE((ventana.frameGeometry().center() - centroPantalla).manhattanLength(), 2);

    // A child widget is not a window: left where its parent put it.
    QWidget hijo(&ventana);
    hijo.setGeometry(10, 10, 50, 20);
    Sistema().AjustaFormulario(&hijo);
    EXPECT_EQ(hijo.pos(), QPoint(10, 10));
    // Passing no widget must simply return.
    Sistema().AjustaFormulario(nullptr);
}
