#include "partners/frm_partenaires.h"

#include "core/artwork.h"
#include "core/settings_store.h"
#include "core/widgets/backdrop.h"
#include "core/widgets/draggable_dialog.h"
#include "core/widgets/hover_picture_button.h"
#include "i18n/traduction.h"

#include <QLabel>

namespace pochetto {

using namespace Qt::StringLiterals;

FrmPartenaires::FrmPartenaires(const AppFolders& folders, const SettingsStore& store, const i18n::Traduction& texts,
                               Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_folders(folders),
      m_store(store), m_texts(texts), m_prompts(prompts)
{
    setWindowTitle(u" Pochetto"_s);
    setFixedSize(twipsToPixelRect(0, 0, 11970, 8955).size());

    m_backdrop = new Backdrop(this);
    m_backdrop->setGeometry(rect());
    m_backdrop->setPicture([size = size()] { return artwork::backdrop(size); });
    m_backdrop->setMode(store.backdropMode());

    // The heading in white over a black copy of itself, its shadow.
    m_title[1] = new QLabel(texts.caption(43), this);
    m_title[1]->move(twipsToPixelPoint({4930, 105}));
    m_title[0] = new QLabel(texts.caption(43), this);
    m_title[0]->move(twipsToPixelPoint({4920, 75}));
    for (std::size_t i = 0; i < 2; ++i) {
        m_title[i]->setStyleSheet(i == 0 ? u"QLabel { color: white; font-family: Verdana; font-size: 9.75pt; "
                                           u"font-weight: bold; }"_s
                                         : u"QLabel { color: black; font-family: Verdana; font-size: 9.75pt; "
                                           u"font-weight: bold; }"_s);
        m_title[i]->adjustSize();
    }

    m_quit = HoverPictureButton::create(this, artwork::Button::Close, twipsToPixelRect(11580, 30, 330, 330));
    m_quit->setToolTip(u"Fermer"_s);
    connect(m_quit, &QAbstractButton::clicked, this, &QDialog::reject);
}

}  // namespace pochetto
