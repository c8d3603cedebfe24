/*
 * Grabs a window, each Backdrop in it and each HoverPictureButton both unlit and lit, so every
 * picture they draw gets painted offscreen, hidden pages included.
 */
#include "support/shown_pictures.h"

#include "core/widgets/backdrop.h"
#include "core/widgets/hover_picture_button.h"

#include <QWidget>

namespace pochetto::test {

void showEveryPicture(QWidget* window)
{
    window->grab();
    for (Backdrop* backdrop : window->findChildren<Backdrop*>()) {
        backdrop->grab();
    }
    for (HoverPictureButton* button : window->findChildren<HoverPictureButton*>()) {
        // The button's own highlight is put back afterwards, so the test finds it as it was
        // before.
        const bool highlighted = button->isHighlighted();
        for (const bool lit : {false, true}) {
            button->setHighlighted(lit);
            button->grab();
        }
        button->setHighlighted(highlighted);
    }
}

}  // namespace pochetto::test
