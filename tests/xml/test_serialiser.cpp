// Writing documents: layout with and without formatting, files.
#include <gtest/gtest.h>

#include "platform/base/files.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/xml/xml_test_helpers.hpp"

using namespace zenora::xml;
using xml_testing::FormattingGuard;

namespace {

std::shared_ptr<XML2Element> element(std::string_view name) { return std::make_shared<XML2Element>(name); }

// The panel-set layout: version line, a comment, panelSet with a set holding a panel and an empty set.
XML2Container panelSetDocument() {
    // The nodes are written in the order in which they are added, so the version line has to go in
    // first.
    XML2Container document;
    document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document.addObject(std::make_shared<XML2Comment>("set: setNum - 0 to 9"));
    auto root = element("panelSet");
    auto set = element("set");
    // A zero is a value like others and is written as setNum="0", not left out.
    set->addObject(std::make_shared<XML2Attribute>("setNum", std::int32_t{0}));
    set->addObject(element("panel"));
    root->addObject(set);
    root->addObject(element("set"));
    document.addObject(root);
    return document;
}

}  // namespace

TEST(Serialiser, WorkedExampleFormatted) {
    // Formatting is a setting shared by the whole program, and saveToFile changes it. Each test
    // that depends on the layout therefore sets it first instead of relying on what ran before.
    FormattingGuard formatting(true);
    // Depth is shown by tabs: none for the top level, one for set and two for panel. Top-level
    // nodes each end with a line break, and elements without children are closed in their own
    // start tag.
    EXPECT_EQ(panelSetDocument().getXML2String(),
              "<?xml version=\"1.0\" standalone=\"yes\"?>\r"
              "<!--set: setNum - 0 to 9-->\r"
              "<panelSet>\r"
              "\t<set setNum=\"0\">\r"
              "\t\t<panel/>\r"
              "\t</set>\r"
              "\t<set/>\r"
              "</panelSet>\r");
}

TEST(Serialiser, WorkedExampleUnformatted) {
    FormattingGuard formatting(false);
    // Without formatting no line break is added, not even after the version line or at the end.
    EXPECT_EQ(panelSetDocument().getXML2String(),
              "<?xml version=\"1.0\" standalone=\"yes\"?><!--set: setNum - 0 to 9--><panelSet>"
              "<set setNum=\"0\"><panel/></set><set/></panelSet>");
}

TEST(Serialiser, LayoutRules) {
    struct Row {
        const char* name;
        std::string parsed;  // read strictly, then written
        bool formatting;
        std::string written;
    };
    // When formatting is on, text that is just white space is not written, yet its element still
    // counts as having content: a is written with separate start and end tags, not as an
    // empty-element tag. The end tag goes on a new line unless text was the last thing written. So
    // "text" is followed directly by its end tag, while text and then b put the end tag of r on
    // its own line.
    const Row rows[] = {
        {"empty document", "", true, ""},
        {"childless element with attributes", "<a x=\"1\" y=\"2\"></a>", true, "<a x=\"1\" y=\"2\"/>\r"},
        {"only white-space children", "<r><a>\n\t  </a></r>", true, "<r>\r\t<a>\r\t</a>\r</r>\r"},
        {"text last: end tag on the same line", "<r><a>text</a></r>", true, "<r>\r\t<a>text</a>\r</r>\r"},
        {"text then element", "<r>text<b/></r>", true, "<r>text\r\t<b/>\r</r>\r"},
        {"dropped white space at the end does not count", "<r><b/>\n</r>", true, "<r>\r\t<b/>\r</r>\r"},
        {"other nodes start a line like elements", "<r><!--c--><?p x?><![CDATA[d]]><!DOCTYPE e></r>", true,
         "<r>\r\t<!--c-->\r\t<?p x?>\r\t<![CDATA[d]]>\r\t<!DOCTYPE e>\r</r>\r"},
        {"unformatted keeps white space", "\n<r>\n\t<b/>\n</r>\n", false, "\r<r>\r\t<b/>\r</r>\r"},
        {"top-level text unformatted", "x<r/>y", false, "x<r/>y"},
        {"top-level white space dropped when formatted", "\n<r/>\n", true, "<r/>\r"},
        {"line feeds in text become the line break", "<r>a\nb</r>", false, "<r>a\rb</r>"},
        {"no declaration of its own", "<r/>", true, "<r/>\r"},
    };
    for (const Row& row : rows) {
        // Set afresh for each row, because rows with and without formatting alternate.
        FormattingGuard formatting(row.formatting);
        EXPECT_EQ(XML2Container(row.parsed).getXML2String(), row.written) << row.name;
    }
}

TEST(Serialiser, AnElementOnItsOwnComesOutOneStepLeft) {
    FormattingGuard formatting(true);
    const XML2Container document("<r><a><b/></a></r>");
    // The default level gives the direct children no tab at all, so a lines up with r and b gets
    // one tab. No line break follows the element's own end tag, unlike in a document.
    EXPECT_EQ(document.getElement("r")->getXML2String(), "<r>\r<a>\r\t<b/>\r</a>\r</r>");
    // The level is the number of tabs before the children: with 2, a gets two, b three, and the
    // end tag of r one. The start tag of r gets none, so indenting it is left to the caller.
    EXPECT_EQ(document.getElement("r")->getXML2String(2), "<r>\r\t\t<a>\r\t\t\t<b/>\r\t\t</a>\r\t</r>");
    // A document writes its content at the default level; asked for level 3 it gives an empty
    // string.
    EXPECT_EQ(document.getXML2String(3), "");
}

