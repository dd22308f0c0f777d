// How well paid receipts are read back from their files: receipts the engine
// computes for seeded random requests (posts and hours, every seniority
// bracket, family items and deductions), a few of their amounts changed as a
// payroll's mistake would, printed in two layouts and given as text PDFs,
// scans at 300 and 150 dpi and phone-like photos. For each layout and kind:
// the (code, amount) pairs read exactly, the pages whose own sums agree, the
// wrong values accepted without the user confirming them (always 0), the
// changed amounts the comparison finds, and the seconds a page takes.
//
//   bench_reading [--receipts N] [--seed S] [--layout provincial|planilla]
//                 [--kind pdf|scan300|scan150|photo] [--save DIR] [--verbose]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include <leptonica/allheaders.h>

#include "calc/calculation.h"
#include "calc/paid_receipt.h"
#include "calc/seniority.h"
#include "reading/paid_file.h"
#include "receipt_pdf.h"

namespace {

using namespace sueldara;
using reading::test::PdfPage;
using reading::test::PdfPicture;
using reading::test::PrintedLine;
using reading::test::PrintedReceipt;

// ---------------------------------------------------------------- requests

struct Post {
    // Each request's position comes from these C strings. randomRequest copies basic into two of
    // SelectedPosition's fields.
    const char *code, *basic, *name, *compbas, *proljor, *jorcom, *tardif;
};

// The posts randomRequest picks from. Amounts are strings in the program's notation, some with a
// decimal comma ("36,5").
constexpr Post kPosts[] = {
    {"813", "971", "Maestro De Grado Jornada Completa", "170", "0", "620", "0"},
    {"811", "971", "Maestro De Grado", "170", "0", "0", "0"},
    {"801", "1712", "Director Esc. Primaria 1ra", "170", "0", "0", "150"},
    {"820", "1104", "Vicedirector", "170", "600", "0", "0"},
    {"850", "890", "Maestro Especial", "36,5", "0", "0", "0"},
    {"903", "1320", "Secretario", "170", "0", "620", "0"},
};

// For hours requests, position stays default-constructed.
struct Request {
    PayInput input;
    SelectedPosition position;
};

// Every value is drawn from g in a fixed order, so one seed always gives one sequence of requests.
// Adding, removing or reordering a draw changes every later request, and the paper that main
// builds from the same g.
Request randomRequest(std::mt19937& g) {
    // uniform_int_distribution includes both ends: pick(0, 3) gives 0, 1, 2 or 3.
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
    const auto coin = [&] { return pick(0, 1) == 1; };
    Request r;
    PayInput& in = r.input;
    // Modes 0 and 1 give a post (half the requests), 2 gives secondary hours and 3 gives horassup,
    // each a quarter.
    const int mode = pick(0, 3);
    if (mode <= 1) {
        const Post& p = kPosts[pick(0, static_cast<int>(std::size(kPosts)) - 1)];
        in.cargo = true;
        r.position = SelectedPosition{p.code, p.basic, p.name, p.basic, p.compbas, p.proljor, p.jorcom, p.tardif};
    } else if (mode == 2) {
        in.horasmedio = true;
        in.numerohorasmed = std::to_string(pick(4, 40));
    } else {
        in.horassup = true;
        in.numerohorassup = std::to_string(pick(4, 36));
    }
    // Brackets 0 to 12, all thirteen reachable.
    applySeniorityBracket(in, pick(0, 12));
    in.zona = pick(-1, 4);
    // True unless pick draws 0, so four times in five.
    in.opincentivo = pick(0, 4) != 0;
    // Travel in one request of four, between 20 and 400 km.
    if (pick(0, 3) == 0) {
        in.transporte = true;
        in.cantkm = std::to_string(pick(20, 400));
    }
    // Absences in one request of five, of 1 to 4 days.
    if (pick(0, 4) == 0) {
        in.inasist = true;
        in.dinasist = std::to_string(pick(1, 4));
    }
    if (coin()) {
        in.hijos = true;
        in.cantidadhijos = std::to_string(pick(1, 4));
    }
    // A disabled child in one request of seven, always one.
    if (pick(0, 6) == 0) {
        in.hijosdisc = true;
        in.cantidadhijosdisc = "1";
    }
    // Spouse, Osplad, ZELAN and cajacomp each come one time in four. Iosper comes five in six,
    // APORTEJUB seven in eight, and the coin items half the time.
    in.conyuge = pick(0, 3) == 0;
    in.Iosper = pick(0, 5) != 0;
    in.Osplad = pick(0, 3) == 0;
    in.APORTEJUB = pick(0, 7) != 0;
    in.Ley4035 = coin();
    in.ZELAN = pick(0, 3) == 0;
    in.cajacomp = pick(0, 3) == 0;
    in.Seguro3011 = coin();
    in.docente = "Pérez, Ana";
    return r;
}

// ---------------------------------------------------------------- paper

std::int64_t centsOf(Money m) {
    const std::int64_t raw = m.raw;
    // Rounds raw / 100 half away from zero, as Money's raw value carries two decimals beyond the
    // cent. For example, raw 12345 gives 123 cents, 12350 gives 124 and -12350 gives -124.
    return raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
}

// "1.234,56" or "1 234,56": two decimals, thousands grouped by `group`.
std::string paperAmount(std::int64_t cents, char group) {
    const bool negative = cents < 0;
    // Example: 123456 cents with '.' gives whole = "1234", and a separator before digit 1, since
    // three digits remain from there. The result is "1.234,56"; -5 gives "-0,05".
    const std::uint64_t c = negative ? static_cast<std::uint64_t>(-cents) : static_cast<std::uint64_t>(cents);
    const std::string whole = std::to_string(c / 100);
    std::string out = negative ? "-" : "";
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0) out.push_back(group);
        out.push_back(whole[k]);
    }
    // c % 100 is under 100, so "%02u" always writes two digits. ",NN" plus the terminator fits the
    // four bytes.
    char rest[4];
    std::snprintf(rest, sizeof rest, ",%02u", static_cast<unsigned>(c % 100));
    return out + rest;
}

