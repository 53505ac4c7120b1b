#pragma once
#include "AlmacenModelos.h"
#include "ColumnaGrilla.h"
#include "CuentasDelModelo.h"
#include "DialogoReemplazo.h"
#include "HistorialLineas.h"
#include "Linea.h"
#include "ModeloLineas.h"
#include "Moneda.h"
#include "ReemplazoCuenta.h"
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class Contable;
class DB_Dll;
class FlexGrid;
class Lib_ClsCons3;
class QLStuffContable;
class QLabel;
class TextBox;
class Pasos;
class UtilVex;

// The program's working screen: the template journal entries of a
// sub-journal. A header (sub-journal and name), the entry grid with its
// in-cell editor and running totals, and the toolbar. The template's lines
// live once, in the model the grid shows; its storage is AlmacenModelos.
// The class is split by concern: storage, grid, events, validation and
// commands each have a file.
class FrmMa_ModeloSD : public QWidget {
    Q_OBJECT
public:
    // What the screen works with; all live for the process.
    struct Servicios {
        QLStuffContable &sesion;
        DB_Dll &db;
        Contable &contable;
    };
    // What the screen is doing with the template on it.
    enum class Modo { Ninguno, Nuevo, Modificar, Borrar };
    // What a validation or a save says of what it was given.
    enum class Veredicto { Aceptado, Rechazado };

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
    QLabel *lblDiferencia = nullptr; // debit minus credit, under the totals
    QLabel *lblEstado = nullptr;     // what the last command did

    // ---- Screen state ----
    QString Tabla;
    ModeloLineas Lineas;
    int FilaActual = 0;
    bool Grabando = false;
    bool DatosCargados = false;
    int CampoActivo = -2;
    int EditorActivo = -2;

    bool ModoNuevo() const { return modo_ == Modo::Nuevo; }
    bool ModoModificar() const { return modo_ == Modo::Modificar; }
    bool ModoBorrar() const { return modo_ == Modo::Borrar; }
    // The last validation refused its value, or the last save failed.
    bool HayError() const { return veredicto_ == Veredicto::Rechazado; }
    // The grid's column c, and whether it may be typed in the current line.
    const ColumnaGrilla &Columna(int c) const { return Lineas.columna(c); }
    bool Habilitada(int c) const { return Lineas.editable(FGModeloRow(), c); }
    bool Requerida(int c) const { return Lineas.requerida(FGModeloRow(), c); }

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
    // Whether the template on screen holds lines not saved yet (also what
    // is typed in the open cell).
    bool HayCambios() const;

    // ---- Balance ----
    // Debit minus credit of the lines, counting the amount being typed.
    Moneda Diferencia() const;
    // Puts the difference on the current line, on the side that balances
    // the template; says why not when it cannot.
    void Saldar();

    // ---- Lines: undo, redo, insert, delete, move ----
    void Deshacer();
    void Rehacer();
    void InsertaLinea();
    void EliminaLinea();
    // One line up (-1) or down (+1), the cursor with it.
    void MueveLinea(int paso);
    // Stores the template on the screen under another name or sub-journal,
    // asked in a small dialog; the screen keeps what it shows.
    void CopiaModelo();
    // Lists the templates that use the account of the current line; the
    // one chosen is loaded.
    void UsosDeCuenta();
    // Replaces one account by another in every stored template, asked in a
    // small window; what changes is shown first, and written only when
    // confirmed. The template on the screen is reloaded when it changed.
    void ReemplazaCuenta();
    // Writes the stored templates of the sub-journal on the screen, or of
    // all (the user says which), to a CSV file the user names.
    void ExportaModelos();
    // Reads templates from a CSV file: every line is checked first and the
    // errors listed; without errors, what the file brings is shown and each
    // template stored already is replaced or skipped as the user says; all
    // is written in one transaction.
    void ImportaModelos();

    // ---- Storage ----
    void Generar(const QString &tabla);
    // Answers false when the template could not be read (the failure was
    // reported); the screen then keeps no part of it.
    bool CargaModelo(const QString &nombre, const QString &subdiario);
    Veredicto AsignarDatos();
    Veredicto ActualizaDatos();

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
    void CalculaTotales(Moneda &debe, Moneda &haber) const;
    void ActualizaTotales();
    int FiltraTecla(int keyAscii) const;

