#!/usr/bin/env python3
"""Writes the demo company of the embedded database and the lookup files.

    python3 genera_demo.py            writes demo.sql, consultas.zqt and
                                      CONSULTASLEN.ZQT next to this script,
                                      then loads schema.sql + demo.sql into
                                      an in-memory database and checks them.
    python3 genera_demo.py --verifica only the check.

The generated files are committed; the build does not run this script.
The check loads them as any SQLite tool would, with nothing of the
program's loaded: the embedded file must open that way.
"""

import datetime
import re
import sqlite3
import sys
from collections import defaultdict
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path

AQUI = Path(__file__).resolve().parent

DIGITOS = [1, 1, 2, 2, 3, 4]           # chapter .. sub-account
LARGOS = [sum(DIGITOS[:i + 1]) for i in range(6)]  # 1, 2, 4, 6, 9, 13
ANCHO = LARGOS[-1]
PERIODO_ABIERTO = 2026
PERIODO_CERRADO = 2025
UNEGOCIO_1 = "   1"
UNEGOCIO_2 = "   2"
FIN_DE_CARPETA = "\u00ffRS"            # sub-journal code of the monthly summaries


# ---------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------

def digito_verificador(codigo: str) -> str:
    """Modulus 11 over the code's digits, weights 2..7 from the right."""
    suma, peso = 0, 2
    for c in reversed(codigo):
        if not c.isdigit():
            continue
        suma += int(c) * peso
        peso = 2 if peso == 7 else peso + 1
    d = 11 - suma % 11
    return "0" if d == 11 else "1" if d == 10 else str(d)


def dinero(x) -> Decimal:
    return Decimal(x).quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def lit(v) -> str:
    if v is None:
        return "NULL"
    if isinstance(v, bool):
        return "1" if v else "0"
    if isinstance(v, (int, Decimal)):
        return str(v)
    if isinstance(v, str):
        if FIN_DE_CARPETA in v:
            assert v == FIN_DE_CARPETA
            return "char(255) || 'RS'"
        return "'" + v.replace("'", "''") + "'"
    raise TypeError(v)


def inserts(tabla: str, columnas, filas, lote=100) -> str:
    """Multi-row INSERT statements: few statements keep an autocommit load fast."""
    if not filas:
        return ""
    cab = "INSERT INTO %s (%s) VALUES\n" % (tabla, ", ".join(columnas))
    partes = []
    for i in range(0, len(filas), lote):
        trozo = filas[i:i + lote]
        for f in trozo:
            assert len(f) == len(columnas), (tabla, f)
        partes.append(cab + ",\n".join("    (" + ", ".join(lit(v) for v in f) + ")"
                                       for f in trozo) + ";\n")
    return "".join(partes)


def rango_de(prefijo: str):
    """Full-width range of the codes that start with a prefix."""
    return prefijo.ljust(ANCHO, "0"), prefijo.ljust(ANCHO, "9")


# ---------------------------------------------------------------------------
# Chart of accounts: full code, description, "|optional code", "*R" reserved
# ---------------------------------------------------------------------------

