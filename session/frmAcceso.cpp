/*
 * Builds the modal connection dialog: four text fields, a platform list, and PostgreSQL encryption
 * controls that are enabled only while that platform is selected. When shown, the dialog centers
 * itself on its screen. The accept button sets Aceptar, and every cancellation path goes through
 * reject, which clears it. PideAccesoConDialogo fills a fresh dialog from a ValoresAcceso, runs it
 * with exec, and copies the fields back only when Aceptar is set.
 */
#include "frmAcceso.h"
#include "DB_Dll.h"
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
// The password shows one "*" per character, whatever the style's own mask
// character is, and never the last character typed.
class EstiloClave : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Returned as its code point, 42.
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

frmAcceso::frmAcceso(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setModal(true);

    framAcceso = new QGroupBox(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));

    const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto etiqueta = [&](const char *nombre, const QString &texto) {
        auto *l = new QLabel(texto, framAcceso);
        l->setObjectName(QLatin1String(nombre));
        l->setFont(fija);
        return l;
    };
    auto caja = [&](const char *nombre) {
        auto *t = new QLineEdit(framAcceso);
        t->setObjectName(QLatin1String(nombre));
        return t;
    };

    Label1 = etiqueta("Label1", QStringLiteral("&Base de Datos"));
    TxtDbName = caja("TxtDbName");
    Label2 = etiqueta("Label2", QStringLiteral("&Servidor"));
    TxtServidor = caja("TxtServidor");
    lbUsuario = etiqueta("lbUsuario", QStringLiteral("&Usuario"));
    TxtUserId = caja("TxtUserId");
    lbcontrasena = etiqueta("lbcontrasena", QStringLiteral("&Contraseña"));
    TxtUserPassword = caja("TxtUserPassword");
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    auto *estilo = new EstiloClave;
    // Parented to the password box so it is deleted with it, because QWidget::setStyle does not
    // take ownership of the style.
    estilo->setParent(TxtUserPassword);
    TxtUserPassword->setStyle(estilo);

    // The buddies make each label's & mnemonic (Alt+B, Alt+S, Alt+U, Alt+C) move focus to its box.
    Label1->setBuddy(TxtDbName);
    Label2->setBuddy(TxtServidor);
    lbUsuario->setBuddy(TxtUserId);
    lbcontrasena->setBuddy(TxtUserPassword);

    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    // The item order must match the Plataforma indices 0 to 3, since the platform is compared and
    // returned by index.
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE"),
                               QStringLiteral("Base embebida (SQLite)"), QStringLiteral("PostgreSQL")});

    lbCifrado = etiqueta("lbCifrado", QStringLiteral("Cif&rado"));
    CboCifrado = new QComboBox(framAcceso);
    CboCifrado->setObjectName(QStringLiteral("CboCifrado"));
    // Each item's data holds the driver's mode word, which Cifrado returns instead of the visible
    // label.
    CboCifrado->addItem(QStringLiteral("Si el servidor lo ofrece (prefer)"), QStringLiteral("prefer"));
    CboCifrado->addItem(QStringLiteral("Exigido (require)"), QStringLiteral("require"));
    CboCifrado->addItem(QStringLiteral("Exigido, con el certificado verificado (verify-full)"),
                        QStringLiteral("verify-full"));
    lbCifrado->setBuddy(CboCifrado);
    lbAutoridad = etiqueta("lbAutoridad", QStringLiteral("Autori&dad (CA)"));
    TxtAutoridad = caja("TxtAutoridad");
    TxtAutoridad->setPlaceholderText(QStringLiteral("archivo del certificado de la autoridad"));
    lbAutoridad->setBuddy(TxtAutoridad);
    connect(CboPlataformaDB, &QComboBox::currentIndexChanged, this, &frmAcceso::CboPlataformaDB_Click);
    // Called directly because adding the first items selected index 0 before the connection
    // existed. The encryption controls thus start disabled for SQL Server.
    CboPlataformaDB_Click();

    auto *campos = new QGridLayout(framAcceso);
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(TxtDbName, 0, 1);
    campos->addWidget(Label2, 1, 0);
    campos->addWidget(TxtServidor, 1, 1);
    campos->addWidget(lbUsuario, 2, 0);
    campos->addWidget(TxtUserId, 2, 1);
    campos->addWidget(lbcontrasena, 3, 0);
    campos->addWidget(TxtUserPassword, 3, 1);
    // The platform list sits in column 1 of row 4, with no label beside it.
    campos->addWidget(CboPlataformaDB, 4, 1);
    campos->addWidget(lbCifrado, 5, 0);
    campos->addWidget(CboCifrado, 5, 1);
    campos->addWidget(lbAutoridad, 6, 0);
    campos->addWidget(TxtAutoridad, 6, 1);
    campos->setColumnMinimumWidth(1, 220);

    bcAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    bcAceptar->setObjectName(QStringLiteral("bcAceptar"));
    bcAceptar->setDefault(true);
    bcCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    bcCancelar->setObjectName(QStringLiteral("bcCancelar"));
    connect(bcAceptar, &QPushButton::clicked, this, &frmAcceso::bcAceptar_Click);
    connect(bcCancelar, &QPushButton::clicked, this, &frmAcceso::bcCancelar_Click);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(bcAceptar);
    botones->addWidget(bcCancelar);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(framAcceso);
    todo->addLayout(botones);
    // The dialog is sized to its layout and cannot be resized by the user.
    todo->setSizeConstraint(QLayout::SetFixedSize);

    // This is only the default focus; PideAccesoConDialogo moves it to the first empty box.
    TxtDbName->setFocus();
}

