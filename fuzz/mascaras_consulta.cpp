// The lookup-mask reader over any bytes: only whole records are read, a
// record found is the one asked for, and its fields keep their sizes and
// lose their fillers.
#include "MascarasConsulta.h"
#include "Propiedades.h"

#include <QByteArrayView>

using namespace Propiedades;

namespace {
void revisaCampos(const MascaraConsulta &m)
{
    exige(m.tabla.size() <= 100 && m.filtro.size() <= 500, "campo más largo que su lugar", m.tabla);
    exige(m.columnas.size() == 500, "columnas de otro largo", m.columnas);
    for (const QString &limpio : {m.tabla, m.filtro})
        exige(!limpio.contains(QChar(0)) && !limpio.contains(QChar(255)) && limpio == limpio.trimmed(),
              "relleno que quedó en un campo", limpio);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QByteArrayView archivo(reinterpret_cast<const char *>(datos), qsizetype(n));
    const qsizetype enteros = archivo.size() / MascarasConsulta::LargoRegistro;

    // The names the suite asks for, and the name of each whole record.
    QStringList nombres = {QStringLiteral("MA_CUENTAS"), QStringLiteral("ma_subdiarios"), QString()};
    for (qsizetype i = 0; i < enteros && i < 8; ++i) {
        const MascaraConsulta m =
            MascarasConsulta::registro(archivo.sliced(i * MascarasConsulta::LargoRegistro, MascarasConsulta::LargoRegistro));
        revisaCampos(m);
        nombres << m.tabla;
    }
    for (const QString &nombre : nombres) {
        const std::optional<MascaraConsulta> m = MascarasConsulta::busca(archivo, nombre);
        exige(enteros > 0 || !m, "máscara leída de un registro incompleto", nombre);
        if (!m)
            continue;
        exige(m->tabla.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0, "máscara de otra tabla", m->tabla);
        revisaCampos(*m);
    }
    return 0;
}
