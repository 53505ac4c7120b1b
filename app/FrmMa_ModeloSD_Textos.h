#pragma once
#include <QString>

// What the screen says to its users, in one place.
namespace Textos {
inline const QString AvisoOperador = QStringLiteral("Aviso al Operador");

// Refusals of what the user confirms.
inline const QString CuentaInexistente = QStringLiteral("La cuenta ingresada no existe");
inline const QString CuentaFueraDeRango = QStringLiteral("La cuenta ingresada no pertenece a un rango válido");
inline const QString CuentaRepetida = QStringLiteral("La cuenta ya fue informada en la linea ");
inline const QString DigitoIncorrecto = QStringLiteral("El digito verificador no es correcto, verifíquelo , por favor");
inline const QString FaltaImporte = QStringLiteral("Debe informar un valor al Debe o al Haber");
inline const QString FaltaNombre = QStringLiteral("Debe informar el Nombre del Asiento Modelo");
inline const QString FaltaSubdiario = QStringLiteral("Debe ingresar un Subdiario");
inline const QString SubdiarioInexistente = QStringLiteral("Código de Subdiario Inexistente");
inline const QString ImporteInvalido = QStringLiteral("El importe ingresado no es válido");
inline const QString ImporteDecimales = QStringLiteral("El importe admite hasta dos decimales");
inline const QString ImporteNegativo = QStringLiteral("El importe no puede ser negativo");
inline const QString ImporteMaximo = QStringLiteral("El importe no puede superar ");

// Commands.
inline const QString ConfirmaBaja = QStringLiteral("Confirma la baja de este registro?");
inline const QString TituloBaja = QStringLiteral("Atención!");
inline const QString EliminaModelo = QStringLiteral("Realmente desea eliminar este MODELO");
inline const QString TituloElimina = QStringLiteral("Aviso al operador");
inline const QString AbandonaCarga = QStringLiteral("¿Está seguro de abandonar la carga de datos?");
inline const QString TituloAbandona = QStringLiteral("ATENCIÓN!!!");
inline const QString TituloPlanilla = QStringLiteral("Asientos Modelo");

// The balance.
inline const QString SaldarSinCuenta = QStringLiteral("La línea %1 no tiene cuenta: no se puede saldar en ella.");
inline const QString SaldarConImporte =
    QStringLiteral("La línea %1 ya tiene un importe: la diferencia se pone en una línea con cuenta y sin importe.");
inline const QString SaldarSinDigito =
    QStringLiteral("Falta el digito verificador de la cuenta de la línea %1: no se puede saldar en ella.");
inline const QString ModeloSaldado = QStringLiteral("El modelo está saldado: no hay diferencia que poner.");

// Undo and the lines.
inline const QString NadaQueDeshacer = QStringLiteral("No hay cambios de las líneas que deshacer.");
inline const QString NadaQueRehacer = QStringLiteral("No hay cambios deshechos que rehacer.");
inline const QString LineaDeshecha = QStringLiteral("Se deshizo un cambio de la línea %1.");
inline const QString LineaRehecha = QStringLiteral("Se rehizo un cambio de la línea %1.");
inline const QString PrimeraLinea = QStringLiteral("La línea %1 ya es la primera.");
inline const QString UltimaLinea = QStringLiteral("No hay líneas debajo de la línea %1.");
inline const QString SinLineasDebajo = QStringLiteral("La línea %1 está vacía y no hay líneas debajo.");

// Unsaved work.
inline const QString GrabarAntesDeCerrar =
    QStringLiteral("El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de cerrar?");
inline const QString GrabarAntesDeNuevo =
    QStringLiteral("El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de empezar otro?");
inline QString CuentaDeLineas(int lineas)
{
    return lineas == 1 ? QStringLiteral("1 línea") : QStringLiteral("%1 líneas").arg(lineas);
}
inline QString ModeloGrabado(int lineas) { return QStringLiteral("Modelo grabado: ") + CuentaDeLineas(lineas); }
inline const QString ModeloBorrado = QStringLiteral("Modelo borrado");
// The copy and the templates that use an account.
inline const QString CopiaSinLineas = QStringLiteral("El modelo no tiene líneas para copiar.");
inline const QString CopiaMismoModelo =
    QStringLiteral("La copia debe tener otro nombre o ir a otro subdiario que el modelo en pantalla.");
inline const QString CopiaExiste =
    QStringLiteral("Ya existe un modelo \"%1\" en el subdiario \"%2\": la copia necesita otro nombre.");
inline const QString CopiaCuentaInexistente =
    QStringLiteral("La cuenta %1 de la línea %2 no existe: no se copió nada.");
inline const QString CopiaFueraDeRango = QStringLiteral(
    "La cuenta %1 de la línea %2 no pertenece a un rango válido del subdiario \"%3\": no se copió nada.");
inline const QString CopiaDigito =
    QStringLiteral("Falta o no es correcto el digito verificador de la cuenta %1 de la línea %2: no se copió nada.");
inline const QString ModeloCopiado =
    QStringLiteral("Modelo copiado como \"%1\" en el subdiario \"%2\": %3.");
inline const QString ModeloNoCopiado = QStringLiteral("El modelo no se copió: no se grabó nada.");
inline const QString CuentaSinUso = QStringLiteral("La cuenta %1 no se usa en ningún modelo grabado.");
inline const QString UsosSinCuenta =
    QStringLiteral("Ubíquese en la cuenta de una línea para ver los modelos que la usan.");

// Replacing an account in every template.
inline const QString FaltaCuentaActual = QStringLiteral("Debe informar la cuenta que se reemplaza.");
inline const QString FaltaCuentaNueva = QStringLiteral("Debe informar la cuenta nueva.");
inline const QString CuentaNuevaInexistente = QStringLiteral("La cuenta nueva %1 no existe.");
inline const QString ReemplazoMismaCuenta = QStringLiteral("La cuenta nueva es la misma que la que se reemplaza.");
inline const QString ReemplazoTodoFuera = QStringLiteral(
    "Ningún modelo que usa la cuenta %1 admite la cuenta %2 en su subdiario: no se reemplaza nada.");
inline QString ResumenReemplazo(const QString &actual, const QString &nueva, int lineas, int modelos, int quedan)
{
    QString r = QStringLiteral("La cuenta %1 se reemplaza por %2 en %3 de %4.")
                    .arg(actual, nueva, CuentaDeLineas(lineas),
                         modelos == 1 ? QStringLiteral("1 modelo") : QStringLiteral("%1 modelos").arg(modelos));
    if (quedan > 0)
        r += QStringLiteral(" %1 con la cuenta %2: su subdiario no admite la cuenta nueva.")
                 .arg(quedan == 1 ? QStringLiteral("1 línea queda") : QStringLiteral("%1 líneas quedan").arg(quedan),
                      actual);
    return r;
}
inline const QString SeReemplaza = QStringLiteral("Se reemplaza");
inline const QString QuedaFueraDeRango = QStringLiteral("Queda: fuera de los rangos del subdiario");
inline const QString GrabarAntesDeReemplazar = QStringLiteral(
    "El modelo en pantalla usa la cuenta que se reemplaza y tiene cambios sin grabar.\r\n\r\n"
    "¿Desea grabarlos antes del reemplazo? Si no, se descartan y el modelo se vuelve a cargar.");
inline QString CuentaReemplazada(const QString &actual, const QString &nueva, int lineas, int modelos)
{
    return QStringLiteral("Cuenta %1 reemplazada por %2 en %3 de %4.")
        .arg(actual, nueva, CuentaDeLineas(lineas),
             modelos == 1 ? QStringLiteral("1 modelo") : QStringLiteral("%1 modelos").arg(modelos));
}
// One line of the log per template changed.
inline const QString ModeloReemplazado =
    QStringLiteral("Cuenta %1 reemplazada por %2 en el modelo \"%3\" del subdiario \"%4\" (líneas %5)");
inline const QString CuentaNoReemplazada = QStringLiteral("La cuenta no se reemplazó: no se cambió ningún modelo.");

// The save.
inline const QString SubdiarioDelModeloInexistente =
    QStringLiteral("El subdiario \"%1\" no existe: el modelo no se puede grabar en él.");
inline const QString FaltaDigito = QStringLiteral("Debe informar el digito verificador de la cuenta");
inline const QString ModeloNoGrabado = QStringLiteral("El modelo no se grabó: sus líneas siguen en pantalla.");
// Names the template in the error dialog and the error log.
inline const QString ModeloDelError = QStringLiteral("(modelo \"%1\" del subdiario \"%2\")");
// Someone else wrote the template after it was read here (%3: " el dd/mm/aaaa a las hh:mm", when known).
inline const QString OpcionesAjeno = QStringLiteral("\r\n\r\nSí: graba el que tiene en pantalla en su lugar."
                                                    "\r\nNo: muestra el modelo grabado y descarta el suyo."
                                                    "\r\nCancelar: no graba nada.");
inline const QString ModeloGrabadoPorOtro =
    QStringLiteral("Otro usuario grabó un modelo con el nombre \"%1\" en el subdiario \"%2\"%3 mientras usted "
                   "cargaba este.\r\n\r\n¿Desea reemplazarlo por el suyo?") + OpcionesAjeno;
inline const QString ModeloCambiadoPorOtro =
    QStringLiteral("Otro usuario grabó el modelo \"%1\" del subdiario \"%2\"%3, después de que usted lo "
                   "cargó.\r\n\r\n¿Desea reemplazarlo por el que tiene en pantalla?") + OpcionesAjeno;
inline const QString ModeloBorradoPorOtro =
    QStringLiteral("Otro usuario borró el modelo \"%1\" del subdiario \"%2\" después de que usted lo "
                   "cargó.\r\n\r\n¿Desea grabarlo de nuevo?\r\n\r\nSí: lo graba con lo que tiene en pantalla."
                   "\r\nNo: descarta el suyo.\r\nCancelar: no graba nada.");

// A value of the wrong type for a column, while saving.
inline const QString TituloConversion = QStringLiteral("Error en conversion de datos");
inline QString Conversion(const QString &campo)
{
    return QStringLiteral("Verifique las siguientes opciones: \r\n\r\n"
                          "1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
                          "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\n"
                          "En el campo: ") +
           campo;
}
} // namespace Textos
