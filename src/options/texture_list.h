// The textures the options dialog offers: the picture files of the textures folder.
#pragma once

#include <QString>

#include <vector>

namespace pochetto {

struct TextureFile
{
    QString name;  // shown in the list
    QString path;  // stored and applied
};

// Every file of `folder` whose name ends in .BMP, .GIF, .JPG or .JPEG in any case, sorted by
// name; sub-folders and other files are left out. A missing folder gives an empty list.
std::vector<TextureFile> listTextures(const QString& folder);

}  // namespace pochetto