PLAN = """
1 ACTIVO
11 ACTIVO CORRIENTE
1101 CAJA Y BANCOS
110101 CAJA
110101001 CAJA EN PESOS
1101010010001 Caja Administración |CAJA
1101010010002 Caja Ventas Salón |CAJAVTA
1101010010003 Fondo Fijo Administración |FFIJO
1101010010004 Caja Fuerte Gerencia *R
110101002 CAJA EN MONEDA EXTRANJERA
1101010020001 Caja Dólares Estadounidenses |USD
1101010020002 Caja Euros
110102 BANCOS
110102001 BANCOS CUENTAS CORRIENTES
1101020010001 Banco del Centro Cta. Cte. |BCO1
1101020010002 Banco Provincial del Sur Cta. Cte. |BCO2
1101020010003 Banco Cooperativo Andino Cta. Cte.
110102002 BANCOS CAJAS DE AHORRO
1101020020001 Banco del Centro Caja de Ahorro
1101020020002 Banco del Centro Caja de Ahorro U$S
110102003 VALORES A DEPOSITAR
1101020030001 Cheques en Cartera |CHEQ
1101020030002 Cheques Diferidos en Cartera
1102 INVERSIONES
110201 INVERSIONES TRANSITORIAS
110201001 PLAZOS FIJOS
1102010010001 Plazo Fijo Banco del Centro
1102010010002 Plazo Fijo Banco Provincial del Sur
110201002 FONDOS COMUNES DE INVERSIÓN
1102010020001 Fondo Común de Inversión Renta Fija
1103 CRÉDITOS POR VENTAS
110301 DEUDORES POR VENTAS
110301001 DEUDORES COMUNES
1103010010001 Deudores por Ventas |DEUD
1103010010002 Deudores Morosos
1103010010003 Deudores en Gestión Judicial
110301002 TARJETAS A COBRAR
1103010020001 Tarjetas de Crédito a Cobrar
1103010020002 Tarjetas de Débito a Cobrar
110302 DOCUMENTOS A COBRAR
110302001 DOCUMENTOS
1103020010001 Documentos a Cobrar
1103020010002 Documentos Descontados
110303 PREVISIONES
110303001 PREVISIÓN PARA DEUDORES INCOBRABLES
1103030010001 Previsión Deudores Incobrables
1104 OTROS CRÉDITOS
110401 CRÉDITOS FISCALES
110401001 IVA
1104010010001 IVA Crédito Fiscal |IVACF
1104010010002 IVA Percepciones Sufridas
1104010010003 IVA Retenciones Sufridas
1104010010004 IVA Saldo a Favor
110401002 IMPUESTOS PROVINCIALES
1104010020001 Ingresos Brutos Anticipos
1104010020002 Ingresos Brutos Retenciones Sufridas
110401003 IMPUESTO A LAS GANANCIAS
1104010030001 Ganancias Anticipos
1104010030002 Ganancias Retenciones Sufridas
110402 ANTICIPOS Y PRÉSTAMOS
110402001 ANTICIPOS AL PERSONAL
1104020010001 Anticipos de Sueldos
1104020010002 Préstamos al Personal
110402002 ANTICIPOS A PROVEEDORES
1104020020001 Anticipos a Proveedores
110403 GASTOS PAGADOS POR ADELANTADO
110403001 SEGUROS Y ALQUILERES ADELANTADOS
1104030010001 Seguros Pagados por Adelantado
1104030010002 Alquileres Pagados por Adelantado
1105 BIENES DE CAMBIO
110501 MERCADERÍAS
110501001 MERCADERÍAS DE REVENTA
1105010010001 Mercaderías Ferretería |MERC
1105010010002 Mercaderías Electricidad
1105010010003 Mercaderías Pinturería
110501002 MERCADERÍAS EN TRÁNSITO
1105010020001 Importaciones en Curso
12 ACTIVO NO CORRIENTE
1201 BIENES DE USO
120101 INMUEBLES
120101001 INMUEBLES VALOR DE ORIGEN
1201010010001 Terrenos
1201010010002 Edificios
120101002 AMORTIZACIÓN ACUMULADA INMUEBLES
1201010020001 Amortización Acumulada Edificios
120102 RODADOS
120102001 RODADOS VALOR DE ORIGEN
1201020010001 Rodados
120102002 AMORTIZACIÓN ACUMULADA RODADOS
1201020020001 Amortización Acumulada Rodados
120103 MUEBLES Y ÚTILES
120103001 MUEBLES Y ÚTILES VALOR DE ORIGEN
1201030010001 Muebles y Útiles
1201030010002 Instalaciones
120103002 AMORTIZACIÓN ACUMULADA MUEBLES Y ÚTILES
1201030020001 Amortización Acumulada Muebles y Útiles
1201030020002 Amortización Acumulada Instalaciones
120104 EQUIPOS DE COMPUTACIÓN
120104001 EQUIPOS VALOR DE ORIGEN
1201040010001 Equipos de Computación
1201040010002 Software
120104002 AMORTIZACIÓN ACUMULADA EQUIPOS
1201040020001 Amortización Acumulada Equipos de Computación
1202 ACTIVOS INTANGIBLES
120201 MARCAS Y LICENCIAS
120201001 MARCAS
1202010010001 Marcas y Patentes
2 PASIVO
21 PASIVO CORRIENTE
2101 DEUDAS COMERCIALES
210101 PROVEEDORES
210101001 PROVEEDORES LOCALES
2101010010001 Proveedores |PROV
2101010010002 Proveedores del Exterior
210101002 DOCUMENTOS A PAGAR
2101010020001 Documentos a Pagar
2101010020002 Cheques Diferidos Emitidos
2102 DEUDAS BANCARIAS Y FINANCIERAS
210201 PRÉSTAMOS BANCARIOS
210201001 PRÉSTAMOS
2102010010001 Préstamo Banco del Centro
2102010010002 Adelantos en Cuenta Corriente
2102010010003 Tarjeta Corporativa a Pagar
2103 REMUNERACIONES Y CARGAS SOCIALES
210301 REMUNERACIONES
210301001 SUELDOS A PAGAR
2103010010001 Sueldos a Pagar |SUELAP
2103010010002 Aguinaldo a Pagar
2103010010003 Vacaciones a Pagar
210302 CARGAS SOCIALES
210302001 CARGAS SOCIALES A PAGAR
2103020010001 Aportes Jubilatorios a Pagar
2103020010002 Contribuciones Patronales a Pagar
2103020010003 Obra Social a Pagar
2103020010004 Sindicato a Pagar
2104 CARGAS FISCALES
210401 IVA
210401001 IVA DÉBITO Y POSICIÓN
2104010010001 IVA Débito Fiscal |IVADF
2104010010002 IVA a Pagar
2104010010003 IVA Percepciones a Depositar
210402 OTROS IMPUESTOS
210402001 IMPUESTOS A PAGAR
2104020010001 Ingresos Brutos a Pagar
2104020010002 Impuesto a las Ganancias a Pagar
2104020010003 Retenciones de Ganancias a Depositar
2104020010004 Tasas Municipales a Pagar
2105 OTRAS DEUDAS
210501 DEUDAS CON SOCIOS Y DIRECTORES
210501001 CUENTAS PARTICULARES
2105010010001 Cuenta Particular Socio Gerente *R
2105010010002 Honorarios de Directorio a Pagar *R
210502 ANTICIPOS DE CLIENTES
210502001 ANTICIPOS
2105020010001 Anticipos de Clientes
22 PASIVO NO CORRIENTE
2201 DEUDAS FINANCIERAS A LARGO PLAZO
220101 PRÉSTAMOS A LARGO PLAZO
220101001 PRÉSTAMOS HIPOTECARIOS
2201010010001 Préstamo Hipotecario
2202 PREVISIONES
220201 PREVISIONES PARA JUICIOS
220201001 PREVISIONES
2202010010001 Previsión para Juicios Laborales
3 PATRIMONIO NETO
31 CAPITAL
3101 CAPITAL SOCIAL
310101 CAPITAL SUSCRIPTO
310101001 ACCIONES
3101010010001 Capital Suscripto
3101010010002 Ajuste de Capital
32 RESERVAS Y RESULTADOS
3201 RESERVAS
320101 RESERVA LEGAL
320101001 RESERVAS
3201010010001 Reserva Legal
3201010010002 Reserva Facultativa
3202 RESULTADOS ACUMULADOS
320201 RESULTADOS NO ASIGNADOS
320201001 RESULTADOS
3202010010001 Resultados No Asignados
3202010010002 Resultado del Ejercicio
4 INGRESOS
41 INGRESOS ORDINARIOS
4101 VENTAS
410101 VENTAS DE MERCADERÍAS
410101001 VENTAS
4101010010001 Ventas Ferretería |VTAS
4101010010002 Ventas Electricidad
4101010010003 Ventas Pinturería
410101002 DEVOLUCIONES Y BONIFICACIONES
4101010020001 Devoluciones sobre Ventas
4101010020002 Bonificaciones Otorgadas
410102 VENTAS DE SERVICIOS
410102001 SERVICIOS
4101020010001 Servicios de Instalación
4101020010002 Fletes Cobrados
42 OTROS INGRESOS
4201 RESULTADOS FINANCIEROS POSITIVOS
420101 INTERESES GANADOS
420101001 INTERESES
4201010010001 Intereses Plazo Fijo
4201010010002 Intereses Cobrados a Clientes
4201010010003 Diferencias de Cambio Positivas
4202 OTROS INGRESOS
420201 INGRESOS VARIOS
420201001 VARIOS
4202010010001 Descuentos Obtenidos
4202010010002 Recupero de Gastos
4202010010003 Resultado Venta Bienes de Uso
5 EGRESOS
51 COSTO DE VENTAS
5101 COSTO DE MERCADERÍAS VENDIDAS
510101 COSTO DE VENTAS
510101001 CMV
5101010010001 Costo Mercaderías Vendidas |CMV
5101010010002 Diferencias de Inventario
52 GASTOS DE COMERCIALIZACIÓN
5201 GASTOS DE VENTAS
520101 PUBLICIDAD Y PROMOCIÓN
520101001 PUBLICIDAD
5201010010001 Publicidad
5201010010002 Muestras y Promociones
520102 COMISIONES Y FLETES
520102001 COMISIONES
5201020010001 Comisiones a Vendedores
5201020010002 Fletes y Acarreos
5201020010003 Comisiones Tarjetas de Crédito
520103 DEUDORES INCOBRABLES
520103001 INCOBRABLES
5201030010001 Deudores Incobrables
53 GASTOS DE ADMINISTRACIÓN
5301 GASTOS EN PERSONAL
530101 SUELDOS Y JORNALES
530101001 REMUNERACIONES
5301010010001 Sueldos y Jornales |SUEL
5301010010002 Sueldo Anual Complementario
5301010010003 Vacaciones
5301010010004 Honorarios de Directorio *R
530102 CARGAS SOCIALES
530102001 CONTRIBUCIONES
5301020010001 Contribuciones Patronales
5301020010002 Seguro de Vida Obligatorio
5301020010003 Aseguradora de Riesgos del Trabajo
5302 GASTOS GENERALES
530201 ALQUILERES Y EXPENSAS
530201001 ALQUILERES
5302010010001 Alquileres |ALQ
5302010010002 Expensas
530202 SERVICIOS PÚBLICOS
530202001 SERVICIOS
5302020010001 Energía Eléctrica
5302020010002 Gas
5302020010003 Agua
5302020010004 Teléfono e Internet
530203 HONORARIOS Y SERVICIOS
530203001 HONORARIOS
5302030010001 Honorarios Profesionales
5302030010002 Servicios de Limpieza
5302030010003 Servicios de Vigilancia
530204 GASTOS DE OFICINA
530204001 LIBRERÍA Y PAPELERÍA
5302040010001 Librería y Papelería
5302040010002 Gastos de Cafetería
5302040010003 Correo y Mensajería
530205 SEGUROS
530205001 SEGUROS
5302050010001 Seguros
530206 AMORTIZACIONES
530206001 AMORTIZACIONES
5302060010001 Amortización Edificios
5302060010002 Amortización Rodados
5302060010003 Amortización Muebles y Útiles
5302060010004 Amortización Equipos de Computación
530207 MANTENIMIENTO
530207001 REPARACIONES
5302070010001 Mantenimiento y Reparaciones
5302070010002 Combustibles y Lubricantes
54 GASTOS FINANCIEROS
5401 RESULTADOS FINANCIEROS NEGATIVOS
540101 INTERESES Y GASTOS BANCARIOS
540101001 GASTOS BANCARIOS
5401010010001 Gastos Bancarios |1101
5401010010002 Intereses Pagados
5401010010003 Impuesto a los Débitos y Créditos Bancarios
5401010010004 Diferencias de Cambio Negativas
55 IMPUESTOS
5501 IMPUESTOS Y TASAS
550101 IMPUESTOS
550101001 IMPUESTOS Y TASAS
5501010010001 Impuesto sobre los Ingresos Brutos
5501010010002 Tasas Municipales
5501010010003 Impuesto a las Ganancias
"""


def lee_plan():
    cuentas = []
    conocidas = set()
    for linea in PLAN.strip().splitlines():
        codigo, resto = linea.split(" ", 1)
        reservada = resto.endswith(" *R")
        if reservada:
            resto = resto[:-3]
        opcional = None
        if " |" in resto:
            resto, opcional = resto.rsplit(" |", 1)
        nivel = LARGOS.index(len(codigo)) + 1
        if nivel > 1:
            padre = codigo[:LARGOS[nivel - 2]]
            assert padre in conocidas, "sin padre: " + codigo
        assert codigo not in conocidas, codigo
        assert len(resto) <= 50, resto
        conocidas.add(codigo)
        cuentas.append(dict(codigo=codigo, descripcion=resto, nivel=nivel,
                            opcional=opcional, reservada=reservada,
                            imputable=(nivel == 6)))
    return cuentas


CUENTAS = lee_plan()
POR_OPCIONAL = {c["opcional"]: c["codigo"] for c in CUENTAS if c["opcional"]}
DESCRIPCION = {c["codigo"]: c["descripcion"] for c in CUENTAS}


def cta(clave: str) -> str:
    """An account by its optional code or by the start of its description."""
    if clave in POR_OPCIONAL:
        return POR_OPCIONAL[clave]
    hallada = [c["codigo"] for c in CUENTAS if c["imputable"] and c["descripcion"] == clave]
    assert len(hallada) == 1, clave
    return hallada[0]


# ---------------------------------------------------------------------------
# Configuration, users and menu
# ---------------------------------------------------------------------------

