#pragma once
// Files the export writes and the import reads, and the file dialog
// answered as a user answers it.
#include "AlAbrirse.h"
#include <QDialog>
#include <QFile>
#include <functional>

// Types the file's path in the file dialog, then Enter.
inline std::function<void(QDialog &)> eligeArchivo(const QString &ruta)
{
    return [ruta](QDialog &v) {
        Teclea(v, ruta);
        Tecla(v, Qt::Key_Return);
    };
}

inline QByteArray contenidoDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escribeArchivo(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("no se pudo escribir el archivo de prueba");
}
