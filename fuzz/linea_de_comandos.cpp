// The command-line reader: a key's value never holds "=", never carries
// blanks at its ends, and comes from the text after the key.
#include "Propiedades.h"
#include "QLStuffContable.h"

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QString linea = texto(datos, n);
    for (const char *clave : {"@ParametroAdicional", "@Menu", "@Server", "@DbName", "@Usuario", "@Password",
                              "@UsuarioLogeado", "@Caja"}) {
        const QString valor = QLStuffContable::ValorDeClave(linea, QString::fromLatin1(clave));
        exige(!valor.contains(u'='), "valor con =", linea);
        exige(valor == valor.trimmed(), "valor sin recortar", linea);
        exige(!valor.contains(u';'), "valor con ;", linea);
        QString sinIguales = linea;
        sinIguales.remove(u'=');
        exige(valor.isEmpty() || sinIguales.contains(valor, Qt::CaseSensitive), "valor que no está en la línea", linea);
    }
    return 0;
}
