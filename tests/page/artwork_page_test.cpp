/*
 * Checks the readers of the form's SVG artwork, on the shipped drawing and on small hand-built
 * inputs. ReadFieldBoxes turns `rect` elements of class `field` into FieldBoxes, and damaged
 * markup gives fewer boxes, never broken ones. ReadArtworkTexts reads the printed texts, and
 * WithoutTexts strips them while keeping every box readable. ReadFieldLabels feeds
 * ReadFieldWording, whose entries SpokenLabel turns into one phrase. ReadMergeValues takes a box
 * list and a merge file and returns one value per box, with IsTicked deciding check boxes.
 */
#include "page/artwork_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/workspace.h"

using page::BoxAlign;
using page::BoxKind;
using page::FieldBox;
using page::ReadFieldBoxes;
using testing_support::Workspace;
using namespace std::string_literals;

namespace {

// Returns a pointer into `boxes`, so it is valid only while that vector lives; null when no box
// has the name.
const FieldBox* Named(const std::vector<FieldBox>& boxes, const std::string& name) {
    const auto it =
        std::find_if(boxes.begin(), boxes.end(), [&](const FieldBox& b) { return b.name == name; });
    return it == boxes.end() ? nullptr : &*it;
}

// Boxes come out in document order, so the first is FormNumber; the three kinds add up to 51 + 6 +
// 6 = 63, so no box is left without a kind.
TEST(ArtworkPageTest, TheFormsArtworkHasOneBoxPerField) {
    const std::string svg = Workspace::Read(JF_ARTWORK_SVG);
    const std::vector<FieldBox> boxes = ReadFieldBoxes(svg);
    ASSERT_EQ(boxes.size(), 63U);
    EXPECT_EQ(boxes.front().name, "FormNumber");

    const auto count = [&](BoxKind kind) {
        return std::count_if(boxes.begin(), boxes.end(),
                             [&](const FieldBox& b) { return b.kind == kind; });
    };
    EXPECT_EQ(count(BoxKind::Text), 51);
    EXPECT_EQ(count(BoxKind::Choice), 6);
    EXPECT_EQ(count(BoxKind::Check), 6);

    const FieldBox* last = Named(boxes, "lastnam");
    ASSERT_NE(last, nullptr);
    EXPECT_DOUBLE_EQ(last->x, 92.42);
    EXPECT_DOUBLE_EQ(last->y, 134.65);
    EXPECT_DOUBLE_EQ(last->width, 90);
    EXPECT_DOUBLE_EQ(last->height, 11);
    EXPECT_DOUBLE_EQ(last->fontSize, 8);
    EXPECT_EQ(last->align, BoxAlign::Left);
    EXPECT_EQ(last->lines, 1);

    // A box reading several lines carries its own smaller font size: 6.4 here against lastnam's 8.
    const FieldBox* employer = Named(boxes, "naademp1");
    ASSERT_NE(employer, nullptr);
    EXPECT_DOUBLE_EQ(employer->fontSize, 6.4);
    EXPECT_EQ(employer->lines, 3);

    const FieldBox* yes = Named(boxes, "yes1");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->kind, BoxKind::Check);
    EXPECT_DOUBLE_EQ(yes->width, 8);

    const FieldBox* first = Named(boxes, "firstnam");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->align, BoxAlign::Center);
}

std::string Rect(const std::string& attributes) { return "<rect " + attributes + "/>"; }

// The least a rect needs to be a box: the field class, an id and the four plain numbers; every
// `data-` attribute takes a default.
const std::string kGood = R"(class="field" id="a" x="1" y="2" width="3" height="4")";

