/*
 * Collects the start warnings in order: the program folder first, then, only when a store is
 * given, whether its settings file is refused or its values will not be kept.
 */
#include "core/start_notices.h"

#include "core/app_folders.h"
#include "core/output_file.h"
#include "core/settings_store.h"
#include "i18n/traduction.h"

#include <QDir>

namespace pochetto {

QStringList startNotices(const AppFolders& folders, const SettingsStore* store, const i18n::Traduction& texts)
{
    QStringList notices;
    const QString folder = folders.programFolder();
    if (const QString why = whyFolderNotWritable(folder); !why.isEmpty()) {
        notices
            << texts.extra(i18n::Extra::ProgramFolderNotWritable).arg(QDir::toNativeSeparators(folder), why);
    }
    if (store) {
        const QString file = QDir::toNativeSeparators(store->location());
        // A refused file gets only its refusal notice; whyNotKept is asked only when the file is
        // in use.
        switch (store->refusal()) {
        case SettingsRefusal::NotRegularFile:
            notices << texts.extra(i18n::Extra::SettingsNotRegularFile).arg(file);
            break;
        case SettingsRefusal::TooLarge:
            // kMaxSettingsBytes is 1 << 20, so shifting right by 20 gives the limit in mebibytes:
            // 1.
            notices << texts.extra(i18n::Extra::SettingsTooLarge).arg(file).arg(kMaxSettingsBytes >> 20);
            break;
        case SettingsRefusal::None:
            if (const QString why = store->whyNotKept(); !why.isEmpty()) {
                notices << texts.extra(i18n::Extra::SettingsNotKept).arg(file, why);
            }
            break;
        }
    }
    return notices;
}

}  // namespace pochetto
