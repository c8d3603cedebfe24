/*
 * Draws the cover of the current format and lets the user act on it with mouse, keyboard, drag and
 * drop, and a screen reader. The cover is painted by CoverEditor. hitTest converts a pixel
 * position to twips and checks it against CoverLayout, and clicks, tool tips and drops all go
 * through it. Keyboard focus is an index into keyboardFields(), which is rebuilt from the layout
 * on every call, so each user checks the index against the current list. The check boxes write to
 * CoverDocument or CoverEditor; its changed signal and setFormat both call syncControls and
 * repaint.
 */
#include "cover/cover_view.h"

#include "core/widgets/backdrop_controls.h"
#include "cover/cover_editor.h"
#include "cover/film_editing.h"
#include "cover/screen_units.h"
#include "i18n/traduction.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace pochetto {

using namespace Qt::StringLiterals;

namespace {

// Converts twips to pixels and truncates toward zero rather than rounding, so a fraction of a
// pixel is dropped.
QPoint pxPoint(double x, double y)
{
    return QPoint(static_cast<int>(x / kTwipsPerPixel), static_cast<int>(y / kTwipsPerPixel));
}

// The "Image Verso" box a format shows: VHS 0, DVD and Blu-ray 1, VCD and CD 2; the disc label
// has no back.
std::optional<std::size_t> versoBox(CoverFormat f)
{
    switch (f) {
    case CoverFormat::VHS:
        return 0;
    case CoverFormat::DVD:
    case CoverFormat::BluRay:
        return 1;
    case CoverFormat::VCD:
    case CoverFormat::CD:
        return 2;
    case CoverFormat::Disc:
        break;
    }
    // Disc gets nullopt: syncControls compares each box index with it, so no verso box is shown or
    // moved.
    return std::nullopt;
}

// Uses the width as the diameter and compares squared distances, so no square root is needed; a
// point on the edge counts as inside. Example: width 100, centre (50,50), point (80,90):
// d=(30,40), 900+1600=2500 <= 10000/4, inside.
bool insideDisc(const QRectF& disc, QPointF t)
{
    const QPointF d = t - disc.center();
    return d.x() * d.x() + d.y() * d.y() <= disc.width() * disc.width() / 4;
}

// A field of the cover as a screen reader sees it: editable text named by its caption, its text
// as its value. It stands for the field of that place in the reading order.
class CoverFieldAccessible : public QAccessibleInterface
{
public:
    // Only the index is kept. Each query rebuilds keyboardFields(), so the object stands for
    // whatever field sits at that index now.
    CoverFieldAccessible(CoverView* view, int index) : m_view(view), m_index(index) {}

    // Becomes false once the view is deleted (the QPointer turns null) or the layout has fewer
    // fields than this index.
    bool isValid() const override { return m_view && m_index < static_cast<int>(fields().size()); }
    // No QObject stands behind a field; it exists only as this interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) {
            return {};
        }
        const QString champ = fields()[static_cast<std::size_t>(m_index)].champ;
        switch (t) {
        case QAccessible::Name:
            return m_view->fieldName(champ);
        case QAccessible::Value:
            return m_view->fieldText(champ);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) {
            return {};
        }
        const QRect r = fields()[static_cast<std::size_t>(m_index)].rect;
        // The field's rectangle is in the view's pixels; only its corner is mapped to screen
        // coordinates and its size is kept.
        return QRect(m_view->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        // Focused only while the view itself has Qt focus and its keyboard index is this one.
        s.focused = m_view && m_view->hasFocus() && m_view->focusedField() == m_index;
        s.editable = true;
        // Title and extra titles always give false here, because fieldHoldsSeveralLines accepts
        // only info fields.
        s.multiLine = isValid() &&
                      fieldHoldsSeveralLines(parseChamp(fields()[static_cast<std::size_t>(m_index)].champ));
        return s;
    }

private:
    // Returns an empty list once the view is gone, which is what makes isValid() fail.
    std::vector<CoverView::Field> fields() const
    {
        return m_view ? m_view->keyboardFields() : std::vector<CoverView::Field>();
    }
    QPointer<CoverView> m_view;
    int m_index;
};

