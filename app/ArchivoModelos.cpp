/*
 * Turns stored template lines into CSV bytes and reads such bytes back into checked lines. escribe
 * puts out the title row, then one row per line, with the amount in the file's decimal mark and
 * UTF-8 text behind Csv::marcaUtf8. lee refuses the whole file when Csv reports a failure, when
 * the first row is not the titles, or when nothing follows them. Otherwise one LectorDeFila, built
 * once from the column widths, reads each later row and collects every field error of that row.
 */
#include "ArchivoModelos.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Importe.h"
#include "Texto.h"
#include <algorithm>
#include <optional>

namespace ArchivoModelos {
namespace {
// Field positions in file order; Columnas is their count, and Detalle being last lets lee tell a
// six-field file by `columnas > Detalle`.
enum Columna { Subdiario, Nombre, Secuencia, Cuenta, Lado, Monto, Detalle, Columnas };

// Exact: two decimals, four when the stored amount has them (the screen
// never stores them; a file never rounds them away unseen).
QString textoDeImporte(Moneda m, QChar decimal)
{
    // Two decimals when the last two digits of diezmilesimos are zero, else four: 125000 gives
    // "12.50" while 123456 keeps all four decimals.
    return m.aTexto(m.diezmilesimos() % 100 == 0 ? 2 : 4, decimal);
}

// The width of a column found by name with Texto::iguales; 0 when it is not there, which the
// checks read as no limit.
int ancho(const QHash<QString, int> &anchos, const QString &columna)
{
    for (auto it = anchos.constBegin(); it != anchos.constEnd(); ++it)
        if (Texto::iguales(it.key(), columna))
            return it.value();
    return 0;
}

bool esTitulo(const QVector<Csv::Campo> &campos)
{
    const QStringList titulos = columnas();
    // Seven fields, or six when the detail title is left out; each title is compared trimmed.
    if (campos.size() != titulos.size() && campos.size() != titulos.size() - 1)
        return false;
    for (qsizetype i = 0; i < campos.size(); ++i)
        if (!Texto::iguales(campos[i].texto.trimmed(), titulos[i]))
            return false;
    return true;
}

// Checks one row's fields and takes their values; the errors go to `errores`.
class LectorDeFila {
public:
    LectorDeFila(const QHash<QString, int> &anchos, Csv::Convencion convencion, bool mayusculas)
        : convencion_(convencion), mayusculas_(mayusculas), subdiario_(ancho(anchos, QStringLiteral("TIPO_REG"))),
          nombre_(ancho(anchos, QStringLiteral("NOMBRE"))), cuenta_(ancho(anchos, QStringLiteral("CUENTA"))),
          detalle_(ancho(anchos, QStringLiteral("DETALLE")))
    {
    }

    // Nothing when the row has not the file's number of fields; otherwise
    // the row, refused when any of its fields is.
    std::optional<LineaLeida> lee(const Csv::Registro &r, qsizetype columnas, QVector<Error> &errores)
    {
        // The error count before this row, so `correcta` is false exactly when this row added one.
        const qsizetype antes = errores.size();
        auto error = [&](const QString &mensaje) { errores.append({r.linea, mensaje}); };
        // A row with another number of fields gets one error and is not kept; its fields are not
        // checked at all.
        if (r.campos.size() != columnas) {
            error(Textos::CamposDeLinea.arg(r.campos.size()).arg(columnas));
            return std::nullopt;
        }
        LineaLeida l{r.linea, {}, true};
        AlmacenModelos::LineaArchivo &d = l.datos;
        d.subdiario = texto(r, Subdiario, QStringLiteral("el subdiario"), subdiario_, error, mayusculas_);
        d.nombre = texto(r, Nombre, QStringLiteral("el nombre"), nombre_, error, mayusculas_);
        // Only the name is searched for control characters; the sub-journal and the account are
        // not.
        sinControl(d.nombre, Textos::ElNombre, error);
        d.cuenta = texto(r, Cuenta, QStringLiteral("la cuenta"), cuenta_, error);
        d.secuencia = secuencia(r.campos[Secuencia].texto.trimmed(), error);
        // Upper-cased, so "d" and "h" are taken and stored as "D" and "H".
        d.lado = r.campos[Lado].texto.trimmed().toUpper();
        if (d.lado != QLatin1String("D") && d.lado != QLatin1String("H"))
            error(Textos::LadoInvalido.arg(r.campos[Lado].texto.trimmed()));
        d.importe = importe(r.campos[Monto].texto.trimmed(), error);
        d.detalle = QVariant();
        // The detail is read only when the title row had its column; otherwise it stays null.
        if (columnas > Detalle)
            d.detalle = detalle(r.campos[Detalle], error);
        // A refused row is still returned and kept, marked incorrect.
        l.correcta = errores.size() == antes;
        return l;
    }

private:
    template <typename F>
    static void sinControl(const QString &t, const QString &dato, F &&error)
    {
        const qsizetype i = Texto::primerControl(t);
        if (i >= 0)
            error(Textos::DatoConControl(dato, t, i));
    }

    template <typename F>
    static QString texto(const Csv::Registro &r, int columna, const QString &nombre, int ancho, F &&error,
                         bool mayusculas = false)
    {
        // Capitals apply only when asked, and only the sub-journal and the name ask for them.
        const QString t = mayusculas ? r.campos[columna].texto.trimmed().toUpper() : r.campos[columna].texto.trimmed();
        if (t.isEmpty())
            error(Textos::FaltaDato.arg(nombre));
        else if (ancho > 0 && t.size() > ancho)
            error(Textos::DatoLargo.arg(capital(nombre)).arg(ancho));
        return t;
    }

