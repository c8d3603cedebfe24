// Pages as the engine renders them: an HTML text or a fixture file, opened in a browser without
// a view, and its text (CR LF line breaks) and markup as the readers receive them.
#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace pochetto::test {

struct RenderedPage
{
    QString text;
    QString markup;
};

// Writes `html` to a temporary file and renders it; fails the test when the page does not load.
RenderedPage renderHtml(const QString& html);

// A fixture of tests/fixtures/partners with its @NAME@ placeholders replaced.
QString partnerFixture(const QString& name, const QList<std::pair<QString, QString>>& replacements = {});

}  // namespace pochetto::test
