#pragma once
#include "AppError.h"
#include "Connection.h"
#include "Recordset.h"
#include "Utilidades.h"
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class Dialogs;
class Pasos;

// What the connection dialog shows and gives back.
struct ValoresAcceso {
    QString dbName;
    QString servidor;
    QString usuario;
    QString password;
    int plataforma = 0; // 0 SQL Server, 1 Oracle, 2 embedded database, 3 PostgreSQL
    // How a PostgreSQL connection is encrypted (CifradoPostgres): the mode
    // and the authority's file.
    QString sslMode;
    QString sslRootCert;
};

// The program's only way to the database: the session's connection, its
// statements and result sets, record lookups, the dialect rewrites by name,
// the error dialog with its log, value and name helpers and schema helpers.
// The connection rewrites every statement on its way; what each operation
// asks of it (which synonyms, whether translated) is that operation's.
// One instance per process, handed to whoever needs it.
class DB_Dll {
public:
    explicit DB_Dll(Dialogs &dialogs);
    ~DB_Dll();
    DB_Dll(const DB_Dll &) = delete;
    DB_Dll &operator=(const DB_Dll &) = delete;

    // ---- Session properties ----
    bool gOpenFlag = false;
    Connection gCnn;
    QString gProveedor;
    QString gDsn;
    QString gServidor;
    QString gDBName;
    QString gUsuario;
    bool gEsAdmin = false;
    QString gUserPassWord;
    QString gConnString;
    QString gExtended;
    // A PostgreSQL connection's TLS mode and authority's file; empty, the
    // settings' (OdbcConfig).
    QString gSslMode;
    QString gSslRootCert;
    QString gLogErr;
    bool ParametrosSQL = false;
    static inline const QString pSQLOLEDB = QStringLiteral("SQLOLEDB");
    static inline const QString pJETOLEDB35 = QStringLiteral("Microsoft.Jet.OLEDB.3.51");
    static inline const QString pJETOLEDB40 = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    static inline const QString pORACLE = QStringLiteral("OraOLEDB.Oracle.1");
    static inline const QString pSQLITE = QStringLiteral("SQLITE");
    static inline const QString pPOSTGRES = QStringLiteral("POSTGRES");
    // A server named "postgres:host,port" is a PostgreSQL one.
    static inline const QString prefijoPostgres = QStringLiteral("postgres:");

    // The connection dialog: fills the values and answers whether the user
    // confirmed. Without one, asking counts as a cancellation.
    std::function<bool(ValoresAcceso &)> PideAcceso;
    // The program's title, for the connection failure without provider errors.
    QString TituloPrograma = QStringLiteral("Asientos Modelo");
    // What is said of a file that is no database of the program.
    QString NoEsBaseDelPrograma(const QString &archivo) const;

    // ---- Connection and statements ----
    void OpenServerADODB(bool PideParametrosSQL = false, long lCursor = Ado::UseClient,
                         const QString &ConnString = {}, bool ValidaAdmin = true);
    // Runs an action statement or script. Answers false when it failed (the
    // failure was shown as the rules say and is in gCnn.Errors()).
    bool EjecutaConsultaSQL(QString &SentenciaSQL, long &RecordsAffected);
    bool EjecutaConsultaSQL(const QString &SentenciaSQL);
    // The same statement work without any message: a failure reaches the
    // caller as AppError, for procedures that treat failures themselves.
    void EjecutaSentencia(QString &SentenciaSQL, long &RecordsAffected);
    // Opens LRCS; the connection applies the synonyms, then Oracle's
    // dialect unless ConvOracle is false (the caller's text gets the
    // synonyms' form). Answers false when the failure was reported and LRCS
    // is not open.
    bool AbrirRecordset(QString &SentenciaSQL, Recordset &LRCS, Connection *ConexionActiva = nullptr,
                        int CursorType = Ado::OpenForwardOnly, int LockType = Ado::LockReadOnly,
                        int Options = -1, bool ConvOracle = true);
    bool AbrirRecordset(const QString &SentenciaSQL, Recordset &LRCS, Connection *ConexionActiva = nullptr,
                        int CursorType = Ado::OpenForwardOnly, int LockType = Ado::LockReadOnly,
                        int Options = -1, bool ConvOracle = true);
    void CierraRecordset(Recordset &LRCSTEMP);

