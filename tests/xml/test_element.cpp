// Element children, attributes and lookups.
#include <gtest/gtest.h>

#include "platform/base/failures.hpp"
#include "tests/xml/xml_test_helpers.hpp"

using namespace zenora::xml;
using xml_testing::describe;

namespace {

std::shared_ptr<XML2Element> element(std::string_view name) { return std::make_shared<XML2Element>(name); }

// text, comment, element set, text, element panel
std::shared_ptr<XML2Element> mixedChildren() {
    // The kinds are mixed so that the two ways of counting differ: "set" is content 3 but element
    // 1, and "panel" is content 5 but element 2.
    auto parent = element("panelSet");
    parent->addObject(std::make_shared<XML2TextSection>("\n\t"));
    parent->addObject(std::make_shared<XML2Comment>("note"));
    parent->addObject(element("set"));
    parent->addObject(std::make_shared<XML2TextSection>("x"));
    parent->addObject(element("panel"));
    return parent;
}

}  // namespace

TEST(XML2Element, NewElementIsEmptyAndComplete) {
    const XML2Element set("set");
    EXPECT_EQ(set.getName(), "set");
    EXPECT_EQ(set.contentCount(), 0);
    EXPECT_EQ(set.attributeCount(), 0);
    // On an empty element position 0 gives null instead of throwing. With children present, -1 and
    // count + 1 do throw for content, as a later test shows.
    EXPECT_EQ(set.getContent(0), nullptr);
    EXPECT_EQ(set.getAttribute(0), nullptr);
    EXPECT_EQ(set.getElement(1), nullptr);
    EXPECT_TRUE(set.isComplete());
    EXPECT_EQ(set.getData().stringValue(), "");
}

// The constructor reads its text as the inside of a start tag: outer spaces are dropped, and
// attributes may use either kind of quote. A second word without a value is a parsing error, so a
// name cannot contain a space.
TEST(XML2Element, NameTextWithAttributesIsSplitLikeAStartTag) {
    EXPECT_EQ(describe(XML2Element("  set  ")), "set");
    EXPECT_EQ(describe(XML2Element("set setNum=\"3\" top='12'")), "set{setNum=3,top=12}");
    EXPECT_THROW(XML2Element("two words"), XML2ParsingException);
    const XML2Element open("a", false, false);
    EXPECT_FALSE(open.isComplete());
}

// addObject looks at the kind of node: an attribute goes to the attribute list, everything else
// here to the content. A comment therefore raises contentCount but not elementCount.
TEST(XML2Element, AddObjectRoutesAttributesAndChildren) {
    XML2Element set("set");
    set.addObject(std::make_shared<XML2Attribute>("setNum", std::int32_t{0}));
    EXPECT_EQ(set.attributeCount(), 1);
    EXPECT_EQ(set.contentCount(), 0);
    set.addObject(std::make_shared<XML2Comment>("c"));
    EXPECT_EQ(set.contentCount(), 1);
    EXPECT_EQ(set.elementCount(), 0);
    EXPECT_THROW(set.addObject(nullptr), zenora::NilObjectException);
    EXPECT_THROW(set.insertObject(nullptr, 1), zenora::NilObjectException);
}

TEST(XML2Element, PositionsAreOneBasedAndCountOnlyTheirKind) {
    const auto parent = mixedChildren();
    EXPECT_EQ(parent->contentCount(), 5);
    EXPECT_EQ(parent->elementCount(), 2);
    EXPECT_EQ(parent->getElement(1)->getName(), "set");
    EXPECT_EQ(parent->getElement(2)->getName(), "panel");
    EXPECT_EQ(parent->getElement(3), nullptr);
    // Unlike getContent, getElement answers null for positions outside its range, negative ones
    // included.
    EXPECT_EQ(parent->getElement(0), nullptr);
    EXPECT_EQ(parent->getElement(-1), nullptr);
    EXPECT_EQ(parent->getContent(3), parent->getElement(1));
    EXPECT_EQ(parent->getTextSection()->getText(), "\n\t");  // white-space text counts
    EXPECT_EQ(parent->getTextSection(2)->getText(), "x");
    EXPECT_EQ(parent->getTextSection(3), nullptr);

    // The odd start value shows whether index was written. On a match it receives the position
    // among all content, 5 for "panel", and not the element position 2. On a miss it keeps its old
    // value, so callers must test the returned pointer first.
    std::int32_t index = -7;
    EXPECT_EQ(parent->getElementAndIndex("PANEL", index), parent->getElement(2));
    EXPECT_EQ(index, 5);
    index = -7;
    EXPECT_EQ(parent->getElementAndIndex("missing", index), nullptr);
    EXPECT_EQ(index, -7);
}