// The cover for a screen reader: its check boxes and hint as widgets, then its fields.
class CoverViewAccessible : public QAccessibleWidget
{
public:
    explicit CoverViewAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Client) {}

    int childCount() const override
    {
        // Real child widgets (the check boxes and the hint label) come first and the fields follow
        // them.
        return QAccessibleWidget::childCount() + static_cast<int>(view()->keyboardFields().size());
    }
    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets) {
            return QAccessibleWidget::child(index);
        }
        // Example: with w widget children, index w is field 0; anything at or past childCount()
        // gives nullptr.
        return index < childCount() ? field(index - widgets) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches only the field interfaces already created; any other child falls back to the
        // widget lookup.
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (QAccessible::accessibleInterface(m_fields[i]) == child) {
                return QAccessibleWidget::childCount() + static_cast<int>(i);
            }
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* focusChild() const override
    {
        const int focused = view()->focusedField();
        // Falls back to the widget children when the view lacks focus or no field is selected.
        return view()->hasFocus() && focused >= 0 ? field(focused) : QAccessibleWidget::focusChild();
    }

private:
    CoverView* view() const { return static_cast<CoverView*>(widget()); }
    QAccessibleInterface* field(int i) const
    {
        // Made once per place and kept by Qt's cache, so that a reader sees the same object.
        while (static_cast<int>(m_fields.size()) <= i) {
            // Qt owns each registered interface. Ids are created for every lower index as well, so
            // the position in m_fields always equals the field index.
            m_fields.push_back(QAccessible::registerAccessibleInterface(
                new CoverFieldAccessible(view(), static_cast<int>(m_fields.size()))));
        }
        return QAccessible::accessibleInterface(m_fields[static_cast<std::size_t>(i)]);
    }
    // Mutable because interfaces are created lazily from const queries.
    mutable std::vector<QAccessible::Id> m_fields;
};

