/*
 * Checks and opens http and https addresses, and sorts host addresses into public and not.
 * openWebAddress relies on isWebAddress first, then parses the trimmed address strictly again
 * before handing it to the desktop, and warns through Prompts when no browser takes it.
 * settingName and noWebAddressTip build the text that points the user at the setting holding a
 * link's address.
 */
#include "core/web_address.h"

#include "core/prompts.h"
#include "i18n/traduction.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace pochetto {

using namespace Qt::StringLiterals;

bool isWebAddress(const QString& address)
{
    // Blanks round the address are accepted; StrictMode makes a malformed address invalid instead
    // of repaired.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

bool isPublicAddress(const QHostAddress& address)
{
    bool v4 = false;
    const quint32 ipv4 = address.toIPv4Address(&v4);  // IPv4-mapped IPv6 addresses too
    if (v4) {
        static const std::pair<QHostAddress, int> kNotPublic[] = {
            {QHostAddress(u"0.0.0.0"_s), 8},      {QHostAddress(u"10.0.0.0"_s), 8},
            {QHostAddress(u"100.64.0.0"_s), 10},  {QHostAddress(u"127.0.0.0"_s), 8},
            {QHostAddress(u"169.254.0.0"_s), 16}, {QHostAddress(u"172.16.0.0"_s), 12},
            {QHostAddress(u"192.0.0.0"_s), 24},   {QHostAddress(u"192.168.0.0"_s), 16},
            {QHostAddress(u"198.18.0.0"_s), 15},  {QHostAddress(u"224.0.0.0"_s), 4},
            {QHostAddress(u"240.0.0.0"_s), 4},
        };
        const QHostAddress plain(ipv4);
        return std::none_of(std::begin(kNotPublic), std::end(kNotPublic),
                            [&](const auto& net) { return plain.isInSubnet(net.first, net.second); });
    }
    // An address that is neither IPv4 nor IPv6, such as an unset one, is never counted as public.
    if (address.protocol() != QAbstractSocket::IPv6Protocol) {
        return false;
    }
    return !(address.isLoopback() || address.isLinkLocal() || address.isSiteLocal() ||
             address.isUniqueLocalUnicast() || address.isMulticast() ||
             address == QHostAddress(QHostAddress::AnyIPv6));
}

bool openWebAddress(const QString& address, Prompts& prompts, const i18n::Traduction& texts)
{
    if (!isWebAddress(address)) {
        return false;
    }
    if (QDesktopServices::openUrl(QUrl(address.trimmed(), QUrl::StrictMode))) {
        return true;
    }
    // The warning quotes the trimmed address, the one handed to the browser.
    prompts.tell(texts.extra(i18n::Extra::CannotOpenAddress).arg(address.trimmed()), Prompts::Icon::Warning);
    return false;
}

QString settingName(const SettingKey& key)
{
    // Section "Web" and key "MaxBytes" give "Web / MaxBytes".
    return QString::fromLatin1(key.section) + u" / "_s + QString::fromLatin1(key.key);
}

QString noWebAddressTip(const SettingKey& key, const i18n::Traduction& texts)
{
    return texts.extra(i18n::Extra::NoWebAddress).arg(settingName(key));
}

}  // namespace pochetto
