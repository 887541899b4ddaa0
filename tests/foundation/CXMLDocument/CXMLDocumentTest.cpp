/*
 * Checks the XML document from both sides: trees built node by node and then written, and data
 * parsed into trees that are searched by key. Texts are MacRoman in memory and UTF-8 on disk, so a
 * round trip covers conversion as well as escaping. Failed reads and writes are held to leaving
 * the document or the old file as it was. The partial readers come last: ReadChildren is compared
 * with a whole read of the same file, StreamElements with a written list of events.
 */
#include "foundation/CXMLDocument/CXMLDocument.h"

#include "foundation/CXMLDocument/CXMLElementNode.h"
#include "foundation/CXMLDocument/CXMLTextNode.h"
#include "foundation/CXMLDocument/UXML.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace
{
std::string ReadAll(const std::filesystem::path& file)
{
    // Binary, so the bytes come back as they are on disk. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::filesystem::path& file, const std::string& data)
{
    // The temporary stream is closed at the end of the statement, so the data is in the file
    // before a test opens it again.
    std::ofstream(file, std::ios::binary) << data;
}

// A document <Stock><name>text</name>...</Stock> built as the program builds one.
void AddValue(CXMLDocument& document, CXMLNode* parent, const std::string& name, const std::string& macRoman)
{
    // The element goes into the tree first, because a text can only be added under a node that is
    // already there. The document owns both nodes; the pointer is only borrowed.
    CXMLElementNode* element = UXML::CreateCXMLElementNodeForParentNode(document, parent, name);
    document.AddNode(element, std::make_unique<CXMLTextNode>(macRoman, kTextEncodingMacRoman));
}
} // namespace

TEST(CXMLDocument, NewDocumentWritesOnlyTheDeclaration)
{
    CXMLDocument document;
    EXPECT_EQ(document.WriteData(), "<?xml version=\"1.0\"?>");
    // The top node exists from the start and is not written itself. It is the parent under which
    // the other tests hang their root element.
    EXPECT_NE(document.GetNodeByKey("XML_DOCUMENT"), nullptr);
}

TEST(CXMLDocument, TextsAreEscapedOnceWhenWritten)
{
    CXMLDocument document;
    CXMLNode* root = UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey("XML_DOCUMENT"), "Stock");
    // The text is taken as typed, not as markup: its &amp; comes out as &amp;amp;, so that reading
    // gives back the same five characters. Apostrophes are escaped, double quotes are not.
    AddValue(document, root, "Name", "a&&b <c> it's \"q\" &amp;");
    EXPECT_EQ(document.WriteData(), "<?xml version=\"1.0\"?><Stock><Name>a&amp;&amp;b &lt;c&gt; it&apos;s \"q\" "
                                    "&amp;amp;</Name></Stock>");
}

TEST(CXMLDocument, TextsAndNamesComeBackUnchangedFromAFile)
{
    const std::string longName(2000, 'N'); // names and texts have no length limit
    // Some literals are split after a hex escape because a following e would be read as one more
    // hex digit. The \r matters too: XML parsers turn a bare carriage return into a newline, so it
    // would not come back if written as it is.
    const std::pair<std::string, std::string> values[] = {
        {"Amp", "Salt & Pepper && Co"},
        {"Tags", "<tag attr='x'>"},
        {"Quotes", "it's \"quoted\""},
        {"Entity", "&amp; stays as typed"},
        {"MacRoman", "Gr\x9A\xA7"
                     "e \xDB 5 \xA1"}, // Größe € 5 °
        {"Lines", "one\rtwo\nthree\tfour"},
        {"Long", std::string(5000, 'x') + "&<"},
        {longName, "long name"},
    };
    CTempFolder folder;
    {
        CXMLDocument document;
        CXMLNode* root =
            UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey("XML_DOCUMENT"), "Root");
        for (const auto& [name, text] : values) {
            AddValue(document, root, name, text);
        }
        // An error code converts to true when there is an error, so success is the false case here
        // and in the other write tests.
        ASSERT_FALSE(document.WriteToFile(folder / "round.xml"));
    }
    // MacRoman 9A and A7 become C3 B6 and C3 9F, and DB becomes E2 82 AC. Looking at the raw file
    // is needed because the read below would also succeed if both directions skipped the
    // conversion.
    EXPECT_NE(ReadAll(folder / "round.xml")
                  .find("Gr\xC3\xB6\xC3\x9F"
                        "e \xE2\x82\xAC"),
              std::string::npos)
        << "the file is UTF-8";

    CXMLDocument read;
    ASSERT_TRUE(read.Read(folder / "round.xml"));
    const CXMLNode* root = read.GetNodeByKey("Root");
    ASSERT_NE(root, nullptr);
    for (const auto& [name, text] : values) {
        std::string value;
        EXPECT_TRUE(UXML::GetValueAsStringForElementChildNode(root, name, value)) << name.substr(0, 10);
        EXPECT_EQ(value, text) << name.substr(0, 10);
    }
}

