/*
 * Keeps at most one Qt base translation installed in the application. The object owns it and
 * removes it when it is replaced or destroyed.
 */
#include "TraduccionesQt.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

TraduccionesQt::TraduccionesQt() = default;

TraduccionesQt::~TraduccionesQt()
{
    if (traductor_)
        QCoreApplication::removeTranslator(traductor_.get());
}

QString TraduccionesQt::Carpeta()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString TraduccionesQt::Carga(const QLocale &local)
{
    if (traductor_)
        QCoreApplication::removeTranslator(traductor_.get());
    traductor_ = std::make_unique<QTranslator>();
    const QString carpeta = Carpeta();
    // Tries the locale's languages first, then Spanish. If neither file exists, the translator is
    // dropped.
    if (!traductor_->load(local, QStringLiteral("qtbase"), QStringLiteral("_"), carpeta) &&
        !traductor_->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"), carpeta)) {
        traductor_.reset();
        return {};
    }
    QCoreApplication::installTranslator(traductor_.get());
    // Answers everything after the first underscore of the file's base name, so qtbase_pt_BR.qm
    // gives "pt_BR".
    return QFileInfo(traductor_->filePath()).completeBaseName().section(u'_', 1);
}
