// What most tests start from: a program folder of their own with its settings file and key,
// French texts, and helpers to put films and pictures into it.
#pragma once

#include "core/film_record.h"
#include "core/settings_store.h"
#include "i18n/traduction.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSize>

namespace pochetto::test {

class ProgramFixture : public testing::Test
{
protected:
    ProgramFixture();

    // movies/NAME.film, written by the program's own film writer.
    void writeFilm(const QString& name, const FilmRecord& record);
    // A plain picture file at a relative path; returns its full path.
    QString picture(const QString& relative, QSize size, QColor colour = Qt::red);

    TempFolder tmp;
    const AppFolders& folders = tmp.folders();
    SettingsStore store;
    i18n::Traduction texts;
};

}  // namespace pochetto::test
