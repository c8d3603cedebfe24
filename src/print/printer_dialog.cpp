/*
 * Holds the printer list dialog. Below the list it shows the papers and trays of the printer that
 * detailPrinter names: the selected row's printer, or else the current choice. Any change of
 * selection runs updateDetail, which enables "Détail" and then calls fillPapers. fillPapers asks
 * m_describe for a description only when the printer or its installed state has changed, and keeps
 * m_described as the printer that description belongs to. openSystemSettings gives the shown paper
 * to the system's page setup and maps the paper chosen there back to a description entry. valider
 * keeps the printer and, when there is a description, the paper and tray keys for m_described.
 */
#include "print/printer_dialog.h"

#include "core/artwork.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"
#include "print/print_job.h"
#include "print/print_layout.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace pochetto {

using namespace Qt::StringLiterals;

FrmPrinter::FrmPrinter(const SettingsStore& store, const i18n::Traduction& texts, PrinterChoice& choice,
                       const QStringList& printers, QWidget* parent, Describe describe)
    : DraggableDialog(store, keys::PrinterListPosition, QSizeF(5535, 3450), parent), m_store(store),
      m_texts(texts),
      m_describe(describe ? std::move(describe)
                          : Describe([](const QString& name) { return printerDescription(name); })),
      m_choice(choice), m_printers(printers)
{
    setBackground(QColor(0x1b, 0x24, 0x40));
    setHeaderCaption(texts.caption(34));
    setCloseToolTip(texts.toolTip(6));
    m_list = new QListWidget(this);
    m_list->setGeometry(twipsToPixelRect(215, 480, 5100, 1150));
    m_list->setStyleSheet(u"QListWidget { background: black; color: white; font-family: Verdana; }"_s);
    m_list->setAccessibleName(texts.caption(34).trimmed());
    for (const QString& name : printers) {
        auto* row = new QListWidgetItem(name, m_list);
        if (name == m_choice.current()) {
            m_list->setCurrentItem(row);
        }
    }
    // The paper and the tray of the printer, kept for it by "Valider".
    auto addChoice = [this](const QString& caption, double topTwips) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(twipsToPixelRect(215, topTwips, 1100, 375));
        label->setStyleSheet(u"color: white;"_s);
        auto* box = new QComboBox(this);
        box->setGeometry(twipsToPixelRect(1350, topTwips, 3965, 375));
        // A caption such as "Paper:" gives the accessible name "Paper", without the colon.
        box->setAccessibleName(caption.chopped(caption.endsWith(u':') ? 1 : 0).trimmed());
        label->setBuddy(box);
        return box;
    };
    m_paper = addChoice(texts.extra(i18n::Extra::PaperCaption), 1720);
    m_tray = addChoice(texts.extra(i18n::Extra::TrayCaption), 2170);
    m_valider = addBottomButton(texts.caption(35), 600);
    m_detail = addBottomButton(texts.caption(72), 3100);
    for (HoverPictureButton* button : {m_valider, m_detail}) {
        // Only the height changes here; each button keeps the x that addBottomButton gave it, so
        // both sit 2730 twips down.
        button->move(button->x(), twipsToPixelRect(0, 2730, 0, 0).y());
    }
    connect(m_valider, &QAbstractButton::clicked, this, &FrmPrinter::valider);
    connect(m_detail, &QAbstractButton::clicked, this, &FrmPrinter::openSystemSettings);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &FrmPrinter::updateDetail);
    // Run once before showing, so the papers and trays of the initially selected printer are
    // already filled.
    updateDetail();
    placeAtSavedPosition();
}

