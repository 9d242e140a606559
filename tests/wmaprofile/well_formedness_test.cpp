// Profile files that are not well-formed UTF-8 XML are refused with the
// file, the line and the column, even where the XML parser alone would have
// read them; the well-formed forms of the same constructs still load.
#include "orvcom/text.h"
#include "wma_profile_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orv::wmaprofile_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string Stream = "<stream kind=\"audio\" bitrate=\"32000\">\n"
                           "<waveformat channels=\"1\" samplespersec=\"22050\" "
                           "bitspersample=\"16\"/>\n"
                           "</stream>\n";

// A file whose single profile carries the given start tag on line 2.
std::string WithProfileTag(const std::string& tag, const std::string& before = "") {
    return before + "<profiles version=\"1\">\n" + tag + "\n" + Stream +
           "</profile>\n</profiles>\n";
}

const std::string Good = WithProfileTag("<profile name=\"Plain\">");

struct Malformed {
    const char* name;
    std::string document;
    const char* place; // "line L, column C"
    const char* problem;
};
void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.name;
}

class NotWellFormed : public ::testing::TestWithParam<Malformed> {};

TEST_P(NotWellFormed, IsRefusedWithTheFileLineAndColumn) {
    const TempFolder folder;
    const auto path = folder.WriteFile("broken.xml", GetParam().document);
    const auto component = CreateComponent();
    const LONG builtIn = ProfileCount(*component);
    EXPECT_EQ(LoadProfileFile(*component, path), E_FAIL);
    const std::string description = LastErrorDescription();
    EXPECT_THAT(description,
                StartsWith("The profile file '" + path.string() + "' is not well-formed XML: "));
    EXPECT_THAT(description, HasSubstr(std::string(GetParam().place) + ": "));
    EXPECT_THAT(description, HasSubstr(GetParam().problem));
    EXPECT_EQ(ProfileCount(*component), builtIn) << "still the built-in set";
}

