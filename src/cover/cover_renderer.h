// Draws a cover as the window shows it, onto any painter: the window itself, a capture image,
// a printer. Coordinates are the cover's own logical pixels (15 twips each) from the capture's
// top-left corner; scale the painter to draw at a higher resolution.
#pragma once

#include "core/text_style.h"
#include "cover/cover_layout.h"
#include "cover/spine_renderer.h"

#include <QImage>
#include <QString>

#include <array>

class QPainter;

namespace pochetto {

class CoverPictures;

// How the covers look: the three text styles, the panels' texture and the frames option.
struct CoverLook
{
    TextStyle labels;
    TextStyle title;
    TextStyle info;
    QImage texture;
    bool frames = false;
};

struct CoverTexts
{
    std::array<QString, kInfoFields> labels;  // captions by field index
    std::array<QString, kInfoFields> fields;
    std::array<QString, 2> extraTitles;
    QString title;  // written on the CD front and the disc label
};

// A style's font as the covers draw it, at the style's size (the options dialog previews with it).
QFont coverTextFont(const TextStyle& style);
QFont labelFont(const TextStyle& style);
QFont infoFont(const TextStyle& style);
// The title strips take the title's font but always their design size.
QFont extraTitleFont(const TextStyle& style);
// The title on a CD front or a disc label: the title's style, half as large again.
QFont frontTitleFont(const TextStyle& style);

// The title of a CD front or a disc label alone, as paintCover writes it: printing writes it again
// over the disc's photo, which is printed on its own over the whole label.
void paintFrontTitle(QPainter& painter, const CoverLayout& layout, const CoverLook& look,
                     const QString& title);

void paintCover(QPainter& painter, const CoverLayout& layout, const CoverLook& look, const CoverTexts& texts,
                const SpinePictures& spines, const CoverPictures& pictures);

}  // namespace pochetto
