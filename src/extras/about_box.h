// frmSplash, the about box: two lines about the program, an animation, and a link to the
// product's web site.
#pragma once

#include "core/widgets/draggable_dialog.h"

#include <QTimer>

#include <vector>

class QLabel;

namespace pochetto {

class Prompts;
namespace i18n {
class Traduction;
}

class AboutBox : public DraggableDialog
{
    Q_OBJECT
public:
    AboutBox(const SettingsStore& store, const i18n::Traduction& texts, Prompts& prompts,
             QWidget* parent = nullptr);

    QLabel* link() const { return m_link; }
    QLabel* picture() const { return m_picture; }
    int animationPosition() const { return m_position; }
    void nextFrame();
    QString productSite() const { return m_site; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLinkHover(bool hover);
    const i18n::Traduction& m_texts;
    Prompts& m_prompts;
    QString m_site;
    QLabel* m_picture;
    QLabel* m_link;
    std::vector<QImage> m_frames;
    int m_position = 0;
    QTimer m_timer;
};

}  // namespace pochetto
