// Quantities typed into an article list and the stock-shortage note.
#include "DB_Dll.h"
#include "Dialogs.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "Pasos.h"
#include "SqlLiteral.h"
#include <QDateTime>

namespace {
// Typed quantities live in the column with this title. IndiceColumna counts from 1, so a missing
// column ends up as -1 here.
const QString ColumnaCantidad = QStringLiteral("**Cantidad**");
// This text stands for "no quantity" and goes with an unchecked row.
const QString CantidadCero = QStringLiteral("0.00");
} // namespace

// Insert adds one, Shift+Insert asks for the amount, and any other key without a modifier takes
// one away. The method answers false only for keys it leaves to the caller.
bool Lib_FrmCons3::teclaCantidad(int KeyCode, Qt::KeyboardModifiers Shift)
{
    const bool conShift = Shift == Qt::ShiftModifier;
    // Example: Ctrl+Insert or Shift+Delete returns false; plain Delete or Shift+Insert goes on.
    if (Shift != Qt::NoModifier && !(conShift && KeyCode == Qt::Key_Insert))
        return false;
    // Each step's AppError is shown by MuestraError under the name ListView1_KeyDown, and the key
    // still counts as taken.
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return util_.MuestraError(e, QStringLiteral("ListView1_KeyDown")); });
    ModeloFilas *m = ListView1->modelo();
    int columna = -1;
    const int fila = ListView1->filaSeleccionada();
    pasos.paso([&] {
        columna = IndiceColumna(ColumnaCantidad) - 1;
        if (columna < 0)
            throw AppError(AppError::ItemNotFound, QStringLiteral("La lista no tiene la columna **Cantidad**."));
    });
    // A missing column was already reported by the step above. With no column or no row, the key
    // is taken and nothing changes.
    if (columna < 0 || fila < 0)
        return true; // no row selected: nothing to count
    pasos.paso([&] {
        const QString actual = m->texto(fila, columna);
        if (KeyCode == Qt::Key_Insert && conShift) {
            const auto respuesta = dialogs_.InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                                                     QStringLiteral("Carga de Datos"), actual);
            // A cancelled box gives a zero amount. The row then reads 0.00 and is unchecked.
            const Moneda valor = respuesta ? Utilidades::ValorNumero(*respuesta) : Moneda();
            // No quantity: the row is not chosen.
            m->setTexto(fila, columna, valor.esCero() ? CantidadCero : valor.aTextoLocal(2));
            m->setMarcada(fila, !valor.esCero());
        } else if (KeyCode == Qt::Key_Insert) {
            // Example: "2" becomes 3, written with one decimal, and the row is checked.
            m->setTexto(fila, columna, (Utilidades::ValorNumero(actual) + Moneda::deEntero(1)).aTextoLocal(1));
            m->setMarcada(fila, true);
        } else {
            m->setTexto(fila, columna, (Utilidades::ValorNumero(actual) - Moneda::deEntero(1)).aTextoLocal(1));
            // Example: "1" drops to zero, so the row is unchecked and reset to 0.00. A result
            // below zero is treated the same way.
            if (Utilidades::ValorNumero(m->texto(fila, columna)) <= Moneda()) {
                m->setMarcada(fila, false);
                m->setTexto(fila, columna, CantidadCero);
            }
        }
    });
    return true;
}

void Lib_FrmCons3::informaFaltante()
{
    const int fila = ListView1->filaSeleccionada();
    if (fila < 0)
        return; // no article chosen: nothing to note
    const QString articulo = valorEnColumna(fila, QStringLiteral("idarticulo"), QString());
    const QString descripcion = valorEnColumna(fila, QStringLiteral("Descripcion"), QString()).trimmed();
    const QString pregunta = QStringLiteral("Desea informar el articulo ") + articulo.trimmed() + u' ' + descripcion +
                             QStringLiteral("\r\n") + QStringLiteral("como un faltante de stock?");
    // The note is written only after the user answers Yes. Any other answer leaves it out.
    if (dialogs_.MsgBox(pregunta, Msg::YesNo | Msg::Question, QStringLiteral("Atención!")) != Msg::Yes)
        return;
    // The article code is fitted to 25 characters by AjustaAncho. Each text is escaped by
    // SqlLiteral, and the timestamp is written in the connection's SQL dialect.
    const QString sql =
        QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) values(") +
        Utilidades::FechaSQL(QDateTime::currentDateTime(), db_.gCnn.dialecto()) + QStringLiteral(",'") +
        SqlLiteral::escapa(Utilidades::AjustaAncho(articulo, 25)) + QStringLiteral("','") +
        SqlLiteral::escapa(descripcion) + QStringLiteral("','") + SqlLiteral::escapa(db_.gUsuario) +
        QStringLiteral("')");
    // A rejected statement is reported by EjecutaConsultaSQL itself.
    db_.EjecutaConsultaSQL(sql);
}
