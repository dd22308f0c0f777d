#include "reading/read_receipt.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace sueldara::reading {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Glyphs that paper or its reading give the separators of an amount.
std::size_t separatorLength(std::string_view s, std::size_t i) {
    const char c = s[i];
    if (c == '.' || c == ',' || c == ' ' || c == '\'' || c == '`' || c == ':' || c == ';') return 1;
    if (s.substr(i, 2) == "\xC2\xB7") return 2;  // a middle dot
    return 0;
}

std::string trimmed(std::string_view s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

// Lower case without accents, and without the punctuation around a caption.
std::string folded(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0xC3 && i + 1 < s.size()) {
            const unsigned char d = static_cast<unsigned char>(s[i + 1]);
            ++i;
            switch (d) {
                case 0xA1: case 0x81: out.push_back('a'); break;
                case 0xA9: case 0x89: out.push_back('e'); break;
                case 0xAD: case 0x8D: out.push_back('i'); break;
                case 0xB3: case 0x93: out.push_back('o'); break;
                case 0xBA: case 0x9A: case 0xBC: case 0x9C: out.push_back('u'); break;
                case 0xB1: case 0x91: out.push_back('n'); break;
                default: break;
            }
        } else if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else if ((c >= 'a' && c <= 'z') || isDigit(static_cast<char>(c))) {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// A word of a caption as the OCR may give it, a letter or two wrong
// ("Haboros"): within two edits of the word when it is long enough that two
// edits do not make it another.
bool alike(const std::string& read, std::string_view word) {
    if (read == word) return true;
    if (word.size() < 7 || read.size() + 2 < word.size() || read.size() > word.size() + 2) return false;
    std::vector<std::size_t> row(word.size() + 1), next(word.size() + 1);
    for (std::size_t j = 0; j <= word.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= read.size(); ++i) {
        next[0] = i;
        for (std::size_t j = 1; j <= word.size(); ++j) {
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + (read[i - 1] == word[j - 1] ? 0 : 1)});
        }
        std::swap(row, next);
    }
    return row[word.size()] <= 2;
}

struct Placed {
    const Word* word;
    double cx, cy;  // centre
    double level;   // centre height along the page's skew
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The slope of the text rows: the median slope between each word and the
// nearest word to its right on the same row.
double rowSlope(const std::vector<Placed>& words, double h) {
    std::vector<double> slopes;
    for (const Placed& a : words) {
        const Placed* best = nullptr;
        double bestGap = 3 * h;
        for (const Placed& b : words) {
            const double gap = b.word->box.left - a.word->box.right;
            if (&a == &b || gap < 0 || gap >= bestGap) continue;
            if (std::abs(b.cy - a.cy) > 0.5 * h) continue;
            best = &b;
            bestGap = gap;
        }
        if (best && best->cx - a.cx > h) slopes.push_back((best->cy - a.cy) / (best->cx - a.cx));
    }
    if (slopes.size() < 3) return 0;
    const double s = median(slopes);
    return std::clamp(s, -0.2, 0.2);
}

// An amount made of one word or of neighbouring words of a row ("$", "1",
// "234,56").
struct Amount {
    Money value;
    std::string text;
    Box box;
    double confidence;
    double level;
    std::size_t first, last;  // its first and last word in the row's order
    bool used = false;
};

std::optional<Money> digitsAndCents(const std::string& digits, bool negative) {
    // Up to a hundred thousand million pesos: the sums of a page's amounts
    // stay far inside Money's range.
    if (digits.size() < 3 || digits.size() > 13) return std::nullopt;
    std::int64_t cents = 0;
    for (char c : digits) cents = cents * 10 + (c - '0');
    return Money::fromRaw((negative ? -cents : cents) * 100);
}

// A code as read: its digits without the stop or colon the OCR may add, and
// with the letters it takes for digits (O for 0, l or I for 1) when the rest
// are digits.
std::string codeText(std::string_view s) {
    while (!s.empty() && (s.back() == '.' || s.back() == ',' || s.back() == ':')) s.remove_suffix(1);
    std::string code(s);
    if (std::count_if(code.begin(), code.end(), isDigit) >= 2) {
        for (char& c : code) {
            if (c == 'O' || c == 'o') c = '0';
            else if (c == 'l' || c == 'I') c = '1';
        }
    }
    return code;
}

bool allDigits(const std::string& s) { return !s.empty() && std::all_of(s.begin(), s.end(), isDigit); }

// Digits the OCR split with no room between them ("01" "0") are one word
// when together they make a code of three or four digits.
std::vector<Word> joinedDigits(std::vector<Word> words) {
    std::vector<bool> gone(words.size(), false);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (gone[i] || !allDigits(words[i].text)) continue;
        const Box& a = words[i].box;
        std::optional<std::size_t> best;
        for (std::size_t j = 0; j < words.size(); ++j) {
            if (j == i || gone[j] || !allDigits(words[j].text)) continue;
            const Box& b = words[j].box;
            const double h = std::max(a.height(), b.height());
            const double gap = b.left - a.right;
            const double cy = (a.top + a.bottom) / 2 - (b.top + b.bottom) / 2;
            const std::size_t n = words[i].text.size() + words[j].text.size();
            if (gap < -0.1 * h || gap > 0.25 * h || std::abs(cy) > 0.3 * h || n < 3 || n > 4) continue;
            if (!best || b.left < words[*best].box.left) best = j;
        }
        if (!best) continue;
        Word& w = words[i];
        const Word& right = words[*best];
        w.text += right.text;
        w.box = Box{w.box.page, std::min(w.box.left, right.box.left), std::min(w.box.top, right.box.top),
                    std::max(w.box.right, right.box.right), std::max(w.box.bottom, right.box.bottom)};
        w.confidence = std::min(w.confidence, right.confidence);
        gone[*best] = true;
    }
    std::vector<Word> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!gone[i]) out.push_back(std::move(words[i]));
    }
    return out;
}

}  // namespace

