#pragma once
// "Comparación con lo cobrado": the receipt computed line by line against the
// paper receipt that was paid, typed into the table or read from its PDF or
// picture, or against the previous calculation (a what-if). Non-modal; a new
// calculation updates the computed column and keeps what the paper says.

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "calc/paid_points.h"
#include "calc/receipt.h"
#include "reading/paid_file.h"
#include "ui/comparison_report.h"
#include "ui/paid_values.h"
#include "ui/receipt_printer.h"

class QLabel;
class QPushButton;
class QTableWidget;


namespace sueldara::ui {

class ComparisonWindow : public QWidget {
    Q_OBJECT

public:
    explicit ComparisonWindow(QWidget* parent = nullptr);
    ~ComparisonWindow() override;

    // The receipt to compare, and the one computed before it (none on the
    // first calculation) with the entries that changed between the two.
    void setReceipts(const Receipt& current, const std::optional<Receipt>& previous, const QStringList& changes);

    // Against the paper (the start) or against the previous calculation.
    void compareWithPrevious(bool previous);
    ComparisonSide side() const { return view_.side; }

    QTableWidget* table() const { return table_; }
    const ComparisonView& view() const { return view_; }
    QString summary() const;
    QString status() const;

    // The post's points the paper implies where they differ from the ones the
    // receipt was computed with (a post's receipt only; values still to
    // confirm are not taken): one sentence each, empty when they agree.
    QStringList pointsDifferences() const;
    // "Calcular con los puntos del recibo".
    void usePaidPoints();

    // The receipt was computed with points taken from the paper (named as
    // the window names them), or with the catalogue's.
    void setPointsFromPaper(const QStringList& taken);

    // What the user types into a cobrado cell (row as the table shows it).
    void typePaid(int row, const QString& text);
    // The value of the row, read from a file, is what the paper says.
    void confirmRow(int row);

    // "Abrir recibo cobrado…": the file chosen, read on a thread of its own;
    // readingFinished is emitted when its rows are shown (or its error told).
    void openPaidFile(const QString& path);
    bool readingPending() const { return reading_ != nullptr; }

    // The part of the page a row's value was read from, with a margin; empty
    // when it was typed.
    QImage cropOf(int row);
    void showCrop(int row);

    // "Copiar", "Guardar informe…", "Imprimir".
    void copyTable();
    void saveReport();
    void printReport();
    // The claim page as drawn for the printer and the PDF file.
    PageDrawing claimPage() const;

    // The dialogs, replaceable by the tests: the paid receipt to open and
    // the report's file (empty: cancelled), a message, and where to keep the
    // report as a PDF when it cannot be printed.
    struct Feedback {
        std::function<QString()> choosePaidFile;
        std::function<QString()> chooseReportPath;
        std::function<void(const QString& message)> tell;
        std::function<QString(const QString& message)> askPdfPath;
    };
    void setFeedback(Feedback feedback);

signals:
    void readingFinished();
    // The user asks for the receipt computed again with the paper's points.
    void recalculateWithPaidPoints(const sueldara::ImpliedPoints& points);

private:
    void build();
    void refresh();
    void fillRow(int row);
    void updateButtons();
    void cellEdited(int row, int column);
    void readingDone(const reading::FileReading& result);
    // The line under the summary says the news, and a screen reader hears it.
    void say(const QString& news);
    void writeReport(QString path);
    QString heading() const;

    std::optional<Receipt> current_;
    std::optional<Receipt> previous_;
    QStringList changes_;
    PaidValues paid_;
    ComparisonView view_;
    bool filling_ = false;

    // The file read, kept to show the crops of its values.
    QByteArray fileBytes_;
    std::map<int, QImage> pages_;
    QPointer<QThread> reading_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    bool printPending_ = false;

    Feedback feedback_;
    QLabel* heading_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* points_ = nullptr;
    QPushButton* usePoints_ = nullptr;
    QStringList pointsFromPaper_;
    QPushButton* abrir_ = nullptr;
    QPushButton* confirmar_ = nullptr;
    QPushButton* verRecorte_ = nullptr;
    QPushButton* anterior_ = nullptr;
    QPushButton* copiar_ = nullptr;
    QPushButton* guardar_ = nullptr;
    QPushButton* imprimir_ = nullptr;
    QPushButton* cerrar_ = nullptr;
};

}  // namespace sueldara::ui
