#include "Recordset.h"
#include "AppError.h"
#include "Connection.h"
#include "Moneda.h"
#include "TiposColumna.h"
#include <QDateTime>
#include <cstdio>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {
[[noreturn]] void sinFilaActual()
{
    throw AppError(AppError::NoCurrentRecord,
                   QStringLiteral("BOF o EOF es verdadero, o el registro actual se eliminó. "
                                  "La operación requiere un registro actual."));
}

int tipoOdbc(const QSqlField &f)
{
    switch (f.metaType().id()) {
    case QMetaType::Short: return Ado::SmallInt;
    case QMetaType::Int: return Ado::Integer;
    case QMetaType::LongLong: return Ado::BigInt;
    case QMetaType::Double: return f.precision() == 4 ? Ado::Currency : Ado::Double;
    case QMetaType::Bool: return Ado::Boolean;
    case QMetaType::QDate: return Ado::DBDate;
    case QMetaType::QDateTime: return Ado::DBTimeStamp;
    case QMetaType::QTime: return Ado::DBTime;
    case QMetaType::QByteArray: return Ado::VarBinary;
    default: return Ado::VarWChar;
    }
}

// Column descriptions of an embedded statement, from SQLite's own
// knowledge of it (declared types, identity columns).
QList<Columna> columnasEmbebidas(const QSqlQuery &q, sqlite3 *db)
{
    QList<Columna> cols;
    const QSqlRecord rec = q.record();
    sqlite3_stmt *st = nullptr;
    if (q.result()) {
        const QVariant h = q.result()->handle();
        if (h.isValid())
            st = *static_cast<sqlite3_stmt *const *>(h.constData());
    }
    for (int i = 0; i < rec.count(); ++i) {
        Columna c;
        c.nombre = rec.fieldName(i);
        if (st && i < sqlite3_column_count(st)) {
            const char *decl = sqlite3_column_decltype(st, i);
            c.tipo = TiposColumna::tipoDeclarado(QString::fromUtf8(decl ? decl : ""), &c.tamano);
            const char *tabla = sqlite3_column_table_name(st, i);
            const char *origen = sqlite3_column_origin_name(st, i);
            int autoinc = 0, pk = 0;
            if (tabla && origen &&
                sqlite3_table_column_metadata(db, sqlite3_column_database_name(st, i), tabla, origen, nullptr,
                                              nullptr, nullptr, &pk, &autoinc) == SQLITE_OK)
                c.identidad = autoinc != 0 || (pk != 0 && c.tipo == Ado::Integer);
        } else {
            c.tipo = Ado::Empty;
        }
        cols.append(c);
    }
    return cols;
}

QList<Columna> columnasOdbc(const QSqlQuery &q)
{
    QList<Columna> cols;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField f = rec.field(i);
        cols.append({f.name(), tipoOdbc(f), f.length() > 0 ? long(f.length()) : 0L, f.isAutoValue()});
    }
    return cols;
}
} // namespace

// ---- Field ----

QString Field::Name() const { return rs_->columnas_.at(indice_).nombre; }
int Field::Type() const { return rs_->columnas_.at(indice_).tipo; }
long Field::DefinedSize() const { return rs_->columnas_.at(indice_).tamano; }
QVariant Field::Value() const { return rs_->valor(indice_); }
void Field::setValue(const QVariant &v) { rs_->asigna(indice_, v); }

// ---- Recordset ----

Recordset::Recordset() = default;
Recordset::~Recordset() = default;

void Recordset::exigeAbierto() const
{
    if (!abierto_)
        throw AppError(3704, QStringLiteral("La operación no se permite si el objeto está cerrado."));
}

void Recordset::Open(const QString &source, Connection &cn, int cursorType, int lockType, int)
{
    if (abierto_)
        throw AppError(3705, QStringLiteral("La operación no se permite si el objeto está abierto."));
    cn.exigeAbierta();
    const QStringList sentencias = cn.sentenciasPara(source);
    if (sentencias.isEmpty())
        cn.fallo(QStringLiteral("La sentencia está vacía."), QStringLiteral("42000"), 0, AppError::CommandErrors);
    // A script's leading statements run first; its last one gives the rows.
    for (qsizetype i = 0; i + 1 < sentencias.size(); ++i) {
        QSqlQuery accion(cn.baseDatos());
        if (!accion.exec(sentencias[i]))
            cn.falloDeConsulta(accion);
    }
    QSqlQuery q(cn.baseDatos());
    q.setForwardOnly(true);
    if (!q.exec(sentencias.last()))
        cn.falloDeConsulta(q);
    QList<Columna> cols = cn.Dialecto() == Ado::Dialecto::Embebido ? columnasEmbebidas(q, cn.sqlite())
                                                                    : columnasOdbc(q);
    QVector<QVector<QVariant>> filas;
    const int n = int(cols.size());
    qsizetype leidas = 0;
    while (q.next()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i)
            fila[i] = TiposColumna::convierte(q.value(i), cols[i].tipo);
        if (PorFila)
            PorFila(cols, fila, leidas++ == 0);
        else
            filas.append(std::move(fila));
    }
    if (q.lastError().isValid())
        cn.falloDeConsulta(q);
    CursorType = cursorType;
    LockType = lockType;
    cargaDirecta(cols, std::move(filas), &cn, source);
}