    static QString capital(const QString &s) { return s.left(1).toUpper() + s.mid(1); }

    template <typename F>
    static int secuencia(const QString &t, F &&error)
    {
        bool ok = false;
        const int n = t.toInt(&ok);
        const bool digitos = !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
        // All three checks must pass: "+5" converts but fails the digit test, while "0" and
        // "40000" fall outside 1 to 32767; each gives an error and 0.
        if (!ok || !digitos || n < 1 || n > 32767) {
            error(Textos::SecuenciaInvalida.arg(t));
            return 0;
        }
        return n;
    }

    template <typename F>
    Moneda importe(const QString &t, F &&error) const
    {
        if (t.isEmpty()) {
            error(Textos::FaltaDato.arg(QStringLiteral("el importe")));
            // An empty amount yields a default Moneda after the error, so the row is marked
            // incorrect.
            return {};
        }
        // As the screen reads what is typed, with the file's marks in place
        // of the locale's.
        Moneda m;
        // The decimal mark comes from the convention that matches the file's own separator, not
        // from the user's locale.
        const Importe::Error e = Importe::lee(t, Importe::marcasDe(convencion_.decimal), m);
        if (e != Importe::Error::Ninguno)
            error(Textos::ImporteDelArchivo.arg(t, Textos::ErrorDeImporte(e)));
        return m;
    }

    template <typename F>
    QVariant detalle(const Csv::Campo &c, F &&error) const
    {
        // Nothing at all is no detail; an empty text between quotes is one.
        if (c.texto.isEmpty() && !c.entrecomillado)
            return QVariant();
        // The detail is neither trimmed nor upper-cased, unlike the other text fields.
        if (detalle_ > 0 && c.texto.size() > detalle_)
            error(Textos::DatoLargo.arg(QStringLiteral("El detalle")).arg(detalle_));
        sinControl(c.texto, QStringLiteral("El detalle"), error);
        // An empty text is returned as an empty string rather than null, so that it stays apart
        // from no detail at all.
        return c.texto.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(c.texto);
    }

    const Csv::Convencion convencion_;
    const bool mayusculas_;
    const int subdiario_, nombre_, cuenta_, detalle_;
};

QString fallaDe(Csv::Falla f)
{
    switch (f) {
    case Csv::Falla::Ninguna: break;
    case Csv::Falla::Vacio: return Textos::ArchivoVacio;
    case Csv::Falla::Binario: return Textos::ArchivoBinario;
    case Csv::Falla::Codificacion: return Textos::ArchivoCodificacion;
    case Csv::Falla::LineaLarga: return Textos::ArchivoLineaLarga;
    case Csv::Falla::Comillas: return Textos::ArchivoComillas;
    }
    // Reached for Ninguna; lee calls this only when the read failed.
    return QString();
}
} // namespace

QStringList columnas()
{
    return {QStringLiteral("Subdiario"), QStringLiteral("Nombre"),  QStringLiteral("Secuencia"),
            QStringLiteral("Cuenta"),    QStringLiteral("Debe/Haber"), QStringLiteral("Importe"),
            QStringLiteral("Detalle")};
}

QByteArray escribe(const QVector<AlmacenModelos::LineaArchivo> &lineas, Csv::Convencion convencion)
{
    const QChar sep = convencion.separador;
    QString texto;
    // Reserves about 64 characters per row, the title row included.
    texto.reserve((lineas.size() + 1) * 64);
    QStringList titulos;
    for (const QString &c : columnas())
        titulos.append(Csv::campo(c, sep));
    texto += Csv::registro(titulos, sep);
    // The third argument tells Csv::campo whether the detail is non-null, so that an empty detail
    // and a missing one are written apart.
    for (const AlmacenModelos::LineaArchivo &l : lineas)
        texto += Csv::registro({Csv::campo(l.subdiario, sep), Csv::campo(l.nombre, sep), QString::number(l.secuencia),
                                Csv::campo(l.cuenta, sep), Csv::campo(l.lado, sep),
                                textoDeImporte(l.importe, convencion.decimal),
                                Csv::campo(l.detalle.toString(), sep, !l.detalle.isNull())},
                               sep);
    return Csv::marcaUtf8() + texto.toUtf8();
}

Lectura lee(const QByteArray &bytes, const QHash<QString, int> &anchos, bool mayusculas)
{
    Lectura l;
    const Csv::Lectura csv = Csv::lee(bytes, MaximoLinea);
    if (csv.falla != Csv::Falla::Ninguna) {
        l.falla = fallaDe(csv.falla);
        l.lineaFallida = csv.linea;
        return l;
    }
    const QStringList titulos = columnas();
    if (!esTitulo(csv.registros.first().campos)) {
        const Csv::Convencion c = Csv::deSeparador(csv.separador);
        // "%1" is left in for the caller to put the file's name in; the titles are shown joined by
        // the file's own separator.
        l.falla = Textos::ArchivoSinColumnas.arg(QStringLiteral("%1"), titulos.join(c.separador));
        return l;
    }
    if (csv.registros.size() == 1) {
        l.falla = Textos::ArchivoSinLineas;
        return l;
    }
    LectorDeFila lector(anchos, Csv::deSeparador(csv.separador), mayusculas);
    // The title row's field count, six or seven, is the count every other row must have.
    const qsizetype columnasDelArchivo = csv.registros.first().campos.size();
    l.lineas.reserve(csv.registros.size() - 1);
    // Starts at 1 to pass over the title row.
    for (qsizetype i = 1; i < csv.registros.size(); ++i)
        if (std::optional<LineaLeida> leida = lector.lee(csv.registros[i], columnasDelArchivo, l.errores))
            l.lineas.append(std::move(*leida));
    return l;
}
} // namespace ArchivoModelos
