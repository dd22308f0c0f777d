/*
 * Tests the position catalogue's lookups. findByCode turns a code string into a row index, rowAt
 * and rows expose the rows, and column projects one field across all rows. selectedPositionForCode
 * chains the code lookup with selectedPositionOf, which turns a row into the post the calculation
 * reads. Parameterised suites check known codes and texts that must be rejected, and the remaining
 * tests sweep every row.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/position_catalogue.h"
#include "catalogue/selected_position.h"

namespace sueldara {
namespace {

struct CodeCase {
    std::string_view text;
    std::size_t row;
    std::string_view name;
};

// Lets gtest label each case by its code and expected row; the name is left out of the label.
void PrintTo(const CodeCase& c, std::ostream* os) { *os << '"' << c.text << "\" -> row " << c.row; }

class CatalogueLookupFinds : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CatalogueLookupFinds, TheRowWithThatCode) {
    const CodeCase& c = GetParam();
    const auto found = PositionCatalogue::findByCode(c.text);
    ASSERT_TRUE(found.has_value()) << c.text;
    EXPECT_EQ(*found, c.row);
    EXPECT_EQ(PositionCatalogue::rowAt(*found).cargox, c.name);
}

// Some names repeat at different rows ("Maestro De Grado" at 149 and 150, "Bibliotecario" at 13
// and 16), so these cases show the lookup goes by code alone.
INSTANTIATE_TEST_SUITE_P(CatalogueCodes, CatalogueLookupFinds,
                         ::testing::Values(CodeCase{"999", 0, "Analista Princ Tec Doc"},
                                           CodeCase{"733", 310, "Visitador"},
                                           CodeCase{"813", 157, "Maestro De Grado Jornada Completa"},
                                           CodeCase{"749", 150, "Maestro De Grado"},
                                           CodeCase{"634", 149, "Maestro De Grado"},
                                           CodeCase{"600", 109, "Jefe De Preceptores De 2da Y 3ra Categor\u00eda"},
                                           CodeCase{"633", 13, "Bibliotecario"},
                                           CodeCase{"996", 16, "Bibliotecario"}));

class CatalogueLookupRejects : public ::testing::TestWithParam<std::string_view> {};

TEST_P(CatalogueLookupRejects, TextThatIsNoCode) {
    EXPECT_FALSE(PositionCatalogue::findByCode(GetParam()).has_value()) << '"' << GetParam() << '"';
}

// A code must match the whole text exactly. Blanks at either end, signs, an inner blank, a
// non-digit byte, an extra digit and a trailing NUL kept by the three-byte string_view all have to
// fail.
INSTANTIATE_TEST_SUITE_P(CatalogueTexts, CatalogueLookupRejects,
                         ::testing::Values("601", "99", "0", " 101", "101 ", "", "9999", "81a", " 813", "813 ",
                                           "8 3", "+99", "-99", "\xd9\x99", std::string_view("81\0", 3)),
                         [](const ::testing::TestParamInfo<std::string_view>& info) {
                             // Test names may hold only letters, digits and '_'.
                             std::string name = "case" + std::to_string(info.index) + "_";
                             for (char c : info.param) {
                                 // The cast avoids passing a negative char to isalnum. Any other
                                 // byte becomes '_', so " 101" at index 3 is named "case3__101".
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// If two rows shared a code, findByCode could return only one index, and the other row's check
// would fail. So this test also proves that codes are unique.
TEST(CatalogueLookup, EveryRowIsFoundByItsOwnCode) {
    const auto rows = PositionCatalogue::rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto found = PositionCatalogue::findByCode(rows[i].codigocargo);
        ASSERT_TRUE(found.has_value()) << "row " << i;
        EXPECT_EQ(*found, i) << "code " << rows[i].codigocargo;
    }
}

TEST(CatalogueLookup, RowAtGivesTheRowAtThatIndex) {
    const auto rows = PositionCatalogue::rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Comparing addresses shows that rowAt refers to the same storage that rows() views.
        EXPECT_EQ(&PositionCatalogue::rowAt(i), &rows[i]);
    }
    // Index 311 lies past every row named above, so rowAt must throw std::out_of_range.
    EXPECT_THROW(PositionCatalogue::rowAt(311), std::out_of_range);
}

TEST(CatalogueLookup, ColumnGivesOneFieldInRowOrder) {
    // column takes a pointer to a Position member and yields that field for each row, in row
    // order.
    const auto names = PositionCatalogue::column(&Position::cargox);
    const auto codes = PositionCatalogue::column(&Position::codigocargo);
    ASSERT_EQ(names.size(), PositionCatalogue::kRowCount);
    ASSERT_EQ(codes.size(), PositionCatalogue::kRowCount);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], PositionCatalogue::rowAt(i).cargox);
        EXPECT_EQ(codes[i], PositionCatalogue::rowAt(i).codigocargo);
    }
}

}  // namespace
// A row becomes the post the calculation reads: the code, the basic points
// twice (the header's and the editable ones), the name and the four editable
// point values, each from its own column.
TEST(SelectedPositionOf, TakesEachValueFromItsColumn) {
    const auto post = selectedPositionForCode("813");
    ASSERT_TRUE(post.has_value());
    EXPECT_EQ(post->codigocargo, "813");
    EXPECT_EQ(post->puntosbasicos, "971");
    EXPECT_EQ(post->punbas, "971");
    EXPECT_EQ(post->cargox, "Maestro De Grado Jornada Completa");
    EXPECT_EQ(post->compbas, "170");
    EXPECT_EQ(post->proljor, "0");
    EXPECT_EQ(post->jorcom, "620");
    EXPECT_EQ(post->tardif, "0");
    // The editable fields take their values from differently named columns: proljor from
    // proljornada, tardif from tareadif and compbas from compbasico.
    for (const Position& row : PositionCatalogue::rows()) {
        const SelectedPosition p = selectedPositionOf(row);
        EXPECT_EQ(p.proljor, row.proljornada) << row.codigocargo;
        EXPECT_EQ(p.tardif, row.tareadif) << row.codigocargo;
        EXPECT_EQ(p.compbas, row.compbasico) << row.codigocargo;
    }
    // An extra digit and the empty string both give no post, matching findByCode's rejections.
    EXPECT_FALSE(selectedPositionForCode("8133").has_value());
    EXPECT_FALSE(selectedPositionForCode("").has_value());
}

}  // namespace sueldara
