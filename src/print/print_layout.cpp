#include "print/print_layout.h"

#include "core/settings_store.h"

#include <QLocale>
#include <QUrl>

#include <cmath>

namespace pochetto {

using namespace Qt::StringLiterals;

QSizeF realCoverSize(CoverFormat format, int dvdPreset, int vhsPreset, int bluRayPreset)
{
    static constexpr std::array<QSizeF, 2> dvd = {QSizeF(272, 182), QSizeF(275, 185)};
    static constexpr std::array<QSizeF, 6> vhs = {QSizeF(230, 190), QSizeF(257, 197), QSizeF(260, 197),
                                                  QSizeF(267, 198), QSizeF(268, 190), QSizeF(289, 210)};
    switch (format) {
    case CoverFormat::DVD:
        return dvd[static_cast<std::size_t>(std::clamp(dvdPreset, 0, 1))];
    case CoverFormat::VHS:
        return vhs[static_cast<std::size_t>(clampVhsPreset(vhsPreset))];
    case CoverFormat::BluRay: {
        const BluRayCase& c = kBluRayCases[static_cast<std::size_t>(clampBluRayPreset(bluRayPreset))];
        return QSizeF(c.widthMm, c.heightMm);
    }
    case CoverFormat::CD:
        return QSizeF(kCdTrayMm.width(), kCdTrayMm.height() + kCdPieceGapMm + kCdFrontMm.height());
    case CoverFormat::Disc:
        return QSizeF(kDiscMm, kDiscMm);
    case CoverFormat::VCD:
        break;
    }
    return QSizeF(277, 121);
}

bool portraitPage(CoverFormat format)
{
    return format == CoverFormat::CD;
}

QSizeF realCoverSize(CoverFormat format, const SettingsStore& store)
{
    return realCoverSize(format, store.readInt(keys::DvdPreset), store.readInt(keys::VhsPreset),
                         store.readInt(keys::BluRayPreset));
}

QStringList marginEntries(QChar decimalPoint)
{
    QStringList entries;
    for (int k = 0; k <= 10; ++k) {
        QString number = QString::number(std::abs(k - 5), 'f', 2);
        number.replace(u'.', decimalPoint);
        entries << u"  "_s + (k < 5 ? u"-"_s : u"+"_s) + number + u" mm"_s;
    }
    return entries;
}

double marginMm(const QString& stored)
{
    QString number = stored.left(std::max<qsizetype>(0, stored.size() - 2)).trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double mm = number.toDouble(&ok);
    // The lists offer five millimetres either way; past fifty a hand-edited value would only put
    // the cover off the page, or no number at all on it ("inf", "nan").
    return ok && std::isfinite(mm) && std::abs(mm) <= kMaxMarginMm ? mm : 0;
}

namespace {

// The CD and the disc label are drawn at their real size on screen: each piece keeps its own
// place and size, and the photos printed over them follow the piece they lie on.
PrintPlan planPieces(const CoverLayout& layout, const CoverState& state, PrintPlan plan)
{
    auto onPaper = [](const PrintPiece& piece, const QRectF& twips) {
        const double k = piece.mm.width() / piece.screen.width();
        return QRectF(piece.mm.topLeft() + (twips.topLeft() - piece.screen.topLeft()) * k, twips.size() * k);
    };
    auto add = [&](const PhotoPlace& place, int piece) {
        if (place.visible && !place.path.isEmpty()) {
            plan.photos.push_back(
                {onPaper(plan.pieces[static_cast<std::size_t>(piece)], place.rect), place.path, piece});
        }
    };
    plan.capture.frontPhoto.visible = false;
    if (layout.format == CoverFormat::Disc) {
        PrintPiece disc{layout.front, QRectF(QPointF(), QSizeF(kDiscMm, kDiscMm)), true, kDiscHoleMm, {}};
        plan.pieces.push_back(disc);
        add(layout.frontPhoto, 0);
        return plan;
    }
    const double k = kCdTrayMm.width() / layout.back.width();
    PrintPiece tray{
        layout.back,
        QRectF(QPointF(), kCdTrayMm),
        false,
        0,
        {(layout.spine2.right() - layout.back.left()) * k, (layout.spine.left() - layout.back.left()) * k}};
    PrintPiece front{
        layout.front,
        QRectF(QPointF((kCdTrayMm.width() - kCdFrontMm.width()) / 2, kCdTrayMm.height() + kCdPieceGapMm),
               kCdFrontMm),
        false,
        0,
        {}};
    plan.pieces = {tray, front};
    add(layout.frontPhoto, 1);
    plan.capture.mini.visible = false;
    plan.capture.mini2.visible = false;
    add(layout.mini, 0);
    add(layout.mini2, 0);
    if (state.backImage && layout.backPhoto.visible) {
        plan.capture.backPhoto.visible = false;
        add(layout.backPhoto, 0);
    }
    return plan;
}

}  // namespace

PrintPlan planPrint(const CoverLayout& layout, const CoverState& state, QSizeF coverMm, QPointF marginMm)
{
    PrintPlan plan;
    plan.coverMm = coverMm;
    plan.marginMm = marginMm;
    plan.originMm = marginMm;
    plan.capture = layout;
    if (layout.format == CoverFormat::CD || layout.format == CoverFormat::Disc) {
        return planPieces(layout, state, std::move(plan));
    }

    const bool vcd = layout.format == CoverFormat::VCD;
    const QRectF& g = layout.back;
    const QRectF& d = layout.front;
    const double spineWidth = vcd ? 0 : layout.spine.width();
    // The width the capture is stretched over: the panels side by side, which for the VCD is the
    // captured 50 twips short of back plus front, so that the photos land exactly on their places.
    const double s = layout.capture.width();
    const double w = coverMm.width();
    const double h = coverMm.height();
    auto relative = [](const QRectF& r, const QRectF& panel) { return r.translated(-panel.topLeft()); };

    if (vcd) {
        // The tray card folds along the inner edges of its two spine strips.
        plan.foldsMm = {(layout.spine2.right() - g.left()) * w / s, (layout.spine.left() - g.left()) * w / s};
    } else {
        plan.foldsMm = {g.width() * w / s, (g.width() + spineWidth) * w / s};
    }

    // Front photo (RecadrerPhotoDroit): printed on its own, so the capture leaves it out (its
    // screen-sized copy would only blur the edges of the sharp one).
    plan.capture.frontPhoto.visible = false;
    if (layout.frontPhoto.visible && !layout.frontPhoto.path.isEmpty()) {
        const QRectF p = relative(layout.frontPhoto.rect, d);
        plan.photos.push_back({QRectF((g.width() + spineWidth + p.left()) * w / s, p.top() * h / d.height(),
                                      p.width() * w / s, p.height() * h / d.height()),
                               layout.frontPhoto.path});
    }
    // Spine photos (RecadrerPhotoCentre): taken off the capture on DVD and VHS; on the VCD printed
    // again over the capture only while its strips are kept.
    if (!vcd) {
        plan.capture.mini.visible = false;
        if (layout.mini.visible && !layout.mini.path.isEmpty()) {
            const QRectF p = relative(layout.mini.rect, layout.spine);
            plan.photos.push_back({QRectF((g.width() + p.left()) * w / s, p.top() * h / layout.spine.height(),
                                          p.width() * w / s, p.height() * h / layout.spine.height()),
                                   layout.mini.path});
        }
    } else if (state.keepFrames && layout.mini.visible && !layout.mini.path.isEmpty()) {
        const QRectF p = relative(layout.mini.rect, layout.spine);
        const double stripHeight = layout.spine.height();
        const QSizeF size(p.width() * w / s, p.height() * h / stripHeight);
        const double top = 1 + p.top() * h / stripHeight;
        plan.photos.push_back({QRectF(QPointF(p.left() * w / s - 0.3, top), size), layout.mini.path});
        plan.photos.push_back(
            {QRectF(QPointF((g.width() - layout.mini2.rect.width()) * w / s - 1.1, top), size),
             layout.mini.path});
    }
    // Back photo (RecadrerPhotoGauche), in back image mode, taken off the capture.
    if (state.backImage && layout.backPhoto.visible) {
        plan.capture.backPhoto.visible = false;
        if (!layout.backPhoto.path.isEmpty()) {
            const QRectF p = relative(layout.backPhoto.rect, g);
            const double backH = vcd ? h - 2 : h;
            plan.photos.push_back({QRectF(p.left() * w / s, p.top() * backH / g.height(), p.width() * w / s,
                                          p.height() * backH / g.height()),
                                   layout.backPhoto.path});
        }
    }
    return plan;
}

QSizeF printedSizeMm(const PrintPlan& plan)
{
    return QSizeF(plan.coverMm.width() * plan.scale.x(), plan.coverMm.height() * plan.scale.y());
}

QSizeF PrintSheet::coverFrameMm() const
{
    return quarterTurn ? pageMm.transposed() : pageMm;
}

QMarginsF PrintSheet::coverFrameBandMm() const
{
    // Turned a quarter anticlockwise, the cover's left edge lies along the page's bottom edge,
    // its top along the page's left edge.
    const QMarginsF& m = unprintableMm;
    return quarterTurn ? QMarginsF(m.bottom(), m.left(), m.top(), m.right()) : m;
}

PrintSheet pdfSheet(CoverFormat format)
{
    PrintSheet sheet;
    sheet.pageMm = portraitPage(format) ? QSizeF(210, 297) : QSizeF(297, 210);
    return sheet;
}

PrintSheet paperSheet(const PrinterPaper& paper, CoverFormat format)
{
    PrintSheet sheet;
    sheet.pageMm = paper.sizeMm;
    sheet.unprintableMm = paper.unprintableMm;
    sheet.discMedia = paper.discMedia();
    sheet.paperKey = paper.key;
    sheet.paperName = paper.name;
    const bool squarePaper = std::abs(paper.sizeMm.width() - paper.sizeMm.height()) < 1;
    const bool paperAcross = paper.sizeMm.width() > paper.sizeMm.height();
    sheet.quarterTurn = !squarePaper && paperAcross == portraitPage(format);
    return sheet;
}

namespace {

struct AxisPlace
{
    double start = 0;
    double lostBefore = 0;
    double lostAfter = 0;
    bool tooLarge = false;
};

// One direction of placeOnSheet: `length` of cover on `sheet` of paper with bands before and after.
AxisPlace placeAlong(double length, double margin, double sheet, double bandBefore, double bandAfter)
{
    // Half a millimetre is what a driver's rounding of the paper's size may take off; a tenth is
    // a rounding, not a loss.
    constexpr double kSlackMm = 0.5;
    constexpr double kRoundingMm = 0.1;
    AxisPlace a;
    const double printable = sheet - bandBefore - bandAfter;
    if (length > sheet + kSlackMm) {
        a.tooLarge = true;
        return a;
    }
    if (length <= printable + kRoundingMm) {
        a.start = bandBefore + margin;
    } else {
        // Centred on what the printer reaches, so that opposite edges lose alike, but never off
        // the sheet where its bands differ.
        a.start = bandBefore + (printable - length) / 2;
        const double room = sheet - length;
        a.start = std::clamp(a.start, std::min(0.0, room), std::max(0.0, room));
    }
    auto loss = [&](double mm) { return mm < kRoundingMm ? 0.0 : mm; };
    a.lostBefore = loss(bandBefore - a.start);
    a.lostAfter = loss(a.start + length - (sheet - bandAfter));
    return a;
}

}  // namespace

SheetPlacement placeOnSheet(const PrintPlan& plan, const PrintSheet& sheet)
{
    const QSizeF cover = printedSizeMm(plan);
    const QSizeF paper = sheet.coverFrameMm();
    SheetPlacement placed;
    if (sheet.discMedia && plan.capture.format == CoverFormat::Disc) {
        // The tray puts the disc at the page's centre and the printer keeps its ink to the disc:
        // a label a little larger than the page only loses the rim no disc has. A smaller disc's
        // page does not take it.
        constexpr double kRimMm = 5;
        if (cover.width() > paper.width() + kRimMm || cover.height() > paper.height() + kRimMm) {
            placed.fit = SheetPlacement::Fit::TooLarge;
            return placed;
        }
        placed.originMm =
            QPointF((paper.width() - cover.width()) / 2, (paper.height() - cover.height()) / 2) +
            plan.marginMm;
        return placed;
    }
    const QMarginsF band = sheet.coverFrameBandMm();
    const AxisPlace x =
        placeAlong(cover.width(), plan.marginMm.x(), paper.width(), band.left(), band.right());
    const AxisPlace y =
        placeAlong(cover.height(), plan.marginMm.y(), paper.height(), band.top(), band.bottom());
    if (x.tooLarge || y.tooLarge) {
        placed.fit = SheetPlacement::Fit::TooLarge;
        return placed;
    }
    placed.originMm = QPointF(x.start, y.start);
    placed.lostMm = QMarginsF(x.lostBefore, y.lostBefore, x.lostAfter, y.lostAfter);
    if (!placed.lostMm.isNull()) {
        placed.fit = SheetPlacement::Fit::Trimmed;
    }
    return placed;
}

namespace {

// Printer names may hold the characters the settings file gives a meaning to.
QString printerKey(const QString& printer)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(printer));
}

}  // namespace

