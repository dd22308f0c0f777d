/*
 * Turns one request's Outcome into text appended to out, as one JSON object per line or as an
 * aligned report for a terminal, and lists the position catalogue in either form. writeResult is
 * the entry point: a finished receipt goes to writeJsonReceipt or writeTextReceipt, and anything
 * else becomes an error record built from errorKind, errorField and errorMessage. The JSON receipt
 * is built through a Writer over a thread-local buffer and appended in one piece by done(). The
 * text report runs each value through shownText and pads it by code points, so control bytes stay
 * visible and columns line up.
 */
#include "requests/output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "catalogue/position_catalogue.h"
#include "requests/result_rows.h"
#include "catalogue/selected_position.h"
#include "texts/amount_text.h"
#include "texts/captions.h"
#include "texts/explanation_text.h"
#include "texts/messages.h"
#include "texts/totals.h"

namespace sueldara::batch {

namespace {

// Writes a result through a pointer, so that each piece costs a copy and no
// check of a string's length: straight into the string's own storage,
// lengthened ahead of the text and cut back to its end when done; or, for a
// whole receipt, into a buffer the thread keeps (never cleared ahead, and warm
// in the cache) and appended to the string in one piece when done.
class Writer {
public:
    // Direct mode: out and storage_ are the same string. out is lengthened by expected so writes
    // land in its own storage, and done() trims the unused tail. For example, with 10 bytes
    // already in out and expected 12, out grows to 22 and p_ starts at offset 10; after 8 bytes
    // are written, done() leaves 18.
    Writer(std::string& out, std::size_t expected) : out_(out), storage_(out), direct_(true) {
        const std::size_t used = out.size();
        out.resize(used + expected);
        p_ = out.data() + used;
        end_ = out.data() + out.size();
    }
    struct Buffered {};
    // Buffered mode writes into the thread's buffer from its start, whatever an earlier receipt
    // left there; only the bytes up to p_ are ever appended.
    Writer(std::string& out, Buffered) : out_(out), storage_(threadBuffer()), direct_(false) {
        p_ = storage_.data();
        end_ = p_ + storage_.size();
    }
    // A copy would share the references and raw pointers into the same storage, so copying is
    // forbidden.
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Call once, after the last write. In direct mode, skipping it leaves the resized tail of '\0'
    // bytes in out; in buffered mode, nothing reaches out.
    void done() {
        if (direct_) out_.resize(static_cast<std::size_t>(p_ - out_.data()));
        else out_.append(storage_.data(), p_);
    }

