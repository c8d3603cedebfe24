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

}  // namespace

void GuiPrompts::tell(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), u" Pochetto"_s, shown(text), QMessageBox::Ok, m_parent);
    box.exec();
}

Prompts::Answer GuiPrompts::ask(const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) {
        standard |= QMessageBox::Cancel;
    }
    QMessageBox box(boxIcon(icon), u" Pochetto"_s, shown(text), standard, m_parent);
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
    const QString file = QFileDialog::getOpenFileName(m_parent, title, folder, filter);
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
