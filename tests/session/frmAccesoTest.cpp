/*
 * Drives the connection window with real key events to check its captions, access keys, password
 * echo, platform list and encryption fields. It also checks that PideAccesoConDialogo copies the
 * typed values back only when Aceptar closes it. Tests that go through PideAccesoConDialogo cannot
 * act until its modal loop runs, so alMostrarse queues the actions and keeps retrying until the
 * dialog is the active modal window. The outer test then inspects the ValoresAcceso that came
 * back. Each showing is expected to start from the caller's values and to leave no dialog behind.
 */
#include "DB_Dll.h"
#include "frmAcceso.h"
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/qtestkeyboard.h>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Real key presses through the window, as the platform delivers them: the
// focused control gets them and Alt+letter reaches the label shortcuts.
void pulsa(QWidget *w, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &texto = {})
{
    // Sent to the top-level window's handle rather than to w, so the application routes the key to
    // the focused control and resolves Alt shortcuts as it would for a keystroke.
    QTest::sendKeyEvent(QTest::Click, w->window()->windowHandle(), tecla, texto, mods);
}

void escribe(QWidget *w, const QString &texto)
{
    // The key code is the upper-case character's Unicode value, while the event text keeps the
    // character as typed, which is what the line edit inserts; for Ñ, a quote or a space it is
    // that character's code.
    for (QChar c : texto)
        pulsa(w, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
}

// Acts on the dialog as soon as it is shown and has become the active window.
void alMostrarse(std::function<void(frmAcceso *)> accion, int intentos = 200)
{
    // A zero-delay timer fires once the modal loop is running. While no active frmAcceso exists it
    // queues itself again, up to 200 tries, after which the assertion fails and the action is
    // skipped.
    QTimer::singleShot(0, [accion, intentos] {
        auto *d = qobject_cast<frmAcceso *>(QApplication::activeModalWidget());
        if ((!d || !d->isActiveWindow()) && intentos > 0)
            return alMostrarse(accion, intentos - 1);
        ASSERT_NE(d, nullptr);
        accion(d);
    });
}

// What the caller had before showing the dialog.
ValoresAcceso valoresIniciales()
{
    // Fields in ValoresAcceso order: database, server, user, password and platform index 0.
    return {QStringLiteral("contab"), QStringLiteral("SRV01"), QStringLiteral("sa"), QStringLiteral("clave"), 0};
}

// Compares only the five fields listed here; the encryption fields are not part of it.
bool iguales(const ValoresAcceso &a, const ValoresAcceso &b)
{
    return a.dbName == b.dbName && a.servidor == b.servidor && a.usuario == b.usuario && a.password == b.password &&
           a.plataforma == b.plataforma;
}
} // namespace

// Each label carries an & access key and is the buddy of its box, so Alt plus that letter moves
// focus to the box. The platform list holds four fixed entries and cannot be edited.
TEST(frmAccesoTest, ShowsTheCaptionsAndThePlatforms)
{
    frmAcceso d;
    EXPECT_EQ(d.windowTitle(), "Control de Acceso");
    EXPECT_FALSE(d.Aceptar);
    const struct {
        const char *etiqueta;
        const char *texto;
        const char *caja;
    } casos[] = {
        {"Label1", "&Base de Datos", "TxtDbName"},
        {"Label2", "&Servidor", "TxtServidor"},
        {"lbUsuario", "&Usuario", "TxtUserId"},
        {"lbcontrasena", "&Contraseña", "TxtUserPassword"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.etiqueta);
        auto *l = d.findChild<QLabel *>(c.etiqueta);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->text(), c.texto);
        EXPECT_EQ(l->buddy(), d.findChild<QLineEdit *>(c.caja));
        EXPECT_NE(l->buddy(), nullptr);
        // The system's fixed-width font; whether the machine's font for it
        // reports a fixed pitch is the machine's affair (Noto Sans Mono does not).
        EXPECT_EQ(l->font(), QFontDatabase::systemFont(QFontDatabase::FixedFont));
        EXPECT_EQ(l->parentWidget(), d.findChild<QGroupBox *>("framAcceso"));
    }
    auto *cbo = d.findChild<QComboBox *>("CboPlataformaDB");
    ASSERT_NE(cbo, nullptr);
    ASSERT_EQ(cbo->count(), 4);
    EXPECT_EQ(cbo->itemText(0), "SQL Server");
    EXPECT_EQ(cbo->itemText(1), "ORACLE");
    EXPECT_EQ(cbo->itemText(3), "PostgreSQL");
    EXPECT_FALSE(cbo->isEditable());
    auto *aceptar = d.findChild<QPushButton *>("bcAceptar");
    auto *cancelar = d.findChild<QPushButton *>("bcCancelar");
    ASSERT_NE(aceptar, nullptr);
    ASSERT_NE(cancelar, nullptr);
    EXPECT_EQ(aceptar->text(), "Aceptar");
    EXPECT_EQ(cancelar->text(), "Cancelar");
    EXPECT_TRUE(aceptar->isDefault());
}

