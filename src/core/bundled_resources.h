// What a program folder receives: its folders, the help page, the textures and a small sample
// library of public-domain films. All pictures are drawn here, so nothing binary lives in the sources;
// the build draws them once and the program holds them (core/stored_pictures.h).
#pragma once

#include <QImage>

#include <vector>

namespace pochetto {

class AppFolders;

// The built-in 64 x 64 cover texture, used when no texture is chosen or the chosen one is gone.
QImage defaultTexture();

// Every picture installBundledResources may write (the textures, the sample films' photos), as
// the program holds it.
std::vector<QImage> bundledPictures();

// Creates the folders and installs what is missing. The help pages are written whenever they are
// missing, and over a help page an earlier version installed and nobody changed; the textures and
// the sample films only into a folder that does not exist yet, so that a user who deleted a sample
// does not get it back. Nothing else that exists is ever overwritten.
void installBundledResources(const AppFolders& folders);

// Whether installBundledResources would draw pictures (textures, sample covers), which needs
// the fonts of a GUI application.
bool bundledPicturesMissing(const AppFolders& folders);

}  // namespace pochetto
