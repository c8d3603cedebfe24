#include "print/cover_print.h"

#include "core/output_file.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "cover/cover_pictures.h"
#include "print/print_layout.h"

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <limits>
#include <map>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Full resolution, halved only past this: a 126 mm photo at 1200 dpi needs about 6000 pixels.
constexpr int kPrintMaxSide = 6000;

}  // namespace

PrintPlan planCoverPrint(const CoverEditor& covers, CoverFormat format, const SettingsStore& store,
                         const QString& printer)
{
    PrintPlan plan =
        planPrint(covers.layout(format), covers.document().state(), realCoverSize(format, store),
                  QPointF(marginMm(store.read(keys::MarginH)), marginMm(store.read(keys::MarginV))));
    plan.scale = printerScale(store, printer);
    plan.cutMarks = store.readBool(keys::CutMarks);
    return plan;
}

namespace {

// Short lines along a piece's edges beyond each corner and along each fold above and below, all
// starting kMarkGapMm away from the piece, so none reaches into it.
void addRectangleMarks(std::vector<QLineF>& lines, const QRectF& piece, const std::vector<double>& folds)
{
    const double near = kMarkGapMm;
    const double far = kMarkGapMm + kMarkLengthMm;
    for (const double y : {piece.top(), piece.bottom()}) {
        lines.emplace_back(piece.left() - far, y, piece.left() - near, y);
        lines.emplace_back(piece.right() + near, y, piece.right() + far, y);
    }
    std::vector<double> verticals{piece.left(), piece.right()};
    for (const double fold : folds) {
        verticals.push_back(piece.left() + fold);
    }
    for (const double x : verticals) {
        lines.emplace_back(x, piece.top() - far, x, piece.top() - near);
        lines.emplace_back(x, piece.bottom() + near, x, piece.bottom() + far);
    }
}

// The outline of a piece in the painter's pixels: a rectangle, or a disc less its hole.
QPainterPath pieceOutline(const PrintPiece& piece, double pixelsPerMm)
{
    const QRectF r(piece.mm.topLeft() * pixelsPerMm, piece.mm.size() * pixelsPerMm);
    QPainterPath path;
    if (!piece.disc) {
        path.addRect(r);
        return path;
    }
    path.addEllipse(r);
    const double hole = piece.holeMm * pixelsPerMm;
    QPainterPath inner;
    inner.addEllipse(QRectF(r.center() - QPointF(hole, hole) / 2, QSizeF(hole, hole)));
    return path.subtracted(inner);
}

void drawMarks(QPainter& painter, double pixelsPerMm, const PrintPlan& plan)
{
    std::vector<QLineF> lines;
    const double pen = kMarkPenMm * pixelsPerMm;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    if (plan.pieces.empty()) {
        addRectangleMarks(lines, QRectF(QPointF(), plan.coverMm), plan.foldsMm);
    }
    for (const PrintPiece& piece : plan.pieces) {
        if (!piece.disc) {
            addRectangleMarks(lines, piece.mm, piece.foldsMm);
            continue;
        }
        // A thin circle just outside the disc's edge and one just inside its hole: the scissors
        // follow them without cutting into the label.
        const QPointF centre = piece.mm.center() * pixelsPerMm;
        const double outer = piece.mm.width() / 2 * pixelsPerMm + pen / 2;
        const double hole = piece.holeMm / 2 * pixelsPerMm - pen / 2;
        painter.drawEllipse(centre, outer, outer);
        painter.drawEllipse(centre, hole, hole);
    }
    for (const QLineF& line : lines) {
        painter.drawLine(QLineF(line.p1() * pixelsPerMm, line.p2() * pixelsPerMm));
    }
    painter.restore();
}

}  // namespace

