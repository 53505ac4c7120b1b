/*
 * Lists the templates a file brings, with an action for each, and collects which stored ones are
 * replaced. reemplaza_ holds one flag per template, parallel to modelos_ and to the table's rows,
 * all starting false. Space on a row goes through eventFilter to cambia; the two buttons and their
 * Alt shortcuts go through cambiaTodos, which calls cambia for every row. cambia ignores new
 * templates, so their flags stay false. confirma returns the flags only when the dialog is
 * accepted.
 */
#include "DialogoImportacion.h"
#include "BotonesDialogo.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "TablaVistaPrevia.h"
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The fourth column, the one headed "Acción".
constexpr int ColumnaAccion = 3;

QString accion(bool existe, bool reemplaza)
{
    // A new template is always "new"; a stored one reads replaced or skipped after its flag.
    return !existe ? Textos::ModeloNuevo : reemplaza ? Textos::ModeloSeReemplaza : Textos::ModeloSeOmite;
}
} // namespace

DialogoImportacion::DialogoImportacion(const QVector<Modelo> &modelos, const QString &resumen, QWidget *parent)
    : QDialog(parent), modelos_(modelos), reemplaza_(modelos.size(), false)
{
    setObjectName(QStringLiteral("DialogoImportacion"));
    setWindowTitle(Textos::TituloImportar);
    auto *etiqueta = new QLabel(resumen, this);
    etiqueta->setObjectName(QStringLiteral("ResumenImportacion"));
    etiqueta->setWordWrap(true);
    QVector<QStringList> filas;
    filas.reserve(modelos.size());
    // A template stored already is skipped until the user says otherwise:
    // nothing stored is lost by a key pressed in haste.
    for (const Modelo &m : modelos)
        filas.append({m.subdiario, m.nombre, QString::number(m.lineas), accion(m.existe, false)});
    tabla_ = tablaVistaPrevia(QStringLiteral("ModelosImportacion"),
                              {QStringLiteral("Subdiario"), QStringLiteral("Nombre"), QStringLiteral("Líneas"),
                               QStringLiteral("Acción")},
                              filas, {2}, this);
    // The dialog sees the table's keys before the table does, so Space can switch a row.
    tabla_->installEventFilter(this);
    auto *botones = botonesDialogo(this, QStringLiteral("Importar"));
    // Captures botones by reference, so it may be called only while the constructor runs.
    auto agrega = [&](const QString &texto, const char *nombre, int tecla, bool reemplaza) {
        const QKeySequence secuencia(Qt::ALT | tecla);
        QPushButton *b = botones->addButton(texto + QStringLiteral(" (") +
                                                secuencia.toString(QKeySequence::NativeText) + u')',
                                            QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(nombre));
        // Pressed by its key, it leaves the keys with the list: Enter still imports.
        b->setAutoDefault(false);
        // A click does not take the focus, so it stays on the table.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, reemplaza] { cambiaTodos(reemplaza); });
        // A key of the window's own rather than a mnemonic, which not every
        // platform underlines or takes.
        auto *atajo = new QShortcut(secuencia, this);
        connect(atajo, &QShortcut::activated, this, [this, reemplaza] { cambiaTodos(reemplaza); });
    };
    agrega(QStringLiteral("Reemplazar todos"), "ReemplazarTodos", Qt::Key_R, true);
    agrega(QStringLiteral("Omitir todos"), "OmitirTodos", Qt::Key_O, false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(etiqueta);
    layout->addWidget(tabla_);
    layout->addWidget(botones);
    resize(680, 400);
    tabla_->setFocus();
}

bool DialogoImportacion::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a bare Space: with a modifier the key goes on as usual.
    if (objeto == tabla_ && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent *>(evento)->modifiers() == Qt::NoModifier) {
        const int fila = tabla_->currentRow();
        // currentRow is -1 when no row is current; the Space is swallowed all the same.
        if (fila >= 0)
            cambia(fila, !reemplaza_[fila]);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void DialogoImportacion::cambia(int fila, bool reemplaza)
{
    // The flag of a new template stays false and its row keeps "new".
    if (!modelos_[fila].existe)
        return; // a new template is always written
    reemplaza_[fila] = reemplaza;
    tabla_->item(fila, ColumnaAccion)->setText(accion(true, reemplaza));
}

void DialogoImportacion::cambiaTodos(bool reemplaza)
{
    for (int f = 0; f < modelos_.size(); ++f)
        cambia(f, reemplaza);
}

std::optional<QVector<bool>> DialogoImportacion::confirma(const QVector<Modelo> &modelos, const QString &resumen,
                                                          QWidget *parent)
{
    DialogoImportacion d(modelos, resumen, parent);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // The flags are copied out before the dialog on the stack is destroyed.
    return d.reemplaza_;
}
