#include "window/gui_prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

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

// What a message box needs besides its text: the icon, the margins and the frame.
constexpr int kBoxReserve = 160;

// Some of our texts break lines with a lone CR, which a label does not show as a break.
QString shown(QString text)
{
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

bool isBlank(QChar c)
{
    return c == u' ';
}

QString trimmedRight(QString text)
{
    while (!text.isEmpty() && isBlank(text.back())) {
        text.chop(1);
    }
    return text;
}

// Where a word too wide for a line of its own is cut: after the last folder separator that
// still fits, else after the last character that fits; at least one character.
qsizetype cutPoint(const QString& lead, const QString& word, const QFontMetrics& metrics, int width)
{
    qsizetype fits = 1;
    while (fits < word.size() && metrics.horizontalAdvance(lead + word.left(fits + 1)) <= width) {
        ++fits;
    }
    for (qsizetype k = fits; k > 1; --k) {
        if (word[k - 1] == u'/' || word[k - 1] == u'\\') {
            return k;
        }
    }
    return fits;
}

}  // namespace

QString wrapToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList out;
    for (const QString& line : text.split(u'\n')) {
        if (metrics.horizontalAdvance(line) <= width) {
            out << line;
            continue;
        }
        // The line in pieces that each end after a run of blanks where it may break.
        QStringList pieces;
        qsizetype start = 0;
        bool wordSeen = false;
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            wordSeen = wordSeen || !isBlank(line[i]);
            if (!isBlank(line[i]) || isBlank(line[i + 1]) || !wordSeen ||
                QStringView(u"?!:;\u00bb").contains(line[i + 1])) {
                continue;
            }
            pieces << line.mid(start, i + 1 - start);
            start = i + 1;
        }
        pieces << line.mid(start);
        QString current;
        for (QString piece : pieces) {
            if (!current.isEmpty() && metrics.horizontalAdvance(trimmedRight(current + piece)) > width) {
                out << trimmedRight(current);
                current.clear();
            }
            while (metrics.horizontalAdvance(trimmedRight(current + piece)) > width) {
                const qsizetype cut = cutPoint(current, piece, metrics, width);
                out << current + piece.left(cut);
                current.clear();
                piece = piece.mid(cut);
            }
            current += piece;
        }
        if (!current.isEmpty()) {
            out << trimmedRight(current);
        }
    }
    return out.join(u'\n');
}

void setMessageText(QMessageBox& box, const QString& text, int screenWidth)
{
    if (screenWidth <= 0) {
        const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        screenWidth = screen ? screen->availableGeometry().width() : 800;
    }
    // Qt keeps a message box within the screen on small screens, within 1000 pixels and 480 less
    // than the screen on larger ones; the icon, the margins and the frame take the rest.
    const int boxWidth = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    const auto* label = box.findChild<QLabel*>(u"qt_msgbox_label"_s);
    const QFontMetrics metrics(label ? label->font() : box.font());
    // The text keeps its blanks and line breaks as written: white-space:pre, with our own breaks.
    box.setTextFormat(Qt::RichText);
    box.setText(u"<p style=\"white-space:pre\">"_s +
                wrapToWidth(shown(text), metrics, boxWidth - kBoxReserve).toHtmlEscaped() + u"</p>"_s);
}

void GuiPrompts::tell(const QString& text, Icon icon)
{
    QMessageBox box(boxIcon(icon), u" Pochetto"_s, QString(), QMessageBox::Ok, m_parent);
    setMessageText(box, text);
    box.exec();
}

Prompts::Answer GuiPrompts::ask(const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox::StandardButtons standard = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Buttons::YesNoCancel) {
        standard |= QMessageBox::Cancel;
    } else if (buttons == Buttons::SaveDiscardCancel) {
        standard = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    QMessageBox box(boxIcon(icon), u" Pochetto"_s, QString(), standard, m_parent);
    setMessageText(box, text);
    if (buttons == Buttons::YesNoSafe) {
        box.setDefaultButton(QMessageBox::No);
    } else if (buttons == Buttons::SaveDiscardCancel) {
        box.setDefaultButton(QMessageBox::Save);
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return Answer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return Answer::No;
    default:
        return buttons == Buttons::YesNoCancel || buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                                                        : Answer::No;
    }
}

std::optional<QString> GuiPrompts::openFile(const QString& title, const QString& filter,
                                            const QString& folder)
{
    // Our filters are named by their own patterns: the patterns are not shown a second time.
    const QString file = QFileDialog::getOpenFileName(m_parent, title, folder, filter, nullptr,
                                                      QFileDialog::HideNameFilterDetails);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<QString> GuiPrompts::saveFile(const QString& title, const QString& filter,
                                            const QString& suggested)
{
    const QString file = QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

std::optional<QString> GuiPrompts::inputText(const QString& prompt, const QString& title,
                                             const QString& initial, bool secret)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        m_parent, title, prompt, secret ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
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
