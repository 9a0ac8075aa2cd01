#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace zenora::xml {

// The value that XML nodes exchange their content in. Writers box an int32, a double, a
// boolean or a string; the nodes keep only its text form, and readers convert that text back
// to the kind they expect. Every conversion is locale-independent.
//   int32   -> plain decimal digits, "-" when negative
//   double  -> the shortest text that reads back to the same double ("0.1", "1e+30")
//   boolean -> "true" / "false"
class Variant {
public:
    Variant() = default;
    Variant(const char* text) : text_(text == nullptr ? "" : text) {}
    Variant(std::string text) : text_(std::move(text)) {}
    Variant(std::string_view text) : text_(text) {}
    Variant(bool value);
    Variant(std::int32_t value);
    Variant(double value);
    // Other whole numbers (long, size_t, ...) are written in plain decimal too.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, std::int32_t> && !std::same_as<T, char>)
    Variant(T value) : Variant(static_cast<long long>(value), WholeNumber{}) {}

    // The text form.
    const std::string& stringValue() const noexcept { return text_; }
    // The leading number of the text, truncated toward zero and clamped to the int32 range;
    // 0 when the text does not begin with a number ("12abc" gives 12, "abc" gives 0).
    std::int32_t integerValue() const noexcept;
    // The leading number of the text; 0 when there is none.
    double doubleValue() const noexcept;
    // "true" in any letter case; otherwise true when the text begins with a non-zero number.
    bool booleanValue() const noexcept;

    bool operator==(const Variant&) const = default;

private:
    struct WholeNumber {};
    Variant(long long value, WholeNumber);
    std::string text_;
};

}  // namespace zenora::xml
