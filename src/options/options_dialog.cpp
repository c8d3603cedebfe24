#include "options/options_dialog.h"

#include "core/settings_store.h"
#include "i18n/traduction.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {
// Captions of the page entries, by page number. The entries stand top to bottom in the order
// colours, textures, dimensions, printer and proxy.
constexpr std::array<int, Options::PageCount> kEntryCaptions = {6, 7, 9, 8};
constexpr std::array<double, Options::PageCount> kEntryTops = {960, 1460, 2460, 1960};
}  // namespace

Options::Options(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                 Prompts& prompts, CoverEditor& covers, QWidget* parent)
    : DraggableDialog(store, keys::OptionsPosition, QSizeF(9555, 6570), parent), m_folders(folders), m_store(store),
      m_texts(texts), m_prompts(prompts), m_covers(covers)
{
    setBackground(QColor(12, 20, 44));
    setHeaderCaption(u"Pochetto"_s);
    setCloseToolTip(texts.toolTip(6));
    for (int i = 0; i < PageCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        m_entries[n] = new QLabel(texts.caption(kEntryCaptions[n]), this);
        m_entries[n]->setGeometry(twipsToPixelRect(120, kEntryTops[n], 1560, 300));
        m_entries[n]->setCursor(Qt::PointingHandCursor);
        m_entries[n]->installEventFilter(this);
        m_pages[n] = new QWidget(this);
        m_pages[n]->setGeometry(twipsToPixelRect(1800, 720, 7215, 5535));
        m_pages[n]->hide();
    }
    bool stored = false;
    const int index = store.read(keys::OptionsPage).toInt(&stored);
    choosePage(stored && index >= 0 && index < PageCount ? index : Colours);
    placeAtSavedPosition();
}

void Options::choosePage(int page)
{
    m_page = page;
    m_store.writeInt(keys::OptionsPage, page);
    for (int i = 0; i < PageCount; ++i) {
        const auto n = static_cast<std::size_t>(i);
        m_pages[n]->setVisible(i == page);
        m_entries[n]->setStyleSheet(i == page ? u"QLabel { color: #ff0000; font-weight: bold; }"_s
                                              : u"QLabel { color: white; }"_s);
    }
}

bool Options::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < PageCount; ++i) {
            if (watched == m_entries[static_cast<std::size_t>(i)]) {
                choosePage(i);
                return true;
            }
        }
    }
    return DraggableDialog::eventFilter(watched, event);
}

}  // namespace pochetto
