#pragma once
#include <QStringList>
#include <QVariant>
#include <optional>

// What a lookup window gives back when it hides. A cancelled lookup gives
// ValorDevuelto as empty text and Valores as no collection (std::nullopt).
struct ResultadoConsulta {
    // The chosen row's value in the column asked for.
    QVariant ValorDevuelto;
    // The values collected: the checked rows', or the chosen row's in the
    // columns asked for.
    std::optional<QStringList> Valores;
    // The list window starts it empty at every load and nothing fills it:
    // quantities are read through the columns asked for. The tree gives none.
    std::optional<QStringList> Cantidades;
};
