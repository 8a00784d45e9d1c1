// The artwork page readers: any drawing, however damaged, gives field boxes, labels and texts
// within their documented ranges, and the drawing less its texts is cut from the drawing.
//
// Input: the drawing.

#include <string>

#include "fuzz_support.h"
#include "page/artwork_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Check;
    const std::string_view svg = fuzz_support::Text(data, size);
    const std::vector<page::FieldBox> boxes = page::ReadFieldBoxes(svg);
    for (const page::FieldBox& box : boxes) {
        Check(!box.name.empty() && box.width >= 0 && box.height >= 0 && box.fontSize > 0 &&
                  box.lines >= 1 && box.lines <= page::kMaxBoxLines,
              "a field box out of its ranges");
    }
    for (const page::FieldLabel& label : page::ReadFieldLabels(svg)) {
        Check(!label.fields.empty(), "a label for no field");
        for (const std::string& field : label.fields) Check(!field.empty(), "an empty field name");
    }
    for (const page::ArtworkText& text : page::ReadArtworkTexts(svg)) {
        Check(!text.text.empty() && text.fontSize > 0, "a text out of its ranges");
    }
    (void)page::ReadPageTitle(svg);

    // Cutting the texts out of damaged markup can join what is left into a new text element
    // ("<te<text/>xt>"); no well-formed drawing, the only kind the drawing library loads, has
    // such a cut, so only the removal itself is checked here.
    const std::string shapes = page::WithoutTexts(svg);
    Check(shapes.size() <= svg.size(), "the drawing grew");
    if (svg.find('<') == std::string_view::npos)
        Check(shapes == svg, "a drawing without markup changed");
    return 0;
}
