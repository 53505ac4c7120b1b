#pragma once
#include <QString>

// The demo company of the embedded database (Distribuidora Modelo S.A.):
// the schema and demo.sql, both carried inside the program, run on a new
// file. The demo tool and the first start without the suite make it here.
class BaseDemo {
public:
    struct Contenido {
        long cuentas = 0;
        long subdiarios = 0;
        long modelos = 0;
    };

    // Creates `archivo`, which must not exist, with the demo company, all or
    // nothing: a failure removes the file and is thrown as AppError. With
    // `administrador`, that user name becomes one of the company's
    // administrators, with the tasks of the demo's "admin".
    static Contenido Crea(const QString &archivo, const QString &administrador = {});

    // The same company on a PostgreSQL server: `connServidor` reaches the
    // server (its Database is one that exists, such as "postgres"), and
    // `base` is dropped when present and made again with the schema and
    // the demo, all or nothing. Throws AppError.
    static Contenido CreaEnServidor(const QString &connServidor, const QString &base);
};
