/*
 * Boxes each kind of value as text and parses that text again on every read, so no record of the
 * original kind is kept.
 */
#include "xml/variant.hpp"

#include "platform/base/numbers.hpp"

namespace zenora::xml {

Variant::Variant(bool value) : text_(formatBool(value)) {}
Variant::Variant(std::int32_t value) : text_(formatInt(value)) {}
Variant::Variant(double value) : text_(formatDouble(value)) {}
Variant::Variant(long long value, WholeNumber) : text_(formatInt(value)) {}

std::int32_t Variant::integerValue() const noexcept { return toInt32(leadingDouble(text_)); }

double Variant::doubleValue() const noexcept { return leadingDouble(text_); }

bool Variant::booleanValue() const noexcept {
    if (const auto word = parseBool(text_)) return *word;
    // Text that is no boolean word goes by its leading number: "0.5" gives true, "abc" gives 0 and
    // so false.
    return leadingDouble(text_) != 0.0;
}

}  // namespace zenora::xml
