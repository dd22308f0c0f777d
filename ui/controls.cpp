/*
 * Gives the shared widgets their behaviour. OptionGroup turns a set of checkable buttons into a
 * single choice: a user's click unchecks the others, and a click that would uncheck the selected
 * button is undone. Once the group is made one tab stop, an event filter on its buttons turns
 * arrow keys into clicks on the neighbouring visible, enabled button. LineReader widgets under one
 * parent pass the focus among the shown ones by key, and can put a heading before their accessible
 * name until the focus leaves. GraphicalButton paints its checked state as a sunken, darker face,
 * ValueLabel raises accessibility events when its text changes, and the remaining functions are
 * factory, sizing and tab-order helpers plus the three pictures a Drawing paints by kind.
 */
#include "ui/controls.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

#include "ui/services.h"

namespace sueldara::ui {

OptionGroup::OptionGroup(QObject* parent) : QObject(parent) {}

void OptionGroup::add(QPushButton* button) {
    // The index is taken before push_back, so it is the button's position in buttons_. The lambda
    // keeps that number, so the group relies on buttons being added only at the end and never
    // removed.
    const int index = count();
    buttons_.push_back(button);
    button->setCheckable(true);
    connect(button, &QAbstractButton::clicked, this, [this, index](bool checked) { userClicked(index, checked); });
}

int OptionGroup::selectedIndex() const {
    // Returns the first checked button found, or -1 when none is checked.
    for (int i = 0; i < count(); ++i) {
        if (buttons_[static_cast<std::size_t>(i)]->isChecked()) return i;
    }
    return -1;
}

bool OptionGroup::isSelected(int index) const { return button(index)->isChecked(); }

void OptionGroup::deselect(int index) { button(index)->setChecked(false); }

void OptionGroup::deselectAll() {
    for (QPushButton* b : buttons_) b->setChecked(false);
}

void OptionGroup::makeOneTabStop() {
    oneTabStop_ = true;
    for (QPushButton* b : buttons_) {
        // The filter handles the arrow keys in eventFilter, and toggled keeps the focus policies
        // current whenever the selection changes.
        b->installEventFilter(this);
        connect(b, &QAbstractButton::toggled, this, &OptionGroup::updateTabStop);
    }
    // Called once now because no toggle has happened yet to set the policies.
    updateTabStop();
}

QPushButton* OptionGroup::tabStop() const {
    const int selected = selectedIndex();
    // With no buttons there is no stop (nullptr); with none selected, selectedIndex's -1 maps to
    // button 0.
    return buttons_.empty() ? nullptr : button(selected < 0 ? 0 : selected);
}

void OptionGroup::updateTabStop() {
    // The other options keep the click focus: the mouse still reaches them.
    QPushButton* stop = tabStop();
    // Only the stop keeps Tab focus, so Tab enters and leaves the group in one step.
    for (QPushButton* b : buttons_) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad's, such as Shift+Down, leaves the key to the button
    // itself. Keypad arrows carry KeypadModifier and so still count.
    if (key->modifiers() & ~Qt::KeypadModifier) return false;
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    default: return false;
    }
    const auto at = std::find(buttons_.begin(), buttons_.end(), watched);
    if (at == buttons_.end()) return false;
    // From the last option Down goes round to the first, as in every radio group.
    const int n = count();
    int index = static_cast<int>(at - buttons_.begin());
    // Adding n keeps the left operand non-negative. With n = 3, Up from index 0 gives (0 - 1 + 3)
    // % 3 = 2, and Down from 2 gives 0. Hidden or disabled buttons are skipped, and after n tries
    // the loop is back at the starting button.
    for (int tried = 0; tried < n; ++tried) {
        index = (index + step + n) % n;
        QPushButton* next = button(index);
        if (!next->isVisible() || !next->isEnabled()) continue;
        // Selected first, so that the option the focus reaches already says
        // what choosing it did.
        next->click();
        next->setFocus(Qt::TabFocusReason);
        break;
    }
    // The arrow key is consumed even when no other option could take it.
    return true;
}

