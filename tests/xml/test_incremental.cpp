// Reading a document from text that arrives in pieces.
#include <gtest/gtest.h>

#include "tests/support/fake_services.hpp"
#include "tests/xml/xml_test_helpers.hpp"

using namespace zenora::xml;
using xml_testing::describeContent;

namespace {

// Feeds the pieces in order, all in the same mode, into the caller's document and describes it
// once after the last piece. In the description attributes stand in braces and children in
// brackets, and a ~ after a name marks an element whose end tag has not arrived yet.
std::string feed(XML2Container& document, std::initializer_list<std::string_view> pieces, bool relaxed = false) {
    for (const std::string_view piece : pieces) document.parseIncrementally(piece, relaxed);
    return describeContent(document);
}

}  // namespace

TEST(ParseIncrementally, PiecesGiveTheTreeAsTheyArrive) {
    struct Row {
        const char* name;
        std::initializer_list<std::string_view> pieces;
        std::string tree;
        bool consistent;
    };
    // Markup cut off by the end of a piece is held back until the rest arrives, but text becomes a
    // node at once, so "wor" and "ld" stay two nodes. Text is also decoded piece by piece: "a &am"
    // and "p; b" are not joined into an ampersand.
    const Row rows[] = {
        {"ends inside a text run", {"<root><child>wor", "ld</child></root>"}, "root[child['wor','ld']]", true},
        {"ends inside a tag", {"<root><chi", "ld a=\"1\">x</child></root>"}, "root[child{a=1}['x']]", true},
        {"entity split between pieces", {"<r>a &am", "p; b</r>"}, "r['a &am','p; b']", true},
        {"ends after a start tag", {"<root>", "<child/>", "</root>"}, "root[child]", true},
        {"ends after a child's end tag", {"<r><a>", "</a>", "<b/></r>"}, "r[a,b]", true},
        {"root still open", {"<root>\n", "<a/>"}, "root~['\\n',a]", false},
        {"prolog only", {"<?xml version=\"1.0\"?>", "\n"}, "PI(xml version=\"1.0\"),'\\n'", true},
        {"ends inside a comment", {"<r><!-- a ", "- b --></r>"}, "r[C( a - b )]", true},
        {"ends inside a CDATA opener", {"<r><![CD", "ATA[x]]></r>"}, "r[CDATA(x)]", true},
        {"ends inside a declaration", {"<!DOCTYPE r [<!EN", "TITY e \"x\">]><r/>"},
         "D(DOCTYPE|r [<!ENTITY e \"x\">]),r", true},
        {"text after the root", {"<r/>", "tail"}, "r,'tail'", true},
    };
    for (const Row& row : rows) {
        XML2Container document;
        EXPECT_EQ(feed(document, row.pieces), row.tree) << row.name;
        EXPECT_EQ(document.isConsistent(), row.consistent) << row.name;
        // A document fed in pieces does not count as complete even after its root has closed,
        // unlike one read whole by the constructor.
        EXPECT_FALSE(document.isComplete()) << row.name;
    }
}

TEST(ParseIncrementally, CharacterByCharacterGivesTheSameMarkupAsAWholeRead) {
    // No plain text stands between these tags, because single characters would give one text node
    // each and the comparison with the whole read would fail.
    const std::string text =
        "<?xml version=\"1.0\" standalone=\"yes\"?><!--head--><missions count=\"2\">"
        "<mission name='MA-6' alt=\"160934.4\"><crew/><![CDATA[<x>]]></mission>"
        "<mission name=\"MA-7\"><!DOCTYPE none></mission></missions>";
    XML2Container pieces;
    for (const char c : text) {
        pieces.parseIncrementally(std::string(1, c));
        // Consistency depends on open elements, not on half-read markup. While the missions start
        // tag is still arriving there is no such element and the document is consistent; it turns
        // inconsistent at that tag's closing bracket and consistent again once the end tag is
        // whole.
        EXPECT_EQ(pieces.isConsistent(), pieces.getElement("missions") == nullptr ||
                                             pieces.getElement("missions")->isComplete());
    }
    EXPECT_EQ(describeContent(pieces), describeContent(XML2Container(text)));
    EXPECT_TRUE(pieces.isConsistent());
}

TEST(ParseIncrementally, FreshDocumentIsConsistentAndReadDocumentsTakeNoPieces) {
    EXPECT_TRUE(XML2Container().isConsistent());
    XML2Container read("<a/>");
    // The piece is ignored without an exception, so the tree keeps its one element.
    read.parseIncrementally("<b/>");
    EXPECT_EQ(describeContent(read), "a");
}

TEST(ParseIncrementally, TheFirstCallFixesTheMode) {
    XML2Container relaxed;
    EXPECT_EQ(feed(relaxed, {"<p>one"}, true), "p~['one']");
    // The false passed here has no effect: br has no end tag, which strict reading would refuse.
    relaxed.parseIncrementally("<br>two</p>", false);
    EXPECT_EQ(describeContent(relaxed), "p['one',br,'two']");

    XML2Container strict;
    strict.parseIncrementally("<p>", false);
    // The reverse case: the unquoted value still fails although this call asks for relaxed
    // reading.
    EXPECT_THROW(strict.parseIncrementally("<a x=1/></p>", true), XML2ParsingException);
}

TEST(ParseIncrementally, FailuresTellTheUserAndPassOn) {
    testing_support::FakeServices fakes;
    XML2Container document;
    document.parseIncrementally("<a><b>");
    EXPECT_THROW(document.parseIncrementally("</a>"), XML2ParsingException);
    ASSERT_EQ(fakes.dialogs.messages.size(), 2u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "An error occurred while parsing the XML2 file.");
    EXPECT_EQ(fakes.dialogs.messages[1].text,
              "If the program crashes after this, it doesn't handle this exception. Please report to the author.");

    XML2Container stray;
    // Relaxed mode forgives elements left open, not an end tag with no element to close.
    EXPECT_THROW(stray.parseIncrementally("<a/></b>", true), XML2ParsingException);
}

TEST(ParseIncrementally, NestingIsLimitedAcrossPieces) {
    XML2Container document;
    // No piece holds more than one level, so the depth has to be counted over elements left open
    // by earlier calls.
    EXPECT_THROW(
        {
            for (int i = 0; i < 300; ++i) document.parseIncrementally("<e>");
        },
        XML2ParsingException);
}