void frmAcceso::bcAceptar_Click()
{
    // Set before done so the flag is already true when exec returns.
    Aceptar = true;
    // Hidden, not destroyed: the caller still reads the fields.
    done(Accepted);
}

void frmAcceso::bcCancelar_Click()
{
    // Goes through the reject override, so Aceptar is cleared here as well.
    reject();
}

void frmAcceso::CboPlataformaDB_Click()
{
    // Compared by index, so this depends on "PostgreSQL" being the fourth item.
    const bool postgres = CboPlataformaDB->currentIndex() == Postgres;
    for (QWidget *w : {static_cast<QWidget *>(lbCifrado), static_cast<QWidget *>(CboCifrado),
                       static_cast<QWidget *>(lbAutoridad), static_cast<QWidget *>(TxtAutoridad)})
        w->setEnabled(postgres);
}

void frmAcceso::PonCifrado(const QString &modo)
{
    // A blank mode becomes "prefer"; any other is trimmed and lower-cased. For example, " Disable
    // " is not in the list and is added with "disable" as both label and data.
    const QString m = modo.trimmed().isEmpty() ? QStringLiteral("prefer") : modo.trimmed().toLower();
    int i = CboCifrado->findData(m);
    if (i < 0) {
        CboCifrado->addItem(m, m);
        i = CboCifrado->count() - 1;
    }
    CboCifrado->setCurrentIndex(i);
}

QString frmAcceso::Cifrado() const
{
    return CboCifrado->currentData().toString();
}

void frmAcceso::reject()
{
    // Cleared before closing, so a dialog that was accepted earlier and then cancelled reports
    // false.
    Aceptar = false;
    QDialog::reject();
}

void frmAcceso::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events from the window system, such as restoring from minimized, don't re-center the
    // dialog.
    if (event->spontaneous())
        return;
    // Before the dialog has a screen, the primary screen is used. With no screen at all, the
    // dialog keeps its position.
    QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect area = pantalla->geometry();
    const QSize marco = frameGeometry().size();
    // Centers the frame: on a 1920x1080 screen at 0,0, a 400x300 frame moves to 760,390.
    move(area.x() + (area.width() - marco.width()) / 2, area.y() + (area.height() - marco.height()) / 2);
}

bool PideAccesoConDialogo(ValoresAcceso &v)
{
    frmAcceso dialogo;
    dialogo.TxtDbName->setText(v.dbName);
    // A server beginning with the PostgreSQL prefix selects that platform, and the box shows the
    // server without the prefix. Any other server selects SQL Server and is shown as given.
    const bool postgres = v.servidor.trimmed().startsWith(DB_Dll::prefijoPostgres, Qt::CaseInsensitive);
    dialogo.TxtServidor->setText(postgres ? v.servidor.trimmed().mid(DB_Dll::prefijoPostgres.size()) : v.servidor);
    dialogo.TxtUserId->setText(v.usuario);
    dialogo.TxtUserPassword->setText(v.password);
    dialogo.CboPlataformaDB->setCurrentIndex(postgres ? frmAcceso::Postgres : frmAcceso::SqlServer);
    dialogo.PonCifrado(v.sslMode);
    dialogo.TxtAutoridad->setText(v.sslRootCert);
    // It opens on the first box still empty: the password, when a start
    // without it asks for it.
    for (QLineEdit *caja : {dialogo.TxtDbName, dialogo.TxtServidor, dialogo.TxtUserId, dialogo.TxtUserPassword}) {
        if (caja->text().isEmpty()) {
            caja->setFocus();
            break;
        }
    }
    // Blocks until accept or reject closes the dialog.
    dialogo.exec();
    if (!dialogo.Aceptar)
        return false;
    v.dbName = dialogo.TxtDbName->text();
    v.servidor = dialogo.TxtServidor->text();
    v.usuario = dialogo.TxtUserId->text();
    v.password = dialogo.TxtUserPassword->text();
    v.plataforma = dialogo.CboPlataformaDB->currentIndex();
    v.sslMode = dialogo.Cifrado();
    // Only the certificate path is trimmed; the other texts go back exactly as typed.
    v.sslRootCert = dialogo.TxtAutoridad->text().trimmed();
    return true;
}
