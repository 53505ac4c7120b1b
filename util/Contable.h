#pragma once
#include <QList>
#include <QString>

class Connection;

// The suite's accounting rules as this program asks for them: the
// account-code structure, company settings, check digits and the account
// ranges of the sub-journals. Database failures reach the caller as AppError.
class Contable {
public:
    explicit Contable(Connection &cn);

    // Account-code structure, filled by the caller from the configuration:
    // digits of each level, and the position where each level ends.
    int DigitosCapitulo = 0;
    int DigitosSubcapitulo = 0;
    int DigitosRubro = 0;
    int DigitosSubrubro = 0;
    int DigitosCuenta = 0;
    int DigitosSubcuenta = 0;
    int DigitosTotal = 0;
    int HastaCapitulo = 0;
    int HastaSubcapitulo = 0;
    int HastaRubro = 0;
    int HastaSubrubro = 0;
    int HastaCuenta = 0;
    int HastaSubcuenta = 0;
    int HastaTotal = 0;

    // VALOR of the key in TA_CONFIGURACION, as stored; empty when the key
    // is missing or its value is null. Read anew on every call.
    QString ParametroContable(const QString &clave);

    // Modulus-11 check digit of the code's digits (anything else is
    // skipped): weights 2 to 7 from the right, repeating; 11 - (sum mod 11),
    // where 11 gives 0 and 10 gives 1.
    static int CalculaDigito(const QString &codigo);

    // The account carries a check digit: the company uses them
    // (USADIGITOVERIFICADOR is "SI") and the account has a non-blank DV.
    bool TieneDigito(const QString &codigo);

    // The account may be used in the sub-journal: the sub-journal has no
    // ranges in MA_SUBDIARIOS_RANGOS, or the code lies within one of them
    // (DESDE <= code <= HASTA, as texts, letter case ignored; a blank bound
    // leaves that side open). `extra` is accepted for the callers' form and
    // changes nothing.
    bool CuentaEnRango(const QString &subdiario, const QString &codigo, const QString &extra = {});

    // The account ranges of a sub-journal (bounds trimmed; an empty bound
    // is open), read in one statement, and whether an account lies in one:
    // a sub-journal without ranges takes every account.
    struct Rango {
        QString desde;
        QString hasta;
    };
    QList<Rango> RangosDe(const QString &subdiario);
    static bool EnRango(const QList<Rango> &rangos, const QString &codigo);

private:
    Connection &cn_;
};
