#include "reading/paid_file.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <mutex>
#include <tuple>

#include <leptonica/allheaders.h>
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace sueldara::reading {

namespace {

constexpr double kDpi = 300.0;
constexpr const char* kNoSpanishOcr =
    "Falta el reconocimiento de texto en castellano (el paquete tesseract-ocr-spa) para leer escaneos y fotos.";

// The libraries write their complaints to the terminal; the reader says what
// went wrong in its own words instead.
void quietLibraries() {
    static std::once_flag once;
    std::call_once(once, [] {
        poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr);
        setMsgSeverity(L_SEVERITY_NONE);
    });
}

struct PixDeleter {
    void operator()(Pix* p) const { pixDestroy(&p); }
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

std::string megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

// A grey picture cleaned for reading: uneven light flattened, the page
// turned straight by `angle` degrees about its centre.
struct CleanPage {
    PixPtr pix;
    double angle = 0;
};

CleanPage cleaned(Pix* source) {
    CleanPage out;
    PixPtr grey(pixConvertTo8(source, 0));
    if (!grey) return out;
    PixPtr flat(pixBackgroundNormSimple(grey.get(), nullptr, nullptr));
    Pix* base = flat ? flat.get() : grey.get();
    l_float32 angle = 0;
    l_float32 conf = 0;
    out.pix.reset(pixFindSkewAndDeskew(base, 2, &angle, &conf));
    if (out.pix && pixGetWidth(out.pix.get()) == pixGetWidth(base) && pixGetHeight(out.pix.get()) == pixGetHeight(base)) {
        out.angle = angle;
    } else {
        out.pix.reset(pixClone(base));
    }
    return out;
}

// A box of the straightened page back on the page as it was given, so that
// its crop shows the value on the user's own picture.
Box unturned(const Box& b, double angle, double width, double height) {
    if (angle == 0) return b;
    // Leptonica's angle is the one found on the page, y growing downwards:
    // the page is turned back by its opposite.
    const double a = -angle * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    const double cx = width / 2, cy = height / 2;
    Box out{b.page, 1e300, 1e300, -1e300, -1e300};
    for (const auto& [x, y] : {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}}) {
        const double dx = x - cx, dy = y - cy;
        const double ox = cx + dx * c - dy * s;
        const double oy = cy + dx * s + dy * c;
        out.left = std::min(out.left, ox);
        out.top = std::min(out.top, oy);
        out.right = std::max(out.right, ox);
        out.bottom = std::max(out.bottom, oy);
    }
    return out;
}

std::vector<Word> ocrWords(tesseract::TessBaseAPI& api, int page) {
    std::vector<Word> words;
    if (api.Recognize(nullptr) != 0) return words;
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) return words;
    do {
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        if (!text) continue;
        int l = 0, t = 0, r = 0, b = 0;
        if (!it->BoundingBox(tesseract::RIL_WORD, &l, &t, &r, &b)) continue;
        Word w;
        w.text = text.get();
        w.box = Box{page, double(l), double(t), double(r), double(b)};
        w.confidence = it->Confidence(tesseract::RIL_WORD) / 100.0;
        words.push_back(std::move(w));
    } while (it->Next(tesseract::RIL_WORD));
    return words;
}

