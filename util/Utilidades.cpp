/*
 * Gathers the suite's shared helpers around one Dialogs reference and an optional recorder for
 * failures. The three number readers share leePrefijo, which reduces a text to a sign, integer
 * digits and decimal digits. Each reader then rebuilds a C-form number from those parts and throws
 * AppError 6 through desborda when the number does not fit. Values are written back as text with
 * the locale's decimal separator. A single file-wide flag tracks the wait cursor.
 */
#include "Utilidades.h"
#include "Dialecto.h"
#include "Dialogs.h"
#include "Texto.h"
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QTime>
#include <charconv>
#include <limits>

namespace {

// The numeric prefix of a text, split in its parts (digits only).
struct Prefijo {
    bool negativo = false;
    QString entero;
    QString decimales;
    bool vacio() const { return entero.isEmpty() && decimales.isEmpty(); }
};

// Reading stops at the first character that does not fit, and the rest is ignored. With a comma
// separator, " -12,5x" yields negative, entero "12" and decimales "5". A lone sign, or no digits
// at all, gives an empty prefix.
Prefijo leePrefijo(const QString &texto)
{
    Prefijo p;
    const QString separador = QLocale().decimalPoint();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && texto[i].isSpace())
        ++i;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+'))
        p.negativo = texto[i++] == u'-';
    // Only ASCII digits: a number typed or stored by the suite.
    auto esDigito = [](QChar c) { return c >= u'0' && c <= u'9'; };
    while (i < n && esDigito(texto[i]))
        p.entero += texto[i++];
    bool hayDecimales = false;
    // A point is always taken as the decimal mark, even when the locale uses another one. The
    // locale's separator is skipped by its full length.
    if (i < n && texto[i] == u'.') {
        hayDecimales = true;
        ++i;
    } else if (!separador.isEmpty() && QStringView(texto).mid(i).startsWith(separador)) {
        hayDecimales = true;
        i += separador.size();
    }
    if (hayDecimales)
        while (i < n && esDigito(texto[i]))
            p.decimales += texto[i++];
    return p;
}

[[noreturn]] void desborda(const QString &texto)
{
    throw AppError(Utilidades::Desbordamiento,
                   QStringLiteral("Desbordamiento al convertir \"%1\" en número").arg(texto.left(60)));
}

template <typename T> QString decimalPlano(T valor)
{
    // Fixed notation, the shortest digits that give the value back.
    char buffer[400];
    // When to_chars reports an error, the value falls back to QString::number, whose output may
    // use an exponent.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, valor, std::chars_format::fixed);
    if (r.ec != std::errc())
        return QString::number(double(valor));
    QString s = QString::fromLatin1(buffer, r.ptr - buffer);
    s.replace(u'.', QLocale().decimalPoint());
    return s;
}

QString reemplazaSinCaso(const QString &texto, const QString &buscar, const QString &poner)
{
    if (buscar.isEmpty())
        return texto;
    QString r = texto;
    r.replace(buscar, poner, Qt::CaseInsensitive);
    return r;
}

// The wait cursor belongs to the application; so does whether we put it up.
bool esperaActiva = false;

} // namespace

Utilidades::Utilidades(Dialogs &dialogs) : dialogs_(dialogs) {}

// Blanks around the routine and the description are dropped. A blank routine gives the plain title
// "Error" and no routine line.
int Utilidades::MuestraError(const AppError &error, const QString &rutina, Anotar anotar)
{
    QString texto = QStringLiteral("Se ha producido el error N° %1:\n%2")
                        .arg(error.Number)
                        .arg(error.Description.trimmed());
    if (!rutina.trimmed().isEmpty())
        texto += QStringLiteral("\n\nRutina: %1").arg(rutina.trimmed());
    const QString titulo = rutina.trimmed().isEmpty()
                               ? QStringLiteral("Error")
                               : QStringLiteral("Error en %1").arg(rutina.trimmed());
    const int respuesta = dialogs_.MsgBox(texto, Msg::AbortRetryIgnore | Msg::Critical, titulo);
    // With no recorder set, nothing is recorded. Otherwise an Ignore answer, or any answer under
    // Anotar::Siempre, is recorded with the number, the description and the button pressed.
    if (anotador_ && (anotar == Anotar::Siempre || respuesta == Msg::Ignore))
        anotador_(rutina.trimmed(), QStringLiteral("(%1) %2").arg(error.Number).arg(error.Description.trimmed()),
                  respuesta);
    return respuesta;
}

QString Utilidades::ValorTexto(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    const int tipo = valor.userType();
    // Moneda is tested before the switch. Its plain text uses a point, which is swapped here for
    // the locale's separator.
    if (tipo == qMetaTypeId<Moneda>()) {
        QString s = valor.value<Moneda>().aTextoPlano();
        s.replace(u'.', QLocale().decimalPoint());
        return s;
    }
    switch (tipo) {
    case QMetaType::Double:
        return decimalPlano(valor.toDouble());
    case QMetaType::Float:
        return decimalPlano(valor.toFloat());
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = valor.toDateTime();
        if (!dt.isValid())
            return {};
        // A date-time at exactly midnight is shown as a date alone.
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    default:
        return valor.toString();
    }
}

bool Utilidades::EsNulo(const QString &texto)
{
    for (QChar c : texto)
        if (c.unicode() != 0)
            return false;
    return true;
}