void Recordset::cargaDirecta(const QList<Columna> &columnas, QVector<QVector<QVariant>> filas, Connection *cn,
                             const QString &source)
{
    columnas_ = columnas;
    filas_ = std::move(filas);
    cn_ = cn;
    source_ = source;
    pos_ = 0;
    nueva_.reset();
    abierto_ = true;
}

void Recordset::Close()
{
    exigeAbierto();
    abierto_ = false;
    filas_.clear();
    columnas_.clear();
    nueva_.reset();
    insercion_.reset();
    columnasInsercion_.clear();
    pos_ = 0;
}

bool Recordset::BOF() const
{
    exigeAbierto();
    return filas_.isEmpty() || pos_ < 0;
}

bool Recordset::Eof() const
{
    exigeAbierto();
    return filas_.isEmpty() || pos_ >= filas_.size();
}

long Recordset::RecordCount() const
{
    exigeAbierto();
    return long(filas_.size());
}

void Recordset::MoveFirst()
{
    exigeAbierto();
    pos_ = 0;
}

void Recordset::MoveLast()
{
    exigeAbierto();
    pos_ = filas_.isEmpty() ? 0 : filas_.size() - 1;
}

void Recordset::MoveNext()
{
    if (Eof())
        sinFilaActual();
    ++pos_;
}

void Recordset::MovePrevious()
{
    if (BOF())
        sinFilaActual();
    --pos_;
}

int Recordset::indiceDe(const QString &nombre) const
{
    const QString buscado = nombre.trimmed();
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].nombre.compare(buscado, Qt::CaseInsensitive) == 0)
            return i;
    // "[DEBE-HABER]" names the column DEBE-HABER.
    if (buscado.startsWith(u'[') && buscado.endsWith(u']'))
        return indiceDe(buscado.mid(1, buscado.size() - 2));
    return -1;
}

Field Recordset::Fields(const QString &nombre)
{
    exigeAbierto();
    const int i = indiceDe(nombre);
    if (i < 0)
        throw AppError(AppError::ItemNotFound,
                       QStringLiteral("No se encontró el elemento \"%1\" en la colección.").arg(nombre));
    return Field(this, i);
}

Field Recordset::Fields(int indice)
{
    exigeAbierto();
    if (indice < 0 || indice >= columnas_.size())
        throw AppError(AppError::ItemNotFound,
                       QStringLiteral("No se encontró el elemento %1 en la colección.").arg(indice));
    return Field(this, indice);
}

void Recordset::exigeFilaActual() const
{
    if (BOF() || Eof())
        sinFilaActual();
}

QVariant Recordset::valor(int indice) const
{
    exigeAbierto();
    if (nueva_)
        return nueva_->at(indice);
    exigeFilaActual();
    return filas_.at(pos_).at(indice);
}

void Recordset::asigna(int indice, const QVariant &v)
{
    exigeAbierto();
    if (!nueva_)
        throw AppError(3251, QStringLiteral("Sólo se pueden asignar valores a la fila que se está agregando."));
    const Columna &c = columnas_.at(indice);
    QVariant valor = v;
    if (!v.isNull() && v.typeId() == QMetaType::QString && !TiposColumna::esTexto(c.tipo) &&
        c.tipo != Ado::Empty) {
        // Text given to a number or date column must read as one.
        const QString t = v.toString().trimmed();
        bool ok = true;
        if (c.tipo == Ado::Currency)
            ok = Moneda::deTexto(t).has_value();
        else if (TiposColumna::esNumero(c.tipo))
            t.toDouble(&ok);
        else if (TiposColumna::esFecha(c.tipo))
            ok = TiposColumna::fechaDeTexto(t).has_value();
        if (!ok)
            throw AppError(AppError::WrongType,
                           QStringLiteral("El valor \"%1\" no es del tipo de la columna %2.").arg(t, c.nombre));
        valor = TiposColumna::convierte(t, c.tipo);
    } else if (c.tipo == Ado::Currency && !v.isNull() && v.typeId() != qMetaTypeId<Moneda>()) {
        valor = TiposColumna::convierte(v, c.tipo);
    }
    if (TiposColumna::esTexto(c.tipo) && c.tamano > 0 && valor.toString().size() > c.tamano)
        throw AppError(AppError::WrongType,
                       QStringLiteral("El valor de la columna %1 supera sus %2 caracteres.")
                           .arg(c.nombre)
                           .arg(c.tamano));
    (*nueva_)[indice] = valor;
    asignados_[indice] = true;
}