bool isDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A cell of the table read again alone, with only the glyphs it may hold:
// what the page reading made of a code or an amount it could not read ("1)",
// "VASTATA"). The recognizer misreads some sizes of some glyphs, so the cell
// is tried as a line, as a word, as a word at half its size, then with only
// the given glyphs, until `fits` takes the text. The word keeps its place;
// none when no try fits.
template <class Fits>
std::optional<Word> rereadCell(tesseract::TessBaseAPI& api, Pix* page, const Word& w, double h, const char* glyphs,
                               Fits fits) {
    const int width = pixGetWidth(page), height = pixGetHeight(page);
    const int l = std::clamp(static_cast<int>(w.box.left - 0.6 * h), 0, width - 1);
    const int t = std::clamp(static_cast<int>(w.box.top - 0.3 * h), 0, height - 1);
    const int r = std::clamp(static_cast<int>(w.box.right + 0.6 * h), l + 1, width);
    const int b = std::clamp(static_cast<int>(w.box.bottom + 0.3 * h), t + 1, height);
    std::unique_ptr<BOX, void (*)(BOX*)> box(boxCreate(l, t, r - l, b - t), [](BOX* p) { boxDestroy(&p); });
    PixPtr cell(box ? pixClipRectangle(page, box.get(), nullptr) : nullptr);
    if (!cell) return std::nullopt;
    PixPtr half(pixScale(cell.get(), 0.5f, 0.5f));
    std::optional<Word> out;
    const struct {
        Pix* pix;
        tesseract::PageSegMode mode;
        const char* glyphs;
    } tries[] = {{cell.get(), tesseract::PSM_SINGLE_LINE, ""},
                 {cell.get(), tesseract::PSM_SINGLE_WORD, ""},
                 {half.get(), tesseract::PSM_SINGLE_WORD, ""},
                 {cell.get(), tesseract::PSM_SINGLE_WORD, glyphs},
                 {half.get(), tesseract::PSM_SINGLE_WORD, glyphs}};
    for (const auto& [pix, mode, only] : tries) {
        if (!pix) continue;
        api.SetVariable("tessedit_char_whitelist", only);
        api.SetImage(pix);
        api.SetPageSegMode(mode);
        std::unique_ptr<char[]> text(api.GetUTF8Text());
        if (!text) continue;
        std::string read;
        for (const char* c = text.get(); *c; ++c) {
            if (*c != '\n' && *c != ' ') read.push_back(*c);
        }
        const double confidence = std::clamp(api.MeanTextConf() / 100.0, 0.0, 1.0);
        if (!read.empty() && fits(read, confidence)) {
            out = w;
            out->text = read;
            out->confidence = confidence;
            break;
        }
    }
    api.SetVariable("tessedit_char_whitelist", "");
    return out;
}

// The rows of the table the words did not make into lines: a code the page
// reading did not make out on a row with an amount, an amount it did not make
// out on a row with a code, or digits that are no amount where the amounts
// and totals are. Each such cell is read again alone; a code is taken only
// when it is one a receipt shows and the reading is sure of it. A page of
// junk gets no more than kMostCellsReread. Whether a word changed.
constexpr int kMostCellsReread = 40;