    // ---- Validation ----
    Veredicto ValidaCampo(TextBox *control, int indice);
    void CuentaRepetida(const QString &cuenta, QString &linea, bool &repetida) const;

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
    void showEvent(QShowEvent *e) override;

private:
    void construyeControles();
    // The window's title names the company and the database (two windows
    // are told apart), and says when the database takes no change, which
    // the status line then explains.
    void muestraBase();
    // A change asked of a read-only database: refused with the status
    // line's sentence. Whether it was.
    bool rechazaSiSoloLectura();
    void ajustaAncho();
    void ajustaAlto();
    // Narrows, shortens and moves the window into the screen's free area.
    void cabeEnPantalla();
    // What the window system's frame adds to the window's size.
    QSize marcoDeVentana() const;
    void conectaEventos();
    int FGModeloRow() const;
    TextBox *campoSubdiario() const;
    AlmacenModelos::Clave clave() const;
    bool usaDigito() const { return Lineas.conDigito(); }
    bool tieneDigito(const QString &cuenta);
    // Shows a refusal; its verdict.
    Veredicto rechaza(const QString &mensaje);
    void seleccionaTodo(TextBox *campo);
    // Gives the field the focus; its GotFocus runs also when it had it.
    void enfoca(TextBox *campo);
    // Validation of each field.
    Veredicto validaCelda(TextBox *control, const QString &campo, const QString &valor);
    Veredicto validaCuenta(TextBox *control, QString valor);
    Veredicto validaDigito(TextBox *control, const QString &valor);
    Veredicto validaImporte(TextBox *control, const QString &valor, bool debe);
    Veredicto validaNombre(TextBox *control, const QString &valor);
    Veredicto validaSubdiario(const QString &valor);
    // What is typed in the open cell enters its line (and the editor closes)
    // or is refused again.
    Veredicto confirmaCeldaAbierta();
    // The copy: what the user is told, and whether the dialog asks again.
    enum class Copia { Hecha, Rechazada, Fallida };
    Copia copiaEn(const AlmacenModelos::Clave &destino);
    // Why the lines cannot go to that template: a refusal, empty when they
    // can, nothing when the accounts could not be read (it was reported).
    std::optional<QString> motivoContraCopia(const AlmacenModelos::Clave &destino);
    std::optional<QString> motivoContraLineas(const QString &subdiario);
    // The first line that the accounts as stored now refuse for a
    // sub-journal: its account missing, not one entries may name, out of
    // the sub-journal's ranges, or its check digit missing or wrong.
    // Nothing when the accounts could not be read (it was reported).
    enum class Falla { Ninguna, CuentaInexistente, NoImputable, FueraDeRango, FaltaDigito, DigitoIncorrecto };
    struct LineaRechazada {
        int linea = 0;
        Falla falla = Falla::Ninguna;
    };
    std::optional<LineaRechazada> primeraLineaRechazada(const QString &subdiario);
    // Loads a template as if its sub-journal and name were typed; the
    // first asks to save the work on the screen, the second drops it.
    void cargaElegido(const QString &subdiario, const QString &nombre);
    void cargaSinPreguntar(const QString &subdiario, const QString &nombre);
    // The replacement of an account: what the user is told, and whether the
    // window asks again.
    enum class Reemplazo { Hecho, Cancelado, Rechazado, Fallido };
    Reemplazo reemplazaCon(const DialogoReemplazo::Cuentas &cuentas);
    // Why the accounts cannot be replaced: a refusal, empty when they can
    // (`actual` and `nueva` then hold their codes), nothing when an account
    // could not be read (it was reported).
    std::optional<QString> motivoContraReemplazo(const DialogoReemplazo::Cuentas &cuentas, QString &actual,
                                                 QString &nueva);
    bool aplicaReemplazo(const ReemplazoCuenta &r, const QVector<ReemplazoCuenta::Modelo> &modelos);
    // Export and import: the sub-journal exported (empty: all; nothing
    // when the user cancelled), the file written or read (false or nothing
    // when it could not be: reported), and the import's writing.
    std::optional<QString> subdiarioAExportar();
    bool grabaArchivo(const QString &archivo, const QByteArray &bytes);
    std::optional<QByteArray> leeArchivo(const QString &archivo);
    // The steps of a writing never stored in part: every failure goes to
    // the error log under `rutina`, naming the template `enCurso` when there
    // is one; Retry repeats the step, any other answer abandons it whole.
    Pasos pasosDeEscritura(const QString &rutina, const std::optional<AlmacenModelos::Clave> &enCurso);
    bool escribeImportacion(const QVector<AlmacenModelos::ModeloImportado> &modelos, int omitidos,
                            const QString &archivo);
    // An account typed by its code or optional code; nothing when the
    // lookup failed (it was reported).
    struct CuentaHallada {
        bool existe = false;
        QString codigo; // as typed when it does not exist
        QString dv;
        bool imputable = false;
    };
    std::optional<CuentaHallada> buscaCuenta(QString valor);
    // The account lookup: the code chosen, empty when cancelled.
    QString consultaCuenta();
    // The save: writes in one transaction what is on screen, once checked
    // within it against the sub-journal and the accounts as stored then.
    Veredicto grabaModelo();
    // The template's sub-journal stored, and the first line the accounts
    // refuse (Falla::Ninguna: none); nothing when they could not be read
    // (it was reported).
    struct Verificacion {
        bool subdiario = true;
        LineaRechazada linea;
    };
    std::optional<Verificacion> verifica();
    // The refusal's message, the failing cell open to mend it.
    Veredicto muestraVerificacion(const Verificacion &v);
    Veredicto muestraRechazo(int linea, int columna, const QString &mensaje);
    int preguntaPorAjeno(const AlmacenModelos::Guardado &guardado);
    void recargaModelo();
    Veredicto borraSinLineas();
    Veredicto borraModelo();
    Veredicto ejecutaBaja();
    void informaConversion(const AlmacenModelos::Posicion &donde);
    // Closes the in-cell editor without taking its text: the cell shows
    // what the line holds.
    void cierraEditor();
    void ubicaEditor();
    void ubicaTotales();
    // The description column takes the width the window has beyond the
    // other columns, never less than its own.
    void estiraDescripcion();
    void actualizaConsulta(bool conTabla);
    // The toolbar's own commands; false when the name is not one of them.
    bool comandoPropio(const QString &comando);
    // The save command's work: the open cell, the save, the reset.
    Veredicto grabaPantalla();
    // The answer to "save the changes first?": save, then carry on; drop
    // them and carry on; or neither, the template staying as it is.
    enum class Cambios { Grabar, Descartar, Cancelar };
    // Whether the command that asked goes on, or the user stays on the
    // template as it was (the question cancelled, or the save failed).
    enum class Sigue { Si, No };
    // Asks when there is something to save, and saves when told to.
    Sigue grabaSiQuiere(const QString &pregunta);
    Cambios preguntaPorCambios(const QString &pregunta);
    // What the user typed in the open cell and did not confirm.
    bool escrituraPendiente() const;
    // Confirms the open cell as leaving it would, when something was typed.
    Veredicto confirmaEscritura();
    void informa(const QString &texto);
    void muestraDiferencia(Moneda diferencia);
    void sumaLoEscrito(Moneda &debe, Moneda &haber) const;
    // The lines and the cursor, to be restored by undo and redo.
    HistorialLineas::Estado estadoActual() const;
    // No line waits for its account's check digit.
    bool digitosCompletos(const QVector<Linea> &lineas);
    // Undo may go back to `antes` when the lines changed since.
    void anotaCambio(HistorialLineas::Estado antes);
    void vuelveA(const HistorialLineas::Estado &estado);
    // Drops what is being typed in the open cell; whether there was any.
    bool dejaLoEscrito();
    // Goes back (or forward) to a state of the history and says which line
    // changed, or `nada` when there is none.
    void vuelveYDice(const std::optional<HistorialLineas::Estado> &estado, const QString &nada, const QString &hecho);
    // The lines rewritten whole by a line command, the cursor then on `fila`.
    void reemplazaLineas(const QVector<Linea> &lineas, int fila);
    bool enEdicion() const;
    // Keys that confirm the cell being typed (Up and Down too).
    static bool confirmaCelda(int keyCode, int shift);
    void vuelveDeVentana();
    // The account lookup of a line: on the cell's account, narrowed to the
    // sub-journal's ranges. False when they could not be read and the user
    // left.
    bool acotaConsultaDeCuentas(Lib_ClsCons3 &consulta, const TextBox *editor);
    void corre(const QString &rutina, const std::function<void()> &evento);

    Servicios s_;
    CuentasDelModelo cuentas_;
    AlmacenModelos almacen_;
    Modo modo_ = Modo::Ninguno;
    Veredicto veredicto_ = Veredicto::Aceptado;
    QLabel *lblTotales_ = nullptr;
    QLabel *lblDiferenciaTitulo_ = nullptr;
    int anchoDescripcion_ = 0; // pixels, as the columns were set up
    bool descargado_ = false;
    bool confirmando_ = false; // the editor's own confirmation is moving on
    bool navegando_ = false;   // the grid's cursor is being moved by a key
    // The template's stored rows as they were read: a save that finds others
    // knows someone else wrote it meanwhile.
    QStringList firmaCargada_;
    // The sub-journal last confirmed, so a name never goes under another.
    std::optional<QString> subdiarioConfirmado_;
    HistorialLineas historial_;
    // The lines as loaded or last saved: what differs is unsaved work.
    QVector<Linea> lineasGrabadas_;
};
