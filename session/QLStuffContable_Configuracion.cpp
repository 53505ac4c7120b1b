// Accounting configuration, the account-code structure, the screen's icon
// and style, and the account lookup.
#include "ArchivoIni.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "Recordset.h"
#include "Sistema.h"
#include "SqlLiteral.h"
#include "UtilVex.h"
#include "Utilidades.h"
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QWidget>
#include <array>
#include <cfenv>
#include <cmath>

// Registers the built-in icon resources at most once per process. The static's initializer runs
// only on the first call; later calls just read the flag.
static void cargaIconos()
{
    static const bool cargados = [] {
        Q_INIT_RESOURCE(iconos);
        return true;
    }();
    (void)cargados;
}

namespace {
// The digit-count keys of the six account-code levels, widest level first. digitosConfigurados
// reads them by index, and ClavesDeSesion appends them to its batch.
const std::array<QString, 6> ClavesDigitos = {
    QStringLiteral("DIGITOS_CAPITULO"), QStringLiteral("DIGITOS_SUBCAPITULO"), QStringLiteral("DIGITOS_RUBRO"),
    QStringLiteral("DIGITOS_SUBRUBRO"),  QStringLiteral("DIGITOS_CUENTA"),      QStringLiteral("DIGITOS_SUBCUENTA"),
};

// A number as a 16-bit integer: halves to the even neighbour, overflow refused.
int entero16(double v)
{
    const double r = std::nearbyint(v); // the default rounding mode: to even
    // A value that rounds outside the signed 16-bit range throws the overflow error instead of
    // wrapping. For example, 32767.5 rounds to the even 32768 and is refused, while -32768.4 gives
    // -32768.
    if (r < -32768.0 || r > 32767.0)
        throw AppError(Utilidades::Desbordamiento, QStringLiteral("Desbordamiento"));
    return int(r);
}
} // namespace

// For callers that don't need the auxiliary value: it is read into a local and dropped.
QString QLStuffContable::Cfg(const QString &clave)
{
    QString aux;
    return Cfg(clave, aux);
}

// The keys LeeAjustes fetches in one query: twelve named keys plus the six digit keys, eighteen in
// all. The list is built on the first call and shared afterwards.
const QStringList &QLStuffContable::ClavesDeSesion()
{
    static const QStringList claves = [] {
        QStringList c{QStringLiteral("ESCRIBE_SOLO_MAYUSCULAS"),
                      QStringLiteral("SS_BloqueoActivo"),
                      QStringLiteral("PERIODO"),
                      QStringLiteral("MostrarStockenConsultas"),
                      QStringLiteral("Stk_Nivel1"),
                      QStringLiteral("Stk_Nivel2"),
                      QStringLiteral("Stk_Nivel3"),
                      QStringLiteral("Stk_Nivel4"),
                      QStringLiteral("UsaConsultaLIKE"),
                      QStringLiteral("TopConsArt"),
                      QStringLiteral("EMPRESA"),
                      QStringLiteral("USADIGITOVERIFICADOR")};
        for (const QString &k : ClavesDigitos)
            c.append(k);
        return c;
    }();
    return claves;
}

// Fills the cache ajustes_ that Cfg consults before querying. Each key is escaped, quoted and
// placed in a single IN list, and keys are stored case-folded so lookups ignore case.
void QLStuffContable::LeeAjustes()
{
    QStringList literales;
    for (const QString &k : ClavesDeSesion())
        literales.append(u'\'' + SqlLiteral::escapa(k) + u'\'');
    QHash<QString, Ajuste> leidos;
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT CLAVE, VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE IN (") +
                    literales.join(u',') + u')',
                db_.gCnn);
        // Rows whose keys differ only in case fold to one cache entry.
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString k = Utilidades::ValorTexto(rs.Fields(0).Value()).toCaseFolded();
            if (!leidos.contains(k)) // the first row of a key, as Cfg's own reading takes
                leidos.insert(k, {Utilidades::ValorTexto(rs.Fields(1).Value()),
                                  Utilidades::ValorTexto(rs.Fields(2).Value())});
        }
        rs.Close();
    } catch (const AppError &) {
        // Not lost: each key is then read by Cfg when asked, which tells
        // its failure as its own.
        return;
    }
    // A session key the table lacks is cached as a single space with an empty auxiliary, the same
    // answer Cfg gives for a missing row. It therefore never triggers a query later.
    for (const QString &k : ClavesDeSesion())
        if (!leidos.contains(k.toCaseFolded()))
            leidos.insert(k.toCaseFolded(), {QStringLiteral(" "), QString()});
    // The cache is replaced only after a complete read. On a query failure the earlier contents of
    // ajustes_ stay as they were.
    ajustes_ = std::move(leidos);
}

