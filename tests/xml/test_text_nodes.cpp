// Text escaping, white space and the leaf nodes.
#include <gtest/gtest.h>

#include "tests/xml/xml_test_helpers.hpp"

using namespace zenora::xml;
namespace globals = zenora::xml::XML2ToolkitGlobals;

TEST(ToolkitSettings, LineBreakIsCarriageReturnAndIndentationIsTab) {
    EXPECT_EQ(globals::xml2LineBreak(), "\r");
    globals::setXML2LineBreakMac();
    // The call changes nothing, because the carriage return is already in use before it.
    EXPECT_EQ(globals::xml2LineBreak(), "\r");
    EXPECT_EQ(globals::xml2IndentationCharacter(), "\t");
}

TEST(ToolkitSettings, WhiteSpaceIsExactlyFourCharacters) {
    for (const char* white : {" ", "\t", "\n", "\r"}) EXPECT_TRUE(globals::isWhiteSpaceChar(white)) << int(white[0]);
    // Vertical tab and form feed are left out, unlike in the standard isspace. The argument must
    // also be exactly one character long, so the empty string and two spaces are refused.
    for (const char* other : {"", "a", "\v", "\f", "  "}) EXPECT_FALSE(globals::isWhiteSpaceChar(other)) << other;

    struct Row {
        const char* text;
        int start;
        int white;
        int nonWhite;
    };
    // Positions are counted from 1, and 0 means that nothing was found. The search includes the
    // start position: in "ab c" from 3, the space at 3 is found at once and the next other
    // character is at 4. A start beyond the end, such as 5 or 9, gives 0 and no exception.
    for (const Row& row : {Row{"ab c", 1, 3, 1}, Row{"ab c", 3, 3, 4}, Row{"  x", 1, 1, 3}, Row{"abc", 1, 0, 1},
                           Row{"ab c", 5, 0, 0}, Row{"ab c", 9, 0, 0}, Row{"", 1, 0, 0}, Row{" \t\r\n", 2, 2, 0}}) {
        EXPECT_EQ(globals::whiteSpaceInStr(row.text, row.start), row.white) << row.text << " from " << row.start;
        EXPECT_EQ(globals::nonWhiteSpaceInStr(row.text, row.start), row.nonWhite) << row.text << " from " << row.start;
    }
    // Without a start position the search gives the same result as from 1.
    EXPECT_EQ(globals::whiteSpaceInStr("ab c"), 3);
}

TEST(EncodeXML2Text, EscapesMarkupAndReferencesEverythingOutsidePrintableAsciiOnceNeeded) {
    struct Row {
        std::string text;
        std::string encoded;
    };
    // Whether control characters become references is decided for the whole text. A tab in pure
    // ASCII stays as it is, but one é anywhere turns that tab into a reference as well, and
    // likewise a NUL byte. Markup characters are escaped in both cases. Strings with a NUL byte
    // are given their length, as they would otherwise end there.
    const Row rows[] = {
        {"a<b & c>", "a&lt;b &amp; c&gt;"},
        {"tab\there\nnext", "tab\there\nnext"},  // pure ASCII: control characters stay
        {"caf\xC3\xA9\t", "caf&#233;&#9;"},      // é forces references for the tab too
        {"\xE2\x82\xAC 5", "&#8364; 5"},         // beyond Latin-1: its code point
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {std::string("\0\xC3\xA9", 3), "&#0;&#233;"},
        {"R&amp;D", "R&amp;amp;D"},  // escaped once, whatever the text holds
        {"\xFF", "&#255;"},          // a byte that is not UTF-8 is taken as its Latin-1 character
        {"plain text", "plain text"},
    };
    for (const Row& row : rows) EXPECT_EQ(globals::encodeXML2Text(row.text), row.encoded) << row.text;
}

