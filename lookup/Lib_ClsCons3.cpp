#include "Lib_ClsCons3.h"

// Placeholder on this branch only: the lookup windows arrive with their own
// branch, which replaces this file. Until then every lookup is cancelled.
void Lib_ClsCons3::ConsultaSearch(QString, std::optional<QStringList> &CmpsDevueltos, QString &, QString &, QString &,
                                  QString &, bool &, QString &)
{
    CmpsDevueltos.reset();
    CampoDevuelto.clear();
    ValorDevuelto = QString();
}
