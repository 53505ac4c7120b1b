#include "AlmacenModelos.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Dialecto.h"
#include <QDeadlineTimer>
#include "Importe.h"
#include "ModeloLineas.h"
#include "Pasos.h"
#include "SqlLiteral.h"
#include "Texto.h"
#include "Transaccion.h"
#include "Utilidades.h"
#include <QHash>
#include <optional>

namespace {
// A value of a stored row as its signature writes it: exact, and quick to
// write (a thousand rows are read in every load and save).
QString firmaDeValor(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.userType() == qMetaTypeId<Moneda>())
        return QString::number(v.value<Moneda>().diezmilesimos());
    if (v.userType() == QMetaType::QDateTime) {
        // The date and time as read, exact to the millisecond: the instant
        // would cost a time zone's reckoning on every row.
        const QDateTime t = v.toDateTime();
        return t.isValid() ? QString::number(t.date().toJulianDay()) + u':' +
                                 QString::number(t.time().msecsSinceStartOfDay())
                           : QString();
    }
    return Utilidades::ValorTexto(v);
}

// The current row whole, as one text.
QString firmaDeFila(Recordset &rs)
{
    QString firma;
    for (int i = 0; i < rs.FieldCount(); ++i) {
        if (i > 0)
            firma += QChar(0x1F);
        firma += firmaDeValor(rs.Fields(i).Value());
    }
    return firma;
}

// The columns a reading takes, found once: those that may be missing are -1.
struct ColumnasLeidas {
    explicit ColumnasLeidas(Recordset &rs)
        : cuenta(rs.Fields(QStringLiteral("CUENTA")).indice()),
          lado(rs.Fields(QStringLiteral("DEBE-HABER")).indice()),
          importe(rs.Fields(QStringLiteral("IMPORTE")).indice()), detalle(rs.indiceDe(QStringLiteral("DETALLE"))),
          estampas{rs.indiceDe(QStringLiteral("fechahora_grabacion")),
                   rs.indiceDe(QStringLiteral("fechahora_modificacion"))}
    {
    }
    int cuenta, lado, importe, detalle;
    int estampas[2];
};

QVariant valorSiHay(Recordset &rs, int indice)
{
    return indice >= 0 ? rs.Fields(indice).Value() : QVariant();
}

// The latest of the row's two time stamps, when it has one.
QDateTime estampaDeFila(Recordset &rs, const ColumnasLeidas &c)
{
    QDateTime ultima;
    for (const int indice : c.estampas) {
        const QVariant v = valorSiHay(rs, indice);
        const QDateTime t = v.toDateTime();
        if (!v.isNull() && t.isValid() && (!ultima.isValid() || t > ultima))
            ultima = t;
    }
    return ultima;
}

AlmacenModelos::Guardado leeFilas(Recordset &rs)
{
    AlmacenModelos::Guardado g;
    if (rs.Eof())
        return g;
    const ColumnasLeidas c(rs);
    for (; !rs.Eof(); rs.MoveNext()) {
        g.firma.append(firmaDeFila(rs));
        g.filas.append({Utilidades::ValorTexto(rs.Fields(c.cuenta).Value()),
                        Utilidades::ValorTexto(rs.Fields(c.lado).Value()), rs.Fields(c.importe).Value(),
                        valorSiHay(rs, c.detalle)});
        const QDateTime t = estampaDeFila(rs, c);
        if (t.isValid() && (!g.ultima.isValid() || t > g.ultima))
            g.ultima = t;
    }
    return g;
}

// Template names compare trimmed and ignoring letter case.
QString claveDeNombre(const QString &nombre)
{
    return nombre.trimmed().toCaseFolded();
}

// The result set a save appends its rows through.
QString sentenciaDeAltas(const QString &tabla)
{
    return QStringLiteral("SELECT top 1 * FROM ") + tabla;
}

QString sentenciaModelo(const AlmacenModelos::Clave &clave)
{
    return QStringLiteral("SELECT * FROM MA_MODELOS") + AlmacenModelos::condicion(clave) +
           QStringLiteral(" ORDER BY SECUENCIA");
}
} // namespace

