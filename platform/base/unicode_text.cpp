#include "platform/base/unicode_text.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

#include "platform/base/utf8.hpp"

namespace zenora::unicode {

namespace {

// The grapheme cluster break classes, Extended_Pictographic as a class of its own.
enum class GraphemeBreak : std::uint8_t {
    other,
    cr,
    lf,
    control,
    extend,
    zwj,
    regionalIndicator,
    prepend,
    spacingMark,
    l,
    v,
    t,
    lv,
    lvt,
    extendedPictographic,
};

#include "platform/base/unicode_tables.inc"
#include "platform/base/region_codes.inc"

std::uint32_t run(std::uint32_t codePoint) noexcept {
    // The last run that starts at or before the code point; the first run starts at 0.
    const std::uint32_t key = (codePoint << 8) | 0xFFu;
    return *(std::upper_bound(std::begin(kRuns), std::end(kRuns), key) - 1);
}

GraphemeBreak graphemeBreak(std::uint32_t codePoint) noexcept {
    const auto kind = static_cast<GraphemeBreak>((run(codePoint) >> 4) & 0xFu);
    // A Hangul syllable block is one run: a syllable of two jamo starts each group of 28.
    if (kind == GraphemeBreak::lv && (codePoint - 0xAC00u) % 28u != 0) return GraphemeBreak::lvt;
    return kind;
}

bool isControlBreak(GraphemeBreak b) noexcept {
    return b == GraphemeBreak::control || b == GraphemeBreak::cr || b == GraphemeBreak::lf;
}

// Walks a text's characters and tells where a new grapheme cluster begins (the boundary rules
// of extended grapheme clusters, without the Indic conjunct rule).
class Boundaries {
public:
    bool startsCluster(GraphemeBreak next) noexcept {
        using B = GraphemeBreak;
        const bool starts = [&] {
            if (first_) return true;
            if (before_ == B::cr && next == B::lf) return false;
            if (isControlBreak(before_) || isControlBreak(next)) return true;
            if (before_ == B::l && (next == B::l || next == B::v || next == B::lv || next == B::lvt)) return false;
            if ((before_ == B::lv || before_ == B::v) && (next == B::v || next == B::t)) return false;
            if ((before_ == B::lvt || before_ == B::t) && next == B::t) return false;
            if (next == B::extend || next == B::zwj || next == B::spacingMark) return false;
            if (before_ == B::prepend) return false;
            if (pictographJoined_ && next == B::extendedPictographic) return false;
            // Regional indicators pair off from the first of a run.
            if (before_ == B::regionalIndicator && next == B::regionalIndicator) return indicators_ % 2 == 0;
            return true;
        }();
        pictographJoined_ = next == B::zwj && pictograph_;
        pictograph_ = next == B::extendedPictographic || (pictograph_ && next == B::extend);
        indicators_ = next == B::regionalIndicator ? indicators_ + 1 : 0;
        before_ = next;
        first_ = false;
        return starts;
    }

private:
    bool first_ = true;
    GraphemeBreak before_ = GraphemeBreak::other;
    bool pictograph_ = false;        // after a pictograph and any extending marks
    bool pictographJoined_ = false;  // after those and a zero-width joiner
    std::size_t indicators_ = 0;     // regional indicators just before
};

}  // namespace

Look look(std::uint32_t codePoint) noexcept { return static_cast<Look>(run(codePoint) & 0xFu); }

std::size_t characterEnd(std::string_view text, std::size_t begin) noexcept {
    // Every rule looks back no further than the start of the character it extends, so a walk
    // may start at any character's start.
    Boundaries boundaries;
    std::size_t i = begin;
    while (i < text.size()) {
        const CodePoint c = decodeUtf8(text, i);
        if (boundaries.startsCluster(c.valid() ? graphemeBreak(c.value) : GraphemeBreak::control) && i > begin) break;
        i += c.length;
    }
    return i;
}

std::size_t characterCount(std::string_view text) noexcept {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = characterEnd(text, i)) ++count;
    return count;
}

bool regionFlag(std::string_view character) noexcept {
    constexpr std::uint32_t kBlackFlag = 0x1F3F4u;
    constexpr std::uint32_t kCancelTag = 0xE007Fu;
    constexpr std::uint32_t kTagBase = 0xE0000u;  // a tag is its ASCII character above this
    std::size_t i = 0;
    const auto next = [&]() -> std::uint32_t {
        if (i >= character.size()) return 0;
        const CodePoint c = decodeUtf8(character, i);
        i += c.length;
        return c.valid() ? c.value : 0;
    };
    if (next() != kBlackFlag) return false;
    std::uint32_t c = next();
    if (c == 0xFE0Fu) c = next();  // the emoji presentation selector
    // The region's code: small letters and digits, as the flag's tags spell it.
    std::array<char, 8> code{};
    std::size_t length = 0;
    for (; c != kCancelTag; c = next()) {
        const bool letterOrDigit = (c >= kTagBase + 'a' && c <= kTagBase + 'z') || (c >= kTagBase + '0' && c <= kTagBase + '9');
        if (!letterOrDigit || length == code.size()) return false;
        code[length++] = static_cast<char>(c - kTagBase);
    }
    return i == character.size() && std::binary_search(kRegionCodes.begin(), kRegionCodes.end(), std::string_view(code.data(), length));
}

std::string_view trimBlanks(std::string_view text) noexcept {
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint c = decodeUtf8(text, i);
        if (!c.valid() || look(c.value) != Look::blank) {
            begin = std::min(begin, i);
            end = i + c.length;
        }
        i += c.length;
    }
    return begin < end ? text.substr(begin, end - begin) : std::string_view{};
}

}  // namespace zenora::unicode
