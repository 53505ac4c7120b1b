#pragma once
// The journal of a small company on the embedded database, and a rules
// object on it.
#include "BaseDePrueba.h"
#include "DB_Dll.h"
#include "Lbc_Asiento.h"
#include "ScriptedDialogs.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Fiscal years: 2019 first and open, 2020 closed and cancelled, 2021 open
// after a closed year, 2022 closed, 2023 cancelled (closing entry made),
// 2024 the current one, open after a year that was not closed.
// Journal: sub-journals VEN (sales) and COM (purchases), entries of no
// sub-journal ('' and CHAR(255)+'RS'), an adjustment, a summary.
// Voucher types: FACT (own numbering, may change: ModificaNumeracion FALSO),
// FPRO (incoming, numbering fixed: empty ModificaNumeracion), RCEX (letters
// X issued and A incoming), LIQE (incoming), NOLE (no letters), RARA (a
// letter without columns). Books of FACT for units 1 and 2, of FPRO for
// unit 3 only.
inline const char *kDiario = R"SQL(
INSERT INTO ta_usuarios (nombre, Administrador, UNegocio) VALUES ('contador', 1, '   1');
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('PERIODO', '2024');
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('FECHAOPERDESDE', '01/03/2024');
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('FECHAOPERHASTA', '30/06/2024');
INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('CONDIVA', '1');

INSERT INTO MV_EJERCICIOS (PERIODO, DESCRIPCION, [Fecha Desde], [fecha hasta], Cerrado, Cierre, Cancelacion) VALUES
 (2019, 'Ejercicio 2019', '2019-01-01', '2019-12-31', 0, 0, 0),
 (2020, 'Ejercicio 2020', '2020-01-01', '2020-12-31', 1, 1, 1),
 (2021, 'Ejercicio 2021', '2021-01-01', '2021-12-31', 0, 0, 0),
 (2022, 'Ejercicio 2022', '2022-01-01', '2022-12-31', 1, 1, 0),
 (2023, 'Ejercicio 2023', '2023-01-01', '2023-12-31', 0, 1, 1),
 (2024, 'Ejercicio 2024', '2024-01-01', '2024-12-31', 0, 0, 0);

INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, FECHA, CUENTA, TC, SUCURSAL, NUMERO,
                         LETRA, CABCUENTA, ESRESUMEN, EsAjuste, Ajuste_Hasta) VALUES
 (2024, 3, 44, 'VEN', '2024-03-05', '1110', 'FACT', '0001', '1234', 'A', '4100', 0, 0, NULL),
 (2024, 3, 45, 'VEN', '2024-03-10', '1110', 'FACT', '0001', '1235', 'A', '4100', 0, 0, NULL),
 (2024, 4, 3, 'VEN', '2024-04-02', '1110', 'FACT', '0001', '1300', 'A', '4100', 0, 0, NULL),
 (2024, 3, 7, 'COM', '2024-03-12', '2110', 'FPRO', '0003', '500', 'B', '2110', 0, 0, NULL),
 (2024, 3, 12, '', '2024-03-20', '1110', NULL, NULL, NULL, NULL, NULL, 0, 0, NULL),
 (2024, 3, 15, 'ÿRS', '2024-03-31', '1110', 'FACT', '0001', '1400', 'A', '4100', 1, 0, NULL),
 (2024, 12, 99, '', '2024-12-31', '1110', NULL, NULL, NULL, NULL, NULL, 0, 1, 202412),
 (2023, 3, 90, 'VEN', '2023-03-15', '1110', 'FACT', '0001', '0900', 'A', '4100', 0, 0, NULL);

INSERT INTO MV_CONTROL_AS_RES (ID, SUBDIARIO, PERIODO, Fecha_Desde, Fecha_Hasta, Anulado) VALUES
 (15, 'VEN', 2024, '2024-03-01', '2024-03-31', 0),
 (20, 'VEN', 2024, '2024-04-01', '2024-04-30', 1),
 (12, 'COM', 2024, '2024-03-01', '2024-03-31', 1),
 (5, 'VEN', 2023, '2023-05-01', '2023-05-31', 0);

