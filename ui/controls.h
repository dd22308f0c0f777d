#pragma once
// Building blocks shared by the windows: option groups of pressed-in buttons
// that allow "none selected", graphical buttons and options, a text box that
// reports mouse clicks, labels that size themselves or show a captioned value,
// the per-line reading elements of a table, the box shown while its check box
// is ticked, the tab order chain, the decorative drawings and the text helpers
// qs and u8. (Colours and sizes are the window services of services.h.)

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include <string_view>
#include <utility>
#include <vector>

namespace sueldara::ui {

// A group of checkable buttons of which at most one is selected. Only the
// user's own click selects (and raises optionChosen); a click on the selected
// button leaves it selected and raises nothing. deselectAll and deselect come
// from code and raise nothing.
// Once makeOneTabStop has been called the group is one stop of the keyboard
// focus order, as radio groups are: Tab reaches the selected option (the
// first when none is), and the arrow keys move to the next or previous option
// and select it, as the user's click does.
class OptionGroup : public QObject {
    Q_OBJECT

public:
    explicit OptionGroup(QObject* parent = nullptr);

    void add(QPushButton* button);
    int selectedIndex() const;  // -1 when none
    bool isSelected(int index) const;
    QPushButton* button(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(buttons_.size()); }

    void deselect(int index);
    void deselectAll();

    // Call after the focus order has been chained.
    void makeOneTabStop();
    // The option Tab reaches: the selected one, or the first.
    QPushButton* tabStop() const;

signals:
    void optionChosen(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void userClicked(int index, bool checked);
    void updateTabStop();

    bool oneTabStop_ = false;

    std::vector<QPushButton*> buttons_;
};

// A text box whose mouse click (press and release inside it) is an event.
class ClickableLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A number box whose whole text is selected when the keyboard focus comes to
// it (Tab, the window opening or activating, the program placing it), so
// that typed digits replace the "0" rather than add to it. A mouse click
// still places the cursor where it lands.
void selectAllOnKeyboardFocus(QLineEdit* box);

// A check box that a click anywhere on it toggles, caption and blank area
// included, not only on its box and text.
// To assistive technology it is a check box of that whole area, whose
// "Press" and "Toggle" act as a click.
class WholeCheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A push button drawn pressed in while it is selected or ticked: sunk in, in a
// darker shade (pressedFace) of its own colour. To assistive technology it is
// a button, or a check box when it can be ticked; "Press" and "Toggle" act as
// a click.
class GraphicalButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A graphical option button: one of a group of which only one is selected,
// a radio button to assistive technology.
class OptionButton : public GraphicalButton {
    Q_OBJECT

public:
    using GraphicalButton::GraphicalButton;
};

QPushButton* makeGraphicalButton(QWidget* parent, const char* name, const QString& caption, bool checkable);
QPushButton* makeOptionButton(QWidget* parent, const char* name, const QString& caption);

// A label that shows a value beside its caption: assistive technology reads
// the caption (its accessible name) and the value (its text).
// With readsCaptionWithValue its accessible name is "caption: value", for a
// value whose caption is a label of its own that assistive technology is not
// given (see hideFromAssistiveTechnology).
class ValueLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // Sets the shown value and tells assistive technology it changed.
    void setValue(const QString& value);

    void setReadsCaptionWithValue(bool on) { readsCaptionWithValue_ = on; }
    bool readsCaptionWithValue() const { return readsCaptionWithValue_; }

private:
    bool readsCaptionWithValue_ = false;
};

// A caption whose value label reads it: a screen reader's review of the
// window then says the caption once, with its value. (The window's own
// accessible interface leaves such captions out of its children.)
void hideFromAssistiveTechnology(QWidget* widget);
bool hiddenFromAssistiveTechnology(const QWidget* widget);

// An element drawn by nothing that stands for one line of a table whose cells
// are separate labels: it takes the keyboard focus and its accessible name
// reads the whole line. Up and Down move to the neighbouring line shown, Home
// and End to the first and last; the Menu key and Shift+F10 ask for the
// line's context menu.
class LineReader : public QWidget {
    Q_OBJECT

public:
    explicit LineReader(QWidget* parent);

    // The next reading of the line begins with the heading; once the focus
    // leaves the line it reads its own name again.
    void readHeadingOnce(const QString& heading);

signals:
    void menuRequested(LineReader* line);
    void focusedByKeyboard(LineReader* line);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    void moveTo(bool forward, bool toEnd);
    void forgetHeading();

    QString headed_;   // the name with the heading, while it has one
    QString ownName_;  // and without
};

// The parent of one table's line readers, over the whole table and drawing
// nothing: to assistive technology it is a list whose items are the lines
// shown, so that each line's place is its place among them ("3 of 14").
class LineList : public QWidget {
    Q_OBJECT

public:
    explicit LineList(QWidget* parent);
    // The line readers shown, in their order.
    std::vector<LineReader*> shownLines() const;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// The element announce() shows: a notification to assistive technology,
// drawn by nothing.
class Announcement : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {}
};

QColor pressedFace(const QColor& face);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment);
// A plain-text label in the font, top-aligned, without margin or indent.
QLabel* makePlainLabel(QWidget* parent, const QString& name, const QFont& font, Qt::Alignment align,
                       const QString& text = {});
// A value label of makePlainLabel's kind.
ValueLabel* makePlainValueLabel(QWidget* parent, const QString& name, const QFont& font, Qt::Alignment align);
// An empty value label; its accessible name is set to its caption.
ValueLabel* makeValueLabel(QWidget* parent, const char* name, Qt::Alignment alignment);

// The box shows while its check box is ticked (with its caption, when it has
// one); unticking hides both and sets the box to "0". Runs on the user's
// ticking only, as the check box's click does.
void showBoxWhileTicked(QAbstractButton* check, QLineEdit* box, QWidget* caption = nullptr);

// A label with word wrap whose height follows its text at its fixed width.
void fitHeightToText(QLabel* label);
// A label without word wrap sized to its text.
void fitSizeToText(QLabel* label);

// Chains the keyboard focus order by tab index; widgets that take no focus
// (labels, frames, pictures) are left out.
void applyTabOrder(std::vector<std::pair<int, QWidget*>> order);

// The decorative pictures, painted in code.
class Drawing : public QWidget {
    Q_OBJECT

public:
    enum class Kind { calculator, banner, receiptSheet };
    Drawing(QWidget* parent, const char* name, Kind kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

// Text of the engine's UTF-8 strings.
inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
// Text of a UTF-8 literal.
inline QString u8(const char* text) { return QString::fromUtf8(text); }


}  // namespace sueldara::ui
