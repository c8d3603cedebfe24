/*
 * Builds the printer and proxy page in two frames placed in twips. The upper frame holds the
 * printer's name, the margin lists, the cut marks box and the configure and calibrate buttons; the
 * lower one holds the proxy box with its user and password rows. Most controls write to the
 * settings straight from their user signals. The two fill methods load the stored values later,
 * and fillPrinter builds the margin lists on its first call. The password goes through
 * writeSecret, and a refused write warns the user once for the life of the page.
 */
#include "options/printer_proxy_page.h"

#include "core/prompts.h"
#include "core/settings_store.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"
#include "print/margin_list.h"
#include "print/print_job.h"
#include "print/printer_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// The label is sized to its text after the move, so it takes only the room its caption needs.
QLabel* caption(const QString& text, QWidget* parent, QPointF topLeftTwips)
{
    auto* label = new QLabel(text, parent);
    label->move(twipsToPixelPoint(topLeftTwips));
    label->adjustSize();
    return label;
}

}  // namespace

PrinterProxyPage::PrinterProxyPage(const AppFolders& folders, const SettingsStore& store,
                                   const i18n::Traduction& texts, Prompts& prompts, PrinterChoice& printer,
                                   QWidget* parent)
    : QGroupBox(texts.caption(10), parent), m_folders(folders), m_store(store), m_texts(texts),
      m_prompts(prompts), m_printer(printer)
{
    auto* printerFrame = new QGroupBox(texts.caption(11), this);
    printerFrame->setGeometry(twipsToPixelRect(120, 300, 6975, 2520));
    // The printer frame is kept so that fillPrinter can put the margin lists into it later.
    m_marginFrame = printerFrame;
    QLabel* title = caption(texts.caption(12), printerFrame, {240, 390});
    // The title is underlined, then sized again for its new font.
    QFont underlined = title->font();
    underlined.setUnderline(true);
    title->setFont(underlined);
    title->adjustSize();
    m_printerName = new QLabel(printerFrame);
    m_printerName->setObjectName(u"printerName"_s);
    m_printerName->setGeometry(twipsToPixelRect(240, 690, 6480, 375));
    caption(texts.caption(13), printerFrame, {240, 1290});
    caption(texts.caption(14), printerFrame, {2520, 1290});
    m_configure = HoverPictureButton::create(printerFrame, artwork::Button::Wide,
                                             twipsToPixelRect(4920, 1530, 1815, 495), texts.caption(15));
    connect(m_configure, &QAbstractButton::clicked, this, &PrinterProxyPage::openPrinterList);
    m_cutMarks = new QCheckBox(texts.extra(i18n::Extra::CutMarks), printerFrame);
    m_cutMarks->move(twipsToPixelPoint({240, 2130}));
    m_cutMarks->adjustSize();
    // clicked fires only on user action, so setChecked in fillPrinter writes nothing back.
    connect(m_cutMarks, &QCheckBox::clicked, this,
            [this](bool on) { m_store.writeBool(keys::CutMarks, on); });
    m_calibrate = HoverPictureButton::create(printerFrame, artwork::Button::Wide,
                                             twipsToPixelRect(4920, 2070, 1815, 420),
                                             texts.extra(i18n::Extra::Calibrate));
    // Calibration uses whichever printer is current at the click, and the button's highlight is
    // cleared once calibratePrinter returns.
    connect(m_calibrate, &QAbstractButton::clicked, this, [this] {
        calibratePrinter(m_folders, m_store, m_printer.current(), m_prompts, m_texts);
        m_calibrate->setHighlighted(false);
    });

    auto* proxyFrame = new QGroupBox(texts.caption(16), this);
    proxyFrame->setGeometry(twipsToPixelRect(120, 3000, 6975, 2400));
    m_proxy = new QCheckBox(texts.caption(17), proxyFrame);
    m_proxy->move(twipsToPixelPoint({240, 420}));
    m_proxy->adjustSize();
    // Each box sits in a bordered label of its own, with its caption on the left.
    auto boxRow = [&](QLabel*& frame, QLineEdit*& box, const QString& text, double top) {
        frame = new QLabel(proxyFrame);
        frame->setObjectName(u"proxyRow"_s);
        frame->setGeometry(twipsToPixelRect(240, top, 6480, 525));
        QLabel* name = caption(text, frame, {90, 0});
        name->setFixedHeight(frame->height());
        name->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
        box = new QLineEdit(frame);
        box->setGeometry(twipsToPixelRect(1680, 75, 4680, 375));
        // The caption names the box for screen readers, without its colon.
        box->setAccessibleName(QString(text).remove(u':').trimmed());
        // With a buddy, a mnemonic in the caption moves focus to its box.
        name->setBuddy(box);
    };
    boxRow(m_userFrame, m_user, texts.caption(18), 960);
    boxRow(m_passwordFrame, m_password, texts.caption(19), 1620);
    // The box shows masking characters, whose character comes from the dialog's style sheet.
    m_password->setEchoMode(QLineEdit::Password);

    connect(m_proxy, &QCheckBox::clicked, this, &PrinterProxyPage::useProxy);
    // Every keystroke is kept; what the boxes show at loading is not written back.
    connect(m_user, &QLineEdit::textEdited, this,
            [this](const QString& user) { m_store.write(keys::ProxyUser, user); });
    // storePassword receives every edited text, including an empty one when the box is cleared.
    connect(m_password, &QLineEdit::textEdited, this, &PrinterProxyPage::storePassword);
}

