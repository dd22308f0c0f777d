#pragma once
// The receipt window "Haberes": draws the engine's ReceiptSheet in its framed
// layout, scrolls it, prints it, and tells how each line was computed. It
// computes nothing.

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "calc/receipt.h"
#include "ui/receipt_copy.h"
#include "ui/receipt_printer.h"
#include "ui/receipt_sheet.h"

class QDate;
class QDialog;
class QMenu;
class QPlainTextEdit;
class QScrollBar;

namespace sueldara::ui {

// "Recibo Juana Pérez 2026-12-12.pdf": the file name "Guardar como PDF…"
// proposes, with what no file system takes in a name left out.
QString proposedPdfName(const QString& docente, const QDate& date);

class ReceiptWindow : public QWidget {
    Q_OBJECT

public:
    // Created hidden, in its start state; the sheet and the receipt it was
    // filled from outlive the window.
    ReceiptWindow(const ReceiptSheet& sheet, const Receipt& receipt, QWidget* parent = nullptr);
    ~ReceiptWindow() override;

    // Redraws every cell, header field, total and layout value from the sheet.
    void refreshFromSheet();

    // What a successful "Calcular" does: refresh, enable, show, bring to front.
    void presentReceipt();

    QScrollBar* movedor() const;

    // The entered data no longer are the ones the shown receipt was computed
    // from (changed since, or a calculation failed): a notice says so, and
    // printing or saving the page asks first.
    void setOutdated(bool outdated);
    bool isOutdated() const;

    // The post's values of the header that were taken from the paid receipt,
    // by their boxes ("punbasicos", "compbas", "proljor", "jorcom", "tardif"),
    // each with what to say of it: the boxes say so in their tooltips and to
    // a screen reader; none restores them.
    void setValuesFromPaidReceipt(const QHash<QString, QString>& notes);

    // The receipt frame and its place in the window, in twips as the scroll
    // bar set them (the widget's pixel geometry is these, rounded).
    QWidget* sosten() const;
    int frameTopTwips() const;
    int frameHeightTwips() const;

    // When a page cannot be printed the user is told why and may keep it as a
    // PDF file instead. askPdfPath shows the message and returns the chosen
    // file, or an empty string when the user declines; tell shows a plain
    // message. Both default to dialogs of this window.
    // choosePdfPath asks for the file of "Guardar como PDF…" (empty: cancelled).
    // confirm asks a yes-or-no question (printing an outdated receipt); true
    // for "Sí".
    struct PrintFeedback {
        std::function<QString(const QString& message)> askPdfPath;
        std::function<void(const QString& message)> tell;
        std::function<QString()> choosePdfPath;
        std::function<bool(const QString& question)> confirm;
    };
    void setPrintFeedback(PrintFeedback feedback);

    // The page of the last "Imprimir" or "Guardar como PDF…": the drawing the
    // printer and the PDF file got, and the image that drawing makes.
    const QImage& lastPage() const;
    const PageDrawing& lastDrawing() const;

    // The receipt frame's context menu for a point of the frame: "¿Cómo se
    // calculó esta línea?" (for the line or total there), "Copiar el recibo"
    // "Guardar como PDF…" and "Comparar con mi recibo…". The caller owns the menu.
    QMenu* contextMenuAt(const QPoint& framePos);
    // The line (0 to lineCount - 1), or the total (-1 Total Haberes, -2 Total
    // descuentos, -3 Liquido a pagar), at a point of the frame; nothing else
    // gives kNoLine.
    static constexpr int kNoLine = -100;
    int lineAt(const QPoint& framePos) const;
    // Shows how a line or total was computed, in a box that stays open beside
    // the window and whose text can be selected and copied.
    void showExplanation(int line);
    QDialog* explanationBox() const;
    // "Copiar el recibo" and "Guardar como PDF…".
    void copyReceipt();
    void saveAsPdf();
    // "Imprimir" is waiting for the print system's answer.
    bool printPending() const;

signals:
    // "Volver" (or closing the window through its frame): emitted after the
    // window has disabled and hidden itself.
    void volverRequested();
    // "Salir": the program ends.
    void salirRequested();
    // "Comparar con mi recibo…" in the frame's menu.
    void compareRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // receipt_window.cpp: the wiring, the notice, going back.
    void volver();
    void buildNotice();
    void placeNotice();
    void connectOperations();

    // receipt_window_layout.cpp: the parts, built at their places.
    void buildLineTable();
    void buildTotalsAndHeading();
    void buildPanelFields();
    void buildPanelButtonsAndNotes();
    void buildPrintMarks();

    // receipt_drawing.cpp: every cell, rule and field from the sheet.
    void drawSheet();

    // receipt_explanations.cpp: tooltips and descriptions of the cells, and
    // the frame's menu at a point (from the keyboard: on its first entry).
    void explainCells();
    void popUpMenu(const QPoint& framePos, bool fromKeyboard = false);

    // receipt_readings.cpp: the line readers, their names, descriptions and
    // places, and whose receipt it is, for which post or hours.
    void buildLineReaders();
    void readLinesAloud();
    QString heading() const;

    // receipt_scrolling.cpp.
    void scrollTo(int value);
    void fitScrollBar();  // the bar as high as the window
    void bringIntoView(QWidget* line);

    // receipt_export.cpp.
    void imprimir();
    // The page "Imprimir" prints: buttons and notes hidden, white backgrounds,
    // the marks shown, reaching down to the totals; the window is restored.
    struct PreparedPage;
    PreparedPage preparePage();
    // The page as a PDF file at path (".pdf" added when missing); a failure
    // is told with the system's reason.
    void writePdf(const PageDrawing& drawing, QString path);
    // The save dialog: the teacher's name and today's date proposed, in the
    // folder of the last file.
    QString choosePdfFile(const QString& title);
    // False when the receipt is outdated and the user does not want it anyway.
    bool confirmOutdated(const QString& question);

public:
    struct Parts;  // receipt_window_parts.h

private:
    std::unique_ptr<Parts> parts_;
    const ReceiptSheet& sheet_;
    const Receipt& receipt_;
};

}  // namespace sueldara::ui
