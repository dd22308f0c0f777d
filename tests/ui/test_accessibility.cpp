// The windows as a screen reader gets them, through Qt's accessibility
// interfaces: every control's role, name, value or text and state, the
// actions that operate it, the receipt read line by line, and what the focused
// control says when the dialog finds a post or a bracket is chosen. (The
// offscreen platform has no accessibility bridge: Qt delivers no events there,
// so the tests read the interfaces, as a screen reader does after an event.)

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "ui/entry_window.h"
#include "gui_fixture.h"
#include "ui/receipt_window.h"
#include "texts/explanation_text.h"

namespace sueldara::test {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class AccessibilityTest : public GuiFixture {
protected:
    static QAccessibleInterface* iface(QWidget* w) {
        QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        EXPECT_NE(i, nullptr);
        return i;
    }
    // A control's value as a screen reader reads it: its text through the
    // text interface where it has one, otherwise its Value text or number.
    static QString valueOf(QAccessibleInterface* i) {
        if (QAccessibleTextInterface* text = i->textInterface()) return text->text(0, text->characterCount());
        if (QAccessibleValueInterface* value = i->valueInterface()) return value->currentValue().toString();
        return i->text(QAccessible::Value);
    }
    // What the window's notification says at the moment (empty when it is
    // not shown): the news a screen reader reads out as it shows. (No event
    // reaches a test under the offscreen platform, so the notification is
    // read as a screen reader reads it after the event.)
    static QString alertOf(QWidget* window) {
        QWidget* alert = window->findChild<QWidget*>(QStringLiteral("avisoLector"));
        if (!alert || !alert->isVisible()) return {};
        QAccessibleInterface* i = iface(alert);
        EXPECT_EQ(i->role(), QAccessible::Notification);
        EXPECT_FALSE(i->state().invisible);
        return i->text(QAccessible::Name);
    }
    static bool act(QWidget* w, const QString& action) {
        QAccessibleActionInterface* a = iface(w)->actionInterface();
        if (!a || !a->actionNames().contains(action)) return false;
        a->doAction(action);
        return true;
    }

    // A row of a window's table: the control, its role, name and value.
    struct Expected {
        const char* name;
        QAccessible::Role role;
        const char* accessibleName;
        const char* value;  // nullptr: not checked
    };
    void checkTable(QWidget* window, const std::vector<Expected>& rows) {
        for (const Expected& e : rows) {
            SCOPED_TRACE(e.name);
            QWidget* w = control(window, e.name);
            if (!w) continue;
            QAccessibleInterface* i = iface(w);
            EXPECT_EQ(i->role(), e.role);
            EXPECT_EQ(i->text(QAccessible::Name), u8(e.accessibleName));
            if (e.value) {
                EXPECT_EQ(valueOf(i), u8(e.value));
            }
            EXPECT_FALSE(i->state().invisible);
        }
    }

};

TEST_F(AccessibilityTest, EntryWindowControlsHaveRoleNameAndValue) {
    choosePost(QStringLiteral("813"));
    click(entry(), "Option4");
    using R = QAccessible::Role;
    checkTable(entry(), {
        {"docente", R::EditableText, "Apellido y nombre", ""},
        {"cargo", R::RadioButton, "Cargo", nullptr},
        {"horasmedio", R::RadioButton, "Hs. N. Medio", nullptr},
        {"horassup", R::RadioButton, "Hs. N. Superior", nullptr},
        {"cargoselect", R::StaticText, "Cargo seleccionado: Maestro De Grado Jornada Completa",
         "Maestro De Grado Jornada Completa"},
        {"codcarval", R::StaticText, "Código del cargo: 813", "813"},
        {"puncarval", R::StaticText, "Puntaje del cargo: 971", "971"},
        {"puncompbasval", R::StaticText, "Comp de Básico: 170", "170"},
        {"punproljorval", R::StaticText, "Puntos prol jorn: 0", "0"},
        {"punjorcomval", R::StaticText, "Puntos Jor comp: 620", "620"},
        {"puntardifval", R::StaticText, "Puntos tarea difer: 0", "0"},
        {"opincentivo", R::CheckBox, "Incentivo", nullptr},
        {"Text1", R::EditableText, "Incentivo cobrado", "Si"},
        {"transporte", R::CheckBox, "Transporte", nullptr},
        {"zona", R::ComboBox, "Ubicación Escuela (Zona)", nullptr},
        {"inasist", R::CheckBox, "Inasistencias Just", nullptr},
        {"hijos", R::CheckBox, "Hijos", nullptr},
        {"hijosdisc", R::CheckBox, "Hijos Diferenc", nullptr},
        {"conyuge", R::CheckBox, "Conyuge", nullptr},
        {"Iosper", R::CheckBox, "IOSPER", nullptr},
        {"Osplad", R::CheckBox, "OSPLAD", nullptr},
        {"ZELAN", R::CheckBox, "ZELAN", nullptr},
        {"APORTEJUB", R::CheckBox, "Aporte jubilatorio", nullptr},
        {"cajacomp", R::CheckBox, "Caja compensadora", nullptr},
        {"Ley4035", R::CheckBox, "Ley 4035", nullptr},
        {"Seguro3011", R::CheckBox, "Seguro (3011)", nullptr},
        {"Option1", R::RadioButton, "Menos de 1 año", nullptr},
        {"Option4", R::RadioButton, "Entre 5 y 7 años. Porcentaje de Antigüedad: 30 %", nullptr},
        {"Option12", R::RadioButton, "Más de 24 años", nullptr},
        {"porcantig", R::EditableText, "Porcentaje de Antigüedad", "30 %"},
        {"Command1", R::Button, "Calcular", nullptr},
        {"Command2", R::Button, "Salir", nullptr},
    });
    QAccessibleInterface* window = iface(entry());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), u8("Ingreso de datos"));

    // Options and check boxes carry their checked state; Option1 to Option12
    // are radio buttons, one of them checked.
    for (int n = 1; n <= 12; ++n) {
        const QByteArray name = "Option" + QByteArray::number(n);
        const QAccessible::State state = iface(inEntry(name.constData()))->state();
        EXPECT_TRUE(state.checkable) << name.constData();
        EXPECT_EQ(bool(state.checked), n == 4) << name.constData();
    }
    EXPECT_TRUE(iface(inEntry("opincentivo"))->state().checked);
    EXPECT_FALSE(iface(inEntry("transporte"))->state().checked);
    EXPECT_TRUE(iface(inEntry("Command1"))->state().defaultButton);
}

