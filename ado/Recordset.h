#pragma once
#include "Ado.h"
#include "Columna.h"
#include "Reescritura.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

class Connection;
class Recordset;

// A column of the current row (or of the row being added).
class Field {
public:
    Field(Recordset *rs, int indice) : rs_(rs), indice_(indice) {}
    QString Name() const;
    QVariant Value() const;           // null QVariant for a null value
    void setValue(const QVariant &v); // only while a row is being added
    int Type() const;
    long DefinedSize() const;
    int indice() const { return indice_; }

private:
    Recordset *rs_;
    int indice_;
};

// A client-side result set: every row is read when it opens. Opened with
// a lock type other than read-only over a one-table statement, AddNew and
// Update append a row to that table and read back its identity column.
// Opened with LockBatchOptimistic, Update keeps the row and UpdateBatch
// writes those kept all together (a server gets them in a statement or
// two); they are not kept as the set's rows afterwards, and a table with an
// identity column the rows do not give still writes each row at Update.
class Recordset {
public:
    Recordset();
    ~Recordset();

    int CursorType = Ado::OpenForwardOnly;
    int LockType = Ado::LockReadOnly;
    // When set, Open hands each row to it as the row is read instead of
    // keeping it: for a reader that stores the rows its own, smaller way
    // (the lookup list). The result set then opens with no rows. `primera`
    // marks the first row of each reading: an Open that is repeated after
    // a failure starts again from there.
    std::function<void(const QList<Columna> &columnas, const QVector<QVariant> &fila, bool primera)> PorFila;

    // The connection rewrites the statement on its way (see Connection);
    // `r` says what the caller wants less of.
    void Open(const QString &source, Connection &cn, int cursorType = Ado::OpenForwardOnly,
              int lockType = Ado::LockReadOnly, int options = -1, const Reescritura &r = {});
    void Close();
    int State() const { return abierto_ ? Ado::StateOpen : Ado::StateClosed; }
    QString Source() const { return source_; }
    Connection *ActiveConnection() const { return cn_; }

    bool BOF() const;
    bool Eof() const;
    long RecordCount() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    int FieldCount() const { return int(columnas_.size()); }
    // By name, letter case ignored; AppError 3265 when there is none.
    Field Fields(const QString &nombre);
    Field Fields(int indice);
    const QList<Columna> &columnas() const { return columnas_; }
    int indiceDe(const QString &nombre) const; // -1 when missing
    // All rows at once, from the first.
    const QVector<QVector<QVariant>> &GetRows() const { return filas_; }

    void AddNew();
    void Update();
    void CancelUpdate();
    // The rows kept by Update in batch mode written, or dropped. After a
    // failure only the rows not written are kept.
    void UpdateBatch();
    void CancelBatch();
    qsizetype pendientes() const { return pendientes_.size(); }
    bool agregando() const { return nueva_.has_value(); }
    // The rows read and added so far are let go; the set stays open and
    // takes new rows as before. One kept open only to add rows would
    // otherwise hold every row it ever added.
    void olvidaFilas();

    // Filled by Connection::OpenSchema and by the opening itself.
    void cargaDirecta(const QList<Columna> &columnas, QVector<QVector<QVariant>> filas,
                      Connection *cn, const QString &source);

private:
    friend class Field;
    QVariant valor(int indice) const;
    void asigna(int indice, const QVariant &v);
    void exigeFilaActual() const;
    void exigeAbierto() const;
    // The table a query of one table reads, where rows can be added.
    static QString tablaDe(const QString &source);

    bool abierto_ = false;
    Connection *cn_ = nullptr;
    QString source_;
    QString tablaBase_;
    QList<Columna> columnas_;
    QVector<QVector<QVariant>> filas_;
    long pos_ = 0;                // 0-based; -1 = BOF, size = EOF
    std::optional<QVector<QVariant>> nueva_;
    QString sqlInsercion_;                       // the last INSERT
    quint64 sesionInsercion_ = 0;                // the connection's session it was prepared in
    std::unique_ptr<class QSqlQuery> insercion_; // it prepared, but on the embedded database
    QVector<bool> columnasInsercion_;            // the columns it names
    QVector<bool> asignados_;
    // Rows kept for UpdateBatch: the columns each gives, and their values.
    struct Pendiente {
        QVector<bool> columnas;
        QVariantList valores;
    };
    QVector<Pendiente> pendientes_;
    bool pideIdentidad() const; // a row that does not give the table's identity
};
