#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <vector>

#include "ui/controls.h"

namespace sueldara::ui {

namespace {

// A button of the program: its role by what it stands for, its checked state,
// and "Press" and "Toggle" that both do what the user's click does, at once
// and exactly once (Qt's own "Toggle" only flips the state, without the
// click's operation).
class ButtonAccessible : public QAccessibleWidget {
public:
    enum class Kind { button, option };
    ButtonAccessible(QAbstractButton* button, Kind kind) : QAccessibleWidget(button, QAccessible::Button), kind_(kind) {}

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    // Asked each time: a button may become checkable after it was first seen.
    QAccessible::Role role() const override {
        if (kind_ == Kind::option) return QAccessible::RadioButton;
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = widget()->accessibleName();
            if (name.isEmpty()) name = button()->text();
            return name.remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        QAbstractButton* b = button();
        if (b->isCheckable()) {
            s.checkable = true;
            s.checked = b->isChecked();
        }
        if (b->isDown()) s.pressed = true;
        if (auto* push = qobject_cast<QPushButton*>(b); push && push->isDefault()) s.defaultButton = true;
        return s;
    }

    // An option is not labelled by the frame of its group: a screen reader
    // would say the group's caption again on each option. The group is its
    // parent, a grouping named by that caption, said once as the focus enters.
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto all = QAccessibleWidget::relations(match);
        if (kind_ != Kind::option) return all;
        auto* frame = qobject_cast<QGroupBox*>(widget()->parentWidget());
        if (!frame) return all;
        all.removeIf([frame](const auto& r) { return r.first && r.first->object() == frame; });
        return all;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (widget()->isEnabled()) {
            names << pressAction();
            if (button()->isCheckable()) names << toggleAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == pressAction() || action == toggleAction()) {
            QAbstractButton* b = button();
            if (b->isEnabled() && b->isVisible()) b->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() || action == toggleAction()) return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Kind kind_;
};

// A label that shows a value under or beside its caption: the caption is its
// name, the value its text (the Value text and the text interface), so that a
// screen reader says both.
class ValueLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ValueLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel* label() const { return static_cast<QLabel*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return label()->text();
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            if (name.isEmpty()) return label()->text();
            auto* value = qobject_cast<ValueLabel*>(widget());
            if (value && value->readsCaptionWithValue() && !value->text().isEmpty())
                return name + QStringLiteral(": ") + value->text();
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    // The text interface: the value, nothing selected, the caret at its start.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString value = label()->text();
        if (end < 0 || end > value.size()) end = static_cast<int>(value.size());
        if (start < 0) start = 0;
        if (start >= end) return {};
        return value.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(label()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }
};

// The widgets a window or a list gives assistive technology as its children,
// in the order of Qt's own: child widgets that are not windows, popup menus
// or focus frames.
std::vector<QWidget*> childWidgets(const QWidget* parent) {
    std::vector<QWidget*> kids;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || qobject_cast<QMenu*>(w) || qobject_cast<QFocusFrame*>(w)) continue;
        kids.push_back(w);
    }
    return kids;
}

// A widget whose children assistive technology gets are only some of its
// child widgets.
class ChosenChildrenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(kids().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> all = kids();
        if (index < 0 || index >= static_cast<int>(all.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(all[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> all = kids();
        const auto at = std::find(all.begin(), all.end(), child->object());
        return at == all.end() ? -1 : static_cast<int>(at - all.begin());
    }

protected:
    virtual std::vector<QWidget*> kids() const = 0;
};

// A main window: its children without the captions that their value labels
// read.
class WindowAccessible : public ChosenChildrenAccessible {
public:
    explicit WindowAccessible(QWidget* window) : ChosenChildrenAccessible(window, QAccessible::Window) {}

protected:
    std::vector<QWidget*> kids() const override {
        std::vector<QWidget*> all = childWidgets(widget());
        std::erase_if(all, [](QWidget* w) { return hiddenFromAssistiveTechnology(w); });
        return all;
    }
};

// The receipt's lines and totals: a list of the ones shown.
class LineListAccessible : public ChosenChildrenAccessible {
public:
    explicit LineListAccessible(LineList* list) : ChosenChildrenAccessible(list, QAccessible::List) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return QStringLiteral("Recibo");
        return QAccessibleWidget::text(t);
    }

protected:
    std::vector<QWidget*> kids() const override {
        const std::vector<LineReader*> lines = static_cast<const LineList*>(widget())->shownLines();
        return {lines.begin(), lines.end()};
    }
};

QAccessibleInterface* programInterfaces(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    using Kind = ButtonAccessible::Kind;
    if (key == QLatin1String("sueldara::ui::OptionButton"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(widget), Kind::option);
    // A graphical check box is a check box drawn as a button.
    if (key == QLatin1String("sueldara::ui::GraphicalButton") || key == QLatin1String("sueldara::ui::WholeCheckBox"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(widget), Kind::button);
    if (key == QLatin1String("sueldara::ui::ValueLabel")) return new ValueLabelAccessible(static_cast<QLabel*>(widget));
    if (key == QLatin1String("sueldara::ui::Announcement")) return new QAccessibleWidget(widget, QAccessible::Notification);
    if (key == QLatin1String("sueldara::ui::LineReader")) return new QAccessibleWidget(widget, QAccessible::ListItem);
    if (key == QLatin1String("sueldara::ui::LineList")) return new LineListAccessible(static_cast<LineList*>(widget));
    if (key == QLatin1String("sueldara::ui::EntryWindow") || key == QLatin1String("sueldara::ui::ReceiptWindow"))
        return new WindowAccessible(widget);
    return nullptr;
}

}  // namespace

void tellOnControl(QWidget* widget, const QString& caption, const QString& news) {
    // Qt tells assistive technology of each change itself; an unchanged
    // control tells nothing.
    const QString name = news.isEmpty() ? caption : caption + QStringLiteral(". ") + news;
    if (widget->accessibleDescription() != news) widget->setAccessibleDescription(news);
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
}

void announce(QWidget* window, const QString& news) {
    // A notification of the window, drawn by nothing, which a screen reader
    // reads out as it shows (Orca reads notifications, not alerts, on their
    // showing); hidden and shown anew for each piece of news.
    QWidget* note = window->findChild<QWidget*>(QStringLiteral("avisoLector"), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new Announcement(window);
        note->setObjectName(QStringLiteral("avisoLector"));
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->setAttribute(Qt::WA_NoSystemBackground);
        note->setFocusPolicy(Qt::NoFocus);
        note->setGeometry(0, 0, 1, 1);
        note->hide();
    }
    note->hide();
    note->setAccessibleName(news);
    if (!news.isEmpty()) note->show();
}

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&programInterfaces);
}

}  // namespace sueldara::ui
