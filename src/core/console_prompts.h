// Prompts for the command line: messages go to standard error, questions are answered by the
// command's flags or, on a terminal, typed on standard input; otherwise they are refused.
#pragma once

#include "core/prompts.h"

#include <QTextStream>

#include <cstdio>

namespace pochetto {

class ConsolePrompts : public Prompts
{
public:
    enum class Policy { Refuse, AnswerYes, AnswerNo };

    explicit ConsolePrompts(Policy policy = Policy::Refuse, std::optional<QString> password = std::nullopt,
                            FILE* in = stdin, FILE* err = stderr);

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
    bool interactive() const;
    std::optional<QString> readLine();

    Policy m_policy;
    std::optional<QString> m_password;
    FILE* m_in;
    QTextStream m_err;
};

}  // namespace pochetto
