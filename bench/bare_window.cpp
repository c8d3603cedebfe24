// The yardstick for start-up: a bare Qt window with the same backdrop, started the same way.
#include "core/artwork.h"
#include "window/first_paint_probe.h"
#include "core/widgets/backdrop.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(797, 598);
    auto* backdrop = new pochetto::Backdrop(&window);
    backdrop->setGeometry(window.rect());
    backdrop->setPicture(pochetto::artwork::backdrop(window.size()));
    pochetto::FirstPaintProbe::watch(&window);
    window.show();
    return app.exec();
}
