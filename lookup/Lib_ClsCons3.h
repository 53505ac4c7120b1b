#pragma once
#include "PedidoConsulta.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class DB_Dll;
class Dialogs;

// The lookup request: a caller sets what to return, asks, and reads the
// chosen value back. ConsultaSearch turns a lookup text (a complete
// statement, or a table or view name: stored mask or the table's own
// columns) into a statement, asks a fresh list or tree window for it
// (PedidoConsulta) modally, and takes what the window gives back
// (ResultadoConsulta) into ValorDevuelto, Valores and Cantidades.
//
// Calling order: set CampoDevuelto (and Checks, UsaCantidades), call
// ConsultaSearch, read ValorDevuelto (empty text when the user cancelled),
// Valores and Cantidades. "No collection" is std::nullopt; the caller's
// CmpsDevueltos is reset to std::nullopt by every lookup that opened a
// window.
//
// One instance for the program, created once the connection is open (its
// creation reads the configuration).
class Lib_ClsCons3 {
public:
    using LectorCfg = std::function<QString(const QString &clave)>;

    Lib_ClsCons3(DB_Dll &db, Dialogs &dialogs, LectorCfg cfg);
    ~Lib_ClsCons3();
    Lib_ClsCons3(const Lib_ClsCons3 &) = delete;
    Lib_ClsCons3 &operator=(const Lib_ClsCons3 &) = delete;

    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    std::optional<QStringList> Valores = QStringList();
    std::optional<QStringList> Cantidades;
    bool Checks = false;
    QVariant ValorDevuelto;
    // The connection text the start-up gives; the windows read through the
    // data-access object.
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;
    // For the next lookup only, like CampoDevuelto: the list opens on the
    // row of this value, narrowed by this condition, under this title
    // (PedidoConsulta).
    QString Posicion;
    std::optional<AcotacionConsulta> Acotacion;
    QString Titulo;
    // The folder of the column-width file "CONSULTASLEN.ZQT"; empty: the
    // program's folder.
    QString CarpetaPrograma;
    // Where the widths are saved; empty: CarpetaPrograma (Lib_FrmCons3).
    QString CarpetaGrabacion;

    void ConsultaSearch(QString SQL, std::optional<QStringList> &CmpsDevueltos, QString &Clave,
                        QString &CampoBusqueda, QString &Where, QString &SentenciaOpcional, bool &TreeView,
                        QString &ValoresDefault);

private:
    // The statement of a bare table or view name; nothing when the lookup
    // cannot be made (the user was told).
    std::optional<QString> sentenciaDeTabla(const QString &tabla, QString &CampoBusqueda, const QString &Where,
                                            const QString &SentenciaOpcional, qint64 filas);
    QString sentenciaPorDefecto(const QString &tabla, QString &CampoBusqueda, const QString &SentenciaOpcional,
                                qint64 filas);
    QStringList columnasDe(const QString &tabla);
    // What either window is asked for the statement `SQL`.
    PedidoConsulta pedidoDe(const QString &SQL, const std::optional<QStringList> &CmpsDevueltos, const QString &Clave,
                            const QString &ValoresDefault) const;
    void muestraLista(PedidoConsulta pedido);
    void muestraArbol(PedidoConsulta pedido);

    DB_Dll &db_;
    Dialogs &dialogs_;
    LectorCfg cfg_;
    bool usaConsultaLike_ = false;
};
