// The bar above the cover: an option for each format, the print button (a right-click previews),
// the export button and the catalogue's arrows. It says what is asked; the main window acts.
#pragma once

#include "cover/cover_format.h"

#include <QObject>
#include <QRect>

#include <array>
#include <optional>

class QRadioButton;
class QWidget;

namespace pochetto {

class HoverPictureButton;

namespace i18n {
class Traduction;
}

class FormatBar : public QObject
{
    Q_OBJECT
public:
    FormatBar(QWidget* parent, QRect geometry);

    QWidget* widget() const { return m_bar; }
    HoverPictureButton* printButton() const { return m_print; }
    HoverPictureButton* exportButton() const { return m_export; }
    HoverPictureButton* arrow(bool next) const { return next ? m_next : m_previous; }

    // The format names in the interface language, the options laid out again to fit them.
    void applyTexts(const i18n::Traduction& texts);
    void choose(CoverFormat format);
    // No option chosen, as when a new empty cover is shown.
    void clearChoice();
    std::optional<CoverFormat> chosen() const;
    void showArrows(bool previous, bool next);

signals:
    void formatChosen(CoverFormat format);
    void printRequested();
    void previewRequested();
    void exportRequested();
    void stepRequested(bool next);

private:
    void placeOptions();

    QWidget* m_bar = nullptr;
    std::array<QRadioButton*, kFormatCount> m_options{};
    HoverPictureButton* m_print = nullptr;
    HoverPictureButton* m_export = nullptr;
    HoverPictureButton* m_previous = nullptr;
    HoverPictureButton* m_next = nullptr;
};

}  // namespace pochetto
