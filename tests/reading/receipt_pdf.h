/*
 * Builds PDF files by hand from page descriptions given in points from the top left, and lays out
 * a payroll receipt with them. writePdf fixes the object numbers: 1 is the catalog, 2 the page
 * tree, 3 the Helvetica font, then three objects per page. It records each object's byte offset
 * for the xref table as it appends. pdfString and num turn text and numbers into PDF syntax.
 * receiptPage places a PrintedReceipt's header, rows and totals, and typicalPrinted gives the
 * receipt whose sums the reading tests check.
 */
#pragma once
// Paid receipts made by the tests themselves: a small PDF writer (Helvetica
// text placed by its baseline, filled grey rectangles, a grey picture) and a
// provincial-style receipt laid out with it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/money.h"
#include "reading/read_receipt.h"

namespace sueldara::reading::test {

struct PdfText {
    // PDF measures up from the bottom, so the writer flips y as height minus y.
    double x, y;  // the baseline's start, in points from the page's top left
    double size;
    std::string text;  // UTF-8; written in WinAnsi
};

struct PdfRect {
    double x, y, w, h;  // points from the top left
    double grey;        // 0 black .. 1 white
};

struct PdfPicture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> grey;
};

struct PdfPage {
    double width = 595, height = 842;
    double angle = 0;  // degrees, the whole page's content turned about its centre
    std::vector<PdfRect> rects;
    std::vector<PdfText> texts;
    PdfPicture picture;  // fills the page when set
};

// A two-byte UTF-8 character led by 0xC3 (U+00C0 to U+00FF) becomes the single byte 0x40 plus its
// second byte, which is the same character in WinAnsi: "í" (C3 AD) becomes 0xED, written "\355".
// Other bytes pass one by one. Parentheses and backslashes are escaped, and bytes of 0x80 or more
// go out as three-digit octal.
inline std::string pdfString(const std::string& utf8) {
    std::string out = "(";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) c = static_cast<unsigned char>(0x40 + static_cast<unsigned char>(utf8[++i]));
        if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
        if (c >= 0x80) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + ")";
}

// %.3f never writes an exponent, which PDF numbers cannot contain, and three decimals keep
// positions finer than a thousandth of a point.
inline std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

inline std::vector<std::uint8_t> writePdf(const std::vector<PdfPage>& pages) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    // The object number is the count of objects so far, so the calls below must come in exactly
    // the order the numbers in the references assume.
    const auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // 1 catalog, 2 pages, 3 font, then per page: page, content, picture.
    const int first = 4;
    std::string kids;
    // Page i is object 4 + 3i, its content stream 5 + 3i and its image 6 + 3i; the second page is
    // object 7.
    for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(first + 3 * i) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const PdfPage& p = pages[i];
        const int self = first + 3 * static_cast<int>(i);
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(p.width) + " " + num(p.height) +
               "] /Resources << /Font << /F1 3 0 R >> /XObject << /Im1 " + std::to_string(self + 2) +
               " 0 R >> >> /Contents " + std::to_string(self + 1) + " 0 R >>");
        std::string c;
        // The three cm operators compose: move the centre to the origin, rotate by the angle in
        // radians, move back. This turns everything drawn after them about the page's centre.
        if (p.angle != 0) {
            const double a = p.angle * 3.14159265358979 / 180;
            const double cx = p.width / 2, cy = p.height / 2;
            // Turn about the centre: translate, rotate, translate back.
            c += "1 0 0 1 " + num(cx) + " " + num(cy) + " cm " + num(std::cos(a)) + " " + num(std::sin(a)) + " " +
                 num(-std::sin(a)) + " " + num(std::cos(a)) + " 0 0 cm 1 0 0 1 " + num(-cx) + " " + num(-cy) +
                 " cm\n";
        }
        if (!p.picture.grey.empty()) c += num(p.width) + " 0 0 " + num(p.height) + " 0 0 cm /Im1 Do\n";
        for (const PdfRect& r : p.rects) {
            // A rectangle's y is its top, so its PDF bottom is height - y - h: a 1-point rule at y
            // 125 lands at 716 on an 842-point page.
            c += num(r.grey) + " g " + num(r.x) + " " + num(p.height - r.y - r.h) + " " + num(r.w) + " " + num(r.h) +
                 " re f\n";
        }
        // Text is drawn black whatever grey the last rectangle set.
        c += "0 g\n";
        for (const PdfText& t : p.texts) {
            // Tm places the baseline's start directly, with y flipped as for rectangles.
            c += "BT /F1 " + num(t.size) + " Tf 1 0 0 1 " + num(t.x) + " " + num(p.height - t.y) + " Tm " +
                 pdfString(t.text) + " Tj ET\n";
        }
        object("<< /Length " + std::to_string(c.size()) + " >>\nstream\n" + c + "\nendstream");
        // Each page's resources name /Im1, so a page without a picture still gets a 1×1 white
        // image for that reference.
        const PdfPicture& pic = p.picture.grey.empty() ? PdfPicture{1, 1, {255}} : p.picture;
        object("<< /Type /XObject /Subtype /Image /Width " + std::to_string(pic.width) + " /Height " +
               std::to_string(pic.height) + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Length " +
               std::to_string(pic.grey.size()) + " >>\nstream\n" + std::string(pic.grey.begin(), pic.grey.end()) +
               "\nendstream");
    }
    const std::size_t xref = pdf.size();
    // Entry 0 is the free head of the list. The format gives each entry exactly 20 bytes: a
    // 10-digit offset, the generation and "n".
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", o);
        pdf += buf;
    }
    // /Size counts the free entry 0 as well as each written object.
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return {pdf.begin(), pdf.end()};
}

