#pragma once
#include <QLocale>
#include <QString>
#include <memory>

class QTranslator;

// Qt's own texts (the file, print and colour dialogs, the standard buttons)
// in the user's language, as Debian's qt6-translations-l10n carries them:
// the first of the locale's languages Qt has a translation for, and
// Spanish, the program's language, when it has none.
class TraduccionesQt {
public:
    TraduccionesQt();
    ~TraduccionesQt();
    TraduccionesQt(const TraduccionesQt &) = delete;
    TraduccionesQt &operator=(const TraduccionesQt &) = delete;

    // Installs the translation for `local` in the application, replacing
    // one this object installed before; answers the language loaded
    // ("es", "fr"...), or empty when no translation was found (Qt's texts
    // then stay in English: the program still runs).
    QString Carga(const QLocale &local = QLocale());
    // Where Qt's translations are looked for.
    static QString Carpeta();

private:
    std::unique_ptr<QTranslator> traductor_;
};
