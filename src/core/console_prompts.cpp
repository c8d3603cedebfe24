/*
 * Implements the command-line prompts. Every question is settled first by the policy the command
 * was given, and only Refuse reads an answer typed at a terminal. When input is not a terminal,
 * the question gets a refusal instead: Cancel where a cancel button exists, otherwise No. A secret
 * text request returns the stored password when there is one. File and colour choices always
 * return nothing.
 */
#include "core/console_prompts.h"

#include "core/text_util.h"

#include <QFile>

#include <unistd.h>

namespace pochetto {

using namespace Qt::StringLiterals;

ConsolePrompts::ConsolePrompts(Policy policy, std::optional<QString> password, FILE* in, FILE* err)
    : m_policy(policy), m_password(std::move(password)), m_in(in), m_err(err)
{}

bool ConsolePrompts::interactive() const
{
    // Piped or redirected input, or no input stream at all, counts as not interactive, so
    // questions are never read from a script's input.
    return m_in && ::isatty(::fileno(m_in));
}

std::optional<QString> ConsolePrompts::readLine()
{
    QTextStream in(m_in);
    QString line;
    // readLineInto fails at end of input, so an empty stream gives nullopt rather than an empty
    // answer.
    if (!in.readLineInto(&line)) {
        return std::nullopt;
    }
    return line;
}

void ConsolePrompts::tell(const QString& text, Icon)
{
    m_err << escapedMessage(text) << Qt::endl;
}

Prompts::Answer ConsolePrompts::ask(const QString& text, Buttons buttons, Icon)
{
    // Buttons with a cancel choice are refused with Cancel, others with No; a non-interactive
    // SaveDiscardCancel question therefore yields Cancel, never Discard.
    const bool cancel = buttons == Buttons::YesNoCancel || buttons == Buttons::SaveDiscardCancel;
    const Answer refusal = cancel ? Answer::Cancel : Answer::No;
    switch (m_policy) {
    case Policy::AnswerYes:
        // The forced answer is echoed after the question so the output records what was decided.
        m_err << escapedMessage(text) << u" yes"_s << Qt::endl;
        return Answer::Yes;
    case Policy::AnswerNo:
        m_err << escapedMessage(text) << u" no"_s << Qt::endl;
        return Answer::No;
    case Policy::Refuse:
        break;
    }
    if (!interactive()) {
        m_err << escapedMessage(text) << Qt::endl
              << u"Not answered: run the command again with --yes or --no."_s << Qt::endl;
        return refusal;
    }
    m_err << escapedMessage(text) << (cancel ? u" [y/n/c] "_s : u" [y/n] "_s) << Qt::flush;
    // A missing line becomes an empty reply, which matches no letter below and so falls through to
    // the refusal.
    const QString reply = readLine().value_or(QString()).trimmed().toLower();
    // Only the first letter counts, after trimming and lowercasing: "Oui" becomes "oui" and
    // answers Yes, "nope" answers No, and "c" or an empty line gives the refusal.
    if (reply.startsWith(u'y') || reply.startsWith(u'o')) {
        return Answer::Yes;
    }
    if (reply.startsWith(u'n')) {
        return Answer::No;
    }
    return refusal;
}

std::optional<QString> ConsolePrompts::openFile(const QString& title, const QString&, const QString&)
{
    m_err << escapedMessage(title) << u": give the file on the command line."_s << Qt::endl;
    return std::nullopt;
}

std::optional<QString> ConsolePrompts::saveFile(const QString& title, const QString&, const QString&)
{
    m_err << escapedMessage(title) << u": give the file on the command line."_s << Qt::endl;
    return std::nullopt;
}

std::optional<QString> ConsolePrompts::inputText(const QString& prompt, const QString&, const QString&,
                                                 bool secret)
{
    // A password given to the command answers every secret prompt without reading input;
    // non-secret prompts still need a terminal.
    if (secret && m_password) {
        return m_password;
    }
    if (!interactive()) {
        m_err << escapedMessage(prompt) << Qt::endl
              << (secret ? u"Not answered: run the command again with --password TEXT."_s
                         : u"Not answered: standard input is not a terminal."_s)
              << Qt::endl;
        return std::nullopt;
    }
    m_err << escapedMessage(prompt) << u' ' << Qt::flush;
    return readLine();
}

std::optional<QColor> ConsolePrompts::chooseColour(const QColor&)
{
    return std::nullopt;
}

}  // namespace pochetto
