// Ends the program at a window's first paint: how start-up time is measured, from process start
// to the first picture on the screen. Used when POCHETTO_EXIT_AT_FIRST_PAINT is set.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace pochetto {

class FirstPaintProbe : public QObject
{
public:
    using QObject::QObject;

    static void watch(QObject* window)
    {
        if (qEnvironmentVariableIsSet("POCHETTO_EXIT_AT_FIRST_PAINT")) {
            window->installEventFilter(new FirstPaintProbe(window));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint has been drawn.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }
};

}  // namespace pochetto
