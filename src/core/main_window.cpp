/*
 * Builds the fixed-size main window with one centred caption as its content, and makes sure the
 * store holds its default web links.
 */
#include "core/main_window.h"

#include "core/app_folders.h"
#include "core/film_file.h"
#include "core/settings_store.h"
#include "i18n/traduction.h"

#include <QLabel>

namespace pochetto {

using namespace Qt::StringLiterals;

// 11 955 x 8 970 twips at 15 twips per pixel.
constexpr QSize kWindowSize(797, 598);

FrmMain::FrmMain(const AppFolders& folders, const SettingsStore& store, i18n::Traduction& texts,
                 Prompts& prompts, QWidget* parent)
    : QMainWindow(parent), m_folders(folders), m_store(store), m_texts(texts), m_prompts(prompts)
{
    setWindowTitle(u" Pochetto"_s);
    // The minimum and maximum size are both set to kWindowSize, so the user cannot resize the
    // window.
    setFixedSize(kWindowSize);
    auto* heading = new QLabel(m_texts.caption(43), this);
    heading->setAlignment(Qt::AlignCenter);
    setCentralWidget(heading);
    ensureDefaultWebLinks(m_store);
}

}  // namespace pochetto
