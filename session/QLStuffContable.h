#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Contable;
class DB_Dll;
class Dialogs;
class Lib_ClsCons3;
class Recordset;
class UtilVex;
class QWidget;

// The session of the program: start-up from the suite's command line,
// access check and usage log, accounting configuration and account lookup.
// One per process, holding the session values.
class QLStuffContable {
public:
    // What the process gives the session.
    struct Proceso {
        QString lineaDeComandos;   // the arguments after the program's path, joined by blanks
        QString carpetaPrograma;   // the program's folder
        QString nombreEjecutable;  // file name without folder and extension
        std::function<void()> termina; // ends the program at once
        // Where an installed program keeps its files (Ubicaciones): the
        // folder searched after the program's for the lookup files, and the
        // one the column widths are saved into. Empty, as in the suite: the
        // program's folder for both.
        QString carpetaCompartida;
        QString carpetaGrabacion;
    };

    QLStuffContable(DB_Dll &db, Contable &contable, Proceso proceso);
    ~QLStuffContable();

    // ---- Session values ----
    QString SeccionIni;
    bool FlatToolbars = false;
    QString ParametroAdicional;
    QString Menu;
    QString UsuarioLogeado;
    QString Caja;
    QString CadenaDSN;
    bool SoloMayusculas = false;
    bool BloqueoActivo = false;
    QString PeriodoActual;
    QString UnidadNegocio;
    QVariant IdAcceso;
    QString CarpetaAplicacion;

    static inline const QString ArchivoIni = QStringLiteral("QL000p.INI");
    // The command time-out of the session's connection.
    static constexpr int SegundosPorComando = 360;

    // ---- Start-up and access ----
    // Answers false when the program was ended (no connection, no right).
    bool IniciaSesion();
    // Answers false when the user was refused and the program ended.
    bool ValidaAcceso(const QString &formulario, bool rechaza);
    // The value of a command-line key: the text from the key, followed by
    // blanks or "=", up to the next ";", without any "=" and trimmed.
    static QString ValorDeClave(const QString &lineaDeComandos, const QString &clave);
    // Whether the command line holds the key (whole, as ValorDeClave reads it).
    static bool HayClave(const QString &lineaDeComandos, const QString &clave);

    // ---- Configuration ----
    // A key the session read at its start (LeeAjustes) is answered from
    // what was read then; any other is read when asked.
    QString Cfg(const QString &clave, QString &auxiliar);
    QString Cfg(const QString &clave);
    // Reads the settings the session uses, all in one statement, for Cfg to
    // answer: they do not change while the program runs. Run first by
    // IniContable. A failure leaves each key to be read on its own.
    void LeeAjustes();
    // The keys LeeAjustes reads.
    static const QStringList &ClavesDeSesion();
    static QString FormatoFecha() { return QStringLiteral("dd/MM/yy"); }
    static QString FormatoHora() { return QStringLiteral("HH:mm"); }
    void IniContable();
    void CargaDigitosCuenta();
    void CargaPosicionesCuenta();
    // Both of the above from one reading of the six settings.
    void CargaEstructuraCuenta();
    void ConfiguraFormulario(QWidget *pantalla, UtilVex *barra);
    bool BuscaCuenta(QString &codigo, Recordset &rs, bool soloLectura, bool &porOpcional);

    // ---- Lookups ----
    // The program's lookup request, created the first time it is asked for
    // (creating it reads the configuration), with the files the start-up
    // found for it.
    Lib_ClsCons3 &Consulta();

private:
    // Where the value of the key's first whole occurrence starts; -1 when
    // the key is absent.
    static qsizetype FinDeClave(const QString &linea, const QString &clave);
    // Where the lookup request finds its files, known from the start-up.
    struct ArchivosConsulta {
        QString conexion;
        QString mascaras;
        QString carpetaPrograma;
        QString carpetaGrabacion;
    };

    void terminaPrograma();
    void ponArchivos(Lib_ClsCons3 &consulta) const;
    // The six configured digit counts, chapter to sub-account, as read.
    std::array<double, 6> digitosConfigurados();
    void ponDigitos(const std::array<double, 6> &leidos);
    void ponPosiciones(const std::array<double, 6> &leidos);

    struct Ajuste {
        QString valor, auxiliar;
    };
    // What LeeAjustes read, by key with its letter case folded; an absent
    // key is there as Cfg answers it (a single blank).
    QHash<QString, Ajuste> ajustes_;

    DB_Dll &db_;
    Contable &contable_;
    std::unique_ptr<Lib_ClsCons3> consulta_;
    std::optional<ArchivosConsulta> archivosConsulta_;
    Proceso proceso_;
};
