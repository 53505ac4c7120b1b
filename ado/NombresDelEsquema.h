#pragma once
#include <QString>

// The letter case the schema gives a column's name. A server that keeps
// unquoted names in small letters gives them back so; the program shows
// them (a listing's header, a lookup's columns) as the schema writes them.
// A name the schema does not hold comes back as it is.
QString nombreSegunEsquema(const QString &nombre);

// Whether the schema's columns of this name (any letter case) are all
// dates: a text the statement compares with one is read as a date.
bool esColumnaDeFecha(const QString &nombre);
