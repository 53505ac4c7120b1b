#pragma once
#include "PasoDeLote.h"
#include <QList>

#include <string>
#include <vector>

// The steps of a script as readable lines, so a failure shows the whole run.
inline std::vector<std::string> describe(const QList<PasoDeLote> &pasos)
{
    std::vector<std::string> r;
    for (const PasoDeLote &p : pasos) {
        switch (p.tipo) {
        case PasoDeLote::Begin: r.push_back("BEGIN"); break;
        case PasoDeLote::Commit: r.push_back("COMMIT"); break;
        case PasoDeLote::Rollback: r.push_back("ROLLBACK"); break;
        case PasoDeLote::Sentencia: r.push_back("SQL " + p.texto.toStdString()); break;
        }
    }
    return r;
}