// Answers from ajustes_ when the trimmed, case-folded key is cached, otherwise queries
// TA_CONFIGURACION for that one key. A missing row gives " " and clears auxiliar. A failure is
// shown through MuestraError and gives an empty string, so " " and "" tell absence from failure.
QString QLStuffContable::Cfg(const QString &clave, QString &auxiliar)
{
    if (const auto it = ajustes_.constFind(clave.trimmed().toCaseFolded()); it != ajustes_.constEnd()) {
        auxiliar = it->auxiliar;
        return it->valor;
    }
    // The two date keys are asked for in capitals: the key itself, never
    // the statement's text.
    const QString recortada = clave.trimmed();
    // For example, " [fecha desde] " is queried as "[FECHA DESDE]", while any other key is queried
    // trimmed with its case kept.
    const bool enMayusculas = recortada.compare(QLatin1String("[FECHA HASTA]"), Qt::CaseInsensitive) == 0 ||
                              recortada.compare(QLatin1String("[FECHA DESDE]"), Qt::CaseInsensitive) == 0;
    const QString sql = QStringLiteral("SELECT VALOR, VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = '") +
                        SqlLiteral::escapa(enMayusculas ? recortada.toUpper() : recortada) + u'\'';
    QString valor;
    bool sale = false;
    // The handler shows the error and maps every answer other than Seguir to Abandonar, recording
    // that in sale so Cfg returns empty.
    Pasos pasos([&](const AppError &e) {
        const Pasos::Respuesta r = Pasos::segun(db_.utilidades().MuestraError(e, QStringLiteral("Cfg")));
        if (r != Pasos::Respuesta::Seguir)
            sale = true;
        return r == Pasos::Respuesta::Seguir ? r : Pasos::Respuesta::Abandonar;
    });
    Recordset rs;
    // Stays false when the opening step threw, so the check below also covers that case.
    bool abierto = false;
    pasos.paso([&] { abierto = db_.AbrirRecordset(sql, rs); });
    if (sale || !abierto) // the failure was shown where it happened
        return {};
    pasos.paso([&] {
        if (rs.Eof()) {
            valor = QStringLiteral(" ");
            auxiliar.clear();
        } else {
            valor = Utilidades::ValorTexto(rs.Fields(QStringLiteral("Valor")).Value());
            auxiliar = Utilidades::ValorTexto(rs.Fields(QStringLiteral("ValorAux")).Value());
        }
    });
    if (sale)
        return {};
    // The recordset is closed through db_ only when both steps succeeded.
    db_.CierraRecordset(rs);
    return valor;
}