TEST_F(AccessibilityTest, SelectionDialogControlsHaveRoleNameAndValue) {
    click(entry(), "cargo");
    click(dialog(), "codcargo");
    typeText(inDialog("codcargo"), QStringLiteral("813"));
    using R = QAccessible::Role;
    checkTable(dialog(), {
        {"codcargo", R::EditableText,
         "Código del cargo. Maestro De Grado Jornada Completa: Puntos básicos 971, Comp básico 170, "
         "Prol. de jornada 0, Jorn. completa 620, Tarea diferenc. 0",
         "813"},
        {"punbas", R::EditableText, "Puntos básicos", "971"},
        {"compbas", R::EditableText, "Comp básico", "170"},
        {"proljor", R::EditableText, "Prol. de jornada", "0"},
        {"jorcom", R::EditableText, "Jorn. completa", "620"},
        {"tardif", R::EditableText, "Tarea diferenc.", "0"},
        {"cargox", R::ComboBox, "Maestro De Grado Jornada Completa", nullptr},
        {"Command1", R::Button, "Listo", nullptr},
        {"Command2", R::Button, "Salir sin datos", nullptr},
    });
    // On Linux Qt names a combo box by its text and ties its caption to it as
    // its label.
    bool labelled = false;
    for (const auto& [other, relation] : iface(inDialog("cargox"))->relations(QAccessible::Label))
        labelled = labelled || other->text(QAccessible::Name) == u8("Cargo");
    EXPECT_TRUE(labelled);
    EXPECT_EQ(iface(dialog())->role(), QAccessible::Dialog);
    EXPECT_EQ(iface(dialog())->text(QAccessible::Name), u8("Selección de cargo"));
    EXPECT_TRUE(iface(inDialog("punbas"))->state().readOnly);
}

TEST_F(AccessibilityTest, ReceiptWindowControlsHaveRoleNameAndValue) {
    enterTypicalRequest();
    const Receipt& r = app().receipt();
    const std::string date = r.dateTime;
    using R = QAccessible::Role;
    checkTable(receipt(), {
        {"numcargo", R::EditableText, "Código del cargo", "813"},
        {"punbasicos", R::EditableText, "Puntaje", "971"},
        {"compbas", R::EditableText, "Ptos. Comp Básico", "170"},
        {"proljor", R::EditableText, "Prol jorn", "0"},
        {"jorcom", R::EditableText, "Jorn Comp", "620"},
        {"tardif", R::EditableText, "Tarea dif", "0"},
        {"Text10", R::EditableText, "Fecha del cálculo", date.c_str()},
        {"Text11", R::EditableText, "Comentario", ""},
        {"Text12", R::EditableText, "Comentario", "Poné tu comentario"},
        {"Text1", R::EditableText, "Se imprime en blanco y negro", "Se imprime en blanco y negro"},
        {"movedor", R::ScrollBar, "Desplazar el recibo", "0"},
        {"Volver", R::Button, "Volver", nullptr},
        {"Imprimir", R::Button, "Imprimir", nullptr},
        {"Salir", R::Button, "Salir", nullptr},
        {"docente", R::StaticText, "Recibo de sueldos de", ""},
        {"thaberes", R::StaticText, "Total Haberes", "$ 2678,5902"},
        {"tdescuentos", R::StaticText, "Total descuentos", sheet().tdescuentos.c_str()},
        {"liquido", R::StaticText, "Liquido a pagar", sheet().liquido.c_str()},
    });
    EXPECT_EQ(iface(receipt())->role(), QAccessible::Window);
    EXPECT_EQ(iface(receipt())->text(QAccessible::Name), u8("Haberes"));
}

