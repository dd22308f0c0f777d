/*
 * Answers lookups on the fixed post table. Rows can be fetched by index with a range check, or by
 * three-digit code through a code-to-row index built on first use. It also tells whether a code is
 * one of the published-scale posts, and can return a whole column chosen by member pointer.
 */
#include "catalogue/position_catalogue.h"

#include <array>
#include <cstdint>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sueldara {

namespace detail {
std::span<const Position> catalogueRows();  // position_rows.cpp
}

std::span<const Position> PositionCatalogue::rows() {
    return detail::catalogueRows();
}

const Position& PositionCatalogue::rowAt(std::size_t index) {
    const auto all = rows();
    if (index >= all.size()) {
        throw std::out_of_range("post row index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(all.size() - 1));
    }
    return all[index];
}

bool PositionCatalogue::valuesPublished(std::string_view code) {
    // The posts whose five values the published scale gives.
    static constexpr std::array<std::string_view, 20> kPublished = {
        "999", "703", "734", "928", "633", "996", "779", "822", "817", "672",
        "667", "664", "634", "813", "738", "987", "684", "715", "710", "733",
    };
    // This is a linear search over the 20 listed codes; any other text, including an empty one,
    // gives false.
    return std::find(kPublished.begin(), kPublished.end(), code) != kPublished.end();
}

std::optional<std::size_t> PositionCatalogue::findByCode(std::string_view text) {
    // Codes are three digits; anything else (blanks, other lengths, letters) finds nothing.
    if (text.size() != 3 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // The first row of each of the 1000 codes, built once.
    static const std::array<std::int16_t, 1000> firstRow = [] {
        std::array<std::int16_t, 1000> first{};
        first.fill(-1);
        const auto all = rows();
        // Walking from the last row to the first lets earlier rows overwrite later ones, so each
        // slot ends with the lowest index. For example, rows 5 and 9 both coded "123" leave
        // firstRow[123] = 5.
        for (std::size_t i = all.size(); i-- > 0;) {
            const std::string_view c = all[i].codigocargo;
            // Catalogue codes whose length is not three are skipped.
            if (c.size() == 3) first[static_cast<std::size_t>((c[0] - '0') * 100 + (c[1] - '0') * 10 + (c[2] - '0'))] =
                static_cast<std::int16_t>(i);
        }
        return first;
    }();
    // The three digits form the slot; for example, "047" gives 0*100 + 4*10 + 7 = 47.
    const std::int16_t row = firstRow[static_cast<std::size_t>((text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0'))];
    if (row < 0) return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::vector<std::string_view> PositionCatalogue::column(std::string_view Position::*field) {
    std::vector<std::string_view> values;
    // Reserving kRowCount entries lets one allocation hold the whole column.
    values.reserve(kRowCount);
    for (const Position& row : rows()) {
        values.push_back(row.*field);
    }
    return values;
}

}  // namespace sueldara