// With five children, reading and removing throw at 6, while inserting still accepts 6, which
// appends, and throws at 7. Position 0 is refused for removing and inserting alike.
TEST(XML2Element, OutOfRangePositionsThrowOutOfBounds) {
    auto parent = mixedChildren();
    parent->addObject(std::make_shared<XML2Attribute>("a", "1"));
    EXPECT_THROW(parent->getContent(6), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->getContent(-1), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->getAttribute(2), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->removeContent(6), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->removeContent(0), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->removeAttribute(0), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->insertObject(element("x"), 7), zenora::OutOfBoundsException);
    EXPECT_THROW(parent->insertObject(element("x"), 0), zenora::OutOfBoundsException);
    // The refused calls must not have changed the list on the way to throwing.
    EXPECT_EQ(parent->contentCount(), 5);
}

// Positions refer to the list of the node's own kind. "b" at 2 pushes "c" to 3, so "d" at 4 lands
// at the end; "x" at attribute position 1 pushes "y" to 2 and leaves the children alone.
TEST(XML2Element, InsertAndRemoveShiftLaterNodes) {
    auto parent = element("p");
    parent->addObject(element("a"));
    parent->addObject(element("c"));
    parent->insertObject(element("b"), 2);
    parent->insertObject(element("d"), 4);  // count + 1 appends
    parent->insertObject(std::make_shared<XML2Attribute>("y", "2"), 1);
    parent->insertObject(std::make_shared<XML2Attribute>("x", "1"), 1);
    EXPECT_EQ(describe(*parent), "p{x=1,y=2}[a,b,c,d]");
    parent->removeContent(1);
    parent->removeAttribute(2);
    EXPECT_EQ(describe(*parent), "p{x=1}[b,c,d]");
}

TEST(XML2Element, NamesMatchWithoutRegardToLetterCase) {
    auto parent = element("panelSet");
    auto set = element("set");
    set->addObject(std::make_shared<XML2Attribute>("setNum", std::int32_t{4}));
    parent->addObject(set);
    parent->addObject(element("Panel"));
    // Case is ignored in the comparison but kept in the stored name, so "PANEL" finds a child that
    // still calls itself "Panel".
    EXPECT_EQ(parent->getElement("PANEL")->getName(), "Panel");
    EXPECT_EQ(parent->getElement("SET")->getAttribute("SETNUM")->getData().integerValue(), 4);
    EXPECT_EQ(parent->elementCount("set"), 1);
    // The whole name has to match, not a prefix. Lookup names are also taken as given, whereas the
    // constructor trims its text.
    EXPECT_EQ(parent->getElement("pane"), nullptr);
    EXPECT_EQ(parent->getElement(" set"), nullptr);  // no trimming
}

// The number counts the children that pass the name, attribute and value tests together, not the
// children of that name. The second "set" has no attributes, so the second one with setNum is
// number 3, while a plain count still includes the bare one and finds number 3 at position 3.
TEST(XML2Element, CountedLookupsCountOnlyChildrenThatPassEveryTest) {
    auto parent = element("panelSet");
    for (const char* tag : {"set setNum=\"1\" mode=\"Orbital\"", "set", "set setNum=\"3\" mode=\"orbital\"",
                            "panel setNum=\"4\"", "set setNum=\"5\" mode=\"Sub-Orbital\""}) {
        parent->addObject(std::make_shared<XML2Element>(tag));
    }
    // Reads setNum from the element it is given, so the lookups below must not end at the bare
    // "set".
    const auto num = [](const std::shared_ptr<XML2Element>& e) {
        return e ? e->getAttribute("setNum")->getValue() : std::string("null");
    };
    EXPECT_EQ(parent->elementCount("set"), 4);
    EXPECT_EQ(num(parent->getElement("set", 3)), "3");
    EXPECT_EQ(num(parent->getElement("set", 2, "setNum")), "3");
    EXPECT_EQ(num(parent->getElement("set", 3, "SETNUM")), "5");
    EXPECT_EQ(num(parent->getElement("set", 4, "setNum")), "null");
    // Attribute values are compared without regard to case as well, so "Orbital" and "orbital"
    // both count and the second is number 3.
    EXPECT_EQ(num(parent->getElement("set", 2, "mode", "ORBITAL")), "3");
    EXPECT_EQ(num(parent->getElement("set", 1, "mode", "Sub-Orbital")), "5");
    EXPECT_EQ(num(parent->getElement("set", 2, "mode", "Sub-Orbital")), "null");
    for (const int n : {0, -1}) {
        EXPECT_EQ(parent->getElement("set", n), nullptr);
        EXPECT_EQ(parent->getElement("set", n, "setNum"), nullptr);
        EXPECT_EQ(parent->getElement("set", n, "mode", "orbital"), nullptr);
    }
}