void OptionGroup::userClicked(int index, bool checked) {
    // A click on a checkable button toggles it first, so an unchecked result means the selected
    // button was clicked. Re-checking it here emits nothing.
    if (!checked) {
        // The click toggled the selected option off; an option stays selected
        // until another one of its group is chosen.
        button(index)->setChecked(true);
        return;
    }
    // deselect uses setChecked, which does not emit clicked, so this loop does not re-enter
    // userClicked.
    for (int i = 0; i < count(); ++i) {
        if (i != index) deselect(i);
    }
    emit optionChosen(index);
}

void ClickableLineEdit::mousePressEvent(QMouseEvent* event) {
    // Only a left-button press is remembered, so the release can tell whether it ends a click that
    // began here.
    pressed_ = event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
}

void ClickableLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A release outside the box, as at the end of a drag, is not a click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked();
}

namespace {

class SelectOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // Mouse and popup focus are left alone, so a click places the cursor. Every other
            // reason selects the whole text.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
                static_cast<QLineEdit*>(watched)->selectAll();
        }
        // Returning false lets the line edit still handle the focus event itself.
        return false;
    }
};

}  // namespace

// The filter is parented to the box and is deleted with it.
void selectAllOnKeyboardFocus(QLineEdit* box) { box->installEventFilter(new SelectOnFocus(box)); }

