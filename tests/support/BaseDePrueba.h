#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "ImprimeQt.h"

class Connection;
class DB_Dll;

// A small database for one test, dropped with the object: an embedded file
// in a temporary folder, or, when the tests run on the server
// (ServidorDePrueba::enUso), a database of its own there.
class BaseDePrueba {
public:
    // Creates the database and runs the script on it (natively on the
    // file; as ServidorDePrueba::guionParaServidor has it on the server).
    // With `conEsquema`, the program's schema (db/schema.sql, on the server
    // db/schema-postgres.sql) runs first.
    explicit BaseDePrueba(const QString &script = {}, bool conEsquema = false);
    // A copy of the demo company (db/demo.sql on the schema), built once
    // per test program on an embedded file, once per run on the server.
    struct Demo {};
    explicit BaseDePrueba(Demo);
    ~BaseDePrueba();
    BaseDePrueba(const BaseDePrueba &) = delete;
    BaseDePrueba &operator=(const BaseDePrueba &) = delete;

    // The embedded file; empty on the server.
    QString archivo() const { return archivo_; }
    // Its name as the suite's command line gives it (@DbName): the file, or
    // the server's database.
    QString nombre() const { return base_.isEmpty() ? archivo_ : base_; }
    QString connString() const;
    QString carpeta() const { return dir_.path(); }
    bool enServidor() const { return !base_.isEmpty(); }
    // Points the access objects at it, as the suite's command line would:
    // their server and database (on the server, the password its users share).
    void apunta(DB_Dll &db) const;
    // Runs a test's script on a connection to it, as the constructor runs
    // its own.
    void ejecutaGuion(Connection &cn, const QString &script) const;
    // The same on a connection of its own, as the database's owner: what a
    // test plants (rows, tables, faults) that the program's users may not
    // write on the server.
    void ejecutaGuion(const QString &script) const;
    // The tests' own login. On the server it has the owner's rights, so a
    // test of the data-access classes or the lookups, where who logs in is
    // incidental, plants and reads through the program's connection what it
    // likes; the demo's users keep the rights the server gives them.
    static QString usuarioDeLasPruebas();
    // Its row in ta_usuarios, which makes it an administrator or not.
    enum class Rol { Administrador, Usuario };
    void registraUsuarioDeLasPruebas(Rol rol) const;
    static QString leeArchivoDb(const QString &nombre);
    // The rows a statement reads, each one its fields' texts joined by "|":
    // from this database, or from an embedded file.
    QStringList filas(const QString &sql) const;
    static QStringList filas(const QString &archivo, const QString &sql);

private:
    static QStringList filasDe(const QString &connString, const QString &sql);

    QTemporaryDir dir_;
    QString archivo_;
    QString base_; // on the server
};
