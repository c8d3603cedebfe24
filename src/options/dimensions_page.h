// The dimensions page of the options: the VHS, DVD and Blu-ray size presets, the sizes of the
// VCD, the CD case and the disc label, and whether frames are drawn round the cover panels. A VHS
// or Blu-ray size resizes its cover at once.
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
    void selectStoredBluRay();

    void chooseVhs(int preset);
    void chooseDvd(int preset);
    void chooseBluRay(int preset);
    // 0 "Oui": frames round the panels, 1 "Non": none.
    void chooseFrames(int option);

    QRadioButton* vhsOption(int preset) const { return m_vhs[static_cast<std::size_t>(preset)]; }
    QRadioButton* dvdOption(int preset) const { return m_dvd[static_cast<std::size_t>(preset)]; }
    QRadioButton* vcdOption() const { return m_vcd; }
    QRadioButton* bluRayOption(int preset) const { return m_bluRay[static_cast<std::size_t>(preset)]; }
    QRadioButton* framesOption(int option) const { return m_frames[static_cast<std::size_t>(option)]; }

private:
    const SettingsStore& m_store;
    CoverEditor& m_covers;
    std::array<QRadioButton*, 6> m_vhs{};
    std::array<QRadioButton*, 2> m_dvd{};
    std::array<QRadioButton*, 2> m_bluRay{};
    QRadioButton* m_vcd;
    std::array<QRadioButton*, 2> m_frames{};
};

}  // namespace pochetto