QString AlmacenModelos::condicion(const Clave &clave)
{
    return QStringLiteral(" WHERE LTRIM(RTRIM(NOMBRE)) = '") + SqlLiteral::escapa(clave.nombre) +
           QStringLiteral("' AND LTRIM(RTRIM(TIPO_REG)) = '") + SqlLiteral::escapa(clave.subdiario) + u'\'';
}

void AlmacenModelos::abre(const QString &tabla)
{
    // Still open on this session over the same table: it serves as it is
    // (reading the table's columns again would cost a round trip a save).
    if (rs_.State() == Ado::StateOpen && sesionAltas_ == db_.gCnn.sesion() &&
        tabla.compare(tabla_, Qt::CaseInsensitive) == 0) {
        rs_.CancelBatch();
        return;
    }
    tabla_ = tabla;
    indices_.clear();
    if (db_.AbrirRecordset(sentenciaDeAltas(tabla), rs_, &db_.gCnn, Ado::OpenDynamic, Ado::LockBatchOptimistic, -1,
                           true))
        sesionAltas_ = db_.gCnn.sesion();
}

void AlmacenModelos::reconecta()
{
    // The result set the rows are appended through belongs to the lost
    // session: it goes first, and comes back on the new one.
    if (rs_.State() != Ado::StateClosed)
        rs_.Close();
    indices_.clear();
    db_.gCnn.Reabre();
    rs_.Open(sentenciaDeAltas(tabla_), db_.gCnn, Ado::OpenDynamic, Ado::LockBatchOptimistic);
    sesionAltas_ = db_.gCnn.sesion();
}

std::optional<AlmacenModelos::Guardado> AlmacenModelos::lee(const Clave &clave, const VeFila &alPrimero)
{
    Recordset rs;
    if (!db_.AbrirRecordset(sentenciaModelo(clave), rs, nullptr, Ado::OpenForwardOnly, Ado::LockReadOnly, -1, true))
        return std::nullopt;
    if (!rs.Eof() && alPrimero) {
        QStringList columnas;
        QVector<QVariant> fila;
        for (int i = 0; i < rs.FieldCount(); ++i) {
            columnas.append(rs.columnas()[i].nombre);
            fila.append(rs.Fields(i).Value());
        }
        alPrimero(columnas, fila);
    }
    Guardado g = leeFilas(rs);
    db_.CierraRecordset(rs);
    return g;
}

AlmacenModelos::Guardado AlmacenModelos::leeEnTransaccion(const Clave &clave)
{
    // On the transaction's own connection, with no dialog of its own: a
    // failure is the save's.
    Recordset rs;
    rs.Open(sentenciaModelo(clave), db_.gCnn);
    Guardado g = leeFilas(rs);
    rs.Close();
    return g;
}

std::optional<bool> AlmacenModelos::usada(const QString &cuenta)
{
    Recordset rs;
    if (!db_.AbrirRecordset(QStringLiteral("SELECT TOP 1 NOMBRE FROM MA_MODELOS WHERE LTRIM(RTRIM(CUENTA)) = '") +
                                SqlLiteral::escapa(cuenta.trimmed()) + u'\'',
                            rs, nullptr, Ado::OpenForwardOnly, Ado::LockReadOnly, -1, true))
        return std::nullopt;
    const bool alguna = !rs.Eof();
    db_.CierraRecordset(rs);
    return alguna;
}

QHash<QString, int> AlmacenModelos::anchos()
{
    QHash<QString, int> r;
    Recordset rs;
    try {
        // No row is read: only the columns' description.
        rs.Open(QStringLiteral("SELECT * FROM ") + tabla_ + QStringLiteral(" WHERE 1 = 0"), db_.gCnn);
    } catch (const AppError &) {
        return r; // a table the database does not describe limits nothing
    }
    for (const Columna &c : rs.columnas())
        r.insert(c.nombre, int(c.tamano));
    rs.Close();
    return r;
}