    // N counts the literal's terminating null, which is not copied: put("{\"ok\"") has N of 6 and
    // writes 5 bytes.
    template <std::size_t N>
    void put(const char (&text)[N]) {
        room(N - 1);
        std::memcpy(p_, text, N - 1);
        p_ += N - 1;
    }
    // p_ moves to the pointer copyText returns, past the copied text.
    void put(std::string_view text) {
        room(text.size());
        p_ = texts::copyText(p_, text);
    }
    void put(char c) {
        room(1);
        *p_++ = c;
    }
    // Texts the engine writes itself (codes, concepts, amounts) hold no
    // character that needs escaping.
    void quoted(std::string_view text) {
        // Room for the text and its two quotes.
        room(text.size() + 2);
        *p_++ = '"';
        p_ = texts::copyText(p_, text);
        *p_++ = '"';
    }
    // ,"key": before a member's value.
    void fieldKey(std::string_view key) {
        // Four extra bytes: the comma, the two quotes and the colon.
        room(key.size() + 4);
        p_[0] = ',';
        p_[1] = '"';
        p_ = texts::copyText(p_ + 2, key);
        p_[0] = '"';
        p_[1] = ':';
        p_ += 2;
    }
    void money(Money m, char sep) {
        // The longest money text and its two quotes.
        room(texts::kMaxMoneyText + 2);
        *p_++ = '"';
        p_ = texts::writeMoneyText(p_, m, sep);
        *p_++ = '"';
    }
    // "$ 25,2432", or "$2205,9752" on 001.
    void amount(std::string_view code, Money m, char sep) {
        // Four extra bytes: two quotes, the dollar sign and the space that every code but 001
        // gets.
        room(texts::kMaxMoneyText + 4);
        *p_++ = '"';
        *p_++ = '$';
        if (code != "001") *p_++ = ' ';
        p_ = texts::writeMoneyText(p_, m, sep);
        *p_++ = '"';
    }
    // An empty code never equals "001", so a total always reads "$ " with the space.
    void totalAmount(Money m, char sep) { amount({}, m, sep); }
    void whole(std::int64_t n) {
        // 24 bytes hold any int64_t in decimal; the longest, -9223372036854775808, takes 20.
        room(24);
        p_ = std::to_chars(p_, p_ + 24, n).ptr;
    }
    void number(double value) {
        room(texts::kMaxNumberText);
        p_ = texts::writeShortestNumber(p_, value);
    }
    // A JSON string literal for a UTF-8 text.
    void jsonString(std::string_view text) {
        static constexpr char kHex[] = "0123456789abcdef";
        room(text.size() * 6 + 2);
        *p_++ = '"';
        for (const char ch : text) {
            const auto c = static_cast<unsigned char>(ch);
            // Bytes from 0x80 up pass unchanged, so multibyte UTF-8 is copied as it is; only
            // control bytes, the quote and the backslash are escaped.
            if (c >= 0x20 && c != '"' && c != '\\') {
                *p_++ = ch;
                continue;
            }
            *p_++ = '\\';
            switch (c) {
                case '"': *p_++ = '"'; break;
                case '\\': *p_++ = '\\'; break;
                case '\n': *p_++ = 'n'; break;
                case '\r': *p_++ = 'r'; break;
                case '\t': *p_++ = 't'; break;
                default:
                    *p_++ = 'u';
                    *p_++ = '0';
                    *p_++ = '0';
                    *p_++ = kHex[c >> 4];
                    *p_++ = kHex[c & 15];
            }
        }
        *p_++ = '"';
    }

    // A sentence fits in the room of a few hundred numbers; a longer one is
    // written again through a text. kind is the alternative e holds.
    template <typename Kind>
    void explanationText(const Kind& kind, const Explanation& e, char sep) {
        // The sentence is written in place. When writeExplanationTextOf gives no end pointer, it
        // is built whole in a string and copied through put.
        room(8192);
        if (char* end = texts::writeExplanationTextOf(p_, end_, kind, sep)) {
            p_ = end;
            return;
        }
        // Thread-local, so that each call reuses the same string instead of making a new one.
        thread_local std::string sentence;
        sentence.clear();
        texts::appendExplanationText(sentence, e, sep);
        put(sentence);
    }

private:
    std::string& out_;
    // Writes go into this string, and grow() resizes it. In buffered mode, out_ only receives the
    // final append.
    std::string& storage_;  // out_, or the thread's buffer
    bool direct_;
    // p_ is where the next byte goes; end_ is the end of storage_. Every write checks the gap
    // between them with room() first.
    char* p_ = nullptr;
    char* end_ = nullptr;

    static std::string& threadBuffer() {
        // 16384 bytes are made once per thread. Growth from one receipt stays for later receipts
        // on that thread.
        thread_local std::string buffer(16384, '\0');
        return buffer;
    }
    // Any write longer than the free space first resizes storage. That can move its bytes, so no
    // pointer into storage may be kept across a room call.
    void room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) grow(n);
    }
    // The written length is kept as an offset so p_ can be rebuilt after the resize. Direct mode
    // adds n plus 4096 bytes; buffered mode at least doubles. For example, with a 16384-byte
    // buffer, 16000 used and n of 500, the size becomes max(20596, 32768) = 32768.
    void grow(std::size_t n) {
        const auto used = static_cast<std::size_t>(p_ - storage_.data());
        storage_.resize(std::max(used + n + 4096, direct_ ? 0 : 2 * storage_.size()));
        p_ = storage_.data() + used;
        end_ = storage_.data() + storage_.size();
    }
};

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    // Only the quotes and text are expected. jsonString's own room call asks for six bytes per
    // input byte, so a nonempty text lengthens out further, and done() trims whatever is unused.
    Writer w(out, text.size() + 2);
    w.jsonString(text);
    w.done();
}

