#pragma once
#include <QHash>
#include <QString>
#include <QStringList>

class DB_Dll;
class Recordset;

// Descriptions and check digits of the accounts the template on the screen
// names. A template of a thousand lines is read in a few statements rather
// than three lookups a line (on a server each statement is a round trip);
// what was read is kept until the screen is reset, so redrawing a line
// asks the database nothing.
class CuentasDelModelo {
public:
    struct Datos {
        bool existe = false;
        QString descripcion;
        QString dv;
        bool imputable = false; // entries may name it: a summary account may not
    };

    // What is read: for the screen, each account's description and check
    // digit, many accounts a statement; for a save's check, inside its
    // transaction, only whether each account exists, whether it may be
    // posted to, and its check digit.
    enum class Lectura { Pantalla, Comprobacion };

    explicit CuentasDelModelo(DB_Dll &db, Lectura lectura = Lectura::Pantalla)
        : db_(db), conDescripcion_(lectura == Lectura::Pantalla)
    {
    }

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
    // The columns a reading takes, found once: the description may be missing (-1).
    struct Columnas {
        explicit Columnas(Recordset &rs);
        int codigo, dv, imputable, descripcion;
    };
    static QString claveDeFila(Recordset &rs, const Columnas &c);
    static Datos datosDeFila(Recordset &rs, const Columnas &c);
    // An account found, from its check digit, IMPUTABLE and description as read.
    static Datos hallada(const QVariant &dv, const QVariant &imputable, const QVariant &descripcion);
    // The accounts of these codes, many in a statement with lists: the
    // columns read are columnas(), what a row gives is datosDeFila().
    bool leePorListas(const QStringList &codigos);
    bool leeFilas(const QString &sql, const QStringList &pedidas);
    QString columnas() const;

    DB_Dll &db_;
    const bool conDescripcion_;
    QHash<QString, Datos> datos_;
};
