/*
 * Checks that a file type's extensions become a dialog pattern of starred names joined by spaces,
 * and that the HTML type keeps its creator code.
 */
#include <gtest/gtest.h>

#include "sim/state/file_types.hpp"

namespace {

TEST(FileTypes, DialogPatternsFromTheExtensions) {
    EXPECT_EQ(FileTypes::filterPattern(FileTypes::textPlain), "*.text *.txt");
    EXPECT_EQ(FileTypes::filterPattern(FileTypes::textXml), "*.xml");
    EXPECT_EQ(FileTypes::filterPattern(FileTypes::textHtml), "*.htm *.html");
    EXPECT_EQ(FileTypes::textHtml.creatorCode, "HTML");
}

}  // namespace
