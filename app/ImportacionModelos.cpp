/*
 * Builds an import plan in a fixed order. prepara copies the reading's errors, checks every line's
 * sub-journal and account against the database, and gathers the lines into templates. It then
 * marks which templates are stored already and sorts the errors by file line. A failed database
 * lookup ends with no result; a problem in a line only adds an error. The caller then reads
 * modelos, errores and the counts, and asks aEscribir for what to write given its choices.
 */
#include "ImportacionModelos.h"
#include "Contable.h"
#include "CuentasDelModelo.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD_Textos.h"
#include <QHash>
#include <algorithm>

std::optional<ImportacionModelos> ImportacionModelos::prepara(const ArchivoModelos::Lectura &lectura,
                                                              AlmacenModelos &almacen, DB_Dll &db,
                                                              Contable &contable)
{
    ImportacionModelos r;
    r.errores_ = lectura.errores;
    // Runs before agrupa, so a line's account errors are appended before its repeated-number
    // error.
    if (!r.compruebaCuentas(lectura, db, contable))
        return std::nullopt;
    r.agrupa(lectura);
    const QSet<QString> guardados = almacen.guardados();
    for (Modelo &m : r.modelos_)
        m.existe = guardados.contains(m.clave.comparable());
    std::stable_sort(r.errores_.begin(), r.errores_.end(),
                     [](const ArchivoModelos::Error &a, const ArchivoModelos::Error &b) { return a.linea < b.linea; });
    return r;
}

bool ImportacionModelos::compruebaCuentas(const ArchivoModelos::Lectura &lectura, DB_Dll &db, Contable &contable)
{
    // Each sub-journal and its ranges read once; the accounts all together,
    // a few statements for the whole file.
    struct Subdiario {
        bool existe = false;
        QList<Contable::Rango> rangos;
    };
    QHash<QString, Subdiario> subdiarios;
    QStringList codigos;
    for (const ArchivoModelos::LineaLeida &l : lectura.lineas) {
        codigos.append(l.datos.cuenta);
        const QString k = l.datos.subdiario.toCaseFolded();
        // Keys are case-folded, so sub-journals differing only in case share one lookup. An empty
        // sub-journal is never looked up.
        if (k.isEmpty() || subdiarios.contains(k))
            continue;
        Subdiario s;
        s.existe = db.ExisteEnTabla(QStringLiteral("MA_SUBDIARIOS"), l.datos.subdiario, QStringLiteral("CODIGO"),
                                    nullptr, 8, QString());
        // A lookup that failed abandons the whole check, and prepara returns nothing.
        if (db.FalloUltimaOperacion())
            return false;
        // Ranges are read only for a sub-journal that exists. Otherwise s.existe stays false and
        // the range check below is skipped.
        if (s.existe)
            s.rangos = contable.RangosDe(l.datos.subdiario);
        subdiarios.insert(k, s);
    }
    // Every line's code is passed, empty and repeated ones included, in a single load.
    CuentasDelModelo cuentas(db);
    if (!cuentas.carga(codigos))
        return false;
    // A field left empty was told already, by the line's own reading.
    for (const ArchivoModelos::LineaLeida &l : lectura.lineas) {
        // An empty or unknown key gives a default Subdiario with existe false.
        const Subdiario s = subdiarios.value(l.datos.subdiario.toCaseFolded());
        if (!l.datos.subdiario.isEmpty() && !s.existe)
            errores_.append({l.linea, Textos::SubdiarioDelArchivoInexistente.arg(l.datos.subdiario)});
        if (l.datos.cuenta.isEmpty())
            continue;
        const CuentasDelModelo::Datos &cuenta = cuentas.de(l.datos.cuenta);
        if (!cuenta.existe) {
            errores_.append({l.linea, Textos::CuentaDelArchivoInexistente.arg(l.datos.cuenta)});
            // A missing account gets only this error: being postable and the range are not checked
            // for it.
            continue;
        }
        if (!cuenta.imputable)
            errores_.append({l.linea, Textos::CuentaDelArchivoNoImputable.arg(l.datos.cuenta)});
        if (s.existe && !Contable::EnRango(s.rangos, l.datos.cuenta))
            errores_.append(
                {l.linea, Textos::CuentaDelArchivoFueraDeRango.arg(l.datos.cuenta, l.datos.subdiario)});
    }
    return true;
}

void ImportacionModelos::agrupa(const ArchivoModelos::Lectura &lectura)
{
    // Maps a template's comparable key to its position in modelos_, so templates keep the order
    // they first appear.
    QHash<QString, qsizetype> indice;
    // Per template, as first written: line number -> line of the file,
    // refused lines' too.
    struct Secuencias {
        AlmacenModelos::Clave clave;
        QHash<int, int> lineas;
    };
    QHash<QString, Secuencias> secuencias;
    for (const ArchivoModelos::LineaLeida &l : lectura.lineas) {
        const AlmacenModelos::Clave clave(l.datos.subdiario, l.datos.nombre);
        if (l.datos.secuencia > 0) { // 0: refused already
            auto s = secuencias.find(clave.comparable());
            if (s == secuencias.end())
                s = secuencias.insert(clave.comparable(), Secuencias{clave, {}});
            const auto previa = s->lineas.constFind(l.datos.secuencia);
            if (previa != s->lineas.constEnd()) {
                errores_.append({l.linea, Textos::SecuenciaRepetida.arg(QString::number(l.datos.secuencia),
                                                                         s->clave.nombre, s->clave.subdiario,
                                                                         QString::number(*previa))});
                // A repeated line is never gathered, even when the rest of it was correct.
                continue;
            }
            s->lineas.insert(l.datos.secuencia, l.linea);
        }
        if (!l.correcta)
            continue; // no template is written with errors: it is not gathered
        auto it = indice.constFind(clave.comparable());
        if (it == indice.constEnd()) {
            it = indice.insert(clave.comparable(), modelos_.size());
            modelos_.append(Modelo{clave, {}, false});
        }
        modelos_[*it].lineas.append(l.datos);
    }
    // Lines are ordered by their number; lines with equal numbers keep their file order.
    for (Modelo &m : modelos_)
        std::stable_sort(m.lineas.begin(), m.lineas.end(),
                         [](const AlmacenModelos::LineaArchivo &a, const AlmacenModelos::LineaArchivo &b) {
                             return a.secuencia < b.secuencia;
                         });
}

int ImportacionModelos::lineas() const
{
    int n = 0;
    for (const Modelo &m : modelos_)
        n += int(m.lineas.size());
    return n;
}

int ImportacionModelos::existentes() const
{
    return int(std::count_if(modelos_.begin(), modelos_.end(), [](const Modelo &m) { return m.existe; }));
}

QVector<AlmacenModelos::ModeloImportado> ImportacionModelos::aEscribir(const QVector<bool> &reemplaza) const
{
    QVector<AlmacenModelos::ModeloImportado> r;
    for (qsizetype i = 0; i < modelos_.size(); ++i) {
        const Modelo &m = modelos_[i];
        // A template with no flag in reemplaza is not replaced. For example, templates [new,
        // stored, stored] with reemplaza {false, true} write the first as new and replace the
        // second; the third is left out.
        const bool reemplazar = m.existe && i < reemplaza.size() && reemplaza[i];
        if (!m.existe || reemplazar)
            r.append({m.clave, m.lineas, reemplazar});
    }
    return r;
}