INSTANTIATE_TEST_SUITE_P(
    Documents, NotWellFormed,
    ::testing::Values(
        Malformed{"TwoRootElements", Good + "<profiles version=\"1\"/>\n", "line 8, column 1",
                  "a second root element"},
        Malformed{"TextAfterTheRoot", Good + "trailing words\n", "line 8, column 1",
                  "text outside the root element"},
        Malformed{"ARepeatedAttribute", WithProfileTag("<profile name=\"A\" name=\"B\">"),
                  "line 2, column 2", "<profile> repeats attribute 'name'"},
        Malformed{"AnUndeclaredEntity", WithProfileTag("<profile name=\"A &nbsp; B\">"),
                  "line 2, column 18", "the entity '&nbsp;' is not declared"},
        Malformed{
            "AnEntityOfAnUnreadDocumentType",
            WithProfileTag("<profile name=\"&e;\">", "<!DOCTYPE profiles [<!ENTITY e \"x\">]>\n"),
            "line 3, column 16", "the entity '&e;' is declared only in the document type"},
        Malformed{
            "AnEntityBehindAQuoteInADocumentTypeComment",
            WithProfileTag("<profile name=\"&nbsp;\">", "<!DOCTYPE profiles [<!-- it's -->]>\n"),
            "line 3, column 16", "the entity '&nbsp;' is not declared"},
        Malformed{"ASecondRootBehindAQuoteInADocumentTypeComment",
                  "<!DOCTYPE profiles [<!-- it's -->]>\n" + Good + "<profiles version=\"1\"/>\n",
                  "line 9, column 1", "a second root element"},
        Malformed{"TextBehindAQuoteInADocumentTypeInstruction",
                  "<!DOCTYPE profiles [<?tool don't?>]>\n" + Good + "trailing words\n",
                  "line 9, column 1", "text outside the root element"},
        Malformed{"SomethingInADocumentTypeThatIsNoDeclaration",
                  "<!DOCTYPE profiles [ words ]>\n" + Good, "line 1, column 22",
                  "the document type holds something that is no declaration"},
        Malformed{"ASecondDocumentType", "<!DOCTYPE profiles>\n<!DOCTYPE profiles>\n" + Good,
                  "line 2, column 1", "a second document type declaration"},
        Malformed{"ANulReference", WithProfileTag("<profile name=\"cut&#0;here\">"),
                  "line 2, column 19", "'&#0;' names a character XML does not allow"},
        Malformed{"ASurrogateReference", WithProfileTag("<profile name=\"&#xD800;\">"),
                  "line 2, column 16", "names a character XML does not allow"},
        Malformed{"ABareAmpersand", WithProfileTag("<profile name=\"A & B\">"), "line 2, column 18",
                  "'&' begins no reference"},
        Malformed{"ALessThanInAnAttribute", WithProfileTag("<profile name=\"a<b\">"),
                  "line 2, column 17", "'<' inside an attribute value"},
        Malformed{"ALatin1Declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n" + Good,
                  "line 1, column 1", "names encoding 'ISO-8859-1'; only UTF-8 is read"},
        Malformed{"AUtf16Declaration", "<?xml version=\"1.0\" encoding='UTF-16'?>\n" + Good,
                  "line 1, column 1", "names encoding 'UTF-16'"},
        Malformed{"AUtf16ByteOrderMark", "\xFF\xFE<\0p\0", "line 1, column 1",
                  "UTF-16 byte order mark; only UTF-8 is read"},
        Malformed{"ALatin1Byte", WithProfileTag("<profile name=\"caf\xE9\">"), "line 2, column 19",
                  "byte 0xE9 is not UTF-8"},
        Malformed{"AnOverlongSequence", WithProfileTag("<profile name=\"\xC0\xAF\">"),
                  "line 2, column 16", "is not UTF-8"},
        Malformed{"AControlCharacter", WithProfileTag("<profile name=\"a\x01\">"),
                  "line 2, column 17", "character U+0001 is not allowed"},
        Malformed{"ADeclarationLaterOn", "\n<?xml version=\"1.0\"?>\n" + Good, "line 2, column 1",
                  "an XML declaration anywhere but at the very start"},
        Malformed{"DoubleDashesInAComment", "<!-- a -- b -->\n" + Good, "line 1, column 8",
                  "'--' inside a comment"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct WellFormed {
    const char* name;
    std::string document;
    const char* profileName;
};
void PrintTo(const WellFormed& c, std::ostream* out) {
    *out << c.name;
}

class StillWellFormed : public ::testing::TestWithParam<WellFormed> {};

TEST_P(StillWellFormed, Loads) {
    const TempFolder folder;
    const auto path = folder.WriteFile("fine.xml", GetParam().document);
    const auto component = CreateComponent();
    ASSERT_EQ(LoadProfileFile(*component, path), S_OK) << LastErrorDescription();
    EXPECT_EQ(ReadProfile(*component, 1).name, GetParam().profileName);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, StillWellFormed,
    ::testing::Values(
        WellFormed{"NoDeclaration", Good, "Plain"},
        WellFormed{"AUtf8Declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Good,
                   "Plain"},
        WellFormed{"ALowerCaseDeclaration", "<?xml version='1.0' encoding='utf-8'?>" + Good,
                   "Plain"},
        WellFormed{"AByteOrderMarkAndADeclaration",
                   "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Good, "Plain"},
        WellFormed{"ADeclarationWithoutEncoding", "<?xml version=\"1.0\"?>" + Good, "Plain"},
        WellFormed{
            "References",
            WithProfileTag("<profile name=\"A &amp; B &lt;&gt; &apos;&quot; &#x2014;&#233;\">"),
            "A & B <> '\" \xE2\x80\x94\xC3\xA9"},
        WellFormed{"MarkupAroundTheRoot",
                   "<!-- notes -->\n<!DOCTYPE profiles>\n<?tool run?>\n" + Good + "<!-- end -->\n",
                   "Plain"},
        WellFormed{"ABracketInADocumentTypeComment", "<!DOCTYPE profiles [<!-- ] -->]>\n" + Good,
                   "Plain"},
        WellFormed{"ADocumentTypeWithEveryKindOfDeclaration",
                   "<!DOCTYPE profiles SYSTEM \"profiles].dtd\" [\n"
                   "  <!ELEMENT profiles (profile*)>\n"
                   "  <!ATTLIST profile name CDATA 'a>b]' kind (x|y) \"x\">\n"
                   "  <!ENTITY % part \"<!ELEMENT stream ANY>\">\n"
                   "  %part;\n"
                   "  <!NOTATION png SYSTEM \"image/png\">\n"
                   "  <?tool ]> ' ?>\n"
                   "  <!-- ' ] > \" -->\n"
                   "]>\n" +
                       Good,
                   "Plain"},
        WellFormed{"AGreaterThanInAnAttributeAndCdataInside",
                   WithProfileTag("<profile name=\"a>b\"><![CDATA[ & < ]]>"), "a>b"},
        WellFormed{"NonAsciiText",
                   WithProfileTag("<profile name=\"Caf\xC3\xA9 \xF0\x9F\x8E\xB5\">"),
                   "Caf\xC3\xA9 \xF0\x9F\x8E\xB5"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace orv::wmaprofile_test
