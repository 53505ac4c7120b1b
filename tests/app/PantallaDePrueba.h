#pragma once
#include "BaseDePrueba.h"
#include "Connection.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "QLStuffContable.h"
#include "Recordset.h"
#include "ScriptedDialogs.h"
#include "TextBox.h"
#include "UtilVex.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// Scripted boxes; before answering an error dialog (Abort, Retry, Ignore)
// it may run an action, as the user who mends a fault before retrying.
class DialogosDePrueba : public ScriptedDialogs {
public:
    std::function<void()> antesDeReintentar;
    // Each box takes the screen's window from it, as a real modal box does:
    // when the answer comes back the screen is not the active window yet.
    bool comoVentanas = false;
    int MsgBox(const QString &prompt, int botones, const QString &title) override
    {
        if (antesDeReintentar && Msg::buttonSet(botones) == Msg::AbortRetryIgnore)
            antesDeReintentar();
        if (!comoVentanas)
            return ScriptedDialogs::MsgBox(prompt, botones, title);
        QPointer<QWidget> antes = QApplication::activeWindow();
        {
            QWidget caja;
            caja.show();
            QApplication::setActiveWindow(&caja);
        }
        // The window that had the keys gets them back later, when the
        // window system says so.
        QTimer::singleShot(0, [antes] {
            if (antes) {
                antes->activateWindow();
                QApplication::setActiveWindow(antes);
            }
        });
        return ScriptedDialogs::MsgBox(prompt, botones, title);
    }
};

// The main screen on a fresh copy of the demo company, logged in as admin,
// shown and active, its message boxes scripted.
class PantallaDePrueba {
public:
    // `script` runs on the copy first (extra rows, planted faults).
    explicit PantallaDePrueba(const QString &script = {}, const QString &usuario = QStringLiteral("admin"));
    ~PantallaDePrueba();

    // The widget that has the keyboard focus.
    static QWidget *foco() { return QApplication::focusWidget(); }
    // Types text into the focused widget, then the key given (none: no key).
    void escribe(const QString &texto, Qt::Key tecla = Qt::Key_Return);
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);

    // Rows of a statement on a connection of its own, as texts "a|b|c".
    QStringList filas(const QString &sql);
    void ejecuta(const QString &sql);
    // On the screen's own connection (inside its transaction, if one is open).
    void ejecutaEnPantalla(const QString &sql);

    // The messages asked so far, and forgets them.
    QStringList mensajes();
    // The lines of the test's error log.
    QStringList lineasDelLog() const;

    // The connection text of the test's database.
    QString conexion() const;
    // Whether it runs on the tests' PostgreSQL server (ServidorDePrueba).
    bool enServidor() const { return !base.isEmpty(); }
    QTemporaryDir dir;
    QString archivo;
    QString base; // on the server: the test's own database
    QString linea; // the suite's command line the screen started with
    DialogosDePrueba dialogs;
    DB_Dll db{dialogs};
    Contable contable{db.gCnn};
    std::unique_ptr<QLStuffContable> sesion;
    std::unique_ptr<FrmMa_ModeloSD> p;
    FlexGrid *grilla = nullptr;
    TextBox *editor = nullptr;
    TextBox *nombre = nullptr;
    TextBox *subdiario = nullptr;
};
