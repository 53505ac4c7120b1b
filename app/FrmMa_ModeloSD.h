#pragma once
#include <QWidget>

class QLStuffContable;
class UtilVex;

// The program's working screen: template journal entries of a sub-journal.
class FrmMa_ModeloSD : public QWidget {
    Q_OBJECT
public:
    explicit FrmMa_ModeloSD(QLStuffContable &sesion, QWidget *parent = nullptr);

    // The screen's load: the session, then the screen's icon and style.
    // Answers false when the session ended the program.
    bool Form_Load();
    void Form_Unload(int &cancel);
    void Form_KeyDown(int keyCode, int shift);
    void UtilVex1_Comando(const QString &comando);

    UtilVex *UtilVex1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QLStuffContable &sesion_;
    bool descargado_ = false;
};