bool rereadCells(tesseract::TessBaseAPI& api, Pix* page, std::vector<Word>& words, const ReadReceipt& r) {
    if (r.lines.size() < 2) return false;
    std::vector<double> lefts, heights, valueLefts;
    double top = 1e300, bottom = -1e300;
    for (const ReadLine& l : r.lines) {
        lefts.push_back(l.codeBox.left);
        heights.push_back(l.codeBox.height());
        valueLefts.push_back(l.value.box.left);
        top = std::min(top, l.codeBox.top);
        bottom = std::max(bottom, l.codeBox.bottom);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double column = median(lefts), h = std::max(median(heights), 1.0);
    const double amounts = *std::min_element(valueLefts.begin(), valueLefts.end());
    const double pitch = (bottom - top) / static_cast<double>(r.lines.size());
    const auto centre = [](const Word& w) { return (w.box.top + w.box.bottom) / 2; };
    const auto isLineCode = [&](const Word& w) {
        return std::any_of(r.lines.begin(), r.lines.end(), [&](const ReadLine& l) {
            return std::abs(l.codeBox.left - w.box.left) < 1 && std::abs(l.codeBox.top - w.box.top) < 1;
        });
    };
    // The words of a code's row in the amounts' columns, the deductions a
    // little lower than their code.
    const auto rowAmounts = [&](const Word& code) {
        std::vector<std::size_t> out;
        for (std::size_t k = 0; k < words.size(); ++k) {
            const double dy = centre(words[k]) - centre(code);
            if (dy >= -0.5 * h && dy <= 0.8 * pitch && words[k].box.right > amounts) out.push_back(k);
        }
        return out;
    };
    bool changed = false;
    int budget = kMostCellsReread;
    const std::size_t n = words.size();
    const auto fitsAmount = [](const std::string& t, double) { return readPrintedAmount(t).has_value(); };
    // Digits in the amounts' columns that are no amount ("1.189.806"), on a
    // row with no amount: a total, or a line whose code was read.
    for (std::size_t i = 0; i < n; ++i) {
        const Word& w = words[i];
        const auto digits = std::count_if(w.text.begin(), w.text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (w.box.right <= amounts || w.box.top < top - pitch - 0.5 * h || digits < 3 ||
            2 * static_cast<std::size_t>(digits) < w.text.size() || readPrintedAmount(w.text))
            continue;
        const bool rowHasAmount = std::any_of(words.begin(), words.end(), [&](const Word& o) {
            return o.box.right > amounts && std::abs(centre(o) - centre(w)) <= 0.5 * h && readPrintedAmount(o.text);
        });
        if (rowHasAmount || budget-- <= 0) continue;
        if (auto again = rereadCell(api, page, w, h, "0123456789.,$-", fitsAmount)) {
            words[i] = std::move(*again);
            changed = true;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Word& w = words[i];
        // A code read unsure, or one no receipt shows, is read again too.
        const bool unsure = w.confidence < kUnsureReading || (isDigits(w.text) && !knownCode(w.text));
        if (std::abs(w.box.left - column) > h || (isLineCode(w) && !unsure)) continue;
        // The rows of the lines read, and the one above and below them.
        if (w.box.top < top - pitch - 0.5 * h || w.box.bottom > bottom + pitch + 0.5 * h) continue;
        const std::vector<std::size_t> row = rowAmounts(w);
        const bool hasAmount = std::any_of(row.begin(), row.end(), [&](std::size_t k) {
            return readPrintedAmount(words[k].text).has_value();
        });
        const bool code = isDigits(w.text) && w.text.size() >= 3 && w.text.size() <= 4;
        if (((!code || unsure) && hasAmount) || (code && !hasAmount && !row.empty())) {
            if (budget-- <= 0) break;
        }
        if ((!code || unsure) && hasAmount) {
            auto again = rereadCell(api, page, w, h, "0123456789", [](const std::string& t, double confidence) {
                return isDigits(t) && knownCode(t) && confidence >= 0.6;
            });
            // The same code read sure now is as good as a new one.
            if (again && (again->text != w.text || unsure)) {
                words[i] = std::move(*again);
                changed = true;
            }
        } else if (code && !hasAmount && !row.empty()) {
            // The rightmost word of the row is its amount.
            std::size_t last = row.front();
            for (std::size_t k : row) {
                if (words[k].box.right > words[last].box.right) last = k;
            }
            auto again = rereadCell(api, page, words[last], h, "0123456789.,$-", fitsAmount);
            if (again && again->text != words[last].text) {
                words[last] = std::move(*again);
                changed = true;
            }
        }
    }
    return changed;
}

// How good a reading is: sums that agree first, then the fewest sums that
// fail, then the most values read, then the fewest left to confirm.
std::tuple<int, int, std::size_t, int> rank(const ReadReceipt& r) {
    const std::size_t totals = (r.totalHaberes ? 1u : 0u) + (r.totalDescuentos ? 1u : 0u) + (r.liquidoPagar ? 1u : 0u);
    int toConfirm = 0;
    for (const ReadLine& l : r.lines) toConfirm += l.value.toConfirm ? 1 : 0;
    for (const auto* t : {&r.totalHaberes, &r.totalDescuentos, &r.liquidoPagar}) {
        if (*t && (*t)->toConfirm) ++toConfirm;
    }
    return {r.sumsAgree ? 1 : 0, -static_cast<int>(r.problems.size()), r.lines.size() + totals, -toConfirm};
}

// The receipt from the words a reading found on the page, with the cells it
// could not make out read again alone when that gives a better reading.
ReadReceipt receiptWithCellsReread(tesseract::TessBaseAPI& api, Pix* page, int resolution, std::vector<Word> words,
                                   int number) {
    ReadReceipt r = receiptFromWords(words, number);
    const bool reread = rereadCells(api, page, words, r);
    // The cells were read on pictures of their own.
    api.SetImage(page);
    api.SetSourceResolution(resolution);
    if (reread) {
        ReadReceipt again = receiptFromWords(words, number);
        if (rank(again) > rank(r)) r = std::move(again);
    }
    return r;
}

constexpr tesseract::PageSegMode kPageModes[] = {tesseract::PSM_AUTO, tesseract::PSM_SPARSE_TEXT,
                                                 tesseract::PSM_SINGLE_COLUMN};

// OCR in Spanish of a cleaned page, in the default page mode and, when that
// reads little or its sums do not agree, in the sparse and single column
// modes, which table borders confuse less.
std::optional<ReadReceipt> ocrReceipt(const CleanPage& clean, int number, double scale, const ReadOptions& options,
                                      std::string& error,
                                      std::span<const tesseract::PageSegMode> modes = kPageModes) {
    Pix* page = clean.pix.get();
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, "spa", tesseract::OEM_LSTM_ONLY) != 0) {
        error = kNoSpanishOcr;
        return std::nullopt;
    }
    api.SetVariable("debug_file", "/dev/null");
    api.SetImage(page);
    api.SetSourceResolution(static_cast<int>(kDpi / scale));
    std::optional<ReadReceipt> best;
    for (tesseract::PageSegMode mode : modes) {
        if (options.cancelled && options.cancelled()) break;
        api.SetPageSegMode(mode);
        // The rows are read on the straightened page.
        ReadReceipt r = receiptWithCellsReread(api, page, static_cast<int>(kDpi / scale), ocrWords(api, number), number);
        if (!best || rank(r) > rank(*best)) best = std::move(r);
        if (best->sumsAgree) break;
    }
    if (best) {
        // Each box back on the page as it was given, in pixels at 300 dpi.
        const double width = pixGetWidth(page), height = pixGetHeight(page);
        const auto place = [&](Box& b) {
            const Box given = unturned(b, clean.angle, width, height);
            b = Box{given.page, given.left * scale, given.top * scale, given.right * scale, given.bottom * scale};
        };
        for (ReadLine& l : best->lines) {
            place(l.codeBox);
            place(l.value.box);
        }
        for (auto* t : {&best->totalHaberes, &best->totalDescuentos, &best->liquidoPagar}) {
            if (*t) place((*t)->box);
        }
    }
    return best;
}

// The size of a picture from its header, before decoding it.
std::optional<std::string> pictureTooBig(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
    if (pixReadHeaderMem(bytes.data(), bytes.size(), &format, &w, &h, &bps, &spp, &cmap) != 0 || w <= 0 || h <= 0) {
        return "La imagen está dañada y no se puede leer.";
    }
    if (static_cast<std::int64_t>(w) * h > options.maxPixels) {
        return "La imagen mide " + std::to_string(w) + " × " + std::to_string(h) +
               " píxeles; se leen imágenes de hasta " + std::to_string(options.maxPixels / 1'000'000) +
               " millones de píxeles.";
    }
    return std::nullopt;
}

// A page drawn in grey at 300 dpi, or less when that would exceed the pixel
// limit; the scale turns its pixels into those of 300 dpi.
PixPtr renderPage(const poppler::page& page, const ReadOptions& options, double& scale) {
    const poppler::rectf rect = page.page_rect();
    const double w = std::max(rect.width(), 1.0) / 72.0;
    const double h = std::max(rect.height(), 1.0) / 72.0;
    double dpi = kDpi;
    if (w * h * dpi * dpi > static_cast<double>(options.maxPixels)) {
        dpi = std::sqrt(static_cast<double>(options.maxPixels) / (w * h));
    }
    if (w * dpi < 1 || h * dpi < 1) return nullptr;
    scale = kDpi / dpi;
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing, true);
    renderer.set_image_format(poppler::image::format_gray8);
    const poppler::image img = renderer.render_page(&page, dpi, dpi);
    if (!img.is_valid() || img.width() <= 0 || img.height() <= 0) return nullptr;
    PixPtr pix(pixCreate(img.width(), img.height(), 8));
    if (!pix) return nullptr;
    const char* data = img.const_data();
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(data + static_cast<std::ptrdiff_t>(y) * img.bytes_per_row());
        l_uint32* line = pixGetData(pix.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix.get());
        for (int x = 0; x < img.width(); ++x) SET_DATA_BYTE(line, x, row[x]);
    }
    return pix;
}

