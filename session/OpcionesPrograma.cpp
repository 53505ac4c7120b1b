/*
 * Classifies the command line, both before and after Qt has removed its own options. LeeAntesDeQt
 * drops each Qt option it recognises, with its separate value when the option takes one, and hands
 * the rest to Lee. Lee gives the whole line to the suite's reading when any argument does not
 * start with '-' or holds an '@'. Otherwise Lee reads the program's four options and stops at the
 * first unknown one. Ayuda and Version build the texts those modes print.
 */
#include "OpcionesPrograma.h"

namespace {
bool esOpcion(const QString &argumento)
{
    // A bare "-" counts as an option here; Lee then rejects it as unknown.
    return argumento.startsWith(u'-') && !argumento.contains(u'@');
}

// The options Qt's application takes off the command line (Qt 6: the GUI
// application's, the widgets', the X11 platform's), written with one dash
// or two; whether each is followed by a value.
struct OpcionDeQt {
    QLatin1String nombre;
    bool conValor;
};
// The names are stored without dashes; opcionDeQt strips one or two before comparing, so "-style"
// and "--style" both match.
constexpr OpcionDeQt OpcionesDeQt[] = {
    {QLatin1String("platform"), true},     {QLatin1String("platformpluginpath"), true},
    {QLatin1String("platformtheme"), true}, {QLatin1String("plugin"), true},
    {QLatin1String("qwindowgeometry"), true}, {QLatin1String("geometry"), true},
    {QLatin1String("qwindowtitle"), true}, {QLatin1String("title"), true},
    {QLatin1String("qwindowicon"), true},  {QLatin1String("icon"), true},
    {QLatin1String("display"), true},      {QLatin1String("name"), true},
    {QLatin1String("session"), true},      {QLatin1String("style"), true},
    {QLatin1String("stylesheet"), true},   {QLatin1String("qmljsdebugger"), true},
    {QLatin1String("reverse"), false},     {QLatin1String("widgetcount"), false},
    {QLatin1String("testability"), false}, {QLatin1String("nograb"), false},
    {QLatin1String("dograb"), false},      {QLatin1String("sync"), false},
};

// How many arguments from `a` are one of Qt's options (with its value); 0
// when it is none.
int opcionDeQt(const QString &a, bool hayOtro)
{
    // A lone "-" is not one of Qt's options and is left for Lee.
    if (!a.startsWith(u'-') || a.size() < 2)
        return 0;
    QStringView nombre = QStringView(a).mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype igual = nombre.indexOf(u'=');
    // A value joined by '=' keeps the option to one argument even when it takes a value:
    // "-style=fusion" counts 1, while "-style fusion" counts 2.
    const bool valorPegado = igual >= 0;
    if (valorPegado)
        nombre = nombre.left(igual);
    for (const OpcionDeQt &o : OpcionesDeQt)
        if (nombre == o.nombre)
            return o.conValor && !valorPegado && hayOtro ? 2 : 1;
    return 0;
}
} // namespace

OpcionesPrograma OpcionesPrograma::LeeAntesDeQt(const QStringList &argumentos)
{
    QStringList propios;
    for (qsizetype i = 0; i < argumentos.size();) {
        // The index advances by the count opcionDeQt gives, so a Qt option's value is never read
        // as the program's own: "-platform offscreen --version" leaves only "--version".
        const int deQt = opcionDeQt(argumentos[i], i + 1 < argumentos.size());
        if (deQt == 0)
            propios << argumentos[i++];
        else
            i += deQt;
    }
    // An empty list reaches Lee and gives Modo::Propio.
    return Lee(propios);
}

OpcionesPrograma OpcionesPrograma::Lee(const QStringList &argumentos)
{
    OpcionesPrograma o;
    // This first pass settles the mode before any option is judged unknown: a single argument that
    // is not an option makes the whole line the suite's. Example: "--crear-demo @Server=SQLITE;"
    // gives Suite with both flags false.
    for (const QString &a : argumentos) {
        if (!esOpcion(a)) {
            o = {};
            o.modo = Modo::Suite;
            return o;
        }
    }
    for (const QString &a : argumentos) {
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            // Help wins over version in either order: both "--version --help" and "--help
            // --version" give Ayuda.
            o.modo = Modo::Ayuda;
        } else if (a == QLatin1String("--version")) {
            if (o.modo != Modo::Ayuda)
                o.modo = Modo::Version;
        } else if (a == QLatin1String("--crear-demo")) {
            o.crearDemo = true;
        } else if (a == QLatin1String("--cerrar-al-iniciar")) {
            o.cerrarAlIniciar = true;
        } else {
            // The first unknown option ends the reading; flags read before it stay set, but the
            // mode is Error.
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
    // ASIENTOS_VERSION must be a string literal, since it is joined to the text around it at
    // compile time.
    return QStringLiteral("asientos-modelo " ASIENTOS_VERSION "\n");
}

QString OpcionesPrograma::Ayuda(const QString &basePropia)
{
    // The only placeholder is %1, which takes the own database path passed in.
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
