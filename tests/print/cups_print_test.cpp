// Printing through a real print system: a CUPS scheduler of the test's own on a loopback port,
// with virtual PDF queues whose paper is A4 or US Letter, and the program's print command sent to
// it. The page CUPS wrote is rendered and measured.
#include "core/settings_keys.h"
#include "core/settings_store.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

using namespace pochetto;
using namespace pochetto::test;
using namespace Qt::StringLiterals;

namespace {

// The queue's backend: the job's PDF, as CUPS filtered it for the printer, copied into the folder
// that the device address names. Without arguments CUPS asks what it is.
constexpr const char* kBackend = R"sh(#!/bin/sh
if [ $# -eq 0 ]; then echo 'file pdfcopy "Unknown" "PDF into a folder"'; exit 0; fi
dir="${DEVICE_URI#pdfcopy:}"
if [ $# -ge 6 ]; then cp "$6" "$dir/job-$1.part"; else cat > "$dir/job-$1.part"; fi || exit 1
mv "$dir/job-$1.part" "$dir/job-$1.pdf"
)sh";

// A PDF printer without printer margins whose default paper is %1: PDF jobs reach the backend as
// PDF, turned and fitted by CUPS's own filter as for any printer.
constexpr const char* kPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFCOPY.PPD"
*Manufacturer: "Pochetto tests"
*Product: "(PDF copy)"
*ModelName: "PDF copy"
*ShortNickName: "PDF copy"
*NickName: "PDF copy"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: %1
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: %1
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: %1
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Letter/US Letter: "0 0 612 792"
*DefaultPaperDimension: %1
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

QString findProgram(const QString& name)
{
    return QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/usr/bin"_s, u"/sbin"_s, u"/bin"_s});
}

bool writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        return false;
    }
    f.close();
    return permissions == QFile::Permissions() || f.setPermissions(permissions);
}

