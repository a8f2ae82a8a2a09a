/*
 * Tests the XML reader that turns the children of a data root into string table entries or into
 * records built from attributes. The string table tests go through Read, which plants an old entry
 * first, so an exact comparison also shows that the table was cleared. They cover layout
 * whitespace, nested markup, duplicate keys, comments and refused documents, where failure shows
 * in the returned flag and in the log. The last test covers the two readers that fill a list or a
 * map of records.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/text/xml_manager.h"
#include "tests/support/test_engine.h"

using Norvu::Module::Text::XmlAttributes;
using Norvu::Module::Text::XmlManager;
using Table = std::map<std::string, std::string, std::less<>>;

namespace {

Table Read(const std::string& xml, bool* ok = nullptr) {
    Table table{{"stale", "from before"}};
    const bool read = XmlManager::ReadXmlToDicString(xml, table);
    if (ok != nullptr) *ok = read;
    return table;
}

TEST(XmlManager, IndentedEntriesReadTheSameAsOneLine) {
    const Table oneLine = Read("<data><confirm>OK</confirm><notice>Notice</notice></data>");
    // The declaration, spaces, tabs and blank lines between the entries must neither become
    // entries nor leak into the values.
    const Table indented = Read("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<data>\n    <confirm>OK</confirm>\n"
                                "\t\t<notice>Notice</notice>\n\n</data>\n");
    EXPECT_EQ(oneLine, (Table{{"confirm", "OK"}, {"notice", "Notice"}}));
    EXPECT_EQ(indented, oneLine);
}

TEST(XmlManager, InnerMarkupIsStrippedAndEntitiesAndLineBreakEscapesKept) {
    // XML entities are decoded, so "&amp;" arrives as "&". The doubled backslash is C++ escaping:
    // the reader sees a backslash followed by the letter n and must pass both characters on.
    const Table table = Read("<data><terms>Read <b>all</b> of <i>it <b>now</b></i>!</terms>"
                             "<amp>Tom &amp; Ann &lt;3</amp><two>one\\ntwo</two><empty/></data>");
    EXPECT_EQ(table.at("terms"), "Read all of it now!");
    EXPECT_EQ(table.at("amp"), "Tom & Ann <3");
    EXPECT_EQ(table.at("two"), "one\\ntwo") << "the lookup turns it into a line break, not the reader";
    EXPECT_EQ(table.at("empty"), "");
    EXPECT_FALSE(table.contains("stale")) << "a new table replaces the old one";
}

// Found by fuzzing: the text of an entry was gathered by recursion, and a table nested a few
// ten thousand levels deep (well under the size limit) overflowed the stack.
TEST(XmlManager, DeeplyNestedEntryReadsWithoutRecursion) {
    // Each level costs 7 bytes of tags, so 300000 levels make about 2.1 million bytes. The size
    // assertion below keeps this under the limit; otherwise the document would be refused for its
    // size and its depth would go untested.
    constexpr int kDepth = 300000;
    std::string xml = "<data><deep>";
    for (int i = 0; i < kDepth; ++i) xml += "<a>";
    // Plain text and CDATA at the innermost level are joined to "xy", while a comment inside an
    // entry adds nothing.
    xml += "x<![CDATA[y]]><!-- skipped -->";
    for (int i = 0; i < kDepth; ++i) xml += "</a>";
    xml += "</deep><next>z</next></data>";
    ASSERT_LT(xml.size(), XmlManager::kMaxXmlBytes);
    lumeko::testing::LogCapture log;  // the reader logs the whole text
    bool ok = false;
    EXPECT_EQ(Read(xml, &ok), (Table{{"deep", "xy"}, {"next", "z"}}));
    EXPECT_TRUE(ok);
}

// The second "a" ends the read, so "c" is not reached although it is well formed. A false result
// therefore does not imply an empty table: "a" keeps its first value and "b" stays.
TEST(XmlManager, ADuplicateKeyStopsTheReadKeepingEarlierEntries) {
    lumeko::testing::LogCapture log;
    bool ok = true;
    const Table table = Read("<data><a>1</a><b>2</b><a>3</a><c>4</c></data>", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(table, (Table{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(log.Contains("\"a\""));
}

TEST(XmlManager, ACommentUnderTheRootIsAnEntryOfItsOwn) {
    const Table table = Read("<data><!-- note --><a>1</a></data>");
    // The key is "#comment" and the spaces around the note are kept, so a comment directly under
    // the root changes the table's contents.
    EXPECT_EQ(table, (Table{{"#comment", " note "}, {"a", "1"}}));
}

struct BadCase {
    // Becomes the suffix of the generated test name, so it must be unique in the list and made of
    // characters that a test name allows.
    const char* name;
    std::string xml;
};

class XmlManagerRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(XmlManagerRefuses, AndAddsNothing) {
    lumeko::testing::LogCapture log;
    bool ok = true;
    const Table table = Read(GetParam().xml, &ok);
    EXPECT_FALSE(ok);
    // The entry planted by Read must be gone too: a refused document still clears the table.
    EXPECT_TRUE(table.empty());
    bool errorLogged = false;
    for (const auto& line : log.Lines()) errorLogged |= line.find("XmlManager") != std::string::npos;
    EXPECT_TRUE(errorLogged);
}

// "Unclosed" holds a complete entry before its error, yet nothing of it may be kept. The two
// DOCTYPE documents are refused as a whole instead of having their entities replaced. In
// "TooLarge" the value alone fills the limit, so the surrounding tags push it over.
INSTANTIATE_TEST_SUITE_P(
    Inputs, XmlManagerRefuses,
    ::testing::Values(
        BadCase{"Unclosed", "<data><a>1</a><b>2</data>"}, BadCase{"Empty", ""}, BadCase{"NotXml", "confirm=OK"},
        BadCase{"OtherRoot", "<strings><a>1</a></strings>"},
        BadCase{"Doctype", "<!DOCTYPE data [<!ENTITY x \"boom\">]><data><a>&x;</a></data>"},
        BadCase{"ExternalEntity",
                "<!DOCTYPE data [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><data><a>&e;</a></data>"},
        BadCase{"TooLarge", "<data><a>" + std::string(XmlManager::kMaxXmlBytes, 'x') + "</a></data>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keeps the attributes the reader passes to Initialize, so the test can compare them for each
// element.
struct Record : Norvu::Module::Text::IXmlReadableData {
    XmlAttributes attributes;
    void Initialize(const XmlAttributes& a) override { attributes = a; }
};

TEST(XmlManager, RecordsAreMadeFromEachElementsAttributes) {
    const std::string xml = "<data><pot kind=\"tulip\" size=\"2\"/><sun/><pot kind=\"white\"/></data>";
    std::vector<Record> list;
    EXPECT_TRUE(XmlManager::ReadXmlToList(xml, list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].attributes, (XmlAttributes{{"kind", "tulip"}, {"size", "2"}}));
    EXPECT_TRUE(list[1].attributes.empty());
    std::map<std::string, Record, std::less<>> map;
    EXPECT_TRUE(XmlManager::ReadXmlToDic(xml, map));
    ASSERT_EQ(map.size(), 2u);
    // Three elements share two names, so the map ends with two records. Here a repeated name
    // replaces the earlier record, where the string table would stop with an error.
    EXPECT_EQ(map.at("pot").attributes.at("kind"), "white") << "a later node of the same name wins";
    // The list still holds three records from the first read, so this also shows that a failed
    // read empties it.
    EXPECT_FALSE(XmlManager::ReadXmlToList("<data><a></data>", list));
    EXPECT_TRUE(list.empty());
}

}  // namespace