def configuracion():
    f = [
        ("ESCRIBE_SOLO_MAYUSCULAS", "SI", None, "Las letras tipeadas en los campos se pasan a mayúsculas"),
        ("SS_BloqueoActivo", "NO", None, "Bloqueo de registraciones activo"),
        ("PERIODO", str(PERIODO_ABIERTO), None, "Ejercicio contable en curso"),
        ("USADIGITOVERIFICADOR", "SI", None, "Las cuentas llevan dígito verificador"),
        ("DIGITOS_CAPITULO", str(DIGITOS[0]), None, "Dígitos del capítulo"),
        ("DIGITOS_SUBCAPITULO", str(DIGITOS[1]), None, "Dígitos del subcapítulo"),
        ("DIGITOS_RUBRO", str(DIGITOS[2]), None, "Dígitos del rubro"),
        ("DIGITOS_SUBRUBRO", str(DIGITOS[3]), None, "Dígitos del subrubro"),
        ("DIGITOS_CUENTA", str(DIGITOS[4]), None, "Dígitos de la cuenta"),
        ("DIGITOS_SUBCUENTA", str(DIGITOS[5]), None, "Dígitos de la subcuenta"),
        ("CONDIVA", "1", None, "Condición frente al IVA de la empresa (1 Responsable Inscripto)"),
        ("FECHAOPERDESDE", "01/01/%d" % PERIODO_ABIERTO, None, "Primera fecha operativa"),
        ("FECHAOPERHASTA", "31/12/%d" % PERIODO_ABIERTO, None, "Última fecha operativa"),
        ("[FECHA DESDE]", "01/01/%d" % PERIODO_ABIERTO, None, "Comienzo del período de consulta"),
        ("[FECHA HASTA]", "31/12/%d" % PERIODO_ABIERTO, None, "Fin del período de consulta"),
        ("TopConsArt", "1000", None, "Máximo de filas de las consultas"),
        ("MostrarStockenConsultas", "SI", None, "Colorear los artículos según su stock"),
        # Colours are red + 256 * green + 65536 * blue.
        ("Stk_Nivel1", str(0 + 128 * 256), None, "Stock sin punto de pedido (verde)"),
        ("Stk_Nivel2", str(0 + 0 * 256 + 192 * 65536), None, "Stock sobre el punto de pedido (azul)"),
        ("Stk_Nivel3", str(255), None, "Stock bajo el punto de pedido (rojo)"),
        ("Stk_Nivel4", str(255 + 128 * 256), None, "Sin stock o en el punto de pedido (naranja)"),
        ("UsaConsultaLIKE", "NO", None, "Las búsquedas nuevas buscan el texto en cualquier parte"),
        ("NOM_PCLASE1", "Lista Mayorista", None, "Título de la columna PRECIO1"),
        ("NOM_PCLASE2", "Lista Minorista", None, "Título de la columna PRECIO2"),
        ("NOM_PCLASE3", "Lista Gremio", None, "Título de la columna PRECIO3"),
        ("NOM_PCLASE4", "Lista Tarjeta", None, "Título de la columna PRECIO4"),
        ("NOM_PCLASE5", "Lista Contado", None, "Título de la columna PRECIO5"),
        ("NOM_PCLASE6", "Lista Distribuidor", None, "Título de la columna PRECIO6"),
        ("NOM_PCLASE7", "Lista Sugerida", None, "Título de la columna PRECIO7"),
        ("NOM_PCLASE8", "Lista Web", None, "Título de la columna PRECIO8"),
        ("EMPRESA", "Distribuidora Modelo S.A.", "30-71000000-5", "Razón social y CUIT de la empresa"),
    ]
    return f


USUARIOS = [
    # nombre, nombre completo, administrador, unidad de negocio
    ("admin", "Administrador del Sistema", 1, UNEGOCIO_1),
    ("operador", "Operador Contable", 0, UNEGOCIO_2),
    ("consulta", "Usuario de Consultas", 0, None),
]

MENU = [
    # clave, nombre, proceso, padre, orden
    ("PRI", "Menu Principal", "QL000PR", None, 0),
    ("CON", "Contabilidad", "", "PRI", 1),
    ("CON01", "Plan de Cuentas", "plan-cuentas", "CON", 1),
    ("CON02", "Asientos Modelo de Subdiarios", "/opt/suite/bin/asientos-modelo", "CON", 2),
    ("CON03", "Libro Diario", "libro-diario", "CON", 3),
    ("CON04", "Balance de Sumas y Saldos", "balance-sumas", "CON", 4),
    ("STK", "Stock", "", "PRI", 2),
    ("STK01", "Consulta de Artículos", "consulta-articulos", "STK", 1),
]

TAREAS = [
    ("admin", "CON01"), ("admin", "CON02"), ("admin", "CON03"), ("admin", "CON04"), ("admin", "STK01"),
    ("operador", "CON02"), ("operador", "CON03"), ("operador", "STK01"),
    ("consulta", "CON03"), ("consulta", "CON04"), ("consulta", "STK01"),
]


# ---------------------------------------------------------------------------
# Sub-journals, ranges and templates
# ---------------------------------------------------------------------------

SUBDIARIOS = [
    # codigo, descripcion, resumido, prefijos de los rangos
    ("VT", "Ventas", 1, ["1101", "1103", "2104", "2105020010001", "4101", "5101"]),
    ("CP", "Compras", 1, ["1104", "1105", "1201", "2101", "52", "5302"]),
    ("CJ", "Caja - Ingresos y Egresos", 0, ["1101", "1103", "1104", "2101", "2103", "2104", "5302", "5401"]),
    ("BC", "Bancos", 0, ["1101", "1102", "2102", "4201", "5401"]),
    ("SU", "Sueldos y Cargas Sociales", 0, ["1101", "1104020010001", "1104020010002", "2103", "5301"]),
    ("AM", "Amortizaciones y Ajustes", 0, []),   # no ranges: any account
]


def rangos():
    filas = []
    for codigo, _, _, prefijos in SUBDIARIOS:
        for p in prefijos:
            if len(p) == ANCHO:
                filas.append((codigo, p, p))
            else:
                d, h = rango_de(p)
                filas.append((codigo, d, h))
    return filas


def en_rango(subdiario: str, cuenta: str) -> bool:
    propios = [(d, h) for s, d, h in rangos() if s == subdiario]
    return not propios or any(d <= cuenta <= h for d, h in propios)


# nombre, sub-journal, lines (secuencia, cuenta, D/H, importe, detalle), edited
MODELOS = [
    ("VT", "VENTA CONTADO", [
        (1, "CAJAVTA", "D", 0, None),
        (2, "VTAS", "H", 0, None),
        (3, "IVADF", "H", 0, None)], False),
    # Stored with a gap in the numbering: it loads back as lines 1 to 4.
    ("VT", "VENTA CUENTA CORRIENTE", [
        (1, "DEUD", "D", 0, None),
        (2, "VTAS", "H", 0, "Mercadería de ferretería"),
        (3, "Ventas Electricidad", "H", 0, "Material eléctrico"),
        (5, "IVADF", "H", 0, None)], False),
    ("VT", "NOTA DE CREDITO", [
        (1, "Devoluciones sobre Ventas", "D", 0, None),
        (2, "IVADF", "D", 0, None),
        (3, "DEUD", "H", 0, None)], True),
    ("CP", "COMPRA MERCADERIA", [
        (1, "MERC", "D", 0, None),
        (2, "IVACF", "D", 0, None),
        (3, "PROV", "H", 0, None)], False),
    ("CP", "SERVICIO DE ENERGIA", [
        (1, "Energía Eléctrica", "D", Decimal("85000.00"), "Consumo bimestral"),
        (2, "IVACF", "D", Decimal("17850.00"), "IVA 21 %"),
        (3, "PROV", "H", Decimal("102850.00"), None)], False),
    ("CJ", "COBRANZA CLIENTE", [
        (1, "CAJA", "D", 0, None),
        (2, "DEUD", "H", 0, None)], False),
    ("CJ", "PAGO ALQUILER", [
        (1, "ALQ", "D", Decimal("450000.00"), "Alquiler del local"),
        (2, "CAJA", "H", Decimal("450000.00"), None)], True),
    ("CJ", "REPOSICION FONDO FIJO", [
        (1, "Librería y Papelería", "D", 0, None),
        (2, "Gastos de Cafetería", "D", 0, None),
        (3, "Correo y Mensajería", "D", 0, None),
        (4, "CAJA", "H", 0, None)], False),
    ("BC", "DEPOSITO DE EFECTIVO", [
        (1, "BCO1", "D", 0, None),
        (2, "CAJAVTA", "H", 0, None)], False),
    ("BC", "GASTOS BANCARIOS", [
        (1, "Gastos Bancarios", "D", Decimal("12500.00"), "Mantenimiento de cuenta"),
        (2, "Impuesto a los Débitos y Créditos Bancarios", "D", Decimal("3200.00"), None),
        (3, "BCO1", "H", Decimal("15700.00"), None)], False),
    ("SU", "LIQUIDACION MENSUAL", [
        (1, "SUEL", "D", 0, "Remuneraciones brutas"),
        (2, "Contribuciones Patronales", "D", 0, "Contribuciones del empleador"),
        (3, "SUELAP", "H", 0, "Neto a pagar"),
        (4, "Aportes Jubilatorios a Pagar", "H", 0, "Aportes del personal"),
        (5, "Obra Social a Pagar", "H", 0, None),
        (6, "Contribuciones Patronales a Pagar", "H", 0, None)], False),
    ("SU", "PAGO DE SUELDOS", [
        (1, "SUELAP", "D", 0, None),
        (2, "BCO1", "H", 0, None)], False),
    ("AM", "AMORTIZACION MENSUAL", [
        (1, "Amortización Rodados", "D", Decimal("66666.67"), None),
        (2, "Amortización Muebles y Útiles", "D", Decimal("6666.67"), None),
        (3, "Amortización Acumulada Rodados", "H", Decimal("66666.67"), None),
        (4, "Amortización Acumulada Muebles y Útiles", "H", Decimal("6666.67"), None)], False),
]


# ---------------------------------------------------------------------------
# Vouchers
# ---------------------------------------------------------------------------

LETRAS = "ABCXEMR"

COMPROBANTES = [
    # codigo, descripcion, ModificaNumeracion, letras, emitidos por la empresa
    ("FC", "Factura", "FALSO", "AB", True),
    ("ND", "Nota de Débito", "FALSO", "AB", True),
    ("NC", "Nota de Crédito", "FALSO", "AB", True),
    ("RC", "Recibo", "FALSO", "X", True),
    ("OP", "Orden de Pago", "VERDADERO", "X", True),
    ("FCC", "Factura de Compra", "VERDADERO", "ABC", False),
    ("NDC", "Nota de Débito de Compra", "VERDADERO", "ABC", False),
    ("NCC", "Nota de Crédito de Compra", "", "ABC", False),
    ("DEP", "Boleta de Depósito", "0", "X", True),
    ("AJ", "Comprobante de Ajuste", "FALSO", "X", True),
]