// A scheduler of our own, with its configuration, spool and queues in a temporary folder and
// listening on 127.0.0.1 only. Never the machine's own scheduler nor its port 631.
class LoopbackCups
{
public:
    ~LoopbackCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000)) {
                m_cupsd.kill();
                m_cupsd.waitForFinished(5000);
            }
        }
    }

    // Why it cannot run, or "" once it answers.
    QString start()
    {
        const QString cupsd = findProgram(u"cupsd"_s);
        m_lpadmin = findProgram(u"lpadmin"_s);
        if (cupsd.isEmpty() || m_lpadmin.isEmpty()) {
            return u"cupsd or lpadmin is not installed (scripts/install-deps.sh installs the cups package)"_s;
        }
        if (!m_dir.isValid()) {
            return u"no temporary folder"_s;
        }
        // Started as root, the scheduler runs filters and backends as the "lp" user: they must
        // reach the folders, and the backend must write the PDF.
        chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
        for (const char* sub :
             {"conf", "spool", "spool/tmp", "cache", "state", "log", "bin", "bin/backend", "out"}) {
            QDir().mkpath(path(QString::fromLatin1(sub)));
        }
        chmod(QFile::encodeName(path(u"out"_s)).constData(), 0777);
        chmod(QFile::encodeName(path(u"spool/tmp"_s)).constData(), 01777);
        for (const char* sub : {"filter", "daemon", "monitor", "notifier", "cgi-bin", "driver"}) {
            QFile::link(u"/usr/lib/cups/"_s + QString::fromLatin1(sub),
                        path(u"bin/"_s + QString::fromLatin1(sub)));
        }
        const auto rwxr_xr_x = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!writeFile(path(u"bin/backend/pdfcopy"_s), kBackend, rwxr_xr_x)) {
            return u"cannot write the backend"_s;
        }
        // A free loopback port: taken from the system, then handed to the scheduler.
        {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0)) {
                return u"no free loopback port"_s;
            }
            m_port = probe.serverPort();
        }
        const QByteArray conf =
            u"Listen 127.0.0.1:%1\nLogLevel warn\nDefaultAuthType None\nWebInterface No\n"
            "Browsing No\nMaxJobs 0\nPreserveJobFiles No\n"
            "<Location />\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
            "<Location /admin>\n  Order allow,deny\n  Allow from 127.0.0.1\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"_s.arg(m_port)
                .toUtf8();
        QString files =
            u"ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
            "StateDir %1/state\nServerBin %1/bin\nDataDir /usr/share/cups\n"
            "DocumentRoot /usr/share/cups/doc-root\nErrorLog %1/log/error_log\n"
            "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nPrintcap %1/state/printcap\n"_s.arg(
                m_dir.path());
        if (!writeFile(path(u"conf/cupsd.conf"_s), conf) ||
            !writeFile(path(u"conf/cups-files.conf"_s), files.toUtf8())) {
            return u"cannot write the configuration"_s;
        }
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(
            cupsd, {u"-f"_s, u"-c"_s, path(u"conf/cupsd.conf"_s), u"-s"_s, path(u"conf/cups-files.conf"_s)});
        if (!m_cupsd.waitForStarted(10000)) {
            return u"cupsd does not start: "_s + m_cupsd.errorString();
        }
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            if (m_cupsd.state() == QProcess::NotRunning) {
                return u"cupsd stopped: "_s + QString::fromUtf8(m_cupsd.readAll()) + log();
            }
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(500)) {
                return {};
            }
            QThread::msleep(100);
        }
        return u"cupsd does not answer on 127.0.0.1:%1 "_s.arg(m_port) + log();
    }

    QString server() const { return u"127.0.0.1:%1"_s.arg(m_port); }

    // A queue whose default paper is `paper` ("A4" or "Letter").
    bool addQueue(const QString& name, const QString& paper)
    {
        const QString ppd = path(u"conf/"_s + name + u".ppd.in"_s);
        if (!writeFile(ppd, QString::fromLatin1(kPpd).arg(paper).toLatin1())) {
            return false;
        }
        QProcess lpadmin;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CUPS_SERVER"_s, server());
        lpadmin.setProcessEnvironment(env);
        lpadmin.setProcessChannelMode(QProcess::MergedChannels);
        lpadmin.start(m_lpadmin,
                      {u"-p"_s, name, u"-E"_s, u"-v"_s, u"pdfcopy:"_s + path(u"out"_s), u"-P"_s, ppd});
        const bool ok = lpadmin.waitForFinished(30000) && lpadmin.exitStatus() == QProcess::NormalExit &&
                        lpadmin.exitCode() == 0;
        EXPECT_TRUE(ok) << lpadmin.readAll().toStdString() << log().toStdString();
        return ok;
    }

    // The PDF of the next job the backend writes, once it is whole.
    QString waitForJob()
    {
        QElapsedTimer waited;
        waited.start();
        const QDir out(path(u"out"_s));
        while (waited.elapsed() < 60000) {
            const QStringList jobs = out.entryList({u"job-*.pdf"_s}, QDir::Files, QDir::Name);
            for (const QString& job : jobs) {
                if (!m_seen.contains(job)) {
                    m_seen << job;
                    return out.filePath(job);
                }
            }
            QThread::msleep(100);
        }
        return {};
    }

    QString log() const
    {
        QFile f(path(u"log/error_log"_s));
        return f.open(QIODevice::ReadOnly) ? u"\n"_s + QString::fromUtf8(f.readAll().right(4000)) : QString();
    }

private:
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QString m_lpadmin;
    quint16 m_port = 0;
    QStringList m_seen;
};

constexpr double kDpi = 100;
constexpr double kMmPerPixel = 25.4 / kDpi;

struct RenderedPage
{
    QSizeF paperMm;
    QRectF inkMm;  // what is printed, from the paper's top-left corner
};

RenderedPage render(const QString& pdf, const QString& prefix)
{
    QProcess p;
    p.start(u"pdftoppm"_s, {u"-r"_s, QString::number(kDpi), u"-png"_s, u"-singlefile"_s, pdf, prefix});
    EXPECT_TRUE(p.waitForFinished(60000));
    const QImage page(prefix + u".png"_s);
    RenderedPage r;
    if (page.isNull()) {
        return r;
    }
    r.paperMm = QSizeF(page.size()) * kMmPerPixel;
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = line[x];
            if (qRed(c) < 235 || qGreen(c) < 235 || qBlue(c) < 235) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    r.inkMm = QRectF(QPointF(box.topLeft()) * kMmPerPixel, QSizeF(box.size()) * kMmPerPixel);
    return r;
}

class CupsPrintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString why = cups.start();
        if (!why.isEmpty()) {
            GTEST_SKIP() << "no CUPS scheduler can run here, so nothing is printed: " << why.toStdString();
        }
        ASSERT_TRUE(cups.addQueue(u"Pochetto-A4"_s, u"A4"_s));
        ASSERT_TRUE(cups.addQueue(u"Pochetto-Letter"_s, u"Letter"_s));
        // A dark texture, so that the whole cover shows up on white paper.
        QImage dark(64, 64, QImage::Format_RGB32);
        dark.fill(QColor(20, 20, 60));
        ASSERT_TRUE(dark.save(dir.filePath(u"dark.png"_s)));
        store.write(keys::Texture, dir.filePath(u"dark.png"_s));
    }

    Outcome print(const QString& format, const QString& printer)
    {
        return pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"print"_s, u"NOSFERATU"_s,
                            u"--format"_s, format, u"--printer"_s, printer},
                           0, {{u"CUPS_SERVER"_s, cups.server()}});
    }

    LoopbackCups cups;
    QTemporaryDir dir;
    QString data = dir.filePath(u"data"_s);
    QString settings = dir.filePath(u"settings.ini"_s);
    SettingsStore store{settings};
};

