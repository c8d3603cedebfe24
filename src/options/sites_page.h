// The sites page of the options: the addresses of the catalogue service and of the partner sites,
// each with a button that checks whether the site answers there. An address is kept once the user
// leaves its field or the dialog; an emptied one goes back to the built-in address.
#pragma once

#include <QGroupBox>

#include <array>

class QLabel;
class QLineEdit;

namespace pochetto {

class HoverPictureButton;
class Prompts;
class SettingsStore;
struct SettingKey;
namespace i18n {
class Traduction;
}

class SitesPage : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int SiteCount = 3;

    SitesPage(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
              QWidget* parent = nullptr);

    // Keeps the address typed in row `row` when it is one; says why below the rows when it is not,
    // and keeps the stored one. False then.
    bool keep(int row);
    // Leaving the dialog: every row kept; an address refused is told in a message box, since the
    // page is about to go.
    void keepAll();
    // The check button of row `row`: the typed address, kept first, then fetched; the answer shows
    // below the rows.
    void check(int row);

    QLineEdit* addressBox(int row) const { return m_boxes[static_cast<std::size_t>(row)]; }
    HoverPictureButton* checkButton(int row) const { return m_checks[static_cast<std::size_t>(row)]; }
    QLabel* answer() const { return m_answer; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutNotes();
    const SettingKey& site(int row) const;
    void showAnswer(const QString& text, bool good);

    const SettingsStore& m_store;
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    std::array<QLineEdit*, SiteCount> m_boxes{};
    std::array<HoverPictureButton*, SiteCount> m_checks{};
    QLabel* m_hint;
    QLabel* m_answer;
    bool m_checking = false;
};

}  // namespace pochetto