    // ---- Record lookups (type codes: 8 text, 7 date, 3/4/5 numbers) ----
    bool ExisteEnTabla(const QString &Tabla, const QString &ValorBuscado, const QString &Campo = QStringLiteral("Codigo"),
                       Recordset *LRCS = nullptr, int TipoDato = 8, const QString &Condicion = {});
    bool ExisteEnTablaST(const QString &Tabla, const QString &ValorBuscado,
                         const QString &Campo = QStringLiteral("Codigo"), Recordset *LRCS = nullptr,
                         int TipoDato = 8, const QString &Condicion = {}, bool SoloLectura = false);
    QVariant DatosTabla(const QString &Tabla, const QString &ValorBuscado, const QString &CampoDevuelto,
                        const QString &Campo = QStringLiteral("Codigo"), int TipoDato = 8,
                        const QString &Condicion = {}, bool UsaTrim = true);
    QVariant BuscaMaximo(const QString &QueTabla, const QString &QueCampo, const QVariant &Tipo = {},
                         const std::optional<QString> &Condicion = std::nullopt);
    QVariant BuscaMinimo(const QString &QueTabla, const QString &QueCampo, const QVariant &Tipo = {},
                         const std::optional<QString> &Condicion = std::nullopt);
    QVariant BuscaUltimoCodigo(const QString &QueTabla, const QString &QueCampo, const QVariant &Tipo = 8,
                               const QString &Condicion = {});
    // Whether the last lookup or statement failed (the failure was already
    // shown); lets a caller tell "not found" from "could not look".
    bool FalloUltimaOperacion() const { return fallo_; }

    // ---- Dialect rewrites ----
    // What the connection applies on the way to the database, for whoever
    // needs the text itself.
    QString SS_TSinonimos(const QString &SQL) const;
    QString ORACLE_Dicc(const QString &Valor) const;
    bool EsOracle() const;

    // ---- Error treatment and log ----
    int TratamientoErrores(const AppError &CodErr, std::optional<int> Botones = std::nullopt,
                           const std::optional<QString> &Rutina = std::nullopt);
    QVariant ArchivoErrores() const { return gLogErr; }
    void setArchivoErrores(const QVariant &valor) { gLogErr = valor.toString(); }
    QString RutaLogErrores() const;
    // Appends one line to the error log, as TratamientoErrores writes it.
    void AnotaError(const QString &rutina, const QString &mensaje, int respuesta);
    // What an error dialog of the utility library hands to the error log.
    Utilidades::Anotador Anotador();

    // ---- Value and name helpers ----
    QVariant SQLValue(const QVariant &Valor, const QString &Tipo = QStringLiteral("'"));
    static bool adodate(const QVariant &Qtype);
    static bool ADOText(const QVariant &Qtype);
    static bool ADONumeric(const QVariant &Qtype);
    static bool ADOCurrency(const QVariant &Qtype);
    static bool ADOBoolean(const QVariant &Qtype);
    static QString stSTF(QString &rsName, int rnPart);
    static QString AddBrackets(const QString &rObjName);
    static QString StripConnect(const QString &rsTblName);
    static QString StripBrackets(const QString &rsObjName);
    static QString StripOwner(QString &rsTblName);
    static QString StripFileName(const QString &rsFileName);

    // ---- Schema helpers ----
    bool ExisteTablaDB(const QString &Tabla);
    bool ExisteCampoDB(const QString &Tabla, const QString &Campo);
    void AddField(const QString &Tabla, const QString &Campo, const QString &Tipo, bool PermiteNulos,
                  const std::optional<QVariant> &ValorDefault = std::nullopt);
    bool VerCampoDB(const QString &Tabla, const QString &Campo, bool Agregar, const QString &Tipo,
                    bool PermiteNulos = true, const std::optional<QVariant> &ValorDefault = std::nullopt);

    Utilidades &utilidades() { return *util_; }
    Dialogs &dialogs() { return dialogs_; }

private:
    void ConstruyeConexion();
    bool PideParametros();
    // A failure to connect that trying again cannot mend, told in its own
    // words; false for any other.
    bool sinRemedio(const ErrorProveedor &er);
    bool abre(const QString &SentenciaSQL, QString *queda, Recordset &LRCS, Connection *ConexionActiva,
              int CursorType, int LockType, int Options, bool ConvOracle);
    // The steps of a reading: a failure asks as AbrirRecordset's does, and
    // FalloUltimaOperacion tells it.
    Pasos pasosDeLectura();
    QString sentenciaExiste(const QString &Tabla, const QString &ValorBuscado, const QString &Campo,
                            int TipoDato, const QString &Condicion, bool conTop) const;
    bool abreExistencia(const QString &sentencia, Recordset *LRCS, bool soloLectura, const Reescritura &r);
    QVariant buscaExtremo(const QString &funcion, const QString &alias, const QString &QueTabla,
                          const QString &QueCampo, const std::optional<QString> &Condicion, bool recorta);
    int preguntaBusqueda(const AppError &e);
    // Whether a schema list holds `buscado` in `columna` (trimmed, case ignored).
    bool hayEnEsquema(int lista, const QVariantList &restricciones, const QString &columna, const QString &buscado);
    QString sinSecretos(const QString &texto) const;

    Dialogs &dialogs_;
    std::unique_ptr<Utilidades> util_;
    bool fallo_ = false;
};