std::optional<Money> readPrintedAmount(std::string_view text) {
    std::string t = trimmed(text);
    // Marks after the cents are the OCR's: "361,37:".
    while (!t.empty() && (t.back() == ':' || t.back() == ';' || t.back() == '.' || t.back() == ',' ||
                          t.back() == '|' || t.back() == '\''))
        t.pop_back();
    std::string_view s = t;
    bool negative = false;
    std::size_t i = 0;
    const auto blanks = [&] {
        while (i < s.size() && s[i] == ' ') ++i;
    };
    if (i < s.size() && s[i] == '-') negative = true, ++i;
    blanks();
    if (i < s.size() && s[i] == '$') ++i;
    blanks();
    if (!negative && i < s.size() && s[i] == '-') negative = true, ++i;
    blanks();
    // Groups of digits between separators (a run of glyphs is one separator).
    std::vector<std::string> groups(1);
    while (i < s.size()) {
        if (isDigit(s[i])) {
            groups.back().push_back(s[i++]);
            continue;
        }
        std::size_t n = separatorLength(s, i);
        if (n == 0 || groups.back().empty()) return std::nullopt;
        while (i < s.size() && (n = separatorLength(s, i)) > 0) i += n;
        groups.emplace_back();
    }
    if (groups.size() < 2 || groups.back().size() != 2) return std::nullopt;
    const std::string& cents = groups.back();
    std::string digits;
    if (groups.size() == 2) {
        if (groups[0].empty() || groups[0].size() > 12) return std::nullopt;
        digits = groups[0];
    } else {
        if (groups[0].empty() || groups[0].size() > 3) return std::nullopt;
        for (std::size_t g = 0; g + 1 < groups.size(); ++g) {
            if (g > 0 && groups[g].size() != 3) return std::nullopt;
            digits += groups[g];
        }
    }
    return digitsAndCents(digits + cents, negative);
}

