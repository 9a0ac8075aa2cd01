#pragma once

// What the core needs to know of Unicode characters beyond their encoding, from our own tables
// (unicode_tables.inc, written by tools/unicode/make_unicode_tables.py): how a character looks
// in a short line of text, where a reader sees one character end and the next begin, and the
// blanks around a text. The console names a host lists are read with it.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zenora::unicode {

// How a character looks in a line of text.
enum class Look : std::uint8_t {
    visible,     // a letter, digit, sign or symbol a reader can tell
    blank,       // a space of any width, or a letter that shows as one (the Hangul fillers)
    mark,        // no width of its own: a combining accent or a variation selector
    joiner,      // the zero-width joiner and non-joiner, which choose how their neighbours join
    format,      // any other invisible formatting character, and the line and paragraph separators
    control,     // C0, DEL, C1
    unreadable,  // unassigned, private use, or a replacement character: shown as a box if at all
};

Look look(std::uint32_t codePoint) noexcept;

// The characters of UTF-8 text as a reader counts them: extended grapheme clusters (a letter
// with its accents, an emoji sequence built with joiners, modifiers and variation selectors, a
// flag of two regional indicators and a Hangul syllable of jamo each count as one). A byte
// that is not UTF-8 counts as one character. characterEnd gives the end of the character that
// starts at `begin` (itself the start of one).
std::size_t characterEnd(std::string_view text, std::size_t begin) noexcept;
std::size_t characterCount(std::string_view text) noexcept;

// One character (as characterEnd cuts them) that is the flag of a country's region: the black
// flag U+1F3F4, perhaps with its emoji presentation selector, the region's code spelt in tag
// small letters and digits (U+E0061 to U+E007A, U+E0030 to U+E0039) and the cancel tag U+E007F,
// as the flags of England ("gbeng"), Scotland and Wales. The code is one of a region (ISO
// 3166-2, the country's code and the region's, without the hyphen). Its tags are invisible
// formatting characters that belong to the flag; anywhere else they are not.
bool regionFlag(std::string_view character) noexcept;
constexpr bool isTagCharacter(std::uint32_t codePoint) noexcept { return codePoint >= 0xE0020u && codePoint <= 0xE007Fu; }

// The text without the blanks (Look::blank) at its start and end.
std::string_view trimBlanks(std::string_view text) noexcept;

}  // namespace zenora::unicode