TEST(DecodeXML2Text, DecodesOneLayerOfEntitiesAndPlainDecimalReferences) {
    struct Row {
        std::string raw;
        std::string decoded;
    };
    // What cannot be decoded stays in the text unchanged, without an exception, and decoding goes
    // on behind it: in the row with three references the middle one is kept and the last still
    // gives A. Numbers must be decimal without sign or leading zero. 55296 is the first surrogate,
    // and 1114112 is one more than the highest Unicode code point. The result is not decoded
    // again, so an escaped entity loses one layer and stays an entity.
    const Row rows[] = {
        {"&#233;", "\xC3\xA9"},
        {"&#65;&#66;", "AB"},
        {"&#8364;", "\xE2\x82\xAC"},
        {"&amp;lt;", "&lt;"},  // one layer only
        {"&amp;amp;", "&amp;"},
        {"&lt;a&gt; &quot;q&quot; &apos;s&apos;", "<a> \"q\" 's'"},
        {"&#x41;", "&#x41;"},
        {"&#065;", "&#065;"},
        {"&#-5;", "&#-5;"},
        {"&#;", "&#;"},
        {"&#0;", "&#0;"},
        {"&#55296;", "&#55296;"},      // a surrogate is no character
        {"&#1114112;", "&#1114112;"},  // beyond Unicode
        {"&#65 and &amp;", "&#65 and &"},
        {"&nbsp; & &", "&nbsp; & &"},
        {"a&#65;&#065;&#65;", "aA&#065;A"},
        {"no markup here", "no markup here"},
    };
    for (const Row& row : rows) EXPECT_EQ(globals::decodeXML2Text(row.raw), row.decoded) << row.raw;
}

TEST(DecodeXML2Text, ReadsBackWhatEncodeWrote) {
    // "&#65;" is here as text that looks like a reference. Encoding escapes its ampersand, so
    // decoding gives back the five characters and not the letter A. The last text holds a
    // character of four UTF-8 bytes, beyond the range of 16 bits.
    for (const std::string text : {"a<b>&c", "R&amp;D", "\xC3\xA9t\xC3\xA9\t\r\n", "&#65;", "\xE2\x82\xAC & \xF0\x9F\x9A\x80"}) {
        EXPECT_EQ(globals::decodeXML2Text(globals::encodeXML2Text(text)), text) << text;
    }
}