void imprimerCD(QPainter& painter, double pixelsPerMm, const CoverEditor& covers, const PrintPlan& plan,
                QStringList* unreadable, PdfPhotos* photos)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(plan.originMm * pixelsPerMm);
    painter.scale(plan.scale.x(), plan.scale.y());

    // The cover as the screen shows it, stretched to its real size: drawn, not copied, so text and
    // texture are as sharp as the device allows.
    const QRectF capture = plan.capture.capture;
    if (plan.pieces.empty()) {
        painter.save();
        painter.scale(plan.coverMm.width() * pixelsPerMm / (capture.width() / kTwipsPerPixel),
                      plan.coverMm.height() * pixelsPerMm / (capture.height() / kTwipsPerPixel));
        // Only the captured area: the VCD front panel runs a little past it.
        painter.setClipRect(QRectF(QPointF(), capture.size() / kTwipsPerPixel), Qt::IntersectClip);
        covers.paintCapture(painter, plan.capture);
        painter.restore();
    }
    // Each piece from its own area of the screen, cut to its outline: the paper between the
    // pieces stays white.
    // Puts the painter on a piece's area of the screen, cut to the piece's outline.
    auto onPiece = [&](const PrintPiece& piece) {
        painter.setClipPath(pieceOutline(piece, pixelsPerMm), Qt::IntersectClip);
        painter.translate(piece.mm.topLeft() * pixelsPerMm);
        const double k = piece.mm.width() * pixelsPerMm / (piece.screen.width() / kTwipsPerPixel);
        painter.scale(k, k);
        painter.translate(-(piece.screen.topLeft() - capture.topLeft()) / kTwipsPerPixel);
    };
    for (const PrintPiece& piece : plan.pieces) {
        painter.save();
        onPiece(piece);
        covers.paintLayout(painter, plan.capture);
        painter.restore();
    }

    // Each photo decoded once for this job, however many boxes show it.
    std::map<QString, CoverPicture> pictures;
    for (const PrintedPhoto& photo : plan.photos) {
        const QRectF box(photo.mm.topLeft() * pixelsPerMm, photo.mm.size() * pixelsPerMm);
        // A photo on a piece is cut to the piece's outline (the disc's ring).
        auto draw = [&](const QImage& image) {
            painter.save();
            if (photo.piece >= 0 && static_cast<std::size_t>(photo.piece) < plan.pieces.size()) {
                painter.setClipPath(
                    pieceOutline(plan.pieces[static_cast<std::size_t>(photo.piece)], pixelsPerMm),
                    Qt::IntersectClip);
            }
            painter.drawImage(box, image);
            painter.restore();
        };
        if (const QImage standIn = photos ? photos->standIn(photo.path) : QImage(); !standIn.isNull()) {
            draw(standIn);
            continue;
        }
        auto it = pictures.find(photo.path);
        if (it == pictures.end()) {
            // The screen's copy serves when it was decoded whole.
            const CoverPicture& shown = covers.pictures().get(photo.path);
            const bool whole = !shown.isNull() && shown.image.size() == shown.natural;
            it = pictures.emplace(photo.path, whole ? shown : readCoverPicture(photo.path, kPrintMaxSide))
                     .first;
            if (unreadable && !it->second.problem.isEmpty()) {
                *unreadable << photo.path + u": "_s + it->second.problem;
            }
        }
        if (!it->second.isNull()) {
            draw(it->second.image);
        }
    }
    // The disc's photo covers the whole label: its title is written again over it.
    for (const PrintPiece& piece : plan.pieces) {
        if (piece.disc) {
            painter.save();
            onPiece(piece);
            paintFrontTitle(painter, plan.capture, covers.look(), covers.document().state().title);
            painter.restore();
        }
    }
    if (plan.cutMarks) {
        drawMarks(painter, pixelsPerMm, plan);
    }
    painter.restore();
}