TEST(Serialiser, ReplacedAttributeKeepsItsPlace) {
    FormattingGuard formatting(false);
    XML2Element e("e");
    e.setAttribute("a", std::int32_t{1});
    e.setAttribute("b", std::int32_t{2});
    // Setting a name that exists replaces the value where it stands. Removing and adding it again
    // would move a behind b.
    e.setAttribute("a", std::int32_t{3});
    EXPECT_EQ(e.getXML2String(), "<e a=\"3\" b=\"2\"/>");
}

TEST(Serialiser, ADocumentInsideAnElementWritesOnlyItsLineBreak) {
    FormattingGuard formatting(true);
    auto outer = element("outer");
    outer->addObject(std::make_shared<XML2Container>("<inner/>"));
    // The inner element does not appear in the output. One line break stands for the nested
    // document, the other comes before the end tag of outer.
    EXPECT_EQ(outer->getXML2String(), "<outer>\r\r</outer>");
}

TEST(Serialiser, WrittenDocumentsReadBackTheSame) {
    FormattingGuard formatting(true);
    const XML2Container first(
        "<?xml version=\"1.0\"?><!--head--><mission name=\"O'Hara &amp; &quot;Sons&quot;\" alt=\"1e+30\">"
        "<crew>R&amp;D \xC3\xA9quipe\n2nd line</crew><empty/><![CDATA[a]]&gt;b]]></mission>");
    const std::string written = first.getXML2String();
    const XML2Container second(written);
    // The written texts are compared, not the trees: the line breaks and tabs added by the first
    // write come back as extra text nodes in the second document. Writing with formatting leaves
    // those out again, which makes the texts equal.
    EXPECT_EQ(second.getXML2String(), written);
    EXPECT_EQ(second.getDeepElement("mission")->getAttribute("name")->getValue(), "O'Hara & \"Sons\"");
    EXPECT_EQ(second.getDeepElement("mission.crew")->getTextSection()->getText(), "R&D \xC3\xA9quipe\n2nd line");
}

// A value with markup characters is written with references, so the program never writes a
// raw "<" or "&" inside an attribute, and reads back as it was.
TEST(Serialiser, MarkupCharactersInAnAttributeAreWrittenAsReferences) {
    FormattingGuard formatting(false);
    XML2Element element("m");
    element.addObject(std::make_shared<XML2Attribute>("name", Variant(std::string("a<b & c>d"))));
    const std::string written = element.getXML2String();
    EXPECT_EQ(written, "<m name=\"a&lt;b &amp; c&gt;d\"/>");
    const XML2Container back(written);
    // Elements are numbered from 1, so this is the first and only one.
    EXPECT_EQ(back.getElement(1)->getAttribute("name")->getValue(), "a<b & c>d");
}

TEST(SaveToFile, WritesLatin1WithCarriageReturnsAndSwitchesFormattingOn) {
    // Starts with formatting off so that the switch made by saveToFile can be seen. The setting
    // stays on after the call returns.
    FormattingGuard formatting(false);
    testing_support::TempFolder dir;
    XML2Container document;
    document.addObject(std::make_shared<XML2PInstruction>("xml version=\"1.0\" standalone=\"yes\""));
    document.addObject(std::make_shared<XML2Comment>("Zenora! AoV 1.0 Caf\xC3\xA9 \xE2\x82\xAC"));
    auto root = element("savedProfile");
    root->setAttribute("pilot", "Jos\xC3\xA9 O'Neil");
    root->addObject(std::make_shared<XML2TextSection>("a\nb"));
    document.addObject(root);
    document.saveToFile(dir / "profile.xml");
    EXPECT_TRUE(XML2ToolkitGlobals::useXML2Formatting);
    // The same letter is written in two ways. A comment is not escaped, so é becomes the single
    // byte E9 and just the euro sign, which Latin-1 lacks, becomes a reference. An attribute value
    // is escaped before the conversion, so é and the apostrophe are references there. The line
    // feed in the text is written as a carriage return.
    EXPECT_EQ(zenora::readWholeFile(dir / "profile.xml"),
              "<?xml version=\"1.0\" standalone=\"yes\"?>\r"
              "<!--Zenora! AoV 1.0 Caf\xE9 &#8364;-->\r"
              "<savedProfile pilot=\"Jos&#233; O&#39;Neil\">a\rb</savedProfile>\r");
    const auto read = XML2Container::fromFile(dir / "profile.xml");
    EXPECT_EQ(read->getElement("savedProfile")->getAttribute("pilot")->getValue(), "Jos\xC3\xA9 O'Neil");
    // Content is numbered from 1 and the line break after the version line is a text node of its
    // own, which makes the comment the third. References in comments are not decoded, so the euro
    // sign comes back as the text of its reference.
    EXPECT_EQ(read->getContent(3)->getData().stringValue(), "Zenora! AoV 1.0 Caf\xC3\xA9 &#8364;");
    // The folder is not created on the way; saving into one that does not exist is a file failure.
    EXPECT_THROW(document.saveToFile(dir / "no folder" / "x.xml"), zenora::FileException);
}
