#pragma once
#include <QByteArray>
#include <QDate>

// A date (and time) read from the texts statements write:
// 'yyyy-mm-dd[( |T)hh:mm[:ss[.fff]]]' or 'dd/mm/yyyy[ hh:mm[:ss[.fff]]]'.
struct FechaTexto {
    int anio = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0, milis = 0;

    qint64 clave() const
    {
        return ((((qint64(anio) * 13 + mes) * 32 + dia) * 24 + hora) * 60 + minuto) * 60000
            + segundo * 1000 + milis;
    }
    QDate fecha() const { return QDate(anio, mes, dia); }

    // Blanks around ignored; only real calendar dates count.
    static bool lee(const unsigned char *p, int n, FechaTexto &f);
    // 'yyyy-mm-dd hh:mm:ss[.fff]'.
    QByteArray textoIso() const;
    // The order of collation FECHA: dates by date, before any other text,
    // other texts as ES_CI.
    static int compara(const unsigned char *a, int na, const unsigned char *b, int nb);
};
