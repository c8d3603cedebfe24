/*
 * Builds the HTML page shown in place of an address that could not be loaded, in the user's
 * language. It holds a heading, the address as text, a paragraph giving the reason, advice to
 * check the address and, only for loadable schemes, a retry link. Every translated text and the
 * address are HTML-escaped before they go into the page.
 */
#include "partners/browser_error_page.h"

#include "i18n/traduction.h"

#include <QUrl>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Why, as a paragraph; nothing when the engine's reason means nothing to a user.
QString reasonOf(const i18n::Traduction& texts, LoadFailure why)
{
    using i18n::Extra;
    // Refused keeps this default and just breaks out; every other case except Other replaces it.
    Extra reason = Extra::PageRefused;
    switch (why) {
    case LoadFailure::Refused:
        break;
    case LoadFailure::NoSuchSite:
        reason = Extra::PageNoSuchSite;
        break;
    case LoadFailure::TimedOut:
        reason = Extra::PageTimedOut;
        break;
    case LoadFailure::Offline:
        reason = Extra::PageOffline;
        break;
    case LoadFailure::Insecure:
        reason = Extra::PageInsecure;
        break;
    case LoadFailure::Other:
        // Other gets no paragraph, so marker %4 in the page stays empty.
        return {};
    }
    return u"<p class=\"why\">"_s + texts.extra(reason).toHtmlEscaped() + u"</p>"_s;
}

QString htmlLanguage(const QString& code)
{
    const i18n::LanguageInfo* info = i18n::languageInfo(code);
    // An unknown language code falls back to "fr" for the lang attribute.
    return QString::fromLatin1(info ? info->iso : "fr");
}

}  // namespace

QString browserErrorPage(const i18n::Traduction& texts, const QString& address, LoadFailure why)
{
    using i18n::Extra;
    const QString heading = texts.extra(Extra::PageNotShown).toHtmlEscaped();
    // The address comes from a page or a user: shown as text, and linked only when it is one the
    // browser would load anyway.
    const QString scheme = QUrl(address).scheme();
    // Any other scheme, such as javascript:, gets no link and is shown only as escaped text.
    const bool loadable = scheme == u"http" || scheme == u"https" || scheme == u"file";
    const QString retry = loadable
                              ? u"<p class=\"retry\"><a href=\"%1\">%2</a></p>"_s.arg(
                                    address.toHtmlEscaped(), texts.extra(Extra::PageRetry).toHtmlEscaped())
                              : QString();
    // %2 fills both the title and the heading; the multi-argument arg replaces all six markers in
    // one pass, so a % sign inside a text is not read as a marker.
    return uR"(<!DOCTYPE html>
<html lang="%1">
<head>
<meta charset="utf-8">
<title>%2</title>
<style>
  body { margin: 0; background: #fbfaf7; color: #1d2433;
         font: 14px/1.55 "DejaVu Sans", Verdana, Arial, sans-serif; }
  main { margin: 48px auto; max-width: 620px; padding: 0 24px; }
  h1 { font-size: 20px; color: #14213f; border-bottom: 3px solid #b9801c; padding-bottom: 8px; }
  .address { font-family: "DejaVu Sans Mono", monospace; background: #eef0f6; padding: 6px 10px;
             word-break: break-all; }
  .retry a { display: inline-block; margin-top: 8px; padding: 6px 18px; background: #1f3163; color: #fff;
             text-decoration: none; border-radius: 4px; }
</style>
</head>
<body>
<main>
<h1>%2</h1>
<p class="address">%3</p>
%4
<p>%5</p>
%6
</main>
</body>
</html>
)"_s.arg(htmlLanguage(texts.code()), heading, address.toHtmlEscaped(), reasonOf(texts, why),
         texts.extra(Extra::PageCheckAddress).toHtmlEscaped(), retry);
}

}  // namespace pochetto
