#include "FrmMa_ModeloSD.h"
#include "QLStuffContable.h"
#include "UtilVex.h"
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

FrmMa_ModeloSD::FrmMa_ModeloSD(QLStuffContable &sesion, QWidget *parent) : QWidget(parent), sesion_(sesion)
{
    setObjectName(QStringLiteral("FrmMa_ModeloSD"));
    setWindowTitle(QStringLiteral("Asientos Modelo de Subdiarios"));
    auto *layout = new QVBoxLayout(this);
    UtilVex1 = new UtilVex(this);
    UtilVex1->setObjectName(QStringLiteral("UtilVex1"));
    layout->addWidget(UtilVex1);
    layout->addStretch(1);
    resize(760, 520);
    connect(UtilVex1, &UtilVex::comando, this, &FrmMa_ModeloSD::UtilVex1_Comando);
}

bool FrmMa_ModeloSD::Form_Load()
{
    if (!sesion_.IniciaSesion())
        return false;
    sesion_.ConfiguraFormulario(this, UtilVex1);
    UtilVex1->setCerrarenabled(true);
    return true;
}

void FrmMa_ModeloSD::Form_KeyDown(int keyCode, int)
{
    UtilVex1->TeclaPresionada(keyCode);
}

void FrmMa_ModeloSD::keyPressEvent(QKeyEvent *e)
{
    Form_KeyDown(e->key(), int(e->modifiers()));
    QWidget::keyPressEvent(e);
}

void FrmMa_ModeloSD::UtilVex1_Comando(const QString &comando)
{
    const QString c = comando.toUpper();
    if (c == QLatin1String("CERRAR")) {
        int cancel = 0;
        Form_Unload(cancel);
    }
}

void FrmMa_ModeloSD::Form_Unload(int &)
{
    if (descargado_)
        return;
    descargado_ = true;
    hide();
    // Closing cannot be refused: every window closes and the process ends.
    QApplication::closeAllWindows();
    QApplication::quit();
}

void FrmMa_ModeloSD::closeEvent(QCloseEvent *e)
{
    int cancel = 0;
    Form_Unload(cancel);
    e->accept();
}