SUBDIARIOS_COMPROBANTES = [
    ("VT", "FC"), ("VT", "ND"), ("VT", "NC"),
    ("CP", "FCC"), ("CP", "NDC"), ("CP", "NCC"),
    ("CJ", "RC"), ("CJ", "OP"),
    ("BC", "DEP"),
]

# Books: (codigo, unidad, talonario, {letra: sucursal})
TALONARIOS = [
    ("FC", UNEGOCIO_1, 1, {"A": 1, "B": 1}),
    ("FC", UNEGOCIO_1, 2, {"A": 2, "B": 2}),
    ("FC", UNEGOCIO_2, 3, {"A": 3, "B": 3}),
    ("ND", UNEGOCIO_1, 1, {"A": 1, "B": 1}),
    ("NC", UNEGOCIO_1, 1, {"A": 1, "B": 1}),
    ("RC", UNEGOCIO_1, 1, {"X": 1}),
    ("OP", UNEGOCIO_1, 1, {"X": 1}),
    ("DEP", UNEGOCIO_1, 1, {"X": 1}),
]


# ---------------------------------------------------------------------------
# Customers, suppliers, lookup tables, articles
# ---------------------------------------------------------------------------

CLIENTES = [
    ("C0001", "Ferretería D'Angelo S.R.L.", "30-70011223-4", 1, "Av. Belgrano 1234", "Rosario"),
    ("C0002", "Construcciones del Litoral S.A.", "30-70455667-1", 1, "Bv. Gálvez 850", "Santa Fe"),
    ("C0003", "Electricidad Núñez", "20-25123456-3", 5, "Calle 12 N° 455", "La Plata"),
    ("C0004", "Consumidor Final", "", 3, "", ""),
    ("C0005", "Pinturerías Güemes S.A.", "30-71222333-9", 1, "Güemes 3021", "Salta"),
    ("C0006", "Obras y Montajes Patagónicos S.A.", "30-69888777-2", 1, "San Martín 77", "Neuquén"),
]
CLIENTES_DE_BAJA = {"C0006"}

PROVEEDORES = [
    ("P0001", "Metalúrgica del Oeste S.A.", "30-70999111-6", 1, "Ruta 7 km 35", "Luján"),
    ("P0002", "Cables y Conductores del Plata S.R.L.", "30-71333444-0", 1, "Av. Mitre 2200", "Avellaneda"),
    ("P0003", "Pinturas Andinas S.A.", "30-70666555-8", 1, "Parque Industrial Lote 14", "Mendoza"),
    ("P0004", "Cooperativa Eléctrica Regional Ltda.", "30-54000123-7", 4, "Sarmiento 500", "Rosario"),
    ("P0005", "Inmobiliaria Rivadavia", "20-17444555-1", 1, "Rivadavia 1800", "Rosario"),
    ("P0006", "Transportes Mediterráneos S.A.", "30-68111222-3", 1, "Av. Colón 4000", "Córdoba"),
]
PROVEEDORES_DE_BAJA = {"P0006"}

CCOSTOS = [
    ("1", "ADMINISTRACIÓN", 0), ("11", "Contaduría y Finanzas", 1), ("12", "Recursos Humanos", 1),
    ("2", "COMERCIAL", 0), ("21", "Ventas Salón", 1), ("22", "Ventas Mayoristas", 1),
    ("3", "LOGÍSTICA", 0), ("31", "Depósito Central", 1), ("32", "Distribución", 1),
]

FAMILIAS = [
    ("1", "FERRETERÍA", 0), ("11", "Tornillería", 0), ("111", "Tornillos", 0),
    ("112", "Tuercas y Arandelas", 0), ("12", "Herramientas Manuales", 0), ("121", "Llaves y Pinzas", 0),
    ("122", "Destornilladores", 0),
    ("2", "ELECTRICIDAD", 0), ("21", "Cables y Conductores", 0), ("22", "Iluminación", 0),
    ("23", "Tomas y Fichas", 0),
    ("3", "PINTURERÍA", 0), ("31", "Látex", 0), ("32", "Esmaltes", 0), ("33", "Accesorios de Pintura", 0),
    ("9", "USO INTERNO", 1), ("91", "Repuestos de Máquinas", 1),
]

POSICIONES = [
    ("32", "Extractos curtientes o tintóreos; pinturas y barnices"),
    ("3208", "Pinturas y barnices en medio no acuoso"),
    ("320890", "Las demás pinturas y barnices en medio no acuoso"),
    ("3209", "Pinturas y barnices en medio acuoso"),
    ("320910", "A base de polímeros acrílicos o vinílicos"),
    ("73", "Manufacturas de fundición, hierro o acero"),
    ("7318", "Tornillos, pernos, tuercas, arandelas y artículos similares"),
    ("731814", "Tornillos taladradores"),
    ("731816", "Tuercas"),
    ("731822", "Las demás arandelas"),
    ("82", "Herramientas y útiles"),
    ("8204", "Llaves de ajuste de mano"),
    ("820411", "Llaves no ajustables"),
    ("8205", "Herramientas de mano no expresadas en otra parte"),
    ("820540", "Destornilladores"),
    ("820559", "Las demás herramientas de mano"),
    ("85", "Máquinas, aparatos y material eléctrico"),
    ("8536", "Aparatos para corte o conexión de circuitos eléctricos"),
    ("853669", "Los demás enchufes y tomas de corriente"),
    ("8544", "Hilos, cables y demás conductores aislados"),
    ("854449", "Los demás conductores eléctricos"),
    ("94", "Muebles; aparatos de alumbrado"),
    ("9405", "Aparatos de alumbrado"),
    ("940542", "Luminarias de diodos emisores de luz"),
]

DEPOSITOS = [
    ("01", "Depósito Central", "Ruta 9 km 12, Parque Industrial", 0),
    ("02", "Sucursal Norte", "Av. Libertad 1450", 0),
    ("03", "Mercadería en Consignación", "Ruta 9 km 12, Nave 3", 1),
]

CAJAS = [
    ("01", "Caja Administración", "CAJA", 0),
    ("02", "Caja Ventas Salón", "CAJAVTA", 0),
    ("03", "Caja Fuerte Gerencia", "Caja Fuerte Gerencia", 1),
]

# id, descripcion, unidad, familia, posicion, punto de pedido, precio base,
# stock por deposito, suspendido. The stocks cover the four colours of the
# list window: no reorder point with stock, above it, below it, at it.
ARTICULOS = [
    ("FER-0001", 'Tornillo autoperforante 8 x 1/2" (caja x 100)', "CAJA", "111", "731814", 20, "3850.00", {"01": 45, "02": 10}, 0),
    ("FER-0002", "Tornillo fix 6 x 40 mm (caja x 100)", "CAJA", "111", "731814", 20, "4120.00", {"01": 8, "02": 4}, 0),
    ("FER-0003", 'Tuerca hexagonal 1/4" (bolsa x 50)', "BOLSA", "112", "731816", 0, "2100.00", {"01": 30}, 0),
    ("FER-0004", 'Arandela plana 1/4" (bolsa x 100)', "BOLSA", "112", "731822", 15, "1650.00", {"01": 10, "02": 5}, 0),
    ("FER-0005", "Llave combinada 13 mm", "UNIDAD", "121", "820411", 5, "7900.00", {"01": 0}, 0),
    ("FER-0006", "Juego de llaves hexagonales x 9", "JUEGO", "121", "820411", 0, "12500.00", {}, 0),
    ("FER-0007", "Destornillador Phillips PH2 x 150 mm", "UNIDAD", "122", "820540", 10, "5300.00", {"01": 20, "02": 4}, 0),
    ("FER-0008", "Destornillador plano 6 x 150 mm", "UNIDAD", "122", "820540", 10, "4950.00", {"01": 6}, 0),
    ("FER-0009", "Tornillo para madera 4 x 25 (discontinuado)", "CAJA", "111", "731814", 0, "2990.00", {"01": 3}, 1),
    ("FER-0010", "Pinza 'pico de loro' 10\"", "UNIDAD", "121", "820559", 4, "15800.00", {"01": 7, "03": 2}, 0),
    ("ELE-0001", "Cable unipolar 2,5 mm² (rollo 100 m)", "ROLLO", "21", "854449", 10, "68500.00", {"01": 11, "02": 3}, 0),
    ("ELE-0002", "Cable unipolar 1,5 mm² (rollo 100 m)", "ROLLO", "21", "854449", 10, "45200.00", {"01": 3}, 0),
    ("ELE-0003", "Cable tipo taller 2 x 1 mm (por metro)", "METRO", "21", "854449", 0, "890.00", {"01": Decimal("250.5")}, 0),
    ("ELE-0004", "Lámpara LED 9 W luz fría", "UNIDAD", "22", "940542", 50, "1850.00", {"01": 100, "02": 20}, 0),
    ("ELE-0005", "Plafón LED 18 W redondo", "UNIDAD", "22", "940542", 0, "9700.00", {"02": 12}, 0),
    ("ELE-0006", "Toma corriente doble 10 A", "UNIDAD", "23", "853669", 20, "3400.00", {"01": 20}, 0),
    ("ELE-0007", "Ficha macho 10 A", "UNIDAD", "23", "853669", 20, "1200.00", {"01": 30, "02": 5}, 0),
    ("PIN-0001", "Látex interior blanco 20 l", "LATA", "31", "320910", 8, "74500.00", {"01": 5}, 0),
    ("PIN-0002", "Látex exterior blanco 10 l", "LATA", "31", "320910", 8, "52300.00", {"01": 12, "02": 4}, 0),
    ("PIN-0003", "Esmalte sintético brillante negro 1 l", "LATA", "32", "320890", 0, "11800.00", {"01": 9}, 0),
    ("PIN-0004", "Esmalte sintético satinado blanco 4 l", "LATA", "32", "320890", 6, "39900.00", {}, 0),
    ("PIN-0005", "Rodillo de lana 22 cm", "UNIDAD", "33", None, 12, "6400.00", {"01": 25, "02": 5}, 0),
    ("PIN-0006", "Pincel N° 20 cerda natural", "UNIDAD", "33", None, 0, "2300.00", {}, 1),
    ("PIN-0007", "Cinta de enmascarar 24 mm x 50 m", "ROLLO", "33", None, 30, "1750.00", {"01": 18}, 0),
    ("INT-0001", "Correa de transmisión para cortadora", "UNIDAD", "91", None, 0, "22000.00", {"03": 2}, 0),
]

