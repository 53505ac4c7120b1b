/*
 * Asks where a template is copied to, starting from a proposed name and sub-journal. pregunta
 * builds the dialog, runs it modally and, when it is accepted, returns both texts trimmed; any
 * other result gives nullopt.
 */
#include "BotonesDialogo.h"
#include "DialogoCopia.h"
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DialogoCopia::DialogoCopia(const Destino &propuesto, int anchoNombre, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogoCopia"));
    setWindowTitle(QStringLiteral("Copiar el modelo"));
    nombre_ = new QLineEdit(propuesto.nombre, this);
    nombre_->setObjectName(QStringLiteral("NombreCopia"));
    // With 0 or less no limit is set and the box keeps its default. The text is set before the
    // limit, so a proposed name longer than anchoNombre is cut to that many characters.
    if (anchoNombre > 0)
        nombre_->setMaxLength(anchoNombre);
    subdiario_ = new QLineEdit(propuesto.subdiario, this);
    subdiario_->setObjectName(QStringLiteral("SubdiarioCopia"));
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("&Nombre nuevo:"), nombre_);
    campos->addRow(QStringLiteral("&Subdiario:"), subdiario_);
    auto *botones = botonesDialogo(this, QStringLiteral("Copiar"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(botones);
    // The name is what is always typed: it has the focus, selected.
    nombre_->setFocus();
    nombre_->selectAll();
}

std::optional<DialogoCopia::Destino> DialogoCopia::pregunta(const Destino &propuesto, int anchoNombre,
                                                            QWidget *parent)
{
    DialogoCopia d(propuesto, anchoNombre, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Trimmed, so blanks typed around either value never reach the caller; an empty box still
    // comes back as an empty string.
    return Destino{d.nombre_->text().trimmed(), d.subdiario_->text().trimmed()};
}