// While selected the button is drawn sunk in: its own colour made clearly
// darker, a two-pixel inset border (shadow above and left, light below and
// right) and the caption moved one pixel down and right. Not selected, it
// keeps the style's raised look.
void GraphicalButton::paintEvent(QPaintEvent* event) {
    // Unchecked or uncheckable buttons keep the style's own drawing.
    if (!isCheckable() || !isChecked()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter p(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor face = palette().color(group, QPalette::Button);
    const QRect r = rect();
    p.fillRect(r, pressedFace(face));

    // darker(300) divides the colour's brightness by 3: a face of brightness 240 gives 80 for the
    // outer shadow, and darker(190) gives about 126 for the inner.
    const QColor outerShadow = face.darker(300);
    const QColor innerShadow = face.darker(190);
    const QColor outerLight = face.lighter(115);
    const QColor innerLight = face.darker(115);
    auto edge = [&p](const QColor& colour, int x1, int y1, int x2, int y2) {
        p.setPen(colour);
        p.drawLine(x1, y1, x2, y2);
    };
    // QRect's right() and bottom() are the last pixel column and row (width − 1), so the edges
    // fall inside the button.
    const int left = r.left(), top = r.top(), right = r.right(), bottom = r.bottom();
    edge(outerShadow, left, top, right, top);
    edge(outerShadow, left, top, left, bottom);
    edge(innerShadow, left + 1, top + 1, right - 1, top + 1);
    edge(innerShadow, left + 1, top + 1, left + 1, bottom - 1);
    edge(outerLight, left, bottom, right, bottom);
    edge(outerLight, right, top, right, bottom);
    edge(innerLight, left + 1, bottom - 1, right - 1, bottom - 1);
    edge(innerLight, right - 1, top + 1, right - 1, bottom - 1);

    p.setFont(font());
    p.setPen(palette().color(group, QPalette::ButtonText));
    // For a 100×30 button the area runs from (3,3) to (97,27) before the one-pixel shift, and from
    // (4,4) to (98,28) after it.
    const QRect textArea = r.adjusted(3, 3, -2, -2).translated(1, 1);
    p.drawText(textArea, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(4, 4, -4, -4);
        // The style is given the sunken face as background to draw the focus frame against.
        focus.backgroundColor = pressedFace(face);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

// The brightness is divided by 1.4.
QColor pressedFace(const QColor& face) { return face.darker(140); }

namespace {

// The caption is set once the button is whole: a screen reader that asks about
// it while it is being built would otherwise be given a plain push button.
QPushButton* setUpGraphicalButton(GraphicalButton* button, const char* name, const QString& caption, bool checkable) {
    button->setText(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    // The accessible name is set explicitly to the caption.
    button->setAccessibleName(caption);
    // The button does not become the dialog's default button when it gets the focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

QPushButton* makeGraphicalButton(QWidget* parent, const char* name, const QString& caption, bool checkable) {
    return setUpGraphicalButton(new GraphicalButton(parent), name, caption, checkable);
}

QPushButton* makeOptionButton(QWidget* parent, const char* name, const QString& caption) {
    return setUpGraphicalButton(new OptionButton(parent), name, caption, true);
}

void ValueLabel::setValue(const QString& value) {
    // An unchanged text raises no accessibility events.
    if (value == text()) return;
    const QString old = text();
    setText(value);
    // The value is the label's text interface (a label has no value
    // interface, which a value event would need).
    QAccessibleTextUpdateEvent event(this, 0, old, value);
    QAccessible::updateAccessibility(&event);
    if (readsCaptionWithValue_) {
        // With the flag on, the name read by assistive technology includes the value, so it is
        // told the name changed too.
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

void hideFromAssistiveTechnology(QWidget* widget) { widget->setProperty("sueldaraReadByItsValue", true); }

bool hiddenFromAssistiveTechnology(const QWidget* widget) {
    // Reads back the marker property that hideFromAssistiveTechnology sets; widgets never marked
    // read false.
    return widget->property("sueldaraReadByItsValue").toBool();
}

LineReader::LineReader(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Clicks and the mouse's context menu reach the cells beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LineReader::moveTo(bool forward, bool toEnd) {
    // The lines of one table are siblings of one class, in creation order.
    std::vector<LineReader*> lines;
    // QObject::children() keeps creation order, and hidden lines are skipped.
    for (QObject* o : parentWidget()->children()) {
        if (auto* line = qobject_cast<LineReader*>(o); line && !line->isHidden()) lines.push_back(line);
    }
    const auto self = std::find(lines.begin(), lines.end(), this);
    // A hidden line is not in the list, so it moves nowhere.
    if (lines.empty() || self == lines.end()) return;
    LineReader* target = this;
    // Without toEnd, Up on the first line or Down on the last leaves target as this, and nothing
    // happens.
    if (toEnd)
        target = forward ? lines.back() : lines.front();
    else if (forward && self + 1 != lines.end())
        target = *(self + 1);
    else if (!forward && self != lines.begin())
        target = *(self - 1);
    if (target == this) return;
    target->setFocus(Qt::TabFocusReason);
    forgetHeading();
}

void LineReader::readHeadingOnce(const QString& heading) {
    // A name given since the last heading is the line's own.
    if (headed_.isEmpty() || accessibleName() != headed_) ownName_ = accessibleName();
    headed_ = heading + QStringLiteral(". ") + ownName_;
    setAccessibleName(headed_);
}

void LineReader::forgetHeading() {
    if (headed_.isEmpty()) return;
    // The own name is restored only if nothing has renamed the line since the heading was added.
    if (accessibleName() == headed_) setAccessibleName(ownName_);
    headed_.clear();
    ownName_.clear();
}

void LineReader::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down: moveTo(true, false); return;
    case Qt::Key_Up: moveTo(false, false); return;
    case Qt::Key_Home: moveTo(false, true); return;
    case Qt::Key_End: moveTo(true, true); return;
    case Qt::Key_F10:
        // Only Shift+F10 asks for the menu; plain F10 goes on to QWidget.
        if (event->modifiers() & Qt::ShiftModifier) {
            emit menuRequested(this);
            return;
        }
        break;
    case Qt::Key_Menu: emit menuRequested(this); return;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void LineReader::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted so that the event does not go on to the parent.
    event->accept();
    emit menuRequested(this);
}

void LineReader::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // Only Tab and Backtab count as keyboard focus. Focus given by the program, by the arrow keys
    // in moveTo or by activating the window emits nothing.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) emit focusedByKeyboard(this);
}

void LineReader::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Leaving the line drops the heading added by readHeadingOnce.
    forgetHeading();
}

LineList::LineList(QWidget* parent) : QWidget(parent) {
    // The list covers the table yet never takes clicks or focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

std::vector<LineReader*> LineList::shownLines() const {
    std::vector<LineReader*> lines;
    for (QObject* o : children()) {
        if (auto* line = qobject_cast<LineReader*>(o); line && !line->isHidden()) lines.push_back(line);
    }
    return lines;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    // The accessible name is the initial text; a later setText does not change it.
    label->setAccessibleName(text);
    return label;
}

namespace {

template <typename Label>
Label* setUpPlainLabel(Label* label, const QString& name, const QFont& font, Qt::Alignment align) {
    label->setObjectName(name);
    label->setFont(font);
    // AlignTop is added to the alignment passed in.
    label->setAlignment(align | Qt::AlignTop);
    // Plain text format, so markup characters are shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    return label;
}

}  // namespace

QLabel* makePlainLabel(QWidget* parent, const QString& name, const QFont& font, Qt::Alignment align,
                       const QString& text) {
    return setUpPlainLabel(new QLabel(text, parent), name, font, align);
}

ValueLabel* makePlainValueLabel(QWidget* parent, const QString& name, const QFont& font, Qt::Alignment align) {
    return setUpPlainLabel(new ValueLabel(parent), name, font, align);
}

ValueLabel* makeValueLabel(QWidget* parent, const char* name, Qt::Alignment alignment) {
    auto* label = new ValueLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment);
    return label;
}

void showBoxWhileTicked(QAbstractButton* check, QLineEdit* box, QWidget* caption) {
    // Connected to clicked rather than toggled, so setChecked from code does not show, hide or
    // reset the box. The connection is dropped when the box is destroyed.
    QObject::connect(check, &QAbstractButton::clicked, box, [check, box, caption] {
        if (check->isChecked()) {
            if (caption) caption->show();
            box->show();
        } else {
            box->hide();
            if (caption) caption->hide();
            box->setText(QStringLiteral("0"));
        }
    });
}

void fitHeightToText(QLabel* label) {
    label->setWordWrap(true);
    // heightForWidth gives -1 for a label that cannot wrap, so the height is changed only on a
    // positive answer.
    const int height = label->heightForWidth(label->width());
    if (height > 0) label->resize(label->width(), height);
}

void fitSizeToText(QLabel* label) {
    label->setWordWrap(false);
    const QSize hint = label->sizeHint();
    // The size is at least 1 pixel wide and one font line high, so an empty label does not
    // collapse.
    label->resize(std::max(hint.width(), 1), std::max(hint.height(), label->fontMetrics().height()));
}

void applyTabOrder(std::vector<std::pair<int, QWidget*>> order) {
    // stable_sort keeps widgets with equal indexes in the order given.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QWidget* previous = nullptr;
    for (const auto& [index, widget] : order) {
        // Widgets without Tab focus are skipped, and the chain joins across them: (1,A),
        // (2,label), (3,B) gives A → B.
        if (!(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

Drawing::Drawing(QWidget* parent, const char* name, Kind kind) : QWidget(parent), kind_(kind) {
    setObjectName(QString::fromLatin1(name));
    // The widget promises to paint its whole area; each painter below fills the rect first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {

// A desk calculator beside a pay slip.
void paintCalculator(QPainter& p, const QRect& r) {
    p.fillRect(r, rgb("#80FFFF"));
    // Every shape is placed as a fraction of the widget's size, so the pictures scale with it.
    const double w = r.width(), h = r.height();
    // The slip.
    QRectF slip(w * 0.52, h * 0.10, w * 0.40, h * 0.78);
    p.setPen(QPen(rgb("#000080"), 1));
    p.setBrush(Qt::white);
    p.drawRect(slip);
    p.setPen(QPen(rgb("#0000C0"), 1));
    for (int i = 0; i < 9; ++i) {
        const double y = slip.top() + slip.height() * (0.14 + 0.09 * i);
        p.drawLine(QPointF(slip.left() + 6, y), QPointF(slip.right() - (i % 3 == 2 ? 24 : 6), y));
    }
    p.setPen(QPen(rgb("#C04000"), 2));
    p.drawLine(QPointF(slip.left() + 6, slip.bottom() - 10), QPointF(slip.right() - 6, slip.bottom() - 10));
    // The calculator.
    QRectF body(w * 0.08, h * 0.16, w * 0.38, h * 0.72);
    p.setPen(QPen(rgb("#000080"), 2));
    p.setBrush(rgb("#FF8000"));
    p.drawRoundedRect(body, 8, 8);
    QRectF display(body.left() + 8, body.top() + 8, body.width() - 16, body.height() * 0.2);
    p.setBrush(rgb("#C0FFC0"));
    p.drawRect(display);
    p.setPen(rgb("#000080"));
    p.setFont(arialFont(9, true));
    p.drawText(display.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("$ 1234,5"));
    const double keyTop = display.bottom() + 8;
    // Four keys per row share the body's width minus 8-pixel margins and three 6-pixel gaps: a
    // body 76 pixels wide gives (76 − 16 − 18) / 4 = 10.5 per key.
    const double keyW = (body.width() - 16 - 3 * 6) / 4;
    const double keyH = (body.bottom() - 8 - keyTop - 3 * 6) / 4;
    p.setBrush(rgb("#FFFFFF"));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            QRectF key(body.left() + 8 + col * (keyW + 6), keyTop + row * (keyH + 6), keyW, keyH);
            // The last column of keys is green, the rest white.
            p.setBrush(col == 3 ? rgb("#00FF00") : rgb("#FFFFFF"));
            p.drawRoundedRect(key, 3, 3);
        }
    }
}

// A white band with the program's name on the union's blue.
void paintBanner(QPainter& p, const QRect& r) {
    p.fillRect(r, rgb("#000080"));
    QRect inner = r.adjusted(6, 6, -6, -6);
    p.fillRect(inner, Qt::white);
    p.setPen(rgb("#C04000"));
    p.setFont(arialFont(20, true));
    // The name fills the upper two thirds of the white band, and the subtitle starts 6 pixels
    // above its last third.
    p.drawText(inner.adjusted(0, 0, 0, -inner.height() / 3), Qt::AlignCenter, QStringLiteral("Sueldara"));
    p.setPen(rgb("#000080"));
    p.setFont(arialFont(8.25, true));
    p.drawText(inner.adjusted(0, inner.height() * 2 / 3 - 6, 0, 0), Qt::AlignCenter,
               QString::fromUtf8("Haberes docentes"));
}

// A receipt page with its columns and a stamp.
void paintReceiptSheet(QPainter& p, const QRect& r) {
    p.fillRect(r, rgb("#FFC080"));
    const double w = r.width(), h = r.height();
    QRectF page(w * 0.05, h * 0.08, w * 0.62, h * 0.84);
    p.setPen(QPen(rgb("#000080"), 1));
    p.setBrush(rgb("#C0FFC0"));
    p.drawRect(page);
    // The vertical column lines sit at these fractions of the page's width.
    const double cols[] = {0.12, 0.24, 0.62, 0.81};
    for (double c : cols) {
        const double x = page.left() + page.width() * c;
        p.drawLine(QPointF(x, page.top() + 14), QPointF(x, page.bottom() - 8));
    }
    for (int i = 0; i < 8; ++i) {
        // Eight rows share the page's height below a 14-pixel top, less 22 pixels.
        const double y = page.top() + 14 + i * (page.height() - 22) / 8;
        p.drawLine(QPointF(page.left() + 4, y), QPointF(page.right() - 4, y));
    }
    QRectF stamp(w * 0.72, h * 0.22, w * 0.24, h * 0.56);
    p.setPen(QPen(rgb("#00C000"), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(stamp);
    p.setFont(arialFont(10, true));
    p.setPen(rgb("#008000"));
    p.drawText(stamp, Qt::AlignCenter, QStringLiteral("$"));
}

}  // namespace

void Drawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The switch names all three kinds, so each kind has its picture.
    switch (kind_) {
    case Kind::calculator: paintCalculator(p, rect()); break;
    case Kind::banner: paintBanner(p, rect()); break;
    case Kind::receiptSheet: paintReceiptSheet(p, rect()); break;
    }
}

}  // namespace sueldara::ui
