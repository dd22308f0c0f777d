#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QLabel>
#include <QPushButton>

#include "controls.h"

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
            return name.isEmpty() ? label()->text() : name;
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
    if (key == QLatin1String("sueldara::ui::LineReader")) return new QAccessibleWidget(widget, QAccessible::ListItem);
    if (key == QLatin1String("sueldara::ui::EntryWindow") || key == QLatin1String("sueldara::ui::ReceiptWindow"))
        return new QAccessibleWidget(widget, QAccessible::Window);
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

void installAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(&programInterfaces);
}

}  // namespace sueldara::ui