void PrinterProxyPage::fillProxy()
{
    // The boxes are filled first, then enabled or disabled from the stored proxy flag, not from
    // any click.
    m_user->setText(m_store.read(keys::ProxyUser));
    m_password->setText(m_store.readSecret(keys::ProxyPassword));
    const bool used = m_store.readBool(keys::ProxyUse);
    m_proxy->setChecked(used);
    enableProxyBoxes(used);
}

void PrinterProxyPage::fillPrinter()
{
    // The name shown is the PrinterChoice's current printer, not a stored setting.
    m_printerName->setText(m_printer.current());
    m_cutMarks->setChecked(m_store.readBool(keys::CutMarks));
    // The margin lists are built on the first call only and parented to the printer frame. Later
    // calls refresh the name and the cut marks box and leave the lists as they are.
    if (!m_horizontal) {
        m_horizontal = new MarginList(m_store, keys::MarginIndexH, keys::MarginH, m_marginFrame);
        m_horizontal->setGeometry(twipsToPixelRect(240, 1590, 2040, 375));
        m_vertical = new MarginList(m_store, keys::MarginIndexV, keys::MarginV, m_marginFrame);
        m_vertical->setGeometry(twipsToPixelRect(2520, 1590, 2040, 375));
    }
}

void PrinterProxyPage::openPrinterList()
{
    // FrmPrinter runs modally over the available printers. Once exec returns, the name is read
    // again from PrinterChoice, so it shows whatever is current then, changed or not.
    FrmPrinter list(m_store, m_texts, m_printer, PrinterChoice::available(), this);
    list.exec();
    m_printerName->setText(m_printer.current());
    m_configure->setHighlighted(false);
}

void PrinterProxyPage::useProxy(bool used)
{
    // Setting the box again keeps it in step when the call comes from code and not from a click.
    m_proxy->setChecked(used);
    m_store.writeBool(keys::ProxyUse, used);
    enableProxyBoxes(used);
    // Focus moves to the user box only when the proxy is turned on.
    if (used) {
        m_user->setFocus();
    }
}

void PrinterProxyPage::enableProxyBoxes(bool enabled)
{
    // The row labels are disabled rather than the boxes alone, so the captions inside grey out
    // with them. The dialog gives disabled labels their greyed colour.
    m_userFrame->setEnabled(enabled);
    m_passwordFrame->setEnabled(enabled);
}

void PrinterProxyPage::storePassword(const QString& password)
{
    // Never kept readable: when it cannot be protected it is not stored at all, and the user is
    // told once.
    if (!m_store.writeSecret(keys::ProxyPassword, password) && !m_passwordRefused) {
        m_passwordRefused = true;
        m_prompts.tell(m_texts.extra(i18n::Extra::SecretNotStored), Prompts::Icon::Warning);
    }
}

}  // namespace pochetto