std::string shownText(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC2 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80) {
            // U+0080 to U+009F, the C1 controls.
            const auto low = static_cast<unsigned char>(text[++i]);
            shown += "\\u00";
            shown.push_back(kHex[low >> 4]);
            shown.push_back(kHex[low & 15]);
            continue;
        }
        // DEL (0x7F) is excluded, so it falls to the \x form.
        if (c >= 0x20 && c != 0x7F) {
            shown.push_back(static_cast<char>(c));
            continue;
        }
        switch (c) {
            case '\n': shown += "\\n"; break;
            case '\r': shown += "\\r"; break;
            case '\t': shown += "\\t"; break;
            default:
                shown += "\\x";
                shown.push_back(kHex[c >> 4]);
                shown.push_back(kHex[c & 15]);
        }
    }
    return shown;
}

// A request fault takes precedence over the run's status. A done status with no receipt gives the
// empty kind.
std::string_view errorKind(const Outcome& o) {
    if (o.bad) return o.bad->fault == RequestFault::unknownCode ? "unknown-code" : "bad-request";
    switch (o.result.status) {
        case RunStatus::noCategory: return "no-category";
        case RunStatus::invalidEntry:
            return o.result.error == NumberError::typeMismatch ? "type-mismatch" : "overflow";
        case RunStatus::done: break;
    }
    return "";
}

// A request fault has its own message; otherwise a missing category or an invalid entry is
// described.
std::string errorMessage(const Outcome& o) {
    if (o.bad) return o.bad->message;
    if (o.result.status == RunStatus::noCategory) return std::string(texts::kNoCategoryMessage);
    return texts::invalidEntryMessage(o.result.field, o.result.error);
}

namespace {

void appendKey(std::string& out, std::string_view key) {
    appendJsonString(out, key);
    out.push_back(':');
}

// Only a request fault or an invalid entry names a field; a missing category gives no value, which
// is written as null.
std::optional<std::string> errorField(const Outcome& o) {
    if (o.bad) return o.bad->field;
    if (o.result.status == RunStatus::invalidEntry) return std::string(fieldName(o.result.field));
    return std::nullopt;
}

// 24 bytes hold any long in decimal.
void appendLine(std::string& out, long line) {
    out += ",\"line\":";
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, line).ptr;
    out.append(digits, end);
}

// Produces, for example,
// {"ok":false,"line":7,"error":{"kind":"no-category","field":null,"message":"..."}} and a newline.
// The docente member is omitted when the name is empty.
void writeJsonError(std::string& out, const Outcome& o) {
    out += "{\"ok\":false";
    appendLine(out, o.line);
    if (!o.docente.empty()) {
        out += ",\"docente\":";
        appendJsonString(out, o.docente);
    }
    out += ",\"error\":{";
    appendKey(out, "kind");
    appendJsonString(out, errorKind(o));
    out.push_back(',');
    appendKey(out, "field");
    if (const auto f = errorField(o)) appendJsonString(out, *f);
    else out += "null";
    out.push_back(',');
    appendKey(out, "message");
    appendJsonString(out, errorMessage(o));
    out += "}}\n";
}

