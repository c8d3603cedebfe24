// Ends the program at a window's first paint: how start-up time is measured, from process start
// to the first picture on the screen. Used when POCHETTO_EXIT_AT_FIRST_PAINT is set.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pochetto {

class FirstPaintProbe : public QObject
{
public:
    static void watch(QWidget* window)
    {
        if (qEnvironmentVariableIsSet("POCHETTO_EXIT_AT_FIRST_PAINT")) {
            QCoreApplication::instance()->installEventFilter(new FirstPaintProbe(window));
        }
    }

protected:
    explicit FirstPaintProbe(QWidget* window) : QObject(window), m_window(window) {}

    // The window itself may be covered by its children: any paint inside it counts.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

}  // namespace pochetto