TEST(frmAccesoTest, AccessKeysMoveTheFocusToTheirBox)
{
    frmAcceso d;
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(d.isActiveWindow());
    // Each key from a different box, so a key that does nothing shows.
    const struct {
        Qt::Key tecla;
        QLineEdit *caja;
    } casos[] = {
        {Qt::Key_S, d.TxtServidor},     {Qt::Key_C, d.TxtUserPassword}, {Qt::Key_U, d.TxtUserId},
        {Qt::Key_B, d.TxtDbName},       {Qt::Key_C, d.TxtUserPassword}, {Qt::Key_S, d.TxtServidor},
    };
    for (const auto &c : casos) {
        pulsa(&d, c.tecla, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.caja) << c.caja->objectName().toStdString();
    }
}

// Text typed with a quote, an Ñ and a space is kept exactly, while the display shows one star for
// each of the six characters.
TEST(frmAccesoTest, ThePasswordShowsOneStarPerCharacter)
{
    frmAcceso d;
    d.show();
    QApplication::setActiveWindow(&d);
    pulsa(&d, Qt::Key_C, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), d.TxtUserPassword);
    escribe(&d, "o'Ñu 1");
    EXPECT_EQ(d.TxtUserPassword->text(), "o'Ñu 1");
    EXPECT_EQ(d.TxtUserPassword->displayText(), "******");
    EXPECT_EQ(d.TxtUserPassword->echoMode(), QLineEdit::Password);
}

// The dialog first shows exactly the caller's values with Aceptar false, and it is modal and
// centred. What was typed, including leading and trailing spaces and quotes, comes back untrimmed.
TEST(frmAccesoTest, AceptarGivesBackWhatWasTypedExactly)
{
    ValoresAcceso v = valoresIniciales();
    ValoresAcceso vistos;
    bool modal = false, centrado = false, aceptarAlEmpezar = true;
    alMostrarse([&](frmAcceso *d) {
        vistos = {d->TxtDbName->text(), d->TxtServidor->text(), d->TxtUserId->text(), d->TxtUserPassword->text(),
                  d->CboPlataformaDB->currentIndex()};
        aceptarAlEmpezar = d->Aceptar;
        modal = d->isModal();
        const QPoint centro = d->screen()->geometry().center();
        // The Manhattan distance between the frame's centre and the screen's centre, allowing two
        // pixels for the halving of odd sizes.
        centrado = (d->frameGeometry().center() - centro).manhattanLength() <= 2;
        // A shortcut focus selects the box's text, so typing replaces it.
        pulsa(d, Qt::Key_B, Qt::AltModifier);
        escribe(d, " Demo.db ");
        pulsa(d, Qt::Key_S, Qt::AltModifier);
        escribe(d, "SQLITE");
        pulsa(d, Qt::Key_U, Qt::AltModifier);
        escribe(d, "O'Brien");
        pulsa(d, Qt::Key_C, Qt::AltModifier);
        escribe(d, "Año 2024");
        pulsa(d, Qt::Key_Return); // the default button
    });
    EXPECT_TRUE(PideAccesoConDialogo(v));
    EXPECT_TRUE(iguales(vistos, valoresIniciales()));
    EXPECT_FALSE(aceptarAlEmpezar);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(centrado);
    EXPECT_EQ(v.dbName, " Demo.db ");
    EXPECT_EQ(v.servidor, "SQLITE");
    EXPECT_EQ(v.usuario, "O'Brien");
    EXPECT_EQ(v.password, "Año 2024");
    // Still 0, because the list was never touched.
    EXPECT_EQ(v.plataforma, 0);
}