// "explanation": the sentence, the rule's name and its terms as data: amounts
// as money texts, rates and exact products as numbers.
void writeJsonExplanation(Writer& w, std::string_view key, const Explanation& e, char sep) {
    // Opens ,"key":{"text":" here; the sentence, the closing quote and the rule come inside the
    // visit below.
    w.put(",\"");
    w.put(key);
    // The sentence holds only the engine's own words and numbers: nothing in
    // it needs escaping.
    w.put("\":{\"text\":\"");
    // Each field as the explanation lists it: ,"key":value.
    struct Fields {
        // The callbacks visitExplanationFieldsOf calls, one per field. Each one starts with
        // fieldKey's comma, so the fields follow the rule's value directly.
        Writer& w;
        char sep;
        void key(std::string_view k) { w.fieldKey(k); }
        void money(std::string_view k, Money m) {
            key(k);
            w.money(m, sep);
        }
        void decimal(std::string_view k, double d) {
            key(k);
            w.number(d);
        }
        void whole(std::string_view k, std::int64_t n) {
            key(k);
            w.whole(n);
        }
        // The engine's own names ("puntos básicos", a bracket's name), which
        // the sentence above already holds unescaped.
        void text(std::string_view k, std::string_view t) {
            key(k);
            w.quoted(t);
        }
        void flag(std::string_view k, bool b) {
            key(k);
            if (b) w.put("true");
            else w.put("false");
        }
        // The codes of one base are distinct: the terms are an object from
        // code to amount, in the order they are added. The deductions of a
        // receipt share their base, one after another: the last base's text
        // is kept and written again while the base is the same.
        void terms(std::string_view k, const BaseSum& b) {
            // The room estimate: 32 bytes cover {"terminos":{, },"total":" and "} (26 bytes) plus
            // the total's money. Each term adds its code, its money and 8 bytes for a comma, three
            // quotes, a colon and a quote.
            key(k);
            thread_local texts::RecalledBaseText last;
            std::size_t room = 32 + texts::kMaxMoneyText;
            for (int i = 0; i < b.count; ++i) room += b.terms[i].code.size() + texts::kMaxMoneyText + 8;
            // The callback writes {"terminos":{"code":"amount",...},"total":"amount"} starting at
            // p and returns the byte past its end.
            w.put(last.text(b, sep, room, [&](char* p) {
                const auto put = [&](std::string_view text) { p = texts::copyText(p, text); };
                put("{\"terminos\":{");
                for (int i = 0; i < b.count; ++i) {
                    const Term& term = b.terms[i];
                    if (i) *p++ = ',';
                    *p++ = '"';
                    put(term.code);
                    put("\":\"");
                    p = texts::writeRecalledMoneyText(p, term.amount, sep);
                    *p++ = '"';
                }
                put("},\"total\":\"");
                p = texts::writeRecalledMoneyText(p, b.total, sep);
                put("\"}");
                return p;
            }));
        }
    } fields{w, sep};
    // One look at the explanation's kind: its sentence, its rule's name, its
    // fields.
    std::visit(
        [&](const auto& kind) {
            // The sentence fills the "text" string opened above, and the put after it closes that
            // string before the rule's name.
            w.explanationText(kind, e, sep);
            w.put("\",\"rule\":");
            w.quoted(texts::ruleName(e));
            texts::visitExplanationFieldsOf(kind, fields);
        },
        e);
    // Closes the explanation's object, after its fields.
    w.put('}');
}

void writeJsonDifferences(Writer& w, const std::vector<PaidComparisonEntry>& differences, char sep) {
    // Each difference has the same six members. concepto is null for an empty concept, calculado
    // and pagado are null when absent, and diferencia is null unless both are present.
    w.put(",\"diferencias\":[");
    bool first = true;
    for (const PaidComparisonEntry& d : differences) {
        if (!first) w.put(',');
        first = false;
        w.put("{\"codigo\":");
        w.jsonString(d.code);
        w.put(",\"concepto\":");
        if (d.conceptText.empty()) w.put("null");
        else w.jsonString(d.conceptText);
        w.put(",\"calculado\":");
        if (d.computed) w.money(*d.computed, sep);
        else w.put("null");
        w.put(",\"pagado\":");
        if (d.paid) w.money(*d.paid, sep);
        else w.put("null");
        w.put(",\"diferencia\":");
        if (d.computed && d.paid) w.money(d.difference, sep);
        else w.put("null");
        w.put(",\"estado\":");
        w.quoted(paidStateText(d.state));
        w.put('}');
    }
    w.put(']');
}