TEST(CXMLDocument, NumbersAsTextsInTheCLocale)
{
    // German writes a decimal comma, which would turn 0.1 into 0,10000. setlocale returns null if
    // the locale is not installed; the test then still runs but shows less, which is why the
    // message names the locale.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    CXMLTextNode negative(-3);
    CXMLTextNode tenth(0.1);
    // Put back before the checks, so the later tests do not run under German rules.
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(negative.GetKey(), "-3");
    EXPECT_EQ(tenth.GetKey(), "0.10000") << (german ? "under a German locale" : "");
}

TEST(CXMLDocument, ReadingIndexesElementsAndTextsButNotComments)
{
    CXMLDocument document;
    ASSERT_TRUE(document.ReadData("<?xml version=\"1.0\"?>\n<!-- before -->\n<Root>\n  <!-- first -->\n"
                                  "  <Item>1</Item>\n  <Item>2</Item>\n</Root>\n"));
    const CXMLNode* root = document.GetNodeByKey("Root");
    ASSERT_NE(root, nullptr);
    // Two elements share the key, and both lookups have to settle on the first in document order,
    // the one holding 1.
    EXPECT_EQ(UXML::GetChildNodeWithKey(root, "Item"), document.GetNodeByKey("Item"));
    EXPECT_EQ(UXML::GetValueAsIntegerForElementChildNode(root, "Item"), 1); // the first of two
    EXPECT_EQ(document.GetNodeByKey(" first "), nullptr);
    EXPECT_EQ(document.GetNodeByKey(" before "), nullptr);
    EXPECT_NE(document.GetNodeByKey("2"), nullptr); // texts are indexed too
    // The line breaks and indentation between the tags are not kept as texts, and the comments are
    // gone, so the written form is a single line.
    EXPECT_EQ(document.WriteData(), "<?xml version=\"1.0\"?><Root><Item>1</Item><Item>2</Item></Root>");
}

TEST(CXMLDocument, EntitiesAreResolvedWhenRead)
{
    CXMLDocument document;
    ASSERT_TRUE(document.ReadData("<Root><A>x &amp; y &lt; z &#233;&#x20AC;</A><B><![CDATA[<raw>]]> &apos;</B>"
                                  "<C>a<!-- c -->b</C></Root>"));
    const CXMLNode* root = document.GetNodeByKey("Root");
    std::string value;
    EXPECT_TRUE(UXML::GetValueAsStringForElementChildNode(root, "A", value));
    // Character references are converted like any other text: 233 is é, 8E in MacRoman, and hex
    // 20AC is the euro sign, DB.
    EXPECT_EQ(value, "x & y < z \x8E\xDB");
    EXPECT_TRUE(UXML::GetValueAsStringForElementChildNode(root, "B", value));
    // The CDATA section and the text behind it form one text. The same holds for the two halves
    // around the comment in C, which read as ab.
    EXPECT_EQ(value, "<raw> '");
    EXPECT_TRUE(UXML::GetValueAsStringForElementChildNode(root, "C", value));
    EXPECT_EQ(value, "ab");
}