AlmacenModelos::Listado AlmacenModelos::listado(const QString &subdiario)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT MA_MODELOS.TIPO_REG,MA_MODELOS.NOMBRE,MA_MODELOS.SECUENCIA,MA_MODELOS.CUENTA, "
                           "MA_CUENTAS.DESCRIPCION,MA_CUENTAS.DV,MA_MODELOS.[DEBE-HABER],MA_MODELOS.DETALLE,"
                           "MA_MODELOS.IMPORTE FROM MA_MODELOS,MA_CUENTAS WHERE LTRIM(RTRIM(MA_MODELOS.CUENTA)) = "
                           "LTRIM(RTRIM(MA_CUENTAS.CODIGO)) AND LTRIM(RTRIM(MA_MODELOS.TIPO_REG)) = '") +
                SqlLiteral::escapa(subdiario.trimmed()) +
                QStringLiteral("' ORDER BY MA_MODELOS.TIPO_REG,MA_MODELOS.NOMBRE,MA_MODELOS.SECUENCIA"),
            db_.gCnn);
    const QVector<QVector<QVariant>> leidas = rs.GetRows();
    rs.Close();
    // Each row shows its template's totals; the rows of a template that does
    // not balance show by how much (debit minus credit), those of one that
    // balances nothing there.
    const QHash<QString, Totales> t = totales(subdiario);
    enum { Subdiario, Nombre, Secuencia, Cuenta, Descripcion, Dv, Lado, Detalle, Monto };
    Listado l;
    l.columnas = Textos::ColumnasPlanilla;
    l.filas.reserve(leidas.size());
    for (const QVector<QVariant> &f : leidas) {
        // The amount under its side, as the grid shows a line.
        const bool debe = Texto::iguales(Utilidades::ValorTexto(f[Lado]).trimmed(), QStringLiteral("D"));
        const QVariant importe = QVariant::fromValue(Importe::deVariante(f[Monto]));
        const Totales m = t.value(claveDeNombre(Utilidades::ValorTexto(f[Nombre])));
        const Moneda diferencia = Importe::suma(m.debe, Moneda() - m.haber);
        l.filas.append({f[Subdiario], f[Nombre], QVariant(f[Secuencia].toInt()), f[Cuenta], f[Dv], f[Descripcion],
                        debe ? importe : QVariant(), debe ? QVariant() : importe, f[Detalle],
                        QVariant::fromValue(m.debe), QVariant::fromValue(m.haber),
                        diferencia.esCero() ? QVariant() : QVariant::fromValue(diferencia)});
    }
    return l;
}

QHash<QString, AlmacenModelos::Totales> AlmacenModelos::totales(const QString &subdiario)
{
    // Every line counts, also one whose account the listing leaves out.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT NOMBRE,[DEBE-HABER],IMPORTE FROM MA_MODELOS WHERE LTRIM(RTRIM(TIPO_REG)) = '") +
                SqlLiteral::escapa(subdiario.trimmed()) + u'\'',
            db_.gCnn);
    QHash<QString, Totales> r;
    for (; !rs.Eof(); rs.MoveNext()) {
        const bool debe = Texto::iguales(Utilidades::ValorTexto(rs.Fields(1).Value()).trimmed(), QStringLiteral("D"));
        const Moneda importe = Importe::deVariante(rs.Fields(2).Value());
        Totales &t = r[claveDeNombre(Utilidades::ValorTexto(rs.Fields(0).Value()))];
        Moneda &lado = debe ? t.debe : t.haber;
        lado = Importe::suma(lado, importe);
    }
    rs.Close();
    return r;
}

void AlmacenModelos::borra(const Clave &clave)
{
    QString sql = QStringLiteral("DELETE FROM ") + tabla_ + condicion(clave);
    long n = 0;
    db_.EjecutaSentencia(sql, n);
}

bool AlmacenModelos::comienza(std::optional<Transaccion> &transaccion, Pasos &pasos)
{
    Connection &cn = db_.gCnn;
    const Dialecto::Aislamiento aislamiento = cn.dialecto().aislamientoDeGrabacion();
    return pasos.paso([&] {
        // Two writings of one template never interleave: the database
        // serialises them, and each reads what is stored before writing.
        long n = 0;
        if (!aislamiento.antesDeComenzar.isEmpty())
            cn.Execute(aislamiento.antesDeComenzar, n);
        transaccion.emplace(cn);
        if (!aislamiento.alComenzar.isEmpty())
            cn.Execute(aislamiento.alComenzar, n);
    });
}