# Factors of the eight price lists over the base price.
FACTORES_PRECIO = ["1.00", "1.18", "1.10", "1.25", "0.95", "0.90", "1.35", "1.12"]


# ---------------------------------------------------------------------------
# Journal entries
# ---------------------------------------------------------------------------

class Diario:
    """Builds journal lines, numbering entries per year, month and sub-journal."""

    def __init__(self):
        self.lineas = []
        self.numeros = defaultdict(int)
        self.ultimo_cpte = defaultdict(int)   # (tc, letra) -> last number issued
        self.ultimo_cpte_suc = {}             # (tc, letra) -> branch of the last voucher

    def asiento(self, fecha: datetime.date, tipo_reg: str, renglones, cpte=None,
                usuario="operador", esresumen=0, esajuste=0, ajuste_hasta=None):
        """renglones: (cuenta, 'D'|'H', importe, detalle, ccosto). Returns the number."""
        debe = sum(dinero(i) for _, dh, i, _, _ in renglones if dh == "D")
        haber = sum(dinero(i) for _, dh, i, _, _ in renglones if dh == "H")
        assert debe == haber, (fecha, tipo_reg, debe, haber)
        grupo = "" if tipo_reg in ("", FIN_DE_CARPETA) else tipo_reg
        clave = (fecha.year, fecha.month, grupo)
        self.numeros[clave] += 1
        numero = self.numeros[clave]
        tc = suc = nro = letra = cab = None
        if cpte:
            tc, suc, nro, letra, cab = cpte
        for i, (cuenta, dh, importe, detalle, ccosto) in enumerate(renglones, start=1):
            assert cuenta in DESCRIPCION, cuenta
            self.lineas.append(dict(
                PERIODO=fecha.year, MES_OPERATIVO=fecha.month, NUMERO=numero,
                TIPO_REG=tipo_reg, FECHA=fecha.isoformat(), RENGLON=i, CUENTA=cuenta,
                DH=dh, IMPORTE=dinero(importe), DETALLE=detalle, CCOSTO=ccosto,
                TC=tc, SUCURSAL=suc, NRO=nro, LETRA=letra, CABCUENTA=cab,
                ESRESUMEN=esresumen, EsAjuste=esajuste, Ajuste_Hasta=ajuste_hasta,
                UNEGOCIO=UNEGOCIO_1, USUARIO=usuario,
                GRABADO=fecha.isoformat() + " 10:%02d:00" % (numero % 60)))
        return numero

    def emite(self, tc, letra, sucursal=1):
        self.ultimo_cpte[(tc, letra)] += 1
        self.ultimo_cpte_suc[(tc, letra)] = sucursal
        return "%04d" % sucursal, "%08d" % self.ultimo_cpte[(tc, letra)]


def iva(neto) -> Decimal:
    return dinero(Decimal(neto) * Decimal("0.21"))


def R(clave, dh, importe, detalle=None, ccosto=None):
    return (cta(clave), dh, dinero(importe), detalle, ccosto)


def apertura(d: Diario, fecha, saldos, detalle):
    renglones = [R(c, dh, i, detalle) for c, dh, i in saldos]
    debe = sum(r[2] for r in renglones if r[1] == "D")
    haber = sum(r[2] for r in renglones if r[1] == "H")
    renglones.append(R("Resultados No Asignados", "H" if debe > haber else "D",
                       abs(debe - haber), detalle))
    d.asiento(fecha, "", renglones, usuario="admin")


def ventas_y_compras(d: Diario, anio: int, mes: int, semilla: int):
    """The ordinary movements of one month."""
    clientes_ri = ["C0001", "C0002", "C0005"]
    cliente = clientes_ri[semilla % 3]
    proveedor = ["P0001", "P0002", "P0003"][semilla % 3]
    venta_rubro = ["VTAS", "Ventas Electricidad", "Ventas Pinturería"][semilla % 3]
    mercaderia = ["MERC", "Mercaderías Electricidad", "Mercaderías Pinturería"][semilla % 3]

    # Sales on account, invoice A.
    neto = dinero(950000 + 73500 * semilla)
    suc, nro = d.emite("FC", "A")
    d.asiento(datetime.date(anio, mes, 5), "VT", [
        R("DEUD", "D", neto + iva(neto)),
        R(venta_rubro, "H", neto),
        R("IVADF", "H", iva(neto))], cpte=("FC", suc, nro, "A", cliente))
    cobrar = neto + iva(neto)

    # Cash sales to final consumers, invoice B (VAT included in the total).
    total_b = dinero(181500 + 12100 * semilla)
    neto_b = dinero(total_b / Decimal("1.21"))
    suc_b, nro_b = d.emite("FC", "B")
    d.asiento(datetime.date(anio, mes, 12), "VT", [
        R("CAJAVTA", "D", total_b),
        R("Ventas Electricidad", "H", neto_b),
        R("IVADF", "H", total_b - neto_b)], cpte=("FC", suc_b, nro_b, "B", "C0004"))

    # Purchase of goods, incoming invoice A.
    neto_c = dinero(640000 + 41000 * semilla)
    d.asiento(datetime.date(anio, mes, 8), "CP", [
        R(mercaderia, "D", neto_c),
        R("IVACF", "D", iva(neto_c)),
        R("PROV", "H", neto_c + iva(neto_c))],
        cpte=("FCC", "0003", "%08d" % (4100 + (anio - PERIODO_CERRADO) * 400 + semilla * 7),
              "A", proveedor))
    pagar = neto_c + iva(neto_c)

    # Power bill.
    neto_e = dinero(85000 + 2500 * semilla)
    d.asiento(datetime.date(anio, mes, 10), "CP", [
        R("Energía Eléctrica", "D", neto_e, None, "11"),
        R("IVACF", "D", iva(neto_e)),
        R("PROV", "H", neto_e + iva(neto_e))],
        cpte=("FCC", "0012", "%08d" % (880000 + (anio - PERIODO_CERRADO) * 100 + semilla),
              "B", "P0004"))

    # Receipt of the invoice on account.
    suc_r, nro_r = d.emite("RC", "X")
    d.asiento(datetime.date(anio, mes, 20), "CJ", [
        R("CHEQ", "D", cobrar),
        R("DEUD", "H", cobrar)], cpte=("RC", suc_r, nro_r, "X", cliente))

    # Rent, paid in cash.
    d.asiento(datetime.date(anio, mes, 3), "CJ", [
        R("ALQ", "D", 450000, "Alquiler del local", "11"),
        R("CAJA", "H", 450000)], usuario="admin")

    # Payment to the supplier.
    suc_o, nro_o = d.emite("OP", "X")
    d.asiento(datetime.date(anio, mes, 22), "CJ", [
        R("PROV", "D", pagar),
        R("BCO1", "H", pagar)], cpte=("OP", suc_o, nro_o, "X", proveedor))

    # Bank: deposit of the cheques and of the cash sales, bank charges.
    suc_d, nro_d = d.emite("DEP", "X")
    d.asiento(datetime.date(anio, mes, 24), "BC", [
        R("BCO1", "D", cobrar + total_b),
        R("CHEQ", "H", cobrar),
        R("CAJAVTA", "H", total_b)], cpte=("DEP", suc_d, nro_d, "X", None))
    d.asiento(datetime.date(anio, mes, 26), "BC", [
        R("Gastos Bancarios", "D", 12500, "Mantenimiento de cuenta"),
        R("Impuesto a los Débitos y Créditos Bancarios", "D", dinero(3200 + 150 * semilla)),
        R("BCO1", "H", dinero(12500 + 3200 + 150 * semilla))])

    # Payroll, split by cost centre.
    ultimo = (datetime.date(anio + (mes == 12), mes % 12 + 1, 1) - datetime.timedelta(days=1))
    adm, vtas = dinero(800000 + 20000 * semilla), dinero(1000000 + 25000 * semilla)
    bruto = adm + vtas
    aportes, obra_social = dinero(bruto * Decimal("0.14")), dinero(bruto * Decimal("0.03"))
    contrib_adm, contrib_vtas = dinero(adm * Decimal("0.24")), dinero(vtas * Decimal("0.24"))
    d.asiento(ultimo, "SU", [
        R("SUEL", "D", adm, "Remuneraciones brutas", "11"),
        R("SUEL", "D", vtas, "Remuneraciones brutas", "21"),
        R("Contribuciones Patronales", "D", contrib_adm, None, "11"),
        R("Contribuciones Patronales", "D", contrib_vtas, None, "21"),
        R("SUELAP", "H", bruto - aportes - obra_social, "Neto a pagar"),
        R("Aportes Jubilatorios a Pagar", "H", aportes),
        R("Obra Social a Pagar", "H", obra_social),
        R("Contribuciones Patronales a Pagar", "H", contrib_adm + contrib_vtas)])

    # Depreciation.
    d.asiento(ultimo, "AM", [
        R("Amortización Rodados", "D", "66666.67", None, "32"),
        R("Amortización Muebles y Útiles", "D", "6666.67", None, "11"),
        R("Amortización Acumulada Rodados", "H", "66666.67"),
        R("Amortización Acumulada Muebles y Útiles", "H", "6666.67")], usuario="admin")