// The vectors run in parallel, one entry per receipt line. lines holds each printed amount as
// Money (cents × 100), and cents holds the same amount as plain cents.
struct Paper {
    std::vector<PaidLine> lines;  // what is printed, in cents as Money
    // The printed totals in cents, summed from the printed (possibly changed) amounts.
    std::int64_t haberes = 0, descuentos = 0;
    std::vector<std::size_t> changed;  // the lines whose amount the payroll got wrong
    char group = '.';
    std::vector<std::int64_t> cents;
    std::vector<AmountColumn> columns;
    std::vector<std::string> quantities, concepts;
};

// The receipt as a payroll would print it: each amount to the cent, one or two
// of them wrong, its totals the sums of what it prints.
Paper paperOf(const Receipt& receipt, std::mt19937& g, char group) {
    Paper p;
    p.group = group;
    for (const PayLine& l : receipt.lines()) {
        // Rounding each computed amount to the cent first makes an unchanged printed line equal
        // its expected value exactly.
        p.lines.push_back({std::string(l.code), Money::fromRaw(centsOf(l.amount) * 100)});
        p.cents.push_back(centsOf(l.amount));
        p.columns.push_back(l.column);
        p.quantities.push_back(l.quantity.value_or(""));
        p.concepts.push_back(std::string(l.conceptText));
    }
    // One or two changes. If the second draw hits an already changed line it is skipped, so a page
    // can have one change although two were drawn.
    const int changes = std::uniform_int_distribution<int>(1, 2)(g);
    for (int k = 0; k < changes && !p.lines.empty(); ++k) {
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, p.lines.size() - 1)(g);
        if (std::find(p.changed.begin(), p.changed.end(), i) != p.changed.end()) continue;
        // A change of 1 to 9999 cents. It is turned negative only when the amount stays positive
        // (cents > delta), and then half the time. With 500 cents and a delta of 800 the change
        // stays +800.
        std::int64_t delta = std::uniform_int_distribution<std::int64_t>(1, 9999)(g);
        if (p.cents[i] > delta && std::uniform_int_distribution<int>(0, 1)(g)) delta = -delta;
        p.cents[i] += delta;
        p.lines[i].amount = Money::fromRaw(p.cents[i] * 100);
        p.changed.push_back(i);
    }
    // The totals are summed after the changes. The printed sums therefore agree with the printed
    // lines, and differ from the computed receipt only by the changes.
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        (p.columns[i] == AmountColumn::haberes ? p.haberes : p.descuentos) += p.cents[i];
    }
    return p;
}

