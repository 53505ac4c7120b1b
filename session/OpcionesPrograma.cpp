#include "OpcionesPrograma.h"

namespace {
bool esOpcion(const QString &argumento)
{
    return argumento.startsWith(u'-') && !argumento.contains(u'@');
}
} // namespace

OpcionesPrograma OpcionesPrograma::Lee(const QStringList &argumentos)
{
    OpcionesPrograma o;
    for (const QString &a : argumentos) {
        if (!esOpcion(a)) {
            o = {};
            o.modo = Modo::Suite;
            return o;
        }
    }
    for (const QString &a : argumentos) {
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            o.modo = Modo::Ayuda;
        } else if (a == QLatin1String("--version")) {
            if (o.modo != Modo::Ayuda)
                o.modo = Modo::Version;
        } else if (a == QLatin1String("--crear-demo")) {
            o.crearDemo = true;
        } else if (a == QLatin1String("--cerrar-al-iniciar")) {
            o.cerrarAlIniciar = true;
        } else {
            o.modo = Modo::Error;
            o.error = QStringLiteral("asientos-modelo: opción desconocida: %1\n"
                                     "Pruebe «asientos-modelo --help» para ver las opciones.\n")
                          .arg(a);
            return o;
        }
    }
    return o;
}

QString OpcionesPrograma::Version()
{
    return QStringLiteral("asientos-modelo " ASIENTOS_VERSION "\n");
}

QString OpcionesPrograma::Ayuda(const QString &basePropia)
{
    return QStringLiteral(
               "Uso: asientos-modelo [OPCIÓN...]\n"
               "     asientos-modelo \"@Clave=valor;@Clave=valor;...\"\n"
               "\n"
               "Asientos Modelo de Subdiarios: los asientos modelo de cada subdiario de la\n"
               "contabilidad.\n"
               "\n"
               "Sin línea de comandos (como lo inicia el menú del escritorio) abre la base\n"
               "propia del usuario,\n"
               "  %1\n"
               "con el nombre del usuario del sistema. Si todavía no existe, ofrece crear en\n"
               "ella la empresa de demostración, abrir otra base de datos o conectarse a un\n"
               "servidor.\n"
               "\n"
               "Opciones:\n"
               "  -h, --help             muestra esta ayuda y termina\n"
               "      --version          muestra la versión y termina\n"
               "      --crear-demo       si la base propia no existe, crea en ella la empresa de\n"
               "                         demostración sin preguntar\n"
               "      --cerrar-al-iniciar  termina en cuanto la pantalla queda lista (para\n"
               "                         comprobar que el programa arranca)\n"
               "\n"
               "Línea de comandos de la suite (la pasa su menú principal; cada entrada\n"
               "termina en \";\"). Con ella no se usa ninguna de las opciones anteriores:\n"
               "  @Server=             servidor SQL Server (\"equipo,puerto\" nombra el puerto),\n"
               "                       de Oracle (con \"#\" en el nombre), de PostgreSQL\n"
               "                       (\"postgres:equipo,puerto\"), o SQLITE: la base embebida\n"
               "  @DbName=             base de datos; de la base embebida, su archivo\n"
               "  @Usuario=            usuario de la base de datos\n"
               "  @Password=           su contraseña (sin ella, un servidor la pide al\n"
               "                       conectarse)\n"
               "  @UsuarioLogeado=     usuario que ingresó al menú\n"
               "  @Menu=               menú que inicia el programa\n"
               "  @Caja=               caja\n"
               "  @ParametroAdicional= parámetro adicional del menú\n"
               "\n"
               "Los controladores ODBC los instalan los paquetes odbc-postgresql (PostgreSQL)\n"
               "y tdsodbc (SQL Server).\n"
               "\n"
               "Ejemplo:\n"
               "  asientos-modelo \"@Server=SQLITE;@DbName=/ruta/asientos.db;@Usuario=admin;"
               "@Password=;@UsuarioLogeado=admin;\"\n")
        .arg(basePropia);
}
