#pragma once
#include "ColumnaGrilla.h"
#include "CuentasDelModelo.h"
#include "Linea.h"
#include "Recordset.h"
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class AppError;
class Contable;
class DB_Dll;
class FlexGrid;
class Lib_ClsCons3;
class Moneda;
class QLStuffContable;
class QLabel;
class TextBox;
class UtilVex;

// The program's working screen: the template journal entries of a
// sub-journal. A header (sub-journal and name), the entry grid with its
// in-cell editor and running totals, and the toolbar. The class is split by
// concern: storage, grid, events, validation and commands each have a file.
class FrmMa_ModeloSD : public QWidget {
    Q_OBJECT
public:
    // What the screen works with; all live for the process.
    struct Servicios {
        QLStuffContable &sesion;
        DB_Dll &db;
        Contable &contable;
    };

    explicit FrmMa_ModeloSD(Servicios servicios, QWidget *parent = nullptr);
    ~FrmMa_ModeloSD() override;

    // ---- Controls ----
    UtilVex *UtilVex1 = nullptr;
    QList<TextBox *> txtFields; // 0 name, 1 sub-journal
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblLabels = nullptr;
    FlexGrid *FGModelo = nullptr;
    QList<TextBox *> BrwTxt;    // the in-cell editor
    QList<TextBox *> txtTotal;  // 0 debit, 1 credit

    // ---- Screen state ----
    Recordset RsModelo;
    QString Tabla;
    QVector<Linea> Lineas;
    int FilaActual = 0;
    bool ModoNuevo = false;
    bool ModoModificar = false;
    bool ModoBorrar = false;
    bool Grabando = false;
    bool HayError = false;
    bool DatosCargados = false;
    int CampoActivo = -2;
    int EditorActivo = -2;
    std::array<ColumnaGrilla, 6> Columnas;

    // ---- Lifecycle ----
    // The session, the screen's icon and style, then its own set-up.
    // Answers false when the session ended the program.
    bool Form_Load();
    void Form_Unload(int &cancel);
    // A key pressed anywhere on the screen; the toolbar takes its own keys
    // (keyCode becomes 0).
    void Form_KeyDown(int &keyCode, int shift);
    void LimpiaPantalla();
    void HabilitaEdicion(bool lineas);

    // ---- Commands ----
    void UtilVex1_Comando(const QString &comando);
    void ConsultaCampo();

    // ---- Storage ----
    void Generar(const QString &tabla);
    // Answers false when the template could not be read (the failure was
    // reported); the screen then keeps no part of it.
    bool CargaModelo(const QString &nombre, const QString &subdiario);
    // The outcome is left in HayError, as the save's is.
    void AsignarDatos();
    void ActualizaDatos();

    // ---- Grid ----
    void MsFlex_Inicializa();
    void MuestraLinea(int n);
    void Brw_Propiedades(double columna);
    void EditaCelda(FlexGrid *grilla, TextBox *editor, int key);
    void MSFlex_EditKeyCode(FlexGrid *grilla, TextBox *editor, int keyCode, int shift);
    void Asiento_IntercambioRegistro(int destino, int origen);
    void Asiento_BlanqueaLinea(int n);
    void Asiento_EliminaLinea(int n);
    void LimpiaLineas();
    void CalculaTotales(Moneda &debe, Moneda &haber);
    void ActualizaTotales(QString &mensaje);
    void ActualizaTotales();
    int FiltraTecla(int keyAscii) const;

    // ---- Validation ----
    void ValidaCampo(TextBox *control, int indice);
    void CuentaRepetida(const QString &cuenta, QString &linea, bool &repetida);

    // ---- Events ----
    void FGModelo_Click();
    void FGModelo_DblClick();
    void FGModelo_KeyPress(int &keyAscii);
    void FGModelo_EnterCell();
    void FGModelo_LeaveCell();
    void FGModelo_GotFocus();
    void FGModelo_Scroll();
    void BrwTxt_GotFocus(int i);
    void BrwTxt_Click(int i);
    void BrwTxt_KeyPress(int i, int &keyAscii);
    void BrwTxt_KeyUp(int i);
    void BrwTxt_MouseDown(int i, int button);
    void BrwTxt_KeyDown(int i, int keyCode, int shift);
    void txtFields_GotFocus(int i);
    void txtFields_LostFocus(int i);
    void txtFields_KeyPress(int i, int &keyAscii);
    void txtFields_KeyDown(int i, int keyCode, int shift);
    void txtFields_MouseDown(int i, int button);

    // The screen's title, the default title of its notices.
    static inline const QString Titulo = QStringLiteral("Asientos Modelo de Subdiarios");

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    // What a save finds stored under the template's name: each row whole,
    // and the latest time stamp among them.
    struct Guardado {
        QStringList filas;
        QDateTime ultima;
    };
    enum class Resultado { Grabado, Fallido, Ajeno };

    void construyeControles();
    void ajustaAncho();
    void conectaEventos();
    TextBox *campoSubdiario() const;
    bool usaDigito() const { return conDigito_; }
    bool tieneDigito(const QString &cuenta);
    void avisa(const QString &mensaje);
    void seleccionaTodo(TextBox *campo);
    // Gives the field the focus; its GotFocus runs also when it had it.
    void enfoca(TextBox *campo);
    // Validation of each field; each leaves HayError set when it refused.
    void validaCuenta(TextBox *control, QString valor);
    void validaDigito(TextBox *control, const QString &valor);
    void validaImporte(TextBox *control, const QString &valor, bool debe);
    void validaNombre(TextBox *control, const QString &valor);
    void validaSubdiario(const QString &valor);
    void fallaSiNoPudoBuscar();
    // The save: checks, then writes in one transaction what is on screen.
    bool grabaModelo();
    bool verificaModelo();
    bool muestraRechazo(int linea, int columna, const QString &mensaje);
    Resultado escribeModelo(Guardado &guardado);
    Guardado leeGuardado(const QString &nombre, const QString &subdiario);
    int preguntaPorAjeno(const Guardado &guardado);
    void recargaModelo();
    bool tieneLineas() const;
    bool borraSinLineas();
    bool borraModelo();
    bool ejecutaBaja();
    // Closes the in-cell editor without taking its text: the cell shows
    // what the line holds.
    void cierraEditor();
    void informaConversion(int linea, const QString &columna);
    void ubicaEditor();
    void actualizaConsulta(bool conTabla);
    void textoDelEditorALaCelda();
    // Keys that confirm the cell being typed (Up and Down too).
    static bool confirmaCelda(int keyCode, int shift);
    void vuelveDeVentana();
    void corre(const QString &rutina, const std::function<void()> &evento);

    Servicios s_;
    CuentasDelModelo cuentas_;
    QLabel *lblTotales_ = nullptr;
    bool conDigito_ = false;
    bool descargado_ = false;
    bool confirmando_ = false; // the editor's own confirmation is moving on
    bool navegando_ = false;   // the grid's cursor is being moved by a key
    // The line and column being written while a save runs, for its messages.
    int lineaGrabada_ = 0;
    QString columnaGrabada_;
    // The template's stored rows as they were read: a save that finds others
    // knows someone else wrote it meanwhile.
    QStringList firmaCargada_;
    // The sub-journal last confirmed, so a name never goes under another.
    std::optional<QString> subdiarioConfirmado_;
};
