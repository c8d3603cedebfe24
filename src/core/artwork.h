// The program's pictures, all drawn by our own code: the window backdrop, the animated logo,
// the flags, the button pictures, and the animations of the about box and the options dialog.
// Sizes are in pixels at 15 twips a pixel; every function draws the same picture every time.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

namespace pochetto::artwork {

// The full-window backdrop behind everything in the main window (11 955 x 8 970 twips).
QImage backdrop(QSize size = QSize(797, 598));

// The picture shared by the three top bars and the film lists (10 335 x 480 twips).
QImage topBar(QSize size = QSize(689, 32));

// The logo animation of the navigation column (1305 x 2025 twips), a dozen frames or so that
// cycle smoothly at 150 ms a frame.
std::vector<QImage> logoFrames();
// One frame of it, 0 .. kLogoFrameCount - 1, for drawing the frames as they are first needed.
inline constexpr int kLogoFrameCount = 12;
QImage logoFrame(int index);

// The flags of the four interface languages: "FR", "ES", "GB", "BE" (the Dutch-language
// interface, shown with the flag of the Netherlands). Large: 975 x 855 twips (65 x 57 px),
// for the main window; small: 16 x 12 px, for the language list.
QImage largeFlag(const QString& code);
QImage smallFlag(const QString& code);

enum class Button {
    Close,     // 330 x 330 twips (22 x 22 px): a cross
    Minimise,  // 22 x 22: a bar
    Previous,  // arrows of the format bar, 32 x 32
    Next,
    Print,     // print button of the format bar, with a printer drawn on its left; 120 x 30
    Export,    // export (save as picture) button of the format bar, 32 x 32
    Wide,      // the wide text buttons of the dialogs and bars ("Valider", "Enregistrer",
               // "Rechercher", ...), with room on the left for an indented caption; 121 x 33
};
// The picture of a button in its normal state, or highlighted while the pointer is over it.
// `size` empty = the button's design size above.
QImage buttonPicture(Button button, bool highlighted, QSize size = QSize());

// The about box's animation (3645 x 1275 twips), frames cycling at 150 ms.
std::vector<QImage> aboutFrames();

// The options dialog's web-site button animation (about 32 x 32), frames cycling at 50 ms.
std::vector<QImage> webAnimationFrames();

}  // namespace pochetto::artwork
