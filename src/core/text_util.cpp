/*
 * Trims blanks and escapes control characters for display. trimSpaces copies the view that
 * trimmedSpaces finds, and escapedMessage copies only when something needs escaping.
 */
#include "core/text_util.h"

#include <algorithm>

namespace pochetto {

using namespace Qt::StringLiterals;

QString trimSpaces(QStringView text)
{
    return trimmedSpaces(text).toString();
}

QStringView trimmedSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // On an all-blank text, begin reaches end here, so the second loop does nothing and an empty
    // view is returned.
    while (begin < end && text[begin] == u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == u' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString escapedMessage(const QString& text)
{
    const auto plain = [](QChar c) {
        // Line breaks and tabs are control characters too, so they are let through by name.
        return c == u'\n' || c == u'\r' || c == u'\t' || c.category() != QChar::Other_Control;
    };
    if (std::all_of(text.begin(), text.end(), plain)) {
        return text;
    }
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (QChar c : text) {
        if (plain(c)) {
            escaped += c;
        } else {
            // Code 27 becomes "\x1b". Every control character lies below 0x100, so two hex digits
            // hold it.
            escaped += u"\\x%1"_s.arg(c.unicode(), 2, 16, QChar(u'0'));
        }
    }
    return escaped;
}

}  // namespace pochetto
