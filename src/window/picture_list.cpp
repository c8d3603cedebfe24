#include "window/picture_list.h"

#include "core/artwork.h"
#include "core/bundled_resources.h"
#include "extras/about_artwork.h"
#include "options/web_animation.h"
#include "window/window_artwork.h"

#include <QSize>
#include <QString>

namespace pochetto::artwork {

using namespace Qt::StringLiterals;

void askForEveryPicture()
{
    // The main window, the options dialog and the partner window; a cover capture takes its
    // background from the main window's.
    for (const QSize size : {QSize(797, 598), QSize(798, 597)}) {
        backdrop(size);
    }
    // The options dialog's column reaches its pages.
    backdrop(QSize(637, 438), 120);
    // The format bar, the catalogue and web links bars, the textures list.
    for (const QSize size : {QSize(687, 32), QSize(689, 32), QSize(208, 336)}) {
        topBar(size);
    }
    const struct
    {
        Button button;
        QSize size;
    } buttons[] = {
        {Button::Close, {22, 22}},
        {Button::Minimise, {22, 22}},
        // The format bar.
        {Button::Print, {120, 30}},
        {Button::Export, {30, 30}},
        {Button::Previous, {30, 30}},
        {Button::Next, {30, 30}},
        // The partner window's toolbar.
        {Button::Previous, {32, 32}},
        {Button::Next, {32, 32}},
        // The dialogs, the bars and the options pages; the catalogue's update button is as wide
        // as its caption in each language (French, English, Spanish, Dutch).
        {Button::Wide, {121, 33}},
        {Button::Wide, {121, 30}},
        {Button::Wide, {121, 28}},
        {Button::Wide, {106, 30}},
        {Button::Wide, {175, 30}},
        {Button::Wide, {189, 30}},
        {Button::Wide, {204, 30}},
        {Button::Wide, {209, 30}},
    };
    for (const auto& b : buttons) {
        buttonPicture(b.button, false, b.size);
        buttonPicture(b.button, true, b.size);
    }
    logoFrames();
    for (const QString& code : {u"FR"_s, u"GB"_s, u"ES"_s, u"BE"_s}) {
        largeFlag(code);
        smallFlag(code);
    }
    aboutFrames();
    webAnimationFrames();
    bundledPictures();
}

void askForStartPictures()
{
    backdrop(QSize(797, 598));
    logoFrame(0);
    for (const QString& code : {u"FR"_s, u"GB"_s, u"ES"_s, u"BE"_s}) {
        largeFlag(code);
    }
    for (const Button button : {Button::Close, Button::Minimise}) {
        buttonPicture(button, false, {22, 22});
        buttonPicture(button, true, {22, 22});
    }
    defaultTexture();
}

}  // namespace pochetto::artwork