QString storedPaper(const SettingsStore& store, const QString& printer)
{
    return store.read(QString::fromLatin1(keys::PaperSection), printerKey(printer), QString());
}

QString storedTray(const SettingsStore& store, const QString& printer)
{
    return store.read(QString::fromLatin1(keys::TraySection), printerKey(printer), QString());
}

void storePaperChoice(const SettingsStore& store, const QString& printer, const QString& paperKey,
                      const QString& trayKey)
{
    store.write(QString::fromLatin1(keys::PaperSection), printerKey(printer), paperKey);
    store.write(QString::fromLatin1(keys::TraySection), printerKey(printer), trayKey);
}

PaperChoice choosePaper(const PrinterDescription& printer, const SettingsStore& store,
                        const QString& printerName, const QString& asked)
{
    PaperChoice choice;
    if (!asked.isEmpty()) {
        choice.paper = printer.paper(asked);
    } else {
        // A paper kept from a printer since changed falls back on its default.
        choice.paper = printer.paper(storedPaper(store, printerName));
        if (!choice.paper) {
            choice.paper = printer.paper(printer.defaultPaper);
        }
    }
    if (const PrinterTray* tray = printer.tray(storedTray(store, printerName))) {
        choice.trayKey = tray->key;
    }
    return choice;
}

