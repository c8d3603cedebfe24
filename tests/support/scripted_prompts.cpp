/*
 * Answers the program's prompts from queues that a test fills: each call is recorded in m_shown,
 * then takes the front of the matching queue of answers, files, input texts or colours. An empty
 * queue records a test failure and returns a fallback instead of a scripted value. texts() lists
 * what was recorded, in call order.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace pochetto::test {

void ScriptedPrompts::tell(const QString& text, Icon icon)
{
    // Not a question, so asked is false; the buttons field is set to YesNo since tell has none.
    m_shown.push_back({text, icon, false, Buttons::YesNo});
}

Prompts::Answer ScriptedPrompts::ask(const QString& text, Buttons buttons, Icon icon)
{
    m_shown.push_back({text, icon, true, buttons});
    if (m_answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << text.toStdString();
        // The fallback for an unexpected question is Cancel when the buttons offer it, No
        // otherwise.
        return buttons == Buttons::YesNoCancel || buttons == Buttons::SaveDiscardCancel ? Answer::Cancel
                                                                                        : Answer::No;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompts::openFile(const QString& title, const QString& filter,
                                                 const QString& folder)
{
    // The filter and folder are recorded only for file dialogs.
    m_shown.push_back({title, Icon::None, true, Buttons::YesNo, filter, folder});
    if (m_files.empty()) {
        ADD_FAILURE() << "Unexpected file dialog: " << title.toStdString();
        return std::nullopt;
    }
    auto file = m_files.front();
    m_files.pop_front();
    return file;
}

std::optional<QString> ScriptedPrompts::saveFile(const QString& title, const QString& filter,
                                                 const QString& folder)
{
    // Files to write come from the same queue as files to open.
    return openFile(title, filter, folder);
}

// Only the prompt is recorded; the other parameters are ignored.
std::optional<QString> ScriptedPrompts::inputText(const QString& prompt, const QString&, const QString&, bool)
{
    m_shown.push_back({prompt, Icon::None, true, Buttons::YesNo});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    auto text = m_inputs.front();
    m_inputs.pop_front();
    return text;
}

std::optional<QColor> ScriptedPrompts::chooseColour(const QColor& initial)
{
    // The colour is recorded by its name, such as "#ff0000".
    m_shown.push_back({initial.name(), Icon::None, true, Buttons::YesNo});
    if (m_colours.empty()) {
        ADD_FAILURE() << "Unexpected colour chooser";
        return std::nullopt;
    }
    const auto colour = m_colours.front();
    m_colours.pop_front();
    return colour;
}

// Every recorded text, in call order, including dialog titles and colour names.
QStringList ScriptedPrompts::texts() const
{
    QStringList list;
    for (const Shown& s : m_shown) {
        list << s.text;
    }
    return list;
}

}  // namespace pochetto::test