std::string printedAmountText(Money amount) {
    std::int64_t cents = amount.raw / 100;
    const bool negative = cents < 0;
    const std::uint64_t c = negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string whole = std::to_string(c / 100);
    std::string grouped;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k > 0 && (whole.size() - k) % 3 == 0) grouped.push_back('.');
        grouped.push_back(whole[k]);
    }
    const unsigned rest = static_cast<unsigned>(c % 100);
    std::string out = negative ? "$ -" : "$ ";
    out += grouped;
    out.push_back(',');
    out.push_back(static_cast<char>('0' + rest / 10));
    out.push_back(static_cast<char>('0' + rest % 10));
    return out;
}

PaidReceipt ReadReceipt::paidReceipt() const {
    PaidReceipt p;
    for (const ReadLine& l : lines) p.lines.push_back({l.code, l.value.amount});
    if (totalHaberes) p.totalHaberes = totalHaberes->amount;
    if (totalDescuentos) p.totalDescuentos = totalDescuentos->amount;
    if (liquidoPagar) p.liquidoPagar = liquidoPagar->amount;
    return p;
}

ReadReceipt receiptFromWords(std::span<const Word> input, int page) {
    ReadReceipt out;
    out.page = page;
    // The words in one order whatever order they came in.
    std::vector<Word> sorted;
    for (const Word& w : input) {
        Word t = w;
        t.text = trimmed(w.text);
        const bool finite = std::isfinite(t.box.left) && std::isfinite(t.box.top) && std::isfinite(t.box.right) &&
                            std::isfinite(t.box.bottom) && std::isfinite(t.confidence);
        if (t.text.empty() || !finite || t.box.right < t.box.left || t.box.bottom < t.box.top) continue;
        if (std::abs(t.box.left) > 1e7 || std::abs(t.box.right) > 1e7 || std::abs(t.box.top) > 1e7 ||
            std::abs(t.box.bottom) > 1e7)
            continue;
        t.confidence = std::clamp(t.confidence, 0.0, 1.0);
        // Specks and rules the OCR took for marks are no words; a sign belongs
        // to its amount.
        if (t.text != "$" && std::none_of(t.text.begin(), t.text.end(), [](char c) {
                return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c & 0x80);
            }))
            continue;
        sorted.push_back(std::move(t));
    }
    std::sort(sorted.begin(), sorted.end(), [](const Word& a, const Word& b) {
        return std::tie(a.box.top, a.box.left, a.box.bottom, a.box.right, a.text, a.confidence) <
               std::tie(b.box.top, b.box.left, b.box.bottom, b.box.right, b.text, b.confidence);
    });
    // A page holds a few hundred words; beyond this it is no receipt.
    if (sorted.size() > 4000) sorted.resize(4000);
    sorted = joinedDigits(std::move(sorted));
    if (sorted.empty()) {
        checkSums(out);
        return out;
    }
    std::vector<double> heights;
    for (const Word& w : sorted) heights.push_back(w.box.height());
    const double h = std::max(median(heights), 1.0);

    std::vector<Placed> placed;
    for (const Word& w : sorted) {
        placed.push_back({&w, (w.box.left + w.box.right) / 2, (w.box.top + w.box.bottom) / 2, 0});
    }
    const double slope = rowSlope(placed, h);
    for (Placed& p : placed) p.level = p.cy - slope * p.cx;

    // The words of a row in reading order: those at the level of a given word.
    const auto rowOf = [&](double level) {
        std::vector<std::size_t> row;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (std::abs(placed[i].level - level) <= 0.5 * h) row.push_back(i);
        }
        std::sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(placed[a].word->box.left, a) < std::tie(placed[b].word->box.left, b);
        });
        return row;
    };

    // Every amount of the page: one word or neighbours joined, the longest
    // that reads as an amount ending at each word.
    std::vector<Amount> amounts;
    for (std::size_t end = 0; end < placed.size(); ++end) {
        const std::vector<std::size_t> row = rowOf(placed[end].level);
        const auto at = std::find(row.begin(), row.end(), end);
        if (at == row.end()) continue;
        const std::size_t e = static_cast<std::size_t>(at - row.begin());
        std::optional<Amount> best;
        std::string text;
        for (std::size_t s = e + 1; s-- > 0;) {
            if (s < e) {
                const Box& left = placed[row[s]].word->box;
                const Box& right = placed[row[s + 1]].word->box;
                if (right.left - left.right > 1.2 * h || e - s > 4) break;
                text = placed[row[s]].word->text + " " + text;
            } else {
                text = placed[row[s]].word->text;
            }
            if (auto v = readPrintedAmount(text)) {
                Amount a{*v, text, placed[row[s]].word->box, 1.0, 0, s, e};
                for (std::size_t k = s; k <= e; ++k) {
                    const Word& w = *placed[row[k]].word;
                    a.box.left = std::min(a.box.left, w.box.left);
                    a.box.top = std::min(a.box.top, w.box.top);
                    a.box.right = std::max(a.box.right, w.box.right);
                    a.box.bottom = std::max(a.box.bottom, w.box.bottom);
                    a.confidence = std::min(a.confidence, w.confidence);
                }
                a.box.page = page;
                a.level = placed[end].level;
                best = a;
            }
        }
        if (!best) continue;
        amounts.push_back(*best);
    }
    // Keep only amounts not inside a longer amount that ends further right.
    std::vector<Amount> kept;
    for (const Amount& a : amounts) {
        bool inside = false;
        for (const Amount& b : amounts) {
            if (&a == &b) continue;
            const bool sameRow = std::abs(a.level - b.level) <= 0.5 * h;
            if (sameRow && b.box.left <= a.box.left && b.box.right >= a.box.right &&
                (b.box.right > a.box.right || b.box.left < a.box.left))
                inside = true;
        }
        if (!inside) kept.push_back(a);
    }
    amounts = std::move(kept);

    // The totals by their captions; their amount is the first to the right on
    // the caption's row, or the nearest below it (within three and a half
    // times the height of a word).
    enum class Caption { none, haberes, descuentos, liquido };
    std::vector<std::pair<Caption, std::size_t>> captions;  // the caption and its last word
    std::vector<std::size_t> headings[2];                   // column headings "Haberes", "Descuentos"
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const std::string f = folded(placed[i].word->text);
        const std::vector<std::size_t> row = rowOf(placed[i].level);
        const auto pos = static_cast<std::size_t>(std::find(row.begin(), row.end(), i) - row.begin());
        const std::string next = pos + 1 < row.size() ? folded(placed[row[pos + 1]].word->text) : std::string();
        const std::string prev = pos > 0 ? folded(placed[row[pos - 1]].word->text) : std::string();
        if (f == "total" && alike(next, "haberes")) captions.emplace_back(Caption::haberes, row[pos + 1]);
        else if (f == "total" && (alike(next, "descuentos") || alike(next, "deducciones")))
            captions.emplace_back(Caption::descuentos, row[pos + 1]);
        else if (f == "liquido" || f == "neto") {
            std::size_t last = i;
            if (next == "a" && pos + 2 < row.size() && folded(placed[row[pos + 2]].word->text) == "pagar")
                last = row[pos + 2];
            captions.emplace_back(Caption::liquido, last);
        } else if ((f == "haberes" || f == "descuentos") && prev != "total") {
            headings[f == "haberes" ? 0 : 1].push_back(i);
        }
    }
    for (const auto& [caption, last] : captions) {
        const Placed& c = placed[last];
        Amount* best = nullptr;
        for (Amount& a : amounts) {
            if (a.used || std::abs(a.level - c.level) > 0.5 * h || a.box.left < c.word->box.right) continue;
            if (!best || a.box.left < best->box.left) best = &a;
        }
        if (!best) {
            for (Amount& a : amounts) {
                const double below = a.level - c.level;
                // A box's caption may stand well above its amount in larger type.
                if (a.used || below <= 0.5 * h || below > 3.5 * h) continue;
                if (a.box.right < c.word->box.left - 2 * h) continue;
                if (!best || a.level < best->level) best = &a;
            }
        }
        if (!best) continue;
        std::optional<ReadValue>& slot = caption == Caption::haberes      ? out.totalHaberes
                                         : caption == Caption::descuentos ? out.totalDescuentos
                                                                          : out.liquidoPagar;
        if (slot) continue;
        best->used = true;
        slot = ReadValue{best->value, best->text, best->box, best->confidence, false};
    }

    // The code column: three or four digits, first on their row, at the left
    // (a stop after them is the OCR's).
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const std::string t = codeText(placed[i].word->text);
        if (t.size() < 3 || t.size() > 4 || !std::all_of(t.begin(), t.end(), isDigit)) continue;
        const std::vector<std::size_t> row = rowOf(placed[i].level);
        if (row.front() != i) continue;
        candidates.push_back(i);
    }
    std::vector<double> lefts;
    for (std::size_t i : candidates) lefts.push_back(placed[i].word->box.left);
    const double column = median(lefts);
    std::vector<std::size_t> codes;
    for (std::size_t i : candidates) {
        if (std::abs(placed[i].word->box.left - column) <= 2 * h) codes.push_back(i);
    }
    std::sort(codes.begin(), codes.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(placed[a].level, a) < std::tie(placed[b].level, b);
    });
    std::vector<double> pitches;
    for (std::size_t k = 1; k < codes.size(); ++k) pitches.push_back(placed[codes[k]].level - placed[codes[k - 1]].level);
    // An amount may sit lower than its code, but not a row lower.
    const double drop = std::clamp(pitches.empty() ? 1.5 * h : 0.95 * median(pitches), 1.0 * h, 1.6 * h);

    // Each amount belongs to the nearest code row at or above it, the row's
    // amount is its rightmost.
    std::vector<Amount*> rowAmount(codes.size(), nullptr);
    for (Amount& a : amounts) {
        if (a.used) continue;
        std::optional<std::size_t> owner;
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const Placed& c = placed[codes[k]];
            if (c.level <= a.level + 0.35 * h && a.level - c.level <= drop && a.box.left > c.word->box.right) owner = k;
        }
        if (!owner) continue;
        if (!rowAmount[*owner] || a.box.right > rowAmount[*owner]->box.right) rowAmount[*owner] = &a;
    }

    // The column of each amount: by the totals' places, else the column
    // headings, else two clusters of right edges.
    std::vector<double> edges;
    for (Amount* a : rowAmount) {
        if (a) edges.push_back(a->box.right);
    }
    // A column's heading is the last one above the first code ("RECIBO DE
    // HABERES" is a title).
    const auto heading = [&](const std::vector<std::size_t>& found) -> std::optional<std::size_t> {
        std::optional<std::size_t> best;
        for (std::size_t i : found) {
            if (!codes.empty() && placed[i].level >= placed[codes.front()].level) continue;
            if (!best || placed[i].level > placed[*best].level) best = i;
        }
        return best;
    };
    std::optional<double> haberesX, descuentosX;
    bool byCentre = false;
    if (out.totalHaberes && out.totalDescuentos &&
        std::abs(out.totalHaberes->box.right - out.totalDescuentos->box.right) > 3 * h) {
        haberesX = out.totalHaberes->box.right;
        descuentosX = out.totalDescuentos->box.right;
    } else if (const auto heads = std::make_pair(heading(headings[0]), heading(headings[1]));
               heads.first && heads.second && std::abs(placed[*heads.first].cx - placed[*heads.second].cx) > 3 * h) {
        haberesX = placed[*heads.first].cx;
        descuentosX = placed[*heads.second].cx;
        byCentre = true;
    } else if (edges.size() >= 2) {
        std::sort(edges.begin(), edges.end());
        std::size_t cut = 0;
        double gap = 0;
        for (std::size_t k = 1; k < edges.size(); ++k) {
            if (edges[k] - edges[k - 1] > gap) gap = edges[k] - edges[k - 1], cut = k;
        }
        if (gap > 3 * h) {
            haberesX = edges[cut - 1];
            descuentosX = edges[cut];
        }
    }
    for (std::size_t k = 0; k < codes.size(); ++k) {
        const Amount* a = rowAmount[k];
        if (!a) continue;
        const Word& code = *placed[codes[k]].word;
        ReadLine line;
        line.code = codeText(code.text);
        line.codeBox = code.box;
        line.codeBox.page = page;
        line.value = ReadValue{a->value, a->text, a->box, std::min(a->confidence, code.confidence), false};
        if (haberesX && descuentosX) {
            const double x = byCentre ? (a->box.left + a->box.right) / 2 : a->box.right;
            line.column = std::abs(x - *descuentosX) < std::abs(x - *haberesX) ? AmountColumn::descuentos
                                                                                : AmountColumn::haberes;
        } else if (const KnownCode* known = knownCode(line.code)) {
            line.column = known->column;
        }
        out.lines.push_back(std::move(line));
    }
    checkSums(out);
    return out;
}

