/*
 * Lists a folder's picture files, keeping for each the name shown and its full path, by testing
 * the upper-cased file name against four endings.
 */
#include "options/texture_list.h"

#include <QDir>

namespace pochetto {

std::vector<TextureFile> listTextures(const QString& folder)
{
    static const QStringList kEndings = {QStringLiteral(".BMP"), QStringLiteral(".GIF"),
                                         QStringLiteral(".JPG"), QStringLiteral(".JPEG")};
    std::vector<TextureFile> textures;
    const QDir dir(folder);
    // Files only, sorted by name regardless of case; because the name is upper-cased first,
    // "photo.jpeg" matches ".JPEG".
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString name = file.fileName().toUpper();
        if (std::any_of(kEndings.begin(), kEndings.end(),
                        [&](const QString& e) { return name.endsWith(e); })) {
            textures.push_back({file.fileName(), file.absoluteFilePath()});
        }
    }
    return textures;
}

}  // namespace pochetto
