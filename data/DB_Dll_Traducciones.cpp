// The statement rewrites by name: restricted synonyms and the Oracle dialect,
// the same the connection applies on the way to the database.
#include "DB_Dll.h"
#include "Sinonimos.h"
#include "TraduccionOracle.h"

QString DB_Dll::SS_TSinonimos(const QString &SQL) const
{
    return sustituyeSinonimos(SQL, gEsAdmin);
}

QString DB_Dll::ORACLE_Dicc(const QString &Valor) const
{
    if (!EsOracle())
        return Valor;
    return traduceOracle(Valor);
}
