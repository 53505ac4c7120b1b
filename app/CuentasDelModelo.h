#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class DB_Dll;
class Recordset;

// Descriptions and check digits of the accounts the template on the screen
// names. A template of a thousand lines is read in a few statements rather
// than three lookups a line; what was read is kept until the screen is
// reset, so redrawing a line asks the database nothing.
class CuentasDelModelo {
public:
    struct Datos {
        bool existe = false;
        QString descripcion;
        QString dv;
    };

    explicit CuentasDelModelo(DB_Dll &db) : db_(db) {}

    void olvida() { datos_.clear(); }
    // Reads the accounts of these codes (trimmed) not yet known. Answers
    // false when a reading failed (it was reported).
    bool carga(const QStringList &codigos);
    // The account's row, as found by a lookup of the screen.
    void recuerda(Recordset &rs);
    // What is known of the account, reading it when it is not known yet.
    const Datos &de(const QString &codigo);

private:
    static QString clave(const QString &codigo) { return codigo.trimmed().toCaseFolded(); }
    static QString claveDeFila(Recordset &rs);
    static Datos datosDeFila(Recordset &rs);
    bool leeFilas(const QString &sql, const QStringList &pedidas);

    DB_Dll &db_;
    QHash<QString, Datos> datos_;
};
