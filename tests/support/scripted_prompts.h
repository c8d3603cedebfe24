// The user in tests: answers questions from a queue and records every text it was shown.
// A question that nobody scripted an answer for fails the test.
#pragma once

#include "core/prompts.h"

#include <QStringList>

#include <deque>

namespace pochetto::test {

class ScriptedPrompts : public Prompts
{
public:
    struct Shown
    {
        QString text;
        Icon icon = Icon::None;
        bool question = false;
        Buttons buttons = Buttons::YesNo;
        // File dialogs: the filter offered and the folder it opened in.
        QString filter;
        QString folder;
    };

    ScriptedPrompts& answer(Answer a)
    {
        m_answers.push_back(a);
        return *this;
    }
    ScriptedPrompts& pickFile(std::optional<QString> file)
    {
        m_files.push_back(std::move(file));
        return *this;
    }
    ScriptedPrompts& type(std::optional<QString> text)
    {
        m_inputs.push_back(std::move(text));
        return *this;
    }
    // The colour picked in the next colour chooser; nothing = cancelled.
    ScriptedPrompts& pickColour(std::optional<QColor> colour)
    {
        m_colours.push_back(colour);
        return *this;
    }

    void tell(const QString& text, Icon icon) override;
    Answer ask(const QString& text, Buttons buttons, Icon icon) override;
    std::optional<QString> openFile(const QString& title, const QString& filter,
                                    const QString& folder) override;
    std::optional<QString> saveFile(const QString& title, const QString& filter,
                                    const QString& suggested) override;
    std::optional<QString> inputText(const QString& prompt, const QString& title, const QString& initial,
                                     bool secret) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList texts() const;
    bool allAnswersUsed() const
    {
        return m_answers.empty() && m_files.empty() && m_inputs.empty() && m_colours.empty();
    }

private:
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_files;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::optional<QColor>> m_colours;
    std::vector<Shown> m_shown;
};

}  // namespace pochetto::test