void checkSums(ReadReceipt& r) {
    r.problems.clear();
    for (ReadLine& l : r.lines) l.value.toConfirm = false;
    for (auto* t : {&r.totalHaberes, &r.totalDescuentos, &r.liquidoPagar}) {
        if (*t) (*t)->toConfirm = false;
    }
    if (r.lines.empty()) {
        r.sumsAgree = false;
        r.problems.push_back("No se leyó ninguna línea del recibo.");
        return;
    }
    const auto cents = [](Money m) { return m.raw / 100; };
    std::int64_t sums[2] = {0, 0};
    bool present[2] = {false, false};
    for (const ReadLine& l : r.lines) {
        const int c = l.column == AmountColumn::haberes ? 0 : 1;
        sums[c] += cents(l.value.amount);
        present[c] = true;
    }
    const auto markColumn = [&](AmountColumn column) {
        for (ReadLine& l : r.lines) {
            if (l.column == column) l.value.toConfirm = true;
        }
    };
    const struct {
        std::optional<ReadValue>& total;
        AmountColumn column;
        const char* caption;
        const char* lines;
    } columns[2] = {{r.totalHaberes, AmountColumn::haberes, "el Total Haberes", "Los haberes leídos"},
                    {r.totalDescuentos, AmountColumn::descuentos, "el Total descuentos", "Los descuentos leídos"}};
    for (int c = 0; c < 2; ++c) {
        auto& col = columns[c];
        if (!col.total) {
            if (!present[c]) continue;  // no deductions and no total: nothing to check
            markColumn(col.column);
            r.problems.push_back(std::string("No se leyó ") + col.caption + ": confirmá " +
                                 (c == 0 ? "los haberes." : "los descuentos."));
        } else if (cents(col.total->amount) != sums[c]) {
            markColumn(col.column);
            col.total->toConfirm = true;
            r.problems.push_back(std::string(col.lines) + " suman " + printedAmountText(Money::fromRaw(sums[c] * 100)) +
                                 " y " + col.caption + " dice " + printedAmountText(col.total->amount) + ".");
        }
    }
    if (!r.liquidoPagar) {
        r.problems.push_back("No se leyó el Líquido a pagar.");
    } else {
        const std::int64_t th = r.totalHaberes ? cents(r.totalHaberes->amount) : sums[0];
        const std::int64_t td = r.totalDescuentos ? cents(r.totalDescuentos->amount) : sums[1];
        if (th - td != cents(r.liquidoPagar->amount)) {
            r.liquidoPagar->toConfirm = true;
            if (r.totalHaberes) r.totalHaberes->toConfirm = true;
            if (r.totalDescuentos) r.totalDescuentos->toConfirm = true;
            r.problems.push_back("Haberes menos descuentos da " + printedAmountText(Money::fromRaw((th - td) * 100)) +
                                 " y el Líquido a pagar dice " + printedAmountText(r.liquidoPagar->amount) + ".");
        }
    }
    r.sumsAgree = r.problems.empty();
    // The sums check the amounts, not the codes beside them: a value read
    // unsure, or by OCR beside a code no receipt shows, is to confirm.
    for (ReadLine& l : r.lines) {
        if (l.value.confidence < kUnsureReading || (l.value.confidence < 1 && !knownCode(l.code)))
            l.value.toConfirm = true;
    }
    for (auto* t : {&r.totalHaberes, &r.totalDescuentos, &r.liquidoPagar}) {
        if (*t && (*t)->confidence < kUnsureReading) (*t)->toConfirm = true;
    }
}

}  // namespace sueldara::reading
