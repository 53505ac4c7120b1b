#pragma once
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// The accept and cancel buttons of the program's small windows: the accept
// button named for what it does and the default one, so Enter in any box
// accepts and the button never takes the focus from the boxes.
inline QDialogButtonBox *botonesDialogo(QDialog *ventana, const QString &aceptar)
{
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, ventana);
    botones->button(QDialogButtonBox::Ok)->setText(aceptar);
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    botones->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(botones, &QDialogButtonBox::accepted, ventana, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, ventana, &QDialog::reject);
    return botones;
}
