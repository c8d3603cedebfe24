#include "partners/rendered_page.h"

#include "partners/browser.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace pochetto::test {

using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<Browser> shared;

Browser& sharedBrowser()
{
    // One engine for the whole test program: starting one takes longer than rendering a page.
    // It goes before the application, as a page must not outlive the engine.
    if (!shared) {
        QString error;
        shared = Browser::create(nullptr, &error);
        if (!shared) {
            ADD_FAILURE() << error.toStdString();
        }
        qAddPostRoutine([] { shared.reset(); });
    }
    return *shared;
}

}  // namespace

RenderedPage renderHtml(const QString& html)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"page.htm"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html.toUtf8());
    file.close();
    Browser& browser = sharedBrowser();
    browser.navigate(path);
    EXPECT_TRUE(browser.waitForPage(30000)) << path.toStdString();
    return {browser.documentText(), browser.documentMarkup()};
}

QString partnerFixture(const QString& name, const QList<std::pair<QString, QString>>& replacements)
{
    QFile file(QString::fromUtf8(POCHETTO_FIXTURES) + u"/partners/"_s + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QString html = QString::fromUtf8(file.readAll());
    for (const auto& [placeholder, value] : replacements) {
        html.replace(u'@' + placeholder + u'@', value);
    }
    return html;
}

}  // namespace pochetto::test
