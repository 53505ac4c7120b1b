/*
 * Cuts the bytes into fixed-length records and reads each field at a fixed offset as Latin-1;
 * busca cleans names with the same depurado as registro, so the name it matched is the tabla it
 * returns.
 */
#include "MascarasConsulta.h"
#include "Utilidades.h"

namespace {
QString campo(QByteArrayView registro, qsizetype desde, qsizetype largo)
{
    return QString::fromLatin1(registro.sliced(desde, largo));
}

// The stored text without its fillers: what the lookup compares and uses.
QString depurado(const QString &texto)
{
    return Utilidades::DepuraTexto(texto, QString(QChar(0)), QString(QChar(255))).trimmed();
}
} // namespace

MascaraConsulta MascarasConsulta::registro(QByteArrayView registro)
{
    return {depurado(campo(registro, 100, 100)), campo(registro, 200, 500), depurado(campo(registro, 700, 500))};
}

std::optional<MascaraConsulta> MascarasConsulta::busca(QByteArrayView datos, const QString &nombre)
{
    const QString buscado = nombre.trimmed();
    // A shorter tail fails this test: 2,500 bytes give records at 0 and 1202, and the last 96
    // bytes are never read.
    for (qsizetype desde = 0; desde + LargoRegistro <= datos.size(); desde += LargoRegistro) {
        const QByteArrayView reg = datos.sliced(desde, LargoRegistro);
        if (depurado(campo(reg, 100, 100)).compare(buscado, Qt::CaseInsensitive) == 0)
            return registro(reg);
    }
    return std::nullopt;
}