bool AlmacenModelos::termina(std::optional<Transaccion> &transaccion, bool ok, Pasos &pasos)
{
    Connection &cn = db_.gCnn;
    const Dialecto::Aislamiento aislamiento = cn.dialecto().aislamientoDeGrabacion();
    if (ok)
        ok = pasos.paso([&] { transaccion->confirma(); });
    if (!ok && transaccion && transaccion->abierta())
        pasos.paso([&] { transaccion->deshace(); });
    transaccion.reset();
    if (!aislamiento.alTerminar.isEmpty()) {
        // The writing is over either way; a session left serialisable only
        // locks more, so a failure here is not the writing's.
        Pasos::Silencioso().paso([&] {
            long n = 0;
            cn.Execute(aislamiento.alTerminar, n);
        });
    }
    return ok;
}

namespace {
// Another writing crossed this one and the server refused it so that
// neither merges into the other: the whole writing may be made again.
bool esCruce(const AppError &e)
{
    return e.SQLState == QLatin1String("40001") || e.SQLState == QLatin1String("40P01");
}
} // namespace

template <typename R, typename Intento>
R AlmacenModelos::escribeEntera(Pasos &pasos, R siNoReconecta, Intento intento)
{
    const QDeadlineTimer plazo(std::chrono::seconds(qMax(db_.gCnn.CommandTimeout, 1)));
    for (;;) {
        bool cruce = false;
        bool perdida = false;
        bool deNuevo = false;
        bool terminado = false; // the attempt was given up: its rollback says nothing more
        Pasos conReintento([&](const AppError &e) {
            // Its transaction went with the lost connection, or is being
            // undone whole: nothing more to tell.
            if (perdida || terminado)
                return Pasos::Respuesta::Abandonar;
            if (esCruce(e) && !plazo.hasExpired()) {
                cruce = true;
                terminado = true;
                return Pasos::Respuesta::Abandonar;
            }
            const Pasos::Respuesta respuesta = pasos.responde(e);
            perdida = Connection::conexionPerdida(e);
            if (respuesta == Pasos::Respuesta::Seguir ||
                (!perdida && !db_.gCnn.dialecto().fallaDeshaceLaTransaccion()))
                return respuesta;
            // A step repeated alone would run outside what the failure
            // undid (a server's driver keeps no savepoint a statement), or
            // on a new connection: Retry makes the whole writing again.
            deNuevo = respuesta == Pasos::Respuesta::Repetir;
            terminado = true;
            return Pasos::Respuesta::Abandonar;
        });
        const R r = intento(conReintento);
        if (deNuevo) {
            if (perdida && !pasos.paso([&] { reconecta(); }))
                return siNoReconecta;
            continue;
        }
        if (!cruce)
            return r;
    }
}

AlmacenModelos::Resultado AlmacenModelos::graba(const Clave &clave, const ModeloLineas &lineas,
                                                const QStringList &leido, bool modificado, const Admision &admite,
                                                Pasos &pasos, Guardado &hallado, Posicion &donde)
{
    return escribeEntera(pasos, Resultado::Fallido, [&](Pasos &conReintento) {
        return grabaUnaVez(clave, lineas, leido, modificado, admite, conReintento, hallado, donde);
    });
}

AlmacenModelos::Resultado AlmacenModelos::grabaUnaVez(const Clave &clave, const ModeloLineas &lineas,
                                                const QStringList &leido, bool modificado, const Admision &admite,
                                                Pasos &pasos, Guardado &hallado, Posicion &donde)
{
    std::optional<Transaccion> transaccion;
    bool ok = comienza(transaccion, pasos);
    bool admitidas = true;
    if (ok)
        ok = pasos.paso([&] { admitidas = admite(); }) && admitidas;
    if (ok)
        ok = pasos.paso([&] { hallado = leeEnTransaccion(clave); });
    const bool ajeno = ok && hallado.firma != leido;
    ok = ok && !ajeno;
    const bool reemplaza = ok && !hallado.firma.isEmpty();
    if (reemplaza) {
        ok = pasos.paso([&] {
            QString sql = QStringLiteral("DELETE ") + tabla_ + condicion(clave);
            long n = 0;
            db_.EjecutaSentencia(sql, n);
        });
    }
    // A template that replaces stored rows is a modified one.
    if (ok)
        agregaFilas(clave, lineas,
                    modificado || reemplaza ? QStringLiteral("fechahora_modificacion")
                                            : QStringLiteral("fechahora_grabacion"),
                    pasos, ok, donde);
    ok = termina(transaccion, ok, pasos);
    if (ok)
        return Resultado::Grabado;
    if (!admitidas)
        return Resultado::Rechazado;
    return ajeno ? Resultado::Ajeno : Resultado::Fallido;
}

