#include "print/cover_print.h"

#include "core/settings_store.h"
#include "cover/cover_editor.h"
#include "cover/cover_pictures.h"
#include "print/print_layout.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace pochetto {

namespace {

// Full resolution, halved only past this: a 126 mm photo at 1200 dpi needs about 6000 pixels.
constexpr int kPrintMaxSide = 6000;

}  // namespace

PrintPlan planCoverPrint(const CoverEditor& covers, CoverFormat format, const SettingsStore& store)
{
    return planPrint(covers.layout(format), covers.document().state(), realCoverSize(format, store),
                     QPointF(marginMm(store.read(keys::MarginH)), marginMm(store.read(keys::MarginV))));
}

void imprimerCD(QPainter& painter, double pixelsPerMm, const CoverEditor& covers, const PrintPlan& plan)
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
            it = pictures.emplace(photo.path, readCoverPicture(photo.path, kPrintMaxSide)).first;
        }
        if (!it->second.isNull()) {
            const QRectF box(photo.mm.topLeft() * pixelsPerMm, photo.mm.size() * pixelsPerMm);
            painter.drawImage(box, it->second.image);
        }
    }
    painter.restore();
}

bool writeCoverPdf(CoverEditor& covers, CoverFormat format, const SettingsStore& store, const QString& file,
                   QString* error)
{
    covers.paintPending();
    QPdfWriter pdf(file);
    pdf.setCreator(QStringLiteral("Pochetto"));
    pdf.setTitle(covers.document().state().title);
    pdf.setResolution(600);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        *error = QFileInfo(file).absoluteDir().exists() ? QStringLiteral("cannot write ") + file
                                                        : QStringLiteral("no such folder for ") + file;
        return false;
    }
    imprimerCD(painter, pdf.resolution() / 25.4, covers, planCoverPrint(covers, format, store));
    if (!painter.end()) {
        *error = QStringLiteral("cannot finish ") + file;
        return false;
    }
    return true;
}

}  // namespace pochetto
