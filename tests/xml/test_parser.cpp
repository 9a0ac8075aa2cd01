// Reading documents, strict and relaxed.
#include <gtest/gtest.h>

#include "tests/support/fake_services.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/xml/xml_test_helpers.hpp"

using namespace zenora::xml;
using xml_testing::describeContent;

namespace {

// One text with its expected outcome in both modes. A row must not use an element named fail,
// since its description would look the same as the failure mark.
struct ParseRow {
    const char* name;
    std::string text;
    std::string strict;   // the document's content, or "fail"
    std::string relaxed;  // the same read in relaxed mode
};

// Turns a parsing failure into a comparable string so that one table can hold good and bad input.
// Other exception types are not caught and fail the test. A read that succeeds must also leave the
// document complete, in relaxed mode too, where elements may have lacked their end tags.
std::string parse(const std::string& text, bool relaxed) {
    try {
        const XML2Container document(text, relaxed);
        EXPECT_TRUE(document.isComplete());
        return describeContent(document);
    } catch (const XML2ParsingException&) {
        return "fail";
    }
}

// Builds depth elements inside one another with inner at the centre. An element in inner adds a
// level of its own, so nested(255, "<leaf/>") is 256 deep.
std::string nested(int depth, const char* inner = "") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<e>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</e>";
    return text;
}

}  // namespace

TEST(XML2Container, ReadsDocumentsStrictAndRelaxed) {
    // Relaxed reading places an unclosed element in two ways. If its parent does close, the
    // element becomes empty and what follows it is a sibling: in "child never closed", r holds a
    // and then the text. If nothing closes, each element takes all that follows, so 1, 2 and 3 end
    // up at three depths. Both modes drop an attribute that starts right after a closing quote (y
    // in "attribute glued to a quote") and keep a space before the equals sign as part of the
    // name.
    const ParseRow rows[] = {
        {"empty text", "", "", ""},
        {"text only", "hello &amp; bye", "'hello & bye'", "'hello & bye'"},
        {"line break after root", "<a></a>\n", "a,'\\n'", "a,'\\n'"},
        {"version line", "<?xml version=\"1.0\" standalone=\"yes\"?>\r<a/>",
         "PI(xml version=\"1.0\" standalone=\"yes\"),'\\n',a", "PI(xml version=\"1.0\" standalone=\"yes\"),'\\n',a"},
        {"end tag in other case", "<a>x</A>", "a['x']", "a['x']"},
        {"spaces before end tag's >", "<a k=\"1\">x</a \t>", "a{k=1}['x']", "a{k=1}['x']"},
        {"strict probe wants the plain end tag", "<a>x</a \t>", "fail", "a['x']"},
        {"space after end tag's /", "<a>x</ a>", "fail", "fail"},
        {"empty-element tags", "<a><b/><c /><d k=\"1\"/></a>", "a[b,c,d{k=1}]", "a[b,c,d{k=1}]"},
        {"mixed quotes", "<a x=\"it's\" y='say \"hi\"'/>", "a{x=it's,y=say \"hi\"}", "a{x=it's,y=say \"hi\"}"},
        {"space after =", "<a x= \"1\"/>", "fail", "fail"},
        {"space before =", "<a x =\"1\"/>", "a{x =1}", "a{x =1}"},
        {"attribute glued to a quote", "<a x=\"1\"y=\"2\" z=\"3\"/>", "a{x=1,z=3}", "a{x=1,z=3}"},
        {"> inside a quoted value", "<a x=\"1>2\"/>", "fail", "fail"},
        {"< inside a quoted value", "<a x=\"a<b\"/>", "fail", "a{x=a<b}"},
        {"< inside a single-quoted value", "<a y='<'>t</a>", "fail", "a{y=<}['t']"},
        {"unquoted values", "<a x=1 y=two/>", "fail", "a{x=1,y=two}"},
        {"bare attribute name", "<a x></a>", "fail", "fail"},
        {"bare name before an attribute", "<a x y=\"1\"/>", "a{x y=1}", "a{x y=1}"},
        {"child never closed", "<r><a>text</r>", "fail", "r[a,'text']"},
        {"nothing closed", "<a>1<b>2<c>3", "fail", "a['1',b['2',c['3']]]"},
        {"stray end tag at top level", "</x>", "fail", "fail"},
        {"stray end tag after root", "<a/></x>", "fail", "fail"},
        {"empty end tag closes nothing", "<a/></>rest", "fail", "fail"},
        {"end tags out of order", "<a><b></a></b>", "fail", "fail"},
        {"relaxed line break element", "<p>one<br>two</p>", "fail", "p['one',br,'two']"},
        {"doctype with internal subset", "<!DOCTYPE r [<!ENTITY e \"x\">]><r/>",
         "D(DOCTYPE|r [<!ENTITY e \"x\">]),r", "D(DOCTYPE|r [<!ENTITY e \"x\">]),r"},
        {"empty comment", "<!----><r/>", "C(),r", "C(),r"},
        {"lower-case CDATA opener", "<r><![cdata[<x>&amp;]]></r>", "r[CDATA(<x>&amp;)]", "r[CDATA(<x>&amp;)]"},
        {"probe takes an end tag that starts with the name", "<r><a x=\"1\"></ab></r>", "fail", "fail"},
        {"tab after the name", "<a\tx=\"1\">y</a>", "fail", "a{x=1}['y']"},
        {"line break after the name", "<a\nx=\"1\"/>", "a{x=1}", "a{x=1}"},
        {"unclosed CDATA", "<r><![CDATA[x</r>", "fail", "fail"},
        {"unclosed comment", "<r><!-- x</r>", "fail", "fail"},
        {"unclosed instruction", "<?xml <r/>", "fail", "fail"},
        {"unclosed declaration", "<!DOCTYPE r [ <r/>", "fail", "fail"},
        {"unclosed tag", "<r", "fail", "fail"},
        {"lone <", "a < b", "fail", "fail"},
        {"missing closing quote", "<a x=\"1/>", "fail", "fail"},
        {"references in text and attributes", "<a k=\"&#233;&amp;amp;\">caf&#233; &lt;&gt;</a>",
         "a{k=\xC3\xA9&amp;}['caf\xC3\xA9 <>']", "a{k=\xC3\xA9&amp;}['caf\xC3\xA9 <>']"},
        {"white space kept as text", "<a>\r\n\t<b/>\n</a>", "a['\\n\\t',b,'\\n']", "a['\\n\\t',b,'\\n']"},
    };
    for (const ParseRow& row : rows) {
        // Both modes are checked with EXPECT, so a row that breaks in one still reports the other,
        // and the row name tells which text was read.
        EXPECT_EQ(parse(row.text, false), row.strict) << "strict: " << row.name;
        EXPECT_EQ(parse(row.text, true), row.relaxed) << "relaxed: " << row.name;
    }
}