def resumen(d: Diario, subdiario: str, anio: int, mes: int, fecha, invertido=False):
    """Monthly summary of a sub-journal posted to the journal (ESRESUMEN = 1)."""
    totales = defaultdict(Decimal)
    for l in d.lineas:
        if l["TIPO_REG"] == subdiario and l["PERIODO"] == anio and l["MES_OPERATIVO"] == mes \
                and not l["ESRESUMEN"]:
            totales[l["CUENTA"]] += l["IMPORTE"] if l["DH"] == "D" else -l["IMPORTE"]
    renglones = []
    for cuenta in sorted(totales):
        saldo = totales[cuenta]
        if saldo == 0:
            continue
        dh = "D" if saldo > 0 else "H"
        if invertido:
            dh = "H" if dh == "D" else "D"
        detalle = ("Contrasiento resumen " if invertido else "Resumen ") + subdiario
        renglones.append((cuenta, dh, abs(saldo), detalle, None))
    return d.asiento(fecha, FIN_DE_CARPETA, renglones, usuario="admin", esresumen=1)


def diario():
    d = Diario()
    # Closed year: opening and a few quarters of movements.
    apertura(d, datetime.date(PERIODO_CERRADO, 1, 2), [
        ("CAJA", "D", 350000), ("BCO1", "D", 2850000), ("MERC", "D", 3100000),
        ("Rodados", "D", 4000000), ("Muebles y Útiles", "D", 800000),
        ("PROV", "H", 1250000), ("Capital Suscripto", "H", 8000000)],
        "Asiento de apertura %d" % PERIODO_CERRADO)
    for i, mes in enumerate((3, 6, 9, 12)):
        ventas_y_compras(d, PERIODO_CERRADO, mes, i)
    # Open year.
    apertura(d, datetime.date(PERIODO_ABIERTO, 1, 2), [
        ("CAJA", "D", 520000), ("BCO1", "D", 4350000), ("MERC", "D", 3600000),
        ("Rodados", "D", 4000000), ("Muebles y Útiles", "D", 800000),
        ("Amortización Acumulada Rodados", "H", 800000),
        ("Amortización Acumulada Muebles y Útiles", "H", 80000),
        ("PROV", "H", 1480000), ("Capital Suscripto", "H", 8000000)],
        "Asiento de apertura %d" % PERIODO_ABIERTO)
    for mes in range(1, 12):
        ventas_y_compras(d, PERIODO_ABIERTO, mes, mes)
    controles = []
    # Summaries of January (live) and February (reversed afterwards).
    fin_ene = datetime.date(PERIODO_ABIERTO, 1, 31)
    fin_feb = datetime.date(PERIODO_ABIERTO, 2, 28)
    n = resumen(d, "VT", PERIODO_ABIERTO, 1, fin_ene)
    controles.append((n, "VT", PERIODO_ABIERTO, "%d-01-01" % PERIODO_ABIERTO, fin_ene.isoformat(), 0))
    n = resumen(d, "CP", PERIODO_ABIERTO, 1, fin_ene)
    controles.append((n, "CP", PERIODO_ABIERTO, "%d-01-01" % PERIODO_ABIERTO, fin_ene.isoformat(), 0))
    n = resumen(d, "VT", PERIODO_ABIERTO, 2, fin_feb)
    resumen(d, "VT", PERIODO_ABIERTO, 2, fin_feb, invertido=True)
    controles.append((n, "VT", PERIODO_ABIERTO, "%d-02-01" % PERIODO_ABIERTO, fin_feb.isoformat(), 1))
    # Mid-year inventory adjustment.
    d.asiento(datetime.date(PERIODO_ABIERTO, 6, 30), "", [
        R("Diferencias de Inventario", "D", "18350.00", "Recuento de inventario"),
        R("MERC", "H", "18350.00", "Recuento de inventario")],
        usuario="admin", esajuste=1, ajuste_hasta=PERIODO_ABIERTO * 100 + 6)
    return d, controles


# ---------------------------------------------------------------------------
# demo.sql
# ---------------------------------------------------------------------------

