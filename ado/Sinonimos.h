#pragma once
#include <QString>

// The statement with the restricted tables named by their "SS_" synonyms,
// for users who are not administrators, wherever a table is named; columns
// qualified by a table's name go on naming it (EditorSentencia::cambiaTabla).
// A table written as "@Admin_" + name is always reached under its own name;
// the marker never survives. Literals and comments are never touched.
// Throws AppError (invalid argument) when an apostrophe has no partner, or
// (rewriting for a user who is no administrator) a name or a comment is
// left open.
QString sustituyeSinonimos(const QString &sql, bool esAdmin);