TEST_F(AccessibilityTest, HoursModeNamesTheCodeBoxByItsCaption) {
    click(entry(), "horasmedio");
    typeInto(entry(), "numerohorasmed", QStringLiteral("10"));
    click(entry(), "Command1");
    ASSERT_NE(receipt(), nullptr);
    const QString caption = control<QLabel>(receipt(), "Label11")->text();
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_EQ(iface(control(receipt(), "numcargo"))->text(QAccessible::Name), caption);
}

TEST_F(AccessibilityTest, ReceiptReadsLineByLineFromTheFirstLineToTheNetPay) {
    enterTypicalRequest();
    auto* window = app().existingReceiptWindow();
    const Receipt& r = app().receipt();
    ASSERT_EQ(r.lineCount, 11);

    // The focus lands on the first line.
    QWidget* focused = window->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("linea_0"));

    const std::vector<QString> lines = {
        u8("001, 1, Asign. de la categoría, haberes $680,8652"),
    };
    // The first reading says whose receipt and which post first; once the
    // focus has left the line, it reads as the others.
    EXPECT_EQ(iface(focused)->text(QAccessible::Name),
              u8("Maestro De Grado Jornada Completa, Código del cargo 813. ") + lines[0]);
    QTest::keyClick(focused, Qt::Key_Down);
    QTest::keyClick(window->focusWidget(), Qt::Key_Up);
    ASSERT_EQ(window->focusWidget(), focused);
    EXPECT_EQ(iface(focused)->text(QAccessible::Name), lines[0]);
    EXPECT_EQ(iface(focused)->role(), QAccessible::ListItem);
    EXPECT_EQ(iface(focused)->text(QAccessible::Description),
              QString::fromStdString(texts::explanationText(r.lineSlots[0].explanation, ',')));

    // Down walks every line in order, then the three totals; each reads its
    // code, concept and amount with its column, as the cells show them.
    std::vector<QString> heard;
    QWidget* previous = nullptr;
    for (int step = 0; step < 40 && window->focusWidget() != previous; ++step) {
        previous = window->focusWidget();
        heard.push_back(iface(previous)->text(QAccessible::Name));
        QTest::keyClick(previous, Qt::Key_Down);
    }
    ASSERT_EQ(heard.size(), 14u);
    for (int i = 0; i < r.lineCount; ++i) {
        SCOPED_TRACE(i);
        const QString code = control<QLabel>(window, QStringLiteral("cod_%1").arg(i).toLatin1())->text();
        const QString conceptText = control<QLabel>(window, QStringLiteral("Label19_%1").arg(i).toLatin1())->text();
        const bool earnings = r.lineSlots[static_cast<std::size_t>(i)].column == AmountColumn::haberes;
        const QString amount =
            control<QLabel>(window, QStringLiteral("Label1_%1").arg(earnings ? i : i + kSheetRows).toLatin1())->text();
        EXPECT_TRUE(heard[static_cast<std::size_t>(i)].startsWith(code + QStringLiteral(", ")));
        EXPECT_TRUE(heard[static_cast<std::size_t>(i)].contains(conceptText));
        EXPECT_TRUE(heard[static_cast<std::size_t>(i)].endsWith(
            (earnings ? QStringLiteral("haberes ") : QStringLiteral("descuentos ")) + amount));
    }
    EXPECT_EQ(heard[11], u8("Total Haberes $ 2678,5902"));
    EXPECT_EQ(heard[12], u8("Total descuentos ") + QString::fromStdString(sheet().tdescuentos));
    EXPECT_EQ(heard[13], u8("Liquido a pagar ") + QString::fromStdString(sheet().liquido));

    // Home and End jump to the first line and to the net pay.
    QTest::keyClick(window->focusWidget(), Qt::Key_Home);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("linea_0"));
    QTest::keyClick(window->focusWidget(), Qt::Key_End);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("lineaLiquido"));

    // Unused lines are absent.
    EXPECT_FALSE(control(window, "linea_11")->isVisible());
}

TEST_F(AccessibilityTest, ALineReachedByKeyboardIsScrolledIntoView) {
    enterTypicalRequest();
    auto* window = app().existingReceiptWindow();
    window->movedor()->setValue(3000);  // the lines lie above the window
    QWidget* line = control(window, "linea_3");
    auto inView = [window](QWidget* w) {
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        return r.top() >= 0 && r.bottom() < window->height();
    };
    ASSERT_FALSE(inView(line));
    ASSERT_TRUE(activate(window));
    line->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(inView(line));
    EXPECT_LT(window->movedor()->value(), 3000);
    // Opening the receipt keeps the scroll position: only the user's keys move it.
    window->movedor()->setValue(3000);
    click(window, "Volver");
    click(entry(), "cargo");
    click(dialog(), "Command1");
    click(entry(), "Command1");
    EXPECT_EQ(window->movedor()->value(), 3000);
}

