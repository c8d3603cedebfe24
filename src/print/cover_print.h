// ImprimerCD: draws a cover on paper at its real size onto any painter (a printer, a PDF): the
// cover as the screen shows it, drawn again at the device's resolution, then each photo from its
// own picture at full resolution in its box. Positions are millimetres from the painter's origin.
#pragma once

#include "cover/cover_format.h"

#include <QString>
#include <QStringList>

class QPainter;

namespace pochetto {

class CoverEditor;
struct PrintPlan;

// The plan of the current cover with the real size and margins from the settings.
PrintPlan planCoverPrint(const CoverEditor& covers, CoverFormat format, const class SettingsStore& store);

// Photos that are there but cannot be read are printed as nothing and named in `unreadable`.
void imprimerCD(QPainter& painter, double pixelsPerMm, const CoverEditor& covers, const PrintPlan& plan,
                QStringList* unreadable = nullptr);

// The PDF job: one A4 landscape page without printer margins, the cover at the margins from the
// page's corner. The file is replaced only by a complete PDF; false with the reason otherwise.
bool writeCoverPdf(CoverEditor& covers, CoverFormat format, const class SettingsStore& store,
                   const QString& file, QString* error, QStringList* unreadable = nullptr);

}  // namespace pochetto
