// From positioned words to the paid receipt: amounts as paper prints them,
// the code column, rows that follow the page's skew, the columns, the totals
// and the receipt's own sums.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "page_words.h"
#include "reading/read_receipt.h"
#include "receipt_pdf.h"

namespace sueldara::reading {
namespace {

using test::PrintedReceipt;

// Each case runs readPrintedAmount and compares with cents. An accepted text has one separator
// glyph, or a run of them, before exactly two digits, and groups of three before it. A "$" and a
// minus are optional. Any other text must give nullopt, so dates, CUILs, quantities like "7,0" and
// codes stay unread. The last three cases put the limit at thirteen digits: 9999999999999 cents is
// accepted and fourteen digits are not.
TEST(PrintedAmount, ReadsAsPaperPrints) {
    const struct {
        const char* name;
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"plain", "2249,46", 224946},
        {"peso sign and dots", "$ 2.249,46", 224946},
        {"sign glued", "$2.249,46", 224946},
        {"blank thousands", "1 234 567,89", 123456789},
        {"dot as the decimal glyph", "2,249.46", 224946},
        {"any glyph before two digits", "2.249'46", 224946},
        {"a middle dot", "2.249\xC2\xB7" "46", 224946},
        {"a run of glyphs is one", "2. 249,46", 224946},
        {"a mark the OCR added after the cents", "361,37:", 36137},
        {"negative", "-12,50", -1250},
        {"negative after the sign", "$ -12,50", -1250},
        {"cents only", "0,05", 5},
        {"one decimal is a quantity", "7,0", std::nullopt},
        {"three decimals", "0,005", std::nullopt},
        {"no decimals", "2249", std::nullopt},
        {"a date", "05/12/2026", std::nullopt},
        {"a CUIL", "27-23456789-4", std::nullopt},
        {"a group of two", "22.49,46", std::nullopt},
        {"a first group of four", "2249.460,00", std::nullopt},
        {"letters", "12a,50", std::nullopt},
        {"just a sign", "$", std::nullopt},
        {"the most digits", "99.999.999.999,99", 9999999999999},
        {"too many digits", "123.456.789.012,00", std::nullopt},
        {"too many digits without groups", "1234567890123,00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto v = readPrintedAmount(c.text);
        // ASSERT_EQ returns from the whole test, so one case that accepts or rejects wrongly stops
        // the cases after it and the dereference below never meets an empty optional.
        ASSERT_EQ(v.has_value(), c.cents.has_value());
        if (v) {
            // Money's raw value is the cents times 100 here: "2249,46" is 224946 cents and raw
            // 22494600.
            EXPECT_EQ(v->raw, *c.cents * 100);
        }
    }
    // printedAmountText writes the form back as the payroll prints it: "$ ", dots between
    // thousands, a comma before the cents and the minus after the sign. Raw 12345678900 is
    // 123456789 cents, so "1.234.567,89"; raw 500 is 5 cents and keeps its leading zero as "0,05".
    EXPECT_EQ(printedAmountText(Money::fromRaw(12345678900)), "$ 1.234.567,89");
    EXPECT_EQ(printedAmountText(Money::fromRaw(-1250 * 100)), "$ -12,50");
    EXPECT_EQ(printedAmountText(Money::fromRaw(500)), "$ 0,05");
}

// A line reduced to what must match between a reading and the printed receipt, with boxes, text
// and confidence dropped, so whole receipts compare with a single ==.
struct ReadPair {
    std::string code;
    std::int64_t cents;
    AmountColumn column;
    bool operator==(const ReadPair&) const = default;
};

// Lets gtest print mismatched pairs, e.g. "001 68087 H"; any column other than haberes prints as
// D.
std::ostream& operator<<(std::ostream& os, const ReadPair& p) {
    return os << p.code << " " << p.cents << (p.column == AmountColumn::haberes ? " H" : " D");
}

// raw / 100 turns Money back into cents, matching pairsOf for the printed receipt.
std::vector<ReadPair> pairsOf(const ReadReceipt& r) {
    std::vector<ReadPair> out;
    for (const ReadLine& l : r.lines) out.push_back({l.code, l.value.amount.raw / 100, l.column});
    return out;
}

// The printed amounts are parsed with the same reader and dereferenced unchecked, so every amount
// in a PrintedReceipt must be readable.
std::vector<ReadPair> pairsOf(const PrintedReceipt& p) {
    std::vector<ReadPair> out;
    for (const test::PrintedLine& l : p.lines) out.push_back({l.code, readPrintedAmount(l.amount)->raw / 100, l.column});
    return out;
}

// A total that was not read gives -1, so comparing it with a positive number of cents fails
// instead of dereferencing an empty optional.
std::int64_t cents(const std::optional<ReadValue>& v) { return v ? v->amount.raw / 100 : -1; }

// The expected totals follow from typicalPrinted: the nine earnings add up to 3.713,14 (371314
// cents) and the two deductions to 429,13. 3.713,14 minus 429,13 gives the net 3.284,01. Each case
// must give back the eleven printed pairs in order, whatever the skew.
TEST(ReceiptFromWords, ReadsEveryPairOfTheLaidOutReceipt) {
    const PrintedReceipt printed = test::typicalPrinted();
    const struct {
        const char* name;
        double angle;
        // Points added to each deduction amount's baseline. Rows are 18 points apart, so 8 drops
        // the amount nearly half a row below its code.
        double lowerDeductions;
    } cases[] = {
        {"straight", 0, 3},
        {"deductions half a row lower", 0, 8},
        {"turned 2 degrees", 2, 3},
        {"turned -3 degrees", -3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PdfPage page = test::receiptPage(printed, c.lowerDeductions);
        page.angle = c.angle;
        // The 1 is the page number that the read boxes carry (see the box check in the
        // split-amount test).
        const ReadReceipt r = receiptFromWords(test::wordsOf(page), 1);
        EXPECT_EQ(pairsOf(r), pairsOf(printed));
        EXPECT_EQ(cents(r.totalHaberes), 371314);
        EXPECT_EQ(cents(r.totalDescuentos), 42913);
        EXPECT_EQ(cents(r.liquidoPagar), 328401);
        EXPECT_TRUE(r.sumsAgree);
        EXPECT_TRUE(r.problems.empty());
        // With every word taken from the PDF's text, no line value may be flagged for
        // confirmation.
        for (const ReadLine& l : r.lines) EXPECT_FALSE(l.value.toConfirm) << l.code;
    }
}

// Five shuffles with a fixed seed must each give a receipt equal to the first. The 1.5-degree turn
// keeps the rows from lining up with the axes, so no ordering can come from the words' positions
// alone.
TEST(ReceiptFromWords, TheOrderOfTheWordsDoesNotMatter) {
    test::PdfPage page = test::receiptPage(test::typicalPrinted());
    page.angle = 1.5;
    std::vector<Word> words = test::wordsOf(page);
    const ReadReceipt first = receiptFromWords(words, 1);
    ASSERT_FALSE(first.lines.empty());
    std::mt19937 random(7);
    for (int k = 0; k < 5; ++k) {
        std::shuffle(words.begin(), words.end(), random);
        EXPECT_EQ(receiptFromWords(words, 1), first) << "shuffle " << k;
    }
}

TEST(ReceiptFromWords, AmountsSplitIntoWordsAndWhereTheyWereRead) {
    // OCR gives the sign and a blank-separated thousand as words of their own.
    test::PdfPage page;
    // The "Neto" amount has no "$" or blank, so the net is read in the other printed form as well.
    page.texts = {{60, 100, 10, "1001"}, {150, 100, 10, "Sal fam hijo"}, {380, 100, 10, "$ 1 234,56"},
                  {150, 130, 10, "Total Haberes"}, {380, 130, 10, "$ 1 234,56"},
                  {150, 150, 10, "Neto"}, {380, 150, 10, "1.234,56"}};
    const std::vector<Word> words = test::wordsOf(page, 2);
    const ReadReceipt r = receiptFromWords(words, 2);
    // Only the coded row makes a line; the two caption rows give totals, not lines.
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].code, "1001");
    EXPECT_EQ(r.lines[0].value.amount.raw, 12345600);
    EXPECT_EQ(r.lines[0].value.text, "$ 1 234,56");
    // The amount's box spans its three words, on the page it came from.
    EXPECT_EQ(r.lines[0].value.box.page, 2);
    // Words 4 and 6 are the first and last pieces of "$ 1 234,56" after "1001", "Sal", "fam" and
    // "hijo".
    EXPECT_DOUBLE_EQ(r.lines[0].value.box.left, words[4].box.left);
    EXPECT_DOUBLE_EQ(r.lines[0].value.box.right, words[6].box.right);
    EXPECT_EQ(r.lines[0].codeBox, words[0].box);
    EXPECT_TRUE(r.sumsAgree);
    // No deduction is printed, so the paid receipt's deductions total stays empty and 1.234,56
    // minus nothing still agrees with the net.
    EXPECT_EQ(r.paidReceipt(), (PaidReceipt{{{"1001", Money::fromRaw(12345600)}}, Money::fromRaw(12345600),
                                            std::nullopt, Money::fromRaw(12345600)}));
}

// Only the caption on the second row changes. Case and accents are ignored, and a caption two
// letters off still matches while one three letters away does not. "Total" followed by another
// word, or a column heading alone, names no total. total picks the one optional that must be set,
// or none.
TEST(ReceiptFromWords, TotalsByTheirCaptions) {
    const struct {
        const char* name;
        const char* caption;
        const char* total;  // "thaberes", "tdescuentos", "liquido", or "" for none
    } cases[] = {
        {"earnings", "Total Haberes", "thaberes"},
        {"earnings in capitals", "TOTAL HABERES", "thaberes"},
        {"deductions", "Total descuentos", "tdescuentos"},
        {"deductions by another name", "Total Deducciones", "tdescuentos"},
        {"earnings with two letters misread", "Total Haboros", "thaberes"},
        {"deductions with a letter misread", "Total Descuentas", "tdescuentos"},
        {"a word three letters away", "Total Hojeadas", ""},
        {"net", "Líquido a pagar", "liquido"},
        {"net without accent", "Liquido a pagar", "liquido"},
        {"net in capitals", "LÍQUIDO", "liquido"},
        {"net by another name", "Neto", "liquido"},
        {"total net", "Total Neto", "liquido"},
        {"a total of something else", "Total horas", ""},
        {"a heading, not a total", "Haberes", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PdfPage page;
        page.texts = {{60, 100, 10, "001"}, {150, 100, 10, "Asign."}, {380, 100, 10, "680,87"},
                      {150, 130, 10, c.caption}, {380, 130, 10, "$ 680,87"}};
        const ReadReceipt r = receiptFromWords(test::wordsOf(page), 1);
        ASSERT_EQ(r.lines.size(), 1u);
        const std::string total = c.total;
        EXPECT_EQ(r.totalHaberes.has_value(), total == "thaberes");
        EXPECT_EQ(r.totalDescuentos.has_value(), total == "tdescuentos");
        EXPECT_EQ(r.liquidoPagar.has_value(), total == "liquido");
        // Whichever total was set must hold the 680,87 beside its caption, raw 6808700.
        for (const auto* t : {&r.totalHaberes, &r.totalDescuentos, &r.liquidoPagar}) {
            if (*t) {
                EXPECT_EQ((*t)->amount.raw, 6808700);
            }
        }
    }
}

// The caption sits at x 330 and its amount at x 380, a baseline "below" points lower in 12-point
// type. The amount is not on the caption's row, so it can only be found by being beneath it. 13
// and 22 points down are read; 45 points is more than two rows and is not.
TEST(ReceiptFromWords, ATotalUnderItsCaption) {
    // The net in a box: its caption, and the amount in larger type under it.
    const struct {
        const char* name;
        double below;  // points from the caption's baseline to the amount's
        bool read;
    } cases[] = {
        {"right under", 13, true},
        {"under a box's caption", 22, true},
        {"three rows down is another thing", 45, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::PdfPage page;
        page.texts = {{60, 100, 10, "001"}, {150, 100, 10, "Asign."}, {380, 100, 10, "680,87"},
                      {150, 120, 10, "Total Haberes"}, {380, 120, 10, "680,87"},
                      {330, 140, 10, "Neto a cobrar"}, {380, 140 + c.below, 12, "680,87"}};
        const ReadReceipt r = receiptFromWords(test::wordsOf(page), 1);
        ASSERT_EQ(r.lines.size(), 1u);
        ASSERT_EQ(r.liquidoPagar.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(r.liquidoPagar->amount.raw, 6808700);
            // One earning of 680,87, no deductions and a net of 680,87 balance.
            EXPECT_TRUE(r.sumsAgree);
        }
    }
}

TEST(ReceiptFromWords, MarksTheOcrAddsAreNotRead) {
    // A stop after the code, specks and rules read as marks, one left of a code.
    test::PdfPage page;
    // Letters taken for digits in a code.
    page.texts = {{60, 100, 10, "001."}, {150, 100, 10, "Asign. | de la categoría"}, {380, 100, 10, "680,87"},
                  {50, 121, 4, "-"},     {60, 120, 10, "188"}, {150, 120, 10, "Plus Productividad :"},
                  {380, 120, 10, "121,16"}, {300, 130, 10, "|"},
                  {60, 140, 10, "O10"}, {150, 140, 10, "Antigüedad"}, {380, 140, 10, "399,41"},
                  {60, 160, 10, "l00l"}, {150, 160, 10, "Sal fam hijo"}, {380, 160, 10, "15,00"}};
    const ReadReceipt r = receiptFromWords(test::wordsOf(page), 1);
    // Four lines means the stray "-" and "|" marks joined no row as a code or an amount of their
    // own.
    ASSERT_EQ(r.lines.size(), 4u);
    EXPECT_EQ(r.lines[0].code, "001");
    EXPECT_EQ(r.lines[0].value.amount.raw, 6808700);
    EXPECT_EQ(r.lines[1].code, "188");
    EXPECT_EQ(r.lines[1].value.amount.raw, 1211600);
    // "O10" and "l00l" come back with the letters taken as zero and one.
    EXPECT_EQ(r.lines[2].code, "010");
    EXPECT_EQ(r.lines[3].code, "1001");
}

TEST(ReceiptFromWords, ACodeTheOcrSplitIsOneCode) {
    test::PdfPage page;
    page.texts = {{150, 100, 10, "Antigüedad"}, {380, 100, 10, "399,41"},
                  {150, 120, 10, "IOSPER"}, {380, 120, 10, "67,76"}};
    std::vector<Word> words = test::wordsOf(page);
    // Word boxes in points scaled by 300/72, that is pixels at 300 dpi, each 8 points tall with
    // confidence 0.9, placed beside the two concept rows.
    const auto word = [](const char* text, double left, double right, double top) {
        return Word{text, Box{1, left * 300 / 72, top * 300 / 72, right * 300 / 72, (top + 8) * 300 / 72}, 0.9};
    };
    words.push_back(word("01", 60, 71, 92.5));
    // "01" ends at 71 and "0" starts at 71.5, half a point apart, so the two are joined into
    // "010".
    words.push_back(word("0", 71.5, 77, 92));  // no room between: one code
    words.push_back(word("50", 60, 71, 112.5));
    // A 4-point gap keeps "50" and "5" apart, and that row yields no line, so only one line is
    // expected.
    words.push_back(word("5", 75, 80, 112.5));  // a blank between: two numbers
    const ReadReceipt r = receiptFromWords(words, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].code, "010");
    // The joined code's box reaches the right edge of its second piece, 77 points in pixels.
    EXPECT_DOUBLE_EQ(r.lines[0].codeBox.right, 77 * 300.0 / 72);
}

TEST(ReceiptFromWords, TheLeastSureWordGivesTheValuesConfidence) {
    test::PdfPage page;
    page.texts = {{60, 100, 10, "505"}, {150, 100, 10, "IOSPER"}, {380, 100, 10, "67,76"}};
    std::vector<Word> words = test::wordsOf(page);
    // The code's word is set to 0.9 and the amount's to 0.6; the value takes the lower, 0.6.
    words[0].confidence = 0.9;
    words[2].confidence = 0.6;
    const ReadReceipt r = receiptFromWords(words, 1);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(r.lines[0].value.confidence, 0.6);
}

// A single word is changed per case, and exactly one value or none must end up marked while the
// sums still agree. The confidences 0.29, 0.4 and 0.3 mark the value and 0.65 does not. An unknown
// code, "149", is marked when its confidence is 0.9 but not at 1.0.
TEST(CheckSums, AValueReadUnsureIsToConfirmThoughTheSumsAgree) {
    // "512" read "212": the amount is right, so every sum agrees.
    test::PdfPage page = test::receiptPage(test::typicalPrinted());
    std::vector<Word> words = test::wordsOf(page);
    const struct {
        const char* name;
        const char* word;
        const char* read;  // as read, when not as printed
        double confidence;
        bool toConfirm;
    } cases[] = {
        {"a code read unsure", "502", nullptr, 0.29, true},
        {"an amount read unsure", "67,76", nullptr, 0.4, true},
        {"a total read unsure", "3.713,14", nullptr, 0.3, true},
        {"a value read fairly sure", "119,20", nullptr, 0.65, false},
        {"a code no receipt shows, read by OCR", "502", "149", 0.9, true},
        {"a code no receipt shows, in a PDF's own text", "502", "149", 1.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a fresh copy, so one case's change never carries into the next.
        std::vector<Word> w = words;
        const auto at = std::find_if(w.begin(), w.end(), [&](const Word& x) { return x.text == c.word; });
        ASSERT_NE(at, w.end());
        at->confidence = c.confidence;
        if (c.read) at->text = c.read;
        const ReadReceipt r = receiptFromWords(w, 1);
        EXPECT_TRUE(r.sumsAgree);
        EXPECT_TRUE(r.problems.empty());
        int marked = 0;
        for (const ReadLine& l : r.lines) marked += l.value.toConfirm ? 1 : 0;
        for (const auto* t : {&r.totalHaberes, &r.totalDescuentos, &r.liquidoPagar}) {
            // All three totals must have been read; otherwise the count below could miss a marked
            // total.
            ASSERT_TRUE(t->has_value());
            marked += (*t)->toConfirm ? 1 : 0;
        }
        EXPECT_EQ(marked, c.toConfirm ? 1 : 0);
    }
}

TEST(CheckSums, MarksTheValuesOfTheSumThatFails) {
    const struct {
        const char* name;
        int line;           // the line misread, or -1
        const char* total;  // the total misread: "thaberes", "tdescuentos", "liquido" or ""
        std::vector<std::string> problems;
        std::vector<std::string> toConfirm;  // codes and totals marked
    } cases[] = {
        {"all agree", -1, "", {}, {}},
        {"an earning misread", 3, "",
         {"Los haberes leídos suman $ 3.713,23 y el Total Haberes dice $ 3.713,14."},
         {"001", "002", "052", "010", "006", "014", "084", "188", "1001", "thaberes"}},
        {"a deduction misread", 10, "",
         {"Los descuentos leídos suman $ 429,22 y el Total descuentos dice $ 429,13."},
         {"505", "502", "tdescuentos"}},
        {"the net misread", -1, "liquido",
         {"Haberes menos descuentos da $ 3.284,01 y el Líquido a pagar dice $ 3.284,10."},
         {"thaberes", "tdescuentos", "liquido"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadReceipt read = receiptFromWords(test::wordsOf(test::receiptPage(test::typicalPrinted())), 1);
        ASSERT_EQ(read.lines.size(), 11u);
        ASSERT_TRUE(read.liquidoPagar.has_value());
        ReadReceipt r = read;
        // raw 900 is 9 cents: 3.713,14 read as 3.713,23, 429,13 as 429,22.
        if (c.line >= 0) r.lines[static_cast<std::size_t>(c.line)].value.amount.raw += 900;  // nine cents
        if (std::string(c.total) == "liquido") r.liquidoPagar->amount.raw += 900;
        // checkSums rewrites problems, sumsAgree and the toConfirm marks of the copy in place;
        // read stays as it was read.
        checkSums(r);
        EXPECT_EQ(r.problems, c.problems);
        EXPECT_EQ(r.sumsAgree, c.problems.empty());
        std::vector<std::string> marked;
        for (const ReadLine& l : r.lines) {
            if (l.value.toConfirm) marked.push_back(l.code);
        }
        if (r.totalHaberes->toConfirm) marked.push_back("thaberes");
        if (r.totalDescuentos->toConfirm) marked.push_back("tdescuentos");
        if (r.liquidoPagar->toConfirm) marked.push_back("liquido");
        EXPECT_EQ(marked, c.toConfirm);
    }
}

// Without the net's caption, the net is not read and the only problem names it. Without "Total
// descuentos", its message comes first, and every deduction line, and no earning line, is marked
// for confirmation.
TEST(CheckSums, ATotalNotReadLeavesItsColumnToConfirm) {
    test::PdfPage page = test::receiptPage(test::typicalPrinted());
    std::erase_if(page.texts, [](const test::PdfText& t) { return t.text.starts_with("Líquido"); });
    const ReadReceipt r = receiptFromWords(test::wordsOf(page), 1);
    EXPECT_FALSE(r.sumsAgree);
    EXPECT_EQ(r.problems, std::vector<std::string>{"No se leyó el Líquido a pagar."});

    page = test::receiptPage(test::typicalPrinted());
    std::erase_if(page.texts, [](const test::PdfText& t) { return t.text == "Total descuentos"; });
    const ReadReceipt noColumn = receiptFromWords(test::wordsOf(page), 1);
    EXPECT_FALSE(noColumn.sumsAgree);
    ASSERT_FALSE(noColumn.problems.empty());
    EXPECT_EQ(noColumn.problems[0], "No se leyó el Total descuentos: confirmá los descuentos.");
    for (const ReadLine& l : noColumn.lines) EXPECT_EQ(l.value.toConfirm, l.column == AmountColumn::descuentos) << l.code;
}

// Every text here holds a number — a file number, a year, an amount with no code, a code-like post
// number with no amount — yet none forms a line. An empty reading never counts as agreeing, and an
// empty word list gives an empty receipt.
TEST(ReceiptFromWords, APageWithoutAReceiptHasNoLines) {
    test::PdfPage page;
    page.texts = {{60, 100, 10, "Legajo: 123456"}, {60, 120, 10, "2026 Noviembre"}, {60, 140, 10, "Nota 12,50"},
                  {60, 160, 10, "813 Maestro de grado"}};
    const ReadReceipt r = receiptFromWords(test::wordsOf(page), 1);
    EXPECT_TRUE(r.empty());
    EXPECT_FALSE(r.sumsAgree);
    EXPECT_TRUE(receiptFromWords({}, 1).empty());
}

}  // namespace
}  // namespace sueldara::reading
