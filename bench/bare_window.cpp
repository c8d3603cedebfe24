// The yardstick for start-up: a bare Qt window of the main window's size showing a ready-made
// picture, decoded from a PNG file (the backdrop the build made), started the same way.
// Usage: bare_window PICTURE.png
#include "window/first_paint_probe.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {

class Picture : public QWidget
{
public:
    explicit Picture(QImage picture) : m_picture(std::move(picture))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(rect(), m_picture);
    }

private:
    QImage m_picture;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QImage picture(args.value(1));
    if (picture.isNull()) {
        return 1;
    }
    Picture window(std::move(picture));
    window.setFixedSize(797, 598);
    pochetto::FirstPaintProbe::watch(&window);
    window.show();
    return app.exec();
}
