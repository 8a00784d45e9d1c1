#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "os/profile.h"

namespace page {

// How a field's value sits in its box across the box's width.
enum class BoxAlign { Left, Center, Right };

// What a field box holds: typed text, a choice from a list, or a check mark.
enum class BoxKind { Text, Choice, Check };

// The printed box of one field on the artwork's page, where the viewer draws the field's merge
// data. Positions and sizes are in page points (1/72 inch) from the page's top left.
struct FieldBox {
    std::string name;  // the field's control-array name, as in the data file ("lastnam")
    double x = 0;
    double y = 0;
    double width = 0;     // >= 0
    double height = 0;    // >= 0
    double fontSize = 8;  // points at scale 100; > 0
    BoxAlign align = BoxAlign::Left;
    int lines = 1;  // text lines the box holds, 1 to kMaxBoxLines
    BoxKind kind = BoxKind::Text;
};

inline constexpr int kMaxBoxLines = 100;

// The field boxes of an artwork: every element `<rect class="field" id="NAME" x= y= width=
// height= data-font-size= data-align= data-lines= data-kind=>`, in the order of the drawing.
// id, x, y, width and height are required; the data- attributes default to 8 points, left, 1
// line and text. A rect with a missing or malformed required attribute, or a data- attribute of
// an unknown value or out of range, is left out; so is anything inside a comment. The scan
// reads each character a bounded number of times, so any input, however damaged or large,
// gives an answer.
std::vector<FieldBox> ReadFieldBoxes(std::string_view svg);

// What a printed label says of the fields it names: the heading of a band of the form, the
// question they answer, or the caption of one box.
enum class LabelRole { Band, Question, Caption };

// A printed label of the artwork that names fields.
struct FieldLabel {
    std::vector<std::string> fields;  // the field names it is for, in the drawing's order
    LabelRole role = LabelRole::Question;
    std::string text;  // UTF-8, entities decoded, runs of blanks as one space, trimmed
};

// The labels of an artwork: every element `<text class="label" data-for="NAME ..."
// data-role="band|question|caption">TEXT</text>`, in the order of the drawing. data-role
// defaults to question; a label with no field named, an unknown role or no closing tag is left
// out, and so is anything inside a comment. Markup inside the text is dropped. Like
// ReadFieldBoxes, the scan answers for any input.
std::vector<FieldLabel> ReadFieldLabels(std::string_view svg);

// What the printed labels say of one field, several labels of a role joined by blanks in the
// drawing's order (a band has one heading: the first).
struct FieldWording {
    std::string band;
    std::string question;
    std::string caption;
};

// The wording of every field that some label names, by field name.
std::map<std::string, FieldWording, std::less<>> ReadFieldWording(
    const std::vector<FieldLabel>& labels);

// A field's printed label as one phrase, the way a screen reader names the field: its question
// (its band's heading when it has none), then ", " and its caption ("Present Address, City");
// empty when the labels say nothing of it.
std::string SpokenLabel(const FieldWording& wording);

// The text of the drawing's first <title> element, decoded like a label's; empty for none.
std::string ReadPageTitle(std::string_view svg);

// Where a text's x lies on it: its start, middle or end.
enum class TextAnchor { Start, Middle, End };

// A text of the artwork, drawn with the artwork's font (Arial): its baseline at y, in page points.
struct ArtworkText {
    std::string id;
    double x = 0;
    double y = 0;
    double fontSize = 16;  // points; > 0
    TextAnchor anchor = TextAnchor::Start;
    bool bold = false;
    bool italic = false;
    std::string text;  // decoded like a label's; never empty
};

// The artwork's texts: every `<text x= y= font-size= text-anchor= font-weight= font-style=>`
// element outside comments, in the order of the drawing. x and y are required; a text with a
// malformed attribute, no characters or no closing tag is left out. Like ReadFieldBoxes, any
// input gives an answer.
std::vector<ArtworkText> ReadArtworkTexts(std::string_view svg);

// The drawing less its text elements: the artwork's lines and shapes, which a drawing library
// draws, while the texts are drawn as text of their own (so a printed page keeps them as text).
std::string WithoutTexts(std::string_view svg);

// The merge data for the boxes, by field name: the value of key "NAME(0)" in section
// "[FIL=DATA]" of the data file `mergeFile` (a program path), as a 32,000-character buffer
// holds it; "" for a missing key or file. In a box of more than one line a TAB is a line break
// ("\n"); in a one-line box it is a blank.
std::map<std::string, std::string> ReadMergeValues(const os::Profile& profile,
                                                   std::string_view mergeFile,
                                                   const std::vector<FieldBox>& boxes);

// Whether a check box's merge value marks it ticked: a whole number other than 0 ("1", "2").
bool IsTicked(std::string_view value);

}  // namespace page
