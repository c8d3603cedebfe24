// The colours and fonts page of the options: the three text groups of the covers (labels, title,
// information), a preview of the selected group's look, and its font, size, bold, italic and
// colour. A change reaches every cover at once and is stored as it is made.
#pragma once

#include "core/text_style.h"

#include <QGroupBox>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace pochetto {

class CoverEditor;
class HoverPictureButton;
class Prompts;
class SettingsStore;
namespace i18n {
class Traduction;
}

class ColoursPage : public QGroupBox
{
    Q_OBJECT
public:
    ColoursPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
                CoverEditor& covers, QWidget* parent = nullptr);

    // ChargerPolices: the screen's fonts, sorted.
    void chargerPolices();
    // The preview frame takes the covers' texture.
    void showTexture();
    // Shows a group's current look on the controls without applying anything.
    void showGroup(StyleGroup group);
    StyleGroup group() const { return m_group; }

    // What the user's clicks do to the selected group.
    void chooseFont(const QString& family);
    void chooseSize(int option);
    void setBold(bool bold);
    void setItalic(bool italic);
    // The colour chooser; cancelling it changes nothing.
    void chooseColour();

    QRadioButton* groupOption(StyleGroup group) const { return m_groups[static_cast<std::size_t>(group)]; }
    QRadioButton* sizeOption(int option) const { return m_sizes[static_cast<std::size_t>(option)]; }
    QListWidget* fontList() const { return m_fonts; }
    QCheckBox* boldBox() const { return m_bold; }
    QCheckBox* italicBox() const { return m_italic; }
    HoverPictureButton* colourButton() const { return m_colour; }
    QLabel* preview() const { return m_preview; }

private:
    void apply(const TextStyle& style);
    void showOnPreview(const TextStyle& style);

    const SettingsStore& m_store;
    Prompts& m_prompts;
    CoverEditor& m_covers;
    StyleGroup m_group = StyleGroup::Labels;
    std::array<QRadioButton*, 3> m_groups{};
    QButtonGroup* m_sizeGroup;
    std::array<QRadioButton*, 8> m_sizes{};
    QListWidget* m_fonts;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    HoverPictureButton* m_colour;
    QWidget* m_sample;  // the textured frame behind the preview
    QLabel* m_preview;
};

}  // namespace pochetto
