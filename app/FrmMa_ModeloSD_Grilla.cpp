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
    conDigito_ = Texto::iguales(s_.contable.ParametroContable(QStringLiteral("USADIGITOVERIFICADOR")).trimmed(),
                                QStringLiteral("SI"));
    BrwTxt[0]->hide();
    BrwTxt[0]->clear();
    EditorActivo = 0;
    const bool dv = conDigito_;
    Columnas = {{
        {QStringLiteral("Linea"), {}, {}, 5, false, false},
        {QStringLiteral("Cuenta"), QStringLiteral("MA_CUENTAS"), QStringLiteral("CUENTA"), 15, false, true},
        {QStringLiteral("Dv"), QStringLiteral("MA_CUENTAS"), QStringLiteral("DV"), dv ? 3 : 0, false, dv},
        {QStringLiteral("Descripción"), {}, {}, dv ? 45 : 50, false, false},
        {QStringLiteral("Debe              "), {}, QStringLiteral("DEBE"), 13, false, false},
        {QStringLiteral("Haber             "), {}, QStringLiteral("HABER"), 13, false, false},
    }};
    FGModelo->Clear();
    FGModelo->setCols(int(Columnas.size()));
    FGModelo->setRows(20);
    FGModelo->setCol(0);
    FGModelo->setRow(0);
    FGModelo->FillStyle = 1;
    for (int c = 0; c < int(Columnas.size()); ++c) {
        FGModelo->setCol(c);
        const bool oculta = c == 2 && !dv;
        FGModelo->setColWidth(c, oculta ? 0 : (Columnas[c].Ancho + 1) * 80);
        FGModelo->setColAlignment(c, ColumnaGrilla::esImporte(Columnas[c].Campo) ? 8 : 1);
        FGModelo->setTextMatrix(0, c, Columnas[c].Titulo);
    }
    for (int r = 1; r < FGModelo->Rows(); ++r) {
        FGModelo->setTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c < FGModelo->Cols(); ++c)
            FGModelo->setTextMatrix(r, c, QString());
    }
    FGModelo->setTopRow(1);
    FilaActual = 0;
    ubicaEditor();
}

bool FrmMa_ModeloSD::tieneDigito(const QString &cuenta)
{
    return usaDigito() && !Linea::enBlanco(cuentas_.de(cuenta).dv);
}

void FrmMa_ModeloSD::MuestraLinea(int n)
{
    Columnas[1].Habilitada = true;
    if (n <= 0 || n >= Lineas.size())
        return;
    if (n >= FGModelo->Rows())
        FGModelo->setRows(n + 1);
    const Linea &l = Lineas[n];
    FGModelo->setTextMatrix(n, 0, QString::number(n));
    FGModelo->setTextMatrix(n, 1, l.Cuenta.trimmed());
    FGModelo->setTextMatrix(n, 2, l.DV.trimmed());
    FGModelo->setTextMatrix(n, 3, l.Descripcion.trimmed());
    FGModelo->setTextMatrix(n, 4, Importe::formato(l.Debe));
    FGModelo->setTextMatrix(n, 5, Importe::formato(l.Haber));

    const bool conCuenta = !l.vacia();
    if (!conCuenta) {
        for (int i = 2; i <= 5; ++i)
            Columnas[i].Habilitada = false;
    } else if (!usaDigito()) {
        Columnas[2].Habilitada = false;
        for (int i = 3; i <= 5; ++i)
            Columnas[i].Habilitada = true;
    } else if (tieneDigito(l.Cuenta)) {
        Columnas[2].Habilitada = true;
        for (int i = 3; i <= 5; ++i)
            Columnas[i].Habilitada = !Linea::enBlanco(l.DV);
    } else {
        Columnas[2].Habilitada = false;
        Columnas[2].Requerida = false;
        for (int i = 3; i <= 5; ++i)
            Columnas[i].Habilitada = true;
    }
    if (!conCuenta)
        return;
    // A line holds one amount: the other side is closed while it has one.
    // A zero on the other side (the totals write it) closes nothing, so the
    // amount typed stays correctable.
    if (Importe::conValor(l.Debe))
        Columnas[5].Habilitada = false;
    if (Importe::conValor(l.Haber)) {
        Columnas[4].Habilitada = false;
        Columnas[3].Habilitada = false;
        return;
    }
    Columnas[3].Habilitada = false;
}

void FrmMa_ModeloSD::Brw_Propiedades(double columna)
{
    const int c = qBound(0, int(std::lround(columna)), int(Columnas.size()) - 1);
    TextBox *e = BrwTxt[0];
    e->DataField = Columnas[c].Campo;
    e->setEnabled(Columnas[c].Habilitada);
    // An amount is not cut to the column's width: a digit too many is
    // refused as such, never dropped unseen.
    e->setMaxLength(ColumnaGrilla::esImporte(Columnas[c].Campo) ? 0 : Columnas[c].Ancho);
    e->Tag = Columnas[c].Tabla;
}