// One line of a printed receipt.
struct PrintedLine {
    std::string code;
    std::string quantity;
    std::string conceptText;
    // Stored without "$ "; the tests parse it with readPrintedAmount when comparing.
    std::string amount;  // as printed: "680,87", "1.234,56"
    AmountColumn column;
};

struct PrintedReceipt {
    std::vector<PrintedLine> lines;
    // Written under the table with "$ " put in front by receiptPage.
    std::string totalHaberes, totalDescuentos, liquido;
};

// A provincial-style receipt: a header of numbers that are not lines, a
// table with the earnings and deductions columns (the deductions a little
// lower than their code), the totals below.
inline PdfPage receiptPage(const PrintedReceipt& r, double lowerDeductions = 3) {
    // Rows start at baseline 164 and are 18 points apart. Amounts are placed right-aligned by an
    // approximate width of 5.56 points per character at 10 points: "680,87" starts at 440 − 33.36
    // = 406.64. Deductions end near 535 and are lowered by lowerDeductions. With eleven rows, y
    // reaches 362, the rule lies at 356 and the totals sit at 374, 392 and 416.
    PdfPage p;
    const auto text = [&](double x, double y, std::string s, double size = 10) {
        p.texts.push_back({x, y, size, std::move(s)});
    };
    text(60, 60, "RECIBO DE HABERES", 14);
    text(60, 90, "Legajo: 123456");
    text(220, 90, "CUIL: 27-23456789-4");
    text(400, 90, "Período: 11/2026");
    text(60, 108, "2026");
    text(110, 108, "Fecha de pago: 05/12/2026");
    text(330, 108, "Cargo: 813");
    p.rects.push_back({55, 125, 490, 1, 0});
    text(60, 140, "Código");
    text(110, 140, "Cant.");
    text(150, 140, "Concepto");
    text(385, 140, "Haberes");
    text(470, 140, "Descuentos");
    p.rects.push_back({55, 146, 490, 1, 0});
    double y = 164;
    for (const PrintedLine& l : r.lines) {
        text(60, y, l.code);
        if (!l.quantity.empty()) text(110, y, l.quantity);
        text(150, y, l.conceptText);
        const bool earning = l.column == AmountColumn::haberes;
        const double right = earning ? 440 : 535;
        // 5.56 is Helvetica's digit width, 556 thousandths of an em at 10 points. Commas and dots
        // are narrower, so the right edges only line up roughly.
        const double w = 5.56 * static_cast<double>(l.amount.size());  // Helvetica's digits
        text(right - w, earning ? y : y + lowerDeductions, l.amount);
        y += 18;
    }
    p.rects.push_back({55, y - 6, 490, 1, 0});
    y += 12;
    text(150, y, "Total Haberes");
    // The width adds two characters for the "$ " put before the total.
    text(440 - 5.56 * static_cast<double>(r.totalHaberes.size() + 2), y, "$ " + r.totalHaberes);
    y += 18;
    text(150, y, "Total descuentos");
    text(535 - 5.56 * static_cast<double>(r.totalDescuentos.size() + 2), y, "$ " + r.totalDescuentos);
    y += 24;
    text(150, y, "Líquido a pagar", 12);
    // The net is in 12-point type, so each character is taken as 6.7 points, about 12 × 0.556.
    text(535 - 6.7 * static_cast<double>(r.liquido.size() + 2), y, "$ " + r.liquido, 12);
    return p;
}

// The typical receipt of post 813 as the payroll prints it.
inline PrintedReceipt typicalPrinted() {
    using enum AmountColumn;
    PrintedReceipt r;
    // The quantities "30", "7.0" and "2" sit in their own column. "7.0" has one decimal, so it can
    // never be read as an amount.
    r.lines = {
        {"001", "", "Asign. de la categoría", "680,87", haberes},
        {"002", "", "Comp. de Básico", "119,20", haberes},
        {"052", "", "Jornada completa", "531,34", haberes},
        {"010", "30", "Antigüedad", "399,41", haberes},
        {"006", "", "Adic. Art 2 y 3 Dcrto 5863/05", "380,00", haberes},
        {"014", "", "Product Dcrto 5863/05", "26,60", haberes},
        {"084", "", "Incentivo de Nación", "220,00", haberes},
        {"188", "7.0", "Plus Productividad", "121,16", haberes},
        {"1001", "2", "Sal fam hijo", "1.234,56", haberes},
        {"505", "", "IOSPER", "67,76", descuentos},
        {"502", "", "Aporte Jub.", "361,37", descuentos},
    };
    r.totalHaberes = "3.713,14";
    r.totalDescuentos = "429,13";
    // 3.713,14 minus 429,13 is 3.284,01, so the printed sums agree.
    r.liquido = "3.284,01";
    return r;
}

}  // namespace sueldara::reading::test
