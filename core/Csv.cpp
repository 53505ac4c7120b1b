/*
 * Writes CSV fields and records, and reads whole files into records. lee drops a UTF-8 byte-order
 * mark, lets examina reject UTF-16, control bytes and overlong lines on the raw bytes, decodes
 * UTF-8, rejects blank text, picks the separator from the first record and gives the text to
 * Analizador, which splits fields and records while counting lines. Every failure comes back as a
 * Falla with the line where it was found.
 */
#include "Csv.h"
#include <QLocale>
#include <QStringDecoder>

namespace Csv {

namespace {
const QByteArray MarcaUtf8 = QByteArrayLiteral("\xEF\xBB\xBF");

// Tab, CR and LF are the only bytes below 0x20 that a text line may hold; any other, NUL included,
// marks the input as binary.
bool esControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\r' && c != '\n';
}

// The first line of `bytes` whose bytes are not UTF-8.
int lineaNoUtf8(const QByteArray &bytes)
{
    int linea = 1;
    qsizetype desde = 0;
    // The `<=` lets a text ending in '\n' check the empty line after it; the loop ends once desde
    // passes size() after the last line.
    while (desde <= bytes.size()) {
        qsizetype hasta = bytes.indexOf('\n', desde);
        if (hasta < 0)
            hasta = bytes.size();
        QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = d.decode(QByteArrayView(bytes).sliced(desde, hasta - desde));
        if (d.hasError())
            return linea;
        desde = hasta + 1;
        ++linea;
    }
    return linea;
}

// What bytes say of themselves before they are read as text.
Lectura examina(const QByteArray &bytes, qsizetype maximoLinea)
{
    Lectura l;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        l.falla = Falla::Codificacion; // UTF-16, whose NULs are no binary's
        l.linea = 1;
        return l;
    }
    int linea = 1;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            ++linea;
            inicio = i + 1;
        } else if (esControl(c)) {
            l.falla = Falla::Binario;
            l.linea = linea;
            return l;
        } else if (i - inicio + 1 >= maximoLinea && c != '\r') {
            l.falla = Falla::LineaLarga;
            l.linea = linea;
            return l;
        }
    }
    return l;
}

// ";" when the first record has one outside quotes, else ",".
QChar separadorDe(const QString &texto)
{
    bool entreComillas = false;
    for (QChar c : texto) {
        if (c == u'"')
            entreComillas = !entreComillas;
        else if (!entreComillas && (c == u'\n' || c == u'\r'))
            break;
        else if (!entreComillas && c == u';')
            return u';';
    }
    return u',';
}

// Splits the text into records, fields between quotes kept whole across
// line breaks.
class Analizador {
public:
    Analizador(const QString &texto, QChar separador) : t_(texto), sep_(separador) {}

    bool analiza(QVector<Registro> &registros, int &lineaFallida)
    {
        while (i_ < t_.size()) {
            Registro r;
            r.linea = linea_;
            if (!leeRegistro(r)) {
                lineaFallida = r.linea;
                return false;
            }
            // A line with nothing on it is no record.
            if (!(r.campos.size() == 1 && r.campos[0].texto.isEmpty() && !r.campos[0].entrecomillado))
                registros.append(std::move(r));
        }
        return true;
    }

private:
    bool finDeLinea(QChar c) const { return c == u'\n' || c == u'\r'; }

    void saltaFinDeLinea()
    {
        if (t_[i_] == u'\r' && i_ + 1 < t_.size() && t_[i_ + 1] == u'\n')
            ++i_;
        ++i_;
        ++linea_;
    }

    bool leeRegistro(Registro &r)
    {
        for (;;) {
            Campo c;
            // A quoted field is read first, and the loop below then appends whatever stands up to
            // the next separator, so `"a"b,` gives the field ab.
            if (i_ < t_.size() && t_[i_] == u'"') {
                if (!leeEntrecomillado(c))
                    return false;
            }
            const qsizetype desde = i_;
            while (i_ < t_.size() && t_[i_] != sep_ && !finDeLinea(t_[i_]))
                ++i_;
            // What follows a closing quote is kept, as spreadsheets keep it.
            c.texto += QStringView(t_).sliced(desde, i_ - desde);
            r.campos.append(std::move(c));
            // Text ending without a line break ends the last record here. A trailing separator, as
            // in `a,`, gives one more empty field, because the loop runs once more.
            if (i_ >= t_.size())
                return true;
            if (finDeLinea(t_[i_])) {
                saltaFinDeLinea();
                return true;
            }
            ++i_; // the separator
        }
    }

    bool leeEntrecomillado(Campo &c)
    {
        c.entrecomillado = true;
        ++i_;
        for (;;) {
            const qsizetype comilla = t_.indexOf(u'"', i_);
            if (comilla < 0)
                return false;
            // Line breaks inside quotes still advance the line count, with CRLF and a lone CR each
            // counted once, so the records after keep the file's line numbers.
            for (qsizetype k = i_; k < comilla; ++k)
                if (t_[k] == u'\n' || (t_[k] == u'\r' && (k + 1 >= t_.size() || t_[k + 1] != u'\n')))
                    ++linea_;
            c.texto += QStringView(t_).sliced(i_, comilla - i_);
            i_ = comilla + 1;
            if (i_ < t_.size() && t_[i_] == u'"') {
                c.texto += u'"';
                ++i_;
                continue;
            }
            return true;
        }
    }

    const QString &t_;
    const QChar sep_;
    qsizetype i_ = 0;
    int linea_ = 1;
};
} // namespace

Convencion delLocale()
{
    // A locale that writes decimal commas gets ';' between fields, so an amount such as 1,50 stays
    // one field.
    return deSeparador(QLocale().decimalPoint() == QLatin1String(",") ? u';' : u',');
}

Convencion deSeparador(QChar separador)
{
    return separador == u';' ? Convencion{u';', u','} : Convencion{u',', u'.'};
}

QByteArray marcaUtf8()
{
    return MarcaUtf8;
}

QString campo(const QString &texto, QChar separador, bool aunVacio)
{
    if (texto.isEmpty())
        return aunVacio ? QStringLiteral("\"\"") : QString();
    // Text without a separator, quote or line break is written as it is. Anything else is quoted
    // with its inner quotes doubled, so a"b becomes "a""b".
    if (!texto.contains(separador) && !texto.contains(u'"') && !texto.contains(u'\n') && !texto.contains(u'\r'))
        return texto;
    return u'"' + QString(texto).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString registro(const QStringList &campos, QChar separador)
{
    return campos.join(separador) + QStringLiteral("\r\n");
}

Lectura lee(const QByteArray &entrada, qsizetype maximoLinea)
{
    const QByteArray bytes = entrada.startsWith(MarcaUtf8) ? entrada.mid(MarcaUtf8.size()) : entrada;
    Lectura l = examina(bytes, maximoLinea);
    if (l.falla != Falla::Ninguna)
        return l;
    QStringDecoder d(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = d.decode(bytes);
    if (d.hasError()) {
        l.falla = Falla::Codificacion;
        l.linea = lineaNoUtf8(bytes);
        return l;
    }
    if (texto.trimmed().isEmpty()) {
        l.falla = Falla::Vacio;
        return l;
    }
    l.separador = separadorDe(texto);
    Analizador a(texto, l.separador);
    if (!a.analiza(l.registros, l.linea))
        l.falla = Falla::Comillas;
    return l;
}

} // namespace Csv