// Equal within half a millimetre, either way round: the paper may have been turned under it.
void expectSize(QSizeF actual, QSizeF expected, const std::string& what)
{
    const bool across = std::abs(actual.width() - expected.width()) <= 0.5 &&
                        std::abs(actual.height() - expected.height()) <= 0.5;
    const bool turned = std::abs(actual.width() - expected.height()) <= 0.5 &&
                        std::abs(actual.height() - expected.width()) <= 0.5;
    EXPECT_TRUE(across || turned) << what << ": " << actual.width() << " x " << actual.height()
                                  << " mm, expected " << expected.width() << " x " << expected.height();
}

TEST_F(CupsPrintTest, EveryFormatReachesThePrinterAtItsRealSizeOnItsPaper)
{
    struct Case
    {
        const char* format;
        const char* printer;
        int bluRayPreset;
        QSizeF paperMm;
        QSizeF coverMm;
    };
    const QSizeF a4(210, 297);
    const QSizeF letter(215.9, 279.4);
    const Case cases[] = {
        {"dvd", "Pochetto-A4", 0, a4, {272, 182}},
        {"vhs", "Pochetto-A4", 0, a4, {289, 210}},  // a fresh start's VHS, as the window shows it
        {"vcd", "Pochetto-A4", 0, a4, {277, 121}},
        {"bluray", "Pochetto-A4", 0, a4, {264, 148}},
        {"bluray", "Pochetto-A4", 1, a4, {270, 149}},
        {"bluray", "Pochetto-Letter", 0, letter, {264, 148}},
        {"cd", "Pochetto-A4", 0, a4, {151, 253}},
        {"cd", "Pochetto-Letter", 0, letter, {151, 253}},
        {"disc", "Pochetto-Letter", 0, letter, {118, 118}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string what =
            std::string(c.format) + " on " + c.printer + " preset " + std::to_string(c.bluRayPreset);
        store.writeInt(keys::BluRayPreset, c.bluRayPreset);
        const Outcome printed = print(QString::fromLatin1(c.format), QString::fromLatin1(c.printer));
        ASSERT_EQ(printed.status, 0) << what << ": " << printed.err.toStdString();
        const QString job = cups.waitForJob();
        ASSERT_FALSE(job.isEmpty()) << what << ": CUPS wrote no page" << cups.log().toStdString();
        const RenderedPage page = render(job, dir.filePath(u"page%1"_s.arg(n++)));
        expectSize(page.paperMm, c.paperMm, what + " paper");
        // The whole cover and nothing else: not clipped, not scaled to the paper.
        expectSize(page.inkMm.size(), c.coverMm, what + " cover");
        EXPECT_TRUE(QRectF(QPointF(), page.paperMm).adjusted(-0.01, -0.01, 0.01, 0.01).contains(page.inkMm))
            << what << ": printed from " << page.inkMm.left() << "," << page.inkMm.top() << " to "
            << page.inkMm.right() << "," << page.inkMm.bottom();
    }
}

TEST_F(CupsPrintTest, ACoverTooLargeForThePaperIsRefusedWithTheRoomItNeeds)
{
    // The largest VHS cover, 289 x 210 mm, is wider than US Letter's 279.4 mm.
    store.writeInt(keys::VhsPreset, 5);
    const Outcome refused = print(u"vhs"_s, u"Pochetto-Letter"_s);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(u"289,0 x 210,0"_s) || refused.err.contains(u"289.0 x 210.0"_s))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"Pochetto-Letter"_s)) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(u"L'impression est lancée"_s));

    // It fits A4 landscape whole.
    const Outcome printed = print(u"vhs"_s, u"Pochetto-A4"_s);
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    const QString job = cups.waitForJob();
    ASSERT_FALSE(job.isEmpty()) << cups.log().toStdString();
    const RenderedPage page = render(job, dir.filePath(u"vhs"_s));
    expectSize(page.inkMm.size(), QSizeF(289, 210), "VHS 289 x 210 on A4");
}

}  // namespace
