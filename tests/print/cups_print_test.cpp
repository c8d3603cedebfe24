// Printing through a real print system: a CUPS scheduler of the test's own on a loopback port,
// with virtual PDF queues whose paper is A4 or US Letter, and queues made from the descriptions of
// real printers that Debian's drivers ship, and the program's print command sent to it. The page
// CUPS wrote is rendered and measured.
#include "core/settings_keys.h"
#include "core/settings_store.h"
#include "cover/cover_geometry.h"
#include "print/print_layout.h"
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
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
printf '%s\n' "$5" > "$dir/job-$1.options"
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
    QString outFolder() const { return path(u"out"_s); }

    // A queue whose default paper is `paper` ("A4" or "Letter").
    bool addQueue(const QString& name, const QString& paper)
    {
        return addQueueFromPpd(name, QString::fromLatin1(kPpd).arg(paper).toLatin1());
    }

    bool addQueueFromPpd(const QString& name, const QByteArray& description)
    {
        const QString ppd = path(u"conf/"_s + name + u".ppd.in"_s);
        if (!writeFile(ppd, description)) {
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

    // What the program asked of the job (its paper, its tray), as CUPS handed it to the backend.
    QString optionsOf(const QString& job) const
    {
        QFile f(QString(job).replace(u".pdf"_s, u".options"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Runs a CUPS client command against this scheduler.
    bool client(const QString& program, const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"CUPS_SERVER"_s, server());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(findProgram(program), args);
        const bool ok =
            p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        EXPECT_TRUE(ok) << program.toStdString() << ": " << p.readAll().toStdString();
        return ok;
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

TEST_F(CupsPrintTest, WithoutAPrinterNamedThePrinterChosenInTheWindowPrints)
{
    // Of the two queues, the one chosen in the window (kept in the settings) gets the job.
    store.write(keys::ChosenPrinter, u"Pochetto-Letter"_s);
    const Outcome printed = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"print"_s,
                                         u"NOSFERATU"_s, u"--format"_s, u"disc"_s},
                                        0, {{u"CUPS_SERVER"_s, cups.server()}});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    const QString job = cups.waitForJob();
    ASSERT_FALSE(job.isEmpty()) << "CUPS wrote no page" << cups.log().toStdString();
    expectSize(render(job, dir.filePath(u"chosen"_s)).paperMm, {215.9, 279.4}, "paper");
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

namespace {

// The description of a real printer, as its Debian driver hands it to CUPS, with `paper` as its
// default paper and its driver's last step replaced by one that keeps the page as a PDF: the
// papers, bands and trays stay as the driver declares them. Empty when the driver is not installed.
QByteArray realPrinterPpd(const QString& driver, const QString& uri, const QString& paper)
{
    const QString program = findProgram(driver);
    if (program.isEmpty()) {
        return {};
    }
    QProcess p;
    p.start(program, {u"cat"_s, uri});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return {};
    }
    QByteArray out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        if (line.startsWith("*cupsFilter")) {
            continue;
        }
        static const char* const defaults[] = {
            "*DefaultPageSize:", "*DefaultPageRegion:", "*DefaultImageableArea:", "*DefaultPaperDimension:"};
        bool replaced = false;
        for (const char* d : defaults) {
            if (line.startsWith(d)) {
                out += QByteArray(d) + ' ' + paper.toLatin1() + '\n';
                replaced = true;
            }
        }
        if (!replaced) {
            out += line + '\n';
        }
    }
    out += "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n";
    return out;
}

// The rectangle of a sheet that a printer's description says it can print, from the sheet's top-left
// corner in millimetres, for the paper of that key.
QRectF printableArea(const QByteArray& ppd, const QString& key)
{
    const QRegularExpression area(
        u"^\\*ImageableArea %1(/[^:]*)?: \"([\\d.]+) ([\\d.]+) ([\\d.]+) ([\\d.]+)\""_s.arg(
            QRegularExpression::escape(key)),
        QRegularExpression::MultilineOption);
    const QRegularExpression size(
        u"^\\*PaperDimension %1(/[^:]*)?: \"([\\d.]+) ([\\d.]+)\""_s.arg(QRegularExpression::escape(key)),
        QRegularExpression::MultilineOption);
    const auto a = area.match(QString::fromLatin1(ppd));
    const auto s = size.match(QString::fromLatin1(ppd));
    if (!a.hasMatch() || !s.hasMatch()) {
        return {};
    }
    const double k = 25.4 / 72;
    const double length = s.captured(3).toDouble();
    return QRectF(QPointF(a.captured(2).toDouble(), length - a.captured(5).toDouble()) * k,
                  QPointF(a.captured(4).toDouble(), length - a.captured(3).toDouble()) * k);
}

struct RealPrinter
{
    const char* queue;
    const char* driver;
    const char* uri;
    const char* paper;
};

// An HP inkjet of hpcups (3 mm bands, borderless papers), an office inkjet on US Letter, the generic
// PostScript printer (4.2 mm bands, no borderless paper) and an Epson photo printer of Gutenprint with
// its disc tray.
const RealPrinter kRealPrinters[] = {
    {"DeskJet-3630", "/usr/lib/cups/daemon/cups-driverd", "drv:///hpcups.drv/hp-deskjet_3630_series.ppd",
     "A4"},
    {"OfficeJet-8710", "/usr/lib/cups/daemon/cups-driverd", "drv:///hpcups.drv/hp-officejet_pro_8710.ppd",
     "Letter"},
    {"PostScript", "/usr/lib/cups/daemon/cups-driverd", "drv:///sample.drv/generic.ppd", "A4"},
    {"XP-8500", "/usr/lib/cups/driver/gutenprint.5.3", "gutenprint.5.3://escp2-xp8500/expert", "Letter"},
};

class RealPrinterTest : public CupsPrintTest
{
protected:
    void SetUp() override
    {
        CupsPrintTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (const RealPrinter& p : kRealPrinters) {
            const QByteArray ppd = realPrinterPpd(QString::fromLatin1(p.driver), QString::fromLatin1(p.uri),
                                                  QString::fromLatin1(p.paper));
            ASSERT_FALSE(ppd.isEmpty()) << "no description from " << p.driver << " for " << p.uri
                                        << " (scripts/install-deps.sh installs the drivers)";
            ASSERT_TRUE(cups.addQueueFromPpd(QString::fromLatin1(p.queue), ppd));
            ppds[QString::fromLatin1(p.queue)] = ppd;
        }
    }

    Outcome print(const QString& format, const QString& printer, const QStringList& more = {})
    {
        return pochettoRun(QStringList{u"--data-dir"_s, data, u"--settings"_s, settings, u"print"_s,
                                       u"NOSFERATU"_s, u"--format"_s, format, u"--printer"_s, printer} +
                               more,
                           0, {{u"CUPS_SERVER"_s, cups.server()}});
    }

    // The job's page, its paper as the job's options name it.
    struct Job
    {
        RenderedPage page;
        QString options;
    };
    Job nextJob(const std::string& what)
    {
        const QString job = cups.waitForJob();
        EXPECT_FALSE(job.isEmpty()) << what << ": CUPS wrote no page" << cups.log().toStdString();
        if (job.isEmpty()) {
            return {};
        }
        return {render(job, dir.filePath(u"real%1"_s.arg(++pages))), cups.optionsOf(job)};
    }

    std::map<QString, QByteArray> ppds;
    int pages = 0;
};

// A figure as the program writes it, in the system's way with decimals.
QString mm(double value)
{
    return QLocale().toString(value, 'f', 1);
}

QString pageSizeOption(const QString& options)
{
    return QRegularExpression(u"PageSize=(\\S+)"_s).match(options).captured(1);
}

TEST_F(RealPrinterTest, EveryCoverPrintsAtItsRealSizeWithinWhatThePrinterReaches)
{
    struct Case
    {
        const char* format;
        const char* printer;
        const char* paper;  // --paper, "" for the printer's own
        QSizeF coverMm;
        const char* sentOn;  // the paper the job went on
    };
    // Every format on A4 and on Letter; the largest VHS on Legal, where Letter cannot hold it.
    const Case cases[] = {
        {"dvd", "DeskJet-3630", "", {272, 182}, "A4"},
        {"vcd", "DeskJet-3630", "", {277, 121}, "A4"},
        {"bluray", "DeskJet-3630", "", {264, 148}, "A4"},
        {"cd", "DeskJet-3630", "", {151, 253}, "A4"},
        {"disc", "DeskJet-3630", "", {118, 118}, "A4"},
        {"dvd", "OfficeJet-8710", "", {272, 182}, "Letter"},
        // 1.8 mm of each end would fall in the band: its borderless Letter takes it whole.
        {"vcd", "OfficeJet-8710", "", {277, 121}, "Letter.FB"},
        {"bluray", "OfficeJet-8710", "", {264, 148}, "Letter"},
        {"cd", "OfficeJet-8710", "", {151, 253}, "Letter"},
        {"disc", "PostScript", "letter", {118, 118}, "Letter"},
        {"vhs", "OfficeJet-8710", "Legal", {289, 210}, "Legal"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.format) + " on " + c.printer;
        const QString printer = QString::fromLatin1(c.printer);
        const Outcome printed =
            print(QString::fromLatin1(c.format), printer,
                  *c.paper ? QStringList{u"--paper"_s, QString::fromLatin1(c.paper)} : QStringList());
        ASSERT_EQ(printed.status, 0) << what << ": " << printed.err.toStdString();
        EXPECT_FALSE(printed.err.contains(u"perdus"_s)) << what << ": " << printed.err.toStdString();
        const Job job = nextJob(what);
        EXPECT_EQ(pageSizeOption(job.options), QString::fromLatin1(c.sentOn)) << what;
        expectSize(job.page.inkMm.size(), c.coverMm, what + " cover");
        // All of it where the printer reaches, as its description declares it.
        const QRectF printable = printableArea(ppds[printer], QString::fromLatin1(c.sentOn));
        ASSERT_FALSE(printable.isEmpty()) << what;
        EXPECT_TRUE(printable.adjusted(-0.3, -0.3, 0.3, 0.3).contains(job.page.inkMm))
            << what << ": printed from " << job.page.inkMm.left() << "," << job.page.inkMm.top() << " to "
            << job.page.inkMm.right() << "," << job.page.inkMm.bottom() << ", printable from "
            << printable.left() << "," << printable.top() << " to " << printable.right() << ","
            << printable.bottom();
    }
}

TEST_F(RealPrinterTest, ACoverLargerThanThePrintableAreaIsCentredAndItsLossSaid)
{
    // 289 x 210 mm on A4: 3 mm of its height fall in each band of the DeskJet, whose A4 has a
    // borderless form; the PostScript printer has none, so the cover is centred and the loss said.
    store.writeInt(keys::VhsPreset, 5);
    const Outcome borderless = print(u"vhs"_s, u"DeskJet-3630"_s);
    ASSERT_EQ(borderless.status, 0) << borderless.err.toStdString();
    EXPECT_TRUE(borderless.err.contains(u"Imprimée sans marges, sur A4 Borderless"_s))
        << borderless.err.toStdString();
    Job job = nextJob("VHS on the DeskJet");
    EXPECT_EQ(pageSizeOption(job.options), u"A4.FB"_s);
    expectSize(job.page.inkMm.size(), QSizeF(289, 210), "VHS borderless");

    const Outcome trimmed = print(u"vhs"_s, u"PostScript"_s);
    ASSERT_EQ(trimmed.status, 0) << trimmed.err.toStdString();
    job = nextJob("VHS on the PostScript printer");
    EXPECT_EQ(pageSizeOption(job.options), u"A4"_s);
    expectSize(job.page.inkMm.size(), QSizeF(289, 210), "VHS on PostScript A4");
    // The paper stands upright, the cover across it: the cover's top and bottom lie along the
    // sheet's left and right, and both lose what the band takes, alike.
    const QRectF printable = printableArea(ppds[u"PostScript"_s], u"A4"_s);
    const double lostLeft = printable.left() - job.page.inkMm.left();
    const double lostRight = job.page.inkMm.right() - printable.right();
    // What the band takes of the cover's 210 mm, half at each end; a measure is good to a pixel or two.
    const double lost = (210 - printable.width()) / 2;
    EXPECT_NEAR(lostLeft, lost, 0.5);
    EXPECT_NEAR(lostRight, lostLeft, 0.5);
    EXPECT_NEAR(printable.top() - job.page.inkMm.top(), job.page.inkMm.bottom() - printable.bottom(), 0.5);
    EXPECT_TRUE(trimmed.err.contains(u"PostScript ne peut pas imprimer les bords de la jaquette sur A4 : "_s))
        << trimmed.err.toStdString();
    EXPECT_TRUE(trimmed.err.contains(u" mm sont perdus à gauche, %1 mm en haut, "_s.arg(mm(lost))))
        << trimmed.err.toStdString();
    EXPECT_TRUE(trimmed.err.contains(u" mm à droite et %1 mm en bas."_s.arg(mm(lost))))
        << trimmed.err.toStdString();
    EXPECT_TRUE(trimmed.err.contains(u"L'impression est lancée"_s));

    // The DVD cover is 1 mm wider than what Letter's PostScript band leaves: it is printed all the same.
    const Outcome dvd = print(u"dvd"_s, u"PostScript"_s, {u"--paper"_s, u"Letter"_s});
    ASSERT_EQ(dvd.status, 0) << dvd.err.toStdString();
    job = nextJob("DVD on the PostScript printer's Letter");
    expectSize(job.page.inkMm.size(), QSizeF(272, 182), "DVD on PostScript Letter");
    const QRectF letter = printableArea(ppds[u"PostScript"_s], u"Letter"_s);
    EXPECT_NEAR(letter.top() - job.page.inkMm.top(), job.page.inkMm.bottom() - letter.bottom(), 0.5);
}

TEST_F(RealPrinterTest, ACoverLargerThanTheSheetIsRefusedWithThePapersThatHoldIt)
{
    store.writeInt(keys::VhsPreset, 5);
    const Outcome refused = print(u"vhs"_s, u"OfficeJet-8710"_s);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(u"%1 x %2"_s.arg(mm(289), mm(210)))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"Papiers de cette imprimante qui la contiennent : "_s))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"Legal 8.5x14in"_s)) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(u"Letter 8.5x11in,"_s)) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(u"L'impression est lancée"_s));

    // A paper the printer does not have is refused with its list.
    const Outcome unknown = print(u"dvd"_s, u"OfficeJet-8710"_s, {u"--paper"_s, u"Tabloid"_s});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_TRUE(unknown.err.contains(u"OfficeJet-8710 n'a pas de papier nommé \"Tabloid\". Ses papiers : "_s))
        << unknown.err.toStdString();
    EXPECT_TRUE(unknown.err.contains(u"Legal"_s));
    // Nothing reached the printer.
    const Outcome fits = print(u"dvd"_s, u"OfficeJet-8710"_s);
    ASSERT_EQ(fits.status, 0) << fits.err.toStdString();
    EXPECT_EQ(pageSizeOption(nextJob("DVD after the refusals").options), u"Letter"_s);
    EXPECT_TRUE(QDir(cups.outFolder()).entryList({u"job-*.pdf"_s}, QDir::Files).size() == 1);
}

