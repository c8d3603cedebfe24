// Small text rules shared by the film files and the page readers.
#pragma once

#include <QString>

namespace pochetto {

// Removes leading and trailing blanks (spaces only: tabs, line breaks and no-break spaces stay).
QString trimSpaces(QStringView text);
// The same, as a view into `text`.
QStringView trimmedSpaces(QStringView text);

}  // namespace pochetto