TEST(XML2Container, EveryParsedElementIsComplete) {
    const XML2Container document("<a><b><c/></b>text</a>", false);
    EXPECT_TRUE(document.isComplete());
    EXPECT_TRUE(document.getElement("a")->isComplete());
    // The dotted path walks down from the document, so this reaches b inside a and shows that
    // completeness is set on inner elements as well as on the root.
    EXPECT_TRUE(document.getDeepElement("a.b")->isComplete());
    // Nothing has been read into an empty document, so it is not complete, although it does count
    // as consistent.
    EXPECT_FALSE(XML2Container().isComplete());
}

TEST(XML2Container, NestingIsLimitedTo256Elements) {
    // The limit itself is still allowed: 256 nested elements pass, and so do 255 around an
    // empty-element tag.
    EXPECT_NO_THROW(XML2Container(nested(256), false));
    EXPECT_NO_THROW(XML2Container(nested(255, "<leaf/>"), false));
    // The first two texts are one level too deep, at 257; the second gets there through an
    // empty-element tag, which counts as a level although it never stays open. The third is far
    // beyond the limit.
    for (const std::string& text : {nested(257), nested(256, "<leaf/>"), nested(5000)}) {
        for (const bool relaxed : {false, true}) {
            try {
                const XML2Container document(text, relaxed);
                ADD_FAILURE() << "read " << text.size() << " characters";
            } catch (const XML2ParsingException& e) {
                // The reason is checked as well as the type, because other parsing failures throw
                // the same exception and would hide a depth limit that no longer works.
                EXPECT_NE(std::string(e.what()).find("nested deeper than 256"), std::string::npos) << e.what();
            }
        }
    }
    std::string unclosed;
    // Relaxed mode accepts elements that are never closed, so here the missing end tags are no
    // reason to fail and the depth limit has to stop the read.
    for (int i = 0; i < 100000; ++i) unclosed += "<p>";
    EXPECT_THROW(XML2Container(unclosed, true), XML2ParsingException);
}

TEST(XML2Container, FailuresSayWhereAndAreXmlSyntaxFailures) {
    try {
        const XML2Container document("<a>\n<b>\r\n</c></b></a>");
        FAIL();
    } catch (const zenora::XmlSyntaxException& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("line 3"), std::string::npos) << what;
        EXPECT_NE(what.find("</c>"), std::string::npos) << what;
        EXPECT_EQ(e.kind(), zenora::FailureKind::XmlSyntax);
    }
}

