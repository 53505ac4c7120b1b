#pragma once
#include <QString>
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

private:
    QTemporaryDir dir_;
    QString archivo_;
};
