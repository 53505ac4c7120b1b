/*
 * Holds a fully read result in memory and exposes it through an ADO-style cursor, with Field
 * accessors that read and write by column index through the recordset. Open asks the Connection to
 * read the source, and cargaDirecta installs the columns, rows, connection and the table the
 * source names. A new row goes through AddNew, is filled by Field::setValue, then reaches Update,
 * which either inserts it at once or, under batch locking with no identity to read back, queues it
 * for UpdateBatch. pos_ ranges from -1 to the row count, the two ends where BOF and Eof hold.
 */
#include "Recordset.h"
#include "AppError.h"
#include "BitacoraSql.h"
#include "Connection.h"
#include "Moneda.h"
#include "TiposColumna.h"
#include <QRegularExpression>
#include <QSqlQuery>
#include <utility>

namespace {
[[noreturn]] void sinFilaActual()
{
    throw AppError(AppError::NoCurrentRecord,
                   QStringLiteral("BOF o EOF es verdadero, o el registro actual se eliminó. "
                                  "La operación requiere un registro actual."));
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

// The unnamed int is ignored. When PorFila is set, each row goes to it as it arrives, its third
// argument true only for the first row, and no row is kept, so RecordCount then reports zero.
void Recordset::Open(const QString &source, Connection &cn, int cursorType, int lockType, int,
                     const Reescritura &r)
{
    if (abierto_)
        throw AppError(3705, QStringLiteral("La operación no se permite si el objeto está abierto."));
    QList<Columna> cols;
    QVector<QVector<QVariant>> filas;
    qsizetype leidas = 0;
    cn.lee(source, r, cols, [&](QVector<QVariant> &&fila) {
        if (PorFila)
            PorFila(cols, fila, leidas++ == 0);
        else
            filas.append(std::move(fila));
    });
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
    // An empty tablaBase_ means this source cannot take new rows, which AddNew checks.
    tablaBase_ = tablaDe(source);
    // Position 0 is the first row, or Eof at once when there are no rows.
    pos_ = 0;
    nueva_.reset();
    abierto_ = true;
}

// Calling Close on a closed recordset throws 3704, like any other call. Queued batch rows are
// dropped without being written.
void Recordset::Close()
{
    exigeAbierto();
    abierto_ = false;
    filas_.clear();
    columnas_.clear();
    nueva_.reset();
    pendientes_.clear();
    insercion_.reset();
    sqlInsercion_.clear();
    columnasInsercion_.clear();
    pos_ = 0;
}

// BOF and Eof both hold on an empty set. pos_ reaches -1 only through MovePrevious from the first
// row.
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
    // On an empty set, pos_ stays at 0, which Eof reports.
    pos_ = filas_.isEmpty() ? 0 : filas_.size() - 1;
}

void Recordset::MoveNext()
{
    // MoveNext from the last row is allowed and lands on Eof; a second call throws. MovePrevious
    // mirrors this at BOF.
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

// Matches the trimmed name in any case. A bracketed name that matches no column as written is
// retried with one pair of brackets removed.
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

// While a row is being added, reads see that row rather than the current one and need no current
// row. Columns not yet assigned read as an invalid QVariant.
QVariant Recordset::valor(int indice) const
{
    exigeAbierto();
    if (nueva_)
        return nueva_->at(indice);
    exigeFilaActual();
    return filas_.at(pos_).at(indice);
}

// Only the row started by AddNew can be written. A non-null string for a column with a non-text
// type is trimmed, checked to parse as a currency, number or date, then converted, so " 12.5 " for
// a number column is converted from 12.5. A non-string given to a currency column is converted as
// well.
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
    // The limit counts the characters of the value after conversion, and applies only when the
    // column declares a size.
    if (TiposColumna::esTexto(c.tipo) && c.tamano > 0 && valor.toString().size() > c.tamano)
        throw AppError(AppError::WrongType,
                       QStringLiteral("El valor de la columna %1 supera sus %2 caracteres.")
                           .arg(c.nombre)
                           .arg(c.tamano));
    (*nueva_)[indice] = valor;
    asignados_[indice] = true;
}

// The table is the single name after FROM when it is followed by the end, WHERE or ORDER; a join,
// an alias or a GROUP BY gives no table. Outer brackets, then a leading dbo., are removed, so FROM
// [dbo.T] WHERE x=1 gives T.
QString Recordset::tablaDe(const QString &source)
{
    // Only "SELECT ... FROM table [WHERE/ORDER ...]" can take new rows.
    static const QRegularExpression desde(
        QStringLiteral("\\bFROM\\s+((?:\\[[^\\]]+\\]|[\\w@#$.]+))\\s*(?:$|WHERE\\b|ORDER\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = desde.match(source);
    if (!m.hasMatch())
        return {};
    QString tabla = m.captured(1);
    if (tabla.startsWith(u'['))
        tabla = tabla.mid(1, tabla.size() - 2);
    if (tabla.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive))
        tabla = tabla.mid(4);
    return tabla;
}

// Calling AddNew again discards any row being added without writing it; the new row starts with no
// column assigned.
void Recordset::AddNew()
{
    exigeAbierto();
    if (LockType == Ado::LockReadOnly || tablaBase_.isEmpty())
        throw AppError(3251, QStringLiteral("El conjunto de registros no admite agregar filas."));
    nueva_ = QVector<QVariant>(columnas_.size());
    asignados_ = QVector<bool>(columnas_.size(), false);
}

// Drops the rows read while keeping the columns and the open state.
void Recordset::olvidaFilas()
{
    exigeAbierto();
    filas_.clear();
    pos_ = 0;
}

void Recordset::CancelUpdate()
{
    exigeAbierto();
    nueva_.reset();
}

// An identity column that the new row leaves unassigned needs its generated value read back after
// the insert.
bool Recordset::pideIdentidad() const
{
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].identidad && !asignados_[i])
            return true;
    return false;
}

