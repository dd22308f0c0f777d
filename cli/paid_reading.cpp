#include "cli/paid_reading.h"

#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/paid_points.h"
#include "requests/output.h"
#include "requests/paid.h"
#include "texts/amount_text.h"

namespace sueldara::batch {

namespace {

// A number of the reading (a box's edge in pixels, a confidence) to the
// hundredth, as the shortest JSON number.
void appendNumber(std::string& out, double value) {
    const double rounded = std::round(value * 100) / 100;
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, rounded == 0 ? 0.0 : rounded);
    if (ec == std::errc()) out.append(buffer, end);
    else out += '0';
}

void appendAmount(std::string& out, Money m, char sep) {
    out.push_back('"');
    texts::appendMoneyText(out, m, sep);
    out.push_back('"');
}

// "punbas":971 or "punbas":null.
void appendPoints(std::string& out, std::string_view key, const std::optional<int>& points) {
    out.push_back('"');
    out += key;
    out += "\":";
    out += points ? std::to_string(*points) : "null";
}

// One value as read: its key, its amount, the text printed, how sure the
// reading is, whether the user should confirm it, where it was read.
void appendValue(std::string& out, std::string_view key, const reading::ReadValue& v, bool inPaid, char sep) {
    out += "{\"clave\":";
    appendJsonString(out, key);
    out += ",\"importe\":";
    appendAmount(out, v.amount, sep);
    out += ",\"texto\":";
    appendJsonString(out, v.text);
    out += ",\"confianza\":";
    appendNumber(out, v.confidence);
    out += v.toConfirm ? ",\"confirmar\":true" : ",\"confirmar\":false";
    out += inPaid ? ",\"en_pagado\":true" : ",\"en_pagado\":false";
    out += ",\"pagina\":" + std::to_string(v.box.page) + ",\"caja\":{\"izquierda\":";
    appendNumber(out, v.box.left);
    out += ",\"arriba\":";
    appendNumber(out, v.box.top);
    out += ",\"derecha\":";
    appendNumber(out, v.box.right);
    out += ",\"abajo\":";
    appendNumber(out, v.box.bottom);
    out += "}}";
}

void writeReceipt(std::string& out, const reading::PageReading& page, char sep) {
    const reading::ReadReceipt& r = page.receipt;
    // A line goes into "pagado" when a request takes its code, as many times
    // as a receipt can show that code; the others are only listed, with why.
    std::vector<bool> inPaid(r.lines.size(), false);
    std::map<std::string, int> given;
    std::vector<std::string> problems = r.problems;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const std::string& code = r.lines[i].code;
        const int limit = validPaidKey(code) && code.find_first_not_of("0123456789") == std::string::npos
                              ? paidKeyLimit(code)
                              : 0;
        if (limit == 0) {
            problems.push_back("El código " + code + " no es de ninguna línea que este programa calcule: queda fuera de \"pagado\".");
        } else if (++given[code] > limit) {
            problems.push_back("El código " + code + " aparece más veces que las que un recibo puede tenerlo: la línea de más queda fuera de \"pagado\".");
        } else {
            inPaid[i] = true;
        }
    }
    struct Total {
        std::string_view key;
        const std::optional<reading::ReadValue>* value;
    };
    const Total totals[] = {{"thaberes", &r.totalHaberes}, {"tdescuentos", &r.totalDescuentos}, {"liquido", &r.liquidoPagar}};

    out += "{\"pagina\":" + std::to_string(r.page);
    out += page.source == reading::ReadSource::ocr ? ",\"lectura\":\"ocr\"" : ",\"lectura\":\"pdf\"";
    out += ",\"pagado\":{";
    bool first = true;
    const auto key = [&](std::string_view k) {
        if (!first) out.push_back(',');
        first = false;
        appendJsonString(out, k);
        out.push_back(':');
    };
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        if (!inPaid[i]) continue;
        key(r.lines[i].code);
        appendAmount(out, r.lines[i].value.amount, sep);
    }
    for (const Total& t : totals) {
        if (!*t.value) continue;
        key(t.key);
        appendAmount(out, (*t.value)->amount, sep);
    }
    out += r.sumsAgree ? "},\"sumas_coinciden\":true" : "},\"sumas_coinciden\":false";
    out += ",\"problemas\":[";
    for (std::size_t i = 0; i < problems.size(); ++i) {
        if (i) out.push_back(',');
        appendJsonString(out, problems[i]);
    }
    out += "],\"valores\":[";
    first = true;
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        if (!first) out.push_back(',');
        first = false;
        appendValue(out, r.lines[i].code, r.lines[i].value, inPaid[i], sep);
    }
    for (const Total& t : totals) {
        if (!*t.value) continue;
        if (!first) out.push_back(',');
        first = false;
        appendValue(out, t.key, **t.value, true, sep);
    }
    // The points of the post's pay lines, named as a request's "cargo" names
    // them; jorcom is what 052 implies, full day and prolonged day together.
    const ImpliedPoints points = impliedPoints(r.paidReceipt());
    out += "],\"puntos\":{";
    appendPoints(out, "punbas", points.basicPoints);
    out.push_back(',');
    appendPoints(out, "compbas", points.basicComplement);
    out.push_back(',');
    appendPoints(out, "jorcom", points.fullDayPoints);
    out.push_back(',');
    appendPoints(out, "tardif", points.differentiatedTaskPoints);
    out += "}}\n";
}

}  // namespace

void writePaidReading(std::string& out, const reading::FileReading& file, char decimalSeparator) {
    for (const reading::PageReading& page : file.receipts) writeReceipt(out, page, decimalSeparator);
}

}  // namespace sueldara::batch
