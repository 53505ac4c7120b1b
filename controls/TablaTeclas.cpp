/*
 * Holds the key tables for the screen's commands: the toolbar's and the screen's own. Each is a
 * static list built on first use, giving a name, a key and a stock icon, with a tip and further
 * fields for its own commands. de looks up a key by name in both lists, conTecla labels a name
 * with its key, and es checks a key press against a one-key sequence.
 */
#include "TablaTeclas.h"

namespace TablaTeclas {

const QList<Comando> &barra()
{
    // F1 (help) and Escape (closing editors, popups and dialogs) stay the
    // widgets': Escape in the grid's editor must only close the editor. The
    // screen has no combo box and no menus, and edits its cells with its own
    // editor, so F2, F4 and F10 are the program's own (propios).
    static const QList<Comando> comandos = {
        {QStringLiteral("Nuevo"), QKeySequence(Qt::Key_F3), QStyle::SP_FileIcon},
        {QStringLiteral("Borrar"), QKeySequence(Qt::Key_F6), QStyle::SP_TrashIcon},
        {QStringLiteral("Grabar"), QKeySequence(Qt::Key_F5), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Planilla"), QKeySequence(Qt::Key_F9), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Consultar"), QKeySequence(Qt::Key_F7), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Reporte"), QKeySequence(Qt::Key_F8), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Cerrar"), QKeySequence(Qt::Key_F12), QStyle::SP_DialogCloseButton},
        {QStringLiteral("Cancelar"), QKeySequence(Qt::Key_F11), QStyle::SP_DialogCancelButton},
    };
    // Built once on the first call; the returned reference stays valid while the program runs.
    return comandos;
}

const QList<Comando> &propios()
{
    // Keys with Control or Alt are taken from the line editor before its
    // own (copy, undo, delete a word): on this screen they work the lines.
    static const QList<Comando> comandos = {
        {QStringLiteral("Saldar"), QKeySequence(Qt::Key_F4), QStyle::SP_DialogApplyButton,
         QStringLiteral("Saldar: pone la diferencia en la línea actual")},
        {QStringLiteral("Deshacer"), QKeySequence(Qt::CTRL | Qt::Key_Z), QStyle::SP_ArrowBack,
         QStringLiteral("Deshacer el último cambio de las líneas")},
        {QStringLiteral("Rehacer"), QKeySequence(Qt::CTRL | Qt::Key_Y), QStyle::SP_ArrowForward,
         QStringLiteral("Rehacer el cambio deshecho"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {QStringLiteral("Insertar"), QKeySequence(Qt::CTRL | Qt::Key_Insert), QStyle::SP_FileDialogNewFolder,
         QStringLiteral("Insertar una línea sobre la actual")},
        {QStringLiteral("Eliminar"), QKeySequence(Qt::CTRL | Qt::Key_Delete), QStyle::SP_DialogDiscardButton,
         QStringLiteral("Eliminar la línea actual")},
        {QStringLiteral("Subir"), QKeySequence(Qt::ALT | Qt::Key_Up), QStyle::SP_ArrowUp,
         QStringLiteral("Subir la línea actual")},
        {QStringLiteral("Bajar"), QKeySequence(Qt::ALT | Qt::Key_Down), QStyle::SP_ArrowDown,
         QStringLiteral("Bajar la línea actual")},
        {QStringLiteral("Copiar"), QKeySequence(Qt::Key_F2), QStyle::SP_FileLinkIcon,
         QStringLiteral("Copiar el modelo con otro nombre o en otro subdiario")},
        {QStringLiteral("Usos"), QKeySequence(Qt::Key_F10), QStyle::SP_FileDialogListView,
         QStringLiteral("Modelos que usan la cuenta de la línea")},
        {QStringLiteral("Reemplazar"), QKeySequence(Qt::CTRL | Qt::Key_R), QStyle::SP_BrowserReload,
         QStringLiteral("Reemplazar una cuenta por otra en todos los modelos"), {}, false},
        {QStringLiteral("Exportar"), QKeySequence(Qt::CTRL | Qt::Key_E), QStyle::SP_DriveFDIcon,
         QStringLiteral("Exportar los modelos a un archivo CSV"), {}, false},
        {QStringLiteral("Importar"), QKeySequence(Qt::CTRL | Qt::Key_I), QStyle::SP_DialogOpenButton,
         QStringLiteral("Importar modelos de un archivo CSV"), {}, false},
    };
    return comandos;
}

QKeySequence de(const QString &comando)
{
    // The toolbar list is searched first, so a name found in both gives the toolbar's key. Case is
    // ignored: "grabar" gives F5.
    for (const QList<Comando> *lista : {&barra(), &propios()})
        for (const Comando &c : *lista)
            if (c.nombre.compare(comando, Qt::CaseInsensitive) == 0)
                return c.tecla;
    // An unknown name gives an empty sequence, for which es always answers false.
    return {};
}

QKeySequence nuevaBusqueda()
{
    // A fixed key, not taken from the tables.
    return QKeySequence(Qt::Key_F5);
}

QString ayudaNuevaBusqueda()
{
    // The key is written in the platform's notation, such as "F5 realiza nueva busqueda".
    return nuevaBusqueda().toString(QKeySequence::NativeText) + QStringLiteral(" realiza nueva busqueda");
}

QKeySequence alternaAcotacion()
{
    return QKeySequence(Qt::Key_F6);
}

QKeySequence faltante()
{
    return QKeySequence(Qt::Key_F12);
}

QString conTecla(const QString &nombre, const QKeySequence &tecla)
{
    // Grabar with F5 gives "Grabar (F5)".
    return nombre + QStringLiteral(" (") + tecla.toString(QKeySequence::NativeText) + u')';
}

bool es(const QKeySequence &tecla, int codigo, Qt::KeyboardModifiers modificadores)
{
    // An empty sequence or a zero key code never matches.
    if (tecla.isEmpty() || codigo == 0)
        return false;
    const Qt::KeyboardModifiers propios =
        modificadores & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only single-chord sequences match: Ctrl+Z matches Key_Z with Control, but not with Control
    // and Shift.
    return tecla.count() == 1 && tecla[0] == QKeyCombination(propios, Qt::Key(codigo));
}

} // namespace TablaTeclas
