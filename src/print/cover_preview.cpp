/*
 * Shows the cover-preview dialog, which draws one job's sheet on a preview printer that never
 * prints. The printer's page is the sheet's cover frame with no margins, and each repaint draws
 * the cover through paintPreviewPage. The Print button accepts the dialog; the other button
 * rejects it.
 */
#include "print/cover_preview.h"

#include "i18n/traduction.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pochetto {

CoverPreview::CoverPreview(const CoverEditor& covers, PreparedJob job, const QString& printer,
                           const i18n::Traduction& texts, QWidget* parent)
    : QDialog(parent), m_covers(covers), m_job(std::move(job)),
      m_page(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    // PDF output means the preview's printer needs no real device.
    m_page->setOutputFormat(QPrinter::PdfFormat);
    m_page->setFullPage(true);
    // The page is exactly the cover frame, so painting starts at the paper's corner.
    m_page->setPageLayout(
        QPageLayout(QPageSize(m_job.sheet.coverFrameMm(), QPageSize::Millimeter, {}, QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    setWindowTitle(texts.extra(i18n::Extra::PreviewTip));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QPrintPreviewWidget(m_page.get(), this);
    pages->setAccessibleName(texts.extra(i18n::Extra::PreviewTip));
    layout->addWidget(pages, 1);
    // The note naming the printer and paper appears only when the sheet has a band the printer
    // cannot reach.
    if (!m_job.sheet.coverFrameBandMm().isNull()) {
        auto* note =
            new QLabel(texts.extra(i18n::Extra::PreviewBand).arg(printer, m_job.sheet.paperName), this);
        note->setWordWrap(true);
        layout->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(texts.caption(44).trimmed(), QDialogButtonBox::AcceptRole);
    buttons->addButton(texts.toolTip(6), QDialogButtonBox::RejectRole);
    print->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pages, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        // Dots per inch divided by 25.4 gives pixels per millimetre: 1200 dpi gives about 47.2.
        paintPreviewPage(painter, target->resolution() / 25.4, m_covers, m_job);
    });
    // As large as the window it comes from, so that the page shows whole.
    if (parent) {
        resize(parent->window()->size());
    }
    // This runs after the resize, so the page fits the final window size.
    pages->fitInView();
}

CoverPreview::~CoverPreview() = default;

}  // namespace pochetto
