#pragma once
#include "AlAbrirse.h"
#include "BaseDePrueba.h"
#include "ImprimeQt.h"
#include "DB_Dll.h"
#include "Lib_ClsCons3.h"
#include "ScriptedDialogs.h"
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>

// A copy of the demo company for one test, connected as the tests' own
// login made an administrator (it plants what it likes on the server), with
// scripted message boxes; the lookup files of db/ are copied to a folder
// of the test's own, which stands for the program's folder.
class DemoConsultas {
public:
    explicit DemoConsultas(const QString &script = {});

    QString Cfg(const QString &clave);
    // A lookup request as the start-up leaves it.
    std::unique_ptr<Lib_ClsCons3> Consulta();
    // Runs statements on the database natively (fixtures).
    void Ejecuta(const QString &script);
    int Filas(const QString &sql);
    QString Carpeta() const { return dir_.path(); }

    QTemporaryDir dir_;
    BaseDePrueba base_{BaseDePrueba::Demo{}};
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
};

// A ConsultaSearch call with the text arguments given and no collection.
struct Pedido {
    QString sql;
    std::optional<QStringList> campos;
    QString clave, campoBusqueda, where, sentenciaOpcional;
    bool arbol = false;
    QString valoresDefault;
    void Hace(Lib_ClsCons3 &c) { c.ConsultaSearch(sql, campos, clave, campoBusqueda, where, sentenciaOpcional, arbol, valoresDefault); }
};

