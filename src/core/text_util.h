// Small text rules shared by the film files and the page readers.
#pragma once

#include <QString>

namespace pochetto {

// Removes leading and trailing blanks (spaces only: tabs, line breaks and no-break spaces stay).
QString trimSpaces(QStringView text);
// The same, as a view into `text`.
QStringView trimmedSpaces(QStringView text);

// A message as a terminal shows it: its own line breaks and tabs kept, every other control
// character written as \xHH, so that nothing it quotes (a title, a file or printer name) can
// drive the terminal.
QString escapedMessage(const QString& text);

}  // namespace pochetto