// A binary file read as XML: the message quotes its tag as written, every byte that is not
// printable ASCII as \xNN, a NUL byte and the white space around a name included.
TEST(XML2Container, FailuresShowTheBytesOfABinaryTag) {
    // Texts with a NUL byte are built with an explicit length, because a plain literal would end
    // at that byte. The message shows characters by their Latin-1 value, so the two UTF-8 bytes C3
    // A9 appear as one \xE9. Of the 100 letters in the long tag 80 are quoted, followed by three
    // dots.
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } rows[] = {
        {"a name between line breaks", std::string("<=\n>\x01\x02"),
         "XML parsing error at line 1, position 1: the element <=\\x0A> has no end tag"},
        {"a NUL byte in the tag", std::string("<a\x01\0\x02 b>", 8),
         "XML parsing error at line 1, position 1: XML tag <a\\x01\\x00\\x02 b>: attribute b has no \"=\""},
        {"a Latin-1 letter and a NUL byte in an attribute", std::string("<r\xC3\xA9 \0x>", 9),
         "XML parsing error at line 1, position 1: XML tag <r\\xE9 \\x00x>: attribute \\x00x has no \"=\""},
        {"a long tag", "<" + std::string(100, 'n') + ">",
         "XML parsing error at line 1, position 1: the element <" + std::string(80, 'n') + "...> has no end tag"},
    };
    for (const auto& row : rows) {
        try {
            const XML2Container document(row.text, false, XML2Container::ParsingNotice::byCaller);
            ADD_FAILURE() << row.what << ": read";
        } catch (const XML2ParsingException& e) {
            // The whole message is compared, which fixes the position too: it is counted from 1
            // and points at the opening bracket of the tag, not at the byte that caused the
            // failure.
            EXPECT_EQ(std::string(e.what()), row.message) << row.what;
        }
    }
}

TEST(XML2Container, TellsTheUserTwiceBeforePassingTheFailureOn) {
    testing_support::FakeServices fakes;
    EXPECT_THROW(XML2Container("<a>"), XML2ParsingException);
    // Both messages are recorded by the time the exception reaches the caller. Their wording
    // differs from that of reading in pieces, so the two sets of texts have to be kept apart.
    ASSERT_EQ(fakes.dialogs.messages.size(), 2u);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "An error occurred while parsing the XML2/HTML file.");
    EXPECT_EQ(fakes.dialogs.messages[1].text,
              "If the program crashes after this, it doesn't handle the exception raised. Please report to the author.");
    XML2Container good("<a/>");
    // Still two: a read that succeeds shows no message.
    EXPECT_EQ(fakes.dialogs.messages.size(), 2u);
}

TEST(XML2Container, ReadsWithoutDialogServiceToo) {
    // With no services installed there is nobody to show the messages, and the caller must still
    // get the parsing exception. This replaces the services for the whole program, not just for
    // this document.
    platform::installServices({});
    EXPECT_THROW(XML2Container("<a>"), XML2ParsingException);
}

TEST(XML2Container, FromFileDecodesLatin1AndChoosesRelaxedByName) {
    testing_support::TempFolder dir;
    // The accented letters are written as single Latin-1 bytes and must come back as two UTF-8
    // bytes each. The euro sign has no Latin-1 byte, so the file carries it as a numeric
    // reference, which gives three bytes.
    testing_support::writeText(dir / "roster.xml", "<roster name=\"Ren\xE9\">\xE9t\xE9 &#8364;</roster>");
    const auto document = XML2Container::fromFile(dir / "roster.xml");
    const auto roster = document->getElement("roster");
    EXPECT_EQ(roster->getAttribute("name")->getValue(), "Ren\xC3\xA9");
    EXPECT_EQ(roster->getTextSection()->getText(), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");

    const char* loose = "<p>one<br>two</p>";
    // The extension is compared without regard to case. The unclosed br makes the choice of mode
    // visible, since strict reading refuses it.
    for (const char* name : {"page.htm", "PAGE.HTML", "page.Html"}) {
        testing_support::writeText(dir / name, loose);
        EXPECT_EQ(describeContent(*XML2Container::fromFile(dir / name)), "p['one',br,'two']") << name;
    }
    // What counts is the extension at the end of the name: html before another extension, or
    // without a dot in front, leaves the read strict.
    for (const char* name : {"page.xml", "page.html.xml", "pagehtml"}) {
        testing_support::writeText(dir / name, loose);
        EXPECT_THROW(XML2Container::fromFile(dir / name), XML2ParsingException) << name;
    }
    // A file that cannot be opened gives a different exception from one that cannot be parsed, so
    // callers can tell the two apart.
    EXPECT_THROW(XML2Container::fromFile(dir / "missing.xml"), zenora::FileException);
}
