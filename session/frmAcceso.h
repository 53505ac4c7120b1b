#pragma once
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct ValoresAcceso;

// The connection dialog: database, server, user, password and platform.
// It only remembers whether the user confirmed; the caller fills it, shows
// it modally, reads it back and destroys it.
class frmAcceso : public QDialog {
    Q_OBJECT
public:
    explicit frmAcceso(QWidget *parent = nullptr);

    // Platforms of CboPlataformaDB, by index.
    enum Plataforma { SqlServer = 0, Oracle = 1, Embebida = 2, Postgres = 3 };

    // True only after bcAceptar was pressed.
    bool Aceptar = false;

    QGroupBox *framAcceso;
    QLabel *Label1;
    QLineEdit *TxtDbName;
    QLabel *Label2;
    QLineEdit *TxtServidor;
    QLabel *lbUsuario;
    QLineEdit *TxtUserId;
    QLabel *lbcontrasena;
    QLineEdit *TxtUserPassword;
    QComboBox *CboPlataformaDB;
    // How a PostgreSQL connection is encrypted: the mode (its entries carry
    // the driver's word as data) and the certificate authority's file.
    QLabel *lbCifrado;
    QComboBox *CboCifrado;
    QLabel *lbAutoridad;
    QLineEdit *TxtAutoridad;
    QPushButton *bcAceptar;
    QPushButton *bcCancelar;

    void bcAceptar_Click();
    void bcCancelar_Click();
    // The encryption applies to PostgreSQL only.
    void CboPlataformaDB_Click();
    // Selects the mode; one the list does not offer (from the INI file) is
    // added to it, so that confirming keeps it.
    void PonCifrado(const QString &modo);
    QString Cifrado() const;

    // Escape and the window's close button end here: a cancellation.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The connection dialog as DB_Dll::PideAcceso wants it: a fresh dialog
// filled from v with "SQL Server" selected, shown modally; when the user
// confirms, the four texts as typed, the platform's index and the
// encryption go back to v.
// Answers whether the user confirmed; on a cancellation v is untouched.
bool PideAccesoConDialogo(ValoresAcceso &v);
