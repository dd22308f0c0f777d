#pragma once
// What assistive technology (a screen reader through AT-SPI) gets from the
// program's own controls: graphical options are radio buttons, graphical and
// plain check boxes are check boxes whose "Press" and "Toggle" run the same
// operation as a click, value labels read their caption as name (or caption
// and value) and their value as text, receipt lines read as one item each of
// the list of the receipt's readings, and the two main windows are windows
// named by their caption, whose children leave out the captions their values
// read.

class QWidget;
class QString;

namespace sueldara::ui {

// Registers the interfaces above with Qt's accessibility; needs a
// QApplication. Safe to call more than once.
void installAccessibility();

// Says what an operation found on the control that has the focus: the
// control's name becomes its caption followed by the news (or the caption
// alone when there is none), and its description the news, so that a screen
// reader says it on the name or description change of the focus, or when the
// control is read again.
void tellOnControl(QWidget* widget, const QString& caption, const QString& news);

// Says the news at once, whatever has the focus: a small notification of the
// window (named avisoLector, drawn by nothing) takes the news as its name and
// is shown, which a screen reader reads out. Empty news only hides it.
void announce(QWidget* window, const QString& news);

}  // namespace sueldara::ui
