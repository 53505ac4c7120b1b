#pragma once
#include "Ado.h"
#include "AppError.h"
#include "Moneda.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

class Dialecto;
class Dialogs;
class QWidget;

// The suite's general helpers: the error dialog, value and text
// conversions, SQL date literals and the wait cursor. Texts are matched
// ignoring letter case where something is searched for.
class Utilidades {
public:
    explicit Utilidades(Dialogs &dialogs);

    // The error dialog of the procedures: number, description and routine,
    // with Abort, Retry and Ignore. Answers the button pressed
    // (4 repeat the step, 5 go on with the next one, anything else leave).
    // A failure passed over (Ignore) goes to the error log, so it leaves a
    // trace; with Anotar::Siempre every answer does.
    enum class Anotar { SiSeOmite, Siempre };
    int MuestraError(const AppError &error, const QString &rutina, Anotar anotar = Anotar::SiSeOmite);

    // Where failures are written: the routine, the message shown and the
    // answer. Set by whoever owns the error log; without it nothing is written.
    using Anotador = std::function<void(const QString &rutina, const QString &mensaje, int respuesta)>;
    void setAnotador(Anotador anotador) { anotador_ = std::move(anotador); }

    // A value as text: a null as empty text, amounts and decimals with the
    // locale's decimal separator and no grouping, dates as "dd/MM/yyyy"
    // (with " hh:mm:ss" when they carry a time).
    static QString ValorTexto(const QVariant &valor);

    // No value: empty, or nothing but characters of code 0 (the filler of a
    // fixed-width field that was never written).
    static bool EsNulo(const QString &texto);

    // The text without any of the given characters (matched exactly: they
    // are fillers and separators, not letters).
    static QString DepuraTexto(const QString &texto, const QString &caracter1,
                               const QString &caracter2 = {});
    // Every occurrence of `buscar` replaced by `poner`, letter case ignored.
    static QString CambiaCaracter(const QString &texto, const QString &buscar, const QString &poner);
    static QString ReemplazaTexto(const QString &texto, const QString &buscar, const QString &poner);

    // Fits a text to a width: empty stays empty, no width leaves it as it
    // is, a longer text is cut, a shorter one gets blanks on the right
    // (codes are stored left-aligned: voucher type "FC" is "FC  ").
    static QString AjustaAncho(const QString &texto, int ancho = -1);
    static QString CortaTexto(const QString &texto, int n);

    // Numbers read from the numeric prefix of a text: leading blanks, an
    // optional sign, digits and a decimal part after the locale's decimal
    // separator or a point. No digits read as 0.
    // ValorNumero throws AppError 6 (overflow) beyond the range of Moneda,
    // ValorEntero beyond 32 bits; ValorEntero rounds halves to even.
    static Moneda ValorNumero(const QString &texto);
    static double ValorNumeroDoble(const QString &texto);
    static qint32 ValorEntero(const QString &texto);

    // Words separated by blanks, tabs or line breaks.
    static int CuentaPalabras(const QString &texto);

    // A date literal the given database accepts; NULL for an invalid date.
    static QString FechaSQL(const QDate &fecha, const Dialecto &dialecto);
    static QString FechaSQL(const QDateTime &fecha, const Dialecto &dialecto);
    static QString FechaSQL(const QDate &fecha, Ado::Dialecto dialecto);
    static QString FechaSQL(const QDateTime &fecha, Ado::Dialecto dialecto);

    // The folder with the platform's separator at the end, so that a bare
    // file name can follow it directly. Empty stays empty.
    static QString CarpetaConBarra(const QString &carpeta);

    // Nothing in the program relies on what this does to a window.
    void PreparaVentana(QWidget *ventana, bool flag = true);
    // Shows or removes the wait cursor. The cursor is the application's, so
    // the state is too: repeated calls do not stack.
    void IndicaEspera(bool esperando);
    // The wait cursor while it lives, removed also when a failure leaves.
    class Espera {
    public:
        explicit Espera(Utilidades &u) : u_(u) { u_.IndicaEspera(true); }
        ~Espera() { u_.IndicaEspera(false); }
        Espera(const Espera &) = delete;
        Espera &operator=(const Espera &) = delete;

    private:
        Utilidades &u_;
    };

    static constexpr long Desbordamiento = 6;

private:
    Dialogs &dialogs_;
    Anotador anotador_;
};
