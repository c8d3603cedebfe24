// The values of the partner window's detail panel, as the page readers leave them.
#pragma once

#include <QString>

namespace pochetto {

struct PartnerPanel
{
    QString title;          // Titre
    QString originalTitle;  // TOri, shown only
    QString actors;         // Acteurs
    QString directors;      // Reals
    QString country;        // Pays
    QString runningTime;    // Duree
    QString year;           // Annee
    QString genre;          // Genre
    QString distributor;    // Distr
    QString story;          // Histoire
};

}  // namespace pochetto
