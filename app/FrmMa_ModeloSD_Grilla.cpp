// The entry grid: columns, drawing a line, the in-cell editor, navigation,
// line removal and totals.
#include "Contable.h"
#include "Controles.h"
#include "DB_Dll.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "Importe.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "Twips.h"
#include "UtilVex.h"
#include "Utilidades.h"
#include <QHeaderView>
#include <QLabel>

void FrmMa_ModeloSD::MsFlex_Inicializa()
{
    // A setting of the session, read when it started: every reset of the
    // screen would otherwise ask the server again.
    const bool dv =
        Texto::iguales(s_.sesion.Cfg(QStringLiteral("USADIGITOVERIFICADOR")).trimmed(), QStringLiteral("SI"));
    cierraEditor();
    BrwTxt[0]->clear();
    EditorActivo = 0;
    Lineas.defineColumnas({{
                              {QStringLiteral("Linea"), {}, {}, 5},
                              {QStringLiteral("Cuenta"), QStringLiteral("MA_CUENTAS"), QStringLiteral("CUENTA"), 15},
                              {QStringLiteral("Dv"), QStringLiteral("MA_CUENTAS"), QStringLiteral("DV"), dv ? 3 : 0},
                              {QStringLiteral("Descripción"), {}, {}, dv ? 45 : 50},
                              {QStringLiteral("Debe              "), {}, QStringLiteral("DEBE"), 13},
                              {QStringLiteral("Haber             "), {}, QStringLiteral("HABER"), 13},
                          }},
                          dv);
    // The grid shows what the lines hold: they were emptied by the reset.
    FGModelo->Clear();
    FGModelo->setRows(20);
    for (int c = 0; c < FGModelo->Cols(); ++c) {
        const bool oculta = c == 2 && !dv;
        FGModelo->setColWidth(c, oculta ? 0 : (Columna(c).Ancho + 1) * 80);
        FGModelo->setColAlignment(c, ColumnaGrilla::esImporte(Columna(c).Campo) ? 8 : 1);
    }
    FilaActual = 0;
    anchoDescripcion_ = FGModelo->columnWidth(3);
    estiraDescripcion();
    ubicaTotales();
}

bool FrmMa_ModeloSD::tieneDigito(const QString &cuenta)
{
    return usaDigito() && !Linea::enBlanco(cuentas_.de(cuenta).dv);
}

void FrmMa_ModeloSD::MuestraLinea(int n)
{
    // What a line shows and which of its cells may be typed are the lines'
    // own: the grid only has to hold the row and draw it again.
    if (n <= 0 || n >= Lineas.size())
        return;
    if (n >= FGModelo->Rows())
        FGModelo->setRows(n + 1);
    Lineas.redibuja(n);
}

void FrmMa_ModeloSD::Brw_Propiedades(double columna)
{
    const int c = qBound(0, int(std::lround(columna)), ModeloLineas::Columnas - 1);
    TextBox *e = BrwTxt[0];
    e->DataField = Columna(c).Campo;
    e->setEnabled(Habilitada(c));
    // An amount is not cut to the column's width: a digit too many is
    // refused as such, never dropped unseen.
    e->setMaxLength(ColumnaGrilla::esImporte(Columna(c).Campo) ? 0 : Columna(c).Ancho);
    e->Tag = Columna(c).Tabla;
}