TEST(CXMLDocument, ExternalEntitiesAreNotFetchedAndExpansionIsBounded)
{
    CTempFolder folder;
    WriteAll(folder / "secret.txt", "SECRET");
    CXMLDocument external;
    // The result is left open on purpose: the read may fail or may drop the entity. What counts is
    // that the content of the other file turns up under neither key below.
    external.ReadData("<!DOCTYPE Root [<!ENTITY e SYSTEM \"file://" + (folder / "secret.txt").string() +
                      "\">]><Root><A>x&e;</A></Root>");
    // Shows that the file is there and readable, so its text is not missing merely because there
    // was nothing to fetch.
    EXPECT_EQ(ReadAll(folder / "secret.txt"), "SECRET");
    EXPECT_EQ(external.GetNodeByKey("xSECRET"), nullptr);
    EXPECT_EQ(external.GetNodeByKey("SECRET"), nullptr);

    std::string laughs = "<!DOCTYPE Root [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
    std::string previous = "a";
    // Each of the ten entities b to k repeats the one before it ten times, so &k; stands for 10^10
    // copies of a. The input is tiny, and the read has to give up instead of building that text.
    for (char name = 'b'; name <= 'k'; ++name) {
        laughs += std::string("<!ENTITY ") + name + " \"";
        for (int i = 0; i < 10; ++i) {
            laughs += "&" + previous + ";";
        }
        laughs += "\">";
        previous = std::string(1, name);
    }
    laughs += "]><Root>&k;</Root>";
    CXMLDocument bomb;
    EXPECT_FALSE(bomb.ReadData(laughs));
}

TEST(CXMLDocument, AttributesAreKeptOnlyWhenAsked)
{
    const std::string data = "<!DOCTYPE r [<!ENTITY e 'five'>]><r a='1 &amp; &e;' svg:b=\"\t2\n\"><c/></r>";
    CXMLDocument dropped;
    ASSERT_TRUE(dropped.ReadData(data));
    const auto* r = dynamic_cast<const CXMLElementNode*>(dropped.GetNodeByKey("r"));
    ASSERT_NE(r, nullptr);
    // Null means that attributes were not asked for. With Keep, an element without attributes has
    // an empty list instead, as c shows below, so callers can tell the two apart.
    EXPECT_EQ(r->GetAttributes(), nullptr);
    EXPECT_EQ(r->GetAttribute("a"), nullptr);

    CXMLDocument kept;
    ASSERT_TRUE(kept.ReadData(data, CXMLDocument::EAttributes::Keep));
    r = dynamic_cast<const CXMLElementNode*>(kept.GetNodeByKey("r"));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->GetAttributes(), nullptr);
    EXPECT_EQ(r->GetAttributes()->size(), 2u);
    // Entities resolved, blanks normalised as XML does, prefixes kept.
    EXPECT_EQ(*r->GetAttribute("a"), "1 & five");
    // The tab and the newline in the value each become one space. The name has to be given with
    // its prefix; b alone finds nothing.
    EXPECT_EQ(*r->GetAttribute("svg:b"), " 2 ");
    EXPECT_EQ(r->GetAttribute("b"), nullptr);
    const auto* c = dynamic_cast<const CXMLElementNode*>(kept.GetNodeByKey("c"));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->GetAttributes(), nullptr);
    EXPECT_TRUE(c->GetAttributes()->empty());
    // Never written.
    EXPECT_EQ(kept.WriteData(), "<?xml version=\"1.0\"?><r><c></c></r>");
}

TEST(CXMLDocument, DamagedDocumentLeavesTheDocumentAsItWas)
{
    std::string deep;
    // Runs kMaxDepth + 1 times, so the nesting goes one level past the constant.
    for (int i = 0; i <= CXMLDocument::kMaxDepth; ++i) {
        deep += "<a>";
    }
    // In order: no data at all, a missing end tag, a wrong end tag, an undeclared entity, a second
    // root and too deep a nesting. Several hold a complete A before the damage, which must not
    // slip into the document or its index.
    const std::string damaged[] = {
        "", "<Root><A>1</A>", "<Root><A>1</B></Root>", "<Root>&undeclared;</Root>", "<Root/><Second/>", deep,
    };
    for (const std::string& data : damaged) {
        CXMLDocument document;
        CXMLNode* root =
            UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey("XML_DOCUMENT"), "Kept");
        const std::string before = document.WriteData();
        EXPECT_FALSE(document.ReadData(data)) << data.substr(0, 40);
        EXPECT_EQ(document.WriteData(), before);
        EXPECT_EQ(document.GetNodeByKey("A"), nullptr);
        // The same node, not an equal one: pointers taken before a failed read have to stay valid.
        EXPECT_EQ(document.GetNodeByKey("Kept"), root);
    }
}