// Helvetica's widths, for right-aligned amounts.
double textWidth(const std::string& s, double size) {
    double w = 0;
    for (char c : s) {
        // Widths in fractions of the type size. "1.234,56" at size 9 is (6 × 0.556 + 2 × 0.278) ×
        // 9 ≈ 35.0 points.
        w += (c >= '0' && c <= '9') || c == '$'      ? 0.556
             : c == '-'                              ? 0.333
             : c == '.' || c == ',' || c == ' '      ? 0.278
             : c >= 'A' && c <= 'Z'                  ? 0.667
                                                     : 0.5;
    }
    return w * size;
}

// The provincial receipt of the tests' own writer: "$" totals, deductions a
// little lower than their code.
PdfPage provincialPage(const Paper& p) {
    // One PrintedLine per paper line, with its amount formatted in the paper's grouping. The net
    // is haberes minus descuentos, as printed.
    PrintedReceipt r;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        r.lines.push_back(PrintedLine{p.lines[i].code, p.quantities[i], p.concepts[i], paperAmount(p.cents[i], p.group),
                                      p.columns[i]});
    }
    r.totalHaberes = paperAmount(p.haberes, p.group);
    r.totalDescuentos = paperAmount(p.descuentos, p.group);
    r.liquido = paperAmount(p.haberes - p.descuentos, p.group);
    return reading::test::receiptPage(r, 3);
}

// A payroll's sheet of another shape: a ruled table, the deductions column
// called "Deducciones" at the far right, no "$", smaller type, and the net
// ("Neto a cobrar") in a box under the deductions with its amount below it.
PdfPage planillaPage(const Paper& p) {
    PdfPage page;
    // y grows down the page here: each row adds 15, and every rule and box lies below the one
    // before.
    const auto text = [&](double x, double y, std::string s, double size = 9) {
        page.texts.push_back({x, y, size, std::move(s)});
    };
    // Ends the text at x by moving its start left by textWidth. Haberes amounts end at 425 and
    // deductions at 550, under their column headings.
    const auto right = [&](double x, double y, const std::string& s, double size = 9) {
        text(x - textWidth(s, size), y, s, size);
    };
    text(40, 50, "LIQUIDACIÓN DE HABERES", 13);
    text(40, 72, "Apellido y nombre: Pérez, Ana");
    text(330, 72, "Mes liquidado: Noviembre 2026");
    text(40, 86, "Documento 23.456.789");
    text(330, 86, "Escuela Nro. 12  Depto. Paraná");
    const double top = 104;
    // Rects are horizontal rules 520 wide and 0.8 high across the table, and the vertical lines
    // drawn below.
    page.rects.push_back({36, top, 520, 0.8, 0});
    text(40, top + 12, "Cód.");
    text(80, top + 12, "Concepto");
    text(292, top + 12, "Unid.");
    right(425, top + 12, "Haberes");
    right(550, top + 12, "Deducciones");
    page.rects.push_back({36, top + 17, 520, 0.8, 0});
    double y = top + 31;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        text(40, y, p.lines[i].code);
        text(80, y, p.concepts[i]);
        if (!p.quantities[i].empty()) text(292, y, p.quantities[i]);
        right(p.columns[i] == AmountColumn::haberes ? 425 : 550, y, paperAmount(p.cents[i], p.group));
        y += 15;
    }
    // Sits 6 below the last row's baseline, since y is already 15 past it. With three lines the
    // rows are at 135, 150 and 165, y is 180 and bottom is 171.
    const double bottom = y - 9;
    page.rects.push_back({36, bottom, 520, 0.8, 0});
    // The column lines span from the top rule to the bottom rule, so they depend on the row count.
    for (double x : {36.0, 74.0, 286.0, 330.0, 432.0, 556.0}) page.rects.push_back({x, top, 0.6, bottom - top, 0});
    y = bottom + 16;
    text(80, y, "Total Haberes");
    right(425, y, paperAmount(p.haberes, p.group));
    y += 15;
    text(80, y, "Total Deducciones");
    right(550, y, paperAmount(p.descuentos, p.group));
    y += 26;
    // The shaded box runs from 14 above the "Neto a cobrar" label to 26 below it. The net amount,
    // 17 below the label, falls inside.
    page.rects.push_back({432, y - 14, 124, 40, 0.88});
    text(440, y, "Neto a cobrar", 10);
    right(550, y + 17, paperAmount(p.haberes - p.descuentos, p.group), 11);
    return page;
}

// ---------------------------------------------------------------- files

