#include "print/printer_dialog.h"

#include "core/artwork.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"
#include "print/print_job.h"

#include <QListWidget>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pochetto {

using namespace Qt::StringLiterals;

FrmPrinter::FrmPrinter(const SettingsStore& store, const i18n::Traduction& texts, PrinterChoice& choice,
                       const QStringList& printers, QWidget* parent)
    : DraggableDialog(store, keys::PrinterListPosition, QSizeF(5535, 2850), parent), m_texts(texts),
      m_choice(choice), m_printers(printers)
{
    setBackground(QColor(0x1b, 0x24, 0x40));
    setHeaderCaption(texts.caption(34));
    setCloseToolTip(texts.toolTip(6));
    m_list = new QListWidget(this);
    m_list->setGeometry(twipsToPixelRect(215, 480, 5100, 1575));
    m_list->setStyleSheet(u"QListWidget { background: black; color: white; font-family: Verdana; }"_s);
    for (const QString& name : printers) {
        auto* row = new QListWidgetItem(name, m_list);
        if (name == m_choice.current()) {
            m_list->setCurrentItem(row);
        }
    }
    m_valider = addBottomButton(texts.caption(35), 600);
    m_detail = addBottomButton(texts.caption(72), 3100);
    connect(m_valider, &QAbstractButton::clicked, this, &FrmPrinter::valider);
    connect(m_detail, &QAbstractButton::clicked, this, [this] {
        // The system's own settings of the printer; whatever happens there is its own.
        const QPrinterInfo info = QPrinterInfo::printerInfo(detailPrinter());
        if (info.isNull()) {
            // Gone since the list was made.
            m_detail->setEnabled(false);
            m_detail->setToolTip(m_texts.extra(i18n::Extra::NoPrinterDetails));
            return;
        }
        QPrinter printer(info);
        QPageSetupDialog(&printer, this).exec();
        m_detail->setHighlighted(false);
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, &FrmPrinter::updateDetail);
    updateDetail();
    placeAtSavedPosition();
}

QString FrmPrinter::detailPrinter() const
{
    const QListWidgetItem* row = m_list->currentItem();
    return row && row->isSelected() ? row->text() : m_choice.current();
}

void FrmPrinter::updateDetail()
{
    const QString name = detailPrinter();
    const bool pdf = name == QLatin1String(kPdfPrinter);
    // Only an installed printer, one of the list but "PDF", has settings of its own.
    const bool installed = !pdf && !name.isEmpty() && m_printers.contains(name);
    m_detail->setEnabled(installed);
    m_detail->setToolTip(installed ? QString()
                         : pdf     ? m_texts.extra(i18n::Extra::PdfHasNoDetails)
                                   : m_texts.extra(i18n::Extra::NoPrinterDetails));
}

void FrmPrinter::valider()
{
    const QListWidgetItem* row = m_list->currentItem();
    if (row && row->isSelected()) {
        m_choice.setCurrent(row->text());
    }
    accept();
}

}  // namespace pochetto
