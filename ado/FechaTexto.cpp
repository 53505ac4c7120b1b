/*
 * Parses the two date texts that statements write and orders texts under the FECHA collation. lee
 * trims blanks and picks the ISO or day/month/year form from the first number's digit count and
 * the separator after it. It checks the calendar date with QDate, then reads an optional time.
 * compara turns two valid dates into clave() numbers, and textoIso writes a parsed value back in
 * ISO form.
 */
#include "FechaTexto.h"
#include "OrdenEsCi.h"
#include "TextoUtf8.h"

#include <cstdio>

using TextoUtf8::sinBlancosFinales;

namespace {

// Reads between `min` and `max` digits at p[i].
bool leeNumero(const unsigned char *p, int n, int &i, int min, int max, int &valor)
{
    int k = 0;
    valor = 0;
    while (i < n && k < max && p[i] >= '0' && p[i] <= '9') {
        valor = valor * 10 + (p[i] - '0');
        ++i;
        ++k;
    }
    // This fails when fewer than min digits were read or when more digits follow, so '12345' is
    // never taken as a four-digit year.
    return k >= min && !(i < n && p[i] >= '0' && p[i] <= '9');
}

bool esperaSigno(const unsigned char *p, int n, int &i, char signo)
{
    if (i < n && p[i] == signo) {
        ++i;
        return true;
    }
    return false;
}

} // namespace

bool FechaTexto::lee(const unsigned char *p, int n, FechaTexto &f)
{
    int i = 0;
    while (i < n && p[i] == ' ')
        ++i;
    n = sinBlancosFinales(p, n);
    // Eight characters is the shortest full date, as in '2024-1-1' or '1/1/2024'.
    if (n - i < 8)
        return false;
    f = FechaTexto();
    int a, b, c;
    const int inicio = i;
    if (!leeNumero(p, n, i, 1, 4, a))
        return false;
    const int digitos = i - inicio;
    // Four digits and then '-' read as year-month-day, and one or two digits and then '/' read as
    // day/month/year. A mixed form such as '2024/01/05' fails both tests.
    if (digitos == 4 && i < n && p[i] == '-') {
        ++i;
        if (!leeNumero(p, n, i, 1, 2, b) || !esperaSigno(p, n, i, '-') || !leeNumero(p, n, i, 1, 2, c))
            return false;
        f.anio = a;
        f.mes = b;
        f.dia = c;
    } else if (digitos <= 2 && i < n && p[i] == '/') {
        ++i;
        if (!leeNumero(p, n, i, 1, 2, b) || !esperaSigno(p, n, i, '/') || !leeNumero(p, n, i, 4, 4, c))
            return false;
        f.dia = a;
        f.mes = b;
        f.anio = c;
    } else {
        return false;
    }
    if (f.anio < 1 || !QDate::isValid(f.anio, f.mes, f.dia))
        return false;
    if (i == n)
        return true;
    if (p[i] != ' ' && p[i] != 'T')
        return false;
    ++i;
    while (i < n && p[i] == ' ')
        ++i;
    if (!leeNumero(p, n, i, 1, 2, f.hora) || !esperaSigno(p, n, i, ':')
        || !leeNumero(p, n, i, 2, 2, f.minuto))
        return false;
    if (esperaSigno(p, n, i, ':')) {
        if (!leeNumero(p, n, i, 2, 2, f.segundo))
            return false;
        if (esperaSigno(p, n, i, '.')) {
            int k = 0;
            while (i < n && p[i] >= '0' && p[i] <= '9') {
                // Digits past the third are read but dropped, and fewer digits are scaled up: '.5'
                // gives 500 and '.12345' gives 123.
                if (k < 3)
                    f.milis = f.milis * 10 + (p[i] - '0');
                ++k;
                ++i;
            }
            if (k == 0)
                return false;
            for (; k < 3; ++k)
                f.milis *= 10;
        }
    }
    // Any text left after the time fails. Hour 24 and minute or second 60 are refused even though
    // their digit counts were accepted.
    return i == n && f.hora < 24 && f.minuto < 60 && f.segundo < 60;
}

int FechaTexto::compara(const unsigned char *pa, int na, const unsigned char *pb, int nb)
{
    FechaTexto fa, fb;
    const bool esA = lee(pa, na, fa);
    const bool esB = lee(pb, nb, fb);
    if (esA && esB) {
        const qint64 ka = fa.clave(), kb = fb.clave();
        return ka < kb ? -1 : (ka > kb ? 1 : 0);
    }
    if (esA != esB)
        return esA ? -1 : 1;
    return OrdenEsCi::compara(pa, na, pb, nb);
}

QByteArray FechaTexto::textoIso() const
{
    const FechaTexto &f = *this;
    char buf[32];
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.anio, f.mes, f.dia,
                          f.hora, f.minuto, f.segundo);
    // Milliseconds are written only when they are not zero, so a time of 12:00:00.000 prints as
    // '... 12:00:00'.
    if (f.milis)
        n += std::snprintf(buf + n, sizeof buf - n, ".%03d", f.milis);
    return QByteArray(buf, n);
}
