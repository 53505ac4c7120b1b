/*
 * Asks which account is replaced and by which, and optionally the new account's check digit.
 * consulta_ is the account lookup: eventFilter watches the two code boxes and, on the key
 * TablaTeclas gives for "Consultar", calls it and writes a non-empty answer into the box. pregunta
 * returns the three texts trimmed when the dialog is accepted, nullopt otherwise.
 */
#include "BotonesDialogo.h"
#include "DialogoReemplazo.h"
#include "TablaTeclas.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoReemplazo::DialogoReemplazo(const Cuentas &propuestas, bool conDigito, Consulta consulta, QWidget *parent)
    : QDialog(parent), consulta_(std::move(consulta))
{
    setObjectName(QStringLiteral("DialogoReemplazo"));
    setWindowTitle(QStringLiteral("Reemplazar una cuenta en todos los modelos"));
    auto caja = [this](const QString &texto, const char *nombre) {
        auto *c = new QLineEdit(texto, this);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    actual_ = caja(propuestas.actual, "CuentaActual");
    nueva_ = caja(propuestas.nueva, "CuentaNueva");
    digito_ = caja(propuestas.digito, "DigitoNuevo");
    // One character; a longer proposed digit is cut to its first.
    digito_->setMaxLength(1);
    actual_->setToolTip(QStringLiteral("Código o código opcional; F7 consulta las cuentas"));
    nueva_->setToolTip(actual_->toolTip());
    // Only these two boxes get the filter, so the object eventFilter casts is always one of them.
    actual_->installEventFilter(this);
    nueva_->installEventFilter(this);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Cuenta &actual:"), actual_);
    campos->addRow(QStringLiteral("Cuenta &nueva:"), nueva_);
    // Without check digits the box would ask for nothing.
    if (conDigito)
        campos->addRow(QStringLiteral("&Dígito verificador:"), digito_);
    else
        digito_->hide();
    auto *ayuda = new QLabel(QStringLiteral("Primero se muestra qué cambia; nada se graba sin confirmarlo."), this);
    auto *botones = botonesDialogo(this, QStringLiteral("Ver cambios"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(ayuda);
    layout->addWidget(botones);
    actual_->setFocus();
    actual_->selectAll();
}

bool DialogoReemplazo::eventFilter(QObject *objeto, QEvent *evento)
{
    // With no lookup given, every key passes on to the box untouched.
    if (evento->type() == QEvent::KeyPress && consulta_) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (TablaTeclas::es(TablaTeclas::de(QStringLiteral("Consultar")), tecla->key(), tecla->modifiers())) {
            auto *caja = static_cast<QLineEdit *>(objeto);
            const QString elegida = consulta_();
            // A lookup cancelled chose nothing: what was typed stays.
            if (!elegida.isEmpty())
                caja->setText(elegida);
            // The lookup may have taken the activation; the dialog takes it back before the focus
            // returns to the box.
            activateWindow();
            caja->setFocus();
            // The lookup key is consumed: it never reaches the box's text.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

std::optional<DialogoReemplazo::Cuentas> DialogoReemplazo::pregunta(const Cuentas &propuestas, bool conDigito,
                                                                    const Consulta &consulta, QWidget *parent)
{
    DialogoReemplazo d(propuestas, conDigito, consulta, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return Cuentas{d.actual_->text().trimmed(), d.nueva_->text().trimmed(), d.digito_->text().trimmed()};
}
