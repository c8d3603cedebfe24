// A picture behind a whole window, fitted in one of three ways: stretched to the window (0),
// tiled from the corner (1), or centred at its own size (2).
#pragma once

#include <QImage>
#include <QWidget>

namespace pochetto {

class Backdrop : public QWidget
{
    Q_OBJECT
public:
    explicit Backdrop(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    void setMode(int mode);
    int mode() const { return m_mode; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    int m_mode = 0;
};

}  // namespace pochetto