struct PixDeleter {
    // pixDestroy takes the pointer's address and nulls it, which lets unique_ptr own a Pix.
    void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// Copies the 8-bit grey image row by row. Leptonica rows are padded to pixGetWpl 32-bit words, so
// each row starts at y × wpl words, not y × width bytes. SET_DATA_BYTE places each byte within its
// word.
PixPtr pixOf(const reading::PageImage& img) {
    PixPtr pix(pixCreate(img.width, img.height, 8));
    for (int y = 0; y < img.height; ++y) {
        l_uint32* line = pixGetData(pix.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix.get());
        for (int x = 0; x < img.width; ++x) {
            SET_DATA_BYTE(line, x, img.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                                            static_cast<std::size_t>(x)]);
        }
    }
    return pix;
}

PdfPicture pictureOf(Pix* pix) {
    // The reverse of pixOf, into a tightly packed grey vector of width × height bytes.
    PdfPicture out{pixGetWidth(pix), pixGetHeight(pix), {}};
    out.grey.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const l_uint32* line = pixGetData(pix) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix);
        for (int x = 0; x < out.width; ++x) out.grey.push_back(static_cast<std::uint8_t>(GET_DATA_BYTE(line, x)));
    }
    return out;
}

std::vector<std::uint8_t> memBytes(l_uint8* data, size_t size) {
    std::vector<std::uint8_t> out(data, data + size);
    // data is freed here, so the caller must not use it after this call.
    lept_free(data);
    return out;
}

// A flatbed scan: the page at 300 dpi (or scaled down to `dpi`), a little
// sensor noise and paper not quite white.
PixPtr scanned(const std::vector<std::uint8_t>& pdf, double dpi, std::mt19937& g) {
    PixPtr page = pixOf(reading::pageImage(pdf, 1));
    // Scales by dpi / 300, so 150 dpi gives 0.5. pixScale runs before reset destroys the full-size
    // page, so the source stays valid while it is read.
    if (dpi != 300) page.reset(pixScale(page.get(), static_cast<float>(dpi / 300), static_cast<float>(dpi / 300)));
    const int w = pixGetWidth(page.get()), h = pixGetHeight(page.get());
    std::normal_distribution<double> noise(0, 5);
    for (int y = 0; y < h; ++y) {
        l_uint32* line = pixGetData(page.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(page.get());
        for (int x = 0; x < w; ++x) {
            // Maps white 255 to about 249 and black 0 to 12, then adds noise of standard deviation
            // 5. The clamp keeps the result a byte.
            const double v = 12 + 0.93 * GET_DATA_BYTE(line, x) + noise(g);
            SET_DATA_BYTE(line, x, static_cast<int>(std::clamp(v, 0.0, 255.0)));
        }
    }
    return page;
}

// A phone's photo: the page turned 1 to 4 degrees, light
// falling unevenly across it, a little out of focus, at 160 to 220 dpi, noisy,
// kept as a JPEG of quality 80.
std::vector<std::uint8_t> photo(const std::vector<std::uint8_t>& pdf, std::mt19937& g) {
    PixPtr page = pixOf(reading::pageImage(pdf, 1));
    // A size of 1 to 4 degrees and an independent sign, so the page turns either way.
    const double degrees = std::uniform_real_distribution<double>(1, 4)(g) * (std::uniform_int_distribution<int>(0, 1)(g) ? 1 : -1);
    // The rotation takes radians and fills the uncovered corners with white.
    PixPtr turned(pixRotate(page.get(), static_cast<float>(degrees * std::numbers::pi / 180), L_ROTATE_AREA_MAP,
                            L_BRING_IN_WHITE, 0, 0));
    // 160 to 220 dpi, and out of focus by one or two of those pixels.
    const float scale = static_cast<float>(std::uniform_real_distribution<double>(160, 220)(g) / 300);
    PixPtr small(pixScale(turned.get(), scale, scale));
    // A half-width of 2 one time in three, otherwise 1.
    const int blur = std::uniform_int_distribution<int>(0, 2)(g) == 0 ? 2 : 1;
    PixPtr blurred(pixBlockconv(small.get(), blur, blur));
    Pix* pix = blurred.get();
    const int w = pixGetWidth(pix), h = pixGetHeight(pix);
    // Light from one corner: the far corner at 45 to 70 % of it.
    const double far = std::uniform_real_distribution<double>(0.45, 0.7)(g);
    const bool fromLeft = std::uniform_int_distribution<int>(0, 1)(g) == 1;
    std::normal_distribution<double> noise(0, 6);
    for (int y = 0; y < h; ++y) {
        l_uint32* line = pixGetData(pix) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix);
        for (int x = 0; x < w; ++x) {
            // fx runs from 0 on the lit side to nearly 1 on the other. t weighs it 60 % and the
            // height 40 %, and the factor 1 − (1 − far) × t falls from 1 at the lit corner to
            // about far. With far 0.5, white paper (249.5 before the light) drops to about 125 at
            // the far corner.
            const double fx = fromLeft ? double(x) / w : 1 - double(x) / w;
            const double t = 0.6 * fx + 0.4 * double(y) / h;
            const int v = GET_DATA_BYTE(line, x);
            const double paper = 20 + 0.9 * v;
            SET_DATA_BYTE(line, x, static_cast<int>(std::clamp(paper * (1 - (1 - far) * t) + noise(g), 0.0, 255.0)));
        }
    }
    l_uint8* data = nullptr;
    size_t size = 0;
    // JPEG quality 80, not progressive. memBytes frees the buffer after copying it.
    pixWriteMemJpeg(&data, &size, pix, 80, 0);
    return memBytes(data, size);
}