void writeJsonReceipt(std::string& out, const Outcome& o, bool explain) {
    const Receipt& r = *o.receipt;
    const char sep = r.decimalSeparator;
    // A receipt is built in the thread's buffer and reaches out only through done() at the end.
    Writer w(out, Writer::Buffered{});
    w.put("{\"ok\":true,\"line\":");
    w.whole(o.line);
    w.put(",\"lines\":[");
    bool first = true;
    // counted holds one flag per line, read in step with r.lines() through index.
    const auto counted = countedLines(r);
    std::size_t index = 0;
    for (const PayLine& line : r.lines()) {
        if (!first) w.put(',');
        first = false;
        w.put("{\"code\":");
        w.quoted(line.code);
        w.put(",\"quantity\":");
        if (line.quantity) w.jsonString(*line.quantity);
        else w.put("null");
        w.put(",\"concept\":");
        w.quoted(line.conceptText);
        if (line.column == AmountColumn::haberes) w.put(",\"column\":\"haberes\",\"amount\":");
        else w.put(",\"column\":\"descuentos\",\"amount\":");
        w.money(line.amount, sep);
        w.put(",\"amountText\":");
        w.amount(line.code, line.amount, sep);
        // Whether the amount is a term of its column's total (the second 052
        // line repeats the first one's).
        if (counted[index++]) w.put(",\"suma\":true");
        else w.put(",\"suma\":false");
        if (explain) writeJsonExplanation(w, "explanation", line.explanation, sep);
        w.put('}');
    }
    // Closes the lines array and opens the header, whose keys keep the names the JSON shows.
    w.put("],\"header\":{\"Label11\":");
    w.jsonString(r.header.caption);
    w.put(",\"numcargo\":");
    w.jsonString(r.header.codeOrHours);
    w.put(",\"punbasicos\":");
    w.jsonString(r.header.points);
    w.put(",\"carsel\":");
    w.jsonString(r.header.title);
    // Closes the header object.
    if (r.header.positionPointsShown) w.put(",\"positionPointsShown\":true}");
    else w.put(",\"positionPointsShown\":false}");
    for (const texts::TotalText& t : texts::kTotals) {
        w.put(",\"");
        w.put(t.key);
        w.put("\":");
        // Each total is read from the receipt through the member pointer in its table entry, in
        // kTotals order.
        w.totalAmount(r.*t.amount, sep);
    }
    if (explain) {
        // The totals' explanations come after all the totals, in the same order.
        for (const texts::TotalText& t : texts::kTotals)
            writeJsonExplanation(w, t.explanationKey, t.explanation(r), sep);
    }
    w.put(",\"docente\":");
    w.jsonString(r.docente);
    // diferencias appears only when the request carried paid amounts.
    if (o.checked) writeJsonDifferences(w, o.differences, sep);
    // Each receipt ends with a newline, one JSON object per line.
    w.put("}\n");
    w.done();
}

// Width on a terminal of a UTF-8 text: one column a code point.
std::size_t columns(std::string_view s) {
    // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx): "Pérez" is 6 bytes and 5
    // columns.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void pad(std::string& out, std::string_view text, std::size_t width, bool right = false) {
    // Padding is measured on the shown form, so escapes such as \n count at their shown width. A
    // text wider than width is written whole, with no fill.
    const std::string s = shownText(text);
    const std::size_t w = columns(s);
    const std::string fill(w < width ? width - w : 0, ' ');
    if (right) out += fill;
    out += s;
    if (!right) out += fill;
}

std::string plainMoney(Money m, char sep) {
    std::string t;
    texts::appendMoneyText(t, m, sep);
    return t;
}

// The paid and difference columns of one receipt row, when the request
// carried the paid amounts.
void paidColumns(std::string& out, const PaidComparisonEntry* d, char sep) {
    // With no entry, nothing is added, so an unchecked report keeps its five columns.
    if (!d) return;
    out += "  ";
    // Paid is blank when nothing was paid for this row; the difference is blank unless both
    // amounts exist.
    pad(out, d->paid ? texts::totalAmountText(*d->paid, sep) : std::string(), 14, true);
    out += "  ";
    pad(out, d->computed && d->paid ? plainMoney(d->difference, sep) : std::string(), 12, true);
    out += "  ";
    out += paidStateText(d->state);
}

