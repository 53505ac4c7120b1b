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
inline const QString ModeloGrabadoPorOtro =
    QStringLiteral("Otro usuario grabó un modelo con el nombre \"%1\" en el subdiario \"%2\" mientras usted "
                   "cargaba este.\r\n\r\nSu modelo no se grabó y sus líneas siguen en pantalla.");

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
