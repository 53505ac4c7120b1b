#pragma once
#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>

// A file or folder the test's process cannot write, as another user's file
// or a read-only medium is to a user: its write permissions taken away,
// and for root, who writes whatever the permissions say, the immutable
// attribute (chattr) as well. Everything is given back afterwards, so
// that the temporary folder can go.
class ArchivoSoloLectura {
public:
    explicit ArchivoSoloLectura(QString ruta) : ruta_(std::move(ruta)), permisos_(QFile::permissions(ruta_))
    {
        QFile::setPermissions(ruta_, permisos_ & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup |
                                                   QFile::WriteOther));
        if (::geteuid() == 0)
            inmutable_ = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ruta_}) == 0;
    }
    ~ArchivoSoloLectura()
    {
        if (inmutable_)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), ruta_});
        QFile::setPermissions(ruta_, permisos_);
    }
    ArchivoSoloLectura(const ArchivoSoloLectura &) = delete;
    ArchivoSoloLectura &operator=(const ArchivoSoloLectura &) = delete;

    // Whether this process is really refused: false where neither way
    // works (root on a file system without the attribute).
    bool efectivo() const { return ::access(QFile::encodeName(ruta_).constData(), W_OK) != 0; }

private:
    QString ruta_;
    QFile::Permissions permisos_;
    bool inmutable_ = false;
};