def genera_sql():
    d, controles = diario()
    out = ["-- Demo company of the embedded database: Distribuidora Modelo S.A.\n"
           "-- Generated by genera_demo.py; edit that script, not this file.\n"
           "-- Loaded after schema.sql.\n\n"]

    out.append(inserts("TA_CONFIGURACION", ["CLAVE", "VALOR", "ValorAux", "DESCRIPCION"],
                       configuracion()))
    out.append(inserts("ta_usuarios", ["nombre", "NombreCompleto", "Administrador", "UNegocio"],
                       USUARIOS))
    out.append(inserts("TA_MENU", ["Clave", "Nombre", "Proceso", "Padre", "Orden"], MENU))
    out.append(inserts("TA_TAREAS", ["USUARIO", "TAREA"], TAREAS))

    alta = "2025-12-01 09:00:00"
    out.append(inserts("MA_CUENTAS",
                       ["CODIGO", "DESCRIPCION", "DV", "CodigoOpcional", "NIVEL", "IMPUTABLE",
                        "Reservada", "fechahora_grabacion", "fechahora_modificacion"],
                       [(c["codigo"], c["descripcion"], digito_verificador(c["codigo"]),
                         c["opcional"], c["nivel"], int(c["imputable"]), int(c["reservada"]),
                         alta, None) for c in CUENTAS]))

    out.append(inserts("MA_SUBDIARIOS",
                       ["CODIGO", "DESCRIPCION", "Resumido", "fechahora_grabacion"],
                       [(c, desc, res, alta) for c, desc, res, _ in SUBDIARIOS]))
    out.append(inserts("MA_SUBDIARIOS_RANGOS", ["SUBDIARIO", "DESDE", "HASTA"], rangos()))

    filas = []
    for i, (sub, nombre, lineas, editado) in enumerate(MODELOS):
        sello = "2026-02-%02d 11:30:00" % (i + 1)
        for sec, clave, dh, importe, detalle in lineas:
            filas.append((sub, nombre, sec, cta(clave), dh, dinero(importe), detalle,
                          None if editado else sello, sello if editado else None))
    out.append(inserts("MA_MODELOS",
                       ["TIPO_REG", "NOMBRE", "SECUENCIA", "CUENTA", "[DEBE-HABER]", "IMPORTE",
                        "DETALLE", "fechahora_grabacion", "fechahora_modificacion"], filas))

    out.append(inserts("MV_EJERCICIOS",
                       ["PERIODO", "DESCRIPCION", "[Fecha Desde]", "[fecha hasta]",
                        "Cerrado", "Cierre", "Cancelacion"],
                       [(PERIODO_CERRADO, "Ejercicio %d" % PERIODO_CERRADO,
                         "%d-01-01" % PERIODO_CERRADO, "%d-12-31" % PERIODO_CERRADO, 1, 1, 1),
                        (PERIODO_ABIERTO, "Ejercicio %d" % PERIODO_ABIERTO,
                         "%d-01-01" % PERIODO_ABIERTO, "%d-12-31" % PERIODO_ABIERTO, 0, 0, 0)]))

    # Voucher types: last numbers as issued in the journal.
    cols = ["CODIGO", "DESCRIPCION", "ModificaNumeracion", "Letras"]
    for L in LETRAS:
        cols += [L + "_ULTIMO_NRO", L + "_NRO_DESDE", L + "_NRO_HASTA"]
    filas = []
    for codigo, desc, modifica, letras, propio in COMPROBANTES:
        f = [codigo, desc, modifica, letras]
        for L in LETRAS:
            if propio and L in letras:
                f += [d.ultimo_cpte.get((codigo, L), 0), 1, 99999999]
            else:
                f += [0, 0, 0]
        filas.append(tuple(f))
    out.append(inserts("TA_COMPROBANTES", cols, filas))

    cols = ["CODIGO", "UNEGOCIO", "TALONARIO"]
    for L in LETRAS:
        cols += [L + "_SUC_DEFAULT", L + "_ULTIMO_NRO"]
    filas = []
    for codigo, unidad, talonario, sucursales in TALONARIOS:
        f = [codigo, unidad, talonario]
        for L in LETRAS:
            if L in sucursales:
                suc = sucursales[L]
                usado = d.ultimo_cpte.get((codigo, L), 0) \
                    if d.ultimo_cpte_suc.get((codigo, L)) == suc else 0
                f += [suc, usado]
            else:
                f += [0, 0]
        filas.append(tuple(f))
    out.append(inserts("TA_TALONARIOS", cols, filas))
    out.append(inserts("MA_SUBDIARIOSCOMPROBANTES", ["SUBDIARIO", "TC"], SUBDIARIOS_COMPROBANTES))

    out.append(inserts("MV_ASIENTOS",
                       ["PERIODO", "MES_OPERATIVO", "[NUMERO ASIENTO]", "TIPO_REG", "FECHA",
                        "RENGLON", "CUENTA", "[DEBE-HABER]", "IMPORTE", "DETALLE", "CCOSTO", "TC",
                        "SUCURSAL", "NUMERO", "LETRA", "CABCUENTA", "ESRESUMEN", "EsAjuste",
                        "Ajuste_Hasta", "UNEGOCIO", "USUARIO", "fechahora_grabacion"],
                       [(l["PERIODO"], l["MES_OPERATIVO"], l["NUMERO"], l["TIPO_REG"], l["FECHA"],
                         l["RENGLON"], l["CUENTA"], l["DH"], l["IMPORTE"], l["DETALLE"],
                         l["CCOSTO"], l["TC"], l["SUCURSAL"], l["NRO"], l["LETRA"],
                         l["CABCUENTA"], l["ESRESUMEN"], l["EsAjuste"], l["Ajuste_Hasta"],
                         l["UNEGOCIO"], l["USUARIO"], l["GRABADO"]) for l in d.lineas]))
    out.append(inserts("MV_CONTROL_AS_RES",
                       ["ID", "SUBDIARIO", "PERIODO", "Fecha_Desde", "Fecha_Hasta", "Anulado"],
                       controles))

    # Totals of the ordinary lines (summaries would count them twice).
    tot = defaultdict(lambda: [Decimal(0), Decimal(0)])
    tot_cc = defaultdict(lambda: [Decimal(0), Decimal(0)])
    for l in d.lineas:
        if l["ESRESUMEN"]:
            continue
        k = 0 if l["DH"] == "D" else 1
        tot[(l["PERIODO"], l["MES_OPERATIVO"], l["CUENTA"])][k] += l["IMPORTE"]
        if l["CCOSTO"]:
            tot_cc[(l["PERIODO"], l["MES_OPERATIVO"], l["CUENTA"], l["CCOSTO"])][k] += l["IMPORTE"]
    out.append(inserts("AC_CUENTASDIARIO", ["PERIODO", "MES", "CUENTA", "DEBE", "HABER"],
                       [k + tuple(v) for k, v in sorted(tot.items())]))
    out.append(inserts("AC_CUENTASDIARIO_CCOSTO",
                       ["PERIODO", "MES", "CUENTA", "CCOSTO", "DEBE", "HABER"],
                       [k + tuple(v) for k, v in sorted(tot_cc.items())]))

    out.append(inserts("TA_CCOSTO", ["CODIGO", "DESCRIPCION", "IMPUTABLE"], CCOSTOS))
    out.append(inserts("TA_FAMILIAS", ["IDFAMILIA", "DESCRIPCION", "Reservada"], FAMILIAS))
    out.append(inserts("MA_POSICIONES", ["IDPOSICION", "DESCRIPCION"], POSICIONES))
    out.append(inserts("TA_DEPOSITOS", ["IDDEPOSITO", "DESCRIPCION", "DOMICILIO", "Reservado"],
                       DEPOSITOS))
    out.append(inserts("TA_CAJAS", ["IDCAJA", "DESCRIPCION", "CUENTA", "Reservada"],
                       [(i, desc, cta(c), r) for i, desc, c, r in CAJAS]))

    cols = ["IDARTICULO", "DESCRIPCION", "UNIDAD", "IDFAMILIA", "IDPOSICION", "PUNTOPEDIDO"] + \
           ["PRECIO%d" % i for i in range(1, 9)] + ["SUSPENDIDO", "fechahora_grabacion"]
    filas, stock = [], []
    for ida, desc, uni, fam, pos, pp, base, stk, susp in ARTICULOS:
        precios = [dinero(Decimal(base) * Decimal(f)) for f in FACTORES_PRECIO]
        filas.append(tuple([ida, desc, uni, fam, pos, pp] + precios + [susp, alta]))
        for dep, cant in sorted(stk.items()):
            stock.append((ida, dep, cant))
    out.append(inserts("MA_ARTICULOS", cols, filas))
    out.append(inserts("MV_STOCK", ["IDARTICULO", "IDDEPOSITO", "CANTIDAD"], stock))

    def personas(filas, de_baja):
        return [(c, n, cuit, cond, dom, loc, cuenta, int(c in de_baja))
                for c, n, cuit, cond, dom, loc, cuenta in filas]
    cols = ["CODIGO", "NOMBRE", "CUIT", "COND_IVA", "DOMICILIO", "LOCALIDAD", "CUENTA",
            "Dada_De_Baja"]
    out.append(inserts("MA_CLIENTES", cols,
                       personas([c + (cta("DEUD"),) for c in CLIENTES], CLIENTES_DE_BAJA)))
    out.append(inserts("MA_PROVEEDORES", cols,
                       personas([p + (cta("PROV"),) for p in PROVEEDORES], PROVEEDORES_DE_BAJA)))

    out.append("INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario)\n"
               "    VALUES ('2026-11-30 17:45:00', 'PIN-0004', "
               "'Esmalte sintético satinado blanco 4 l', 'operador');\n")
    return "\n".join(x for x in out if x)


# ---------------------------------------------------------------------------
# Lookup-mask file (records of 1202 bytes) and column-width file
# ---------------------------------------------------------------------------

# descripcion, tabla, columnas separadas por "|", filtro
MASCARAS = [
    ("Plan de cuentas: cuentas imputables", "MA_CUENTAS", "CODIGO|DESCRIPCION|DV|CodigoOpcional",
     "IMPUTABLE = 1"),
    ("Subdiarios", "MA_SUBDIARIOS", "CODIGO|DESCRIPCION", ""),
    ("Asientos modelo (uno por nombre)", "MA_MODELOS", "NOMBRE|TIPO_REG",
     "SECUENCIA = (SELECT MIN(M2.SECUENCIA) FROM MA_MODELOS M2 "
     "WHERE M2.TIPO_REG = MA_MODELOS.TIPO_REG AND M2.NOMBRE = MA_MODELOS.NOMBRE)"),
    ("Artículos con stock", "V_MA_ARTICULOS",
     "IDARTICULO|DESCRIPCION|Stock|PUNTOPEDIDO|PRECIO1|PRECIO2|PRECIO3|UNIDAD", ""),
    ("Clientes activos", "VT_CLIENTES", "CODIGO|NOMBRE|CUIT|LOCALIDAD", ""),
    ("Proveedores activos", "VT_PROVEEDORES", "CODIGO|NOMBRE|CUIT|LOCALIDAD", ""),
    ("Centros de costo", "TA_CCOSTO", "CODIGO|DESCRIPCION", ""),
    ("Familias de artículos", "V_TA_FAMILIAS", "IDFAMILIA|DESCRIPCION", ""),
    ("Posiciones arancelarias", "MA_POSICIONES", "IDPOSICION|DESCRIPCION", ""),
    ("Depósitos", "V_TA_DEPOSITO", "IDDEPOSITO|DESCRIPCION|DOMICILIO", ""),
    ("Tipos de comprobante", "TA_COMPROBANTES", "CODIGO|DESCRIPCION|Letras", ""),
]

LARGO_REGISTRO = 1202


def campo(texto: str, ancho: int) -> bytes:
    b = texto.encode("cp1252")
    assert len(b) <= ancho, texto
    return b.ljust(ancho, b" ")


def genera_mascaras() -> bytes:
    datos = b""
    for desc, tabla, columnas, filtro in MASCARAS:
        reg = campo(desc, 100) + campo(tabla, 100) + campo(columnas, 500) + \
            campo(filtro, 500) + b"\r\n"
        assert len(reg) == LARGO_REGISTRO
        datos += reg
    return datos


# Widths in twips, in the column order of each lookup's statement.
ANCHOS = [
    ("MA_CUENTAS", [2000, 4800, 500, 1500]),
    ("MA_SUBDIARIOS", [1000, 4200]),
    ("MA_MODELOS", [4200, 1000]),
    ("VT_MA_ARTICULOS", [1400, 5200, 900, 1100, 1400, 1400, 1400, 1000]),
    ("VT_CLIENTES", [1000, 4800, 1700, 2200]),
]


def genera_anchos() -> bytes:
    return "".join('"%s","%s"\r\n' % (t, "".join("%d|" % w for w in anchos))
                   for t, anchos in ANCHOS).encode("cp1252")


# ---------------------------------------------------------------------------
# Check: load both scripts as a tool would and look at the result
# ---------------------------------------------------------------------------

