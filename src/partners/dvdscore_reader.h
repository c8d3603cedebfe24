// Reads a DVDScore film page: the fields are cut out of the rendered text after the French
// headings the site prints, the cover picture's address is found in the page's markup.
#pragma once

#include "partners/partner_panel.h"

#include <QString>

namespace pochetto {

// `text` is the page as a browser renders it for copying, every line ending in CR LF.
PartnerPanel lireInfosDvdScore(const QString& text);

// Where the picture goes and where it comes from. Top and height are twips inside the photo frame.
struct DvdScorePicture
{
    int top = 240;
    int height = 5775;
    QString address;  // "" when the page links no picture
};

// `site` is the DVDScore site address (scheme and host, no trailing slash).
DvdScorePicture imageDvdScore(const QString& markup, const QString& pageAddress, const QString& site);

}  // namespace pochetto