TEST(CXMLDocument, AddNodeByKeyNeedsExactlyOneMatch)
{
    CXMLDocument document;
    CXMLNode* top = document.GetNodeByKey("XML_DOCUMENT");
    CXMLNode* root = UXML::CreateCXMLElementNodeForParentNode(document, top, "Root");
    UXML::CreateCXMLElementNodeForParentNode(document, root, "Twice");
    UXML::CreateCXMLElementNodeForParentNode(document, root, "Twice");

    // The new node is handed over by unique_ptr. When no parent or more than one matches, the call
    // returns null and the node is in neither the tree nor the index, as the lookups for A and B
    // confirm.
    EXPECT_EQ(document.AddNode("Missing", std::make_unique<CXMLElementNode>("A")), nullptr);
    EXPECT_EQ(document.AddNode("Twice", std::make_unique<CXMLElementNode>("B")), nullptr);
    EXPECT_EQ(document.GetNodeByKey("A"), nullptr);
    EXPECT_EQ(document.GetNodeByKey("B"), nullptr);

    CXMLNode* added = document.AddNode("Root", std::make_unique<CXMLElementNode>("C"));
    ASSERT_NE(added, nullptr);
    // A node added by key must be reachable both ways, from its parent and through the document's
    // index. The two can get out of step if one is changed without the other.
    EXPECT_EQ(UXML::GetChildNodeWithKey(root, "C"), added);
    EXPECT_EQ(document.GetNodeByKey("C"), added);

    // An empty text is not added: the element then has no text child.
    EXPECT_EQ(document.AddNode(added, std::make_unique<CXMLTextNode>("", kTextEncodingMacRoman)), nullptr);
    EXPECT_EQ(UXML::GetTextChildNodeOfElement(added), nullptr);
}

TEST(CXMLDocument, AddNodeUnderALeafIsFatal)
{
    CXMLDocument document;
    CXMLNode* root = UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey("XML_DOCUMENT"), "Root");
    CXMLNode* text = document.AddNode(root, std::make_unique<CXMLTextNode>(5));
    // EXPECT_DEATH runs the statement in a child process, so this process and its document carry
    // on. The second argument is matched against what the child prints to stderr, so changing that
    // message breaks the test.
    EXPECT_DEATH(document.AddNode(text, std::make_unique<CXMLElementNode>("A")), "Parent node not a CXMLTreeNode");
}

TEST(CXMLDocument, ValuesOfChildElements)
{
    CXMLDocument document;
    ASSERT_TRUE(document.ReadData("<Root><Count>12abc</Count><Neg>-7</Neg><Word>abc</Word>"
                                  "<Nested><Inner>5</Inner></Nested><Name>abcdef</Name></Root>"));
    const CXMLNode* root = document.GetNodeByKey("Root");
    // Digits are read up to the first other character, so 12abc gives 12. No digits, no text of
    // its own and no such element all give 0; a caller cannot tell these from a stored 0.
    const std::pair<const char*, int> integers[] = {
        {"Count", 12}, {"Neg", -7}, {"Word", 0}, {"Nested", 0}, {"Missing", 0},
    };
    for (const auto& [key, expected] : integers) {
        EXPECT_EQ(UXML::GetValueAsIntegerForElementChildNode(root, key), expected) << key;
    }

    // Filled without a NUL, so the comparison depends on the call ending the text itself. Four
    // bytes leave room for abc and the terminator.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(UXML::GetValueAsStringForElementChildNode(root, "Name", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "abc");
    std::string untouched = "kept";
    // Nested exists but has an element as its child and no text, which counts as a failure just
    // like a missing element. Neither may change the target string.
    EXPECT_FALSE(UXML::GetValueAsStringForElementChildNode(root, "Nested", untouched));
    EXPECT_FALSE(UXML::GetValueAsStringForElementChildNode(root, "Missing", untouched));
    EXPECT_EQ(untouched, "kept");
}

TEST(CXMLDocument, FailedWriteLeavesTheOldFile)
{
    CTempFolder folder;
    CXMLDocument document;
    CXMLNode* root = UXML::CreateCXMLElementNodeForParentNode(document, document.GetNodeByKey("XML_DOCUMENT"), "Root");
    // 64 KiB is far above the 4096 bytes allowed below, so the write fails after it has begun and
    // not at the start.
    AddValue(document, root, "Big", std::string(64 * 1024, 'x'));

    EXPECT_EQ(document.WriteToFile(folder / "missing folder" / "stock.xml"), std::errc::no_such_file_or_directory);

    // A disk that fills up half way: the file size limit makes the write fail.
    WriteAll(folder / "stock.xml", "old contents");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Once ignored, the write
    // fails with EFBIG instead, which is the file_too_large expected below.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. An ordinary process may raise it again up to the hard limit,
    // which the restoring call relies on.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::error_code failed = document.WriteToFile(folder / "stock.xml");
    // Restored before the results are checked, because the limit applies to the whole process and
    // would also hit later tests and any log file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(failed, std::errc::file_too_large) << "the cause, not a generic I/O error";
    // The old contents can only survive if the new data is not written straight into the target.
    // The count below then makes sure that nothing else stays in the folder.
    EXPECT_EQ(ReadAll(folder / "stock.xml"), "old contents");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no temporary file left";

    // The same document is written again, so a failed attempt must not have changed it.
    ASSERT_FALSE(document.WriteToFile(folder / "stock.xml"));
    EXPECT_EQ(ReadAll(folder / "stock.xml"), document.WriteData());
}

