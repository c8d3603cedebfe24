// Run by the build: draws every picture the program holds and writes each as a PNG file into the
// folder given, with the resource list (pictures.qrc) that builds them into the program. Files
// whose bytes would not change are left alone, so that an unchanged picture rebuilds nothing.
// Usage: render_pictures FOLDER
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
    if (args.size() != 2) {
        err << "usage: render_pictures FOLDER" << Qt::endl;
        return 2;
    }
    QDir folder(args[1]);
    if (!QDir().mkpath(folder.path())) {
        err << "render_pictures: cannot create " << folder.path() << Qt::endl;
        return 1;
    }

    std::map<QString, QByteArray> pngs;
    bool conflict = false;
    {
        const pochetto::stored::DrawAll all([&](const QString& name, const QImage& image) {
            const QByteArray png = pochetto::stored::encode(image);
            const auto [at, added] = pngs.emplace(name, png);
            if (png.isEmpty() || (!added && at->second != png)) {
                err << "render_pictures: " << name
                    << (png.isEmpty() ? " could not be encoded" : " drawn twice, differently") << Qt::endl;
                conflict = true;
            }
        });
        pochetto::artwork::askForEveryPicture();
    }
    if (conflict) {
        return 1;
    }

    QCryptographicHash digest(QCryptographicHash::Sha256);
    QString list;
    QTextStream qrc(&list);
    for (const auto& [name, png] : pngs) {
        const QString file = name + u".png"_s;
        if (!writeIfChanged(folder.filePath(file), png)) {
            err << "render_pictures: cannot write " << folder.filePath(file) << Qt::endl;
            return 1;
        }
        digest.addData(file.toUtf8());
        digest.addData(png);
        qrc << "    <file>" << file << "</file>\n";
    }
    // Pictures from an earlier build that the program no longer holds.
    for (const QString& file : folder.entryList({u"*.png"_s}, QDir::Files)) {
        if (!pngs.contains(file.chopped(4))) {
            folder.remove(file);
        }
    }
    // The digest makes the list change whenever a picture does, which is what the build watches.
    const QString text =
        u"<!-- made by render_pictures; pictures %1 -->\n<RCC>\n  <qresource prefix=\"/pictures\">\n"_s.arg(
            QString::fromLatin1(digest.result().toHex())) +
        list + u"  </qresource>\n</RCC>\n"_s;
    if (!writeIfChanged(folder.filePath(u"pictures.qrc"_s), text.toUtf8())) {
        err << "render_pictures: cannot write " << folder.filePath(u"pictures.qrc"_s) << Qt::endl;
        return 1;
    }
    return 0;
}
