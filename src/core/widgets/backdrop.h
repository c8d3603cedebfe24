// A picture behind a whole window, fitted in one of three ways: stretched to the window (0),
// tiled from the corner (1), or centred at its own size (2).
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

namespace pochetto {

class Backdrop : public QWidget
{
    Q_OBJECT
public:
    explicit Backdrop(QWidget* parent = nullptr);
    // A bar of the main window's top row (format, catalogue, web links): the shared top-bar
    // picture, drawn at its first paint.
    static Backdrop* topBar(QWidget* parent, const QRect& geometry);

    void setPicture(const QImage& picture);
    // Drawn at the first paint: a backdrop that stays hidden costs nothing.
    void setPicture(std::function<QImage()> draw);
    void setMode(int mode);
    int mode() const { return m_mode; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    std::function<QImage()> m_draw;
    int m_mode = 0;
};

}  // namespace pochetto