void FrmMa_ModeloSD::EditaCelda(FlexGrid *grilla, TextBox *editor, int key)
{
    const int c = grilla->Col();
    if (key == Teclas::Enter) {
        if (!(grilla->Text().trimmed().isEmpty() && Requerida(c))) {
            MSFlex_EditKeyCode(grilla, editor, Teclas::Enter, 0);
            return;
        }
    }
    if (!Habilitada(c) || grilla->Row() < 1)
        return;
    if (key < 0 || key > Teclas::Espacio) {
        editor->setText(QString(QChar(key)));
        editor->setSelStart(1);
    } else {
        editor->setText(grilla->Text());
        editor->setSelStart(1000);
    }
    Brw_Propiedades(c);
    ubicaEditor();
    editor->show();
    editor->raise();
    if (editor->isEnabled())
        editor->SetFocus();
    // An amount opened by the blank (or a double click) is selected whole,
    // the caret at its end: what is typed next replaces it, so " 5 " over
    // 0,00 is five, never 0,005; End or an arrow goes on editing it.
    if (key >= 0 && key <= Teclas::Espacio && ColumnaGrilla::esImporte(editor->DataField))
        editor->setSelection(0, int(editor->Text().size()));
    Controles::ProcesaTecla(editor, key);
    // The amount the cell opened with counts in the difference at once.
    if (ColumnaGrilla::esImporte(editor->DataField))
        ActualizaTotales();
}

void FrmMa_ModeloSD::ubicaEditor()
{
    FGModelo->ubicaEditor(BrwTxt[0]);
}

void FrmMa_ModeloSD::estiraDescripcion()
{
    constexpr int descripcion = 3;
    int otras = 0;
    for (int c = 0; c < FGModelo->Cols(); ++c)
        otras += c == descripcion || FGModelo->isColumnHidden(c) ? 0 : FGModelo->columnWidth(c);
    FGModelo->setAnchoVisible(descripcion, qMax(anchoDescripcion_, FGModelo->viewport()->width() - otras));
}

void FrmMa_ModeloSD::ubicaTotales()
{
    // The totals sit under the debit and credit columns.
    QWidget *fila = txtTotal[0]->parentWidget();
    const QPoint origen = fila->mapFrom(this, FGModelo->viewport()->mapTo(this, QPoint(0, 0)));
    const QHeaderView *h = FGModelo->horizontalHeader();
    for (int i = 0; i < 2; ++i) {
        const int c = 4 + i;
        txtTotal[i]->setGeometry(origen.x() + h->sectionViewportPosition(c), 4, h->sectionSize(c),
                                 fila->height() / 2 - 8);
    }
    const int alto = fila->height() / 2 - 8;
    const int ancho = lblTotales_->sizeHint().width();
    lblTotales_->setGeometry(txtTotal[0]->x() - ancho - 6, 4, ancho, alto);
    // The difference under the debit total.
    lblDiferencia->setGeometry(txtTotal[0]->x(), fila->height() / 2 + 4, txtTotal[0]->width(), alto);
    const int anchoTitulo = lblDiferenciaTitulo_->sizeHint().width();
    lblDiferenciaTitulo_->setGeometry(lblDiferencia->x() - anchoTitulo - 6, lblDiferencia->y(), anchoTitulo, alto);
}

void FrmMa_ModeloSD::MSFlex_EditKeyCode(FlexGrid *grilla, TextBox *editor, int keyCode, int)
{
    // A focus given to a control that cannot take it is no failure (5).
    Pasos pasos([this](const AppError &e) {
        if (e.Number == AppError::InvalidArgument)
            return Pasos::Respuesta::Seguir;
        return Pasos::segun(s_.db.utilidades().MuestraError(e, QStringLiteral("MsflexEditKeyCode")));
    });
    auto siguienteFila = [&] {
        grilla->SetFocus();
        if (grilla->Row() <= grilla->Rows() - 2) {
            grilla->setRow(grilla->Row() + 1);
        } else if (grilla->Row() == grilla->Rows() - 1 && grilla->Rows() <= 32767) {
            // Lines are numbered in 16 bits: the grid stops growing there.
            grilla->AddItem(QString());
            grilla->setRow(grilla->Rows() - 1);
            grilla->setCol(1);
        }
    };
    bool sigue = true;
    navegando_ = true;
    switch (keyCode) {
    case Teclas::Enter:
        sigue = pasos.paso([&] {
            grilla->SetFocus();
            if (grilla->Col() == grilla->Cols() - 1) {
                siguienteFila();
                grilla->setCol(0);
            }
            int c = grilla->Col();
            do {
                ++c;
                grilla->setCol(c);
            } while (!Habilitada(c) && c < grilla->Cols() - 1);
            if (c == grilla->Cols() - 1 && !Habilitada(c)) {
                siguienteFila();
                grilla->setCol(1);
            }
        });
        break;
    case Teclas::Escape:
        sigue = pasos.paso([&] {
            editor->hide();
            grilla->SetFocus();
        });
        break;
    case Teclas::Arriba:
        sigue = pasos.paso([&] {
            grilla->SetFocus();
            if (grilla->Row() > grilla->FixedRows())
                grilla->setRow(grilla->Row() - 1);
        });
        break;
    case Teclas::Abajo:
        sigue = pasos.paso(siguienteFila);
        break;
    default:
        break;
    }
    if (sigue) {
        pasos.paso([&] {
            // Keeps the current row in the upper half of the grid.
            if (grilla->Height() < 2 * (grilla->CellTop() + grilla->CellHeight()))
                grilla->setTopRow(grilla->TopRow() + 1);
        });
    }
    navegando_ = false;
    ubicaEditor();
}