// Answers only for CoverView widgets; returning nullptr lets Qt try its other factories.
QAccessibleInterface* coverViewAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(CoverView::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new CoverViewAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

CoverView::CoverView(CoverEditor& covers, Prompts& prompts, const i18n::Traduction& texts, QWidget* parent)
    : QWidget(parent), m_covers(covers), m_prompts(prompts), m_texts(texts)
{
    // The size comes from kCoverArea in twips, converted to pixels, so the widget fits the whole
    // cover area.
    setFixedSize(twipsToPixels(QRectF(QPointF(), kCoverArea.size())).size().toSize());
    setAcceptDrops(true);
    setMouseTracking(true);
    // Its fields are reached with Tab, as the controls around it are, and read by screen readers.
    setFocusPolicy(Qt::StrongFocus);
    // A function-local static, so the factory is installed once per process however many views are
    // built.
    static const bool accessible = [] {
        QAccessible::installFactory(coverViewAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    auto box = [this] {
        // Parented to the view, so Qt deletes the boxes with it.
        auto* b = new QCheckBox(this);
        setBackdropLook(*b, 8);
        return b;
    };
    for (auto& b : m_verso) {
        b = box();
    }
    m_twoPhotosFront = box();
    m_twoPhotosBack = box();
    for (auto& b : m_extraTitles) {
        b = box();
    }
    CoverDocument& doc = m_covers.document();
    // All three verso boxes write the same backImage flag; syncControls shows only the one for the
    // current format.
    for (std::size_t i = 0; i < 3; ++i) {
        connect(m_verso[i], &QCheckBox::clicked, this, [&doc](bool on) { doc.setBackImage(on); });
    }
    // The fourth box controls the keep-frames flag and is shown only for VCD.
    connect(m_verso[3], &QCheckBox::clicked, this, [&doc](bool on) { doc.setKeepFrames(on); });
    // The two-photo toggles go through CoverEditor, not straight to the document.
    connect(m_twoPhotosFront, &QCheckBox::clicked, this, [this](bool on) { m_covers.setTwoPhotosFront(on); });
    connect(m_twoPhotosBack, &QCheckBox::clicked, this, [this](bool on) { m_covers.setTwoPhotosBack(on); });
    for (int i = 0; i < 2; ++i) {
        connect(m_extraTitles[static_cast<std::size_t>(i)], &QCheckBox::clicked, this,
                [&doc, i](bool on) { doc.setExtraTitleShown(i, on); });
    }
    // How to fill an empty cover, on a line under it.
    m_hint = new QLabel(this);
    m_hint->setAlignment(Qt::AlignCenter);
    // Sits on a 22-pixel line near the bottom, 8 pixels in from each side.
    m_hint->setGeometry(8, height() - 30, width() - 16, 22);
    m_hint->setStyleSheet(u"QLabel { color: #e8ecf8; font-size: 8pt; }"_s);
    // Mouse events pass through the label to the view, so clicks and hit tests under it still
    // work.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_covers, &CoverEditor::changed, this, [this] {
        syncControls();
        update();
    });
    // applyTexts ends with syncControls, so the boxes are sized and placed before the first paint.
    applyTexts();
}

QString CoverView::hint() const
{
    // The same text fills the line under an empty cover, the general tool tip and the accessible
    // description.
    return m_texts.extra(i18n::Extra::CoverHint);
}

void CoverView::applyTexts()
{
    for (std::size_t i = 0; i < 3; ++i) {
        // The three verso boxes share one caption, since only one shows at a time.
        m_verso[i]->setText(m_texts.caption(45));
    }
    m_verso[3]->setText(m_texts.caption(46));
    m_twoPhotosFront->setText(m_texts.caption(73));
    m_twoPhotosBack->setText(m_texts.caption(73));
    m_extraTitles[0]->setText(m_texts.caption(74));
    m_extraTitles[1]->setText(m_texts.caption(75));
    for (QCheckBox* b : {m_verso[0], m_verso[1], m_verso[2], m_verso[3], m_twoPhotosFront, m_twoPhotosBack,
                         m_extraTitles[0], m_extraTitles[1]}) {
        // Widths must match the new captions before syncControls, which places each box from its
        // neighbour's geometry().topRight().
        b->adjustSize();
    }
    m_hint->setText(hint());
    setAccessibleName(m_texts.caption(38).trimmed());
    setAccessibleDescription(hint());
    // Re-places the boxes, because the new captions may have changed their widths.
    syncControls();
}

void CoverView::setFormat(CoverFormat format)
{
    // Changes only which layout is drawn and hit-tested here; the editor is not told.
    m_format = format;
    syncControls();
    update();
}

void CoverView::syncControls()
{
    const CoverState& s = m_covers.document().state();
    const CoverGeometry& g = m_covers.geometry();
    const bool vhs = m_format == CoverFormat::VHS;
    const bool vcd = m_format == CoverFormat::VCD;
    const std::optional<std::size_t> current = versoBox(m_format);
    for (std::size_t i = 0; i < 3; ++i) {
        m_verso[i]->setChecked(s.backImage);
        // optional == size_t is false for nullopt, so no verso box shows on the disc label.
        m_verso[i]->setVisible(current == i);
    }
    m_verso[3]->setChecked(s.keepFrames);
    m_verso[3]->setVisible(vcd);
    // The hint shows only while the title is blank after trimming.
    m_hint->setVisible(s.title.trimmed().isEmpty());

    // The boxes stand just above the panels they act on.
    const FormatGeometry& fg = g[m_format];
    // Works in twips: 330 twips above the higher of the back and front panel tops, or above the
    // front alone for VCD. Example: front top 1000 and back top 800 give above = 470.
    const double above = (vcd ? fg.front.top() : std::min(fg.back.top(), fg.front.top())) - 330;
    if (current) {
        m_verso[*current]->move(pxPoint(fg.back.left(), above));
    }
    // The keep-frames box follows the VCD verso box with a 20-pixel gap; it is moved even while
    // hidden.
    m_verso[3]->move(m_verso[2]->geometry().topRight() + QPoint(20, 0));

    m_twoPhotosBack->setChecked(s.twoPhotosBack);
    // Only on VHS, and only while the back image is on.
    m_twoPhotosBack->setVisible(vhs && s.backImage);
    m_twoPhotosBack->move(m_verso[0]->geometry().topRight() + QPoint(20, 0));
    m_twoPhotosFront->setChecked(s.twoPhotosFront);
    m_twoPhotosFront->setVisible(vhs);
    // The front's boxes share the verso row, starting at the front panel's left edge.
    m_twoPhotosFront->move(pxPoint(fg.front.left(), above));
    // Each extra-title box follows the previous box 12 pixels to its right.
    QPoint next = m_twoPhotosFront->geometry().topRight() + QPoint(12, 0);
    for (std::size_t i = 0; i < 2; ++i) {
        m_extraTitles[i]->setChecked(s.extraTitleShown[i]);
        m_extraTitles[i]->setVisible(vhs);
        m_extraTitles[i]->move(next);
        next = m_extraTitles[i]->geometry().topRight() + QPoint(12, 0);
    }
    // Long captions of some languages would run past the area: the front's boxes move left.
    const int overflow = m_extraTitles[1]->geometry().right() + 4 - width();
    if (overflow > 0) {
        for (QCheckBox* b : {m_twoPhotosFront, m_extraTitles[0], m_extraTitles[1]}) {
            b->move(b->pos() - QPoint(overflow, 0));
        }
    }
}

void CoverView::paintEvent(QPaintEvent*)
{
    m_covers.paintPending();
    QPainter painter(this);
    const CoverLayout l = m_covers.layout(m_format);
    painter.save();
    // Drawing is shifted to where the capture rectangle sits in the view, in pixels.
    painter.translate(twipsToPixels(l.capture).topLeft());
    m_covers.paintLayout(painter, l);
    painter.restore();
    // The keyboard's field: a frame that shows on dark and light covers alike.
    const std::vector<Field> fields = keyboardFields();
    // The index is checked against the freshly built list, because the layout may have changed
    // since the index was set.
    if (hasFocus() && m_focusedField >= 0 && m_focusedField < static_cast<int>(fields.size())) {
        // The inner dashed yellow frame sits over a black frame one pixel further out, so at least
        // one of them contrasts with the cover.
        const QRect r = fields[static_cast<std::size_t>(m_focusedField)].rect.adjusted(-2, -2, 1, 1);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(r.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(QColor(255, 220, 80), 1, Qt::DashLine));
        painter.drawRect(r);
    }
}

std::vector<CoverView::Field> CoverView::keyboardFields() const
{
    const CoverLayout l = m_covers.layout(m_format);
    std::vector<Field> fields;
    auto add = [&](const QString& champ, const QRectF& twips) {
        // Empty rectangles are skipped, so a missing field shifts every later index and the
        // keyboard never lands on an invisible place.
        if (!twips.isEmpty()) {
            fields.push_back({champ, twipsToPixels(twips).toAlignedRect()});
        }
    };
    if (l.infoShown) {
        std::vector<int> order(kInfoFields);
        for (int i = 0; i < kInfoFields; ++i) {
            order[static_cast<std::size_t>(i)] = i;
        }
        // Down the back, and along a line where two fields share it.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const QRectF& ra = l.fields[static_cast<std::size_t>(a)];
            const QRectF& rb = l.fields[static_cast<std::size_t>(b)];
            // Tops within 60 twips count as one line and are ordered left to right; otherwise the
            // higher one comes first. Example: A at top 1000, left 500 and B at top 1040, left 100
            // give B before A. stable_sort keeps ties in index order.
            return std::abs(ra.top() - rb.top()) > 60 ? ra.top() < rb.top() : ra.left() < rb.left();
        });
        for (const int i : order) {
            // The name is the info field's own index, not its position in the reading order.
            add(QString::number(i), l.fields[static_cast<std::size_t>(i)]);
        }
    }
    // The title is reached through the front title when there is one, otherwise through the spine
    // title.
    add(u"Titre"_s, !l.frontTitle.isEmpty() ? l.frontTitle : l.spineTitle);
    for (std::size_t i = 0; i < 2; ++i) {
        if (l.extraTitleShown[i]) {
            add(i == 0 ? u"TitreSupp1"_s : u"TitreSupp2"_s, l.extraTitles[i]);
        }
    }
    return fields;
}