std::vector<std::uint8_t> pngOf(Pix* pix) {
    l_uint8* data = nullptr;
    size_t size = 0;
    pixWriteMemPng(&data, &size, pix, 0.0f);
    return memBytes(data, size);
}

// ---------------------------------------------------------------- scoring

enum class Kind { pdf, scan300, scan150, photo };
// Indexed by Kind's values, so the order must follow the enum's.
constexpr const char* kKindNames[] = {"pdf", "scan300", "scan150", "photo"};
// Index 0 selects provincialPage and 1 selects planillaPage in main.
constexpr const char* kLayoutNames[] = {"provincial", "planilla"};

// Counts for one (layout, kind) pair, summed over its pages.
struct Score {
    int pages = 0, pagesRead = 0;
    int pairs = 0, pairsRead = 0;
    int sumsAgree = 0;
    int wrongAccepted = 0;     // values read wrong, not marked, on a page whose sums agree
    int wrongMarked = 0;       // values read wrong and marked for the user to confirm
    // Amounts changed on the printed pages, and how many of them the comparison reported.
    int changes = 0, changesFound = 0;
    // Reading time only, summed over the pages.
    double seconds = 0;
};

struct Options {
    int receipts = 10;
    unsigned seed = 20261213;
    // -1 in layout or kind means every one. An empty save means no files are written.
    int layout = -1;
    int kind = -1;
    std::string save;
    bool verbose = false;
};

