// Events of the grid, its in-cell editor and the header fields.
#include "Controles.h"
#include "DB_Dll.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "Importe.h"
#include "Pasos.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "UtilVex.h"
#include "Utilidades.h"

namespace {
constexpr int Cian = 0xFFFF00;   // blue-green-red, as the suite writes colours
constexpr int Blanco = 0xFFFFFF;
} // namespace

void FrmMa_ModeloSD::corre(const QString &rutina, const std::function<void()> &evento)
{
    // A failure ends the event that met it, after the user has seen it.
    try {
        evento();
    } catch (const std::exception &e) {
        s_.db.utilidades().MuestraError(Pasos::comoAppError(e), rutina);
    }
}

// ---- Grid ----

void FrmMa_ModeloSD::FGModelo_Click()
{
    CampoActivo = -2;
    EditorActivo = 0;
    actualizaConsulta(Habilitada(FGModelo->Col()) && !Columna(FGModelo->Col()).Tabla.trimmed().isEmpty());
}

void FrmMa_ModeloSD::FGModelo_DblClick()
{
    EditaCelda(FGModelo, BrwTxt[0], Teclas::Espacio);
}

void FrmMa_ModeloSD::FGModelo_KeyPress(int &keyAscii)
{
    // A letter typed on the grid opens the editor with it, as capital when
    // the company writes in capitals.
    EditaCelda(FGModelo, BrwTxt[0], FiltraTecla(keyAscii));
}

void FrmMa_ModeloSD::FGModelo_EnterCell()
{
    CampoActivo = -2;
    EditorActivo = 0;
    actualizaConsulta(!Columna(FGModelo->Col()).Tabla.trimmed().isEmpty());
    if (FGModelo->Row() != FilaActual)
        MuestraLinea(FilaActual);
    FilaActual = FGModelo->Row();
    Brw_Propiedades(FGModelo->Col());
    MuestraLinea(FilaActual);
}

void FrmMa_ModeloSD::FGModelo_GotFocus()
{
    CampoActivo = -2;
    EditorActivo = 0;
    actualizaConsulta(!Columna(FGModelo->Col()).Tabla.trimmed().isEmpty());
    if (!BrwTxt[0]->Visible())
        return;
    if (confirmando_) {
        // The editor's value was just confirmed: it only closes.
        cierraEditor();
        return;
    }
    // The user left the editor for the grid (a click, Shift+Tab): what was
    // typed is confirmed as on leaving the cell, so the grid never shows a
    // value the template does not hold.
    FGModelo_LeaveCell();
}

void FrmMa_ModeloSD::FGModelo_LeaveCell()
{
    if (!BrwTxt[0]->Visible())
        return;
    // What was typed is confirmed as the cell is left. The cell shows what
    // the line holds then: the value, or, refused, the line as it was.
    ValidaCampo(BrwTxt[0], 0);
    cierraEditor();
}

void FrmMa_ModeloSD::FGModelo_Scroll()
{
    if (BrwTxt[0]->Visible() && !navegando_)
        MSFlex_EditKeyCode(FGModelo, BrwTxt[0], Teclas::Enter, 0);
    else
        ubicaEditor();
}

// ---- In-cell editor ----

void FrmMa_ModeloSD::BrwTxt_GotFocus(int)
{
    CampoActivo = -2;
    EditorActivo = 0;
    Brw_Propiedades(FGModelo->Col());
    actualizaConsulta(!BrwTxt[0]->Tag.trimmed().isEmpty());
}

void FrmMa_ModeloSD::BrwTxt_Click(int)
{
    Brw_Propiedades(FGModelo->Col());
}

void FrmMa_ModeloSD::BrwTxt_KeyPress(int, int &keyAscii)
{
    keyAscii = FiltraTecla(keyAscii);
}

void FrmMa_ModeloSD::BrwTxt_KeyUp(int)
{
    ActualizaTotales();
}

void FrmMa_ModeloSD::BrwTxt_MouseDown(int i, int button)
{
    CampoActivo = -2;
    EditorActivo = i;
    if (button == 2)
        ConsultaCampo();
}

bool FrmMa_ModeloSD::confirmaCelda(int keyCode, int shift)
{
    // Up and Down confirm too: the user moves through the lines as in any grid.
    return Controles::EsTeclaConfirma(keyCode, shift) || keyCode == Teclas::Arriba || keyCode == Teclas::Abajo;
}

void FrmMa_ModeloSD::BrwTxt_KeyDown(int i, int keyCode, int shift)
{
    TextBox *editor = BrwTxt[qMax(0, EditorActivo)];
    if (!editor->Visible())
        editor->show();
    if (keyCode == Teclas::Escape) {
        // Leaves the cell as the template holds it.
        MSFlex_EditKeyCode(FGModelo, BrwTxt[0], Teclas::Escape, shift);
        return;
    }
    if (!confirmaCelda(keyCode, shift))
        return;
    confirmando_ = true;
    Controles::ProcesaTecla(BrwTxt[i], Teclas::Enter);
    if (ValidaCampo(BrwTxt[i], i) == Veredicto::Aceptado) {
        // The value is in the line: the editor closes before the cursor
        // moves, so leaving the cell never confirms it a second time (a
        // message box shown meanwhile may keep the grid from the focus).
        cierraEditor();
        MSFlex_EditKeyCode(FGModelo, BrwTxt[0], keyCode == Teclas::Tab ? int(Teclas::Enter) : keyCode, shift);
    }
    confirmando_ = false;
}

// ---- Header fields ----

void FrmMa_ModeloSD::txtFields_GotFocus(int i)
{
    EditorActivo = -2;
    CampoActivo = i;
    actualizaConsulta(!txtFields[i]->Tag.trimmed().isEmpty());
    txtFields[i]->setBackColor(Cian);
}

void FrmMa_ModeloSD::txtFields_LostFocus(int i)
{
    txtFields[i]->setBackColor(Blanco);
}

void FrmMa_ModeloSD::txtFields_KeyPress(int i, int &keyAscii)
{
    keyAscii = FiltraTecla(keyAscii);
    Controles::ProcesaTecla(txtFields[i], keyAscii);
}

void FrmMa_ModeloSD::txtFields_KeyDown(int i, int keyCode, int shift)
{
    if (!Controles::EsTeclaConfirma(keyCode, shift))
        return;
    if (ValidaCampo(txtFields[i], i) == Veredicto::Aceptado && i == 1)
        Controles::PasaAlSiguiente(keyCode, shift, txtFields[i]);
}

void FrmMa_ModeloSD::txtFields_MouseDown(int i, int button)
{
    EditorActivo = -2;
    CampoActivo = i;
    if (button == 2)
        ConsultaCampo();
}