TEST_F(RealPrinterTest, ADiscLabelGoesCentredOnThePhotoPrintersDiscTray)
{
    // Chosen in the window: the disc page and the tray that takes discs, kept for the printer.
    storePaperChoice(store, u"XP-8500"_s, u"CD5Inch"_s, u"CD"_s);
    const Outcome printed = print(u"disc"_s, u"XP-8500"_s);
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    const Job job = nextJob("disc on the tray");
    EXPECT_EQ(pageSizeOption(job.options), u"CD5Inch"_s);
    EXPECT_TRUE(job.options.contains(u"InputSlot=CD"_s)) << job.options.toStdString();
    expectSize(job.page.paperMm, QSizeF(329, 329) * 25.4 / 72, "the disc page");
    // The label's hole, white in its dark ring, lies at the page's centre.
    const QImage page(dir.filePath(u"real%1.png"_s.arg(pages)));
    ASSERT_FALSE(page.isNull());
    QRect hole;
    const QPoint centre(page.width() / 2, page.height() / 2);
    const int reach = int(30 / kMmPerPixel);
    for (int y = centre.y() - reach; y < centre.y() + reach; ++y) {
        for (int x = centre.x() - reach; x < centre.x() + reach; ++x) {
            if (qGray(page.pixel(x, y)) > 235) {
                hole |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_NEAR(hole.width() * kMmPerPixel, kDiscHoleMm, 1);
    EXPECT_NEAR((hole.center().x() - centre.x()) * kMmPerPixel, 0, 0.5);
    EXPECT_NEAR((hole.center().y() - centre.y()) * kMmPerPixel, 0, 0.5);
}

TEST_F(RealPrinterTest, AJobTheSchedulerRefusesIsAFailureWithItsReason)
{
    ASSERT_TRUE(cups.client(u"cupsreject"_s, {u"-r"_s, u"out of paper"_s, u"DeskJet-3630"_s}));
    const Outcome refused = print(u"dvd"_s, u"DeskJet-3630"_s);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(u"DeskJet-3630 n'a pas accepté l'impression : "_s))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"accept"_s, Qt::CaseInsensitive)) << refused.err.toStdString();
    EXPECT_FALSE(refused.err.contains(u"L'impression est lancée"_s));
}