void FrmMa_ModeloSD::Asiento_IntercambioRegistro(int destino, int origen)
{
    // The whole line moves, its stored detail with it.
    const Linea linea = Lineas[origen];
    Lineas.pon(destino, linea);
}

void FrmMa_ModeloSD::Asiento_BlanqueaLinea(int n)
{
    if (n < 0 || n >= Lineas.size())
        return;
    Lineas.pon(n, Linea{});
    Asiento_EliminaLinea(n);
}

void FrmMa_ModeloSD::Asiento_EliminaLinea(int n)
{
    if (n + 1 >= Lineas.size())
        return;
    const int ultima = Lineas.size() - 1;
    if (!Lineas[n + 1].vacia()) {
        for (int k = n; k < ultima; ++k)
            Asiento_IntercambioRegistro(k, k + 1);
        // Blanks the last element; it has no successor, so nothing moves.
        Lineas.pon(ultima, Linea{});
    }
    for (int k = n; k <= ultima; ++k)
        MuestraLinea(k);
    BrwTxt[0]->setText(Lineas[n].Cuenta.trimmed());
}

void FrmMa_ModeloSD::LimpiaLineas()
{
    Controles::LimpiaControles(this, QStringLiteral("BrwTxt"));
    Lineas.reinicia({});
}

void FrmMa_ModeloSD::CalculaTotales(Moneda &debe, Moneda &haber) const
{
    // The sums of what the lines hold; a line's own amounts are never
    // touched (the side it does not use is already empty).
    debe = Moneda();
    haber = Moneda();
    for (const Linea &l : Lineas.lineas()) {
        debe = Importe::suma(debe, Importe::valor(l.Debe));
        haber = Importe::suma(haber, Importe::valor(l.Haber));
    }
}

void FrmMa_ModeloSD::ActualizaTotales()
{
    Moneda d, h;
    CalculaTotales(d, h);
    txtTotal[0]->setText(Importe::formato(d));
    txtTotal[1]->setText(Importe::formato(h));
    sumaLoEscrito(d, h);
    muestraDiferencia(d - h);
}

int FrmMa_ModeloSD::FiltraTecla(int keyAscii) const
{
    if (!s_.sesion.SoloMayusculas || keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    // Every small letter, accented ones and ñ included, becomes its capital.
    const QChar c(keyAscii);
    const QChar mayuscula = c.toUpper();
    return c.isLetter() && mayuscula != c ? mayuscula.unicode() : keyAscii;
}

void FrmMa_ModeloSD::cierraEditor()
{
    if (!BrwTxt[0]->Visible())
        return;
    BrwTxt[0]->clear();
    BrwTxt[0]->hide();
}

void FrmMa_ModeloSD::actualizaConsulta(bool conTabla)
{
    UtilVex1->setConsultaenabled(conTabla);
}
