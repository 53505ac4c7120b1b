-- Schema of the embedded database.
--
-- An ordinary SQLite file: the sqlite3 shell, DB Browser for SQLite and
-- Python open, read and write it with nothing loaded. Nothing here depends
-- on the program's own collations or functions, so no tool can leave an
-- index in an order the program reads differently.
--
-- The program compares as the suite's SQL Server databases do: each of its
-- statements gives text columns the collation ES_CI (letter case ignored,
-- Spanish letters included, trailing blanks ignored) and DATETIME columns
-- FECHA (dates written 'yyyy-mm-dd[ hh:mm[:ss]]' or 'dd/mm/yyyy[ hh:mm[:ss]]'
-- compare as dates). Text columns are declared NOCASE so that the tools come
-- close: ASCII letter case ignored. Loading the program's extension
-- (build/lib/asientos.so) gives a tool ES_CI and FECHA as well.
--
-- Lookups by code: every code column has an index on
-- trim(column) COLLATE NOCASE, which any SQLite computes alike. The program
-- asks it for the candidates of "column = 'v'" and of
-- "LTRIM(RTRIM(column)) = 'v'" and decides among them with ES_CI.
-- The views compare codes the way the tools can: trimmed, ASCII case
-- ignored.
--
-- Type names keep the server's vocabulary: MONEY is currency exact to four
-- decimals (rounded to four on read), BIT a flag, SMALLINT a 16-bit integer.
--
-- No foreign keys: the programs tolerate rows that point nowhere (template
-- lines whose account was removed, rows of unknown sub-journals), and the
-- relations are written as comments instead.

-- ---------------------------------------------------------------------
-- Configuration, users, menu and usage log
-- ---------------------------------------------------------------------

