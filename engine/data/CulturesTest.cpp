/*
 * Checks decimal arithmetic and text together with the currency formats built on them. The Decimal
 * tests cover products of prices, rounding, format specifiers and rejected input. The culture
 * tests format amounts through the built-in table, verify the order and codes of that table, and
 * use a small list of their own to pin down which culture a currency search returns.
 */
#include "engine/data/Cultures.h"

#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/StringFormat.h"
#include "engine/data/Decimal.h"

namespace engine {
namespace {

TEST(DecimalTest, ProductsOfPricesRoundHalfAwayFromZero) {
    struct Case {
        double price;
        float multiplier;
        const char* exact;
        const char* twoPlaces;
    };
    const Case cases[] = {
        {0.99, 1.5f, "1.485", "1.49"},   // a double product gives 1.4849999 and would round down
        {0.99, 0.5f, "0.495", "0.50"},   // halves to two places are rounded up, never to even
        {4.99, 3.0f, "14.97", "14.97"},  //
        {1.99, 0.7f, "1.393", "1.39"},   // the float 0.7 counts as 0.7, not 0.69999998
        {-0.99, 1.5f, "-1.485", "-1.49"}, {1234.5, 2.0f, "2469.0", "2469.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exact);
        // Traces as 99 with two places times 15 with one place, giving 1485 with three places, or
        // 1.485.
        const Decimal product = Decimal::FromDouble(c.price) * Decimal::FromFloat(c.multiplier);
        // The plain text keeps trailing zeros: 1234.5 times 2 is 24690 with one place, hence
        // "2469.0".
        EXPECT_EQ(product.ToString(), c.exact);
        EXPECT_EQ(product.ToString("F2"), c.twoPlaces);
    }
}

TEST(DecimalTest, TextFormatsAndParsing) {
    EXPECT_EQ(Decimal::Parse("1234567.891").ToString("N2"), "1,234,567.89");
    EXPECT_EQ(Decimal::Parse("-0.004").ToString("N2"), "0.00") << "no minus on a value that rounds to zero";
    EXPECT_EQ(Decimal::Parse("12").ToString("N0"), "12");
    // The exponent moves the point: 15 with one place becomes 15 with four places.
    EXPECT_EQ(Decimal::Parse("1.5e-3").ToString(), "0.0015");
    EXPECT_EQ(Decimal::Parse("1.50"), Decimal::Parse("1.5"));
    EXPECT_EQ(Format("{0:N2} {1}", Decimal::Parse("0.495"), "XTS"), "0.50 XTS");
    // Covers empty text, a sign without digits, a second point, an exponent without digits and
    // trailing characters.
    for (const char* bad : {"", "-", "abc", "1.2.3", "1e", "12x"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Decimal::Parse(bad), FormatError);
    }
    // Currency format needs a culture's symbol and separators, so Decimal itself rejects "C".
    EXPECT_THROW(Decimal::Parse("1").ToString("C"), FormatError);
    // Twenty digits are well-formed text but too large, which is a range error and not a format
    // error.
    EXPECT_THROW(Decimal::Parse("12345678901234567890"), ArgumentOutOfRangeError);
}

TEST(CulturesTest, CurrencyTextFollowsEachCulture) {
    struct Case {
        const char* culture;
        const char* amount;
        const char* text;
    };
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: "\xA3" directly before "0.99" would swallow the 0. The yen row shows a currency
    // without decimals, where 120.5 rounds up to 121.
    const Case cases[] = {
        {"en-US", "1234.485", "$1,234.49"},
        {"en-GB", "0.99",
         "\xC2\xA3"
         "0.99"},
        {"de-DE", "1234.5", "1.234,50\xC2\xA0\xE2\x82\xAC"},
        {"de-CH", "2",
         "CHF\xC2\xA0"
         "2.00"},
        {"ja-JP", "120.5",
         "\xEF\xBF\xA5"
         "121"},
        {"en-US", "-1.5", "-$1.50"},
    };
    const std::vector<CultureInfo>& all = Cultures::GetSpecificCultures();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        const auto it = std::find_if(all.begin(), all.end(), [&](const CultureInfo& x) { return x.Name == c.culture; });
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->FormatCurrency(Decimal::Parse(c.amount)), c.text);
    }
}

TEST(CulturesTest, TheTableIsSortedByNameAndEveryRegionHasACurrency) {
    const std::vector<CultureInfo>& all = Cultures::GetSpecificCultures();
    std::set<std::string> names;
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].Name);
        if (i > 0) {
            // A strict comparison, so two equal neighbouring names fail as well as a wrong order.
            EXPECT_LT(all[i - 1].Name, all[i].Name);
        }
        EXPECT_TRUE(names.insert(all[i].Name).second);
        // en-001 has no region and an empty code, so the length of the code is checked just for
        // cultures that have a region.
        if (all[i].Region()) {
            EXPECT_EQ(all[i].ISOCurrencySymbol.size(), 3u);
        }
    }
}

TEST(CulturesTest, TheFirstCultureWhoseRegionUsesTheCurrencyWins) {
    const std::vector<CultureInfo> cultures = {
        {"xx-NONE", "", "USD", "!", 2, ".", ",", 0},  // no region: skipped
        {"fr-US", "US", "USD", "$US", 2, ",", " ", 3},
        {"en-US", "US", "USD", "$", 2, ".", ",", 0},
        {"en-GB", "GB", "GBP", "\xC2\xA3", 2, ".", ",", 0},
    };
    ASSERT_NE(Cultures::FindByCurrency(cultures, "USD"), nullptr);
    // fr-US stands before en-US in the list, and the row without a region before both of them is
    // passed over.
    EXPECT_EQ(Cultures::FindByCurrency(cultures, "USD")->Name, "fr-US");
    EXPECT_EQ(Cultures::FindByCurrency(cultures, "GBP")->Name, "en-GB");
    EXPECT_EQ(Cultures::FindByCurrency(cultures, "usd"), nullptr) << "codes compare case-sensitively";
    EXPECT_EQ(Cultures::FindByCurrency(cultures, "XTS"), nullptr);
    EXPECT_EQ(Cultures::FindByCurrency(Cultures::GetSpecificCultures(), "USD")->Name, "en-US");
}

}  // namespace
}  // namespace engine
