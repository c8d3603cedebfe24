// A text entry of the main window's navigation column.
#pragma once

#include <QLabel>

namespace pochetto {

// A text entry of the navigation column: white at rest, lit under the pointer, and marked while
// it is the current entry (main entries) or the selected format (sub-entries).
class NavigationEntry : public QLabel
{
    Q_OBJECT
public:
    enum class Kind { Entry, SubEntry };
    NavigationEntry(Kind kind, QWidget* parent);
    void setCurrent(bool current);
    bool isCurrent() const { return m_current; }
    QColor textColour() const;
    bool isBold() const;
    bool isUnderlined() const;
    // The keyboard's focus mark is drawn.
    bool showsFocusMark() const;

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();
    Kind m_kind;
    bool m_current = false;
    bool m_hover = false;
};

}  // namespace pochetto
