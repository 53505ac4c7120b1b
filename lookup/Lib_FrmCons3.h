#pragma once
#include "ModeloFilas.h"
#include "PedidoConsulta.h"
#include "Recordset.h"
#include "ResultadoConsulta.h"
#include "Utilidades.h"
#include <QColor>
#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class DB_Dll;
class Dialogs;
class ListaFiltrable;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

// The list lookup window: the rows of a statement in a list with one
// search box per column above it; the user picks a row (or checks several)
// and the window returns the value of a named column. Modal, and fresh for
// every lookup: the lookup request makes it with what it asks (Pedido),
// calls Form_Load, shows it, reads what it gives back (Resultado) and calls
// Form_Unload.
//
// Keys: Enter chooses, Escape cancels; typing in a box selects the first
// row whose value in that column begins with the text; F5 in a box searches
// the database again with that condition added; F6 in a list opened
// narrowed (Pedido.Acotacion) switches to every row and back; Up, Down, Page Up and Page
// Down go from a box to the list; letters typed in the list go to the last
// box used. Article lists: F12 notes the selected article as missing from
// stock; with quantities, Insert adds one, Delete takes one away and
// Shift+Insert asks for the quantity.
//
// Object names: the window "Lib_FrmCons3", the list "ListView1", the boxes
// "CmbSearch_0", "CmbSearch_1"..., the buttons "CmdAceptar", "CmdCancelar"
// and "CmdNueva", the note of the row limit "LblLimite", the one of
// a narrowed list "LblAcotacion" and the one of a search that found
// nothing "LblVacia".
class Lib_FrmCons3 : public QDialog {
    Q_OBJECT
public:
    using LectorCfg = std::function<QString(const QString &clave)>;

    Lib_FrmCons3(DB_Dll &db, Dialogs &dialogs, LectorCfg cfg, PedidoConsulta pedido, QWidget *parent = nullptr);
    ~Lib_FrmCons3() override;

    // ---- Properties ----
    PedidoConsulta Pedido;
    ResultadoConsulta Resultado;

    // ---- Procedures ----
    void Form_Load();
    void Form_Unload();
    void Encolumnar();
    // The rows the result set read, into the list.
    void Leer();
    void CalcularAncho();
    // 1-based position of the first column whose caption is `Columna`
    // (blanks trimmed, letter case ignored); 0 when none is.
    int IndiceColumna(const QString &Columna) const;
    // 1-based index of the first row whose value in column `Clave` (below 1:
    // the first column), blanks trimmed, begins with `QueValor` trimmed; 0
    // when none does.
    int Busqueda(int Clave, const QString &QueValor) const;
    // The window's width for columns `anchoColumnas` wide on a screen
    // `anchoPantalla` wide, all in twips.
    static int AnchoVentana(double anchoColumnas, double anchoPantalla);
    // Stock level of an article (1 to 4) by its reorder point and stock.
    static int NivelStock(const Moneda &puntoPedido, const Moneda &stock);
    // A colour number of the suite (red + 256 * green + 65536 * blue).
    static QColor ColorDeNumero(qint64 numero);

    // ---- Events ----
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void CmdNueva_Click();
    void CmbSearch_Change(int Index);
    void CmbSearch_GotFocus(int Index);
    void CmbSearch_LostFocus(int Index);
    // Each answers whether it took the key.
    bool CmbSearch_KeyDown(int Index, int KeyCode, Qt::KeyboardModifiers Shift);
    bool ListView1_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift, const QString &texto);
    bool Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void ListView1_ColumnClick(int Columna);

    // ---- Controls ----
    ListaFiltrable *ListView1 = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;
    QPushButton *CmdNueva = nullptr;
    // Shown while the statement's TOP leaves rows out of the list.
    QLabel *LblLimite = nullptr;
    // What a narrowed list shows, and the key that switches it.
    QLabel *LblAcotacion = nullptr;
    // Shown while the statement read finds no row.
    QLabel *LblVacia = nullptr;
    QLineEdit *CmbSearch(int Index) const;
    int BusquedaActual = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void reject() override;

private:
    void armaVentana();
    void preparaCajas(int cuantas);
    void nuevaBusqueda(int Index);
    void teclaEnLista(const QString &texto, int KeyCode);
    // The value of view row `fila` in the column captioned `columna`;
    // `previo` when no column has that caption.
    QString valorEnColumna(int fila, const QString &columna, const QString &previo) const;
    int anchoInicial(const Columna &c) const;
    std::optional<QColor> colorDeNivel(int nivel) const;
    std::optional<int> nivelDeFila(const QVector<QVariant> &fila) const;
    bool marcadaPorDefecto(const QString &valor) const;
    // Rows are gathered as the result set reads them and handed to the
    // list by Leer.
    void empiezaLectura();
    void agregaFila(const QList<Columna> &columnas, const QVector<QVariant> &fila, bool primera);
    void ordena();
    // The statement as read: its row limit one higher, so that a row
    // beyond it shows that more exist (noted in lectura_).
    QString sentenciaConUnaFilaMas();
    void muestraLimite();
    // The first statement: sentenciaInicial_, with the narrowing condition
    // while the list is narrowed.
    QString sentenciaBase() const;
    void alternaAcotacion();
    void muestraAcotacion();
    void posiciona();
    // Quantities (Insert, Delete, Shift+Insert) and the shortage note (F12).
    bool teclaCantidad(int KeyCode, Qt::KeyboardModifiers Shift);
    void informaFaltante();
    // Column widths remembered per table.
    QString rutaArchivo(const QString &nombre) const;
    QString rutaGrabacion(const QString &nombre) const;
    // The width file read: the saved one when there is one, else the default.
    QString rutaAnchos() const;
    void LeeAnchos();
    void GrabaAnchos();

    DB_Dll &db_;
    Dialogs &dialogs_;
    LectorCfg cfg_;
    Utilidades util_;
    Recordset rs_;
    bool esArticulos_ = false;
    QString sentenciaInicial_;
    QString tablaConsulta_;
    QStringList camposCajas_;
    QStringList titulos_;
    QList<int> anchosIniciales_;
    std::optional<ModeloFilas::Carga> carga_;
    struct Lectura {
        int puntoPedido = -1, stock = -1, devuelto = -1;
        bool colorea = false;
        std::array<std::optional<QColor>, 4> colores;
        QStringList valoresDefault;
        std::vector<QString> celdas;
        std::optional<qint64> tope; // the statement's row limit
        qint64 leidas = 0;
        bool sobran = false; // rows beyond the limit exist
    } lectura_;
    bool ordenada_ = false;
    bool acotada_ = true;
    bool posicionPendiente_ = true;
    int columnaOrden_ = 0;
    Qt::SortOrder sentidoOrden_ = Qt::AscendingOrder;
};
