#include "print/cover_print.h"

#include "core/output_file.h"
#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "cover/cover_pictures.h"
#include "print/print_layout.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Full resolution, halved only past this: a 126 mm photo at 1200 dpi needs about 6000 pixels.
constexpr int kPrintMaxSide = 6000;

}  // namespace

PrintPlan planCoverPrint(const CoverEditor& covers, CoverFormat format, const SettingsStore& store)
{
    return planPrint(covers.layout(format), covers.document().state(), realCoverSize(format, store),
                     QPointF(marginMm(store.read(keys::MarginH)), marginMm(store.read(keys::MarginV))));
}

void imprimerCD(QPainter& painter, double pixelsPerMm, const CoverEditor& covers, const PrintPlan& plan,
                QStringList* unreadable)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(plan.marginMm * pixelsPerMm);

    // The cover as the screen shows it, stretched to its real size: drawn, not copied, so text and
    // texture are as sharp as the device allows.
    const QRectF capture = plan.capture.capture;
    painter.save();
    painter.scale(plan.coverMm.width() * pixelsPerMm / (capture.width() / kTwipsPerPixel),
                  plan.coverMm.height() * pixelsPerMm / (capture.height() / kTwipsPerPixel));
    // Only the captured area: the VCD front panel runs a little past it.
    painter.setClipRect(QRectF(QPointF(), capture.size() / kTwipsPerPixel), Qt::IntersectClip);
    covers.paintCapture(painter, plan.capture);
    painter.restore();

    // Each photo decoded once for this job, however many boxes show it.
    std::map<QString, CoverPicture> pictures;
    for (const PrintedPhoto& photo : plan.photos) {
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
            const QRectF box(photo.mm.topLeft() * pixelsPerMm, photo.mm.size() * pixelsPerMm);
            painter.drawImage(box, it->second.image);
        }
    }
    painter.restore();
}

bool writeCoverPdf(CoverEditor& covers, CoverFormat format, const SettingsStore& store, const QString& file,
                   QString* error, QStringList* unreadable)
{
    covers.paintPending();
    // Opened before any painting, so that a folder that cannot be written is told in our words
    // alone, and written beside the target so that a failure leaves an earlier file whole.
    OutputFile out(file);
    if (out.open()) {
        QPdfWriter pdf(out.device());
        pdf.setCreator(u"Pochetto"_s);
        pdf.setTitle(covers.document().state().title);
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            out.fail(u"the PDF could not be started"_s);
        } else {
            imprimerCD(painter, pdf.resolution() / 25.4, covers, planCoverPrint(covers, format, store),
                       unreadable);
            if (!painter.end()) {
                out.fail(u"the PDF could not be finished"_s);
            }
        }
    }
    if (!out.commit()) {
        *error = u"cannot write "_s + file + u": "_s + out.error();
        return false;
    }
    return true;
}

}  // namespace pochetto