TEST_F(RealPrinterTest, PrintersListsEachQueueWithItsPapers)
{
    ASSERT_TRUE(cups.client(u"lpadmin"_s, {u"-d"_s, u"OfficeJet-8710"_s}));
    const Outcome listed = pochettoRun({u"--data-dir"_s, data, u"--settings"_s, settings, u"printers"_s}, 0,
                                       {{u"CUPS_SERVER"_s, cups.server()}});
    ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split(u'\n');
    EXPECT_TRUE(lines.contains(u"OfficeJet-8710 (imprimante par défaut)"_s)) << listed.out.toStdString();
    EXPECT_TRUE(lines.contains(u"DeskJet-3630"_s)) << listed.out.toStdString();
    EXPECT_TRUE(lines.contains(u"  papier par défaut : A4"_s)) << listed.out.toStdString();
    EXPECT_TRUE(lines.contains(u"  A4 (A4 210x297mm) : %1 x %2 mm, imprimable %3 x %4 mm"_s.arg(
        mm(210.1), mm(296.9), mm(204.1), mm(291.0))))
        << listed.out.toStdString();
    EXPECT_TRUE(
        lines.contains(u"  CD5Inch (CD - 5 inch) : %1 x %1 mm, imprimable %1 x %1 mm"_s.arg(mm(116.1))))
        << listed.out.toStdString();
}

}  // namespace
