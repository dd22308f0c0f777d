#pragma once
// The words a reading would find on a laid-out page: each text split at its
// blanks, with its box in pixels at 300 dpi, the page turned by its angle.

#include <cmath>
#include <string>
#include <vector>

#include "reading/read_receipt.h"
#include "receipt_pdf.h"

namespace sueldara::reading::test {

inline std::vector<Word> wordsOf(const PdfPage& page, int number = 1) {
    std::vector<Word> words;
    const double scale = 300.0 / 72.0;
    const double a = -page.angle * 3.14159265358979 / 180;  // the page's y grows downwards
    const double cx = page.width / 2, cy = page.height / 2;
    for (const PdfText& t : page.texts) {
        double x = t.x;
        std::size_t start = 0;
        while (start <= t.text.size()) {
            std::size_t end = t.text.find(' ', start);
            if (end == std::string::npos) end = t.text.size();
            const std::string w = t.text.substr(start, end - start);
            const double width = 0.55 * t.size * static_cast<double>(w.size());
            if (!w.empty()) {
                // The word's centre turned about the page's centre.
                const double mx = x + width / 2 - cx, my = t.y - 0.35 * t.size - cy;
                const double rx = cx + mx * std::cos(a) - my * std::sin(a);
                const double ry = cy + mx * std::sin(a) + my * std::cos(a);
                Word word;
                word.text = w;
                word.box = Box{number, (rx - width / 2) * scale, (ry - 0.4 * t.size) * scale,
                               (rx + width / 2) * scale, (ry + 0.4 * t.size) * scale};
                words.push_back(word);
            }
            x += width + 0.28 * t.size;
            start = end + 1;
        }
    }
    return words;
}

}  // namespace sueldara::reading::test
