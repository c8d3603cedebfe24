// Where everything lies on the covers, in twips: the design rectangles, the VHS and Blu-ray size
// presets that resize their covers, and the fields that follow the width of their labels.
#pragma once

#include "cover/cover_format.h"

#include <QRectF>
#include <QString>

#include <array>

namespace pochetto {

// On screen the covers are drawn at 37 twips per millimetre and 15 twips per pixel.
inline constexpr double kTwipsPerMm = 37;
inline constexpr double kTwipsPerPixel = 15;
inline constexpr double kFieldGap = 30;
// The cover area of the main window: window width less the navigation column and 20 twips.
inline constexpr QRectF kCoverArea(1635, 840, 10300, 8110);

enum InfoField { Directors = 0, Actors, RunningTime, Year, Genre, Country, Story, Distributors };
inline constexpr int kInfoFields = 8;

struct FormatGeometry
{
    QRectF back;    // relative to the format's container
    QRectF spine;   // relative to the container (VCD: the right strip, relative to the back panel)
    QRectF spine2;  // VCD only: the left strip, relative to the back panel
    QRectF front;   // relative to the container

    std::array<QPointF, kInfoFields> labelPos;  // relative to the back panel, by field index
    std::array<QRectF, kInfoFields> fields;     // relative to the back panel

    QRectF spineTitle;                  // relative to its spine
    QRectF spineTitle2;                 // VCD left strip
    QRectF miniPhoto;                   // the small copy of the front photo, relative to its spine
    QRectF miniFrame;                   // the frame it is fitted into
    QRectF frontArea;                   // the front photo's click area, relative to the front panel
    QRectF backArea;                    // the back photo's click area, relative to the back panel
    std::array<QRectF, 2> extraTitles;  // VHS front strips, relative to the front panel
    QRectF frontTitle;                  // CD front and disc label: the title, relative to the front panel
    QRectF hole;                        // disc label: the centre hole, relative to the front panel
};

struct CoverGeometry
{
    std::array<FormatGeometry, kFormatCount> formats;

    FormatGeometry& operator[](CoverFormat f) { return formats[static_cast<std::size_t>(f)]; }
    const FormatGeometry& operator[](CoverFormat f) const { return formats[static_cast<std::size_t>(f)]; }
};

// Label widths in twips, per format and field index.
using LabelWidths = std::array<std::array<double, kInfoFields>, kFormatCount>;

// The covers as designed, before any preset or label measurement.
CoverGeometry designGeometry();

// VHS presets 0..5: the width the screen uses, in millimetres (preset 5 is drawn 273 mm wide).
int vhsScreenWidthMm(int preset);
int clampVhsPreset(int preset);

// The two Blu-ray cases: the common 12.5 mm one (preset 0) and the 14 mm one. The cover is drawn
// at its real size on screen, so that the spine is as wide as the case's.
struct BluRayCase
{
    double widthMm, heightMm, spineMm;
};
inline constexpr std::array<BluRayCase, 2> kBluRayCases = {{{264, 148, 12.5}, {270, 149, 14}}};
int clampBluRayPreset(int preset);
void dimensionnerBluRay(CoverGeometry& geometry, int preset);

// The CD jewel case's tray card (151 x 118 mm, its spines 6.5 mm) and front insert (120 x 120 mm),
// and the disc label (118 mm across, a 41 mm hole), all drawn at their real size on screen.
inline constexpr QSizeF kCdTrayMm(151, 118);
inline constexpr double kCdSpineMm = 6.5;
inline constexpr QSizeF kCdFrontMm(120, 120);
inline constexpr double kDiscMm = 118;
inline constexpr double kDiscHoleMm = 41;

// Resizes and re-centres the three VHS panels for a preset, with the elements that follow them.
void dimensionnerVHS(CoverGeometry& geometry, int preset);
// Each field that follows a label starts 30 twips right of it and ends at the panel's right edge
// (VHS, DVD, Blu-ray) or 30 twips before the right spine strip (VCD, CD). Actors share the directors' left
// edge and country the genre's, taken from the longer label of each pair.
void placerChamps(CoverGeometry& geometry, const LabelWidths& labelWidths);

// The area of the container that a capture of the cover takes.
QRectF captureArea(const FormatGeometry& g, CoverFormat format);

}  // namespace pochetto
