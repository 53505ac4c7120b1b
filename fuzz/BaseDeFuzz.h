#pragma once
// An in-memory embedded database with the program's schema and dialect,
// made once per fuzzing process.
#include "DialectoEmbebido.h"
#include "EsquemaEmbebido.h"

#include <QFile>

#include <sqlite3.h>

class BaseDeFuzz {
public:
    static BaseDeFuzz &una()
    {
        static BaseDeFuzz base;
        return base;
    }
    sqlite3 *db() const { return db_; }
    const EsquemaEmbebido &esquema() const { return esquema_; }

private:
    BaseDeFuzz()
    {
        sqlite3_open(":memory:", &db_);
        DialectoEmbebido::registra(db_);
        QFile f(QStringLiteral(ASIENTOS_DB_DIR "/schema.sql"));
        f.open(QIODevice::ReadOnly);
        sqlite3_exec(db_, f.readAll().constData(), nullptr, nullptr, nullptr);
        esquema_ = EsquemaEmbebido::lee(db_);
    }
    sqlite3 *db_ = nullptr;
    EsquemaEmbebido esquema_;
};