TEST_F(AccessibilityTest, MenuKeyOnALineOpensItsMenu) {
    enterTypicalRequest();
    auto* window = app().existingReceiptWindow();
    QWidget* line = control(window, "linea_3");
    line->setFocus(Qt::TabFocusReason);
    for (int how = 0; how < 2; ++how) {
        SCOPED_TRACE(how);
        if (how == 0)
            QTest::keyClick(line, Qt::Key_F10, Qt::ShiftModifier);
        else {
            const QPoint at = line->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, line->mapToGlobal(at));
            QApplication::sendEvent(line, &event);
        }
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) menu = m;
        ASSERT_NE(menu, nullptr);
        // A screen reader finds the focus on the first entry.
        EXPECT_EQ(menu->activeAction(), menu->actions().value(0));
        QAccessibleInterface* first = iface(menu)->child(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->role(), QAccessible::MenuItem);
        EXPECT_EQ(first->text(QAccessible::Name), u8("¿Cómo se calculó esta línea?"));
        EXPECT_TRUE(first->state().focused);
        QAction* how_ = menu->findChild<QAction*>(QStringLiteral("comoSeCalculo"));
        ASSERT_NE(how_, nullptr);
        EXPECT_TRUE(how_->isEnabled());
        how_->trigger();
        menu->close();
        ASSERT_NE(window->explanationBox(), nullptr);
        EXPECT_TRUE(window->explanationBox()->windowTitle().endsWith(u8("010 Antigüedad")));
        window->explanationBox()->hide();
    }
}

