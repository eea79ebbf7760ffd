#pragma once
// Cultures and their regions' currencies, for prices shown in the buyer's currency. The engine's own table holds
// common specific cultures ("language-REGION") in a fixed order (by name), each with its region's ISO 4217 code
// and how the culture writes an amount of money ("C"). Numbers elsewhere stay in the invariant culture.
#include <optional>
#include <string>
#include <vector>

#include "engine/data/Decimal.h"

namespace engine {

/// A country or area and the currency it uses.
struct RegionInfo {
    std::string Name;               ///< "US"
    std::string ISOCurrencySymbol;  ///< "USD"
};

/// One specific culture and its currency format.
struct CultureInfo {
    std::string Name;               ///< "en-US"
    std::string RegionName;         ///< "US"; empty for a culture whose region cannot be built ("en-001")
    std::string ISOCurrencySymbol;  ///< the region's currency
    std::string CurrencySymbol;     ///< "$"
    int CurrencyDecimalDigits = 2;
    std::string CurrencyDecimalSeparator = ".";
    std::string CurrencyGroupSeparator = ",";
    /// Where the symbol goes: 0 "$n", 1 "n$", 2 "$ n", 3 "n $" (the space is a no-break space).
    int CurrencyPositivePattern = 0;

    /// The region named by the culture, or none when it cannot be built.
    std::optional<RegionInfo> Region() const;
    /// `value` written as money ("C"): rounded to the currency's places, grouped, with the symbol; a negative
    /// amount takes a leading minus.
    std::string FormatCurrency(Decimal value) const;
};

class Cultures {
public:
    Cultures() = delete;

    /// The engine's specific cultures, in their fixed order.
    static const std::vector<CultureInfo>& GetSpecificCultures();
    /// The first culture of `cultures` whose region uses `isoCurrency` (exact match); cultures without a region
    /// are skipped. Null when none does.
    static const CultureInfo* FindByCurrency(const std::vector<CultureInfo>& cultures, const std::string& isoCurrency);
};

}  // namespace engine