INSERT INTO TA_COMPROBANTES (CODIGO, DESCRIPCION, ModificaNumeracion, Letras, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA,
                             B_ULTIMO_NRO, X_ULTIMO_NRO, X_NRO_DESDE, X_NRO_HASTA) VALUES
 ('FACT', 'Factura de venta', 'FALSO', 'AB', 1234, 1, 99999999, 77, 0, 0, 0),
 ('FPRO', 'Factura de proveedor', '', 'ABC', 0, 0, 0, 0, 0, 0, 0),
 ('RCEX', 'Recibo', '0', 'XA', 0, 0, 0, 0, 5, 1, 9999),
 ('LIQE', 'Liquidación recibida', NULL, 'A', 0, 0, 0, 0, 0, 0, 0),
 ('NOLE', 'Sin letras', NULL, '', 0, 0, 0, 0, 0, 0, 0),
 ('RARA', 'Letra desconocida', NULL, 'Q', 0, 0, 0, 0, 0, 0, 0);

INSERT INTO TA_TALONARIOS (CODIGO, UNEGOCIO, TALONARIO, A_SUC_DEFAULT, A_ULTIMO_NRO, B_SUC_DEFAULT, B_ULTIMO_NRO) VALUES
 ('FACT', '   1', 2, 1, 1234, 1, 77),
 ('FACT', '   1', 1, 3, 555, 3, 12),
 ('FACT', '   2', 5, 4, 42, 4, 8),
 ('FPRO', '   3', 7, 9, 10, 0, 0);

INSERT INTO MA_SUBDIARIOSCOMPROBANTES (SUBDIARIO, TC) VALUES
 ('VEN', 'FACT'), ('VEN', 'FC  '), ('COM', 'FPRO'), ('COM', 'FCC');
)SQL";

class BaseAsientos : public ::testing::Test {
protected:
    BaseDePrueba base{QString::fromUtf8(kDiario), /*conEsquema=*/true};
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    SesionAsientos sesion;
    QTemporaryDir carpetaLog;
    int lecturasCfg = 0;

    void SetUp() override
    {
        base.apunta(db);
        db.gUsuario = QStringLiteral("contador");
        db.gLogErr = carpetaLog.filePath(QStringLiteral("ZQERR.LOG"));
        db.OpenServerADODB();
        ASSERT_EQ(db.gCnn.State(), Ado::StateOpen);
    }

    // The session's configuration reader: the value, a blank when the key
    // is missing.
    Lbc_Asiento::LectorConfiguracion cfg()
    {
        return [this](const QString &clave) {
            ++lecturasCfg;
            if (!db.ExisteEnTabla(QStringLiteral("TA_CONFIGURACION"), clave, QStringLiteral("CLAVE")))
                return QStringLiteral(" ");
            return db.DatosTabla(QStringLiteral("TA_CONFIGURACION"), clave, QStringLiteral("VALOR"),
                                 QStringLiteral("CLAVE"))
                .toString();
        };
    }

    std::unique_ptr<Lbc_Asiento> reglas() { return std::make_unique<Lbc_Asiento>(db, cfg(), sesion); }

    void ejecuta(const QString &sql)
    {
        long n = 0;
        db.gCnn.Execute(sql, n);
    }

    void configura(const QString &clave, const QString &valor)
    {
        ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('%1', '%2')").arg(clave, valor));
    }

    int filas(const QString &tabla)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM ") + tabla, db.gCnn);
        return int(rs.RecordCount());
    }

    // The error dialogs shown under a routine's name.
    int erroresEn(const QString &rutina) const
    {
        int n = 0;
        for (const auto &p : dialogs.preguntas)
            if (p.title == QStringLiteral("Error en ") + rutina && p.prompt.contains(QStringLiteral("Rutina: ") + rutina))
                ++n;
        return n;
    }
};