def verifica():
    con = sqlite3.connect(":memory:")
    con.executescript((AQUI / "schema.sql").read_text(encoding="utf-8"))
    con.executescript((AQUI / "demo.sql").read_text(encoding="utf-8"))
    q = lambda sql, *a: con.execute(sql, a).fetchall()
    uno = lambda sql, *a: con.execute(sql, a).fetchone()[0]
    fallos = []

    def exige(cond, texto):
        if not cond:
            fallos.append(texto)

    objetos = q("SELECT type, name FROM sqlite_master WHERE type IN ('table','view') "
                "AND name NOT LIKE 'sqlite_%' ORDER BY type, name")
    for tipo, nombre in objetos:
        q("SELECT * FROM [%s] LIMIT 1" % nombre)   # every view compiles
    print("tablas:", ", ".join(n for t, n in objetos if t == "table"))
    print("vistas:", ", ".join(n for t, n in objetos if t == "view"))

    n_cuentas = uno("SELECT COUNT(*) FROM MA_CUENTAS")
    exige(n_cuentas >= 150, "menos de 150 cuentas")
    for codigo, dv, nivel in q("SELECT CODIGO, DV, NIVEL FROM MA_CUENTAS"):
        exige(dv == digito_verificador(codigo), "DV de " + codigo)
        exige(len(codigo) == LARGOS[nivel - 1], "largo de " + codigo)
    # The check-digit rule on hand-worked codes: 11 writes 0, 10 writes 1,
    # non-digits are skipped, weights wrap after 7.
    for codigo, esperado in (("0", "0"), ("1", "9"), ("19", "1"), ("6", "1"), ("12-3", "6"),
                             ("1234567", "4")):
        exige(digito_verificador(codigo) == esperado, "DV(%s)" % codigo)

    # A tool finds codes by their lookup index, letter case and blanks aside.
    exige(uno("SELECT COUNT(*) FROM MA_CUENTAS WHERE trim(CodigoOpcional) COLLATE NOCASE = 'caja'") == 1,
          "indice de CodigoOpcional")
    exige(con.execute("PRAGMA integrity_check").fetchone()[0] == "ok", "integrity_check")

    for sub, nombre, cuenta in q("SELECT TIPO_REG, NOMBRE, CUENTA FROM MA_MODELOS"):
        exige(uno("SELECT COUNT(*) FROM MA_CUENTAS WHERE CODIGO = ?", cuenta) == 1,
              "cuenta del modelo " + nombre)
        exige(en_rango(sub, cuenta), "cuenta fuera de rango en " + nombre + ": " + cuenta)
    for sub, desde, hasta in q("SELECT SUBDIARIO, DESDE, HASTA FROM MA_SUBDIARIOS_RANGOS"):
        exige(desde <= hasta, "rango " + sub)

    for per, mes, tr, nro, d, h in q(
            "SELECT PERIODO, MES_OPERATIVO, TIPO_REG, [NUMERO ASIENTO], "
            "SUM(CASE WHEN [DEBE-HABER] = 'D' THEN IMPORTE ELSE 0 END), "
            "SUM(CASE WHEN [DEBE-HABER] = 'H' THEN IMPORTE ELSE 0 END) "
            "FROM MV_ASIENTOS GROUP BY 1, 2, 3, 4"):
        exige(round(d - h, 4) == 0, "asiento %s %s %r %s no balancea" % (per, mes, tr, nro))
    for sub, tc, suc, nro, letra, n in q(
            "SELECT TIPO_REG, TC, SUCURSAL, NUMERO, LETRA, COUNT(DISTINCT [NUMERO ASIENTO] || '/' "
            "|| MES_OPERATIVO || '/' || PERIODO) FROM MV_ASIENTOS WHERE TC IS NOT NULL "
            "AND ESRESUMEN = 0 GROUP BY 1, 2, 3, 4, 5"):
        exige(n == 1, "comprobante repetido %s %s-%s%s" % (tc, suc, nro, letra))
    exige(uno("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TIPO_REG = char(255) || 'RS'") > 0,
          "resumenes")
    for codigo, letras, *nums in q("SELECT CODIGO, Letras, A_ULTIMO_NRO, B_ULTIMO_NRO, "
                                   "X_ULTIMO_NRO FROM TA_COMPROBANTES"):
        for L, n in zip("ABX", nums):
            if n:
                mx = uno("SELECT MAX(CAST(NUMERO AS INTEGER)) FROM MV_ASIENTOS "
                         "WHERE TC = ? AND LETRA = ?", codigo, L)
                exige(mx == n, "ultimo numero %s %s" % (codigo, L))

    exige(uno("SELECT COUNT(*) FROM SS_MA_CUENTAS") < n_cuentas, "SS_MA_CUENTAS no restringe")
    exige(uno("SELECT COUNT(*) FROM SS_V_TA_DEPOSITO") < uno("SELECT COUNT(*) FROM V_TA_DEPOSITO"),
          "SS_V_TA_DEPOSITO")
    exige(uno("SELECT COUNT(*) FROM SS_V_TA_FAMILIAS") < uno("SELECT COUNT(*) FROM V_TA_FAMILIAS"),
          "SS_V_TA_FAMILIAS")
    exige(uno("SELECT COUNT(*) FROM SS_V_TA_CAJAS") < uno("SELECT COUNT(*) FROM V_TA_CAJAS"),
          "SS_V_TA_CAJAS")

    # Stock colours: every level occurs among the articles.
    niveles = set()
    for pp, s in q("SELECT PUNTOPEDIDO, Stock FROM VT_MA_ARTICULOS"):
        niveles.add(1 if pp == 0 and s > 0 else 2 if pp > 0 and s > pp
                    else 3 if pp > 0 and s < pp else 4)
    exige(niveles == {1, 2, 3, 4}, "niveles de stock: %s" % sorted(niveles))

    cur = con.execute("INSERT INTO V_MV_FALTANTES (FechaHora, IdArticulo, Descripcion, Usuario) "
                      "VALUES ('12/12/2026 10:00:00', 'FER-0001', 'x', 'admin')")
    exige(cur.rowcount == 1, "V_MV_FALTANTES no informa la fila agregada")
    con.rollback()

    claves_cfg = [c for (c,) in q("SELECT CLAVE FROM TA_CONFIGURACION")]
    for k in ("ESCRIBE_SOLO_MAYUSCULAS", "SS_BloqueoActivo", "PERIODO", "USADIGITOVERIFICADOR",
              "DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO", "DIGITOS_SUBRUBRO",
              "DIGITOS_CUENTA", "DIGITOS_SUBCUENTA", "CONDIVA", "FECHAOPERDESDE",
              "FECHAOPERHASTA", "[FECHA DESDE]", "[FECHA HASTA]", "TopConsArt",
              "MostrarStockenConsultas", "Stk_Nivel1", "Stk_Nivel2", "Stk_Nivel3", "Stk_Nivel4",
              "UsaConsultaLIKE") + tuple("NOM_PCLASE%d" % i for i in range(1, 9)):
        exige(k in claves_cfg, "falta la clave " + k)

    derechos = dict(q(
        "SELECT U.nombre, (SELECT COUNT(*) FROM TA_TAREAS T INNER JOIN TA_MENU M "
        "ON T.TAREA = M.Clave WHERE trim(T.USUARIO) COLLATE NOCASE = trim(U.nombre) "
        "AND M.Proceso LIKE '%asientos-modelo%') FROM ta_usuarios U"))
    exige(derechos == {"admin": 1, "operador": 1, "consulta": 0}, "derechos: %r" % derechos)

    mascaras = (AQUI / "consultas.zqt").read_bytes()
    exige(len(mascaras) % LARGO_REGISTRO == 0, "consultas.zqt")
    for i in range(0, len(mascaras), LARGO_REGISTRO):
        reg = mascaras[i:i + LARGO_REGISTRO].decode("cp1252")
        tabla, columnas, filtro = reg[100:200].strip(), reg[200:700].strip(), reg[700:1200].strip()
        tabla = "VT_MA_ARTICULOS" if tabla == "V_MA_ARTICULOS" else tabla
        sql = "SELECT %s FROM %s" % (columnas.replace("|", ","), tabla)
        if filtro:
            sql += " WHERE " + filtro
        q(sql + " LIMIT 1")

    cuenta = lambda t: uno("SELECT COUNT(*) FROM " + t)
    print("cuentas %d (imputables %d, reservadas %d, con codigo opcional %d)" % (
        n_cuentas, uno("SELECT COUNT(*) FROM MA_CUENTAS WHERE IMPUTABLE = 1"),
        uno("SELECT COUNT(*) FROM MA_CUENTAS WHERE Reservada = 1"),
        uno("SELECT COUNT(*) FROM MA_CUENTAS WHERE CodigoOpcional IS NOT NULL")))
    print("subdiarios %d, rangos %d, modelos %d (%d renglones)" % (
        cuenta("MA_SUBDIARIOS"), cuenta("MA_SUBDIARIOS_RANGOS"),
        uno("SELECT COUNT(*) FROM (SELECT DISTINCT TIPO_REG, NOMBRE FROM MA_MODELOS)"),
        cuenta("MA_MODELOS")))
    print("asientos %d (%d renglones), ejercicios %d, articulos %d, clientes %d, proveedores %d" % (
        uno("SELECT COUNT(*) FROM (SELECT DISTINCT PERIODO, MES_OPERATIVO, TIPO_REG, "
            "[NUMERO ASIENTO] FROM MV_ASIENTOS)"), cuenta("MV_ASIENTOS"),
        cuenta("MV_EJERCICIOS"), cuenta("MA_ARTICULOS"), cuenta("MA_CLIENTES"),
        cuenta("MA_PROVEEDORES")))
    if fallos:
        print("FALLOS:\n  " + "\n  ".join(fallos))
        return 1
    print("verificacion correcta")
    return 0


def main():
    if "--verifica" not in sys.argv:
        (AQUI / "demo.sql").write_text(genera_sql(), encoding="utf-8")
        (AQUI / "consultas.zqt").write_bytes(genera_mascaras())
        (AQUI / "CONSULTASLEN.ZQT").write_bytes(genera_anchos())
    return verifica()


if __name__ == "__main__":
    sys.exit(main())
