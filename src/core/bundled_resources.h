// What a program folder receives: its folders, the help page, the textures and a small sample
// library of public-domain films. All pictures are drawn here, so nothing binary lives in the sources.
#pragma once

#include <QImage>

namespace pochetto {

class AppFolders;

// The built-in 64 x 64 cover texture, used when no texture is chosen or the chosen one is gone.
const QImage& defaultTexture();

// Creates the folders and installs what is missing. The help page is written whenever it is
// missing; the textures and the sample films only into a folder that does not exist yet, so that
// a user who deleted a sample does not get it back. Nothing that exists is ever overwritten.
void installBundledResources(const AppFolders& folders);

// Whether installBundledResources would draw pictures (textures, sample covers), which needs
// the fonts of a GUI application.
bool bundledPicturesMissing(const AppFolders& folders);

}  // namespace pochetto
