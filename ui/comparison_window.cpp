/*
 * Compares a computed receipt line by line with the paper receipt that was paid, or with the
 * previous calculation, and keeps the table, summary, status and points labels in step with that
 * comparison. refresh rebuilds the shared ComparisonView in view_ from current_, previous_ and
 * paid_, then fills the table through the cell functions of comparison_report. Edits in the paid
 * column go into paid_ and queue another refresh. Opening a paid file reads it on a worker thread,
 * and readingDone hands the reading to paid_ before refreshing. Copy, save and print use the same
 * view_, so they do nothing until setReceipts has been called.
 */
#include "ui/comparison_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include "reading/reader_loader.h"
#include "requests/paid.h"
#include "texts/captions.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

namespace sueldara::ui {

namespace {

// Passed to printInBackground as its wait in milliseconds; any outcome other than printed leads to
// the offer of a PDF instead.
constexpr int kPrinterPatienceMs = 5000;
// Index of the paid column (fourth in the enum order). It is the only column fillRow makes
// editable and the only one cellEdited acts on.
constexpr int kCobrado = static_cast<int>(ComparisonColumn::cobrado);

// The state in colour as well as in words: green coincides, red differs,
// yellow is missing on one side, orange waits for the user.
QColor markColour(RowMark mark) {
    // RowMark::none falls through to a default, invalid QColor, and fillRow never paints a cell
    // for none.
    switch (mark) {
        case RowMark::coincide: return QColor(0xC0, 0xFF, 0xC0);
        case RowMark::difiere: return QColor(0xFF, 0xC0, 0xC0);
        case RowMark::falta: return QColor(0xFF, 0xF0, 0xA0);
        case RowMark::aConfirmar: return QColor(0xFF, 0xD0, 0x80);
        case RowMark::none: break;
    }
    return {};
}

// Used for the accessible text, so a cell that wraps over several lines is given as one phrase.
QString withoutNewlines(QString text) { return text.replace(QLatin1Char('\n'), QLatin1Char(' ')); }

}  // namespace

// The default feedback hooks open modal dialogs parented to this window; setFeedback replaces all
// of them at once.
ComparisonWindow::ComparisonWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("comparacion"));
    setWindowTitle(u8("Comparación con lo cobrado"));
    setAccessibleName(windowTitle());
    feedback_.choosePaidFile = [this] {
        QFileDialog dialog(this, u8("Abrir recibo cobrado"));
        dialog.setObjectName(QStringLiteral("abrirReciboDialogo"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Both letter cases are listed so the filter also matches upper-case extensions where file
        // names are case-sensitive.
        dialog.setNameFilters({u8("Recibos cobrados (*.pdf *.png *.jpg *.jpeg *.PDF *.PNG *.JPG *.JPEG)")});
        dialog.setDirectory(QDir::homePath());
        // An empty string means the user cancelled; every caller treats an empty path as nothing
        // to do.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().constFirst();
    };
    feedback_.chooseReportPath = [this] {
        QFileDialog dialog(this, u8("Guardar informe"));
        dialog.setObjectName(QStringLiteral("guardarInformeDialogo"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("Archivos PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(QDir::homePath());
        // The suggested name carries today's date in ISO form, year-month-day, so successive
        // reports sort by date.
        dialog.selectFile(QStringLiteral("Informe %1.pdf").arg(QDate::currentDate().toString(Qt::ISODate)));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
        return dialog.selectedFiles().constFirst();
    };
    feedback_.tell = [this](const QString& message) {
        QMessageBox::warning(this, windowTitle(), message);
    };
    // After a failed print, only Yes goes on to the save dialog; No and a cancelled save both give
    // an empty path. feedback_.chooseReportPath is looked up at call time, so a chooser set later
    // is the one used.
    feedback_.askPdfPath = [this](const QString& message) {
        if (QMessageBox::question(this, windowTitle(), message) != QMessageBox::Yes) return QString();
        return feedback_.chooseReportPath();
    };
    // The table stays empty until setReceipts supplies a receipt and refresh fills it.
    build();
}

// Raising the flag makes the reader's cancelled callback report true, and wait blocks until the
// worker ends, so the thread does not outlive the window that owns reading_.
ComparisonWindow::~ComparisonWindow() {
    if (cancelled_) *cancelled_ = true;
    if (reading_) reading_->wait();
}

void ComparisonWindow::setFeedback(Feedback feedback) { feedback_ = std::move(feedback); }

void ComparisonWindow::build() {
    auto* layout = new QVBoxLayout(this);
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("encabezado"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(heading_);

    // The columns are fixed here, and refresh sets the row count on each pass.
    table_ = new QTableWidget(0, kComparisonColumns, this);
    table_->setObjectName(QStringLiteral("tablaComparacion"));
    table_->setAccessibleName(u8("Comparación línea por línea"));
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing start an edit directly, but only items carrying ItemIsEditable
    // accept it, which means the paid column on the paid side.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    table_->setTabKeyNavigation(false);  // Tab leaves the table for the buttons
    table_->setWordWrap(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[kComparisonColumns] = {60, 200, 110, 110, 100, 100, 300};
    for (int c = 0; c < kComparisonColumns; ++c) table_->setColumnWidth(c, widths[c]);
    layout->addWidget(table_, 1);
    // cellChanged also fires while fillRow sets items; the filling_ flag makes cellEdited ignore
    // those calls.
    connect(table_, &QTableWidget::cellChanged, this, &ComparisonWindow::cellEdited);
    // Whether confirm and crop are enabled depends on the current row, so this is recomputed on
    // each move.
    connect(table_, &QTableWidget::currentCellChanged, this, [this] { updateButtons(); });

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("resumen"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAccessibleName(u8("Resumen"));
    layout->addWidget(summary_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("estadoLectura"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setAccessibleName(u8("Lectura del recibo"));
    layout->addWidget(status_);
    // The post's points the paper implies, when they are not the catalogue's.
    auto* pointsRow = new QHBoxLayout;
    points_ = new QLabel(this);
    points_->setObjectName(QStringLiteral("puntosDelRecibo"));
    points_->setWordWrap(true);
    points_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    points_->setAccessibleName(u8("Puntos del recibo"));
    pointsRow->addWidget(points_, 1);
    // This button is shown only while pointsDifferences finds a mismatch; refresh toggles its
    // visibility.
    usePoints_ = new QPushButton(u8("Calcular con los puntos del recibo"), this);
    usePoints_->setObjectName(QStringLiteral("calcularConPuntosDelRecibo"));
    usePoints_->setAutoDefault(false);
    connect(usePoints_, &QPushButton::clicked, this, &ComparisonWindow::usePaidPoints);
    pointsRow->addWidget(usePoints_);
    layout->addLayout(pointsRow);

    auto* buttons = new QHBoxLayout;
    // Creates, names and places a button and connects clicked to slot; a slot may take clicked's
    // bool, as the previous-calculation toggle does, or take nothing.
    const auto button = [&](const char* name, const char* text, auto slot) {
        auto* b = new QPushButton(u8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    abrir_ = button("abrirRecibo", "Abrir recibo cobrado…", [this] {
        const QString path = feedback_.choosePaidFile();
        if (!path.isEmpty()) openPaidFile(path);
    });
    confirmar_ = button("confirmarValor", "Confirmar valor", [this] { confirmRow(table_->currentRow()); });
    verRecorte_ = button("verEnRecibo", "Ver en el recibo", [this] { showCrop(table_->currentRow()); });
    // Its checked state is overwritten by refresh, which keeps it unchecked and disabled while
    // there is no previous receipt.
    anterior_ = button("compararAnterior", "Comparar con el cálculo anterior", [this](bool on) { compareWithPrevious(on); });
    anterior_->setCheckable(true);
    copiar_ = button("copiar", "Copiar", [this] { copyTable(); });
    guardar_ = button("guardarInforme", "Guardar informe…", [this] { saveReport(); });
    imprimir_ = button("imprimir", "Imprimir", [this] { printReport(); });
    cerrar_ = button("cerrar", "Cerrar", [this] { close(); });
    layout->addLayout(buttons);
    setMinimumSize(720, 360);
    resize(1000, 560);
}

// Teacher caption and name, then the header's caption, code or hours and title, then the points
// caption and points. Empty before any receipt is set.
QString ComparisonWindow::heading() const {
    if (!current_) return {};
    const Receipt& r = *current_;
    return QStringLiteral("%1 %2 — %3: %4 %5 — %6 %7")
        .arg(qs(texts::kTeacherCaption), qs(r.docente), qs(r.header.caption), qs(r.header.codeOrHours),
             qs(r.header.title), qs(texts::kPointsCaption), qs(r.header.points));
}

// If previous_ becomes empty while the previous side is shown, the view falls back to the paid
// side, because refresh dereferences previous_ on that side.
void ComparisonWindow::setReceipts(const Receipt& current, const std::optional<Receipt>& previous,
                                   const QStringList& changes) {
    current_ = current;
    previous_ = previous;
    changes_ = changes;
    if (!previous_ && view_.side == ComparisonSide::previous) view_.side = ComparisonSide::paid;
    refresh();
}

// A request for the previous side when there is no previous receipt is turned into the paid side.
void ComparisonWindow::compareWithPrevious(bool previous) {
    if (previous && !previous_) previous = false;
    view_.side = previous ? ComparisonSide::previous : ComparisonSide::paid;
    refresh();
}

QString ComparisonWindow::summary() const { return summary_->text(); }
QString ComparisonWindow::status() const { return status_->text(); }

void ComparisonWindow::refresh() {
    if (!current_) return;
    // view_.receipt points into current_, which changes only in setReceipts, and setReceipts
    // refreshes right afterwards.
    view_.receipt = &*current_;
    // The values are copied from paid_ on every pass so that each row's value index points into
    // the current list.
    view_.values = paid_.list();
    view_.changes = changes_;
    // On the previous side, each row is built from the comparison with the previous receipt and
    // carries value -1 because no paper value backs it. This keeps confirm and crop disabled and
    // leaves the summary empty.
    if (view_.side == ComparisonSide::previous) {
        view_.rows.clear();
        view_.summary = {};
        for (const PaidComparisonEntry& e : comparePaidReceipt(*current_, asPaidReceipt(*previous_)).entries)
            view_.rows.push_back({e, -1});
    } else {
        // On the paid side, paid_ builds the rows and fills view_.summary in the same call.
        view_.rows = paid_.rows(*current_, &view_.summary);
    }
    heading_->setText(heading());
    // The current cell is remembered before the rows are rebuilt so the cursor returns to it, if
    // that row still exists.
    const int row = table_->currentRow();
    const int column = table_->currentColumn();
    // Set before any item is created so that the cellChanged signals from setItem do not count as
    // user edits.
    filling_ = true;
    table_->setRowCount(static_cast<int>(view_.rows.size()));
    for (int c = 0; c < kComparisonColumns; ++c) {
        // The captions are recreated on each pass because the paid column reads differently on the
        // previous side.
        auto* head = new QTableWidgetItem(columnCaption(static_cast<ComparisonColumn>(c), view_.side));
        table_->setHorizontalHeaderItem(c, head);
    }
    for (int r = 0; r < table_->rowCount(); ++r) fillRow(r);
    filling_ = false;
    table_->resizeRowsToContents();
    if (row >= 0 && row < table_->rowCount()) table_->setCurrentCell(row, column);
    const QString summary = summaryText(view_);
    // The summary is announced only when its text changes and the window is visible, so a refresh
    // that changes nothing stays silent.
    if (summary_->text() != summary) {
        summary_->setText(summary);
        if (isVisible()) announce(this, summary);
    }
    const QStringList differences = pointsDifferences();
    QStringList pointsText = differences;
    // After a recalculation with the paper's points, a sentence saying so comes before any
    // differences that remain.
    if (!pointsFromPaper_.isEmpty())
        pointsText.prepend(u8("Calculado con los puntos de tu recibo cobrado: %1.").arg(pointsFromPaper_.join(QStringLiteral(", "))));
    points_->setText(pointsText.join(QLatin1Char(' ')));
    points_->setVisible(!pointsText.isEmpty());
    usePoints_->setVisible(!differences.isEmpty());
    anterior_->setEnabled(previous_.has_value());
    anterior_->setChecked(view_.side == ComparisonSide::previous);
    // The tooltip explains why the button is disabled.
    anterior_->setToolTip(previous_ ? QString() : u8("Todavía no hay un cálculo anterior en esta sesión."));
    updateButtons();
}

namespace {

// A point value as the receipt's header holds it ("971"); none when it is
// not a whole number.
std::optional<int> wholePoints(const std::string& text) {
    // Trims the text, then parses it as an integer: " 971 " gives 971, while "971,5" or an empty
    // text give none.
    bool ok = false;
    const int n = QString::fromStdString(text).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

// Works only on the paid side and only when the header shows position points. It compares the
// points that the paper's amounts imply with those the calculation used. differ needs both values
// to be known, so a missing value never produces a sentence, and the dereferences in each message
// rely on that.
QStringList ComparisonWindow::pointsDifferences() const {
    QStringList said;
    if (!current_ || view_.side != ComparisonSide::paid || !current_->header.positionPointsShown) return said;
    const ReceiptHeader& h = current_->header;
    const ImpliedPoints implied = impliedPoints(paid_.paidReceipt(false));
    const auto differ = [](const std::optional<int>& paper, const std::optional<int>& used) {
        return paper && used && *paper != *used;
    };
    // The comparison uses punbas, but the sentence quotes the header's points text as the
    // catalogue's figure.
    if (differ(implied.basicPoints, wholePoints(h.punbas)))
        said << u8("Tu recibo corresponde a %1 puntos básicos; el catálogo tiene %2 para este cargo.")
                    .arg(*implied.basicPoints)
                    .arg(QString::fromStdString(h.points));
    if (differ(implied.basicComplement, wholePoints(h.compbas)))
        said << u8("Tu recibo corresponde a %1 puntos de complemento básico; el cálculo usó %2.")
                    .arg(*implied.basicComplement).arg(*wholePoints(h.compbas));
    const std::optional<int> jorcom = wholePoints(h.jorcom);
    const std::optional<int> proljor = wholePoints(h.proljor);
    // The full-day figure is the sum of both header values, and it exists only when both parse;
    // for example, 20 and 25 give 45, which is compared with the implied full-day points.
    const std::optional<int> dayPoints = jorcom && proljor ? std::optional<int>(*jorcom + *proljor) : std::nullopt;
    if (differ(implied.fullDayPoints, dayPoints))
        said << u8("Tu recibo corresponde a %1 puntos de jornada completa o prolongada; el cálculo usó %2.")
                    .arg(*implied.fullDayPoints).arg(*dayPoints);
    if (differ(implied.differentiatedTaskPoints, wholePoints(h.tardif)))
        said << u8("Tu recibo corresponde a %1 puntos de tarea diferenciada; el cálculo usó %2.")
                    .arg(*implied.differentiatedTaskPoints).arg(*wholePoints(h.tardif));
    return said;
}

// Checks the differences again so nothing is emitted when there is nothing to apply, then passes
// on the same implied points that pointsDifferences compared.
void ComparisonWindow::usePaidPoints() {
    if (pointsDifferences().isEmpty()) return;
    emit recalculateWithPaidPoints(impliedPoints(paid_.paidReceipt(false)));
}

// Stores the names of the points taken from the paper for refresh's leading sentence.
void ComparisonWindow::setPointsFromPaper(const QStringList& taken) {
    pointsFromPaper_ = taken;
    refresh();
}

// Replaces every item in the row. The row's explanation becomes the tooltip and accessible
// description of each of its cells, and only the paid column is editable, and only on the paid
// side.
void ComparisonWindow::fillRow(int row) {
    const QString explanation = rowExplanation(view_, row);
    const RowMark mark = rowMark(view_, row);
    const bool editable = view_.side == ComparisonSide::paid;
    for (int c = 0; c < kComparisonColumns; ++c) {
        const auto column = static_cast<ComparisonColumn>(c);
        QString text = cellText(view_, row, column);
        auto* item = new QTableWidgetItem(text);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (c == kCobrado && editable) flags |= Qt::ItemIsEditable;
        item->setFlags(flags);
        if (column == ComparisonColumn::calculado || column == ComparisonColumn::cobrado ||
            column == ComparisonColumn::diferencia)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!explanation.isEmpty()) item->setToolTip(explanation);
        if (column == ComparisonColumn::estado && mark != RowMark::none) item->setBackground(markColour(mark));
        if (column == ComparisonColumn::codigo || column == ComparisonColumn::concepto) {
            // Total rows are shown in bold in the code and concept columns only.
            if (view_.rows[static_cast<std::size_t>(row)].entry.total) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
        }
        // An empty cell is read as such, not skipped.
        item->setData(Qt::AccessibleTextRole, text.isEmpty() ? u8("vacío") : withoutNewlines(text));
        if (!explanation.isEmpty()) item->setData(Qt::AccessibleDescriptionRole, explanation);
        table_->setItem(row, c, item);
    }
}

// v is resolved only on the paid side, for a row backed by a paper value. Confirm needs a value
// awaiting confirmation; the crop needs a value read from a file whose bytes were kept. Open is
// disabled while a reading runs, and copy, save and print need a receipt.
void ComparisonWindow::updateButtons() {
    const int row = table_->currentRow();
    const bool paidSide = view_.side == ComparisonSide::paid;
    const PaidValue* v = nullptr;
    if (paidSide && row >= 0 && row < static_cast<int>(view_.rows.size())) {
        const int value = view_.rows[static_cast<std::size_t>(row)].value;
        // The index is into paid_.list(), the same list that refresh copied into view_.values.
        if (value >= 0) v = &paid_.list()[static_cast<std::size_t>(value)];
    }
    confirmar_->setEnabled(v && v->toConfirm);
    verRecorte_->setEnabled(v && v->read && !fileBytes_.isEmpty());
    abrir_->setEnabled(paidSide && !reading_);
    const bool any = current_.has_value();
    copiar_->setEnabled(any);
    guardar_->setEnabled(any);
    imprimir_->setEnabled(any);
}

void ComparisonWindow::cellEdited(int row, int column) {
    // Besides fill-time signals, edits are ignored outside the paid column, on the previous side,
    // and before any receipt exists.
    if (filling_ || column != kCobrado || view_.side != ComparisonSide::paid || !current_) return;
    if (row < 0 || row >= static_cast<int>(view_.rows.size())) return;
    QTableWidgetItem* item = table_->item(row, column);
    const QString typed = item ? item->text().trimmed() : QString();
    const QByteArray utf8 = typed.toUtf8();
    std::optional<Money> amount;
    // Empty text leaves the amount unset and clears the status. Text that does not parse is still
    // stored, with no amount, and the user is told.
    if (!typed.isEmpty()) {
        // Parsed with the receipt's own decimal separator, so "$ 2.249,46" reads as 2249.46 when
        // the separator is a comma.
        const Read<Money> read = batch::readPaidAmount(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                                                       current_->decimalSeparator);
        if (read) amount = read.value;
    }
    const ComparisonRow& r = view_.rows[static_cast<std::size_t>(row)];
    const QString subject = r.entry.total ? qs(r.entry.conceptText)
                                          : qs(r.entry.code) + QLatin1Char(' ') + qs(r.entry.conceptText);
    // paid_ keeps the text exactly as typed, together with the parsed amount if there is one.
    paid_.setText(view_.rows, row, std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())), amount);
    // An empty message clears the status line.
    say(!typed.isEmpty() && !amount
             ? u8("El importe cobrado de «%1» no es un importe: escribilo como en el recibo, por ejemplo $ 2.249,46.")
                   .arg(subject.trimmed())
             : QString());
    // The table is filled anew once the edit that changed it has ended.
    QMetaObject::invokeMethod(this, &ComparisonWindow::refresh, Qt::QueuedConnection);
}

// Setting the text fires cellChanged, so this goes through cellEdited like a typed edit; it does
// nothing for cells that are not editable.
void ComparisonWindow::typePaid(int row, const QString& text) {
    QTableWidgetItem* item = table_->item(row, kCobrado);
    if (!item || !(item->flags() & Qt::ItemIsEditable)) return;
    item->setText(text);
}

// A no-op unless the row is on the paid side and its paper value is waiting for confirmation.
void ComparisonWindow::confirmRow(int row) {
    if (view_.side != ComparisonSide::paid || row < 0 || row >= static_cast<int>(view_.rows.size())) return;
    const int value = view_.rows[static_cast<std::size_t>(row)].value;
    if (value < 0 || !paid_.list()[static_cast<std::size_t>(value)].toConfirm) return;
    paid_.confirm(value);
    refresh();
}

void ComparisonWindow::openPaidFile(const QString& path) {
    // Only one reading runs at a time.
    if (reading_) return;
    QFile file(path);
    // The failure paths also emit readingFinished, so a listener hears the end of every attempt,
    // including failed ones.
    if (!file.open(QIODevice::ReadOnly)) {
        say(u8("No se pudo abrir «%1»: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        emit readingFinished();
        return;
    }
    // The default options give the size limit, which is checked before the whole file is loaded
    // into memory.
    const reading::ReadOptions limits;
    if (file.size() > static_cast<qint64>(limits.maxBytes)) {
        say(u8("«%1» es demasiado grande para ser un recibo.").arg(QFileInfo(path).fileName()));
        emit readingFinished();
        return;
    }
    // The bytes and the result are shared between the worker and the finished handler, so both
    // outlive this function.
    auto bytes = std::make_shared<QByteArray>(file.readAll());
    say(u8("Leyendo «%1»…").arg(QFileInfo(path).fileName()));
    // Each reading gets a fresh flag; the destructor raises whichever one is current.
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<reading::FileReading>();
    // The PDF renderer and the OCR are loaded on first use, and a reading
    // (OCR of a photo takes seconds) runs away from the window's thread.
    reading_ = QThread::create([bytes, result, cancelled = cancelled_] {
        // The reader module is loaded inside the worker, so the load does not block the window's
        // thread.
        const reading::LoadedReader reader = reading::loadReader(reading::defaultReaderModule());
        if (!reader.functions) {
            result->error = reader.error;
            return;
        }
        reading::ReadOptions options;
        // The reader polls this callback, which sees the flag once the destructor raises it.
        options.cancelled = [cancelled] { return cancelled->load(); };
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->constData());
        *result = reader.functions->read({data, static_cast<std::size_t>(bytes->size())}, options);
    });
    // The handler runs on the window's thread, with this as its context. Because reading_ is
    // cleared before readingDone refreshes, updateButtons enables Open again. The bytes are kept
    // only after a successful reading, for cropping.
    connect(reading_, &QThread::finished, this, [this, bytes, result] {
        // The thread object is deleted later because it is the sender of the signal being handled.
        reading_->deleteLater();
        reading_ = nullptr;
        if (result->ok()) fileBytes_ = *bytes;
        readingDone(*result);
    });
    updateButtons();
    reading_->start();
}

// Replaces the status line; an empty message clears it without announcing anything.
void ComparisonWindow::say(const QString& news) {
    status_->setText(news);
    if (!news.isEmpty()) announce(this, news);
}

// Shows the reader's error, or says no receipt was found, or uses the first receipt found. The
// page cache is cleared because its images belong to the previously opened file.
void ComparisonWindow::readingDone(const reading::FileReading& result) {
    QString said;
    if (!result.ok()) {
        said = qs(result.error);
    } else if (result.receipts.empty()) {
        said = u8("No se encontró un recibo en el archivo.");
    } else {
        const reading::ReadReceipt& receipt = result.receipts.front().receipt;
        pages_.clear();
        paid_.setReading(receipt);
        QStringList sentences;
        if (result.receipts.size() > 1)
            sentences << u8("El archivo tiene %1 recibos; se usa el de la página %2.")
                        .arg(result.receipts.size())
                        .arg(receipt.page);
        // When the sums agree, one sentence says so; otherwise each problem the reader reported is
        // listed, followed by a request to check the values marked for confirmation.
        if (receipt.sumsAgree) {
            sentences << u8("Las sumas del recibo leído cierran: sus líneas dan sus totales y sus totales, el líquido.");
        } else {
            for (const std::string& problem : receipt.problems) sentences << qs(problem);
            sentences << u8("Revisá los valores marcados «a confirmar» contra el papel: confirmalos o corregilos.");
        }
        said = sentences.join(QLatin1Char(' '));
    }
    // The status is set directly instead of through say, so the reading is announced once,
    // together with the new summary.
    status_->setText(said);
    refresh();
    // What was read, then what it means.
    announce(this, said + QLatin1Char(' ') + summary_->text());
    emit readingFinished();
}

// Returns an empty image unless the row is on the paid side with a paper value read from a kept
// file. Each page is rendered to PNG once and cached in pages_ by page number; a page that fails
// to render stays cached as a null image and gives an empty crop from then on.
QImage ComparisonWindow::cropOf(int row) {
    if (view_.side != ComparisonSide::paid || row < 0 || row >= static_cast<int>(view_.rows.size())) return {};
    const int value = view_.rows[static_cast<std::size_t>(row)].value;
    if (value < 0 || fileBytes_.isEmpty()) return {};
    const PaidValue& v = paid_.list()[static_cast<std::size_t>(value)];
    if (!v.read) return {};
    const reading::Box box = v.read->box;
    auto page = pages_.find(box.page);
    if (page == pages_.end()) {
        // Here the reader is loaded and the page rendered on the window's thread, before the crop
        // can be shown.
        const reading::LoadedReader reader = reading::loadReader(reading::defaultReaderModule());
        if (!reader.functions) return {};
        const auto* data = reinterpret_cast<const std::uint8_t*>(fileBytes_.constData());
        const std::vector<std::uint8_t> png =
            reader.functions->pagePng({data, static_cast<std::size_t>(fileBytes_.size())}, box.page, {});
        QImage image;
        image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
        page = pages_.emplace(box.page, image).first;
    }
    if (page->second.isNull()) return {};
    // The value with its line's code, and a margin of about a line around.
    double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    // The area is widened to take in the line's code when it sits on the same page: left and top
    // take the smaller value and bottom the larger, while right stays the value's own.
    if (v.codeBox && v.codeBox->page == box.page) {
        left = std::min(left, v.codeBox->left);
        top = std::min(top, v.codeBox->top);
        bottom = std::max(bottom, v.codeBox->bottom);
    }
    // The margin is the box height, with a minimum of 20: a box 30 high gets 30, one 12 high gets
    // 20. The area is clipped to the page so the copy stays inside the image.
    const int margin = static_cast<int>(std::max(20.0, box.height()));
    const QRect area = QRect(QPoint(static_cast<int>(left) - margin, static_cast<int>(top) - margin),
                             QPoint(static_cast<int>(right) + margin, static_cast<int>(bottom) + margin))
                           .intersected(page->second.rect());
    return page->second.copy(area);
}

// Shows the crop in its own window, deleted on close. The caption gives the code, concept, text
// read, page and rounded confidence, so 0.876 reads as 88 %.
void ComparisonWindow::showCrop(int row) {
    const QImage crop = cropOf(row);
    if (crop.isNull()) return;
    const ComparisonRow& r = view_.rows[static_cast<std::size_t>(row)];
    const PaidValue& v = paid_.list()[static_cast<std::size_t>(r.value)];
    auto* box = new QDialog(this, Qt::Window);
    box->setObjectName(QStringLiteral("recorte"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(u8("Dónde se leyó"));
    auto* layout = new QVBoxLayout(box);
    const QString said = u8("%1 %2: se leyó «%3» en la página %4, con una seguridad del %5 %.")
                             .arg(qs(r.entry.code), qs(r.entry.conceptText), qs(v.text))
                             .arg(v.read->box.page)
                             .arg(static_cast<int>(v.read->confidence * 100 + 0.5));
    auto* text = new QLabel(said, box);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* picture = new QLabel(box);
    picture->setObjectName(QStringLiteral("imagenRecorte"));
    // Crops wider than 900 pixels are scaled down to 900, keeping their proportions.
    picture->setPixmap(QPixmap::fromImage(crop.width() > 900 ? crop.scaledToWidth(900, Qt::SmoothTransformation) : crop));
    picture->setAccessibleName(u8("Recorte del recibo"));
    picture->setAccessibleDescription(said);
    layout->addWidget(picture);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, box);
    connect(close, &QDialogButtonBox::rejected, box, &QDialog::close);
    layout->addWidget(close);
    box->show();
}

void ComparisonWindow::copyTable() {
    if (!current_) return;
    // The clipboard takes ownership of the mime data, which holds the tab-separated text and the
    // HTML table.
    QGuiApplication::clipboard()->setMimeData(comparisonMimeData(view_));
}

// Lays the claim HTML out at a width of 720 and paints it onto page.picture over a white
// background the size of the document, then records that size. Without a receipt it returns an
// empty page.
PageDrawing ComparisonWindow::claimPage() const {
    PageDrawing page;
    if (!current_) return page;
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    document.setHtml(claimPageHtml(view_));
    document.setTextWidth(720);
    QPainter painter(&page.picture);
    painter.fillRect(QRectF(QPointF(0, 0), document.size()), Qt::white);
    document.drawContents(&painter);
    painter.end();
    page.size = document.size().toSize();
    return page;
}

void ComparisonWindow::writeReport(QString path) {
    // Appends .pdf when it is missing, ignoring case: "informe" becomes "informe.pdf", while
    // "A.PDF" is left unchanged.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    // savePagePdf returns an empty string on success, or the reason for the failure, which is
    // shown to the user.
    const QString why = savePagePdf(claimPage(), path);
    if (!why.isEmpty())
        feedback_.tell(u8("No se pudo guardar el archivo PDF «%1»: %2").arg(QDir::toNativeSeparators(path), why));
}

void ComparisonWindow::saveReport() {
    if (!current_) return;
    const QString path = feedback_.chooseReportPath();
    if (!path.isEmpty()) writeReport(path);
}

void ComparisonWindow::printReport() {
    // printPending_ blocks a second print until the callback of the first has run.
    if (!current_ || printPending_) return;
    printPending_ = true;
    printInBackground(this, claimPage(), kPrinterPatienceMs, [this](const PrintOutcome& outcome) {
        printPending_ = false;
        // Any status other than printed offers to save the page as a PDF, with a question built
        // from printFailureMessage.
        if (outcome.status == PrintStatus::printed) return;
        const QString path = feedback_.askPdfPath(printFailureMessage(outcome));
        if (!path.isEmpty()) writeReport(path);
    });
}

}  // namespace sueldara::ui