AlmacenModelos::ResultadoCopia AlmacenModelos::copia(const Clave &destino, const ModeloLineas &lineas,
                                                     Pasos &delUsuario, Posicion &donde)
{
    return escribeEntera(delUsuario, ResultadoCopia::Fallido,
                         [&](Pasos &pasos) { return copiaUnaVez(destino, lineas, pasos, donde); });
}

AlmacenModelos::ResultadoCopia AlmacenModelos::copiaUnaVez(const Clave &destino, const ModeloLineas &lineas,
                                                           Pasos &pasos, Posicion &donde)
{
    std::optional<Transaccion> transaccion;
    bool ok = comienza(transaccion, pasos);
    bool existe = false;
    if (ok)
        ok = pasos.paso([&] { existe = !leeEnTransaccion(destino).firma.isEmpty(); });
    ok = ok && !existe;
    // A copy is a new template: its rows carry the time they were written.
    if (ok)
        agregaFilas(destino, lineas, QStringLiteral("fechahora_grabacion"), pasos, ok, donde);
    ok = termina(transaccion, ok, pasos);
    if (ok)
        return ResultadoCopia::Copiado;
    return existe ? ResultadoCopia::Existe : ResultadoCopia::Fallido;
}

QString AlmacenModelos::sentenciaDeUsos(const QString &cuenta)
{
    // The name first, then the sub-journal, as the name's own lookup shows
    // them: both keep their columns' widths under this table's entry.
    return QStringLiteral("SELECT NOMBRE AS Nombre, TIPO_REG AS Subdiario, SECUENCIA AS Línea FROM MA_MODELOS "
                          "WHERE LTRIM(RTRIM(CUENTA)) = '") +
           SqlLiteral::escapa(cuenta.trimmed()) + QStringLiteral("' ORDER BY TIPO_REG, NOMBRE, SECUENCIA");
}

namespace {
QVector<AlmacenModelos::Uso> usosLeidos(Recordset &rs)
{
    QVector<AlmacenModelos::Uso> usos;
    for (const QVector<QVariant> &f : rs.GetRows())
        usos.append({AlmacenModelos::Clave(Utilidades::ValorTexto(f[1]), Utilidades::ValorTexto(f[0])), f[2].toInt()});
    return usos;
}
} // namespace

std::optional<QVector<AlmacenModelos::Uso>> AlmacenModelos::usosDe(const QString &cuenta)
{
    Recordset rs;
    if (!db_.AbrirRecordset(sentenciaDeUsos(cuenta), rs, nullptr, Ado::OpenForwardOnly, Ado::LockReadOnly, -1, true))
        return std::nullopt;
    QVector<Uso> usos = usosLeidos(rs);
    db_.CierraRecordset(rs);
    return usos;
}

bool AlmacenModelos::reemplazaCuenta(const QString &actual, const QString &nueva, const QVector<Clave> &modelos,
                                     Pasos &delUsuario, std::optional<Clave> &enCurso, QVector<Uso> &cambiados)
{
    return escribeEntera(delUsuario, false, [&](Pasos &pasos) {
        return reemplazaCuentaUnaVez(actual, nueva, modelos, pasos, enCurso, cambiados);
    });
}

