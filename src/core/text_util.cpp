#include "core/text_util.h"

namespace pochetto {

QString trimSpaces(QStringView text)
{
    return trimmedSpaces(text).toString();
}

QStringView trimmedSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == u' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

}  // namespace pochetto
