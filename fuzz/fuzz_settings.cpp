// The settings file may have been edited by hand, or by anything: any bytes as an INI file, read
// through every typed reader and every key the program knows. Numbers come back finite and
// within their key's range, or as the key's default.
#include "core/settings_store.h"
#include "core/sites.h"
#include "fuzz_support.h"
#include "partners/partner_capture.h"
#include "print/print_layout.h"

#include <QDateTime>
#include <QFile>

#include <cmath>

using namespace pochetto;
using namespace Qt::StringLiterals;

namespace {

const SettingKey kKeys[] = {
    keys::Language,          keys::VhsPreset,     keys::DvdPreset,      keys::Frames,
    keys::Texture,           keys::ColourLabels,  keys::FontLabels,     keys::BoldLabels,
    keys::ItalicLabels,      keys::SizeLabels,    keys::ColourTitle,    keys::FontTitle,
    keys::BoldTitle,         keys::ItalicTitle,   keys::SizeTitle,      keys::ColourInfo,
    keys::FontInfo,          keys::BoldInfo,      keys::ItalicInfo,     keys::SizeInfo,
    keys::MarginIndexH,      keys::MarginH,       keys::MarginIndexV,   keys::MarginV,
    keys::ProxyUse,          keys::ProxyUser,     keys::BackdropMode,   keys::ExtraTitleTop,
    keys::ExtraTitleBottom,  keys::TwoPhotosBack, keys::TwoPhotosFront, keys::OptionsPage,
    keys::WebTimeoutSeconds, keys::WebMaxBytes,   keys::CutMarks,       keys::WebDeadlineSeconds};

const DialogPositionKeys kPositions[] = {keys::OptionsPosition, keys::PrinterListPosition,
                                         keys::LanguagePosition, keys::AboutPosition, keys::EditorPosition};

void checkNumber(const SettingKey& k, double value, double fallback)
{
    if (!std::isfinite(value)) {
        fuzz::fail("a number that is not finite", QString::fromLatin1(k.key));
    }
    if ((value < k.low || value > k.high) && value != fallback) {
        fuzz::fail("a number outside its range", QString::fromLatin1(k.key) + u' ' + QString::number(value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::Scratch scratch;
    // One name for every run, so that the readings kept of settings files do not grow with the
    // runs, and a new time on the file each run, so that two inputs of one size written within
    // one tick of the file system's clock still read as a change.
    static int run = 0;
    const QString name = u"settings.ini"_s;
    scratch.write(name, fuzz::bytesOf(data, size));
    {
        QFile file(scratch.path(name));
        file.open(QIODevice::ReadWrite);
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++run),
                         QFileDevice::FileModificationTime);
    }
    {
        // No key can be made under a file: a password in clear is read, not written back
        // protected, which is a write of the program's own and would cost a flush to disk a run.
        const SettingsStore store(scratch.path(name), SecretBox(scratch.path(name + u"/secret.key"_s)));
        for (const SettingKey& k : kKeys) {
            (void)store.read(k);
            (void)store.readBool(k);
            (void)store.readColour(k);
            checkNumber(k, store.readInt(k), QString::fromLatin1(k.fallback).toInt());
            checkNumber(k, store.readDouble(k), QString::fromLatin1(k.fallback).toDouble());
        }
        (void)store.readSecret(keys::ProxyPassword);
        (void)store.backdropMode();
        for (const DialogPositionKeys& k : kPositions) {
            const QPointF at = store.dialogPosition(k, QSizeF(19200, 14400), QSizeF(6000, 4000));
            if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
                fuzz::fail("a dialog position that is not finite", QString::fromLatin1(k.left));
            }
        }
        for (const SettingKey& k : {keys::MarginH, keys::MarginV}) {
            const double mm = marginMm(store.read(k));
            if (!std::isfinite(mm) || std::abs(mm) > kMaxMarginMm) {
                fuzz::fail("a margin out of range", store.read(k));
            }
        }
        for (const CoverFormat format : kCoverFormats) {
            const QSizeF real = realCoverSize(format, store);
            if (!(real.width() > 0 && real.height() > 0 && real.width() < 1000 && real.height() < 1000)) {
                fuzz::fail("a cover size out of reason");
            }
        }
        const QPointF scale = printerScale(store, u"PDF"_s);
        if (!std::isfinite(scale.x()) || !std::isfinite(scale.y()) || scale.x() <= 0 || scale.y() <= 0) {
            fuzz::fail("a printer scale out of reason");
        }
        (void)storedWebLinks(store);
        (void)catalogueSite(store);
        (void)catalogueDomain(store);
        (void)recogniseFilmPage(u"https://www.dvdscore.test/film/1"_s, store);
    }
    return 0;
}
