#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "ImprimeQt.h"

// A small embedded database in a temporary folder, dropped with the object.
class BaseDePrueba {
public:
    // Creates the file and runs the script on it (natively). With
    // `conEsquema`, the program's schema (db/schema.sql) runs first.
    explicit BaseDePrueba(const QString &script = {}, bool conEsquema = false);
    QString archivo() const { return archivo_; }
    QString connString() const;
    QString carpeta() const { return dir_.path(); }
    static QString leeArchivoDb(const QString &nombre);
    // The rows a statement reads from an embedded file, each one its
    // fields' texts joined by "|".
    static QStringList filas(const QString &archivo, const QString &sql);

private:
    QTemporaryDir dir_;
    QString archivo_;
};
