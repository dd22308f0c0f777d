// Any bytes read as a paid amount under either separator: an amount or a typed
// error; an amount the plain reader accepts reads the same here, and an amount
// read here reads back the same once written with "$ " and grouping.

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "calc/number_input.h"
#include "requests/paid.h"
#include "texts/amount_text.h"

using namespace sueldara;

namespace {

// "$ 1.234.567,89": the money text with the other separator between groups of three.
std::string printed(Money m, char sep) {
    std::string plain = texts::moneyText(m, sep);
    const bool negative = plain.starts_with('-');
    if (negative) plain.erase(0, 1);
    const std::size_t point = plain.find(sep);
    std::string whole = plain.substr(0, point);
    const std::string rest = point == std::string::npos ? std::string() : plain.substr(point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(sep == ',' ? '.' : ',');
        grouped.push_back(whole[i]);
    }
    return std::string("$ ") + (negative ? "-" : "") + grouped + rest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char sep = (data[0] & 1) ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto paid = batch::readPaidAmount(text, sep);
    if (!paid) CHECK(paid.error == NumberError::typeMismatch || paid.error == NumberError::overflow);
    const auto plain = readMoney(text, sep);
    if (plain && !text.empty() && text.find('+') == std::string::npos) {
        // Whatever the plain reader takes, read as a paper receipt, is the same amount.
        const auto again = batch::readPaidAmount(text, sep);
        CHECK(again && again.value == plain.value);
    }
    if (paid) {
        const auto back = batch::readPaidAmount(printed(paid.value, sep), sep);
        CHECK(back && back.value == paid.value);
    }
    return 0;
}