std::vector<Word> pdfWords(const poppler::page& page, int number) {
    std::vector<Word> words;
    const double scale = kDpi / 72.0;
    for (const poppler::text_box& t : page.text_list()) {
        const poppler::byte_array utf8 = t.text().to_utf8();
        Word w;
        w.text.assign(utf8.begin(), utf8.end());
        const poppler::rectf r = t.bbox();
        w.box = Box{number, r.left() * scale, r.top() * scale, r.right() * scale, r.bottom() * scale};
        words.push_back(std::move(w));
    }
    return words;
}

std::unique_ptr<poppler::document> openPdf(std::span<const std::uint8_t> bytes, std::string& error,
                                           const ReadOptions& options) {
    std::unique_ptr<poppler::document> doc(poppler::document::load_from_raw_data(
        reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())));
    if (!doc) {
        error = "El PDF está dañado o protegido y no se puede abrir.";
        return nullptr;
    }
    if (doc->is_locked()) {
        error = "El PDF está protegido con contraseña y no se puede leer.";
        return nullptr;
    }
    const int pages = doc->pages();
    if (pages <= 0) {
        error = "El PDF no tiene páginas.";
        return nullptr;
    }
    if (pages > options.maxPages) {
        error = "El PDF tiene " + std::to_string(pages) + " páginas; se leen hasta " +
                std::to_string(options.maxPages) + ".";
        return nullptr;
    }
    return doc;
}