bool AlmacenModelos::reemplazaCuentaUnaVez(const QString &actual, const QString &nueva, const QVector<Clave> &modelos,
                                           Pasos &pasos, std::optional<Clave> &enCurso, QVector<Uso> &cambiados)
{
    // Every row of a template changed carries the time of the change, as a
    // save of the template would stamp it; the date is written as the
    // database in use reads dates (no user text goes into it).
    const QString estampa = db_.gCnn.dialecto().literalDeFecha(QDateTime::currentDateTime());
    const QString sentencia = QStringLiteral("UPDATE ") + tabla_ + QStringLiteral(" SET CUENTA = CASE WHEN "
                              "LTRIM(RTRIM(CUENTA)) = '") + SqlLiteral::escapa(actual.trimmed()) +
                              QStringLiteral("' THEN '") + SqlLiteral::escapa(nueva.trimmed()) +
                              QStringLiteral("' ELSE CUENTA END, fechahora_modificacion = ") + estampa;
    QSet<QString> elegidos;
    for (const Clave &m : modelos)
        elegidos.insert(m.comparable());
    std::optional<Transaccion> transaccion;
    bool ok = comienza(transaccion, pasos);
    // The lines are read again within the transaction: a template changed
    // since the user saw what would change is replaced in what it uses now,
    // and one that no longer uses the account is left as it is.
    if (ok)
        ok = pasos.paso([&] {
            cambiados.clear();
            Recordset rs;
            rs.Open(sentenciaDeUsos(actual), db_.gCnn);
            for (const Uso &u : usosLeidos(rs))
                if (elegidos.contains(u.clave.comparable()))
                    cambiados.append(u);
        });
    for (qsizetype i = 0; ok && i < cambiados.size(); ++i) {
        if (i > 0 && cambiados[i].clave.comparable() == cambiados[i - 1].clave.comparable())
            continue; // one statement per template
        enCurso = cambiados[i].clave;
        ok = pasos.paso([&] {
            QString sql = sentencia + condicion(cambiados[i].clave);
            long n = 0;
            db_.EjecutaSentencia(sql, n);
        });
    }
    if (ok)
        enCurso.reset();
    ok = termina(transaccion, ok, pasos);
    if (!ok)
        cambiados.clear();
    return ok;
}

void AlmacenModelos::agregaFilas(const Clave &clave, const ModeloLineas &lineas, const QString &estampa,
                                 Pasos &pasos, bool &ok, Posicion &donde)
{
    const QDateTime ahora = QDateTime::currentDateTime();
    // Only the rows of this writing: none of an attempt given up.
    if (rs_.State() == Ado::StateOpen)
        rs_.CancelBatch();
    for (int i = 0; ok && i < lineas.size(); ++i) {
        const Linea &l = lineas[i];
        if (l.vacia())
            continue;
        donde.linea = i;
        const Moneda debe = Importe::valor(l.Debe);
        const Moneda haber = Importe::valor(l.Haber);
        const bool credito = l.Debe.trimmed().isEmpty() || (debe.esCero() && haber > Moneda());
        const LineaArchivo fila{clave.subdiario,
                                clave.nombre,
                                i,
                                Utilidades::DepuraTexto(l.Cuenta, QString(QChar(0)), QString(QChar(255))).trimmed(),
                                credito ? QStringLiteral("H") : QStringLiteral("D"),
                                credito ? haber : debe,
                                l.Detalle};
        ok = pasos.paso([&] { agregaFila(clave, fila, estampa, ahora, donde); });
    }
    // All the lines in one go: a statement or two on a server, whatever
    // their number. A failure there is the writing's, not a line's.
    if (ok) {
        donde = Posicion{};
        ok = pasos.paso([&] { rs_.UpdateBatch(); });
    }
}

void AlmacenModelos::agregaFila(const Clave &clave, const LineaArchivo &linea, const QString &estampa,
                                const QDateTime &ahora, Posicion &donde)
{
    auto asigna = [&](const QString &columna, const QVariant &valor) {
        donde.columna = columna;
        auto it = indices_.constFind(columna);
        if (it == indices_.constEnd())
            it = indices_.insert(columna, rs_.Fields(columna).indice());
        rs_.Fields(*it).setValue(valor);
    };
    try {
        rs_.AddNew();
        asigna(QStringLiteral("Tipo_Reg"), clave.subdiario);
        asigna(QStringLiteral("Nombre"), clave.nombre);
        asigna(QStringLiteral("Cuenta"), linea.cuenta);
        asigna(QStringLiteral("Secuencia"), QVariant::fromValue(qint16(linea.secuencia)));
        asigna(QStringLiteral("DEBE-HABER"), linea.lado);
        asigna(QStringLiteral("Importe"), QVariant::fromValue(linea.importe));
        if (!linea.detalle.isNull())
            asigna(QStringLiteral("DETALLE"), linea.detalle);
        asigna(estampa, ahora);
        donde.columna.clear();
        rs_.Update();
    } catch (...) {
        // The row being added is dropped before the failure is shown: a
        // retry adds it anew.
        if (rs_.State() == Ado::StateOpen && rs_.agregando())
            rs_.CancelUpdate();
        throw;
    }
}

