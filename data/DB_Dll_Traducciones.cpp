// The statement rewrites: restricted synonyms and the Oracle dialect.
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

QString DB_Dll::Reescribe(const QString &SentenciaSQL) const
{
    const QString conSinonimos = SS_TSinonimos(SentenciaSQL);
    return EsOracle() ? ORACLE_Dicc(conSinonimos) : conSinonimos;
}
