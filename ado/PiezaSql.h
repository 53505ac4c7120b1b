#pragma once
#include <QString>
#include <QStringView>

#include <vector>

// One token of a statement whose literals are masked, with what the
// embedded dialect's rewrites put in its place or around it.
struct PiezaSql {
    enum class Clase : quint8 { Blanco, Comentario, Palabra, Numero, Literal, Nombre, Operador, Signo };

    Clase clase = Clase::Blanco;
    qsizetype ini = 0;
    qsizetype largo = 0;
    int pareja = -1; // the matching parenthesis
    int nivel = 0;   // parentheses open around it (a parenthesis counts as outside itself)
    bool borrada = false;
    QString reemplazo; // null: the text as written
    QString antes;
    QString despues;

    // The statement cut into tokens, parentheses paired.
    static std::vector<PiezaSql> divide(QStringView codigo);
};
