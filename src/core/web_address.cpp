#include "core/web_address.h"

#include "core/prompts.h"
#include "i18n/traduction.h"

#include <QDesktopServices>
#include <QUrl>

namespace pochetto {

using namespace Qt::StringLiterals;

bool isWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool openWebAddress(const QString& address, Prompts& prompts, const i18n::Traduction& texts)
{
    if (!isWebAddress(address)) {
        return false;
    }
    if (QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode))) {
        return true;
    }
    prompts.tell(texts.extra(i18n::Extra::CannotOpenAddress).arg(address.trimmed()), Prompts::Icon::Warning);
    return false;
}

QString settingName(const SettingKey& key)
{
    return QString::fromLatin1(key.section) + u" / "_s + QString::fromLatin1(key.key);
}

QString noWebAddressTip(const SettingKey& key, const i18n::Traduction& texts)
{
    return texts.extra(i18n::Extra::NoWebAddress).arg(settingName(key));
}

}  // namespace pochetto