std::vector<std::uint8_t> pngBytes(Pix* pix) {
    l_uint8* data = nullptr;
    size_t size = 0;
    std::vector<std::uint8_t> out;
    if (pixWriteMemPng(&data, &size, pix, 0.0f) == 0 && data) out.assign(data, data + size);
    lept_free(data);
    return out;
}

}  // namespace

FileKind sniffFileKind(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::equal(std::begin(kPng), std::end(kPng), bytes.begin())) return FileKind::png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return FileKind::jpeg;
    // A PDF's header may follow up to a kilobyte of anything.
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
    if (head.find("%PDF-") != std::string_view::npos) return FileKind::pdf;
    return FileKind::unknown;
}

FileReading readPaidReceipt(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
    quietLibraries();
    FileReading out;
    if (bytes.empty()) {
        out.error = "El archivo está vacío.";
        return out;
    }
    if (bytes.size() > options.maxBytes || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        out.error = "El archivo pesa más de " + megabytes(std::min<std::size_t>(options.maxBytes, INT_MAX)) +
                    "; no se lee.";
        return out;
    }
    out.kind = sniffFileKind(bytes);
    const auto cancelled = [&] { return options.cancelled && options.cancelled(); };
    std::string ocrError;
    if (out.kind == FileKind::unknown) {
        out.error = "El archivo no es un PDF ni una imagen PNG o JPEG.";
        return out;
    }
    if (out.kind == FileKind::pdf) {
        std::unique_ptr<poppler::document> doc = openPdf(bytes, out.error, options);
        if (!doc) return out;
        out.pages = doc->pages();
        for (int i = 0; i < out.pages && !cancelled(); ++i) {
            std::unique_ptr<poppler::page> page(doc->create_page(i));
            if (!page) continue;
            PageReading reading;
            reading.receipt = receiptFromWords(pdfWords(*page, i + 1), i + 1);
            reading.source = ReadSource::pdfText;
            if (reading.receipt.empty() && options.ocr) {
                // A scanned page: its text is in the picture.
                double scale = 1;
                PixPtr drawn = renderPage(*page, options, scale);
                const CleanPage clean = drawn ? cleaned(drawn.get()) : CleanPage{};
                if (clean.pix) {
                    if (auto r = ocrReceipt(clean, i + 1, scale, options, ocrError)) {
                        reading.receipt = std::move(*r);
                        reading.source = ReadSource::ocr;
                    }
                }
            }
            if (!reading.receipt.empty()) out.receipts.push_back(std::move(reading));
        }
    } else {
        if (auto tooBig = pictureTooBig(bytes, options)) {
            out.error = *tooBig;
            return out;
        }
        PixPtr pix(pixReadMem(bytes.data(), bytes.size()));
        if (!pix) {
            out.error = "La imagen está dañada y no se puede leer.";
            return out;
        }
        out.pages = 1;
        const CleanPage clean = cleaned(pix.get());
        if (clean.pix && options.ocr && !cancelled()) {
            std::optional<ReadReceipt> r = ocrReceipt(clean, 1, 1.0, options, ocrError);
            // A photo of few pixels (a page under 2000 wide, some 240 dpi)
            // whose sums do not agree is read again at twice its size: the
            // recognizer reads small blurred glyphs better larger.
            if (r && !r->sumsAgree && pixGetWidth(pix.get()) < 2000 && pixGetHeight(pix.get()) < 4000 &&
                !cancelled()) {
                PixPtr larger(pixScale(pix.get(), 2.0f, 2.0f));
                const CleanPage again = larger ? cleaned(larger.get()) : CleanPage{};
                constexpr tesseract::PageSegMode kAuto[] = {tesseract::PSM_AUTO};
                std::optional<ReadReceipt> r2 =
                    again.pix ? ocrReceipt(again, 1, 0.5, options, ocrError, kAuto) : std::nullopt;
                if (r2 && rank(*r2) > rank(*r)) r = std::move(r2);
            }
            if (r && !r->empty()) out.receipts.push_back(PageReading{std::move(*r), ReadSource::ocr});
        }
    }
    if (cancelled()) {
        out.receipts.clear();
        out.error = "Se interrumpió la lectura del archivo.";
    } else if (out.receipts.empty()) {
        out.error = ocrError.empty() ? "No se encontró un recibo de haberes en el archivo." : ocrError;
    }
    return out;
}

