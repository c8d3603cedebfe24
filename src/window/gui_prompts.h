// Prompts shown as the window's message boxes and standard dialogs.
#pragma once

#include "core/prompts.h"

class QFontMetrics;
class QMessageBox;
class QWidget;

namespace pochetto {

// `text` with line breaks added at blanks wherever a line is wider than `width` pixels: the
// blanks and breaks as written are kept, a blank before "?", "!", ":" or ";" never breaks, and a
// word wider than the width (a path) breaks after a folder separator, else where it must.
QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

// Fills a message box with `text`, wrapped to what a screen `screenWidth` pixels wide allows
// (0: the box's own screen).
void setMessageText(QMessageBox& box, const QString& text, int screenWidth = 0);

class GuiPrompts : public Prompts
{
public:
    explicit GuiPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    void tell(const QString& text, Icon icon) override;
    Answer ask(const QString& text, Buttons buttons, Icon icon) override;
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& folder) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter,
                                    const QString& suggested) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, const QString& initial,
                                     bool secret) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;

private:
    QWidget* m_parent;
};

}  // namespace pochetto