// Each case is parsed on its own. A box with one bad attribute is dropped whole, and markup cut
// short gives nothing. The class matches as a whole word ("big field" yes, "fieldset" no), and
// numbers must be plain and finite, with no unit. An unquoted value loses only its own rect, since
// the good rect after it is still read. Comments hide what is in them, and an unclosed one hides
// the rest of the input.
TEST(ArtworkPageTest, DamagedOrHostileInputGivesOnlyWellFormedBoxes) {
    struct Case {
        const char* what;
        std::string svg;
        std::size_t boxes;
    };
    // Two million `<` bytes, used alone and behind an unclosed quote, so the reader gets input of
    // megabytes that never forms a tag.
    const std::string big(2'000'000, '<');
    std::string manyRects;
    // 20,000 copies of the good rect, all of which must be read.
    for (int i = 0; i < 20'000; ++i) manyRects += Rect(kGood);
    const std::vector<Case> cases = {
        {"empty", "", 0},
        {"a lone bracket", "<", 0},
        {"cut after the tag name", "<rect", 0},
        {"cut inside a value", R"(<rect class="field" id="a" x="1)", 0},
        {"cut before the end of the tag", "<rect " + kGood, 0},
        {"well formed, data- defaults", Rect(kGood), 1},
        {"single quotes", "<rect class='field' id='a' x='1' y='2' width='3' height='4'>", 1},
        {"one of several classes",
         Rect(R"(class="big field" id="a" x="1" y="2" width="3" height="4")"), 1},
        {"another class", Rect(R"(class="fieldset" id="a" x="1" y="2" width="3" height="4")"), 0},
        {"no id", Rect(R"(class="field" x="1" y="2" width="3" height="4")"), 0},
        {"no height", Rect(R"(class="field" id="a" x="1" y="2" width="3")"), 0},
        {"a unit on a number", Rect(R"(class="field" id="a" x="1pt" y="2" width="3" height="4")"),
         0},
        {"not a number", Rect(R"(class="field" id="a" x="nan" y="2" width="3" height="4")"), 0},
        {"infinite", Rect(R"(class="field" id="a" x="1e400" y="2" width="3" height="4")"), 0},
        {"negative width", Rect(R"(class="field" id="a" x="1" y="2" width="-3" height="4")"), 0},
        {"no lines", Rect(kGood + R"( data-lines="0")"), 0},
        {"part of a line", Rect(kGood + R"( data-lines="2.5")"), 0},
        {"too many lines", Rect(kGood + R"( data-lines="100000")"), 0},
        {"font size 0", Rect(kGood + R"( data-font-size="0")"), 0},
        {"unknown alignment", Rect(kGood + R"( data-align="middle")"), 0},
        {"unknown kind", Rect(kGood + R"( data-kind="radio")"), 0},
        {"unquoted value, then a good rect", R"(<rect class=field id="a">)" + Rect(kGood), 1},
        {"a longer tag name", "<rectangle " + kGood + "/>", 0},
        {"inside a comment", "<!-- " + Rect(kGood) + " -->" + Rect(kGood), 1},
        {"an unclosed comment", "<!-- " + Rect(kGood), 0},
        {"bytes of every value", "\0<rect\xff\x80 class=\"field\"\0"s, 0},
        {"two million brackets", big, 0},
        {"an unclosed quote over two megabytes", R"(<rect class=")" + big, 0},
        {"twenty thousand boxes", manyRects, 20'000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFieldBoxes(c.svg).size(), c.boxes) << c.what;
    }
}

// Of the eight `text` elements, only `t` and the Smith text qualify. The commented one is skipped,
// and these are dropped: the empty self-closing one, the one with no x, the unknown anchor, the
// negative size and the one never closed.
TEST(ArtworkPageTest, TextsAreReadWithTheirPlaceFontAndCharacters) {
    const std::string svg =
        "<svg><!-- <text x=\"1\" y=\"1\">commented</text> -->"
        "<g font-family=\"Arial\"><text id=\"t\" x=\"306\" y=\"62\" font-size=\"16\" "
        "text-anchor=\"middle\" font-weight=\"bold\">APPLICATION  FOR\n EMPLOYMENT</text>"
        "<text x=\"5\" y=\"6\" font-style=\"italic\" text-anchor=\"end\">Smith &amp; "
        "Sons &lt;Ltd&gt; &#233;&#x41;<tspan>B</tspan> &bogus; &#xD800;</text>"
        "<text x=\"1\" y=\"2\"/><text y=\"2\">no x</text>"
        "<text x=\"1\" y=\"2\" text-anchor=\"sideways\">bad anchor</text>"
        "<text x=\"1\" y=\"2\" font-size=\"-3\">bad size</text>"
        "<rect class=\"field\" id=\"a\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"
        "<text x=\"7\" y=\"8\">unclosed <rect class=\"field\" id=\"b\" x=\"1\" y=\"2\" "
        "width=\"3\" height=\"4\"/>";
    const std::vector<page::ArtworkText> texts = page::ReadArtworkTexts(svg);
    ASSERT_EQ(texts.size(), 2U);  // the unclosed one is left out
    EXPECT_EQ(texts[0].id, "t");
    // Runs of blanks and the newline collapse to single spaces: "APPLICATION  FOR\n EMPLOYMENT"
    // becomes "APPLICATION FOR EMPLOYMENT".
    EXPECT_EQ(texts[0].text, "APPLICATION FOR EMPLOYMENT");
    EXPECT_EQ(texts[0].x, 306);
    EXPECT_EQ(texts[0].y, 62);
    EXPECT_EQ(texts[0].fontSize, 16);
    EXPECT_EQ(texts[0].anchor, page::TextAnchor::Middle);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_FALSE(texts[0].italic);
    // The known entities and numeric references decode (&#233; to é, &#x41; to A), and tspan text
    // joins its parent. The unknown entity and the surrogate reference &#xD800; stay as written.
    EXPECT_EQ(texts[1].text, "Smith & Sons <Ltd> \u00e9AB &bogus; &#xD800;");
    EXPECT_EQ(texts[1].anchor, page::TextAnchor::End);
    EXPECT_TRUE(texts[1].italic);

    // The shapes stay, every text goes; the rect after the texts is still read.
    const std::string shapes = page::WithoutTexts(svg);
    EXPECT_EQ(shapes.find("EMPLOYMENT"), std::string::npos);
    EXPECT_EQ(shapes.find("bad anchor"), std::string::npos);
    // Comments survive WithoutTexts verbatim, text inside them included, and enclosing groups keep
    // their attributes.
    EXPECT_NE(shapes.find("<!-- <text"), std::string::npos);
    EXPECT_NE(shapes.find("<g font-family=\"Arial\">"), std::string::npos);
    // Two boxes: the one before the unclosed text and the one inside it, which the unclosed text
    // no longer swallows.
    EXPECT_EQ(ReadFieldBoxes(shapes).size(), 2U);
}

TEST(ArtworkPageTest, TheFormsTextsAreAllReadAndItsShapesKeepEveryBox) {
    const std::string svg = Workspace::Read(JF_ARTWORK_SVG);
    std::size_t elements = 0;
    // Counts "<text " with its space, so other tags starting "<text" are not counted; p moves one
    // past each hit to find the next.
    for (std::size_t p = 0; (p = svg.find("<text ", p)) != std::string::npos; ++p) ++elements;
    const auto texts = page::ReadArtworkTexts(svg);
    EXPECT_EQ(texts.size(), elements);
    EXPECT_TRUE(std::all_of(texts.begin(), texts.end(),
                            [](const page::ArtworkText& t) { return !t.text.empty(); }));
    // Stripping the real artwork's texts must keep all 63 boxes of the first test.
    EXPECT_EQ(ReadFieldBoxes(page::WithoutTexts(svg)).size(), 63U);
}

TEST(ArtworkPageTest, MergeValuesComeFromTheDataSection) {
    Workspace workspace;
    os::FileSystem files(workspace.Env());
    const os::Profile profile(files);
    const std::string file = JF_TEST_DATA "/merge_sample.fil";
    // Only names, lines and kinds matter to ReadMergeValues, so the boxes leave their geometry at
    // its defaults.
    const std::vector<FieldBox> boxes = {
        {.name = "lastnam"},
        {.name = "street1"},
        {.name = "naademp1", .lines = 3},
        {.name = "yes1", .kind = BoxKind::Check},
        {.name = "no1", .kind = BoxKind::Check},
        {.name = "city1"},
        // A header key is not a field's value.
        {.name = "FormNumber"},
    };

    const auto values = page::ReadMergeValues(profile, file, boxes);
    EXPECT_EQ(values.at("lastnam"), "Whitfield");
    EXPECT_EQ(values.at("street1"), "12 Alder St Apt 4");
    // A three-line box gets its lines joined by "\n".
    EXPECT_EQ(values.at("naademp1"),
              "Cascade Freight Lines\n4400 Industrial Way\nPortland, OR 97210");
    EXPECT_EQ(values.at("yes1"), "1");
    EXPECT_EQ(values.at("no1"), "0");
    // A box with no value in the data section still gets an entry, with an empty value.
    EXPECT_EQ(values.at("city1"), "");
    EXPECT_EQ(values.at("FormNumber"), "");

    // An empty path and a file that does not exist both give one empty value per box, rather than
    // an empty map.
    for (const char* missing : {"", "no_such_file.fil"}) {
        const auto none = page::ReadMergeValues(profile, missing, boxes);
        EXPECT_EQ(none.size(), boxes.size());
        EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](const auto& v) {
            return v.second.empty();
        })) << missing;
    }
}