// setAttribute searches by name first. A hit keeps its place and its spelling, so "TOP" changes
// the value of "top" and adds nothing; a miss is appended.
TEST(XML2Element, AttributesKeepTheirOrderAndFirstOfANameWins) {
    XML2Element e("e");
    e.setAttribute("top", std::int32_t{10});
    e.setAttribute("left", std::int32_t{20});
    e.setAttribute("TOP", std::int32_t{30});  // replaces in place
    e.setAttribute("visible", true);            // appended last
    EXPECT_EQ(describe(e), "e{top=30,left=20,visible=true}");

    // addObject does not look for an existing name, so duplicates can arise. Lookups and
    // removeAttribute then take the first, and after the removal the second one becomes visible.
    e.addObject(std::make_shared<XML2Attribute>("left", "second"));
    EXPECT_EQ(e.getAttribute("left")->getValue(), "20");
    e.removeAttribute("LEFT");
    EXPECT_EQ(describe(e), "e{top=30,visible=true,left=second}");
    e.removeAttribute("missing");
    EXPECT_EQ(e.attributeCount(), 3);
}

// Parents hold shared ownership of the same node. A change made through one handle shows under
// both parents, and the node outlives "a" because "b" still holds it.
TEST(XML2Element, NodesAreSharedNotCopied) {
    auto shared = element("shared");
    auto a = element("a");
    auto b = element("b");
    a->addObject(shared);
    b->addObject(shared);
    shared->setAttribute("k", "v");
    EXPECT_EQ(describe(*a), "a[shared{k=v}]");
    EXPECT_EQ(describe(*b), "b[shared{k=v}]");
    a.reset();
    EXPECT_EQ(b->getElement("shared")->getAttribute("k")->getValue(), "v");
}

TEST(XML2Element, DeepPathsSelectStepByStep) {
    const XML2Container document(
        "<root>"
        "<set setNum=\"1\"><panel id=\"a\"/></set>"
        "<set setNum=\"2\"/>"
        "<set setNum=\"3\"><panel id=\"b\"/><panel id=\"c\"/></set>"
        "<station ID=\"GYM\"/><station ID=\"CNV\" n=\"2\"/>"
        "<v1.2 k=\"dot\"/><f(x) k=\"paren\"/><back\\slash k=\"backslash\"/>"
        "</root>");
    // Paths on the element start at its children, while paths on the document start with the name
    // of the root itself, as the last check does.
    const auto root = document.getElement("root");
    struct Row {
        const char* path;
        const char* found;  // the k or id attribute of the result, or "null"
    };
    // A step is a name with optional arguments in parentheses: number, attribute name, attribute
    // value. The number defaults to 1, so "set.panel" is the first panel of the first set. Spaces
    // around arguments and arguments after the third are ignored. A backslash makes a dot, a
    // parenthesis or another backslash part of the name. A step that finds nothing gives null for
    // the whole path, with no exception.
    const Row rows[] = {
        {"set(3).panel(2)", "c"},
        {"set.panel", "a"},
        {"set(2).panel", "null"},
        {"set(3).panel()", "b"},
        {"set(9).panel", "null"},
        {"set(x).panel", "null"},
        {"station(1,ID,cnv)", "CNV"},
        {"station( 1 , n )", "CNV"},
        {"station(2,ID)", "CNV"},
        {"station(1,ID,CNV,ignored)", "CNV"},
        {"v1\\.2", "dot"},
        {"f\\(x\\)", "paren"},
        {"back\\\\slash", "backslash"},
        {"", "null"},
        {"set..panel", "null"},
        {"set(3", "set"},
        {"set(1.5", "null"},
    };
    // Elements without k or id fall back to their name. For "set(3" the answer "set" therefore
    // tells that a set was found, but not which one.
    const auto label = [](const std::shared_ptr<XML2Element>& e) -> std::string {
        if (!e) return "null";
        for (const char* name : {"k", "id", "ID"}) {
            if (const auto a = e->getAttribute(name)) return a->getValue();
        }
        return e->getName();
    };
    for (const Row& row : rows) EXPECT_EQ(label(root->getDeepElement(row.path)), row.found) << row.path;
    EXPECT_EQ(label(document.getDeepElement("root.set(3).panel(1)")), "b");
}