namespace
{
// A node and what it holds, as a read model shows it.
std::string Describe(const CXMLNode& node)
{
    const auto* element = dynamic_cast<const CXMLElementNode*>(&node);
    // Nodes that are not elements are shown in quotes, so a text A and an element A give different
    // descriptions.
    if (!element) {
        return "'" + node.GetKey() + "'";
    }
    std::string described = "<" + node.GetKey() + ">";
    std::vector<CXMLNode*> children;
    element->GetChildren(children);
    for (const CXMLNode* child : children) {
        // Children are described in order and to any depth, so comparing two strings compares
        // order, nesting and texts at once.
        described += Describe(*child);
    }
    return described + "</" + node.GetKey() + ">";
}
} // namespace

// Children handed over one at a time are the children a whole read gives the first node of
// the parent's key, built by the same rules; a damaged file hands over none.
TEST(CXMLDocument, ChildrenReadOneByOneAreThoseOfTheWholeDocument)
{
    CTempFolder folder;
    const std::filesystem::path file = folder / "list.xml";
    // In the first case only the first Liste counts; neither the one nested in Q nor the second
    // list adds children of its own. In the fifth, a text reading Liste comes before the element,
    // and texts are indexed too, so the first node of that key is no parent. The last two have
    // sound children before the damage, which still must not be handed over.
    const struct
    {
        const char* xml;
        CXMLDocument::EChildren result;
    } cases[] = {
        {"<R><Liste><Z><A>1</A><B> two &amp; <!-- c --> more </B><C><D>x</D>y</C></Z>\n"
         "loose text<Z/><Q>w<Liste>inner</Liste></Q></Liste><Liste><Z>second list</Z></Liste></R>",
         CXMLDocument::EChildren::kRead},
        {"<R><A><Liste><Z>deep</Z></Liste></A></R>", CXMLDocument::EChildren::kRead},
        {"<Liste><Z>the root</Z><![CDATA[a<b]]></Liste>", CXMLDocument::EChildren::kRead},
        {"<R><Liste/></R>", CXMLDocument::EChildren::kRead},
        {"<R>Liste<Liste><Z>after a text of the key</Z></Liste></R>", CXMLDocument::EChildren::kNoParent},
        {"<R><Other><Z>1</Z></Other></R>", CXMLDocument::EChildren::kNoParent},
        {"<R><Liste><Z>1</Z><Z>2</Z></Liste>", CXMLDocument::EChildren::kUnreadable},
        {"<R><Liste><Z>1</Z>&undeclared;</Liste></R>", CXMLDocument::EChildren::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        WriteAll(file, c.xml);
        std::vector<std::string> whole;
        CXMLDocument document;
        // If the read fails or the key belongs to a text, whole stays empty, which is what the
        // one-by-one read has to match in those cases.
        if (document.Read(file)) {
            if (const auto* parent = dynamic_cast<const CXMLElementNode*>(document.GetNodeByKey("Liste"))) {
                std::vector<CXMLNode*> children;
                parent->GetChildren(children);
                for (const CXMLNode* child : children) {
                    whole.push_back(Describe(*child));
                }
            }
        }
        std::vector<std::string> oneByOne;
        EXPECT_EQ(CXMLDocument::ReadChildren(file, "Liste",
                                             [&](const CXMLNode& child) {
                                                 oneByOne.push_back(Describe(child));
                                                 return true;
                                             }),
                  c.result);
        EXPECT_EQ(oneByOne, whole);
    }

    // The visitor stops the reading.
    WriteAll(file, "<Liste><Z>1</Z><Z>2</Z><Z>3</Z></Liste>");
    int visited = 0;
    // Returns true for the first child and false for the second, so the third is not visited.
    // Stopping early still counts as kRead.
    EXPECT_EQ(CXMLDocument::ReadChildren(file, "Liste", [&](const CXMLNode&) { return ++visited < 2; }),
              CXMLDocument::EChildren::kRead);
    EXPECT_EQ(visited, 2);
    EXPECT_EQ(CXMLDocument::ReadChildren(folder / "missing.xml", "Liste", [](const CXMLNode&) { return true; }),
              CXMLDocument::EChildren::kUnreadable);
}

// A streamed read hands each element over at its start tag and again at its end tag, then with
// its first child when that is a text; the bytes may come in pieces of any size, and a visitor
// that has seen enough ends the read before the source is asked for more.
TEST(CXMLDocument, StreamedElementsComeAtTheirTagsAndAStopReadsNoFurther)
{
    const std::string xml = "<svg w='1'><g><title> A &amp; B </title><path d='M 0 0'/></g>\n<desc><b/>x</desc></svg>";
    const std::vector<std::string> expected = {"+svg 1 w=1",
                                               "+g 2",
                                               "+title 3",
                                               "-<title>' A & B '</title> 3",
                                               "+path 3 d=M 0 0",
                                               "-<path></path> 3",
                                               "-<g></g> 2",
                                               "+desc 2",
                                               "+b 3",
                                               "-<b></b> 3",
                                               "-<desc></desc> 2",
                                               "-<svg></svg> 1"};
    // Pieces of one and three bytes cut through tags, entities and attribute values, so the events
    // must not depend on where a piece ends.
    for (std::size_t piece : {std::size_t(1), std::size_t(3), xml.size()}) {
        SCOPED_TRACE(piece);
        std::string_view rest = xml;
        // Returns how many bytes it put into the buffer, 0 at the end. It works on rest by
        // reference, so the test can see afterwards how much has been taken.
        const CXMLDocument::ByteSource source = [&](char* buffer, std::size_t size) {
            const std::size_t taken = std::min({size, piece, rest.size()});
            std::copy_n(rest.data(), taken, buffer);
            rest.remove_prefix(taken);
            return taken;
        };
        std::vector<std::string> seen;
        const auto start = [&](const CXMLElementNode& element, int depth) {
            std::string line = "+" + element.GetKey() + " " + std::to_string(depth);
            // Dereferenced without a check: a streamed element has an attribute list even when it
            // is empty, as for g.
            for (const auto& attribute : *element.GetAttributes()) {
                line += " " + attribute.name + "=" + attribute.value;
            }
            seen.push_back(line);
            return true;
        };
        const auto end = [&](const CXMLElementNode& element, int depth) {
            // At its end tag an element holds at most its first child, and only if that is a text.
            // So g is shown empty although title and path were inside it, and desc loses its x
            // because b came first.
            seen.push_back("-" + Describe(element) + " " + std::to_string(depth));
            return true;
        };
        EXPECT_EQ(CXMLDocument::StreamElements(source, {start, end}), CXMLDocument::EStreamed::kRead);
        EXPECT_EQ(seen, expected);

        // Stopped at the path: nothing after it is asked for.
        rest = xml;
        seen.clear();
        const auto stopAtPath = [&](const CXMLElementNode& element, int depth) {
            // Records the event first and then decides, so the path at which the reading stops is
            // still the last entry seen.
            end(element, depth);
            return element.GetKey() != "path";
        };
        EXPECT_EQ(CXMLDocument::StreamElements(source, {start, stopAtPath}), CXMLDocument::EStreamed::kStopped);
        EXPECT_EQ(seen.back(), "-<path></path> 3");
        // With the whole text as one piece, everything may be taken in the first request, so only
        // the smaller pieces can show that desc was not asked for.
        if (piece < xml.size()) {
            EXPECT_NE(rest.find("<desc>"), std::string_view::npos) << rest;
        }
    }
    // A wrong end tag, a missing one, no data and a second root. Both visitors are left empty
    // here, so the reader has to do without either.
    for (const char* damaged : {"<svg><g></svg>", "<svg>", "", "<svg/><svg/>"}) {
        std::string_view rest = damaged;
        EXPECT_EQ(CXMLDocument::StreamElements(
                      [&](char* buffer, std::size_t size) {
                          const std::size_t taken = std::min(size, rest.size());
                          std::copy_n(rest.data(), taken, buffer);
                          rest.remove_prefix(taken);
                          return taken;
                      },
                      {}),
                  CXMLDocument::EStreamed::kNotWellFormed)
            << damaged;
    }
}
