/*
 * Holds the built-in culture table, writes amounts of money in a culture's style and finds a
 * culture for a currency code. The table is built once, on the first request, and shared from then
 * on. A price display would look up a culture by currency and then call its FormatCurrency, which
 * leaves rounding and digit grouping to Decimal and adds the symbol and the sign itself. Because
 * the search returns the first match, the order of the rows is part of the behaviour.
 */
#include "engine/data/Cultures.h"

namespace engine {

namespace {

// U+00A0 as UTF-8 bytes; it keeps an amount and its symbol on one line and also separates digit
// groups in several cultures.
constexpr const char* kNoBreakSpace = "\xC2\xA0";
// U+202F as UTF-8 bytes, the narrower group separator used by fr-FR.
constexpr const char* kNarrowNoBreakSpace = "\xE2\x80\xAF";

// The defaults cover rows with a decimal point, comma groups and two places. The number of digits
// comes last here but before the separators in CultureInfo.
CultureInfo Culture(const char* name, const char* region, const char* iso, const char* symbol, int pattern,
                    const char* decimalSeparator = ".", const char* groupSeparator = ",", int digits = 2) {
    // Aggregate initialisation follows the member order of CultureInfo, so reordering those
    // members means reordering this list; the neighbouring strings would swap without a compile
    // error.
    return CultureInfo{name, region, iso, symbol, digits, decimalSeparator, groupSeparator, pattern};
}

// Row order decides ties between cultures that share a currency: "EUR" finds de-AT, the first euro
// row, and "CAD" finds en-CA before fr-CA. A new row therefore must keep the name order and may
// change which format a currency gets.
std::vector<CultureInfo> BuildTable() {
    const char* nb = kNoBreakSpace;
    const char* nnb = kNarrowNoBreakSpace;
    // Sorted by name; the first culture of a currency is the one its prices are written in.
    return {
        Culture("cs-CZ", "CZ", "CZK", "K\xC4\x8D", 3, ",", nb),
        Culture("da-DK", "DK", "DKK", "kr.", 3, ",", "."),
        Culture("de-AT", "AT", "EUR", "\xE2\x82\xAC", 2, ",", nb),
        Culture("de-CH", "CH", "CHF", "CHF", 2, ".", "\xE2\x80\x99"),
        Culture("de-DE", "DE", "EUR", "\xE2\x82\xAC", 3, ",", "."),
        Culture("el-GR", "GR", "EUR", "\xE2\x82\xAC", 3, ",", "."),
        Culture("en-001", "", "", "$", 0),
        Culture("en-AU", "AU", "AUD", "$", 0),
        Culture("en-CA", "CA", "CAD", "$", 0),
        Culture("en-GB", "GB", "GBP", "\xC2\xA3", 0),
        Culture("en-IE", "IE", "EUR", "\xE2\x82\xAC", 0),
        Culture("en-IN", "IN", "INR", "\xE2\x82\xB9", 0),
        Culture("en-NZ", "NZ", "NZD", "$", 0),
        Culture("en-SG", "SG", "SGD", "$", 0),
        Culture("en-US", "US", "USD", "$", 0),
        Culture("en-ZA", "ZA", "ZAR", "R", 0, ",", nb),
        Culture("es-AR", "AR", "ARS", "$", 2, ",", "."),
        Culture("es-CL", "CL", "CLP", "$", 0, ",", ".", 0),
        Culture("es-CO", "CO", "COP", "$", 2, ",", "."),
        Culture("es-ES", "ES", "EUR", "\xE2\x82\xAC", 3, ",", "."),
        Culture("es-MX", "MX", "MXN", "$", 0),
        Culture("fi-FI", "FI", "EUR", "\xE2\x82\xAC", 3, ",", nb),
        Culture("fil-PH", "PH", "PHP", "\xE2\x82\xB1", 0),
        Culture("fr-CA", "CA", "CAD", "$", 3, ",", nb),
        Culture("fr-FR", "FR", "EUR", "\xE2\x82\xAC", 3, ",", nnb),
        Culture("he-IL", "IL", "ILS", "\xE2\x82\xAA", 3),
        Culture("hu-HU", "HU", "HUF", "Ft", 3, ",", nb),
        Culture("id-ID", "ID", "IDR", "Rp", 0, ",", "."),
        Culture("it-IT", "IT", "EUR", "\xE2\x82\xAC", 3, ",", "."),
        Culture("ja-JP", "JP", "JPY", "\xEF\xBF\xA5", 0, ".", ",", 0),
        Culture("kk-KZ", "KZ", "KZT", "\xE2\x82\xB8", 3, ",", nb),
        Culture("ko-KR", "KR", "KRW", "\xE2\x82\xA9", 0, ".", ",", 0),
        Culture("ms-MY", "MY", "MYR", "RM", 0),
        Culture("nb-NO", "NO", "NOK", "kr", 2, ",", nb),
        Culture("nl-NL", "NL", "EUR", "\xE2\x82\xAC", 2, ",", "."),
        Culture("pl-PL", "PL", "PLN", "z\xC5\x82", 3, ",", nb),
        Culture("pt-BR", "BR", "BRL", "R$", 2, ",", "."),
        Culture("pt-PT", "PT", "EUR", "\xE2\x82\xAC", 3, ",", nb),
        Culture("ro-RO", "RO", "RON", "RON", 3, ",", "."),
        Culture("ru-RU", "RU", "RUB", "\xE2\x82\xBD", 3, ",", nb),
        Culture("sv-SE", "SE", "SEK", "kr", 3, ",", nb),
        Culture("th-TH", "TH", "THB", "\xE0\xB8\xBF", 0),
        Culture("tr-TR", "TR", "TRY", "\xE2\x82\xBA", 0, ",", "."),
        Culture("uk-UA", "UA", "UAH", "\xE2\x82\xB4", 3, ",", nb),
        Culture("vi-VN", "VN", "VND", "\xE2\x82\xAB", 3, ",", ".", 0),
        Culture("zh-CN", "CN", "CNY", "\xC2\xA5", 0),
        Culture("zh-HK", "HK", "HKD", "HK$", 0),
        Culture("zh-TW", "TW", "TWD", "$", 0),
    };
}

}  // namespace

std::optional<RegionInfo> CultureInfo::Region() const {
    if (RegionName.empty()) return std::nullopt;
    return RegionInfo{RegionName, ISOCurrencySymbol};
}

std::string CultureInfo::FormatCurrency(Decimal value) const {
    // The sign is taken after rounding, so an amount that rounds to zero has no minus: -0.004 with
    // two digits counts as not negative.
    const bool negative = value.Rounded(CurrencyDecimalDigits).IsNegative();
    // The minus is removed here and put back at the very end, so that it stands before the symbol:
    // -1.5 in en-US becomes "-$1.50", not "$-1.50".
    const Decimal magnitude = negative ? value * Decimal(-1, 0) : value;
    const std::string number =
        magnitude.ToText(CurrencyDecimalDigits, CurrencyDecimalSeparator, CurrencyGroupSeparator);
    std::string text;
    switch (CurrencyPositivePattern) {
        case 1:
            text = number + CurrencySymbol;
            break;
        case 2:
            text = CurrencySymbol + kNoBreakSpace + number;
            break;
        case 3:
            text = number + kNoBreakSpace + CurrencySymbol;
            break;
        // Pattern 0 and any value outside 1 to 3 put the symbol directly before the number.
        default:
            text = CurrencySymbol + number;
            break;
    }
    return negative ? "-" + text : text;
}

const std::vector<CultureInfo>& Cultures::GetSpecificCultures() {
    // A function-local static is initialised once, on first use, and lives until the program ends,
    // so pointers into the table stay valid.
    static const std::vector<CultureInfo> table = BuildTable();
    return table;
}

const CultureInfo* Cultures::FindByCurrency(const std::vector<CultureInfo>& cultures, const std::string& isoCurrency) {
    // Iterates by reference because the address of the element is returned. The result points into
    // the caller's vector and must not outlive it or a change that moves its elements.
    for (const CultureInfo& culture : cultures) {
        const std::optional<RegionInfo> region = culture.Region();
        if (!region) continue;
        if (region->ISOCurrencySymbol == isoCurrency) return &culture;
    }
    return nullptr;
}

}  // namespace engine