void score(const Paper& paper, const Receipt& computed, const reading::FileReading& f, Score& s,
           const std::string& name, bool verbose) {
    // Pages, pairs and changes are counted before checking the reading. A page read as nothing
    // therefore counts all its pairs and changes as missed.
    s.pages += 1;
    s.pairs += static_cast<int>(paper.lines.size());
    s.changes += static_cast<int>(paper.changed.size());
    if (f.receipts.empty()) {
        if (verbose) std::printf("  %s: nothing read (%s)\n", name.c_str(), f.error.c_str());
        return;
    }
    s.pagesRead += 1;
    // Only the first receipt read from the file is scored.
    const reading::ReadReceipt& r = f.receipts.front().receipt;
    if (r.sumsAgree) s.sumsAgree += 1;
    std::vector<bool> taken(paper.lines.size(), false);
    int exact = 0;
    std::vector<std::string> wrong;
    // Each read line takes the first printed line not yet taken with the same code and the same
    // cents. taken stops two read lines from matching one printed line.
    for (const reading::ReadLine& l : r.lines) {
        bool found = false;
        for (std::size_t i = 0; i < paper.lines.size() && !found; ++i) {
            if (!taken[i] && paper.lines[i].code == l.code && paper.lines[i].amount.raw / 100 == l.value.amount.raw / 100) {
                taken[i] = found = true;
            }
        }
        if (found) {
            ++exact;
            continue;
        }
        wrong.push_back(l.code + " " + l.value.text + (l.value.toConfirm ? " (a confirmar)" : ""));
        // A wrong value counts as accepted only when it is not marked for confirmation and the
        // page's sums agree. Everything else wrong counts as marked, including values on pages
        // whose sums disagree.
        if (!l.value.toConfirm && r.sumsAgree) s.wrongAccepted += 1;
        else s.wrongMarked += 1;
    }
    // Totals read wrong count as values too.
    const std::int64_t printedTotals[3] = {paper.haberes, paper.descuentos, paper.haberes - paper.descuentos};
    const std::optional<reading::ReadValue>* totals[3] = {&r.totalHaberes, &r.totalDescuentos, &r.liquidoPagar};
    for (int t = 0; t < 3; ++t) {
        const auto& v = *totals[t];
        // A total not read at all is neither wrong nor counted.
        if (!v || v->amount.raw / 100 == printedTotals[t]) continue;
        wrong.push_back(std::string("total ") + v->text);
        if (!v->toConfirm && r.sumsAgree) s.wrongAccepted += 1;
        else s.wrongMarked += 1;
    }
    s.pairsRead += exact;
    // The payroll's mistakes as the comparison shows them.
    const PaidComparison cmp = comparePaidReceipt(computed, r.paidReceipt());
    for (std::size_t i : paper.changed) {
        for (const PaidComparisonEntry& e : cmp.entries) {
            // A change is found when a non-total entry for that code is in difiere state with a
            // paid amount equal to the changed printed cents.
            if (!e.total && e.code == paper.lines[i].code && e.state == PaidState::difiere && e.paid &&
                e.paid->raw / 100 == paper.cents[i]) {
                s.changesFound += 1;
                break;
            }
        }
    }
    // With --verbose, only pages with a missed pair, a wrong value or disagreeing sums are
    // printed.
    if (verbose && (exact != static_cast<int>(paper.lines.size()) || !r.sumsAgree || !wrong.empty())) {
        std::printf("  %s: %d/%zu pairs, sums %s", name.c_str(), exact, paper.lines.size(),
                    r.sumsAgree ? "agree" : "disagree");
        for (const std::string& w : wrong) std::printf(" | wrong %s", w.c_str());
        for (const std::string& m : r.problems) std::printf(" | %s", m.c_str());
        for (std::size_t i = 0; i < paper.lines.size(); ++i) {
            if (!taken[i]) std::printf(" | missed %s %s", paper.lines[i].code.c_str(), paperAmount(paper.cents[i], paper.group).c_str());
        }
        std::printf("\n");
    }
}

// Any unknown argument prints the usage and exits with status 2.
Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Consumes the next argument, so the loop skips over it. A flag given last with no value
        // exits with status 2.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        // Works on either name array through std::size. A name not in the array exits with status
        // 2.
        const auto index = [&](const std::string& v, const auto& names) {
            for (std::size_t k = 0; k < std::size(names); ++k) {
                if (v == names[k]) return static_cast<int>(k);
            }
            std::fprintf(stderr, "unknown %s %s\n", a.c_str(), v.c_str());
            std::exit(2);
        };
        // atoi gives 0 for text that is not a number, which the max turns into 1.
        if (a == "--receipts") o.receipts = std::max(1, std::atoi(value().c_str()));
        else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--layout") o.layout = index(value(), kLayoutNames);
        else if (a == "--kind") o.kind = index(value(), kKindNames);
        else if (a == "--save") o.save = value();
        else if (a == "--verbose") o.verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: bench_reading [--receipts N] [--seed S] [--layout provincial|planilla]\n"
                         "                     [--kind pdf|scan300|scan150|photo] [--save DIR] [--verbose]\n");
            std::exit(2);
        }
    }
    return o;
}