QString CoverView::fieldName(const QString& champ) const
{
    return champLabel(parseChamp(champ), m_texts);
}

QString CoverView::fieldText(const QString& champ) const
{
    // The editor's CRLF line ends are turned back into plain newlines for the screen reader.
    return texteAEditer(m_covers, parseChamp(champ)).replace(u"\r\n"_s, u"\n"_s);
}

void CoverView::keyPressEvent(QKeyEvent* event)
{
    const std::vector<Field> fields = keyboardFields();
    // With no field selected every key goes to the default handling.
    if (m_focusedField < 0 || m_focusedField >= static_cast<int>(fields.size())) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Field& field = fields[static_cast<std::size_t>(m_focusedField)];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_F2:
        // The activation keys emit the same signal as a left click on the field.
        emit fieldClicked(field.champ);
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // Arrows stop at either end rather than wrapping; only an actual move repaints and
        // announces.
        if (m_focusedField > 0) {
            --m_focusedField;
            announceFocus();
        }
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (m_focusedField + 1 < static_cast<int>(fields.size())) {
            ++m_focusedField;
            announceFocus();
        }
        return;
    case Qt::Key_F10:
        // Only Shift+F10 with no other modifier opens the menu; any other F10 goes to the default
        // handling.
        if (event->modifiers() != Qt::ShiftModifier) {
            break;
        }
        [[fallthrough]];
    case Qt::Key_Menu:
        // Extra titles have no menu, matching the mouse path, which offers one only for info
        // fields and the title.
        if (!field.champ.startsWith(u"TitreSupp"_s)) {
            emit fieldMenuRequested(field.champ, mapToGlobal(field.rect.center()));
        }
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void CoverView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse's menu comes with the button's release; the keyboard's from here.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        return;
    }
    const std::vector<Field> fields = keyboardFields();
    if (m_focusedField >= 0 && m_focusedField < static_cast<int>(fields.size())) {
        const Field& field = fields[static_cast<std::size_t>(m_focusedField)];
        if (!field.champ.startsWith(u"TitreSupp"_s)) {
            emit fieldMenuRequested(field.champ, mapToGlobal(field.rect.center()));
        }
    }
}

