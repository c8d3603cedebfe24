// The cover area of the main window: draws the current format's cover with the shared renderer,
// holds its check boxes, and turns clicks on photos, fields, spines and title strips into the
// choosers and editor requests.
#pragma once

#include "cover/cover_format.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;

namespace pochetto {

class CoverEditor;
class Prompts;
namespace i18n {
class Traduction;
}

class CoverView : public QWidget
{
    Q_OBJECT
public:
    CoverView(CoverEditor& covers, Prompts& prompts, const i18n::Traduction& texts,
              QWidget* parent = nullptr);

    void setFormat(CoverFormat format);
    CoverFormat format() const { return m_format; }
    // Check-box captions from the language tables.
    void applyTexts();
    // The line under an empty cover and the cover's tool tip: how to load a film and edit a field.
    QString hint() const;
    QLabel* hintLine() const { return m_hint; }
    // A line added to a photo frame's tool tip about the photo of that path ("" = nothing to say).
    void setPhotoNote(std::function<QString(const QString& path)> note) { m_photoNote = std::move(note); }

    // The fields the keyboard reaches, in reading order: the information fields of the back from
    // the top, the title, then the title strips shown. Each is named as ChampModifie names it.
    struct Field
    {
        QString champ;
        QRect rect;  // in the view's pixels
    };
    std::vector<Field> keyboardFields() const;
    // The field the keyboard is on (its index in keyboardFields()), -1 when none.
    int focusedField() const { return m_focusedField; }
    // What a field is called and what it holds, as a screen reader reads them.
    QString fieldName(const QString& champ) const;
    QString fieldText(const QString& champ) const;

signals:
    // Which cover field a click names: "Titre", "TitreSupp1", "TitreSupp2" or the field's digit.
    void fieldClicked(const QString& champ);
    void fieldMenuRequested(const QString& champ, const QPoint& globalPos);
    // A film file dropped on the cover.
    void filmDropped(const QString& file);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class Hit { None, FrontPhoto, FrontPhoto2, BackPhoto, BackPhoto2, Field, Title, ExtraTitle };
    struct HitResult
    {
        Hit hit = Hit::None;
        int index = 0;
    };
    HitResult hitTest(QPointF pos) const;
    void syncControls();
    // What a dropped file would do at `pos`: a photo slot for a picture over a frame, a film file
    // anywhere on the cover; nothing otherwise (an archive goes on to the window).
    enum class DropKind { None, Photo, Film };
    DropKind dropKind(QPointF pos, const QString& file, Hit* photoHit) const;

    CoverEditor& m_covers;
    Prompts& m_prompts;
    const i18n::Traduction& m_texts;
    CoverFormat m_format = CoverFormat::DVD;
    std::function<QString(const QString& path)> m_photoNote;
    std::array<QCheckBox*, 4> m_verso{};
    QCheckBox* m_twoPhotosFront = nullptr;
    QCheckBox* m_twoPhotosBack = nullptr;
    std::array<QCheckBox*, 2> m_extraTitles{};
    QLabel* m_hint = nullptr;
    int m_focusedField = -1;
    // Tells screen readers which field the keyboard is on.
    void announceFocus();
};

}  // namespace pochetto