void save(const Options& o, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // Without --save nothing is written. Otherwise the directory is created as needed and the file
    // is named after its layout, kind and number.
    if (o.save.empty()) return;
    std::filesystem::create_directories(o.save);
    std::ofstream(std::filesystem::path(o.save) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // One OCR thread, as the tests read: the OpenMP runtime takes its limit
    // when it loads, so the program starts again with it set.
    if (!std::getenv("OMP_THREAD_LIMIT")) {
        setenv("OMP_THREAD_LIMIT", "1", 1);
        execv("/proc/self/exe", argv);
    }
    const Options o = parse(argc, argv);
    std::map<std::pair<int, int>, Score> scores;
    for (int layout = 0; layout < 2; ++layout) {
        if (o.layout >= 0 && layout != o.layout) continue;
        // Each layout has its own generator seeded with seed + layout, so running one layout alone
        // gives the same requests and papers as in a run of both.
        std::mt19937 g(o.seed + static_cast<unsigned>(layout));
        for (int n = 0; n < o.receipts; ++n) {
            Request req = randomRequest(g);
            Calculation c = runCalculation(req.input, req.position, ',', "11/12/2026 10:30:00", false);
            // A request whose calculation does not finish is replaced. n is stepped back so the
            // receipt count holds, though the draws spent on the discarded request still advance
            // g.
            if (c.result.status != RunStatus::done) {
                --n;
                continue;
            }
            // Space grouping appears only in the provincial layout, half the time. The planilla
            // draw is skipped by the &&, so it takes nothing from g.
            const char group = layout == 0 && std::uniform_int_distribution<int>(0, 1)(g) ? ' ' : '.';
            const Paper paper = paperOf(c.receipt, g, group);
            const PdfPage page = layout == 0 ? provincialPage(paper) : planillaPage(paper);
            const std::vector<std::uint8_t> pdf = reading::test::writePdf({page});
            for (int kind = 0; kind < 4; ++kind) {
                // The noise seed depends only on the seed, n, kind and layout, not on g. It is
                // also built before the --kind check, so choosing one kind leaves every kind's
                // noise as in a full run.
                std::mt19937 noise(o.seed * 31u + static_cast<unsigned>(n * 8 + kind + layout * 1000));
                if (o.kind >= 0 && kind != o.kind) continue;
                std::vector<std::uint8_t> file;
                std::string ext = "pdf";
                switch (static_cast<Kind>(kind)) {
                    // The text PDF as written. scan300 wraps its image in a PDF, scan150 becomes a
                    // PNG and photo a JPEG.
                    case Kind::pdf: file = pdf; break;
                    case Kind::scan300: {
                        PdfPage image;
                        image.picture = pictureOf(scanned(pdf, 300, noise).get());
                        file = reading::test::writePdf({image});
                        break;
                    }
                    case Kind::scan150: {
                        PixPtr pix = scanned(pdf, 150, noise);
                        file = pngOf(pix.get());
                        ext = "png";
                        break;
                    }
                    case Kind::photo:
                        file = photo(pdf, noise);
                        ext = "jpg";
                        break;
                }
                const std::string name = std::string(kLayoutNames[layout]) + "-" + kKindNames[kind] + "-" +
                                         std::to_string(n) + "." + ext;
                save(o, name, file);
                // Only readPaidReceipt is timed, not making or saving the file.
                const auto start = std::chrono::steady_clock::now();
                const reading::FileReading f = reading::readPaidReceipt(file);
                const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                Score& s = scores[{layout, kind}];
                s.seconds += seconds;
                score(paper, c.receipt, f, s, name, o.verbose);
            }
        }
    }

    // One row per (layout, kind). The map orders the rows by layout, then kind.
    std::printf("\n%-11s %-8s %5s %13s %7s %10s %9s %8s %8s %7s\n", "layout", "kind", "pages", "pairs exact", "%",
                "sums agree", "WRONG OK", "to conf.", "changes", "s/page");
    int wrongAccepted = 0;
    for (const auto& [key, s] : scores) {
        char pairs[32], changes[32];
        std::snprintf(pairs, sizeof pairs, "%d/%d", s.pairsRead, s.pairs);
        std::snprintf(changes, sizeof changes, "%d/%d", s.changesFound, s.changes);
        // The percentage is 0 when a row has no pairs, and the seconds per page is 0 when it has
        // no pages.
        std::printf("%-11s %-8s %5d %13s %6.1f%% %6d/%-3d %9d %8d %8s %7.2f\n", kLayoutNames[key.first],
                    kKindNames[key.second], s.pages, pairs, s.pairs ? 100.0 * s.pairsRead / s.pairs : 0.0,
                    s.sumsAgree, s.pages, s.wrongAccepted, s.wrongMarked, changes, s.pages ? s.seconds / s.pages : 0.0);
        wrongAccepted += s.wrongAccepted;
    }
    std::printf("\nGoals: pdf 100 %%, scan300 >= 98 %%, photo >= 90 %% of pairs; WRONG OK (wrong values accepted\n"
                "without confirmation on a page whose sums agree) 0; at most 3 s a page.\n");
    // The exit status is 1 only when a value was accepted wrongly. The printed goals on pairs and
    // seconds do not change it.
    return wrongAccepted == 0 ? 0 : 1;
}