// LeeAjustes runs first so that each Cfg below is answered from the cache. The steps are chained
// with &&, so each runs only if every earlier paso returned true.
void QLStuffContable::IniContable()
{
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return db_.utilidades().MuestraError(e, QStringLiteral("IniContable")); });
    LeeAjustes();
    // "SI" is compared ignoring case; any other value, including the " " of a missing key, gives
    // false.
    pasos.paso([&] { SoloMayusculas = Cfg(QStringLiteral("ESCRIBE_SOLO_MAYUSCULAS")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }) &&
        pasos.paso([&] { BloqueoActivo = Cfg(QStringLiteral("SS_BloqueoActivo")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0; }) &&
        pasos.paso([&] { PeriodoActual = Cfg(QStringLiteral("PERIODO")); }) && pasos.paso([&] {
            const QVariant un = db_.DatosTabla(QStringLiteral("ta_usuarios"), UsuarioLogeado, QStringLiteral("UNegocio"),
                                               QStringLiteral("nombre"), 8, QString(), true);
            UnidadNegocio = Utilidades::AjustaAncho(Utilidades::ValorTexto(un), 4);
        }) && pasos.paso([&] {
            // An empty unit, whether from an empty read or an earlier failed step, falls back to "
            // 1", unit 1 in four characters.
            if (UnidadNegocio.isEmpty())
                UnidadNegocio = QStringLiteral("   1");
        });
}

// Reads the six digit counts in ClavesDigitos order, as doubles.
std::array<double, 6> QLStuffContable::digitosConfigurados()
{
    std::array<double, 6> d{};
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = Utilidades::ValorNumeroDoble(Cfg(ClavesDigitos[i]));
    return d;
}

void QLStuffContable::CargaDigitosCuenta()
{
    ponDigitos(digitosConfigurados());
}

void QLStuffContable::CargaPosicionesCuenta()
{
    ponPosiciones(digitosConfigurados());
}

// Reads the configuration once and derives both the digit counts and the end positions from the
// same values.
void QLStuffContable::CargaEstructuraCuenta()
{
    const std::array<double, 6> leidos = digitosConfigurados();
    ponDigitos(leidos);
    ponPosiciones(leidos);
}

// Each level is rounded to 16 bits, and so is the running total after each addition. For example,
// 1,1,2,2,3,3 gives a total of 12. Any overflow throws before contable_ is touched, so either all
// seven fields change or none does.
void QLStuffContable::ponDigitos(const std::array<double, 6> &leidos)
{
    std::array<int, 6> d{};
    int total = 0;
    for (size_t i = 0; i < d.size(); ++i) {
        d[i] = entero16(leidos[i]);
        total = entero16(double(total) + d[i]);
    }
    contable_.DigitosCapitulo = d[0];
    contable_.DigitosSubcapitulo = d[1];
    contable_.DigitosRubro = d[2];
    contable_.DigitosSubrubro = d[3];
    contable_.DigitosCuenta = d[4];
    contable_.DigitosSubcuenta = d[5];
    contable_.DigitosTotal = total;
}

// p[i] is the position where level i ends, a cumulative sum. For example, 1,1,2,2,3,3 gives
// 1,2,4,6,9,12. As in ponDigitos, an overflow throws before any field is set.
void QLStuffContable::ponPosiciones(const std::array<double, 6> &leidos)
{
    std::array<int, 6> p{};
    p[0] = entero16(leidos[0]);
    for (size_t i = 1; i < p.size(); ++i)
        p[i] = entero16(leidos[i] + p[i - 1]); // summed in floating point, then rounded
    contable_.HastaCapitulo = p[0];
    contable_.HastaSubcapitulo = p[1];
    contable_.HastaRubro = p[2];
    contable_.HastaSubrubro = p[3];
    contable_.HastaCuenta = p[4];
    contable_.HastaSubcuenta = p[5];
    // The total width is the subaccount's end position.
    contable_.HastaTotal = p[5];
}

// Each step runs independently, so a failed INI read leaves icono empty and only skips the icon.
void QLStuffContable::ConfiguraFormulario(QWidget *pantalla, UtilVex *barra)
{
    // Every step on its own: a failing one is skipped without a word.
    Pasos pasos = Pasos::Silencioso();
    QString icono;
    pasos.paso([&] {
        icono = ::ArchivoIni().LeeValor(ArchivoIni, QStringLiteral("Iconos"), QStringLiteral("IconoDelSistema"),
                                        QStringLiteral("ICONVEX"));
    });
    pasos.paso([&] {
        cargaIconos();
        // The name is trimmed and upper-cased, so " iconvex " looks for ":/iconos/ICONVEX". The
        // resources are registered just before the existence check.
        const QString ruta = QStringLiteral(":/iconos/") + icono.trimmed().toUpper();
        // The icon is set only with a window, a non-blank name and an existing resource.
        if (pantalla && !icono.trimmed().isEmpty() && QFile::exists(ruta))
            pantalla->setWindowIcon(QIcon(ruta));
    });
    pasos.paso([&] { Sistema().AjustaFormulario(pantalla); });
    pasos.paso([&] {
        if (barra)
            barra->setStyleBar(FlatToolbars);
    });
    pasos.paso([&] { QApplication::processEvents(); });
}

// Searches MA_CUENTAS by the column porOpcional names first, then by the other one. A read-only
// search uses a forward-only, read-only cursor; otherwise a dynamic cursor with optimistic
// locking. On true, rs holds the matching row.
bool QLStuffContable::BuscaCuenta(QString &codigo, Recordset &rs, bool soloLectura, bool &porOpcional)
{
    const int cursor = soloLectura ? Ado::OpenForwardOnly : Ado::OpenDynamic;
    const int bloqueo = soloLectura ? Ado::LockReadOnly : Ado::LockOptimistic;
    auto abre = [&](const char *columna) {
        // Each call reopens rs with a new query, so only the last search's rows remain.
        const QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE ") + QLatin1String(columna) +
                            QStringLiteral(" =  '") + SqlLiteral::escapa(codigo) + u'\'';
        if (!db_.AbrirRecordset(sql, rs, nullptr, cursor, bloqueo))
            throw AppError(AppError::ProviderFailure, QStringLiteral("No se pudo buscar la cuenta."));
        return !rs.Eof();
    };
    if (abre(porOpcional ? "CodigoOpcional" : "Codigo")) {
        // A match by the optional code replaces codigo with the row's main CODIGO.
        if (porOpcional)
            codigo = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CODIGO")).Value());
        return true;
    }
    // When porOpcional starts true, a miss falls back to Codigo and returns that search's result
    // as it is, leaving codigo and porOpcional unchanged.
    if (porOpcional)
        return abre("Codigo");
    // A match by the optional code after a miss on Codigo sets porOpcional, telling the caller
    // which column matched.
    if (abre("CodigoOpcional")) {
        porOpcional = true;
        codigo = Utilidades::ValorTexto(rs.Fields(QStringLiteral("CODIGO")).Value());
        return true;
    }
    return false;
}