TEST(Latin1, FileBytesAndProgramTextConvertBothWays) {
    EXPECT_EQ(globals::latin1ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(globals::utf8ToLatin1("caf\xC3\xA9"), "caf\xE9");
    // A character without a Latin-1 byte is written as a numeric reference, so it is not lost, but
    // latin1ToUtf8 alone does not turn it back.
    EXPECT_EQ(globals::utf8ToLatin1("\xE2\x82\xAC"), "&#8364;");
    std::string all;
    // All 256 byte values, NUL included, have to survive; those from 128 up take two bytes in
    // between.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(globals::utf8ToLatin1(globals::latin1ToUtf8(all)), all);
}

TEST(Variant, BoxesTheKindsWritersPassAndConvertsBack) {
    EXPECT_EQ(Variant(std::int32_t{-120}).stringValue(), "-120");
    EXPECT_EQ(Variant(0.1).stringValue(), "0.1");
    EXPECT_EQ(Variant(true).stringValue(), "true");
    EXPECT_EQ(Variant(1234567890123LL).stringValue(), "1234567890123");
    EXPECT_EQ(Variant("120").integerValue(), 120);
    // Conversion reads the number at the front and ignores the rest, and gives 0 if there is none.
    // Fractions are cut towards zero, so -2.9 becomes -2 and not -3, and a number too large for 32
    // bits becomes the largest value that fits.
    EXPECT_EQ(Variant("12abc").integerValue(), 12);
    EXPECT_EQ(Variant("abc").integerValue(), 0);
    EXPECT_EQ(Variant("-2.9").integerValue(), -2);
    EXPECT_EQ(Variant("1e30").integerValue(), 2147483647);
    // Compared exactly on purpose: the text must hold enough digits to give the same double again.
    // 5e-324 is the smallest positive double there is.
    for (const double d : {0.1, -2.5, 1e30, 6378137.0, 5e-324}) {
        EXPECT_EQ(Variant(Variant(d).stringValue()).doubleValue(), d) << d;
    }
    // Text is true if it is the word true, in these spellings, or a number other than 0. Words
    // that are neither, such as "maybe", count as false and raise no error.
    for (const char* yes : {"true", "True", "TRUE", "1", "-3"}) EXPECT_TRUE(Variant(yes).booleanValue()) << yes;
    for (const char* no : {"false", "False", "0", "", "maybe"}) EXPECT_FALSE(Variant(no).booleanValue()) << no;
}

TEST(XML2Attribute, WritesNameEqualsQuotedEscapedValue) {
    struct Row {
        std::string name;
        Variant value;
        std::string written;
    };
    // Spaces are dropped from the name in writing, while getName still gives "my key". Quotes and
    // carets become numeric references. A carriage return does so even in plain ASCII, where line
    // feeds and tabs stay as they are; one é in the value turns those into references too.
    const Row rows[] = {
        {"top", std::int32_t{120}, "top=\"120\""},
        {"my key", "a&b", "mykey=\"a&amp;b\""},
        {"k", "it's \"a\" ^2", "k=\"it&#39;s &#34;a&#34; &#94;2\""},
        {"k", "line\rnext\nlast\tx", "k=\"line&#13;next\nlast\tx\""},
        {"k", "\xC3\xA9\r\n\t", "k=\"&#233;&#13;&#10;&#9;\""},
        {"k", "<R&amp;D>", "k=\"&lt;R&amp;amp;D&gt;\""},
        {"visible", true, "visible=\"true\""},
        {"alt", 160934.4, "alt=\"160934.4\""},
    };
    for (const Row& row : rows) {
        const XML2Attribute attribute(row.name, row.value);
        EXPECT_EQ(attribute.getXML2String(), row.written) << row.name;
        EXPECT_EQ(attribute.getName(), row.name);
        // The value is kept unescaped and escaped just for writing, so reading it back from the
        // object never shows a reference.
        EXPECT_EQ(attribute.getValue(), row.value.stringValue()) << "stored as given";
        EXPECT_EQ(attribute.getData(), row.value);
    }
}

TEST(XML2Attribute, ValuesRoundTripThroughAFile) {
    // Whatever a user types comes back exactly: quotes, carets, entity text, line breaks, Latin-1
    // and characters beyond it.
    for (const std::string value : {"O'Brien", "\"Liberty Bell\" ^ 7", "R&amp;D", "&#65;", "a\rb\nc\td",
                                    "Fran\xC3\xA7oise", "\xE2\x82\xAC\r", "<>&'\"", ""}) {
        XML2Container document;
        auto root = std::make_shared<XML2Element>("root");
        root->addObject(std::make_shared<XML2Attribute>("name", value));
        document.addObject(root);
        const std::string written = document.getXML2String();
        // References keep the written text in pure ASCII, so it means the same in Latin-1 and in
        // UTF-8. The cast matters where char is signed: bytes from 128 up would be negative there
        // and pass the comparison.
        for (const char c : written) EXPECT_LT(static_cast<unsigned char>(c), 128) << written;
        const XML2Container read(written);
        // Stops the test here if the element was not found, because the next line uses the
        // pointer.
        ASSERT_TRUE(read.getElement("root")) << value;
        EXPECT_EQ(read.getElement("root")->getAttribute("name")->getValue(), value);
    }
}

TEST(XML2Attribute, ReadsValuesEscapedOnceByOtherTools) {
    struct Row {
        const char* raw;
        const char* value;
    };
    for (const Row& row : {Row{"&amp;", "&"}, Row{"&amp;amp;", "&amp;"}, Row{"&#65;", "A"}, Row{"&lt;b&gt;", "<b>"},
                           Row{"&#233;t&#233;", "\xC3\xA9t\xC3\xA9"}, Row{"a &quot;b&quot;", "a \"b\""}}) {
        // fromXML2Text is the way in for text taken from a file and decodes one layer. The
        // constructor takes a plain value instead, so handing it raw file text would escape that
        // text a second time on writing.
        EXPECT_EQ(XML2Attribute::fromXML2Text("k", row.raw)->getValue(), row.value) << row.raw;
    }
}

TEST(XML2TextSection, ReadsDecodedTextAndWritesItEscapedOnce) {
    const auto read = XML2TextSection::fromXML2Text("a &amp; b");
    EXPECT_EQ(read->getText(), "a & b");
    EXPECT_EQ(read->getXML2String(), "a &amp; b");

    // The same characters as above, but through the constructor: the ampersand is taken literally
    // and gets a further layer when written.
    const XML2TextSection typed("a &amp; b");  // a writer's text is kept as given
    EXPECT_EQ(typed.getText(), "a &amp; b");
    EXPECT_EQ(typed.getXML2String(), "a &amp;amp; b");

    // Each kind of line break becomes one line feed in memory, with the pair after "one" counted
    // once. Writing turns them all into carriage returns, so the original kinds are not kept.
    const auto lines = XML2TextSection::fromXML2Text("one\r\ntwo\rthree\nfour");
    EXPECT_EQ(lines->getText(), "one\ntwo\nthree\nfour");
    EXPECT_EQ(lines->getXML2String(), "one\rtwo\rthree\rfour");

    const XML2TextSection quotes("it's \"x\"");
    // Text uses the named entities for quotes, while attributes use numeric references for the
    // same characters.
    EXPECT_EQ(quotes.getXML2String(), "it&apos;s &quot;x&quot;");
    EXPECT_EQ(XML2TextSection::fromXML2Text(quotes.getXML2String())->getText(), "it's \"x\"");

    const XML2TextSection accented("\xC3\xA9\n");
    // The é forces a reference for the line feed too, so it does not become a carriage return as
    // it would in plain ASCII text.
    EXPECT_EQ(accented.getXML2String(), "&#233;&#10;");  // a referenced line feed stays a reference

    XML2TextSection brackets("x]]>y");
    EXPECT_EQ(brackets.getText(), "x]]>y");
    EXPECT_EQ(brackets.getData().stringValue(), "x]]>y");
    EXPECT_EQ(brackets.getXML2String(), "x]]&gt;y");
}

TEST(XML2TextSection, WhiteSpaceMeansOnlySpacesTabsAndLineBreaks) {
    // Empty text counts as white space as well.
    for (const char* white : {"", " ", "\t\r\n  "}) EXPECT_TRUE(XML2TextSection(white).isWhiteSpace()) << white;
    for (const char* other : {"x", " \t.", "\v"}) EXPECT_FALSE(XML2TextSection(other).isWhiteSpace()) << other;
}

TEST(LeafNodes, StoreEscapeAndWriteTheirContent) {
    // A CDATA section cannot contain its own end mark, so that one sequence is changed on writing.
    // The markup characters and é are left as they are, and the stored data stays as given.
    XML2CDataSection cdata("a]]>b");
    EXPECT_EQ(cdata.getXML2String(), "<![CDATA[a]]&gt;b]]>");
    EXPECT_EQ(cdata.getData().stringValue(), "a]]>b");
    EXPECT_EQ(XML2CDataSection("<&\xC3\xA9>").getXML2String(), "<![CDATA[<&\xC3\xA9>]]>");

    // Here the stored text itself is changed, because two hyphens in a row are not allowed inside
    // an XML comment. Runs shrink to one hyphen and those at the end are dropped: "a--b---"
    // becomes "a-b", and "--" leaves nothing.
    XML2Comment comment("a--b---");
    EXPECT_EQ(comment.getData().stringValue(), "a-b");
    EXPECT_EQ(comment.getXML2String(), "<!--a-b-->");
    EXPECT_EQ(XML2Comment("--").getXML2String(), "<!---->");
    EXPECT_EQ(XML2Comment("set: setNum - 0 to 9").getXML2String(), "<!--set: setNum - 0 to 9-->");

    // As with CDATA, just the sequence that would end the node is changed, and only in the written
    // form.
    XML2PInstruction instruction("pi a?>b");
    EXPECT_EQ(instruction.getXML2String(), "<?pi a?&gt;b?>");
    EXPECT_EQ(instruction.getData().stringValue(), "pi a?>b");
    EXPECT_EQ(XML2PInstruction("xml version=\"1.0\" standalone=\"yes\"").getXML2String(),
              "<?xml version=\"1.0\" standalone=\"yes\"?>");
    EXPECT_EQ(XML2PInstruction("odd?>").getXML2String(), "<?odd?&gt;?>");

    // The first word becomes the name and the rest the data, without the white space between them.
    // The name is kept as typed and put in capitals on writing. The space after it is written even
    // if no data follows.
    XML2Declaration doctype("doctype html");
    EXPECT_EQ(doctype.getName(), "doctype");
    EXPECT_EQ(doctype.getXML2String(), "<!DOCTYPE html>");
    EXPECT_EQ(XML2Declaration("doctype").getXML2String(), "<!DOCTYPE >");
    EXPECT_EQ(XML2Declaration("doctype \t ").getData().stringValue(), "");
    EXPECT_EQ(XML2Declaration("ENTITY  e \"x\"").getData().stringValue(), "e \"x\"");
    EXPECT_EQ(XML2Declaration("Element", "a (b)").getXML2String(), "<!ELEMENT a (b)>");
    // A declaration can be renamed, unlike the four kinds of node in the next test.
    doctype.setName("entity");
    EXPECT_EQ(doctype.getName(), "entity");
}

TEST(LeafNodes, FixedNamesIgnoreSetName) {
    XML2TextSection text("t");
    XML2CDataSection cdata("c");
    XML2Comment comment("c");
    XML2PInstruction instruction("p");
    XML2Object* nodes[] = {&text, &cdata, &comment, &instruction};
    const char* names[] = {"Text", "CDATA", "Comment", "Processing Instruction"};
    for (int i = 0; i < 4; ++i) {
        // Called through the base class, as code that walks a tree would do. The call is accepted
        // without an exception and has no effect, so the name still tells the kind of node. The
        // names are listed in the same order as the nodes.
        nodes[i]->setName("other");
        EXPECT_EQ(nodes[i]->getName(), names[i]);
    }
}
