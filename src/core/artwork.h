// The pictures every subsystem's bars and dialogs share, drawn by our own code: the backdrop, the top
// bar and the button pictures. Sizes are in pixels at 15 twips a pixel; every function draws the same
// picture every time.
#pragma once

#include <QImage>
#include <QSize>

namespace pochetto::artwork {

// The full-window backdrop behind the main window and the partner window (11 955 x 8 970 twips),
// with its navigation column `columnWidth` pixels wide (0: the main window's, scaled to `size`).
QImage backdrop(QSize size = QSize(797, 598), int columnWidth = 0);

// The picture shared by the three top bars and the film lists (10 335 x 480 twips).
QImage topBar(QSize size = QSize(689, 32));

enum class Button {
    Close,     // 330 x 330 twips (22 x 22 px): a cross
    Minimise,  // 22 x 22: a bar
    Previous,  // arrows of the format bar, 32 x 32
    Next,
    Print,   // print button of the format bar, with a printer drawn on its left; 120 x 30
    Export,  // export (save as picture) button of the format bar, 32 x 32
    Wide,    // the wide text buttons of the dialogs and bars ("Valider", "Enregistrer",
             // "Rechercher", ...), with room on the left for an indented caption; 121 x 33
};
// The picture of a button in its normal state, or highlighted while the pointer is over it.
// `size` empty = the button's design size above.
QImage buttonPicture(Button button, bool highlighted, QSize size = QSize());

}  // namespace pochetto::artwork