void FrmPrinter::openSystemSettings()
{
    // The system's own settings of the printer; the paper chosen there becomes the one kept.
    const QString name = detailPrinter();
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        // Gone since the list was made.
        m_detail->setEnabled(false);
        m_detail->setToolTip(m_texts.extra(i18n::Extra::NoPrinterDetails));
        return;
    }
    QPrinter printer(info);
    // The shown paper is passed as an exact-match size, so the system dialog opens on it. Without
    // a description, the printer's own default is left in place.
    const PrinterPaper* shown =
        m_description ? m_description->paper(m_paper->currentData().toString()) : nullptr;
    if (shown) {
        printer.setPageSize(
            QPageSize(shown->sizeMm, QPageSize::Millimeter, shown->name, QPageSize::ExactMatch));
    }
    if (QPageSetupDialog(&printer, this).exec() == QDialog::Accepted && m_description) {
        // The system names the paper by the printer's own name for it; failing that, its size.
        const QPageSize chosen = printer.pageLayout().pageSize();
        // paperLike tries the printer's key first and then the size. When neither matches, the
        // paper box keeps its current choice.
        if (const PrinterPaper* paper =
                m_description->paperLike(chosen.key(), chosen.size(QPageSize::Millimeter))) {
            m_paper->setCurrentIndex(m_paper->findData(paper->key));
        }
    }
    m_detail->setHighlighted(false);
}

void FrmPrinter::fillPapers()
{
    const QString name = detailPrinter();
    const bool installed = name != QLatin1String(kPdfPrinter) && !name.isEmpty() && m_printers.contains(name);
    // Picking the same printer again neither asks for its description again nor resets what the
    // user chose in the boxes.
    if (name == m_described && m_description.has_value() == installed) {
        return;
    }
    m_described = name;
    // m_described is set even for "PDF" or an unknown name. valider only stores anything when a
    // description exists.
    m_description = installed ? m_describe(name) : std::nullopt;
    m_paper->clear();
    m_tray->clear();
    if (!m_description) {
        // The "PDF" printer writes A4, and a printer without a description keeps its own.
        m_paper->setEnabled(false);
        m_tray->setEnabled(false);
        if (name == QLatin1String(kPdfPrinter)) {
            m_paper->addItem(u"A4"_s);
        }
        return;
    }
    const QLocale locale;
    for (const PrinterPaper& paper : m_description->papers) {
        // The paper's name is followed by its size in whole millimetres in the user's locale; for
        // example, a width of 215.9 is shown as 216.
        m_paper->addItem(u"%1 (%2 x %3 mm)"_s.arg(paper.name, locale.toString(paper.sizeMm.width(), 'f', 0),
                                                  locale.toString(paper.sizeMm.height(), 'f', 0)),
                         paper.key);
    }
    // This first entry has an empty key, which sendPdfToPrinter takes as no tray.
    m_tray->addItem(m_texts.extra(i18n::Extra::PrinterChoosesTray), QString());
    for (const PrinterTray& tray : m_description->trays) {
        m_tray->addItem(tray.name, tray.key);
    }
    const PaperChoice kept = choosePaper(*m_description, m_store, name);
    m_paper->setCurrentIndex(kept.paper ? m_paper->findData(kept.paper->key) : 0);
    // A kept tray key that this printer no longer offers gives -1, which falls back to the
    // "printer chooses" entry.
    m_tray->setCurrentIndex(std::max(0, m_tray->findData(kept.trayKey)));
    m_paper->setEnabled(true);
    // The tray box is only enabled when there are at least two trays to choose between.
    m_tray->setEnabled(m_description->trays.size() > 1);
}

QString FrmPrinter::detailPrinter() const
{
    const QListWidgetItem* row = m_list->currentItem();
    // A current item can exist without being selected; in that case the current printer still
    // applies.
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
    fillPapers();
}

void FrmPrinter::valider()
{
    const QListWidgetItem* row = m_list->currentItem();
    if (row && row->isSelected()) {
        m_choice.setCurrent(row->text());
    }
    // The index is -1 when the description lists no papers, and then nothing is stored.
    if (m_description && m_paper->currentIndex() >= 0) {
        storePaperChoice(m_store, m_described, m_paper->currentData().toString(),
                         m_tray->currentData().toString());
    }
    accept();
}

}  // namespace pochetto