void writeTextReceipt(std::string& out, const Outcome& o, bool explain) {
    const Receipt& r = *o.receipt;
    const char sep = r.decimalSeparator;
    const bool checked = o.checked;
    // The report opens with the docente, then the header line, then the column headings.
    out += texts::kTeacherCaption;
    out += ' ';
    out += shownText(r.docente);
    out += "\n";
    out += shownText(r.header.caption) + ": " + shownText(r.header.codeOrHours) + "   ";
    out += texts::kPointsCaption;
    out += ": " + shownText(r.header.points) + "   " + shownText(r.header.title) + "\n";
    pad(out, texts::kCodeCaption, 6);
    out += "  ";
    pad(out, texts::kQuantityCaption, 8);
    out += "  ";
    pad(out, texts::kConceptCaption, 30);
    out += "  ";
    pad(out, texts::kHaberesCaption, 14, true);
    out += "  ";
    pad(out, texts::kDescuentosCaption, 14, true);
    if (checked) {
        out += "  ";
        pad(out, "Pagado", 14, true);
        out += "  ";
        pad(out, "Diferencia", 12, true);
    }
    out += "\n";
    // The differences follow the computed lines in order, then the paid codes
    // that were not computed, then the totals that were paid.
    std::size_t next = 0;
    // A cursor over the differences: an entry is used only when it is the next one and its code
    // equals key, and using it moves the cursor on. This relies on the order described above.
    const auto differenceFor = [&](std::string_view key) -> const PaidComparisonEntry* {
        if (!checked || next >= o.differences.size() || o.differences[next].code != key) return nullptr;
        return &o.differences[next++];
    };
    const std::string indent(10, ' ');
    for (const PayLine& line : r.lines()) {
        const bool earnings = line.column == AmountColumn::haberes;
        pad(out, line.code, 6);
        out += "  ";
        pad(out, line.quantity ? std::string_view(*line.quantity) : std::string_view(), 8);
        out += "  ";
        pad(out, line.conceptText, 30);
        out += "  ";
        const std::string amount = texts::amountText(line.code, line.amount, sep);
        // The amount goes under haberes or descuentos by its column; the other column is blank.
        pad(out, earnings ? amount : std::string(), 14, true);
        out += "  ";
        pad(out, earnings ? std::string() : amount, 14, true);
        paidColumns(out, differenceFor(line.code), sep);
        out += "\n";
        if (explain) {
            out += indent;
            out += shownText(texts::explanationText(line.explanation, sep));
            out += "\n";
        }
    }
    if (checked) {
        // The paid codes with no computed line are the entries the lines left, as long as their
        // state is noCalculado.
        while (next < o.differences.size() && o.differences[next].state == PaidState::noCalculado) {
            const PaidComparisonEntry& d = o.differences[next++];
            pad(out, d.code, 6);
            out += "  ";
            pad(out, "", 8);
            out += "  ";
            // The concept of a code this program knows ("Sal fam hijo"), as
            // the JSON and the CSV give it.
            pad(out, d.conceptText, 30);
            out += "  ";
            pad(out, "", 14, true);
            out += "  ";
            pad(out, "", 14, true);
            paidColumns(out, &d, sep);
            out += "\n";
        }
    }
    for (const texts::TotalText& t : texts::kTotals) {
        // A total's column is the one chosen for the text presentation.
        const bool earnings = t.column(texts::Presentation::text) == AmountColumn::haberes;
        // Totals are matched to their paid entries by the total's key, after the lines and the
        // uncomputed codes.
        const PaidComparisonEntry* d = checked ? differenceFor(t.key) : nullptr;
        const std::string amount = texts::totalAmountText(r.*t.amount, sep);
        pad(out, t.caption, 50);
        out += "  ";
        if (earnings) {
            pad(out, amount, 14, true);
            // When there is a paid entry, a blank descuentos column keeps the paid columns aligned
            // with the rows above.
            if (d) {
                out += "  ";
                pad(out, "", 14, true);
            }
        } else {
            pad(out, "", 14, true);
            out += "  ";
            pad(out, amount, 14, true);
        }
        paidColumns(out, d, sep);
        out += "\n";
        if (explain) {
            out += indent;
            out += shownText(texts::explanationText(t.explanation(r), sep));
            out += "\n";
        }
    }
    // A blank line separates one receipt from the next.
    out += "\n";
}

}  // namespace

