// Any positioned words read as a paid receipt: the order the words come in
// does not change the receipt; every line has a code of three or four digits
// and an amount in whole cents; the sums agree only when nothing is marked.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "reading/read_receipt.h"

using namespace sueldara;
using namespace sueldara::reading;

namespace {

// Each word: left, top (two bytes each, in quarters of a pixel), width,
// height (one byte each), a confidence byte, a length byte, then its text.
std::vector<Word> wordsFrom(const std::uint8_t* data, std::size_t size) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i + 8 <= size) {
        const double left = (data[i] << 8 | data[i + 1]) / 4.0;
        const double top = (data[i + 2] << 8 | data[i + 3]) / 4.0;
        const double width = data[i + 4] * 2.0;
        const double height = data[i + 5] / 2.0;
        const double confidence = data[i + 6] / 255.0;
        const std::size_t n = std::min<std::size_t>(data[i + 7] % 16, size - i - 8);
        Word w;
        w.text.assign(reinterpret_cast<const char*>(data + i + 8), n);
        w.box = Box{1, left, top, left + width, top + height};
        w.confidence = confidence;
        words.push_back(std::move(w));
        i += 8 + n;
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Word> words = wordsFrom(data, size);
    const ReadReceipt r = receiptFromWords(words, 1);
    for (const ReadLine& l : r.lines) {
        CHECK(l.code.size() >= 3 && l.code.size() <= 4);
        CHECK(std::all_of(l.code.begin(), l.code.end(), [](char c) { return c >= '0' && c <= '9'; }));
        CHECK(l.value.amount.raw % 100 == 0);
        CHECK(readPrintedAmount(l.value.text) == l.value.amount);
        CHECK(l.value.confidence >= 0 && l.value.confidence <= 1);
        CHECK(!r.sumsAgree || !l.value.toConfirm);
    }
    CHECK(r.sumsAgree == r.problems.empty());
    std::reverse(words.begin(), words.end());
    CHECK(receiptFromWords(words, 1) == r);
    std::rotate(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(words.size() / 2), words.end());
    CHECK(receiptFromWords(words, 1) == r);
    return 0;
}
