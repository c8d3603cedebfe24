#include "core/stored_pictures.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

namespace pochetto::stored {

using namespace Qt::StringLiterals;

namespace {

struct State
{
    int drawAll = 0;
    DrawAll::Drawn drawn;
    QHash<QString, QImage> kept;
    QStringList missed;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

QString sizedName(const QString& stem, QSize size)
{
    return u"%1-%2x%3"_s.arg(stem).arg(size.width()).arg(size.height());
}

QImage find(const QString& name)
{
    QFile file(u":/pictures/"_s + name + u".png"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return decode(file.readAll());
}

QImage picture(const QString& name, const std::function<QImage()>& draw, Keep keep)
{
    State& s = state();
    if (s.drawAll > 0) {
        QImage image = draw();
        if (s.drawn) {
            s.drawn(name, image);
        }
        return image;
    }
    if (const auto kept = s.kept.constFind(name); kept != s.kept.cend()) {
        return *kept;
    }
    QImage image = find(name);
    if (image.isNull()) {
        if (!s.missed.contains(name)) {
            s.missed << name;
        }
        image = draw();
    }
    if (keep == Keep::ForTheRun) {
        s.kept.insert(name, image);
    }
    return image;
}

QStringList drawnAtRunTime()
{
    return state().missed;
}

void forget()
{
    state().kept.clear();
    state().missed.clear();
}

DrawAll::DrawAll(Drawn drawn)
{
    State& s = state();
    ++s.drawAll;
    if (drawn) {
        s.drawn = std::move(drawn);
    }
}

DrawAll::~DrawAll()
{
    State& s = state();
    if (--s.drawAll == 0) {
        s.drawn = {};
    }
}

QByteArray encode(const QImage& image)
{
    QImage plain = image;
    if (plain.format() == QImage::Format_ARGB32_Premultiplied) {
        plain.reinterpretAsFormat(QImage::Format_ARGB32);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!plain.save(&buffer, "PNG")) {
        return {};
    }
    return png;
}

QImage decode(const QByteArray& png)
{
    QImage image = QImage::fromData(png, "PNG");
    // Every picture with transparency is drawn premultiplied, and stored that way.
    if (image.format() == QImage::Format_ARGB32) {
        image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    }
    return image;
}

}  // namespace pochetto::stored