// Cancelar, Escape and closing the window each hide the dialog and leave every caller field as it
// was, even after the database, password and platform were changed.
TEST(frmAccesoTest, EveryWayOfCancellingLeavesTheCallersValues)
{
    const struct {
        const char *como;
        std::function<void(frmAcceso *)> cancela;
    } casos[] = {
        {"Cancelar", [](frmAcceso *d) { d->bcCancelar->click(); }},
        {"Escape", [](frmAcceso *d) { pulsa(d, Qt::Key_Escape); }},
        {"window closed", [](frmAcceso *d) { d->close(); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        ValoresAcceso v = valoresIniciales();
        bool oculto = false;
        alMostrarse([&](frmAcceso *d) {
            pulsa(d, Qt::Key_B, Qt::AltModifier);
            escribe(d, "otra");
            pulsa(d, Qt::Key_C, Qt::AltModifier);
            escribe(d, "mala");
            d->CboPlataformaDB->setFocus();
            // Down on the focused list moves the platform by one entry, so the platform differs
            // from the caller's too before the dialog is cancelled.
            pulsa(d, Qt::Key_Down);
            ASSERT_EQ(d->TxtDbName->text(), "otra");
            c.cancela(d);
            oculto = !d->isVisible();
        });
        EXPECT_FALSE(PideAccesoConDialogo(v));
        EXPECT_TRUE(oculto);
        EXPECT_TRUE(iguales(v, valoresIniciales()));
    }
}

TEST(frmAccesoTest, ThePlatformChosenGivesItsIndex)
{
    const struct {
        int bajadas;
        int indice;
        const char *texto;
    } casos[] = {{0, 0, "SQL Server"}, {1, 1, "ORACLE"}, {2, 2, nullptr}, {3, 3, "PostgreSQL"}, {5, 3, nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.bajadas);
        ValoresAcceso v = valoresIniciales();
        QString elegido;
        alMostrarse([&](frmAcceso *d) {
            d->CboPlataformaDB->setFocus();
            for (int i = 0; i < c.bajadas; ++i)
                pulsa(d, Qt::Key_Down);
            elegido = d->CboPlataformaDB->currentText();
            pulsa(d, Qt::Key_Return);
        });
        ASSERT_TRUE(PideAccesoConDialogo(v));
        EXPECT_EQ(v.plataforma, c.indice);
        if (c.texto)
            EXPECT_EQ(elegido, c.texto);
        // Only the platform changes; the server and password come back as the caller gave them.
        EXPECT_EQ(v.servidor, "SRV01");
        EXPECT_EQ(v.password, "clave");
    }
}

// A server written as "postgres:" plus host and port opens with the PostgreSQL entry chosen and
// the prefix removed from the box, and accepting returns platform 3.
TEST(frmAccesoTest, APostgresServerOpensWithItsPlatformAndItsHost)
{
    ValoresAcceso v = valoresIniciales();
    v.servidor = QStringLiteral("postgres:db.oficina,5432");
    int indice = -1;
    QString servidor;
    alMostrarse([&](frmAcceso *d) {
        indice = d->CboPlataformaDB->currentIndex();
        servidor = d->TxtServidor->text();
        pulsa(d, Qt::Key_Return);
    });
    ASSERT_TRUE(PideAccesoConDialogo(v));
    EXPECT_EQ(indice, int(frmAcceso::Postgres));
    EXPECT_EQ(servidor, "db.oficina,5432");
    EXPECT_EQ(v.plataforma, 3);
}

// The platform chosen in one showing is not carried over: the next showing starts again at index
// 0, while the server accepted before, now the caller's value, is shown.
TEST(frmAccesoTest, EachShowingStartsFromTheCallersValuesWithSqlServer)
{
    ValoresAcceso v = valoresIniciales();
    alMostrarse([](frmAcceso *d) {
        d->CboPlataformaDB->setFocus();
        pulsa(d, Qt::Key_Down);
        pulsa(d, Qt::Key_S, Qt::AltModifier);
        escribe(d, "ORA#1");
        pulsa(d, Qt::Key_Return);
    });
    ASSERT_TRUE(PideAccesoConDialogo(v));
    ASSERT_EQ(v.plataforma, 1);

    int indice = -1;
    QString servidor;
    bool aceptar = true;
    alMostrarse([&](frmAcceso *d) {
        indice = d->CboPlataformaDB->currentIndex();
        servidor = d->TxtServidor->text();
        aceptar = d->Aceptar;
        d->bcCancelar->click();
    });
    EXPECT_FALSE(PideAccesoConDialogo(v));
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(servidor, "ORA#1");
    EXPECT_FALSE(aceptar);
    // The dialog was destroyed after each showing.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<frmAcceso *>(w), nullptr);
}

TEST(frmAccesoTest, TheEncryptionIsAPostgresServersAndComesBackAsChosen)
{
    const struct {
        const char *caso;
        QString servidor;
        QString modo;            // what the caller had
        int bajadas;             // Down keys on the mode's list
        QString autoridad;       // typed after Alt+D; empty: nothing typed
        bool activo;             // whether the encryption can be changed
        QString modoDevuelto;
        QString autoridadDevuelta;
    } casos[] = {
        {"verificado", "postgres:db.oficina,5432", "prefer", 2, "/etc/ssl/CA oficina.crt", true, "verify-full",
         "/etc/ssl/CA oficina.crt"},
        {"exigido", "postgres:db.oficina", "", 1, "", true, "require", ""},
        {"el del INI, que la lista no ofrece", "postgres:db.oficina", "verify-ca", 0, "", true, "verify-ca", ""},
        {"SQL Server", "SRV01", "require", 0, "", false, "require", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ValoresAcceso v = valoresIniciales();
        v.servidor = c.servidor;
        v.sslMode = c.modo;
        // Starts opposite to the expected value, so the check also proves the action ran.
        bool activo = !c.activo;
        QString etiqueta;
        alMostrarse([&](frmAcceso *d) {
            activo = d->CboCifrado->isEnabled() && d->TxtAutoridad->isEnabled();
            etiqueta = d->lbCifrado->text() + " / " + d->lbAutoridad->text();
            if (c.activo) {
                // Alt+R reaches the encryption list and Alt+D the authority box, following the &
                // in their labels.
                pulsa(d, Qt::Key_R, Qt::AltModifier);
                EXPECT_EQ(QApplication::focusWidget(), d->CboCifrado);
                for (int i = 0; i < c.bajadas; ++i)
                    pulsa(d, Qt::Key_Down);
                if (!c.autoridad.isEmpty()) {
                    pulsa(d, Qt::Key_D, Qt::AltModifier);
                    EXPECT_EQ(QApplication::focusWidget(), d->TxtAutoridad);
                    escribe(d, c.autoridad);
                }
            }
            pulsa(d, Qt::Key_Return);
        });
        ASSERT_TRUE(PideAccesoConDialogo(v));
        EXPECT_EQ(activo, c.activo);
        EXPECT_EQ(etiqueta, "Cif&rado / Autori&dad (CA)");
        // From prefer, two Down presses give verify-full, and from an empty mode one press gives
        // require. A mode the list lacks comes back unchanged when nothing is pressed. On SQL
        // Server both controls are disabled and the caller's mode comes back.
        EXPECT_EQ(v.sslMode, c.modoDevuelto);
        EXPECT_EQ(v.sslRootCert, c.autoridadDevuelta);
    }
}

// With an empty password the window opens focused on the password box, so typing with no access
// key fills it and the other fields stay as given.
TEST(frmAccesoTest, ItOpensOnThePasswordWhenThatIsWhatIsMissing)
{
    ValoresAcceso v = valoresIniciales();
    v.password.clear();
    QString enfocada;
    alMostrarse([&](frmAcceso *d) {
        enfocada = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        escribe(d, "s3creto");
        pulsa(d, Qt::Key_Return);
    });
    ASSERT_TRUE(PideAccesoConDialogo(v));
    EXPECT_EQ(enfocada, "TxtUserPassword");
    EXPECT_EQ(v.password, "s3creto");
    EXPECT_EQ(v.dbName, "contab");
}
