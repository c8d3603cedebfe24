// The print preview: the sheet a job goes on, seen with the cover upright and placed as it will
// be printed, the band the printer cannot reach hatched over it; its Print button accepts.
#pragma once

#include "print/print_job.h"

#include <QDialog>

#include <memory>

class QPrinter;

namespace pochetto {

class CoverEditor;
namespace i18n {
class Traduction;
}

class CoverPreview : public QDialog
{
    Q_OBJECT
public:
    CoverPreview(const CoverEditor& covers, PreparedJob job, const QString& printer,
                 const i18n::Traduction& texts, QWidget* parent = nullptr);
    ~CoverPreview() override;

private:
    const CoverEditor& m_covers;
    PreparedJob m_job;
    // The preview's own pages, never sent anywhere.
    std::unique_ptr<QPrinter> m_page;
};

}  // namespace pochetto
