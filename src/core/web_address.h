// Opening the program's web links (the product and maker sites, the page of more textures) in the
// user's browser, so that a click on one never does nothing without a word.
#pragma once

#include "core/settings_keys.h"

#include <QString>

class QHostAddress;

namespace pochetto {

class Prompts;
namespace i18n {
class Traduction;
}

// An address a web browser can open: http or https, with a host.
bool isWebAddress(const QString& address);

// An address of the Internet: not this computer's own, nor one of a link, a private or shared
// network, a multicast group, or one that stands for no host.
bool isPublicAddress(const QHostAddress& address);

// Opens `address` in the user's web browser. When no browser takes it, the user is told the
// address to type in one; false then, and for an address that is no web address.
bool openWebAddress(const QString& address, Prompts& prompts, const i18n::Traduction& texts);

// "Section / key", as the user finds a setting in the settings file.
QString settingName(const SettingKey& key);

// The tool tip of a link left without a web address: which setting would give it one.
QString noWebAddressTip(const SettingKey& key, const i18n::Traduction& texts);

}  // namespace pochetto
