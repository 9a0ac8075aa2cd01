#pragma once

// The three kinds of document the program's file dialogs and file writers name.

#include <string>
#include <string_view>

namespace FileTypes {

struct FileType {
    std::string_view name;         // "text/xml"
    std::string_view extensions;   // ".xml"; several separated by ';'
    std::string_view typeCode;     // the classic four-letter codes, kept for platforms that
    std::string_view creatorCode;  // record them; unused elsewhere
};

inline constexpr FileType textPlain{"text/plain", ".text;.txt", "TEXT", "????"};
inline constexpr FileType textXml{"text/xml", ".xml", "TEXT", "????"};
inline constexpr FileType textHtml{"text/html", ".htm;.html", "TEXT", "HTML"};

// The pattern list a file dialog filters by: "*.text *.txt".
std::string filterPattern(const FileType& type);

}  // namespace FileTypes
