#pragma once
// The demo company in a file of a benchmark's own, with the benchmark's
// rows added, and the session of the suite's user on it.
#include "Connection.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "QLStuffContable.h"
#include "ScriptedDialogs.h"
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

struct BaseDeBench {
    QTemporaryDir dir;
    QString archivo;
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    Contable contable{db.gCnn};
    std::unique_ptr<QLStuffContable> sesion;

    // `filas`: a script run after the schema and the demo company.
    explicit BaseDeBench(const QString &filas)
    {
        archivo = dir.filePath("bench.db");
        Connection::CreaArchivoEmbebido(archivo);
        {
            Connection cn;
            cn.Open("Provider=SQLITE;Data Source=" + archivo + ";");
            cn.EjecutaScriptEmbebido(leeDb("schema.sql"));
            cn.EjecutaScriptEmbebido(leeDb("demo.sql"));
            cn.EjecutaScriptEmbebido(filas);
        }
        const QString linea = "@Server=SQLITE;@DbName=" + archivo + ";@Usuario=admin;@UsuarioLogeado=admin;";
        sesion = std::make_unique<QLStuffContable>(db, contable,
                                                   QLStuffContable::Proceso{linea, dir.path(), "asientos-modelo", {}});
    }

    // The session started, as the screen's load starts it.
    void iniciaSesion()
    {
        if (!sesion->IniciaSesion())
            throw std::runtime_error("la sesión no se abrió");
    }

    static QString leeDb(const char *nombre)
    {
        QFile f(QStringLiteral(ASIENTOS_DB_DIR) + u'/' + QLatin1String(nombre));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
};
