/*
 * Tests ReadFilKey's two modes. The INI lookup finds a key in a named section without regard to
 * case, trims spaces and drops quotes, and answers "NULL" for an empty value, a missing key or a
 * missing file. The raw scan reads the whole file and compares the key exactly at the start of a
 * line, in any section and with any line end. It returns an empty value as empty, and a file it
 * cannot read throws.
 */
#include "fields/fil_key.h"

#include "fields/field_fixture.h"
#include "runtime/runtime_error.h"

namespace {

using fields::ReadFilKey;

class ReadFilKeyTest : public testing_support::FieldFixture {};

TEST_F(ReadFilKeyTest, TheIniLookupFollowsTheIniReader) {
    const std::string path = DataFile(
        "[fil=header]\r\nformnumber = jobform7b \r\n[FIL=DATA]\r\nempty=\r\nquoted=\"a "
        "b\"\r\nlong=" +
        std::string(40'000, 'x') + "\r\n");
    // Section and key match regardless of case, and the spaces around the value are trimmed.
    EXPECT_EQ(ReadFilKey(p.services, "FIL=HEADER", path, "FormNumber", false), "jobform7b");
    EXPECT_EQ(ReadFilKey(p.services, "FIL=DATA", path, "empty", false), "NULL");
    EXPECT_EQ(ReadFilKey(p.services, "FIL=DATA", path, "missing", false), "NULL");
    EXPECT_EQ(ReadFilKey(p.services, "FIL=DATA", path, "quoted", false), "a b");
    // A 40,000-character value comes back as 31,999 characters.
    EXPECT_EQ(ReadFilKey(p.services, "FIL=DATA", path, "long", false).size(), 31'999u);
    // In this mode a missing file gives NULL rather than an error.
    EXPECT_EQ(ReadFilKey(p.services, "FIL=DATA", "missing.fil", "empty", false), "NULL");
}

TEST_F(ReadFilKeyTest, TheRawScanReadsEveryLineEndAndComparesKeysExactly) {
    struct Case {
        const char* content;
        const char* key;
        const char* value;
    };
    // The scan splits at the first '=' only, so "x=y" keeps its later sign. A lone CR, a lone LF
    // or no line end at all each end a value.
    const Case cases[] = {
        {"a(0)=one\r\nb(0)=two\r\n", "b(0)", "two"},
        {"a(0)=one\nb(0)=two\n", "a(0)", "one"},  // LF only: the value ends at the line
        {"a(0)=one\nb(0)=two", "b(0)", "two"},    // no line end at the end
        {"a(0)=one\rb(0)=two\r", "b(0)", "two"},  // CR only
        {"a(0)=one\r", "a(0)", "one"},            // CR as the very last byte
        {"a(0)=\r\nb(0)=x\r\n", "a(0)", ""},      // an empty value is found
        {"A(0)=one\r\n", "a(0)", "NULL"},         // case counts
        {" a(0)=one\r\n", "a(0)", "NULL"},        // nothing is trimmed
        {"a(0)=x=y\r\n", "a(0)", "x=y"},
        {"", "a(0)", "NULL"},
        {"no equals sign at all", "a(0)", "NULL"},
        {"[FIL=DATA]\r\na(0)=one\r\n", "a(0)", "one"},
    };
    for (const Case& c : cases) {
        const std::string path = DataFile(c.content);
        EXPECT_EQ(ReadFilKey(p.services, "", path, c.key, true), c.value) << c.content;
    }
}

TEST_F(ReadFilKeyTest, TheRawScanReadsWindows1252AndLongValues) {
    // The bytes are read as Windows-1252 and come back as UTF-8. A million-byte value with no line
    // end is returned whole.
    EXPECT_EQ(ReadFilKey(p.services, "", DataFile("a(0)=Jos\xe9\r\n"), "a(0)", true),
              "Jos\xc3\xa9");
    const std::string big(1'000'000, 'v');
    EXPECT_EQ(ReadFilKey(p.services, "", DataFile("a(0)=" + big), "a(0)", true), big);
}

TEST_F(ReadFilKeyTest, AFileThatCannotBeReadFailsTheRawScan) {
    // In raw mode a missing file throws.
    EXPECT_THROW(ReadFilKey(p.services, "", "missing.fil", "a(0)", true), runtime::RuntimeError);
}

}  // namespace