QString Utilidades::DepuraTexto(const QString &texto, const QString &caracter1,
                                const QString &caracter2)
{
    QString r = texto;
    if (!caracter1.isEmpty())
        r.remove(caracter1, Qt::CaseSensitive);
    if (!caracter2.isEmpty())
        r.remove(caracter2, Qt::CaseSensitive);
    return r;
}

QString Utilidades::CambiaCaracter(const QString &texto, const QString &buscar, const QString &poner)
{
    return reemplazaSinCaso(texto, buscar, poner);
}

QString Utilidades::ReemplazaTexto(const QString &texto, const QString &buscar, const QString &poner)
{
    return reemplazaSinCaso(texto, buscar, poner);
}

QString Utilidades::AjustaAncho(const QString &texto, int ancho)
{
    // A negative width, which is the default, leaves the text alone. A width of zero turns any
    // text into an empty one.
    if (texto.isEmpty() || ancho < 0)
        return texto;
    if (texto.size() >= ancho)
        return texto.left(ancho);
    return texto + QString(ancho - texto.size(), u' ');
}

QString Utilidades::CortaTexto(const QString &texto, int n)
{
    return n <= 0 ? QString() : texto.left(n);
}

Moneda Utilidades::ValorNumero(const QString &texto)
{
    const Prefijo p = leePrefijo(texto);
    // Missing integer digits become 0, so ".5" is passed on as "0.5". A failed Moneda::deTexto is
    // reported as overflow.
    if (p.vacio())
        return Moneda();
    QString plano = p.negativo ? QStringLiteral("-") : QString();
    plano += p.entero.isEmpty() ? QStringLiteral("0") : p.entero;
    if (!p.decimales.isEmpty())
        plano += u'.' + p.decimales;
    const auto m = Moneda::deTexto(plano);
    if (!m)
        desborda(texto);
    return *m;
}

double Utilidades::ValorNumeroDoble(const QString &texto)
{
    const Prefijo p = leePrefijo(texto);
    if (p.vacio())
        return 0.0;
    QString plano = p.entero.isEmpty() ? QStringLiteral("0") : p.entero;
    if (!p.decimales.isEmpty())
        plano += u'.' + p.decimales;
    const double v = plano.toDouble(); // C form, whatever the locale
    // The sign is applied after parsing, so "-0" yields negative zero.
    return p.negativo ? -v : v;
}

qint32 Utilidades::ValorEntero(const QString &texto)
{
    const Prefijo p = leePrefijo(texto);
    // The magnitude may reach 2147483648, one past qint32's maximum, so that "-2147483648" still
    // fits once the sign is applied. The final range check throws for the positive case.
    qint64 entero = 0;
    for (QChar c : p.entero) {
        entero = entero * 10 + (c.unicode() - u'0');
        if (entero > qint64(std::numeric_limits<qint32>::max()) + 1)
            desborda(texto);
    }
    // Halves go to the even neighbour; anything past the half goes up.
    if (!p.decimales.isEmpty()) {
        // For example, "2.5" stays 2, "3.5" becomes 4, and "2.51" becomes 3 because the later
        // digits are not all zero. Rounding acts on the magnitude before the sign, so "-2.6" gives
        // -3.
        const int primero = p.decimales[0].unicode() - u'0';
        bool restoNoCero = false;
        for (qsizetype k = 1; k < p.decimales.size(); ++k)
            restoNoCero = restoNoCero || p.decimales[k] != u'0';
        if (primero > 5 || (primero == 5 && (restoNoCero || entero % 2 == 1)))
            ++entero;
    }
    if (p.negativo)
        entero = -entero;
    if (entero > std::numeric_limits<qint32>::max() || entero < std::numeric_limits<qint32>::min())
        desborda(texto);
    return qint32(entero);
}

int Utilidades::CuentaPalabras(const QString &texto)
{
    return Texto::cuentaPalabras(texto);
}

QString Utilidades::FechaSQL(const QDate &fecha, const Dialecto &dialecto)
{
    // An invalid date is passed on as a default QDateTime, leaving the dialect to write it. A
    // valid date is taken at midnight.
    return dialecto.literalDeFecha(fecha.isValid() ? QDateTime(fecha, QTime(0, 0)) : QDateTime());
}

QString Utilidades::FechaSQL(const QDateTime &fecha, const Dialecto &dialecto)
{
    return dialecto.literalDeFecha(fecha);
}

QString Utilidades::FechaSQL(const QDate &fecha, Ado::Dialecto dialecto)
{
    return FechaSQL(fecha, Dialecto::de(dialecto));
}

QString Utilidades::FechaSQL(const QDateTime &fecha, Ado::Dialecto dialecto)
{
    return FechaSQL(fecha, Dialecto::de(dialecto));
}

QString Utilidades::CarpetaConBarra(const QString &carpeta)
{
    // A trailing forward slash also counts as an ending, so no second separator is added after it.
    if (carpeta.isEmpty() || carpeta.endsWith(QDir::separator()) || carpeta.endsWith(u'/'))
        return carpeta;
    return carpeta + QDir::separator();
}

void Utilidades::PreparaVentana(QWidget *, bool)
{
    // Windows are laid out by their own code; nothing to prepare here.
}

void Utilidades::IndicaEspera(bool esperando)
{
    // Without a GUI application there is no cursor to change, so the call does nothing.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Qt stacks override cursors, so the flag keeps each set paired with one restore.
    if (esperando && !esperaActiva) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        esperaActiva = true;
    } else if (!esperando && esperaActiva) {
        QGuiApplication::restoreOverrideCursor();
        esperaActiva = false;
    }
}
