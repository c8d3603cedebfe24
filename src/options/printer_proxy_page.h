// The printer and proxy page of the options: the printer of this run with the button that opens
// the printer list, the two margin lists, and the proxy credentials used by the downloads.
#pragma once

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pochetto {

class AppFolders;
class HoverPictureButton;
class MarginList;
class PrinterChoice;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class PrinterProxyPage : public QGroupBox
{
    Q_OBJECT
public:
    PrinterProxyPage(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                     Prompts& prompts, PrinterChoice& printer, QWidget* parent = nullptr);

    // Loading: the proxy boxes from the settings, enabled exactly when the proxy is used.
    void fillProxy();
    // Loading: the printer's name, and the margin lists on their stored entries.
    void fillPrinter();
    // "Configurer": the printer list; the name shown follows the choice made there.
    void openPrinterList();
    // The user ticks or unticks the proxy box.
    void useProxy(bool used);

    QLabel* printerName() const { return m_printerName; }
    MarginList* horizontalMargin() const { return m_horizontal; }
    MarginList* verticalMargin() const { return m_vertical; }
    HoverPictureButton* configureButton() const { return m_configure; }
    QCheckBox* proxyBox() const { return m_proxy; }
    QCheckBox* cutMarksBox() const { return m_cutMarks; }
    HoverPictureButton* calibrateButton() const { return m_calibrate; }
    QLineEdit* userBox() const { return m_user; }
    QLineEdit* passwordBox() const { return m_password; }

private:
    void enableProxyBoxes(bool enabled);
    void storePassword(const QString& password);

    const AppFolders& m_folders;
    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    PrinterChoice& m_printer;
    QLabel* m_printerName;
    MarginList* m_horizontal = nullptr;
    MarginList* m_vertical = nullptr;
    QWidget* m_marginFrame;
    HoverPictureButton* m_configure;
    QCheckBox* m_cutMarks;
    HoverPictureButton* m_calibrate;
    QCheckBox* m_proxy;
    QLabel* m_userFrame;
    QLabel* m_passwordFrame;
    QLineEdit* m_user;
    QLineEdit* m_password;
    bool m_passwordRefused = false;
};

}  // namespace pochetto
