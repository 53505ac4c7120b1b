#pragma once
#include "PasoDeLote.h"
#include <QList>
#include <QString>

// One step of a statement text run on Oracle: a transaction call, or a
// statement still in the SQL Server dialect (to be translated and sent).
using PiezaOracle = PasoDeLote;

// Splits a script written for SQL Server into the steps Oracle runs one by
// one: transaction words become transaction calls, "SET NOCOUNT" and "GO"
// separators go, conditional "IF NOT EXIST" tests are dropped. Text before
// the first statement keyword is not run. Keywords inside quoted literals
// neither start a piece nor are rewritten. Throws AppError (invalid
// argument) when an apostrophe has no partner.
QList<PiezaOracle> partesLoteOracle(const QString &sql);

// Empties (and answers empty for) a statement that Oracle must not run:
// one holding "SET NOCOUNT" or "IF NOT EXIST" outside its literals.
// Otherwise answers the text unchanged.
QString descartaSentencia(QString &texto);
