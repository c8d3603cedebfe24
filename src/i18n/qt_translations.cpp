/*
 * Keeps one Qt base translation installed that matches the program's current language. follow runs
 * once from the constructor and again on each languageChanged, replacing or removing the installed
 * translator. The destructor removes whatever translator is still installed.
 */
#include "i18n/qt_translations.h"

#include "i18n/traduction.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace pochetto::i18n {

using namespace Qt::StringLiterals;

QtTranslations::QtTranslations(const Traduction& texts, QString folder, QObject* parent)
    : QObject(parent), m_texts(texts),
      m_folder(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder))
{
    connect(&m_texts, &Traduction::languageChanged, this, [this] { follow(m_texts.code()); });
    follow(m_texts.code());
}

QtTranslations::~QtTranslations()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
    }
}

QString QtTranslations::localeFor(const QString& code)
{
    // Qt speaks English by itself.
    const LanguageInfo* info = languageInfo(code);
    // An unknown code or English yields no locale, so follow removes any installed translator.
    return info && info->language != QLocale::English ? QString::fromLatin1(info->iso) : QString();
}

void QtTranslations::follow(const QString& code)
{
    const QString locale = localeFor(code);
    // Returns early when the locale is already installed, or when no locale is wanted and none is
    // installed. A failed load leaves m_installed empty, so a later call for the same locale tries
    // again.
    if (locale == m_installed && (m_translator || locale.isEmpty())) {
        return;
    }
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_installed.clear();
    if (locale.isEmpty()) {
        return;
    }
    auto translator = std::make_unique<QTranslator>();
    // qtbase holds the texts of message boxes, file choosers and the other standard dialogs.
    if (translator->load(u"qtbase_"_s + locale, m_folder) &&
        QCoreApplication::installTranslator(translator.get())) {
        m_translator = std::move(translator);
        m_installed = locale;
    }
}

}  // namespace pochetto::i18n
