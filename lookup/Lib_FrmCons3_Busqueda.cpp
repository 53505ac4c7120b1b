// The list window's searches: in the rows listed as the user types, and on
// the database with F5; "Nueva Busqueda" goes back to the first statement.
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "Pasos.h"
#include "SentenciaBusqueda.h"
#include "TablaTeclas.h"
#include <QLineEdit>

int Lib_FrmCons3::Busqueda(int Clave, const QString &QueValor) const
{
    const int columna = Clave < 1 ? 0 : Clave;
    return ListView1->modelo()->buscaPrefijo(columna, QStringView(QueValor).trimmed()) + 1;
}

void Lib_FrmCons3::CmbSearch_Change(int Index)
{
    const QLineEdit *caja = CmbSearch(Index);
    if (!caja)
        return;
    const int fila = Busqueda(Index, caja->text().trimmed());
    if (fila != 0)
        ListView1->seleccionaFila(fila - 1);
}

bool Lib_FrmCons3::CmbSearch_KeyDown(int Index, int KeyCode, Qt::KeyboardModifiers Shift)
{
    if (TablaTeclas::es(TablaTeclas::nuevaBusqueda(), KeyCode, Shift)) {
        nuevaBusqueda(Index);
        return true;
    }
    switch (KeyCode) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        ListView1->setFocus();
        return true;
    default:
        return false;
    }
}

void Lib_FrmCons3::nuevaBusqueda(int Index)
{
    QLineEdit *caja = CmbSearch(Index);
    const QString campo = camposCajas_.value(Index);
    if (!caja || campo.isEmpty())
        return;
    if (!Pedido.CfgUsaConsultaLIKE)
        caja->setText(Utilidades::CambiaCaracter(caja->text(), QStringLiteral("*"), QStringLiteral("%")));
    // Each step on its own: a statement the search cannot read (an
    // apostrophe without its partner) is left as it was and loads again,
    // and the load tells what the database makes of it.
    Pasos::Silencioso().paso(
        [&] { Pedido.SQL = SentenciaBusqueda::Lista(Pedido.SQL, campo, caja->text(), Pedido.CfgUsaConsultaLIKE); });
    caja->clear();
    Form_Load();
}

void Lib_FrmCons3::CmdNueva_Click()
{
    Pedido.SQL = sentenciaBase();
    Form_Load();
    CmbSearch(0)->setFocus();
}

void Lib_FrmCons3::alternaAcotacion()
{
    // Back to the first search, narrowed or not, on the same row.
    acotada_ = !acotada_;
    posicionPendiente_ = true;
    Pedido.SQL = sentenciaBase();
    Form_Load();
}

void Lib_FrmCons3::teclaEnLista(const QString &texto, int KeyCode)
{
    QLineEdit *caja = CmbSearch(BusquedaActual);
    if (!caja)
        caja = CmbSearch(0);
    // The character typed, and Backspace takes the last one away.
    if (KeyCode == Qt::Key_Backspace)
        caja->setText(caja->text().chopped(qMin<qsizetype>(1, caja->text().size())));
    else
        caja->setText(caja->text() + texto);
    caja->setFocus();
    caja->end(false);
}
