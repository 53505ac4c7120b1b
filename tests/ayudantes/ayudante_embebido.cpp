// asientos-prueba-ayudante: a second user of an embedded database, for the
// tests that need two processes on one file. It reads one command a line
// from its input and answers "ok" or "error <description>" on its output:
//   abre <connection text> | espera <seconds> | inicia | ejecuta <statement>
//   | confirma | deshace | sal
#include "AppError.h"
#include "Connection.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its drivers through it
    Connection cn;
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QString texto = QString::fromStdString(linea);
        const QString orden = texto.section(u' ', 0, 0);
        const QString resto = texto.section(u' ', 1);
        try {
            long n = 0;
            if (orden == QLatin1String("abre"))
                cn.Open(resto);
            else if (orden == QLatin1String("espera"))
                cn.CommandTimeout = resto.toInt();
            else if (orden == QLatin1String("inicia"))
                cn.BeginTrans();
            else if (orden == QLatin1String("ejecuta"))
                cn.Execute(resto, n);
            else if (orden == QLatin1String("confirma"))
                cn.CommitTrans();
            else if (orden == QLatin1String("deshace"))
                cn.RollbackTrans();
            else if (orden == QLatin1String("sal"))
                return 0;
            std::printf("ok\n");
        } catch (const AppError &e) {
            std::printf("error %s\n", qUtf8Printable(e.Description));
        }
        std::fflush(stdout);
    }
    return 0;
}
