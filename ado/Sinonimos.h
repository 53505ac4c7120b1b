#pragma once
#include <QString>

// The statement with the restricted tables named by their "SS_" synonyms,
// for users who are not administrators. A table written as "@Admin_" + name
// is always reached under its own name; the marker never survives.
// Table names inside quoted literals are never touched. Throws AppError
// (invalid argument) when an apostrophe has no partner.
QString sustituyeSinonimos(const QString &sql, bool esAdmin);
