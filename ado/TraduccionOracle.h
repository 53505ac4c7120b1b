#pragma once
#include <QString>

// The SQL Server statement rewritten for an Oracle connection: TOP as a
// ROWNUM condition, brackets as double quotes, date literals as TO_DATE
// calls and a few function names. The caller has already made sure the
// connection is an Oracle one.
//
// Quoted literals keep what they say (only a literal that is a whole date
// becomes a TO_DATE call). Throws AppError (invalid argument) when an
// apostrophe has no partner.
QString traduceOracle(const QString &sql);
