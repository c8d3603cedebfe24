// Everything the program asks or tells the user goes through Prompts: message boxes and
// questions, the file-open dialog, the input box and the colour chooser. The window shows
// them, the command line answers from flags or standard input, tests answer from a script.
#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace pochetto {

class Prompts
{
public:
    enum class Icon { None, Information, Question, Warning, Critical };
    // YesNoSafe: No is the default button, for questions whose Yes cannot be undone.
    // SaveDiscardCancel answers Yes (save), No (discard) or Cancel.
    enum class Buttons { YesNo, YesNoCancel, YesNoSafe, SaveDiscardCancel };
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompts() = default;

    // A box with an OK button.
    virtual void tell(const QString& text, Icon icon = Icon::Information) = 0;
    virtual Answer ask(const QString& text, Buttons buttons = Buttons::YesNo, Icon icon = Icon::Question) = 0;
    // A file to open; nothing when the user cancels. `filter` uses Qt's "Name (*.a *.b)" form.
    virtual std::optional<QString> openFile(const QString& title, const QString& filter,
                                            const QString& folder) = 0;
    // A file to write; nothing when the user cancels.
    virtual std::optional<QString> saveFile(const QString& title, const QString& filter,
                                            const QString& suggested) = 0;
    // A line of text; nothing when the user cancels.
    virtual std::optional<QString> inputText(const QString& prompt, const QString& title,
                                             const QString& initial, bool secret) = 0;
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
};

}  // namespace pochetto
