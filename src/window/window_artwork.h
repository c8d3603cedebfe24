// The main window's own pictures, drawn by our code: the turning-reel logo and the
// flags of the four interface languages. Sizes in pixels at 15 twips a pixel.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace pochetto::artwork {

// The logo animation of the navigation column (1305 x 2025 twips), frames that cycle smoothly
// at 150 ms a frame.
std::vector<QImage> logoFrames();
// One frame of it, 0 .. kLogoFrameCount - 1, for drawing the frames as they are first needed.
inline constexpr int kLogoFrameCount = 12;
QImage logoFrame(int index);

// The flags of the four interface languages: "FR", "ES", "GB", "BE" (the Dutch-language
// interface, shown with the flag of the Netherlands). Large: 975 x 855 twips (65 x 57 px),
// for the main window; small: 16 x 12 px, for the language list.
QImage largeFlag(const QString& code);
QImage smallFlag(const QString& code);

}  // namespace pochetto::artwork