QVector<AlmacenModelos::LineaArchivo> AlmacenModelos::lineasDe(const QString &subdiario)
{
    QString sql = QStringLiteral("SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE FROM ") +
                  tabla_;
    if (!subdiario.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE LTRIM(RTRIM(TIPO_REG)) = '") + SqlLiteral::escapa(subdiario.trimmed()) + u'\'';
    Recordset rs;
    rs.Open(sql + QStringLiteral(" ORDER BY TIPO_REG, NOMBRE, SECUENCIA"), db_.gCnn);
    QVector<LineaArchivo> lineas;
    for (; !rs.Eof(); rs.MoveNext())
        lineas.append({Utilidades::ValorTexto(rs.Fields(0).Value()), Utilidades::ValorTexto(rs.Fields(1).Value()),
                       rs.Fields(2).Value().toInt(), Utilidades::ValorTexto(rs.Fields(3).Value()),
                       Utilidades::ValorTexto(rs.Fields(4).Value()), Importe::deVariante(rs.Fields(5).Value()),
                       rs.Fields(6).Value()});
    rs.Close();
    return lineas;
}

QSet<QString> AlmacenModelos::leeGuardados(Recordset &rs)
{
    QSet<QString> claves;
    for (; !rs.Eof(); rs.MoveNext())
        claves.insert(
            Clave(Utilidades::ValorTexto(rs.Fields(0).Value()), Utilidades::ValorTexto(rs.Fields(1).Value()))
                .comparable());
    rs.Close();
    return claves;
}

QSet<QString> AlmacenModelos::guardados()
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT DISTINCT TIPO_REG, NOMBRE FROM ") + tabla_, db_.gCnn);
    return leeGuardados(rs);
}

AlmacenModelos::ResultadoImportacion AlmacenModelos::importa(const QVector<ModeloImportado> &modelos,
                                                             Pasos &delUsuario, std::optional<Clave> &enCurso)
{
    return escribeEntera(delUsuario, ResultadoImportacion::Fallido,
                         [&](Pasos &pasos) { return importaUnaVez(modelos, pasos, enCurso); });
}

AlmacenModelos::ResultadoImportacion AlmacenModelos::importaUnaVez(const QVector<ModeloImportado> &modelos,
                                                                   Pasos &pasos, std::optional<Clave> &enCurso)
{
    std::optional<Transaccion> transaccion;
    if (rs_.State() == Ado::StateOpen)
        rs_.CancelBatch(); // none of an attempt given up
    bool ok = comienza(transaccion, pasos);
    // A template new when the file was checked and stored since is someone
    // else's: the import is not written over it.
    bool existe = false;
    if (ok)
        ok = pasos.paso([&] {
            const QSet<QString> ahora = guardados();
            for (const ModeloImportado &m : modelos)
                if (!m.reemplaza && ahora.contains(m.clave.comparable())) {
                    enCurso = m.clave;
                    existe = true;
                    return;
                }
        });
    ok = ok && !existe;
    const QDateTime ahora = QDateTime::currentDateTime();
    Posicion donde;
    for (qsizetype i = 0; ok && i < modelos.size(); ++i) {
        const ModeloImportado &m = modelos[i];
        enCurso = m.clave;
        if (m.reemplaza)
            ok = pasos.paso([&] {
                QString sql = QStringLiteral("DELETE FROM ") + tabla_ + condicion(m.clave);
                long n = 0;
                db_.EjecutaSentencia(sql, n);
            });
        // As a save stamps them: a template that replaces stored rows is a
        // modified one.
        const QString estampa =
            m.reemplaza ? QStringLiteral("fechahora_modificacion") : QStringLiteral("fechahora_grabacion");
        for (qsizetype k = 0; ok && k < m.lineas.size(); ++k)
            ok = pasos.paso([&] { agregaFila(m.clave, m.lineas[k], estampa, ahora, donde); });
        // Each template's lines together: a failure names its template.
        if (ok)
            ok = pasos.paso([&] { rs_.UpdateBatch(); });
    }
    if (ok)
        enCurso.reset();
    ok = termina(transaccion, ok, pasos);
    if (!ok)
        return existe ? ResultadoImportacion::Existe : ResultadoImportacion::Fallido;
    return ResultadoImportacion::Importado;
}
