#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What a lookup window is asked: the statement, the column to return and
// how to show the rows. The lookup request builds one for every lookup and
// the window takes it whole. The window then changes two fields itself: SQL
// with every new search (F5, "Nueva Busqueda"), and an empty CampoDevuelto
// of a check-box list becomes its first column's caption. The tree window
// reads SQL, CampoDevuelto and CheckBoxes only.
// A narrower list to open on: `condicion` is added to the statement until
// the user switches to every row (TablaTeclas::alternaAcotacion) and back;
// the window names what it shows with `acotada` or `completa` ("las cuentas
// del subdiario VT", "todas las cuentas").
struct AcotacionConsulta {
    QString condicion;
    QString acotada;
    QString completa;
};

struct PedidoConsulta {
    // Colours of the four stock levels of an article (red + 256 * green +
    // 65536 * blue), used when MuestraStock is "SI".
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QString SQL;
    // Caption of the column whose value is returned; also the field whose
    // value checks a row from the start (ValoresDefault).
    QString CampoDevuelto;
    // Captions of the columns whose values of the chosen row are collected
    // into the result's Valores; std::nullopt is no collection.
    std::optional<QStringList> CmpsDevueltos;
    bool CheckBoxes = false;
    // The first search box's text at every load.
    QString FiltroInicial;
    // The row selected at the first load: the first whose first column
    // begins with it (blanks trimmed); the boxes stay empty.
    QString Posicion;
    std::optional<AcotacionConsulta> Acotacion;
    // The list window's title, when it says more than "Consulta...".
    QString Titulo;
    // The list sorts its rows itself (the statement has no ORDER BY).
    bool OrdenarPorLwv = true;
    // Insert, Delete and Shift+Insert change the row's "**Cantidad**".
    bool UsaCantidades = false;
    // The values, separated by ";", whose rows start checked.
    QString ValoresDefault;
    // A new search finds the text anywhere in the column, not only at its
    // start.
    bool CfgUsaConsultaLIKE = false;
    // The list window saves its column widths when it closes.
    bool GrabarCfg = false;
    // The folder of the column-width file; empty: the program's folder.
    QString CarpetaPrograma;
    // Where saved widths go, and are read from first once there; empty:
    // CarpetaPrograma. An installed program saves into the user's folder and
    // keeps the defaults it was installed with.
    QString CarpetaGrabacion;
};