QStringList papersHolding(const PrinterDescription& printer, const PrintPlan& plan)
{
    QStringList names;
    for (const PrinterPaper& paper : printer.papers) {
        if (placeOnSheet(plan, paperSheet(paper, plan.capture.format)).fit != SheetPlacement::Fit::TooLarge) {
            names << paper.name;
        }
    }
    names.removeDuplicates();
    return names;
}

QPointF printerScale(const SettingsStore& store, const QString& printer)
{
    const QStringList parts =
        store.read(QString::fromLatin1(keys::CalibrationSection), printerKey(printer), QString()).split(u' ');
    bool okX = false;
    bool okY = false;
    const double x = parts.value(0).toDouble(&okX);
    const double y = parts.value(1).toDouble(&okY);
    // A hand-edited value far off the mark would spoil every print: ignored.
    auto sane = [](bool ok, double v) { return ok && v >= 0.5 && v <= 2; };
    return sane(okX, x) && sane(okY, y) ? QPointF(x, y) : QPointF(1, 1);
}

void storePrinterScale(const SettingsStore& store, const QString& printer, QPointF scale)
{
    store.write(QString::fromLatin1(keys::CalibrationSection), printerKey(printer),
                QString::number(scale.x(), 'g', 12) + u' ' + QString::number(scale.y(), 'g', 12));
}

std::optional<QPointF> calibratedScale(QPointF printedWith, double measuredAcrossMm, double measuredDownMm)
{
    auto plausible = [](double mm) { return mm >= 100 && mm <= 200; };
    if (!plausible(measuredAcrossMm) || !plausible(measuredDownMm)) {
        return std::nullopt;
    }
    return QPointF(printedWith.x() * kRulerMm / measuredAcrossMm,
                   printedWith.y() * kRulerMm / measuredDownMm);
}

double printDpi(QSize pixels, QSizeF mm)
{
    if (pixels.isEmpty() || mm.isEmpty()) {
        return 0;
    }
    return std::min(pixels.width() / (mm.width() / 25.4), pixels.height() / (mm.height() / 25.4));
}

}  // namespace pochetto
