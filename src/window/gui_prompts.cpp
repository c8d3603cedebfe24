#include "window/gui_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

QMessageBox::Icon boxIcon(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::None:
        return QMessageBox::NoIcon;
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Critical:
        break;
    }
    return QMessageBox::Critical;
}

// Some of our texts break lines with a lone CR, which a label does not show as a break.
QString shown(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

// The box grows to the text's longest line as far as the screen allows, instead of wrapping at
// Qt's narrow default width, which put a question's closing " ?" on a line of its own. The text
// keeps its blanks and line breaks as written.
void showWhole(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::RichText);
    box.setText(u"<p style=\"white-space:pre\">"_s + shown(text).toHtmlEscaped() + u"</p>"_s);
}

}  // namespace

void GuiPrompts::tell(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), u" Pochetto"_s, QString(), QMessageBox::Ok, m_parent);
    showWhole(box, text);
    box.exec();
}

Prompts::Answer GuiPrompts::ask(const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) {
        standard |= QMessageBox::Cancel;
    }
    QMessageBox box(boxIcon(icon), u" Pochetto"_s, QString(), standard, m_parent);
    showWhole(box, text);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

std::optional<QString> GuiPrompts::openFile(const QString& title, const QString& filter, const QString& folder)
{
    // Our filters are named by their own patterns: the patterns are not shown a second time.
    const QString file = QFileDialog::getOpenFileName(m_parent, title, folder, filter, nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<QString> GuiPrompts::saveFile(const QString& title, const QString& filter, const QString& suggested)
{
    const QString file = QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<QString> GuiPrompts::inputText(const QString& prompt, const QString& title, const QString& initial,
                                             bool secret)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt,
                                               secret ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

std::optional<QColor> GuiPrompts::chooseColour(const QColor& initial)
{
    const QColor colour = QColorDialog::getColor(initial, m_parent);
    if (!colour.isValid()) {
        return std::nullopt;
    }
    return colour;
}

}  // namespace pochetto
