#pragma once
#include <QString>
#include <stdexcept>

// The one failure type of the program: a database failure carries the
// provider's SQLState and native code too. Numbers follow the platform's
// error numbers (5 invalid argument, 3021 no current record, ...).
class AppError : public std::runtime_error {
public:
    AppError(long number, const QString &description, const QString &source = {},
             const QString &sqlState = {}, long nativeError = 0);

    long Number;
    QString Description;
    QString Source;
    QString SQLState;
    long NativeError;

    // Well-known numbers the procedures act on.
    static constexpr long InvalidArgument = 5;
    static constexpr long NoCurrentRecord = 3021;
    static constexpr long ItemNotFound = 3265;
    static constexpr long WrongType = 3421;
    static constexpr long ProviderFailure = -2147467259;   // 0x80004005
    static constexpr long IntegrityViolation = -2147217873; // 0x80040E2F
    static constexpr long TableMissing = -2147217865;     // 0x80040E37
    static constexpr long CommandErrors = -2147217900;    // 0x80040E14
    static constexpr long TimeoutExpired = -2147217871;   // 0x80040E31
};
