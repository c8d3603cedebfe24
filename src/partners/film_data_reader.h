// Reads the film that a web page describes in its structured data: a schema.org Movie in a
// <script type="application/ld+json"> block, or, without one, the page's OpenGraph title and
// picture when it calls itself a film. Any film site can then be captured like a partner's page.
#pragma once

#include "partners/partner_panel.h"

#include <QString>

#include <optional>

namespace pochetto {

// Pages past this many characters are not read, by the capture nor by the watch for film pages:
// no film page comes near it, and reading one costs memory in proportion.
inline constexpr qsizetype kMaxPageChars = qsizetype(8) << 20;

struct FilmData
{
    PartnerPanel panel;
    QString imageAddress;  // absolute http(s) address, "" when the page gives none
};

// Nothing when the page is no film page (no Movie of its own, one only nested in a list or a
// review not counting, and no OpenGraph "video.movie"), or is past kMaxPageChars. `pageAddress`
// resolves relative picture addresses.
std::optional<FilmData> readFilmData(const QString& markup, const QString& pageAddress);

// "PT1H34M" -> "94 min"; "" when the text is no duration of at least a minute.
QString isoDurationToMinutes(const QString& duration);

// Character references and the common named entities ("&apos;", "&quot;", "&amp;", "&nbsp;"...)
// decoded once; anything else stays as written.
QString decodeHtmlEntities(const QString& text);

}  // namespace pochetto