FileReading readPaidReceiptFile(const std::filesystem::path& path, const ReadOptions& options) {
    FileReading out;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        out.error = "No se puede abrir el archivo " + path.filename().string() + ".";
        return out;
    }
    if (size > options.maxBytes) {
        out.error = "El archivo pesa más de " + megabytes(options.maxBytes) + "; no se lee.";
        return out;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        out.error = "No se puede leer el archivo " + path.filename().string() + ".";
        return out;
    }
    return readPaidReceipt(bytes, options);
}

namespace {

PixPtr pagePix(std::span<const std::uint8_t> bytes, int page, const ReadOptions& options) {
    quietLibraries();
    if (bytes.empty() || bytes.size() > options.maxBytes || page < 1) return nullptr;
    switch (sniffFileKind(bytes)) {
        case FileKind::pdf: {
            std::string error;
            std::unique_ptr<poppler::document> doc = openPdf(bytes, error, options);
            if (!doc || page > doc->pages()) return nullptr;
            std::unique_ptr<poppler::page> p(doc->create_page(page - 1));
            double scale = 1;
            return p ? renderPage(*p, options, scale) : nullptr;
        }
        case FileKind::png:
        case FileKind::jpeg: {
            if (page != 1 || pictureTooBig(bytes, options)) return nullptr;
            PixPtr pix(pixReadMem(bytes.data(), bytes.size()));
            return pix ? PixPtr(pixConvertTo8(pix.get(), 0)) : nullptr;
        }
        case FileKind::unknown: break;
    }
    return nullptr;
}

}  // namespace

ReadReceipt receiptFromOcrWords(const PageImage& page, std::span<const Word> words, int number) {
    quietLibraries();
    ReadReceipt none;
    none.page = number;
    if (page.width <= 0 || page.height <= 0 ||
        page.grey.size() != static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height))
        return none;
    PixPtr pix(pixCreate(page.width, page.height, 8));
    if (!pix) return none;
    for (int y = 0; y < page.height; ++y) {
        l_uint32* line = pixGetData(pix.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix.get());
        for (int x = 0; x < page.width; ++x) {
            SET_DATA_BYTE(line, x, page.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                                             static_cast<std::size_t>(x)]);
        }
    }
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, "spa", tesseract::OEM_LSTM_ONLY) != 0) return none;
    api.SetVariable("debug_file", "/dev/null");
    api.SetImage(pix.get());
    api.SetSourceResolution(static_cast<int>(kDpi));
    return receiptWithCellsReread(api, pix.get(), static_cast<int>(kDpi), {words.begin(), words.end()}, number);
}

PageImage pageImage(std::span<const std::uint8_t> bytes, int page, const ReadOptions& options) {
    PageImage out;
    PixPtr pix = pagePix(bytes, page, options);
    if (!pix || pixGetDepth(pix.get()) != 8) return out;
    out.width = pixGetWidth(pix.get());
    out.height = pixGetHeight(pix.get());
    out.grey.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const l_uint32* line = pixGetData(pix.get()) + static_cast<std::ptrdiff_t>(y) * pixGetWpl(pix.get());
        for (int x = 0; x < out.width; ++x) {
            out.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) + static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(GET_DATA_BYTE(line, x));
        }
    }
    return out;
}

std::vector<std::uint8_t> pageImagePng(std::span<const std::uint8_t> bytes, int page, const ReadOptions& options) {
    PixPtr pix = pagePix(bytes, page, options);
    return pix ? pngBytes(pix.get()) : std::vector<std::uint8_t>{};
}

}  // namespace sueldara::reading