void FrmMa_ModeloSD::EditaCelda(FlexGrid *grilla, TextBox *editor, int key)
{
    const int c = grilla->Col();
    if (key == Teclas::Enter) {
        if (!(grilla->Text().trimmed().isEmpty() && Columnas[c].Requerida)) {
            MSFlex_EditKeyCode(grilla, editor, Teclas::Enter, 0);
            return;
        }
    }
    if (!Columnas[c].Habilitada || grilla->Row() < 1)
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
    Controles::ProcesaTecla(editor, key);
}

void FrmMa_ModeloSD::ubicaEditor()
{
    // The editor covers the current cell; the totals sit under their columns.
    if (FGModelo->Row() >= 1) {
        const int x = Twips::aPixeles(FGModelo->Left() + FGModelo->CellLeft());
        const int y = Twips::aPixeles(FGModelo->Top() + FGModelo->CellTop());
        BrwTxt[0]->setGeometry(x, y, Twips::aPixeles(FGModelo->CellWidth()),
                               Twips::aPixeles(FGModelo->CellHeight()));
    }
    QWidget *fila = txtTotal[0]->parentWidget();
    const QPoint origen = fila->mapFrom(this, FGModelo->viewport()->mapTo(this, QPoint(0, 0)));
    const QHeaderView *h = FGModelo->horizontalHeader();
    for (int i = 0; i < 2; ++i) {
        const int c = 4 + i;
        txtTotal[i]->setGeometry(origen.x() + h->sectionViewportPosition(c), 4, h->sectionSize(c),
                                 fila->height() - 8);
    }
    const int ancho = lblTotales_->sizeHint().width();
    lblTotales_->setGeometry(txtTotal[0]->x() - ancho - 6, 4, ancho, fila->height() - 8);
}

void FrmMa_ModeloSD::MSFlex_EditKeyCode(FlexGrid *grilla, TextBox *editor, int keyCode, int)
{
    // A focus given to a control that cannot take it is no failure (5).
    Pasos pasos([this](const AppError &e) {
        if (e.Number == AppError::InvalidArgument)
            return 5;
        const int r = s_.db.utilidades().MuestraError(e, QStringLiteral("MsflexEditKeyCode"));
        return r == 5 || r == 4 ? r : 0;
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
            } while (!Columnas[c].Habilitada && c < grilla->Cols() - 1);
            if (c == grilla->Cols() - 1 && !Columnas[c].Habilitada) {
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
    const Linea &o = Lineas[origen];
    Linea &d = Lineas[destino];
    d.Cuenta = o.Cuenta;
    d.Debe = o.Debe;
    d.Descripcion = o.Descripcion;
    d.DV = o.DV;
    d.Haber = o.Haber;
    d.Detalle = o.Detalle; // the stored detail moves with its line
}

void FrmMa_ModeloSD::Asiento_BlanqueaLinea(int n)
{
    if (n < 0 || n >= Lineas.size())
        return;
    Lineas[n] = Linea{};
    Asiento_EliminaLinea(n);
}

void FrmMa_ModeloSD::Asiento_EliminaLinea(int n)
{
    if (n + 1 >= Lineas.size())
        return;
    const int ultima = int(Lineas.size()) - 1;
    if (!Lineas[n + 1].vacia()) {
        for (int k = n; k < ultima; ++k)
            Asiento_IntercambioRegistro(k, k + 1);
        // Blanks the last element; it has no successor, so nothing moves.
        Lineas[ultima] = Linea{};
    }
    for (int k = n; k <= ultima; ++k)
        MuestraLinea(k);
    BrwTxt[0]->setText(Lineas[n].Cuenta.trimmed());
}

void FrmMa_ModeloSD::LimpiaLineas()
{
    Controles::LimpiaControles(this, QStringLiteral("BrwTxt"));
    Lineas = QVector<Linea>(1);
}

void FrmMa_ModeloSD::CalculaTotales(Moneda &debe, Moneda &haber)
{
    debe = Moneda();
    haber = Moneda();
    for (Linea &l : Lineas) {
        const Moneda d = Importe::valor(l.Debe);
        debe = Importe::suma(debe, d);
        if (!d.esCero())
            l.Haber = QStringLiteral("0");
        const Moneda h = Importe::valor(l.Haber);
        haber = Importe::suma(haber, h);
        if (!h.esCero())
            l.Debe = QStringLiteral("0");
    }
    txtTotal[0]->setText(Importe::formato(debe));
    txtTotal[1]->setText(Importe::formato(haber));
}

void FrmMa_ModeloSD::ActualizaTotales(QString &mensaje)
{
    mensaje.clear();
    Moneda d, h;
    CalculaTotales(d, h);
}

void FrmMa_ModeloSD::ActualizaTotales()
{
    QString mensaje;
    ActualizaTotales(mensaje);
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
    MuestraLinea(FilaActual);
}

void FrmMa_ModeloSD::actualizaConsulta(bool conTabla)
{
    UtilVex1->setConsultaenabled(conTabla);
}
