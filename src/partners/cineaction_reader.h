// Reads a CineAction film page line by line: each value follows its heading at the start of a
// line. The cover picture's address is built from the film number and the title.
#pragma once

#include "partners/partner_panel.h"

#include <QString>
#include <QStringList>

namespace pochetto {

// `text` is the page as a browser renders it for copying, every line ending in CR LF.
PartnerPanel lireInfosCineAction(const QString& text);

// The picture's file name, without extension, that the site derives from a title.
QString nomImageCineAction(const QString& title);

// `site` is the CineAction site address (scheme and host, no trailing slash); `title` the panel's title.
QString imageCineAction(const QString& site, const QString& filmNumber, const QString& title);

// A line ends at CR LF or at a CR alone; an LF alone stays inside its line.
QStringList splitPageLines(const QString& text);

}  // namespace pochetto