QString Recordset::tablaBase() const
{
    // Only "SELECT ... FROM table [WHERE/ORDER ...]" can take new rows.
    static const QRegularExpression desde(
        QStringLiteral("\\bFROM\\s+((?:\\[[^\\]]+\\]|[\\w@#$.]+))\\s*(?:$|WHERE\\b|ORDER\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = desde.match(source_);
    if (!m.hasMatch())
        return {};
    QString tabla = m.captured(1);
    if (tabla.startsWith(u'['))
        tabla = tabla.mid(1, tabla.size() - 2);
    if (tabla.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        tabla = tabla.mid(4);
    return tabla;
}

void Recordset::AddNew()
{
    exigeAbierto();
    if (LockType == Ado::LockReadOnly || tablaBase().isEmpty())
        throw AppError(3251, QStringLiteral("El conjunto de registros no admite agregar filas."));
    nueva_ = QVector<QVariant>(columnas_.size());
    asignados_ = QVector<bool>(columnas_.size(), false);
}

void Recordset::CancelUpdate()
{
    exigeAbierto();
    nueva_.reset();
}

namespace {
QString nombreCitado(const QString &n, Ado::Dialecto d)
{
    if (d == Ado::Dialecto::Oracle)
        return u'"' + QString(n).replace(u'"', QLatin1String("\"\"")) + u'"';
    return u'[' + QString(n).replace(u']', QLatin1String("]]")) + u']';
}

// "yyyy-MM-dd HH:mm:ss", written by hand: a save writes one per row.
QString textoIso(const QDate &f, const QTime &h, bool conHora)
{
    char b[32];
    const int n = conHora ? std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", f.year(), f.month(), f.day(),
                                          h.hour(), h.minute(), h.second())
                          : std::snprintf(b, sizeof b, "%04d-%02d-%02d", f.year(), f.month(), f.day());
    return QString::fromLatin1(b, n);
}

QVariant paraEnlazar(const QVariant &v, Ado::Dialecto d)
{
    if (v.isNull())
        return v;
    if (v.typeId() == qMetaTypeId<Moneda>())
        return v.value<Moneda>().aTextoPlano();
    if (d == Ado::Dialecto::Embebido) {
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime t = v.toDateTime();
            return t.isValid() ? textoIso(t.date(), t.time(), true) : QVariant();
        }
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().isValid() ? textoIso(v.toDate(), {}, false) : QVariant();
        if (v.typeId() == QMetaType::Bool)
            return v.toBool() ? 1 : 0;
    }
    return v;
}
} // namespace

void Recordset::Update()
{
    exigeAbierto();
    if (!nueva_)
        return;
    const Ado::Dialecto d = cn_->Dialecto();
    QVariantList valores;
    for (int i = 0; i < columnas_.size(); ++i)
        if (asignados_[i])
            valores.append(paraEnlazar(nueva_->at(i), d));
    // Rows appended one after another with the same columns share one
    // prepared statement.
    if (!insercion_ || columnasInsercion_ != asignados_) {
        QStringList nombres, marcas;
        for (int i = 0; i < columnas_.size(); ++i) {
            if (!asignados_[i])
                continue;
            nombres.append(nombreCitado(columnas_[i].nombre, d));
            marcas.append(QStringLiteral("?"));
        }
        const QString sql = nombres.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(nombreCitado(tablaBase(), d))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(nombreCitado(tablaBase(), d), nombres.join(u','), marcas.join(u','));
        insercion_ = std::make_unique<QSqlQuery>(cn_->baseDatos());
        columnasInsercion_.clear();
        if (!insercion_->prepare(sql))
            cn_->falloDeConsulta(*insercion_);
        columnasInsercion_ = asignados_;
    }
    QSqlQuery &q = *insercion_;
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (!q.exec())
        cn_->falloDeConsulta(q);
    QVector<QVariant> fila = *nueva_;
    const QVariant idInsertado = q.lastInsertId();
    q.finish();
    for (int i = 0; i < columnas_.size(); ++i) {
        if (!columnas_[i].identidad || asignados_[i])
            continue;
        QVariant id = idInsertado;
        if (!id.isValid() && d == Ado::Dialecto::SqlServer) {
            QSqlQuery ident(cn_->baseDatos());
            if (ident.exec(QStringLiteral("SELECT @@IDENTITY")) && ident.next())
                id = ident.value(0);
        }
        fila[i] = TiposColumna::convierte(id, columnas_[i].tipo);
    }
    nueva_.reset();
    filas_.append(fila);
    pos_ = filas_.size() - 1;
}
