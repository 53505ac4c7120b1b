// The quoting helper and the literal masking: a quoted value always reads
// back as itself, masking and restoring give the statement back.
#include "Propiedades.h"

using namespace Propiedades;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QString entrada = texto(datos, n);

    // Whatever the value, quoted it is one literal worth the value (valid Unicode).
    const QString limpio = SqlLiteral::unicodeValido(entrada);
    exige(QStringView(limpio).isValidUtf16(), "unicodeValido deja un surrogado suelto", entrada);
    const QString sentencia = "SELECT * FROM T WHERE A = '" + SqlLiteral::escapa(entrada) + "' AND B = 1";
    const SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sentencia);
    exige(m.literales.size() == 1 || (limpio.isEmpty() && m.literales.isEmpty()), "el valor no es un literal",
          sentencia);
    if (!limpio.isEmpty())
        exige(SqlLiteral::valorDe(m.literales[0]) == limpio, "el literal no dice el valor", sentencia);
    exige(m.codigo.endsWith(QLatin1String("' AND B = 1")), "el literal termina en otro lado", m.codigo);

    // Any statement: masked and restored, it is itself; the code's literals
    // are placeholders, each found where it stands.
    try {
        const SqlLiteral::Enmascarado e = SqlLiteral::enmascara(entrada);
        exige(SqlLiteral::restaura(e.codigo, e.literales) == entrada, "restaura no devuelve la sentencia", entrada);
        // Comments and names kept aside come back the same way; without
        // its comments the code keeps every literal.
        SqlLiteral::Enmascarado aparte = e;
        SqlLiteral::apartaComentarios(aparte);
        SqlLiteral::apartaNombres(aparte);
        exige(SqlLiteral::restaura(aparte.codigo, aparte.literales) == entrada, "lo apartado no vuelve", entrada);
        const QString sin = SqlLiteral::sinComentarios(e.codigo);
        exige(sin.count(QChar(0xE000)) == e.codigo.count(QChar(0xE000)), "sinComentarios quita literales", entrada);
        qsizetype k = -1;
        for (qsizetype p = SqlLiteral::proximoLiteral(e.codigo, 0, k); p >= 0;
             p = SqlLiteral::proximoLiteral(e.codigo, p + 1, k))
            exige(k >= 0 && k < e.literales.size(), "marcador fuera de la lista", entrada);
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
    }
    return 0;
}
