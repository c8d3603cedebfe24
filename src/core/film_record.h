// One film's fifteen text fields, in the order of the lines of its film file.
#pragma once

#include <QString>

#include <array>

namespace pochetto {

struct FilmRecord
{
    static constexpr int kFieldCount = 15;

    QString title;
    QString directors;
    QString year;
    QString country;
    QString genre;
    QString runningTime;
    QString actors;
    QString story;
    QString distributors;
    QString frontPhoto;
    QString backPhoto;
    QString frontPhoto2;       // VHS front only
    QString backPhoto2;        // VHS back only
    QString extraTitleTop;     // VHS front
    QString extraTitleBottom;  // VHS front

    // Field by film-file line (0..14).
    QString& line(int n) { return this->*kLines[static_cast<std::size_t>(n)]; }
    const QString& line(int n) const { return this->*kLines[static_cast<std::size_t>(n)]; }

    // Field by its number on the covers (0 directors, 1 actors, 2 running time, 3 year,
    // 4 genre, 5 country, 6 story, 7 distributors), which is not the file order.
    QString& info(int n) { return this->*kInfo[static_cast<std::size_t>(n)]; }
    const QString& info(int n) const { return this->*kInfo[static_cast<std::size_t>(n)]; }

    friend bool operator==(const FilmRecord&, const FilmRecord&) = default;

private:
    using Member = QString FilmRecord::*;
    static constexpr std::array<Member, kFieldCount> kLines = {
        &FilmRecord::title,      &FilmRecord::directors,     &FilmRecord::year,
        &FilmRecord::country,    &FilmRecord::genre,         &FilmRecord::runningTime,
        &FilmRecord::actors,     &FilmRecord::story,         &FilmRecord::distributors,
        &FilmRecord::frontPhoto, &FilmRecord::backPhoto,     &FilmRecord::frontPhoto2,
        &FilmRecord::backPhoto2, &FilmRecord::extraTitleTop, &FilmRecord::extraTitleBottom,
    };
    static constexpr std::array<Member, 8> kInfo = {
        &FilmRecord::directors, &FilmRecord::actors,  &FilmRecord::runningTime, &FilmRecord::year,
        &FilmRecord::genre,     &FilmRecord::country, &FilmRecord::story,       &FilmRecord::distributors,
    };
};

}  // namespace pochetto
