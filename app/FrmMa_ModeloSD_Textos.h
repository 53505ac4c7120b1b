/*
 * Keeps the screen's messages, titles and labels in one namespace as inline const QStrings, with
 * small functions that build the messages that carry counts, names or a character. Placeholders
 * %1, %2 and so on are filled by callers through QString::arg. Some constants end in a space or a
 * colon instead, and the caller appends the value: CuentaRepetida gets a line number and
 * ImporteMaximo gets the formatted maximum. Because the variables are inline, every translation
 * unit that includes the header shares one object. Where one constant is built from another, as
 * with OpcionesAjeno, the one used must be defined above it.
 */
#pragma once
#include "Importe.h"
#include <QString>
#include <QStringList>

// What the screen says to its users, in one place.
namespace Textos {
inline const QString AvisoOperador = QStringLiteral("Aviso al Operador");

// Refusals of what the user confirms.
inline const QString CuentaInexistente = QStringLiteral("La cuenta ingresada no existe");
// validaCuenta shows this when s_.contable.CuentaEnRango refuses the account for the sub-journal
// on screen.
inline const QString CuentaFueraDeRango = QStringLiteral("La cuenta ingresada no pertenece a un rango válido");
// A summary account: entries name only the accounts below it.
inline const QString CuentaNoImputable =
    QStringLiteral("La cuenta %1 no es imputable: elija una cuenta imputable (F7 las muestra).");
// Ends in a space: validaCuenta appends the number of the first line holding the same account. It
// shows the result in a message box and still accepts the value.
inline const QString CuentaRepetida = QStringLiteral("La cuenta ya fue informada en la linea ");
// validaDigito refuses with this only while usaDigito() holds and the typed digit differs from the
// one remembered for the line's account.
inline const QString DigitoIncorrecto = QStringLiteral("El digito verificador no es correcto, verifíquelo , por favor");
// validaImporte refuses an empty credit only when the debit is empty too. An empty debit is always
// accepted.
inline const QString FaltaImporte = QStringLiteral("Debe informar un valor al Debe o al Haber");
inline const QString FaltaNombre = QStringLiteral("Debe informar el Nombre del Asiento Modelo");
// A character nobody types nor finds again (%1: the name or the detail;
// %2: which character, CaracterDeControl; %3: where, from 1).
inline const QString ConCaracterDeControl = QStringLiteral(
    "%1 tiene %2 en el carácter %3: escríbalo sin tabulaciones, saltos de línea ni otros caracteres de control.");
// Names the character by its UTF-16 code unit. A tab has its own name. \n, \r, \v, \f, U+0085,
// U+2028 and U+2029 are all called a line break. Any other unit shows its hex code, upper case and
// padded to four digits, so 0x7 reads "U+0007".
inline QString CaracterDeControl(QChar c)
{
    switch (c.unicode()) {
    case u'\t': return QStringLiteral("una tabulación");
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x85:
    case 0x2028:
    case 0x2029: return QStringLiteral("un salto de línea");
    default:
        return QStringLiteral("un carácter de control (U+%1)")
            .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
    }
}
// The text `texto` (named `dato`, "El nombre") with the first character
// Texto::primerControl found at `posicion`.
inline QString DatoConControl(const QString &dato, const QString &texto, qsizetype posicion)
{
    // The posicion is an index in UTF-16 units and must lie inside texto, or at() fails. Counting
    // the prefix as UCS-4 turns it into characters, and +1 counts from 1. In "Añ😀\t" the tab is at
    // index 4, because the emoji takes two units; the prefix holds 3 characters, so the message
    // says 4. The multi-argument arg fills all three markers in one pass, so a % in the name is
    // not substituted again.
    return ConCaracterDeControl.arg(dato, CaracterDeControl(texto.at(posicion)),
                                    QString::number(QStringView(texto).left(posicion).toUcs4().size() + 1));
}
// The dato that validaNombre passes to DatoConControl. It is capitalised because it opens the
// sentence.
inline const QString ElNombre = QStringLiteral("El nombre");
inline const QString FaltaSubdiario = QStringLiteral("Debe ingresar un Subdiario");
inline const QString SubdiarioInexistente = QStringLiteral("Código de Subdiario Inexistente");
inline const QString ImporteInvalido = QStringLiteral("El importe ingresado no es válido");
inline const QString ImporteDecimales = QStringLiteral("El importe admite hasta dos decimales");
inline const QString ImporteNegativo = QStringLiteral("El importe no puede ser negativo");
// Ends in a space. ErrorDeImporte and Saldar append Importe::formato(Importe::maximo()).
inline const QString ImporteMaximo = QStringLiteral("El importe no puede superar ");
// Maps an Importe::lee error to its message. Any value not listed falls to ImporteInvalido,
// Ninguno included, so callers use it only after a failed read.
inline QString ErrorDeImporte(Importe::Error e)
{
    switch (e) {
    case Importe::Error::Decimales: return ImporteDecimales;
    case Importe::Error::Negativo: return ImporteNegativo;
    case Importe::Error::Maximo: return ImporteMaximo + Importe::formato(Importe::maximo());
    default: return ImporteInvalido;
    }
}

// Commands.
inline const QString ConfirmaBaja = QStringLiteral("Confirma la baja de este registro?");
inline const QString TituloBaja = QStringLiteral("Atención!");
inline const QString EliminaModelo = QStringLiteral("Realmente desea eliminar este MODELO");
inline const QString TituloElimina = QStringLiteral("Aviso al operador");
inline const QString AbandonaCarga = QStringLiteral("¿Está seguro de abandonar la carga de datos?");
inline const QString TituloAbandona = QStringLiteral("ATENCIÓN!!!");
inline const QString TituloPlanilla = QStringLiteral("Asientos Modelo");
// The listing's columns, in the order of its rows (AlmacenModelos::listado).
inline const QStringList ColumnasPlanilla = {
    QStringLiteral("Subdiario"), QStringLiteral("Modelo"),     QStringLiteral("Línea"),
    QStringLiteral("Cuenta"),    QStringLiteral("DV"),         QStringLiteral("Descripción"),
    QStringLiteral("Debe"),      QStringLiteral("Haber"),      QStringLiteral("Detalle"),
    QStringLiteral("Total Debe"), QStringLiteral("Total Haber"), QStringLiteral("Diferencia")};
// Adds " (descripcion)" only when a description is given. Subdiario "01" with an empty description
// gives "Asientos Modelo - Subdiario 01".
inline QString TituloPlanillaDe(const QString &subdiario, const QString &descripcion)
{
    return TituloPlanilla + QStringLiteral(" - Subdiario ") + subdiario +
           (descripcion.isEmpty() ? QString() : QStringLiteral(" (") + descripcion + u')');
}

// The account lookup of a line.
inline const QString CuentasDelSubdiario = QStringLiteral("las cuentas del subdiario %1");
// One of the two scopes the account lookup of a line can name, next to CuentasDelSubdiario with
// its %1.
inline const QString TodasLasCuentas = QStringLiteral("todas las cuentas");

// The balance.
inline const QString SaldarSinCuenta = QStringLiteral("La línea %1 no tiene cuenta: no se puede saldar en ella.");
// Saldar shows this when the current line already has a value in either Debe or Haber. The
// difference goes only into a line with an account and no amount.
inline const QString SaldarConImporte =
    QStringLiteral("La línea %1 ya tiene un importe: la diferencia se pone en una línea con cuenta y sin importe.");
// Saldar shows this when Lineas.editable refuses the column the difference would go to, Haber for
// a surplus of debit and Debe otherwise.
inline const QString SaldarSinDigito =
    QStringLiteral("Falta el digito verificador de la cuenta de la línea %1: no se puede saldar en ella.");
// Shown when Diferencia() is zero. That difference also counts an amount still being typed in the
// editor, once it reads as an amount.
inline const QString ModeloSaldado = QStringLiteral("El modelo está saldado: no hay diferencia que poner.");

// Undo and the lines.
inline const QString NadaQueDeshacer = QStringLiteral("No hay cambios de las líneas que deshacer.");
// The undo texts take the line number as %1. The last three report a move that cannot go further
// up or down.
inline const QString NadaQueRehacer = QStringLiteral("No hay cambios deshechos que rehacer.");
inline const QString LineaDeshecha = QStringLiteral("Se deshizo un cambio de la línea %1.");
inline const QString LineaRehecha = QStringLiteral("Se rehizo un cambio de la línea %1.");
inline const QString PrimeraLinea = QStringLiteral("La línea %1 ya es la primera.");
inline const QString UltimaLinea = QStringLiteral("No hay líneas debajo de la línea %1.");
inline const QString SinLineasDebajo = QStringLiteral("La línea %1 está vacía y no hay líneas debajo.");

// Unsaved work.
inline const QString GrabarAntesDeCerrar =
    QStringLiteral("El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de cerrar?");
// Each \r\n\r\n leaves a blank line between the notice and the question.
inline const QString GrabarAntesDeNuevo =
    QStringLiteral("El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de empezar otro?");
// Singular only for exactly 1: 0 gives "0 líneas" and 3 gives "3 líneas".
inline QString CuentaDeLineas(int lineas)
{
    return lineas == 1 ? QStringLiteral("1 línea") : QStringLiteral("%1 líneas").arg(lineas);
}
// For 1 line, "Modelo grabado: 1 línea".
inline QString ModeloGrabado(int lineas) { return QStringLiteral("Modelo grabado: ") + CuentaDeLineas(lineas); }
inline const QString ModeloBorrado = QStringLiteral("Modelo borrado");
// The copy and the templates that use an account.
inline const QString CopiaSinLineas = QStringLiteral("El modelo no tiene líneas para copiar.");
// A copy needs a different name or a different sub-journal. Either one alone is enough.
inline const QString CopiaMismoModelo =
    QStringLiteral("La copia debe tener otro nombre o ir a otro subdiario que el modelo en pantalla.");
inline const QString CopiaExiste =
    QStringLiteral("Ya existe un modelo \"%1\" en el subdiario \"%2\": la copia necesita otro nombre.");
// The copy refusals name the account as %1 and the line as %2. Each ends saying nothing was
// copied: one bad line stops the whole copy.
inline const QString CopiaCuentaInexistente =
    QStringLiteral("La cuenta %1 de la línea %2 no existe: no se copió nada.");
inline const QString CopiaNoImputable =
    QStringLiteral("La cuenta %1 de la línea %2 no es imputable: no se copió nada.");
inline const QString CopiaFueraDeRango = QStringLiteral(
    "La cuenta %1 de la línea %2 no pertenece a un rango válido del subdiario \"%3\": no se copió nada.");
inline const QString CopiaDigito =
    QStringLiteral("Falta o no es correcto el digito verificador de la cuenta %1 de la línea %2: no se copió nada.");
inline const QString ModeloCopiado =
    QStringLiteral("Modelo copiado como \"%1\" en el subdiario \"%2\": %3.");
inline const QString ModeloNoCopiado = QStringLiteral("El modelo no se copió: no se grabó nada.");
inline const QString CuentaSinUso = QStringLiteral("La cuenta %1 no se usa en ningún modelo grabado.");
// The title of the list of the templates that use an account.
inline QString TituloUsos(const QString &cuenta, const QString &descripcion)
{
    // Same pattern as TituloPlanillaDe: the description in parentheses only when it is not empty.
    return QStringLiteral("Modelos que usan la cuenta ") + cuenta +
           (descripcion.isEmpty() ? QString() : QStringLiteral(" (") + descripcion + u')');
}
inline const QString UsosSinCuenta =
    QStringLiteral("Ubíquese en la cuenta de una línea para ver los modelos que la usan.");

// Replacing an account in every template.
inline const QString FaltaCuentaActual = QStringLiteral("Debe informar la cuenta que se reemplaza.");
inline const QString FaltaCuentaNueva = QStringLiteral("Debe informar la cuenta nueva.");
inline const QString CuentaNuevaInexistente = QStringLiteral("La cuenta nueva %1 no existe.");
inline const QString CuentaActualInexistente = QStringLiteral("La cuenta que se reemplaza %1 no existe.");
// Same wording as CuentaNoImputable, but for the account that replaces another.
inline const QString CuentaNuevaNoImputable =
    QStringLiteral("La cuenta nueva %1 no es imputable: elija una cuenta imputable (F7 las muestra).");
inline const QString ReemplazoMismaCuenta = QStringLiteral("La cuenta nueva es la misma que la que se reemplaza.");
inline const QString ReemplazoTodoFuera = QStringLiteral(
    "Ningún modelo que usa la cuenta %1 admite la cuenta %2 en su subdiario: no se reemplaza nada.");
// The summary of a replacement before it runs. With actual "1101", nueva "1102", 3 lines, 1
// template and quedan 0, it reads "La cuenta 1101 se reemplaza por 1102 en 3 líneas de 1 modelo.".
inline QString ResumenReemplazo(const QString &actual, const QString &nueva, int lineas, int modelos, int quedan)
{
    QString r = QStringLiteral("La cuenta %1 se reemplaza por %2 en %3 de %4.")
                    .arg(actual, nueva, CuentaDeLineas(lineas),
                         modelos == 1 ? QStringLiteral("1 modelo") : QStringLiteral("%1 modelos").arg(modelos));
    // Only when some lines keep the old account. With quedan 2 it appends " 2 líneas quedan con la
    // cuenta 1101: …". The count phrase fills %1 and the old account fills %2.
    if (quedan > 0)
        r += QStringLiteral(" %1 con la cuenta %2: su subdiario no admite la cuenta nueva.")
                 .arg(quedan == 1 ? QStringLiteral("1 línea queda") : QStringLiteral("%1 líneas quedan").arg(quedan),
                      actual);
    return r;
}
inline const QString SeReemplaza = QStringLiteral("Se reemplaza");
inline const QString QuedaFueraDeRango = QStringLiteral("Queda: fuera de los rangos del subdiario");
// Three answers: save first, discard and reload, or cancel the whole replacement.
inline const QString GrabarAntesDeReemplazar = QStringLiteral(
    "El modelo en pantalla usa la cuenta que se reemplaza y tiene cambios sin grabar.\r\n\r\n"
    "¿Desea grabarlos antes del reemplazo? Si no, se descartan y el modelo se vuelve a cargar.\r\n"
    "Cancelar: no se reemplaza nada.");
// The past-tense form of the first sentence of ResumenReemplazo, with the same counts and the same
// plural rules.
inline QString CuentaReemplazada(const QString &actual, const QString &nueva, int lineas, int modelos)
{
    return QStringLiteral("Cuenta %1 reemplazada por %2 en %3 de %4.")
        .arg(actual, nueva, CuentaDeLineas(lineas),
             modelos == 1 ? QStringLiteral("1 modelo") : QStringLiteral("%1 modelos").arg(modelos));
}
// One line of the log per template changed.
inline const QString ModeloReemplazado =
    QStringLiteral("Cuenta %1 reemplazada por %2 en el modelo \"%3\" del subdiario \"%4\" (líneas %5)");
// Every template shown stopped using the account before Enter replaced it.
inline const QString ReemplazoSinCambios =
    QStringLiteral("La cuenta %1 ya no se usa en los modelos mostrados: no se cambió ningún modelo.");
inline const QString CuentaNoReemplazada = QStringLiteral("La cuenta no se reemplazó: no se cambió ningún modelo.");

// Export and import of templates.
inline const QString TituloExportar = QStringLiteral("Exportar modelos");
inline const QString TituloImportar = QStringLiteral("Importar modelos");
// A Qt file-dialog filter: ";;" separates the two choices, and each shows its patterns in
// parentheses.
inline const QString FiltroCsv = QStringLiteral("Archivos CSV (*.csv);;Todos los archivos (*)");
// %1 appears twice. arg replaces every occurrence of the lowest marker, so a single argument fills
// both.
inline const QString ExportarSoloSubdiario =
    QStringLiteral("¿Exporta sólo los modelos del subdiario \"%1\"?\r\n\r\nSí: sólo los del subdiario \"%1\"."
                   "\r\nNo: los de todos los subdiarios.\r\nCancelar: no exporta nada.");
inline const QString SinModelosDelSubdiario =
    QStringLiteral("El subdiario \"%1\" no tiene modelos grabados: no se exportó nada.");
inline const QString SinModelos = QStringLiteral("No hay modelos grabados: no se exportó nada.");
// Singular only for exactly 1, like CuentaDeLineas.
inline QString CuentaDeModelos(int modelos)
{
    return modelos == 1 ? QStringLiteral("1 modelo") : QStringLiteral("%1 modelos").arg(modelos);
}
// For 4 lines of 1 template it reads "Se exportaron 4 líneas de 1 modelo a \"…\".".
inline QString ModelosExportados(int lineas, int modelos, const QString &archivo)
{
    return QStringLiteral("Se exportaron %1 de %2 a \"%3\".").arg(CuentaDeLineas(lineas), CuentaDeModelos(modelos),
                                                                   archivo);
}
inline const QString ArchivoNoGrabado = QStringLiteral("No se pudo grabar el archivo \"%1\": %2");
// Why a file as a whole is not imported (%1: the file, %2: its line).
inline const QString ArchivoNoLeido = QStringLiteral("No se pudo leer el archivo \"%1\": %2");
// %2 is the limit in megabytes, given by the caller.
inline const QString ArchivoGrande =
    QStringLiteral("El archivo \"%1\" tiene más de %2 MB: no es un archivo de modelos.");
inline const QString ArchivoVacio = QStringLiteral("El archivo \"%1\" está vacío.");
inline const QString ArchivoBinario =
    QStringLiteral("El archivo \"%1\" no es un archivo CSV: su línea %2 tiene caracteres que no son texto.");
inline const QString ArchivoCodificacion =
    QStringLiteral("El archivo \"%1\" no está escrito en UTF-8 (línea %2). Guárdelo como CSV en UTF-8 y "
                   "vuelva a importarlo.");
// %2 appears before %1 in the text. arg fills by number, not by position, so the caller still
// passes the file first and the line second. ArchivoComillas below works the same way.
inline const QString ArchivoLineaLarga =
    QStringLiteral("La línea %2 del archivo \"%1\" tiene un megabyte o más: no es un archivo de modelos.");
inline const QString ArchivoComillas =
    QStringLiteral("Las comillas que se abren en la línea %2 del archivo \"%1\" no se cierran.");
inline const QString ArchivoSinColumnas =
    QStringLiteral("La primera línea del archivo \"%1\" no tiene las columnas de los modelos. Debe ser:\r\n%2");
inline const QString ArchivoSinLineas =
    QStringLiteral("El archivo \"%1\" no tiene líneas de modelos: sólo los títulos de las columnas.");
// Adds a blank line and the closing sentence to any reason a file as a whole is refused.
inline QString NadaImportado(const QString &motivo)
{
    return motivo + QStringLiteral("\r\n\r\nNo se importó nada.");
}
// What is wrong with a line of the file.
inline const QString CamposDeLinea = QStringLiteral("Tiene %1 campos y se esperan %2.");
// FaltaDato and DatoLargo take the field's name as %1. DatoLargo also takes the limit as %2.
inline const QString FaltaDato = QStringLiteral("Falta %1.");
inline const QString DatoLargo = QStringLiteral("%1 tiene más de %2 caracteres.");
inline const QString SecuenciaInvalida =
    QStringLiteral("La secuencia \"%1\" no es un número entero de 1 a 32767.");
inline const QString LadoInvalido = QStringLiteral("Debe/Haber es \"%1\": debe ser D (Debe) o H (Haber).");
inline const QString ImporteDelArchivo = QStringLiteral("Importe \"%1\": %2.");
inline const QString SubdiarioDelArchivoInexistente = QStringLiteral("El subdiario \"%1\" no existe.");
inline const QString CuentaDelArchivoInexistente = QStringLiteral("La cuenta %1 no existe.");
inline const QString CuentaDelArchivoNoImputable = QStringLiteral("La cuenta %1 no es imputable.");
inline const QString CuentaDelArchivoFueraDeRango =
    QStringLiteral("La cuenta %1 no pertenece a un rango válido del subdiario \"%2\".");
// %4 is the earlier line of the file with the same sequence of the same template.
inline const QString SecuenciaRepetida =
    QStringLiteral("La secuencia %1 del modelo \"%2\" del subdiario \"%3\" ya está en la línea %4.");
// The preview.
inline QString ErroresDelArchivo(int errores, const QString &archivo)
{
    // Singular "1 error" only for exactly one. Otherwise it reads "N errores".
    return QStringLiteral("El archivo \"%1\" tiene %2: no se importa nada. Corríjalo y vuelva a importarlo.")
        .arg(archivo, errores == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errores").arg(errores));
}
// For 2 templates, 5 lines and none existing it reads "El archivo trae 2 modelos (5 líneas).".
// With existen 1 it adds "1 modelo ya existe: …" and the keys that choose between replace and
// skip.
inline QString ResumenImportacion(int modelos, int lineas, int existen)
{
    QString r = QStringLiteral("El archivo trae %1 (%2).").arg(CuentaDeModelos(modelos), CuentaDeLineas(lineas));
    if (existen > 0)
        r += QStringLiteral(" %1 ya %2: Espacio cambia si se reemplaza o se omite; Alt+R los reemplaza todos, "
                            "Alt+O los omite todos.")
                 .arg(CuentaDeModelos(existen), existen == 1 ? QStringLiteral("existe") : QStringLiteral("existen"));
    return r;
}
// Labels of the preview: what happens to each template of the file.
inline const QString PrimerosErrores = QStringLiteral("Se muestran los primeros %1.");
inline const QString ModeloNuevo = QStringLiteral("Nuevo");
inline const QString ModeloSeReemplaza = QStringLiteral("Existe: se reemplaza");
inline const QString ModeloSeOmite = QStringLiteral("Existe: se omite");
inline const QString TodoOmitido =
    QStringLiteral("Todos los modelos del archivo ya existen y se omitieron: no se importó nada.");
inline const QString GrabarAntesDeImportar = QStringLiteral(
    "La importación reemplaza el modelo en pantalla, que tiene cambios sin grabar.\r\n\r\n"
    "¿Desea grabarlos antes de importar? Si no, se descartan y el modelo se vuelve a cargar.\r\n"
    "Cancelar: no se importa nada.");
// cuantos writes the count and then the singular word only for exactly one. With 1, 0, 2 and 7 it
// reads "Modelos importados: 1 nuevo, 0 reemplazados, 2 omitidos (7 líneas).".
inline QString ModelosImportados(int nuevos, int reemplazados, int omitidos, int lineas)
{
    const auto cuantos = [](int n, const char *uno, const char *varios) {
        return QString::number(n) + u' ' + QLatin1String(n == 1 ? uno : varios);
    };
    return QStringLiteral("Modelos importados: %1, %2, %3 (%4).")
        .arg(cuantos(nuevos, "nuevo", "nuevos"), cuantos(reemplazados, "reemplazado", "reemplazados"),
             cuantos(omitidos, "omitido", "omitidos"), CuentaDeLineas(lineas));
}
inline const QString ImportadoDe = QStringLiteral("Importados de \"%1\": %2");
// Names the template that changed after the preview, so the import is offered again with a fresh
// choice.
inline const QString ImportacionAjena =
    QStringLiteral("Otro usuario grabó el modelo \"%1\" del subdiario \"%2\" mientras se revisaba el archivo: "
                   "no se importó nada. Vuelva a importarlo para elegir si se reemplaza.");
inline const QString ModelosNoImportados = QStringLiteral("Los modelos no se importaron: no se grabó nada.");

// The save.
inline const QString SubdiarioDelModeloInexistente =
    QStringLiteral("El subdiario \"%1\" no existe: el modelo no se puede grabar en él.");
inline const QString FaltaDigito = QStringLiteral("Debe informar el digito verificador de la cuenta");
// The template's lines stay on screen after a failed save.
inline const QString ModeloNoGrabado = QStringLiteral("El modelo no se grabó: sus líneas siguen en pantalla.");
// Names the template in the error dialog and the error log.
inline const QString ModeloDelError = QStringLiteral("(modelo \"%1\" del subdiario \"%2\")");
// Someone else wrote the template after it was read here (%3: " el dd/mm/aaaa a las hh:mm", when known).
inline const QString OpcionesAjeno = QStringLiteral("\r\n\r\nSí: graba el que tiene en pantalla en su lugar."
                                                    "\r\nNo: muestra el modelo grabado y descarta el suyo."
                                                    "\r\nCancelar: no graba nada.");
// OpcionesAjeno is appended while the variable is initialised. It is defined above, and inline
// variables defined earlier in every translation unit are initialised first, so it is never empty
// here. It has no markers, so arg fills only %1 to %3 of the question.
inline const QString ModeloGrabadoPorOtro =
    QStringLiteral("Otro usuario grabó un modelo con el nombre \"%1\" en el subdiario \"%2\"%3 mientras usted "
                   "cargaba este.\r\n\r\n¿Desea reemplazarlo por el suyo?") + OpcionesAjeno;
// Same options as ModeloGrabadoPorOtro, for a template that was loaded here and then written by
// someone else.
inline const QString ModeloCambiadoPorOtro =
    QStringLiteral("Otro usuario grabó el modelo \"%1\" del subdiario \"%2\"%3, después de que usted lo "
                   "cargó.\r\n\r\n¿Desea reemplazarlo por el que tiene en pantalla?") + OpcionesAjeno;
// Has its own options: with the stored template gone, No only discards the one on screen.
inline const QString ModeloBorradoPorOtro =
    QStringLiteral("Otro usuario borró el modelo \"%1\" del subdiario \"%2\" después de que usted lo "
                   "cargó.\r\n\r\n¿Desea grabarlo de nuevo?\r\n\r\nSí: lo graba con lo que tiene en pantalla."
                   "\r\nNo: descarta el suyo.\r\nCancelar: no graba nada.");

// A value of the wrong type for a column, while saving.
inline const QString TituloConversion = QStringLiteral("Error en conversion de datos");
// Appends the field's name after the fixed list of likely causes.
inline QString Conversion(const QString &campo)
{
    return QStringLiteral("Verifique las siguientes opciones: \r\n\r\n"
                          "1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
                          "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\n"
                          "En el campo: ") +
           campo;
}
} // namespace Textos