void writeResult(std::string& out, Format format, const Outcome& outcome, bool explain) {
    // A receipt is written only when the request had no fault, the run finished and a receipt
    // exists; every other case becomes an error record.
    const bool done = !outcome.bad && outcome.result.status == RunStatus::done && outcome.receipt;
    if (format == Format::json) {
        if (done) writeJsonReceipt(out, outcome, explain);
        else writeJsonError(out, outcome);
        return;
    }
    if (done) {
        writeTextReceipt(out, outcome, explain);
    } else {
        // Línea 7 (Pérez, Ana): message
        out += "Línea " + std::to_string(outcome.line);
        // The docente's name is shown in parentheses only when it is not empty.
        if (!outcome.docente.empty()) out += " (" + shownText(outcome.docente) + ")";
        out += ": " + shownText(errorMessage(outcome)) + "\n\n";
    }
}

const std::array<std::string_view, 8>& postKeys() {
    // The keys match postValues' order, item by item.
    static constexpr std::array<std::string_view, 8> kKeys = {"codigocargo", "cargox", "puntosbasicos", "punbas",
                                                              "proljor",     "jorcom", "tardif",        "compbas"};
    return kKeys;
}

std::array<std::string, 8> postValues(const Position& row) {
    // Each field is moved out of the local SelectedPosition into the returned array.
    SelectedPosition p = selectedPositionOf(row);
    return {std::move(p.codigocargo), std::move(p.cargox), std::move(p.puntosbasicos), std::move(p.punbas),
            std::move(p.proljor),     std::move(p.jorcom), std::move(p.tardif),        std::move(p.compbas)};
}

std::string_view estimatedText(const Position& row) {
    // "no" when the position's values are published and "sí" when they are not.
    return PositionCatalogue::valuesPublished(row.codigocargo) ? "no" : "sí";
}

void writePosts(std::string& out, Format format) {
    const auto& kKeys = postKeys();
    if (format == Format::text) {
        // The heading's spacing matches the pad widths of the rows below.
        out += "Código  Cargo                                                               Puntos  Prol  Jorn  Tarea  Comp"
               "  Valores\n";
    }
    for (const Position& p : PositionCatalogue::rows()) {
        const std::array<std::string, 8> values = postValues(p);
        if (format == Format::json) {
            out.push_back('{');
            // One JSON object per position and per line: the eight keys with their values, then
            // the estimated flag.
            for (std::size_t i = 0; i < kKeys.size(); ++i) {
                if (i) out.push_back(',');
                appendJsonString(out, kKeys[i]);
                out.push_back(':');
                appendJsonString(out, values[i]);
            }
            out.push_back(',');
            appendJsonString(out, kEstimatedKey);
            // The flag is the inverse of valuesPublished: true when the values are not published.
            out += PositionCatalogue::valuesPublished(p.codigocargo) ? ":false}\n" : ":true}\n";
        } else {
            pad(out, p.codigocargo, 6);
            out += "  ";
            pad(out, p.cargox, 66);
            out += "  ";
            pad(out, p.puntosbasicos, 6, true);
            out += "  ";
            pad(out, p.proljornada, 4, true);
            out += "  ";
            pad(out, p.jorcompleta, 4, true);
            out += "  ";
            pad(out, p.tareadif, 5, true);
            out += "  ";
            pad(out, p.compbasico, 4, true);
            out += PositionCatalogue::valuesPublished(p.codigocargo) ? "  escala\n" : "  estimados\n";
        }
    }
}

}  // namespace sueldara::batch