TEST_F(AccessibilityTest, PressAndToggleRunTheClicksOperationOnce) {
    // "Cargo" by Press opens the dialog, once.
    QSignalSpy cargoChosen(app().entryWindow(), &ui::EntryWindow::cargoChosen);
    ASSERT_TRUE(act(inEntry("cargo"), QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(cargoChosen.count(), 1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    click(dialog(), "Command2");  // "Salir sin datos" deselects "Cargo" from code
    EXPECT_EQ(cargoChosen.count(), 1);
    // Toggle does it too; a mouse click also once.
    ASSERT_TRUE(act(inEntry("cargo"), QAccessibleActionInterface::toggleAction()));
    EXPECT_EQ(cargoChosen.count(), 2);
    app().entryWindow()->deselectCargo();
    click(entry(), "cargo");
    EXPECT_EQ(cargoChosen.count(), 3);
    app().entryWindow()->deselectCargo();
    EXPECT_EQ(cargoChosen.count(), 3);

    // "Hs. N. Medio" by Toggle shows the hours box.
    ASSERT_TRUE(act(inEntry("horasmedio"), QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(inEntry("numerohorasmed")->isVisible());

    // Check boxes, graphical and plain: the action shows their box, the next
    // one hides it and sets it to "0".
    struct Box {
        const char* check;
        const char* box;
    };
    for (const Box& b : {Box{"transporte", "cantkm"}, Box{"inasist", "dinasist"}, Box{"hijos", "cantidadhijos"},
                         Box{"hijosdisc", "cantidadhijosdisc"}}) {
        SCOPED_TRACE(b.check);
        for (const QString& action : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
            ASSERT_TRUE(act(inEntry(b.check), action));
            EXPECT_TRUE(inEntry(b.box)->isVisible());
            EXPECT_TRUE(iface(inEntry(b.check))->state().checked);
            inEntry<QLineEdit>(b.box)->setText(QStringLiteral("4"));
            ASSERT_TRUE(act(inEntry(b.check), action));
            EXPECT_FALSE(inEntry(b.box)->isVisible());
            EXPECT_EQ(inEntry<QLineEdit>(b.box)->text(), QStringLiteral("0"));
        }
    }

    // "Incentivo": Toggle writes "No", Press "Si" again.
    ASSERT_TRUE(act(inEntry("opincentivo"), QAccessibleActionInterface::toggleAction()));
    EXPECT_EQ(inEntry<QLineEdit>("Text1")->text(), QStringLiteral("No"));
    ASSERT_TRUE(act(inEntry("opincentivo"), QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(inEntry<QLineEdit>("Text1")->text(), QStringLiteral("Si"));

    // A bracket by Toggle sets its percent; Toggle on the selected option
    // leaves it selected.
    ASSERT_TRUE(act(inEntry("Option4"), QAccessibleActionInterface::toggleAction()));
    EXPECT_EQ(inEntry<QLineEdit>("porcantig")->text(), QStringLiteral("30 %"));
    ASSERT_TRUE(act(inEntry("Option4"), QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(iface(inEntry("Option4"))->state().checked);

    // A deduction by Toggle is ticked for the calculation.
    ASSERT_TRUE(act(inEntry("Iosper"), QAccessibleActionInterface::toggleAction()));
    EXPECT_TRUE(app().entryWindow()->payInput().Iosper);
}

TEST_F(AccessibilityTest, ButtonsOfEveryWindowWorkByPress) {
    QSignalSpy calcular(app().entryWindow(), &ui::EntryWindow::calcularClicked);
    ASSERT_TRUE(act(inEntry("Command1"), QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(calcular.count(), 1);  // at once, not after a delay
    click(errorDialog(), "Aceptar");

    ASSERT_TRUE(act(inEntry("cargo"), QAccessibleActionInterface::pressAction()));
    click(dialog(), "codcargo");
    typeText(inDialog("codcargo"), QStringLiteral("813"));
    ASSERT_TRUE(act(inDialog("Command1"), QAccessibleActionInterface::pressAction()));  // "Listo"
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(inEntry<QLabel>("codcarval")->text(), QStringLiteral("813"));

    ASSERT_TRUE(act(inEntry("Command1"), QAccessibleActionInterface::pressAction()));
    ASSERT_NE(receipt(), nullptr);
    EXPECT_TRUE(receipt()->isVisible());
    ASSERT_TRUE(act(control(receipt(), "Volver"), QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(receipt()->isVisible());
}

TEST_F(AccessibilityTest, FamilyCheckBoxesReportTheAreaTheyDrawAndTakeClicksIn) {
    for (const char* name : {"hijos", "hijosdisc", "conyuge"}) {
        SCOPED_TRACE(name);
        auto* check = inEntry<QCheckBox>(name);
        const QRect drawn(check->mapToGlobal(QPoint(0, 0)), check->size());
        EXPECT_EQ(iface(check)->rect(), drawn);
        // Its far left, the blank before the caption, takes a click.
        const bool before = check->isChecked();
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(1, check->height() / 2));
        EXPECT_NE(check->isChecked(), before);
    }
}

TEST_F(AccessibilityTest, FoundPostAndChosenBracketAreSaidByTheFocusedControl) {
    click(entry(), "cargo");
    click(dialog(), "codcargo");
    QWidget* code = inDialog("codcargo");
    const QString tooltip = code->toolTip();
    EXPECT_EQ(iface(code)->text(QAccessible::Description), tooltip);  // empty box: how to enter a code
    typeText(code, QStringLiteral("81"));
    EXPECT_EQ(iface(code)->text(QAccessible::Description), u8("Ningún cargo tiene ese código"));
    EXPECT_EQ(iface(code)->text(QAccessible::Name), u8("Código del cargo. Ningún cargo tiene ese código"));
    typeText(code, QStringLiteral("3"));
    const QString found = u8("Maestro De Grado Jornada Completa: Puntos básicos 971, Comp básico 170, "
                             "Prol. de jornada 0, Jorn. completa 620, Tarea diferenc. 0");
    EXPECT_EQ(iface(code)->text(QAccessible::Description), found);
    // The focused box's name says it: a screen reader speaks a name change of
    // the focus at once.
    EXPECT_EQ(iface(code)->text(QAccessible::Name), u8("Código del cargo. ") + found);
    EXPECT_EQ(iface(inDialog("cargox"))->text(QAccessible::Description), found);
    // A post chosen by name is said on the name box too.
    pick(dialog(), "cargox", 0);
    EXPECT_TRUE(iface(inDialog("cargox"))->text(QAccessible::Description).startsWith(u8("Analista Princ Tec Doc: ")));

    QWidget* option = inEntry("Option4");
    EXPECT_EQ(iface(option)->text(QAccessible::Description), u8("30 %"));
    click(entry(), "Option4");
    EXPECT_EQ(iface(option)->text(QAccessible::Description), u8("Porcentaje de Antigüedad: 30 %"));
    EXPECT_EQ(iface(option)->text(QAccessible::Name), u8("Entre 5 y 7 años. Porcentaje de Antigüedad: 30 %"));
    click(entry(), "Option5");
    EXPECT_EQ(iface(inEntry("Option5"))->text(QAccessible::Description), u8("Porcentaje de Antigüedad: 40 %"));
    // No longer chosen, an option says its caption and its percent again.
    EXPECT_EQ(iface(option)->text(QAccessible::Description), u8("30 %"));
    EXPECT_EQ(iface(option)->text(QAccessible::Name), u8("Entre 5 y 7 años"));
}

TEST_F(AccessibilityTest, TextBoxesReportTheirWholeTextAndSelection) {
    // The boxes are Qt's own: their text and selection reach assistive
    // technology whole, last character included.
    click(entry(), "cargo");
    click(dialog(), "codcargo");
    typeText(inDialog("codcargo"), QStringLiteral("813"));
    auto* code = inDialog<QLineEdit>("codcargo");
    QAccessibleTextInterface* text = iface(code)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 3);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("813"));
    code->selectAll();
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);

    enterTypicalRequest();
    QAccessibleTextInterface* hint = iface(control(receipt(), "Text12"))->textInterface();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(0, hint->characterCount()), u8("Poné tu comentario"));
}

TEST_F(AccessibilityTest, EveryFocusableControlHasANameAndTheKeyboardReachesTheReceipt) {
    enterTypicalRequest();
    for (QWidget* window : {entry(), dialog(), receipt()}) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->objectName().isEmpty() || !(w->focusPolicy() & Qt::TabFocus) || w->isHidden()) continue;
            if (w->objectName().startsWith(QStringLiteral("qt_"))) continue;
            EXPECT_FALSE(iface(w)->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();
        }
    }
    // Tab from the first line passes the other lines and the totals to the
    // panel's buttons.
    QStringList chain;
    QWidget* w = control(receipt(), "linea_0");
    for (int i = 0; i < 60 && w; ++i) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && w->window() == receipt())
            chain << w->objectName();
        w = w->nextInFocusChain();
        if (w->objectName() == QStringLiteral("linea_0")) break;
    }
    for (const char* name : {"linea_10", "lineaTotalHaberes", "lineaLiquido", "Volver", "Imprimir", "Salir"})
        EXPECT_TRUE(chain.contains(QString::fromLatin1(name))) << name;
}

TEST_F(AccessibilityTest, AFoundPostIsSaidAtOnceAndListoSaysItWhereTheFocusLands) {
    // "Listo" with no post (the dialog's starting code "0"): the focus comes
    // back to "Cargo", which says none was chosen.
    click(entry(), "cargo");
    click(dialog(), "Command1");
    ASSERT_EQ(entry()->focusWidget(), inEntry("cargo"));
    EXPECT_EQ(iface(inEntry("cargo"))->text(QAccessible::Name), u8("Cargo"));
    EXPECT_EQ(iface(inEntry("cargo"))->text(QAccessible::Description), u8("Ningún cargo elegido"));
    EXPECT_FALSE(iface(inEntry("cargo"))->state().checked);

    click(entry(), "cargo");
    click(dialog(), "codcargo");
    QWidget* code = inDialog("codcargo");
    // The first digits find nothing and say nothing over the typing.
    typeText(code, QStringLiteral("81"));
    EXPECT_EQ(alertOf(dialog()), QString());
    typeText(code, QStringLiteral("3"));
    EXPECT_EQ(alertOf(dialog()), u8("Maestro De Grado Jornada Completa: Puntos básicos 971, Comp básico 170, "
                                    "Prol. de jornada 0, Jorn. completa 620, Tarea diferenc. 0"));
    // Back to two digits the news is gone; a full code that finds nothing is
    // said too.
    QTest::keyClick(code, Qt::Key_Backspace);
    EXPECT_EQ(alertOf(dialog()), QString());
    typeInto(dialog(), "codcargo", QStringLiteral("555"));
    EXPECT_EQ(alertOf(dialog()), u8("Ningún cargo tiene ese código"));
    typeInto(dialog(), "codcargo", QStringLiteral("813"));

    // "Listo": the entry window's focus is on the category group, whose
    // "Cargo" says the post chosen, its code and its basic points.
    click(dialog(), "Command1");
    QWidget* focused = entry()->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("cargo"));
    EXPECT_EQ(iface(focused)->text(QAccessible::Name), u8("Cargo"));
    EXPECT_EQ(iface(focused)->text(QAccessible::Description),
              u8("Maestro De Grado Jornada Completa, código 813, puntos básicos 971"));
    EXPECT_TRUE(iface(focused)->state().checked);
}

// The entry window as a screen reader's flat review reads it: every object
// shown, by its name, in the order of the accessible tree.
void review(QAccessibleInterface* i, QStringList& said) {
    if (!i || i->state().invisible) return;
    const QString name = i->text(QAccessible::Name);
    if (!name.isEmpty()) said << name;
    for (int c = 0; c < i->childCount(); ++c) review(i->child(c), said);
}

TEST_F(AccessibilityTest, FlatReviewReadsEachCaptionOnceWithItsValue) {
    choosePost(QStringLiteral("813"));
    QStringList said;
    review(iface(entry()), said);
    const QString all = said.join(QStringLiteral(" | "));
    struct Column {
        const char* caption;
        const char* value;
    };
    for (const Column& c : {Column{"Cargo seleccionado", "Maestro De Grado Jornada Completa"},
                            Column{"Código del cargo", "813"}, Column{"Puntaje del cargo", "971"},
                            Column{"Comp de Básico", "170"}, Column{"Puntos prol jorn", "0"},
                            Column{"Puntos Jor comp", "620"}, Column{"Puntos tarea difer", "0"}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(all.count(u8(c.caption)), 1) << all.toStdString();
        EXPECT_TRUE(said.contains(u8(c.caption) + QStringLiteral(": ") + u8(c.value))) << all.toStdString();
    }
    // The captions are still there for the eye.
    EXPECT_TRUE(inEntry("codcartit")->isVisible());
}

TEST_F(AccessibilityTest, OptionGroupsAreOneTabStopWhereArrowsSelect) {
    ASSERT_TRUE(activate(entry()));
    // One stop each in the focus order: the first option while none is chosen.
    auto stops = [this] {
        QStringList chain;
        QWidget* start = inEntry("docente");
        QWidget* w = start;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && w->window() == entry() && w->isVisible()) chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start && chain.size() < 200);
        return chain;
    };
    auto countOf = [](const QStringList& chain, const QStringList& group) {
        int n = 0;
        for (const QString& name : chain) n += group.contains(name) ? 1 : 0;
        return n;
    };
    QStringList brackets;
    for (int n = 1; n <= 12; ++n) brackets << QStringLiteral("Option%1").arg(n);
    const QStringList categories{QStringLiteral("cargo"), QStringLiteral("horasmedio"), QStringLiteral("horassup")};
    QStringList chain = stops();
    EXPECT_EQ(countOf(chain, brackets), 1) << chain.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(countOf(chain, categories), 1);
    ASSERT_TRUE(chain.contains(QStringLiteral("Option1")));

    // Tab from the name reaches the bracket group; Down selects the next
    // bracket with the focus, Up the previous, and from the first Up goes
    // round to the last.
    inEntry("docente")->setFocus(Qt::OtherFocusReason);
    pressKey(entry(), Qt::Key_Tab);
    ASSERT_EQ(entry()->focusWidget(), inEntry("Option1"));
    EXPECT_FALSE(iface(inEntry("Option1"))->state().checked);
    pressKey(entry(), Qt::Key_Down);
    EXPECT_EQ(entry()->focusWidget(), inEntry("Option2"));
    EXPECT_TRUE(iface(inEntry("Option2"))->state().checked);
    EXPECT_EQ(inEntry<QLineEdit>("porcantig")->text(), QStringLiteral("10 %"));
    pressKey(entry(), Qt::Key_Right);
    pressKey(entry(), Qt::Key_Down);
    EXPECT_EQ(entry()->focusWidget(), inEntry("Option4"));
    // The option the focus reaches already says its percent.
    EXPECT_EQ(iface(inEntry("Option4"))->text(QAccessible::Name), u8("Entre 5 y 7 años. Porcentaje de Antigüedad: 30 %"));
    EXPECT_EQ(app().entryWindow()->payInput().porcentajeantig, 30);
    pressKey(entry(), Qt::Key_Up);
    pressKey(entry(), Qt::Key_Left);
    pressKey(entry(), Qt::Key_Up);
    EXPECT_EQ(entry()->focusWidget(), inEntry("Option1"));
    pressKey(entry(), Qt::Key_Up);
    EXPECT_EQ(entry()->focusWidget(), inEntry("Option12"));
    EXPECT_TRUE(iface(inEntry("Option12"))->state().checked);
    EXPECT_EQ(app().entryWindow()->payInput().tramoantig, 12);

    // The stop is now the chosen bracket, in the same place; Tab leaves the
    // group at once and Shift+Tab comes back to the chosen bracket.
    chain = stops();
    EXPECT_EQ(countOf(chain, brackets), 1);
    EXPECT_EQ(chain.indexOf(QStringLiteral("Option12")), chain.indexOf(QStringLiteral("docente")) + 1);
    pressKey(entry(), Qt::Key_Tab);
    EXPECT_EQ(entry()->focusWidget(), inEntry("Iosper"));
    pressKey(entry(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(entry()->focusWidget(), inEntry("Option12"));

    // The group is a grouping named once; its options read their own texts
    // and are not labelled by the group again.
    QAccessibleInterface* option = iface(inEntry("Option7"));
    ASSERT_NE(option->parent(), nullptr);
    EXPECT_EQ(option->parent()->role(), QAccessible::Grouping);
    EXPECT_EQ(option->parent()->text(QAccessible::Name), u8("Antigüedad"));
    EXPECT_EQ(option->text(QAccessible::Name), u8("Entre 12 y 15 años"));
    for (const char* name : {"Option1", "Option7", "Option12", "cargo", "horassup"}) {
        SCOPED_TRACE(name);
        for (const auto& [other, relation] : iface(inEntry(name))->relations(QAccessible::Label))
            EXPECT_NE(other->role(), QAccessible::Grouping) << other->text(QAccessible::Name).toStdString();
    }

    // The category group: Right selects "Hs. N. Medio" and shows its hours,
    // and "Hs. N. Superior" next.
    inEntry("cargo")->setFocus(Qt::TabFocusReason);
    pressKey(entry(), Qt::Key_Right);
    EXPECT_EQ(entry()->focusWidget(), inEntry("horasmedio"));
    EXPECT_TRUE(app().entryWindow()->payInput().horasmedio);
    EXPECT_TRUE(inEntry("numerohorasmed")->isVisible());
    pressKey(entry(), Qt::Key_Down);
    EXPECT_TRUE(app().entryWindow()->payInput().horassup);
    EXPECT_TRUE(inEntry("numerohorassup")->isVisible());
    EXPECT_EQ(countOf(stops(), categories), 1);
}

TEST_F(AccessibilityTest, ABracketChosenWhereTheFocusIsSaysItsPercent) {
    ASSERT_TRUE(activate(entry()));
    inEntry("Option1")->setFocus(Qt::TabFocusReason);
    pressKey(entry(), Qt::Key_Down);  // Option2, by the arrow: the focus reads its new name
    EXPECT_EQ(alertOf(entry()), QString());
    inEntry("Option4")->setFocus(Qt::MouseFocusReason);
    pressKey(entry(), Qt::Key_Space);
    EXPECT_TRUE(iface(inEntry("Option4"))->state().checked);
    EXPECT_EQ(alertOf(entry()), u8("Porcentaje de Antigüedad: 30 %"));
    // A click says it too.
    click(entry(), "Option6");
    EXPECT_EQ(alertOf(entry()), u8("Porcentaje de Antigüedad: 50 %"));
}

TEST_F(AccessibilityTest, AfterVolverTheCategoryGroupHasTheFocusAndSaysWhatIsMissing) {
    enterTypicalRequest();
    click(receipt(), "Volver");
    QWidget* focused = entry()->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("cargo"));
    EXPECT_EQ(iface(focused)->parent()->text(QAccessible::Name), u8("Categoría"));
    EXPECT_EQ(iface(focused)->text(QAccessible::Name), u8("Cargo"));
    EXPECT_EQ(iface(focused)->text(QAccessible::Description), u8("Elija una categoría para calcular de nuevo"));
    PayInput in = app().entryWindow()->payInput();
    EXPECT_FALSE(in.cargo || in.horasmedio || in.horassup);
    // Choosing a category again quiets it: "Cargo" says its tooltip again.
    click(entry(), "horasmedio");
    EXPECT_EQ(iface(inEntry("cargo"))->text(QAccessible::Description), inEntry("cargo")->toolTip());
}

TEST_F(AccessibilityTest, TheFirstReadingOfTheReceiptSaysTheTeacherAndThePost) {
    typeInto(entry(), "docente", u8("Juana Pérez"));
    enterTypicalRequest();
    QWidget* focused = receipt()->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(iface(focused)->text(QAccessible::Name)
                    .startsWith(u8("Recibo de sueldos de: Juana Pérez. Maestro De Grado Jornada Completa, "
                                   "Código del cargo 813. 001, ")))
        << iface(focused)->text(QAccessible::Name).toStdString();
    // A new calculation, with the focus still on the first line, reads it
    // again first thing, with the new receipt's first line; after it the
    // line reads alone.
    click(receipt(), "Volver");
    click(entry(), "horasmedio");
    typeInto(entry(), "numerohorasmed", QStringLiteral("10"));
    click(entry(), "Command1");
    focused = receipt()->focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->objectName(), QStringLiteral("linea_0"));
    const QString name = iface(focused)->text(QAccessible::Name);
    EXPECT_TRUE(name.startsWith(u8("Recibo de sueldos de: Juana Pérez. "))) << name.toStdString();
    const QString code = control<QLabel>(receipt(), "cod_0")->text();
    const QString conceptText = control<QLabel>(receipt(), "Label19_0")->text();
    EXPECT_TRUE(name.contains(QStringLiteral(". ") + code + QStringLiteral(", "))) << name.toStdString();
    EXPECT_TRUE(name.contains(conceptText)) << name.toStdString();
    EXPECT_FALSE(name.contains(u8("Asign. de la categoría"))) << name.toStdString();
    QTest::keyClick(focused, Qt::Key_Down);
    QTest::keyClick(receipt()->focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(iface(focused)->text(QAccessible::Name).startsWith(code + QStringLiteral(", ")));
}

TEST_F(AccessibilityTest, EachReadingIsPlacedAmongTheReceiptsReadings) {
    enterTypicalRequest();
    auto* window = app().existingReceiptWindow();
    const int readings = app().receipt().lineCount + 3;
    std::vector<QWidget*> order;
    QWidget* w = control(window, "linea_0");
    w->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 40; ++step) {
        order.push_back(window->focusWidget());
        QTest::keyClick(window->focusWidget(), Qt::Key_Down);
        if (window->focusWidget() == order.back()) break;
    }
    ASSERT_EQ(static_cast<int>(order.size()), readings);
    for (int n = 0; n < readings; ++n) {
        SCOPED_TRACE(n);
        QAccessibleInterface* reading = iface(order[static_cast<std::size_t>(n)]);
        QAccessibleInterface* list = reading->parent();
        ASSERT_NE(list, nullptr);
        // "N of M": its index among the list's children, and their count.
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->childCount(), readings);
        EXPECT_EQ(list->indexOfChild(reading), n);
        EXPECT_EQ(list->child(n), reading);
    }
    EXPECT_EQ(order.back()->objectName(), QStringLiteral("lineaLiquido"));
}

}  // namespace
}  // namespace sueldara::test
