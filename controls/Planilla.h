#pragma once
#include <QString>

class Connection;
class Dialogs;
class QWidget;

// The suite's listing: a statement's rows in a window of their own, to
// read, sort, export to a CSV file, print or save as PDF.
class Planilla {
public:
    // Reads the rows through the program's connection (the statement as the
    // database in use takes it) and shows them modally. A statement that
    // fails is reported through `dialogs` and shows no window.
    static void MuestraPlanilla(const QString &sentencia, Connection &cn, const QString &titulo, Dialogs &dialogs,
                                QWidget *padre = nullptr);
};