void Recordset::CancelBatch()
{
    exigeAbierto();
    nueva_.reset();
    pendientes_.clear();
}

// Groups rows from the head of the queue. A group stops at the dialect's per-statement limit, or
// at the first row that assigns a different set of columns. Example: with a limit of 2, rows
// assigning A, A, A, B give inserts of two, one and one rows.
void Recordset::UpdateBatch()
{
    exigeAbierto();
    // A statement at a time, each of rows that give the same columns; what
    // one wrote is no longer kept, so a failure keeps only the rows not
    // written, for the writing to be repeated.
    const qsizetype porSentencia = cn_->dialecto().filasPorInsercion(int(columnas_.size()));
    while (!pendientes_.isEmpty()) {
        qsizetype hasta = 1;
        while (hasta < pendientes_.size() && hasta < porSentencia &&
               pendientes_[hasta].columnas == pendientes_[0].columnas)
            ++hasta;
        QStringList nombres;
        for (int i = 0; i < columnas_.size(); ++i)
            if (pendientes_[0].columnas[i])
                nombres.append(columnas_[i].nombre);
        QVector<QVariantList> valores;
        valores.reserve(hasta);
        for (qsizetype f = 0; f < hasta; ++f)
            valores.append(pendientes_[f].valores);
        cn_->insertaFilas(tablaBase_, nombres, valores);
        pendientes_.remove(0, hasta);
    }
}

void Recordset::Update()
{
    exigeAbierto();
    // Update with no row being added does nothing.
    if (!nueva_)
        return;
    const Dialecto &d = cn_->dialecto();
    QVariantList valores;
    valores.reserve(columnas_.size());
    // Values are taken in column order, and only for assigned columns, to match the ? marks built
    // below.
    for (int i = 0; i < columnas_.size(); ++i)
        if (asignados_[i])
            valores.append(d.valorEnlazado(nueva_->at(i)));
    const bool pideId = pideIdentidad();
    // A queued row is not added to the rows in memory. A row that needs its identity read back is
    // inserted now, even under batch locking.
    if (LockType == Ado::LockBatchOptimistic && !pideId) {
        pendientes_.append({asignados_, std::move(valores)});
        nueva_.reset();
        return;
    }
    // Rows appended one after another with the same columns share one
    // prepared statement.
    if (sqlInsercion_.isEmpty() || columnasInsercion_ != asignados_ || sesionInsercion_ != cn_->sesion()) {
        QStringList nombres, marcas;
        for (int i = 0; i < columnas_.size(); ++i) {
            if (!asignados_[i])
                continue;
            nombres.append(d.nombreCitado(columnas_[i].nombre));
            marcas.append(QStringLiteral("?"));
        }
        // With no column assigned, the row is inserted with DEFAULT VALUES.
        const QString sql = nombres.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d.nombreCitado(tablaBase_))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(d.nombreCitado(tablaBase_), nombres.join(u','), marcas.join(u','));
        insercion_.reset();
        sqlInsercion_.clear();
        columnasInsercion_.clear();
        // The embedded database gets no prepared QSqlQuery: the same text and values go through
        // insertaEmbebida instead.
        if (!cn_->sqlite()) {
            insercion_ = std::make_unique<QSqlQuery>(cn_->baseDatos());
            if (!insercion_->prepare(sql))
                cn_->falloDeConsulta(*insercion_);
        }
        sqlInsercion_ = sql;
        columnasInsercion_ = asignados_;
        sesionInsercion_ = cn_->sesion();
    }
    QVariant idInsertado;
    // The statement text and the bound values are logged before the insert runs.
    BitacoraSql bitacora(sqlInsercion_);
    bitacora.recibida(sqlInsercion_);
    bitacora.valores(valores);
    if (insercion_) {
        QSqlQuery &q = *insercion_;
        for (int i = 0; i < valores.size(); ++i)
            q.bindValue(i, valores[i]);
        if (!q.exec())
            cn_->falloDeConsulta(q);
        // Asking the driver for it costs a statement: only a table with an
        // identity column the row does not give needs it.
        if (pideId)
            idInsertado = q.lastInsertId();
        q.finish();
    } else {
        idInsertado = cn_->insertaEmbebida(sqlInsercion_, valores);
    }
    QVector<QVariant> fila = std::move(*nueva_);
    for (int i = 0; i < columnas_.size(); ++i) {
        if (!columnas_[i].identidad || asignados_[i])
            continue;
        QVariant id = idInsertado;
        // When the insert gave no id, the dialect's own last-identity query is tried, if the
        // dialect has one. If that query fails, the id stays invalid, and the invalid value is
        // what gets converted.
        if (const QString consulta = d.identidadInsertada(); !id.isValid() && !consulta.isEmpty()) {
            QSqlQuery ident(cn_->baseDatos());
            if (ident.exec(consulta) && ident.next())
                id = ident.value(0);
        }
        fila[i] = TiposColumna::convierte(id, columnas_[i].tipo);
    }
    nueva_.reset();
    // The inserted row joins the in-memory rows and becomes the current row.
    filas_.append(std::move(fila));
    pos_ = filas_.size() - 1;
}