// These forms turn the null of the plain lookups into an exception, also when the name exists but
// the number is too high, as with a second "set" here. The name in the message is what lets a
// reader find the missing piece.
TEST(XML2Element, RequireFormsThrowNilObjectNamingWhatIsMissing) {
    const auto parent = mixedChildren();
    EXPECT_EQ(parent->requireElement("set")->getName(), "set");
    try {
        parent->requireElement("missing");
        FAIL();
    } catch (const zenora::NilObjectException& e) {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    EXPECT_THROW(parent->requireElement("set", 2), zenora::NilObjectException);
    EXPECT_THROW(parent->requireAttribute("top"), zenora::NilObjectException);
}

// A null pointer and a node of another kind are both refused, so a caller can use the result
// without testing it.
TEST(XML2Element, CastToXML2ElementChecksTheNode) {
    const std::shared_ptr<XML2Object> node = element("a");
    EXPECT_EQ(XML2ToolkitGlobals::castToXML2Element(node)->getName(), "a");
    EXPECT_THROW(XML2ToolkitGlobals::castToXML2Element(nullptr), zenora::NilObjectException);
    EXPECT_THROW(XML2ToolkitGlobals::castToXML2Element(std::make_shared<XML2Comment>("c")), zenora::Failure);
}

// A loader walks a list with k = 1, 2, 3, ...: each lookup goes on from the previous one, so a
// list of any length is read looking at each child a bounded number of times (not from the
// start for every entry), whatever order and mixture of lookups a loader uses.
TEST(XML2Element, WalkingALongListLooksAtEachChildOnce) {
    // Large enough that starting over for every entry would need billions of visits. The list
    // holds 100000 entries, 10000 notes and 100000 texts, 210000 children, so the limit of 6
    // visits per child allows 1260000.
    constexpr std::int32_t n = 100000;
    auto roster = element("roster");
    for (std::int32_t k = 1; k <= n; ++k) {
        // Alternating spellings make the walk depend on matching without case at every step.
        auto entry = element(k % 2 == 0 ? "Astronaut" : "astronaut");
        entry->addObject(std::make_shared<XML2Attribute>("k", Variant(k)));
        roster->addObject(entry);
        if (k % 10 == 0) roster->addObject(element("note"));
        roster->addObject(std::make_shared<XML2TextSection>("\r\t"));
    }
    const std::int32_t notes = roster->elementCount("note");
    const auto children = static_cast<std::uint64_t>(roster->contentCount());
    // The counter belongs to the class and is not reset here, so the test works with the
    // difference. The counts above are taken first to keep them out of it.
    const auto before = XML2Element::childrenVisited();
    for (std::int32_t k = 1; k <= n; ++k) {
        // Two lists side by side, the same entry twice, and the checked form.
        const auto entry = roster->getElement("ASTRONAUT", k);
        ASSERT_NE(entry, nullptr) << k;
        ASSERT_EQ(entry->requireAttribute("k")->getData().integerValue(), k);
        ASSERT_EQ(roster->requireElement("astronaut", k), entry);
        if (k <= notes) {
            ASSERT_NE(roster->getElement("note", k), nullptr);
        }
    }
    for (std::int32_t i = 1; i <= n + notes; ++i) ASSERT_NE(roster->getElement(i), nullptr) << i;
    EXPECT_EQ(roster->getElement("astronaut", n + 1), nullptr);
    EXPECT_EQ(roster->getElement(n + notes + 1), nullptr);
    const auto visited = XML2Element::childrenVisited() - before;
    EXPECT_LE(visited, 6 * children) << "children looked at for " << children << " children";

    // Going back starts over, and a changed list is never read through a stale position.
    EXPECT_EQ(roster->getElement("astronaut", 1)->requireAttribute("k")->getData().integerValue(), 1);
    EXPECT_EQ(roster->getElement("astronaut", 3)->requireAttribute("k")->getData().integerValue(), 3);
    // Content 1 is the entry with k = 1, so the third astronaut becomes k = 4. A position
    // remembered from before the removal could still give 3.
    roster->removeContent(1);
    EXPECT_EQ(roster->getElement("astronaut", 3)->requireAttribute("k")->getData().integerValue(), 4);
    auto first = element("astronaut");
    first->addObject(std::make_shared<XML2Attribute>("k", Variant(0)));
    // The new entry with k = 0 goes in front of k = 2, so it is element 1 and the old first entry
    // is now the second, by name and by plain number.
    roster->insertObject(first, 1);
    EXPECT_EQ(roster->getElement("astronaut", 2)->requireAttribute("k")->getData().integerValue(), 2);
    EXPECT_EQ(roster->getElement(1), first);
    EXPECT_EQ(roster->getElement(2)->requireAttribute("k")->getData().integerValue(), 2);
}

// A lookup that goes on from the previous one counts only what the children are called now:
// a sibling renamed before the remembered match, or the match itself renamed, is seen.
TEST(XML2Element, LookupsThatGoOnSeeSiblingsRenamedSince) {
    const auto list = [] {
        auto parent = element("list");
        for (int k = 1; k <= 6; ++k) {
            auto item = element("item");
            item->addObject(std::make_shared<XML2Attribute>("k", Variant(k)));
            parent->addObject(item);
        }
        return parent;
    };
    // 0 stands for "not found", which is why the items are numbered from 1.
    const auto k = [](const std::shared_ptr<XML2Element>& e) {
        return e == nullptr ? 0 : e->requireAttribute("k")->getData().integerValue();
    };
    struct Case {
        const char* what;
        int renamedChild;      // the child renamed after the lookup of the 3rd "item"
        const char* newName;
        const char* lookedFor;  // then asked for: the 4th of this name
        int expectedK;          // 0: none
    };
    // With six items and the third remembered, renaming item 1 leaves 2, 3, 4, 5, 6, so the fourth
    // is 5. Adding one to the old count of three would wrongly give 4. Renaming item 5 lies beyond
    // the answer and changes nothing, and "ITEM" still counts as "item".
    const Case cases[] = {
        {"an earlier item renamed away", 1, "other", "item", 5},
        {"the remembered item renamed away", 3, "other", "item", 5},
        {"a later item renamed away", 5, "other", "item", 4},
        {"an earlier item renamed in the name's other case", 2, "ITEM", "item", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parent = list();
        ASSERT_EQ(k(parent->getElement("item", 3)), 3);
        // The rename goes through the child, not through a method of the parent, so the parent's
        // memory must hold without being told of it.
        parent->getElement(c.renamedChild)->setName(c.newName);
        EXPECT_EQ(k(parent->getElement(c.lookedFor, 4)), c.expectedK);
    }
    // A sibling renamed into the name counts too, and the renamed one is found by its new name.
    const auto parent = list();
    parent->getElement(1)->setName("other");
    // The items are now 2 to 6, so the second is k = 3. Renaming the first child back makes k = 3
    // the third, and the remembered match for "other" must no longer be returned.
    ASSERT_EQ(k(parent->getElement("item", 2)), 3);
    ASSERT_EQ(k(parent->getElement("other", 1)), 1);
    parent->getElement(1)->setName("item");
    EXPECT_EQ(k(parent->getElement("item", 3)), 3);
    EXPECT_EQ(k(parent->getElement("other", 1)), 0);
}

// The lookup memory is no weight on a document's many elements that are never looked into.
TEST(XML2Element, AnElementStaysSmall) { EXPECT_LE(sizeof(XML2Element), 112U); }
