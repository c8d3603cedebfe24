// Qt's own texts (message-box buttons, the file chooser) in the interface's language: follows
// the language tables, and leaves them in English for a language Qt has no translation of.
#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>

#include <memory>

namespace pochetto::i18n {

class Traduction;

class QtTranslations : public QObject
{
    Q_OBJECT
public:
    // Installs the translation of `texts`' current language and follows its changes; the folder
    // defaults to where Qt keeps its translations.
    explicit QtTranslations(const Traduction& texts, QString folder = {}, QObject* parent = nullptr);
    ~QtTranslations() override;

    // Qt's locale name for one of our language codes ("FR" -> "fr"); "" for English and unknown codes.
    static QString localeFor(const QString& code);
    // The locale whose translation is installed; "" when Qt speaks English.
    const QString& installed() const { return m_installed; }

private:
    void follow(const QString& code);

    const Traduction& m_texts;
    QString m_folder;
    std::unique_ptr<QTranslator> m_translator;
    QString m_installed;
};

}  // namespace pochetto::i18n
