// Run by the build: draws every picture the program holds and writes each into the folder given
// (NAME.pixels, as stored::encode makes it), with the two resource lists that build them into the
// program: pictures-raw.qrc, those every start reads, stored as they are; pictures.qrc, the others,
// which the resource compiler compresses. Files whose bytes would not change are left alone, so that an
// unchanged picture rebuilds nothing.
//   render_pictures FOLDER
// For the benchmarks, one of them as an ordinary PNG file:
//   render_pictures --png NAME FILE.png
#include "core/stored_pictures.h"
#include "window/picture_list.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>
#include <set>

namespace {

using namespace Qt::StringLiterals;

bool writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) {
        return true;
    }
    old.close();
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Every picture by name, drawn by the code; false when one name was drawn twice differently.
bool drawEveryPicture(std::map<QString, QImage>& pictures, QTextStream& err)
{
    bool ok = true;
    const pochetto::stored::DrawAll all([&](const QString& name, const QImage& image) {
        const auto [at, added] = pictures.emplace(name, image);
        if (!added && at->second != image) {
            err << "render_pictures: " << name << " drawn twice, differently" << Qt::endl;
            ok = false;
        }
    });
    pochetto::artwork::askForEveryPicture();
    return ok;
}

std::set<QString> startPictures()
{
    std::set<QString> names;
    const pochetto::stored::DrawAll all([&names](const QString& name, const QImage&) { names.insert(name); });
    pochetto::artwork::askForStartPictures();
    return names;
}

int writePng(const std::map<QString, QImage>& pictures, const QString& name, const QString& path,
             QTextStream& err)
{
    const auto found = pictures.find(name);
    if (found == pictures.end()) {
        err << "render_pictures: the program holds no picture " << name << Qt::endl;
        return 1;
    }
    if (!found->second.save(path, "PNG")) {
        err << "render_pictures: cannot write " << path << Qt::endl;
        return 1;
    }
    return 0;
}

// The resource list of `files`; the digest in it changes whenever a picture does, which is what
// the build watches.
QByteArray resourceList(const QStringList& files, const QByteArray& digest)
{
    QString text =
        u"<!-- made by render_pictures; pictures %1 -->\n<RCC>\n  <qresource prefix=\"/pictures\">\n"_s.arg(
            QString::fromLatin1(digest.toHex()));
    for (const QString& file : files) {
        text += u"    <file>"_s + file + u"</file>\n"_s;
    }
    return (text + u"  </qresource>\n</RCC>\n"_s).toUtf8();
}

int writeResource(const std::map<QString, QImage>& pictures, const std::set<QString>& raw, QDir folder,
                  QTextStream& err)
{
    if (!QDir().mkpath(folder.path())) {
        err << "render_pictures: cannot create " << folder.path() << Qt::endl;
        return 1;
    }
    struct List
    {
        QString name;
        QStringList files;
        QCryptographicHash digest{QCryptographicHash::Sha256};
    };
    List lists[2] = {{u"pictures.qrc"_s, {}}, {u"pictures-raw.qrc"_s, {}}};
    for (const auto& [name, image] : pictures) {
        const QByteArray bytes = pochetto::stored::encode(image);
        if (bytes.isEmpty()) {
            err << "render_pictures: " << name << " is not a 32-bit picture (format " << image.format() << ")"
                << Qt::endl;
            return 1;
        }
        const QString file = name + u".pixels"_s;
        if (!writeIfChanged(folder.filePath(file), bytes)) {
            err << "render_pictures: cannot write " << folder.filePath(file) << Qt::endl;
            return 1;
        }
        List& list = lists[raw.contains(name) ? 1 : 0];
        list.digest.addData(file.toUtf8());
        list.digest.addData(bytes);
        list.files << file;
    }
    // Pictures of an earlier build that the program no longer holds.
    for (const QString& file : folder.entryList({u"*.pixels"_s, u"*.png"_s}, QDir::Files)) {
        if (!file.endsWith(u".pixels"_s) || !pictures.contains(file.chopped(7))) {
            folder.remove(file);
        }
    }
    for (List& list : lists) {
        if (!writeIfChanged(folder.filePath(list.name), resourceList(list.files, list.digest.result()))) {
            err << "render_pictures: cannot write " << folder.filePath(list.name) << Qt::endl;
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Drawing needs fonts, not a display, nor a desktop session (without whose runtime folder Qt
    // would warn in the middle of the build's output).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    const QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    const bool png = args.size() == 4 && args[1] == u"--png"_s;
    if (args.size() != 2 && !png) {
        err << "usage: render_pictures FOLDER | render_pictures --png NAME FILE.png" << Qt::endl;
        return 2;
    }
    std::map<QString, QImage> pictures;
    if (!drawEveryPicture(pictures, err)) {
        return 1;
    }
    return png ? writePng(pictures, args[2], args[3], err)
               : writeResource(pictures, startPictures(), QDir(args[1]), err);
}