QPageLayout sheetPageLayout(const PrintSheet& sheet)
{
    if (sheet.paperKey.isEmpty()) {
        const bool across = sheet.pageMm.width() > sheet.pageMm.height();
        return QPageLayout(QPageSize(QPageSize::A4), across ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }
    // The printer's paper exactly as it feeds it, even where its size has a common name.
    return QPageLayout(QPageSize(sheet.pageMm, QPageSize::Millimeter, sheet.paperKey, QPageSize::ExactMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void turnOntoSheet(QPainter& painter, double pixelsPerMm, const PrintSheet& sheet)
{
    if (sheet.quarterTurn) {
        painter.translate(0, sheet.pageMm.height() * pixelsPerMm);
        painter.rotate(-90);
    }
}

void drawUnprintableBand(QPainter& painter, double pixelsPerMm, const PrintSheet& sheet)
{
    const QRectF paper(QPointF(), sheet.coverFrameMm() * pixelsPerMm);
    const QMarginsF band = sheet.coverFrameBandMm() * pixelsPerMm;
    QPainterPath outside;
    outside.addRect(paper);
    QPainterPath printable;
    printable.addRect(paper.marginsRemoved(band));
    outside = outside.subtracted(printable);
    if (outside.isEmpty()) {
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    painter.drawPath(outside);
    QBrush hatch(QColor(200, 0, 0), Qt::BDiagPattern);
    // The hatching at a visible pitch whatever the device's resolution.
    hatch.setTransform(QTransform::fromScale(pixelsPerMm / 4, pixelsPerMm / 4));
    painter.setBrush(hatch);
    painter.drawPath(outside);
    painter.setPen(QPen(QColor(200, 0, 0), 0.3 * pixelsPerMm, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(paper.marginsRemoved(band));
    painter.restore();
}

bool writeCoverPdf(CoverEditor& covers, CoverFormat format, const SettingsStore& store, const QString& file,
                   QString* error, QStringList* unreadable)
{
    CoverPdf pdf(file, covers.document().state().title);
    return pdf.addCover(covers, format, store, error, unreadable) && pdf.finish(error);
}

CoverPdf::CoverPdf(const QString& file, const QString& title, const QString& printer)
    : m_file(file), m_title(title), m_printer(printer)
{}

CoverPdf::~CoverPdf()
{
    // Without finish(), the painter ends on a file that is then discarded: the target is untouched.
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
    }
}

bool CoverPdf::fail(QString* error)
{
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
    }
    m_painter.reset();
    m_pdf.reset();
    if (m_out) {
        m_out->fail(u"the PDF could not be written"_s);
        m_out->commit();  // refused: the partial file goes, the reason stays
    }
    *error = u"cannot write "_s + m_file + u": "_s + (m_out ? m_out->error() : u"not started"_s);
    return false;
}

bool CoverPdf::addCover(CoverEditor& covers, CoverFormat format, const SettingsStore& store, QString* error,
                        QStringList* unreadable, const PrintSheet* sheet)
{
    const PrintSheet page = sheet ? *sheet : pdfSheet(format);
    covers.paintPending();
    if (!m_out) {
        // Opened before any painting, so that a folder that cannot be written is told in our words
        // alone, and written beside the target so that a failure leaves an earlier file whole.
        m_out = std::make_unique<OutputFile>(m_file);
        if (!m_out->open()) {
            return fail(error);
        }
        m_photos = std::make_unique<PdfPhotos>(kPrintMaxSide);
        m_written.open(QIODevice::WriteOnly);
        m_pdf = std::make_unique<QPdfWriter>(&m_written);
        m_pdf->setCreator(u"Pochetto"_s);
        m_pdf->setTitle(m_title);
        m_pdf->setResolution(600);
        m_pdf->setPageLayout(sheetPageLayout(page));
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_pdf.get())) {
            m_out->fail(u"the PDF could not be started"_s);
            return fail(error);
        }
    } else if (!m_painter || !m_painter->isActive() || !m_pdf->setPageLayout(sheetPageLayout(page)) ||
               !m_pdf->newPage()) {
        return fail(error);
    }
    // The cover's own drawing of its photos takes the stand-ins too: each photo is then one image
    // of the file, wherever it shows.
    CoverPictures& held = covers.pictures();
    for (const QString& path : held.paths()) {
        if (const QImage standIn = m_photos->standIn(path); !standIn.isNull()) {
            held.setStandIn(path, standIn);
        }
    }
    const double pixelsPerMm = m_pdf->resolution() / 25.4;
    PrintPlan plan = planCoverPrint(covers, format, store, m_printer);
    plan.originMm = placeOnSheet(plan, page).originMm;
    m_painter->save();
    turnOntoSheet(*m_painter, pixelsPerMm, page);
    imprimerCD(*m_painter, pixelsPerMm, covers, plan, unreadable, m_photos.get());
    m_painter->restore();
    held.clearStandIns();
    return true;
}

bool CoverPdf::finish(QString* error)
{
    if (!m_out || !m_painter || !m_painter->isActive()) {
        return fail(error);
    }
    if (!m_painter->end()) {
        m_out->fail(u"the PDF could not be finished"_s);
        return fail(error);
    }
    m_painter.reset();
    m_pdf.reset();
    QString why;
    const QByteArray pdf = m_photos->rewrite(m_written.data(), &why);
    m_written.close();
    m_written.setData(QByteArray());
    if (pdf.isEmpty()) {
        m_out->fail(u"the PDF could not be finished ("_s + why + u')');
        return fail(error);
    }
    if (m_out->device()->write(pdf) != pdf.size()) {
        return fail(error);
    }
    if (!m_out->commit()) {
        *error = u"cannot write "_s + m_file + u": "_s + m_out->error();
        return false;
    }
    return true;
}

double lowestPhotoDpi(const CoverEditor& covers, const PrintPlan& plan, const QString& path)
{
    double lowest = std::numeric_limits<double>::infinity();
    for (const PrintedPhoto& photo : plan.photos) {
        if (!path.isEmpty() && photo.path != path) {
            continue;
        }
        QSize pixels = covers.pictures().get(photo.path).natural;
        if (pixels.isEmpty()) {
            pixels = readCoverPicture(photo.path, CoverPictures::kScreenMaxSide).natural;
        }
        if (!pixels.isEmpty()) {
            const QSizeF onPaper(photo.mm.width() * plan.scale.x(), photo.mm.height() * plan.scale.y());
            lowest = std::min(lowest, printDpi(pixels, onPaper));
        }
    }
    return lowest;
}

void drawCalibrationPage(QPainter& painter, double pixelsPerMm, QPointF scale, const QString& printer,
                         const QString& date)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(std::max(1, qRound(3.5 * pixelsPerMm)));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20, 15) * pixelsPerMm, printer + QStringLiteral("  -  ") + date);

    painter.scale(scale.x(), scale.y());
    auto mm = [&](double x, double y) { return QPointF(x, y) * pixelsPerMm; };
    painter.setPen(QPen(Qt::black, 0.2 * pixelsPerMm, Qt::SolidLine, Qt::FlatCap));
    font.setPixelSize(std::max(1, qRound(2.5 * pixelsPerMm)));
    painter.setFont(font);
    // Across from (20, 40), down from (240, 40): ticks every millimetre, longer every 5 and 10.
    const QPointF across(20, 40);
    const QPointF down(240, 40);
    painter.drawLine(mm(across.x(), across.y()), mm(across.x() + kRulerMm, across.y()));
    painter.drawLine(mm(down.x(), down.y()), mm(down.x(), down.y() + kRulerMm));
    for (int k = 0; k <= static_cast<int>(kRulerMm); ++k) {
        const double tick = k % 10 == 0 ? 6 : k % 5 == 0 ? 4 : 2;
        painter.drawLine(mm(across.x() + k, across.y()), mm(across.x() + k, across.y() + tick));
        painter.drawLine(mm(down.x(), down.y() + k), mm(down.x() + tick, down.y() + k));
        if (k % 10 == 0) {
            painter.drawText(mm(across.x() + k - 1, across.y() + 10), QString::number(k));
            painter.drawText(mm(down.x() + 8, down.y() + k + 1), QString::number(k));
        }
    }
    painter.restore();
}

}  // namespace pochetto