// Blanks around the number and a sign are allowed; "00" is zero; "1.5", "-" and "1 1" are not
// whole numbers, so they are clear.
TEST(ArtworkPageTest, ACheckBoxIsTickedByAWholeNumberOtherThanZero) {
    for (const char* ticked : {"1", "2", " 1 ", "-1"})
        EXPECT_TRUE(page::IsTicked(ticked)) << ticked;
    for (const char* clear : {"", "0", "00", "-", "1.5", "yes", "1 1"})
        EXPECT_FALSE(page::IsTicked(clear)) << clear;
}

}  // namespace

namespace {

using page::FieldLabel;
using page::LabelRole;

// Nine `text` elements give four labels. Kept: the band, the "heading label" one, the caption and
// the empty self-closing one, which is kept with empty text. Dropped: the commented one, the one
// naming no field, the unknown role, the one without the label class and the one never closed.
// `data-for` splits on blanks, so " a " names just "a".
TEST(ArtworkPageTest, LabelsNameTheirFieldsWithTheirRoleAndPlainText) {
    const std::string svg = R"(<svg><title> Job &amp; Co </title>
<text class="label" data-for="a b" data-role="band">PERSONAL   INFORMATION</text>
<text class="heading label" data-for=" a " >Name&#x3a; <tspan font-weight="bold">last</tspan></text>
<text class="label" data-for="b" data-role="caption">Caf&#233; &lt;x&gt; &bogus; &#0;</text>
<!-- <text class="label" data-for="a">commented out</text> -->
<text class="label" data-role="caption">names no field</text>
<text class="label" data-for="a" data-role="footnote">unknown role</text>
<text class="label" data-for="a"/>
<text data-for="a">no label class</text>
<text class="label" data-for="c">never closed)";
    const std::vector<FieldLabel> labels = page::ReadFieldLabels(svg);
    ASSERT_EQ(labels.size(), 4U);
    EXPECT_EQ(labels[0].fields, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(labels[0].role, LabelRole::Band);
    EXPECT_EQ(labels[0].text, "PERSONAL INFORMATION");
    EXPECT_EQ(labels[1].fields, std::vector<std::string>{"a"});
    EXPECT_EQ(labels[1].role, LabelRole::Question);  // the default
    EXPECT_EQ(labels[1].text, "Name: last");
    EXPECT_EQ(labels[2].role, LabelRole::Caption);
    // As with texts, the unknown entity and the reference &#0; are left as written.
    EXPECT_EQ(labels[2].text, "Caf\u00e9 <x> &bogus; &#0;");
    EXPECT_EQ(labels[3].text, "");
    // The title is decoded and trimmed of its surrounding blanks; with no title element the result
    // is empty.
    EXPECT_EQ(page::ReadPageTitle(svg), "Job & Co");
    EXPECT_EQ(page::ReadPageTitle("<svg><text>no title</text></svg>"), "");
}

// A field's spoken label: its question (else its band), then its caption, several labels of a
// role joined in the drawing's order.
TEST(ArtworkPageTest, AFieldIsSpokenOfByItsQuestionOrBandThenItsCaption) {
    // For "a" the two questions join with a space and the band is dropped because a question
    // exists; the caption follows after a comma. For "c" only the first band counts, even though a
    // second band names it too.
    const std::string svg = R"(
<text class="label" data-for="a b c d" data-role="band">BAND</text>
<text class="label" data-for="a b" data-role="question">Present</text>
<text class="label" data-for="a b" data-role="question">Address</text>
<text class="label" data-for="a" data-role="caption">City</text>
<text class="label" data-for="c" data-role="caption">Name</text>
<text class="label" data-for="c" data-role="band">SECOND BAND</text>)";
    const auto wording = page::ReadFieldWording(page::ReadFieldLabels(svg));
    const std::pair<const char*, const char*> cases[] = {
        {"a", "Present Address, City"},
        {"b", "Present Address"},
        {"c", "BAND, Name"},  // the first band names it
        {"d", "BAND"},
    };
    for (const auto& [field, spoken] : cases) {
        ASSERT_TRUE(wording.contains(field)) << field;
        EXPECT_EQ(page::SpokenLabel(wording.at(field)), spoken) << field;
    }
    // "e" is named by no label, so it has no wording entry at all.
    EXPECT_FALSE(wording.contains("e"));
    EXPECT_EQ(page::SpokenLabel({}), "");
}

TEST(ArtworkPageTest, EveryFieldOfTheFormsArtworkHasAPrintedLabel) {
    const std::string svg = Workspace::Read(JF_ARTWORK_SVG);
    const std::vector<FieldLabel> labels = page::ReadFieldLabels(svg);
    for (const FieldBox& box : ReadFieldBoxes(svg)) {
        // A band alone does not count: each box needs a question or caption naming it.
        const bool labelled = std::any_of(labels.begin(), labels.end(), [&](const FieldLabel& l) {
            return l.role != LabelRole::Band &&
                   std::find(l.fields.begin(), l.fields.end(), box.name) != l.fields.end();
        });
        EXPECT_TRUE(labelled) << box.name;
    }
    EXPECT_EQ(page::ReadPageTitle(svg), "Application For Employment (Face)");
}

}  // namespace