void CoverView::focusInEvent(QFocusEvent* event)
{
    const int count = static_cast<int>(keyboardFields().size());
    // Shift+Tab enters on the last field and Tab on the first. Other reasons, such as a click,
    // keep the previous field while it is still in range. With no fields the index becomes -1
    // either way.
    if (event->reason() == Qt::BacktabFocusReason) {
        m_focusedField = count - 1;
    } else if (event->reason() == Qt::TabFocusReason || m_focusedField < 0 || m_focusedField >= count) {
        m_focusedField = count > 0 ? 0 : -1;
    }
    QWidget::focusInEvent(event);
    // Announced after the base handler so the reader sees the view already focused.
    announceFocus();
}

void CoverView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaints so the focus frame disappears, since paintEvent draws it only while the view has
    // focus.
    update();
}

bool CoverView::focusNextPrevChild(bool next)
{
    // Tab walks the fields before it leaves the cover for the next control.
    const int count = static_cast<int>(keyboardFields().size());
    if (hasFocus() && count > 0) {
        const int to = m_focusedField + (next ? 1 : -1);
        // Example: with 5 fields, Tab on field 4 gives to = 5, which is out of range, so Qt's
        // normal chain moves focus out of the view.
        if (to >= 0 && to < count) {
            m_focusedField = to;
            announceFocus();
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void CoverView::announceFocus()
{
    // Repaints first so the frame moves even when no screen reader is running.
    update();
    if (QAccessible::isActive() && m_focusedField >= 0) {
        // focusChild() goes through CoverViewAccessible, which returns the interface of the
        // focused field.
        if (QAccessibleInterface* field = QAccessible::queryAccessibleInterface(this)->focusChild()) {
            QAccessibleEvent focus(field, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }
}

// The first match wins, so the order of the tests decides which part gets an overlapping point.
CoverView::HitResult CoverView::hitTest(QPointF pos) const
{
    // Multiplying converts the view's pixels to the layout's twips.
    const QPointF t = pos * kTwipsPerPixel;
    const CoverLayout l = m_covers.layout(m_format);
    // Extra titles and the second front photo are tested before the disc check, so they respond
    // even outside the disc's circle.
    for (int i = 0; i < 2; ++i) {
        if (l.extraTitleShown[static_cast<std::size_t>(i)] &&
            l.extraTitles[static_cast<std::size_t>(i)].contains(t)) {
            return {Hit::ExtraTitle, i};
        }
    }
    if (l.frontArea2.visible && l.frontArea2.rect.contains(t)) {
        return {Hit::FrontPhoto2, 0};
    }
    // On the disc label, points outside the disc's circle or inside its hole hit nothing.
    if (m_format == CoverFormat::Disc && (!insideDisc(l.front, t) || insideDisc(l.hole, t))) {
        return {};
    }
    if (!l.frontTitle.isEmpty() && l.frontTitle.contains(t)) {
        return {Hit::Title, 0};
    }
    // The front photo counts only where its area also lies within the front panel.
    if (l.frontArea.visible && l.frontArea.rect.contains(t) && l.front.contains(t)) {
        return {Hit::FrontPhoto, 0};
    }
    if (l.backArea2.visible && l.backArea2.rect.contains(t)) {
        return {Hit::BackPhoto2, 0};
    }
    if (l.backArea.visible && l.backArea.rect.contains(t)) {
        return {Hit::BackPhoto, 0};
    }
    if (l.infoShown) {
        for (int i = 0; i < kInfoFields; ++i) {
            if (l.fields[static_cast<std::size_t>(i)].contains(t)) {
                return {Hit::Field, i};
            }
        }
    }
    const bool twoStrips = m_format == CoverFormat::VCD || m_format == CoverFormat::CD;
    // VCD and CD test their two spine strips only while the strips are shown; the other formats
    // always test their spine title.
    const bool strips = !twoStrips || l.stripsShown;
    if (strips && (l.spineTitle.contains(t) || (twoStrips && l.spineTitle2.contains(t)))) {
        return {Hit::Title, 0};
    }
    return {};
}

void CoverView::mouseReleaseEvent(QMouseEvent* event)
{
    const HitResult hit = hitTest(event->position());
    // The field name is worked out before the button check so the right-click path can use it too.
    QString champ;
    switch (hit.hit) {
    case Hit::Field:
        champ = QString::number(hit.index);
        break;
    case Hit::Title:
        champ = u"Titre"_s;
        break;
    case Hit::ExtraTitle:
        champ = hit.index == 0 ? u"TitreSupp1"_s : u"TitreSupp2"_s;
        break;
    default:
        break;
    }
    if (event->button() == Qt::RightButton) {
        // Right-click opens a menu only for info fields and the title; photos and extra titles do
        // nothing.
        if (hit.hit == Hit::Field || hit.hit == Hit::Title) {
            emit fieldMenuRequested(champ, event->globalPosition().toPoint());
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    using Slot = CoverEditor::PhotoSlot;
    switch (hit.hit) {
    case Hit::FrontPhoto:
        // A left click on a photo frame asks CoverEditor to load a new photo into that slot.
        m_covers.chargerNouvellePhoto(m_prompts, Slot::Front);
        break;
    case Hit::FrontPhoto2:
        m_covers.chargerNouvellePhoto(m_prompts, Slot::Front2);
        break;
    case Hit::BackPhoto:
        m_covers.chargerNouvellePhoto(m_prompts, Slot::Back);
        break;
    case Hit::BackPhoto2:
        m_covers.chargerNouvellePhoto(m_prompts, Slot::Back2);
        break;
    case Hit::Field:
    case Hit::Title:
    case Hit::ExtraTitle:
        emit fieldClicked(champ);
        break;
    case Hit::None:
        break;
    }
}

bool CoverView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip) {
        // Anything other than a tool-tip request goes to the normal handling.
        return QWidget::event(event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const HitResult hit = hitTest(help->pos());
    const CoverState& s = m_covers.document().state();
    // Only the VHS front and the backs of VHS and VCD keep a photo path; the others always invite a click.
    QString path;
    if (hit.hit == Hit::FrontPhoto && m_format == CoverFormat::VHS) {
        path = s.frontPhoto;
    } else if (hit.hit == Hit::BackPhoto && m_format != CoverFormat::DVD && m_format != CoverFormat::BluRay) {
        path = s.backPhoto;
    }
    if (hit.hit == Hit::FrontPhoto || hit.hit == Hit::BackPhoto) {
        // A picture that is there but cannot be read says so instead of leaving an empty frame.
        const QString& shown = hit.hit == Hit::FrontPhoto ? s.frontFor(m_format) : s.backShown;
        const QString& problem = m_covers.pictures().get(shown).problem;
        // A read problem takes precedence, then the standard invitation when no path is known,
        // then the path itself.
        QString tip = !problem.isEmpty() ? m_texts.extra(i18n::Extra::PictureNotRead).arg(shown, problem)
                      : path.isEmpty()   ? m_texts.toolTip(0)
                                         : path;
        // A note is asked for only when a callback is set and a picture name is known.
        const QString note = m_photoNote && !shown.isEmpty() ? m_photoNote(shown) : QString();
        if (!note.isEmpty()) {
            tip += u'\n' + note;
        }
        QToolTip::showText(help->globalPos(), tip, this);
    } else {
        // Anywhere else on the cover: how to load a film and edit a field, a line each.
        QStringList lines = hint().split(u'\u00b7');
        for (QString& line : lines) {
            line = line.trimmed();
        }
        QToolTip::showText(help->globalPos(), lines.join(u'\n'), this);
    }
    // Returning true marks the request handled, so no default tool tip is shown.
    return true;
}

namespace {

QString droppedFile(const QMimeData* mime)
{
    // Only a single local file is taken; anything else gives an empty name, which dropKind treats
    // as nothing to drop.
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile()) {
        return {};
    }
    return mime->urls().first().toLocalFile();
}

}  // namespace

CoverView::DropKind CoverView::dropKind(QPointF pos, const QString& file, Hit* photoHit) const
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile()) {
        return DropKind::None;
    }
    // The .film suffix is tested before the image check and before any hit test, so a film file is
    // taken anywhere on the cover.
    if (info.suffix().compare(u"film"_s, Qt::CaseInsensitive) == 0) {
        return DropKind::Film;
    }
    // QImageReader recognises an image by reading the file, so a picture with a misleading suffix
    // is still accepted.
    if (QImageReader::imageFormat(file).isEmpty()) {
        return DropKind::None;
    }
    const Hit hit = hitTest(pos).hit;
    if (hit != Hit::FrontPhoto && hit != Hit::FrontPhoto2 && hit != Hit::BackPhoto &&
        hit != Hit::BackPhoto2) {
        return DropKind::None;
    }
    // The hit is reported only when the caller passes a place for it; dragMoveEvent passes
    // nullptr.
    if (photoHit) {
        *photoHit = hit;
    }
    return DropKind::Photo;
}

void CoverView::dragEnterEvent(QDragEnterEvent* event)
{
    // Over the cover a film file is welcome anywhere, a picture only over a frame (checked as it
    // moves); anything else is the window's.
    const QString file = droppedFile(event->mimeData());
    const QFileInfo info(file);
    if (!file.isEmpty() && info.isFile() &&
        (info.suffix().compare(u"film"_s, Qt::CaseInsensitive) == 0 ||
         !QImageReader::imageFormat(file).isEmpty())) {
        // Any picture is accepted on entry; dragMoveEvent then accepts or refuses it at each
        // position.
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CoverView::dragMoveEvent(QDragMoveEvent* event)
{
    // Checked again at every move, because a picture is allowed only while it is over a photo
    // frame.
    if (dropKind(event->position(), droppedFile(event->mimeData()), nullptr) != DropKind::None) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void CoverView::dropEvent(QDropEvent* event)
{
    const QString file = droppedFile(event->mimeData());
    Hit hit = Hit::None;
    using Slot = CoverEditor::PhotoSlot;
    switch (dropKind(event->position(), file, &hit)) {
    case DropKind::None:
        event->ignore();
        return;
    case DropKind::Film:
        event->acceptProposedAction();
        emit filmDropped(file);
        return;
    case DropKind::Photo:
        event->acceptProposedAction();
        break;
    }
    // A Photo drop always comes with one of the four photo hits, so the final branch is reached
    // only for BackPhoto2.
    const Slot slot = hit == Hit::FrontPhoto    ? Slot::Front
                      : hit == Hit::FrontPhoto2 ? Slot::Front2
                      : hit == Hit::BackPhoto   ? Slot::Back
                                                : Slot::Back2;
    if (m_covers.usePhoto(m_prompts, slot, file)) {
        // Repaints only when CoverEditor reports that the photo was used.
        update();
    }
}

}  // namespace pochetto