-- One row per key, read through Cfg. An absent key reads as a blank.
CREATE TABLE TA_CONFIGURACION (
    CLAVE       VARCHAR(50)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    VALOR       VARCHAR(255) COLLATE NOCASE,
    ValorAux    VARCHAR(255) COLLATE NOCASE,
    DESCRIPCION VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX IX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (trim(CLAVE) COLLATE NOCASE);

-- Users of the suite. The embedded database has no login of its own: the
-- user name given on the command line is the one looked up here.
CREATE TABLE ta_usuarios (
    nombre         VARCHAR(30)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    NombreCompleto VARCHAR(100) COLLATE NOCASE,
    Administrador  SMALLINT NOT NULL DEFAULT 0, -- 1: reads the real tables (read as a number)
    UNegocio       CHAR(4)      COLLATE NOCASE  -- business unit, right-aligned ("   1")
);
CREATE INDEX IX_ta_usuarios_nombre ON ta_usuarios (trim(nombre) COLLATE NOCASE);

-- Entries of the suite's main menu.
CREATE TABLE TA_MENU (
    Clave   VARCHAR(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Nombre  VARCHAR(100) COLLATE NOCASE,
    Proceso VARCHAR(255) COLLATE NOCASE,   -- program run; matched as a substring of the executable's name
    Padre   VARCHAR(20)  COLLATE NOCASE,   -- Clave of the submenu that holds it
    Orden   SMALLINT
);
CREATE INDEX IX_TA_MENU_Clave ON TA_MENU (trim(Clave) COLLATE NOCASE);

-- Menu entries each user may run (TAREA = TA_MENU.Clave).
CREATE TABLE TA_TAREAS (
    USUARIO VARCHAR(30) COLLATE NOCASE NOT NULL,
    TAREA   VARCHAR(20) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);
CREATE INDEX IX_TA_TAREAS ON TA_TAREAS (trim(USUARIO) COLLATE NOCASE, trim(TAREA) COLLATE NOCASE);

-- Usage log: one row per start of a program.
CREATE TABLE Control_Acceso (
    ID            INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina       VARCHAR(50)  COLLATE NOCASE,
    Usuario       VARCHAR(50)  COLLATE NOCASE,
    Formulario    VARCHAR(50)  COLLATE NOCASE,
    Tarea         VARCHAR(100) COLLATE NOCASE,
    -- Written as the text "dd/mm/yy hh:mm"; a two-digit year does not order
    -- as a date, so the column is plain text.
    Ingreso       VARCHAR(20)  COLLATE NOCASE,
    NombreUsuario VARCHAR(50)  COLLATE NOCASE
);

-- ---------------------------------------------------------------------
-- Chart of accounts, sub-journals and templates
-- ---------------------------------------------------------------------

-- Codes grow by level (DIGITOS_CAPITULO .. DIGITOS_SUBCUENTA): a code of
-- one level is the prefix of the codes below it.
CREATE TABLE MA_CUENTAS (
    ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    CODIGO                 VARCHAR(15) COLLATE NOCASE NOT NULL UNIQUE,
    DESCRIPCION            VARCHAR(50) COLLATE NOCASE,
    DV                     CHAR(1)     COLLATE NOCASE,   -- check digit (modulus 11)
    CodigoOpcional         VARCHAR(15) COLLATE NOCASE,   -- alternative code users may type
    NIVEL                  SMALLINT,                    -- 1 chapter .. 6 sub-account
    IMPUTABLE              BIT NOT NULL DEFAULT 0,      -- entries may name it (sub-accounts)
    Reservada              BIT NOT NULL DEFAULT 0,      -- hidden from non-administrators
    fechahora_grabacion    DATETIME,
    fechahora_modificacion DATETIME
);
CREATE INDEX IX_MA_CUENTAS_CODIGO ON MA_CUENTAS (trim(CODIGO) COLLATE NOCASE);
CREATE INDEX IX_MA_CUENTAS_CodigoOpcional ON MA_CUENTAS (trim(CodigoOpcional) COLLATE NOCASE);

CREATE TABLE MA_SUBDIARIOS (
    CODIGO                 VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION            VARCHAR(50) COLLATE NOCASE,
    Resumido               BIT NOT NULL DEFAULT 0,  -- passed to the journal as monthly summaries
    fechahora_grabacion    DATETIME,
    fechahora_modificacion DATETIME
);
CREATE INDEX IX_MA_SUBDIARIOS_CODIGO ON MA_SUBDIARIOS (trim(CODIGO) COLLATE NOCASE);

-- Account ranges of a sub-journal: an account belongs to the sub-journal
-- when DESDE <= CODIGO <= HASTA for one of its rows (codes compared as
-- texts). A sub-journal without rows here accepts every account.
CREATE TABLE MA_SUBDIARIOS_RANGOS (
    SUBDIARIO VARCHAR(10) COLLATE NOCASE NOT NULL,  -- MA_SUBDIARIOS.CODIGO
    DESDE     VARCHAR(15) COLLATE NOCASE NOT NULL,
    HASTA     VARCHAR(15) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (SUBDIARIO, DESDE)
);
CREATE INDEX IX_MA_SUBDIARIOS_RANGOS ON MA_SUBDIARIOS_RANGOS (trim(SUBDIARIO) COLLATE NOCASE);

-- Template journal entries, one row per line. No key: a template is
-- identified by LTRIM(RTRIM()) of TIPO_REG and NOMBRE, and nothing stops two
-- stations from saving the same one.
CREATE TABLE MA_MODELOS (
    TIPO_REG               VARCHAR(10)  COLLATE NOCASE,  -- MA_SUBDIARIOS.CODIGO
    NOMBRE                 VARCHAR(50)  COLLATE NOCASE,
    SECUENCIA              SMALLINT,
    CUENTA                 VARCHAR(15)  COLLATE NOCASE,  -- MA_CUENTAS.CODIGO
    [DEBE-HABER]           CHAR(1)      COLLATE NOCASE,  -- 'D' debit, 'H' credit
    IMPORTE                MONEY,
    DETALLE                VARCHAR(100) COLLATE NOCASE,
    fechahora_grabacion    DATETIME,
    fechahora_modificacion DATETIME
);
CREATE INDEX IX_MA_MODELOS ON MA_MODELOS (trim(TIPO_REG) COLLATE NOCASE, trim(NOMBRE) COLLATE NOCASE, SECUENCIA);

-- ---------------------------------------------------------------------
-- Fiscal years, vouchers and the journal
-- ---------------------------------------------------------------------

CREATE TABLE MV_EJERCICIOS (
    PERIODO       SMALLINT NOT NULL PRIMARY KEY,
    DESCRIPCION   VARCHAR(50) COLLATE NOCASE,
    [Fecha Desde] DATETIME,
    [fecha hasta] DATETIME,
    Cerrado       BIT NOT NULL DEFAULT 0,  -- the books of the year are closed
    Cierre        BIT NOT NULL DEFAULT 0,  -- the closing entry was made
    Cancelacion   BIT NOT NULL DEFAULT 0   -- income-statement balances were cancelled
);

-- Voucher types. For each letter L of "ABCXEMR": last number used and the
-- range of numbers the company issues (all 0 for incoming vouchers).
CREATE TABLE TA_COMPROBANTES (
    CODIGO             CHAR(4)     COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION        VARCHAR(50) COLLATE NOCASE,
    ModificaNumeracion VARCHAR(10) COLLATE NOCASE,  -- "FALSO", "FALSE" or "0" mean false
    Letras             VARCHAR(7)  COLLATE NOCASE,
    A_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, A_NRO_DESDE INTEGER NOT NULL DEFAULT 0, A_NRO_HASTA INTEGER NOT NULL DEFAULT 0,
    B_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, B_NRO_DESDE INTEGER NOT NULL DEFAULT 0, B_NRO_HASTA INTEGER NOT NULL DEFAULT 0,
    C_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, C_NRO_DESDE INTEGER NOT NULL DEFAULT 0, C_NRO_HASTA INTEGER NOT NULL DEFAULT 0,
    X_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, X_NRO_DESDE INTEGER NOT NULL DEFAULT 0, X_NRO_HASTA INTEGER NOT NULL DEFAULT 0,
    E_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, E_NRO_DESDE INTEGER NOT NULL DEFAULT 0, E_NRO_HASTA INTEGER NOT NULL DEFAULT 0,
    M_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, M_NRO_DESDE INTEGER NOT NULL DEFAULT 0, M_NRO_HASTA INTEGER NOT NULL DEFAULT 0,
    R_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0, R_NRO_DESDE INTEGER NOT NULL DEFAULT 0, R_NRO_HASTA INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_COMPROBANTES_CODIGO ON TA_COMPROBANTES (trim(CODIGO) COLLATE NOCASE);

-- Voucher books of a type per business unit: default branch and last
-- number of each letter.
CREATE TABLE TA_TALONARIOS (
    CODIGO    CHAR(4) COLLATE NOCASE NOT NULL,  -- TA_COMPROBANTES.CODIGO
    UNEGOCIO  CHAR(4) COLLATE NOCASE NOT NULL,
    TALONARIO SMALLINT NOT NULL,
    A_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, A_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    B_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, B_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    C_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, C_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    X_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, X_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    E_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, E_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    M_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, M_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    R_SUC_DEFAULT SMALLINT NOT NULL DEFAULT 0, R_ULTIMO_NRO INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGO, UNEGOCIO, TALONARIO)
);
CREATE INDEX IX_TA_TALONARIOS ON TA_TALONARIOS (trim(CODIGO) COLLATE NOCASE, trim(UNEGOCIO) COLLATE NOCASE);

-- Voucher types with their numbering, one row per book.
CREATE VIEW V_TA_CPTE AS
SELECT T.CODIGO AS CODIGO, C.DESCRIPCION AS DESCRIPCION, T.UNEGOCIO AS UNEGOCIO,
       T.TALONARIO AS TALONARIO, C.Letras AS Letras,
       T.A_SUC_DEFAULT AS A_SUC_DEFAULT, T.A_ULTIMO_NRO AS A_ULTIMO_NRO,
       T.B_SUC_DEFAULT AS B_SUC_DEFAULT, T.B_ULTIMO_NRO AS B_ULTIMO_NRO,
       T.C_SUC_DEFAULT AS C_SUC_DEFAULT, T.C_ULTIMO_NRO AS C_ULTIMO_NRO,
       T.X_SUC_DEFAULT AS X_SUC_DEFAULT, T.X_ULTIMO_NRO AS X_ULTIMO_NRO,
       T.E_SUC_DEFAULT AS E_SUC_DEFAULT, T.E_ULTIMO_NRO AS E_ULTIMO_NRO,
       T.M_SUC_DEFAULT AS M_SUC_DEFAULT, T.M_ULTIMO_NRO AS M_ULTIMO_NRO,
       T.R_SUC_DEFAULT AS R_SUC_DEFAULT, T.R_ULTIMO_NRO AS R_ULTIMO_NRO
FROM TA_TALONARIOS T INNER JOIN TA_COMPROBANTES C ON trim(C.CODIGO) COLLATE NOCASE = trim(T.CODIGO);

-- Voucher types each sub-journal accepts.
CREATE TABLE MA_SUBDIARIOSCOMPROBANTES (
    SUBDIARIO VARCHAR(10) COLLATE NOCASE NOT NULL,  -- MA_SUBDIARIOS.CODIGO
    TC        CHAR(4)     COLLATE NOCASE NOT NULL,  -- TA_COMPROBANTES.CODIGO
    PRIMARY KEY (SUBDIARIO, TC)
);
CREATE INDEX IX_MA_SUBDIARIOSCOMPROBANTES_SUBDIARIO ON MA_SUBDIARIOSCOMPROBANTES (trim(SUBDIARIO) COLLATE NOCASE);
CREATE INDEX IX_MA_SUBDIARIOSCOMPROBANTES_TC ON MA_SUBDIARIOSCOMPROBANTES (trim(TC) COLLATE NOCASE);

-- The journal, one row per line. Entries are numbered per fiscal year,
-- operative month and sub-journal; TIPO_REG '' or CHAR(255) || 'RS' marks
-- the entries of no sub-journal (manual entries and monthly summaries).
CREATE TABLE MV_ASIENTOS (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    PERIODO             SMALLINT NOT NULL,  -- MV_EJERCICIOS.PERIODO
    MES_OPERATIVO       SMALLINT NOT NULL,
    [NUMERO ASIENTO]    INTEGER  NOT NULL,
    TIPO_REG            VARCHAR(10)  COLLATE NOCASE NOT NULL DEFAULT '',
    FECHA               DATETIME    ,
    RENGLON             SMALLINT,
    CUENTA              VARCHAR(15)  COLLATE NOCASE,
    [DEBE-HABER]        CHAR(1)      COLLATE NOCASE,
    IMPORTE             MONEY,
    DETALLE             VARCHAR(100) COLLATE NOCASE,
    CCOSTO              VARCHAR(10)  COLLATE NOCASE,  -- TA_CCOSTO.CODIGO
    TC                  CHAR(4)      COLLATE NOCASE,  -- voucher: type, branch, number, letter
    SUCURSAL            VARCHAR(4)   COLLATE NOCASE,
    NUMERO              VARCHAR(8)   COLLATE NOCASE,
    LETRA               CHAR(1)      COLLATE NOCASE,
    CABCUENTA           VARCHAR(15)  COLLATE NOCASE,  -- customer or supplier of the voucher
    ESRESUMEN           BIT NOT NULL DEFAULT 0,      -- 1: monthly summary of a sub-journal
    EsAjuste            BIT NOT NULL DEFAULT 0,
    -- Month up to which an adjustment entry runs, as yyyymm.
    Ajuste_Hasta        INTEGER,
    UNEGOCIO            CHAR(4)      COLLATE NOCASE,
    USUARIO             VARCHAR(30)  COLLATE NOCASE,
    fechahora_grabacion DATETIME    
);
CREATE INDEX IX_MV_ASIENTOS_NUMERO ON MV_ASIENTOS (PERIODO, MES_OPERATIVO, trim(TIPO_REG) COLLATE NOCASE, [NUMERO ASIENTO]);
CREATE INDEX IX_MV_ASIENTOS_CPTE ON MV_ASIENTOS (trim(TC) COLLATE NOCASE, trim(SUCURSAL) COLLATE NOCASE, trim(NUMERO) COLLATE NOCASE, trim(LETRA) COLLATE NOCASE);
CREATE INDEX IX_MV_ASIENTOS_CUENTA ON MV_ASIENTOS (trim(CUENTA) COLLATE NOCASE);

-- Summary entries passed from a sub-journal to the journal. ID is the
-- summary's entry number in the journal (numbered per month).
CREATE TABLE MV_CONTROL_AS_RES (
    ID          INTEGER NOT NULL,
    SUBDIARIO   VARCHAR(10) COLLATE NOCASE NOT NULL,
    PERIODO     SMALLINT NOT NULL,
    Fecha_Desde DATETIME,
    Fecha_Hasta DATETIME,
    Anulado     BIT NOT NULL DEFAULT 0   -- the summary was reversed
);
CREATE INDEX IX_MV_CONTROL_AS_RES_SUBDIARIO ON MV_CONTROL_AS_RES (trim(SUBDIARIO) COLLATE NOCASE);

-- Totals of the journal per fiscal year, month and account (summaries not
-- counted twice: only the lines of ordinary entries).
CREATE TABLE AC_CUENTASDIARIO (
    PERIODO SMALLINT NOT NULL,
    MES     SMALLINT NOT NULL,
    CUENTA  VARCHAR(15) COLLATE NOCASE NOT NULL,
    DEBE    MONEY NOT NULL DEFAULT 0,
    HABER   MONEY NOT NULL DEFAULT 0,
    PRIMARY KEY (PERIODO, MES, CUENTA)
);
CREATE INDEX IX_AC_CUENTASDIARIO_CUENTA ON AC_CUENTASDIARIO (trim(CUENTA) COLLATE NOCASE);

-- The same, per cost centre.
CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    PERIODO SMALLINT NOT NULL,
    MES     SMALLINT NOT NULL,
    CUENTA  VARCHAR(15) COLLATE NOCASE NOT NULL,
    CCOSTO  VARCHAR(10) COLLATE NOCASE NOT NULL,
    DEBE    MONEY NOT NULL DEFAULT 0,
    HABER   MONEY NOT NULL DEFAULT 0,
    PRIMARY KEY (PERIODO, MES, CUENTA, CCOSTO)
);
CREATE INDEX IX_AC_CUENTASDIARIO_CCOSTO_CUENTA ON AC_CUENTASDIARIO_CCOSTO (trim(CUENTA) COLLATE NOCASE);

-- ---------------------------------------------------------------------
-- Lookup tables: cost centres, families, positions, deposits, cash boxes
-- ---------------------------------------------------------------------

-- Codes grow by level, as the tree lookup expects.
CREATE TABLE TA_CCOSTO (
    CODIGO      VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE NOCASE,
    IMPUTABLE   BIT NOT NULL DEFAULT 1
);
CREATE INDEX IX_TA_CCOSTO_CODIGO ON TA_CCOSTO (trim(CODIGO) COLLATE NOCASE);

CREATE TABLE TA_FAMILIAS (
    IDFAMILIA   VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE NOCASE,
    Reservada   BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_FAMILIAS_IDFAMILIA ON TA_FAMILIAS (trim(IDFAMILIA) COLLATE NOCASE);

CREATE VIEW V_TA_FAMILIAS AS
SELECT IDFAMILIA, DESCRIPCION, Reservada FROM TA_FAMILIAS;

-- Customs tariff positions of the articles.
CREATE TABLE MA_POSICIONES (
    IDPOSICION  VARCHAR(12) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX IX_MA_POSICIONES_IDPOSICION ON MA_POSICIONES (trim(IDPOSICION) COLLATE NOCASE);

CREATE TABLE TA_DEPOSITOS (
    IDDEPOSITO  VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE NOCASE,
    DOMICILIO   VARCHAR(100) COLLATE NOCASE,
    Reservado   BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_DEPOSITOS_IDDEPOSITO ON TA_DEPOSITOS (trim(IDDEPOSITO) COLLATE NOCASE);

CREATE VIEW V_TA_DEPOSITO AS
SELECT IDDEPOSITO, DESCRIPCION, DOMICILIO, Reservado FROM TA_DEPOSITOS;

CREATE TABLE TA_CAJAS (
    IDCAJA      VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION VARCHAR(50) COLLATE NOCASE,
    CUENTA      VARCHAR(15) COLLATE NOCASE,  -- MA_CUENTAS.CODIGO
    Reservada   BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_CAJAS_IDCAJA ON TA_CAJAS (trim(IDCAJA) COLLATE NOCASE);

CREATE VIEW V_TA_CAJAS AS
SELECT IDCAJA, DESCRIPCION, CUENTA, Reservada FROM TA_CAJAS;

-- ---------------------------------------------------------------------
-- Articles and stock
-- ---------------------------------------------------------------------

-- Quantities are DECIMAL(18,4): not money, but exact to four decimals.
CREATE TABLE MA_ARTICULOS (
    IDARTICULO             VARCHAR(25) COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION            VARCHAR(60) COLLATE NOCASE,
    UNIDAD                 VARCHAR(10) COLLATE NOCASE,
    IDFAMILIA              VARCHAR(10) COLLATE NOCASE,  -- TA_FAMILIAS.IDFAMILIA
    IDPOSICION             VARCHAR(12) COLLATE NOCASE,  -- MA_POSICIONES.IDPOSICION
    PUNTOPEDIDO            DECIMAL(18,4) NOT NULL DEFAULT 0,  -- reorder point
    PRECIO1 MONEY, PRECIO2 MONEY, PRECIO3 MONEY, PRECIO4 MONEY,
    PRECIO5 MONEY, PRECIO6 MONEY, PRECIO7 MONEY, PRECIO8 MONEY,
    SUSPENDIDO             BIT NOT NULL DEFAULT 0,
    fechahora_grabacion    DATETIME,
    fechahora_modificacion DATETIME
);
CREATE INDEX IX_MA_ARTICULOS_IDARTICULO ON MA_ARTICULOS (trim(IDARTICULO) COLLATE NOCASE);

-- Stock of each article in each deposit.
CREATE TABLE MV_STOCK (
    IDARTICULO VARCHAR(25) COLLATE NOCASE NOT NULL,  -- MA_ARTICULOS.IDARTICULO
    IDDEPOSITO VARCHAR(4)  COLLATE NOCASE NOT NULL,  -- TA_DEPOSITOS.IDDEPOSITO
    CANTIDAD   DECIMAL(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (IDARTICULO, IDDEPOSITO)
);
CREATE INDEX IX_MV_STOCK_IDARTICULO ON MV_STOCK (trim(IDARTICULO) COLLATE NOCASE);

-- Articles with their total stock.
CREATE VIEW V_MA_ARTICULOS AS
SELECT A.IDARTICULO AS IDARTICULO, A.DESCRIPCION AS DESCRIPCION, A.UNIDAD AS UNIDAD,
       A.IDFAMILIA AS IDFAMILIA, A.IDPOSICION AS IDPOSICION,
       (SELECT COALESCE(SUM(S.CANTIDAD), 0) FROM MV_STOCK S
         WHERE trim(S.IDARTICULO) COLLATE NOCASE = trim(A.IDARTICULO)) AS Stock,
       A.PUNTOPEDIDO AS PUNTOPEDIDO,
       A.PRECIO1 AS PRECIO1, A.PRECIO2 AS PRECIO2, A.PRECIO3 AS PRECIO3, A.PRECIO4 AS PRECIO4,
       A.PRECIO5 AS PRECIO5, A.PRECIO6 AS PRECIO6, A.PRECIO7 AS PRECIO7, A.PRECIO8 AS PRECIO8,
       A.SUSPENDIDO AS SUSPENDIDO
FROM MA_ARTICULOS A;

-- What the lookups show for articles: the above with the family's name.
CREATE VIEW VT_MA_ARTICULOS AS
SELECT V.IDARTICULO AS IDARTICULO, V.DESCRIPCION AS DESCRIPCION, V.Stock AS Stock,
       V.PUNTOPEDIDO AS PUNTOPEDIDO,
       V.PRECIO1 AS PRECIO1, V.PRECIO2 AS PRECIO2, V.PRECIO3 AS PRECIO3, V.PRECIO4 AS PRECIO4,
       V.PRECIO5 AS PRECIO5, V.PRECIO6 AS PRECIO6, V.PRECIO7 AS PRECIO7, V.PRECIO8 AS PRECIO8,
       V.UNIDAD AS UNIDAD, V.IDFAMILIA AS IDFAMILIA, F.DESCRIPCION AS FAMILIA,
       V.IDPOSICION AS IDPOSICION, V.SUSPENDIDO AS SUSPENDIDO
FROM V_MA_ARTICULOS V LEFT JOIN TA_FAMILIAS F ON trim(F.IDFAMILIA) COLLATE NOCASE = trim(V.IDFAMILIA);

-- Articles with their stock in each deposit.
CREATE VIEW STK_MA_ARTICULOS AS
SELECT A.IDARTICULO AS IDARTICULO, A.DESCRIPCION AS DESCRIPCION,
       S.IDDEPOSITO AS IDDEPOSITO, D.DESCRIPCION AS DEPOSITO,
       S.CANTIDAD AS Stock, A.PUNTOPEDIDO AS PUNTOPEDIDO,
       A.PRECIO1 AS PRECIO1, A.PRECIO2 AS PRECIO2, A.PRECIO3 AS PRECIO3, A.PRECIO4 AS PRECIO4,
       A.PRECIO5 AS PRECIO5, A.PRECIO6 AS PRECIO6, A.PRECIO7 AS PRECIO7, A.PRECIO8 AS PRECIO8,
       A.SUSPENDIDO AS SUSPENDIDO
FROM MA_ARTICULOS A
     INNER JOIN MV_STOCK S ON trim(S.IDARTICULO) COLLATE NOCASE = trim(A.IDARTICULO)
     LEFT JOIN TA_DEPOSITOS D ON trim(D.IDDEPOSITO) COLLATE NOCASE = trim(S.IDDEPOSITO);

-- Stock-shortage notes, inserted from article lookups. A table, so an insert
-- reports the rows it added.
CREATE TABLE V_MV_FALTANTES (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora   DATETIME   ,
    IdArticulo  VARCHAR(25) COLLATE NOCASE,
    Descripcion VARCHAR(60) COLLATE NOCASE,
    Usuario     VARCHAR(30) COLLATE NOCASE
);

-- ---------------------------------------------------------------------
-- Customers and suppliers
-- ---------------------------------------------------------------------

CREATE TABLE MA_CLIENTES (
    CODIGO       VARCHAR(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    NOMBRE       VARCHAR(60)  COLLATE NOCASE,
    CUIT         VARCHAR(13)  COLLATE NOCASE,
    COND_IVA     SMALLINT,    -- 1 registered, 2 not registered, 3 final consumer, 4 exempt, 5 single-tax
    DOMICILIO    VARCHAR(100) COLLATE NOCASE,
    LOCALIDAD    VARCHAR(50)  COLLATE NOCASE,
    CUENTA       VARCHAR(15)  COLLATE NOCASE,  -- MA_CUENTAS.CODIGO
    Dada_De_Baja BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_MA_CLIENTES_CODIGO ON MA_CLIENTES (trim(CODIGO) COLLATE NOCASE);

CREATE VIEW VT_CLIENTES AS
SELECT CODIGO, NOMBRE, CUIT, COND_IVA, DOMICILIO, LOCALIDAD, CUENTA, Dada_De_Baja
FROM MA_CLIENTES;

CREATE TABLE MA_PROVEEDORES (
    CODIGO       VARCHAR(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    NOMBRE       VARCHAR(60)  COLLATE NOCASE,
    CUIT         VARCHAR(13)  COLLATE NOCASE,
    COND_IVA     SMALLINT,
    DOMICILIO    VARCHAR(100) COLLATE NOCASE,
    LOCALIDAD    VARCHAR(50)  COLLATE NOCASE,
    CUENTA       VARCHAR(15)  COLLATE NOCASE,
    Dada_De_Baja BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_MA_PROVEEDORES_CODIGO ON MA_PROVEEDORES (trim(CODIGO) COLLATE NOCASE);

CREATE VIEW VT_PROVEEDORES AS
SELECT CODIGO, NOMBRE, CUIT, COND_IVA, DOMICILIO, LOCALIDAD, CUENTA, Dada_De_Baja
FROM MA_PROVEEDORES;

-- ---------------------------------------------------------------------
-- Restricted synonyms read by users who are not administrators: the same
-- columns, without the reserved accounts, families, deposits and boxes.
-- ---------------------------------------------------------------------

CREATE VIEW SS_MA_CUENTAS AS
SELECT * FROM MA_CUENTAS WHERE Reservada = 0;

CREATE VIEW SS_MV_ASIENTOS AS
SELECT * FROM MV_ASIENTOS
WHERE CUENTA IS NULL
   OR trim(CUENTA) COLLATE NOCASE NOT IN (SELECT trim(CODIGO) FROM MA_CUENTAS WHERE Reservada <> 0);

CREATE VIEW SS_V_TA_DEPOSITO AS
SELECT * FROM V_TA_DEPOSITO WHERE Reservado = 0;

CREATE VIEW SS_V_TA_FAMILIAS AS
SELECT * FROM V_TA_FAMILIAS WHERE Reservada = 0;

CREATE VIEW SS_V_TA_CAJAS AS
SELECT * FROM V_TA_CAJAS WHERE Reservada = 0;

CREATE VIEW SS_AC_CUENTASDIARIO AS
SELECT * FROM AC_CUENTASDIARIO
WHERE trim(CUENTA) COLLATE NOCASE NOT IN (SELECT trim(CODIGO) FROM MA_CUENTAS WHERE Reservada <> 0);

CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS
SELECT * FROM AC_CUENTASDIARIO_CCOSTO
WHERE trim(CUENTA) COLLATE NOCASE NOT IN (SELECT trim(CODIGO) FROM MA_CUENTAS WHERE Reservada <> 0);
