// The dimensions page of the options: the VHS and DVD size presets, the one VCD size, and
// whether frames are drawn round the cover panels. A VHS size resizes the VHS cover at once.
#pragma once

#include <QGroupBox>

#include <array>

class QRadioButton;

namespace pochetto {

class CoverEditor;
class SettingsStore;
namespace i18n {
class Traduction;
}

class DimensionsPage : public QGroupBox
{
    Q_OBJECT
public:
    DimensionsPage(const SettingsStore& store, const i18n::Traduction& texts, CoverEditor& covers,
                   QWidget* parent = nullptr);

    // Loading: the stored choices are selected without being applied again.
    void selectStoredDvd();
    void selectStoredVhsAndFrames();

    void chooseVhs(int preset);
    void chooseDvd(int preset);
    // 0 "Oui": frames round the panels, 1 "Non": none.
    void chooseFrames(int option);

    QRadioButton* vhsOption(int preset) const { return m_vhs[static_cast<std::size_t>(preset)]; }
    QRadioButton* dvdOption(int preset) const { return m_dvd[static_cast<std::size_t>(preset)]; }
    QRadioButton* vcdOption() const { return m_vcd; }
    QRadioButton* framesOption(int option) const { return m_frames[static_cast<std::size_t>(option)]; }

private:
    const SettingsStore& m_store;
    CoverEditor& m_covers;
    std::array<QRadioButton*, 6> m_vhs{};
    std::array<QRadioButton*, 2> m_dvd{};
    QRadioButton* m_vcd;
    std::array<QRadioButton*, 2> m_frames{};
};

}  // namespace pochetto
