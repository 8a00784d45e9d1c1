#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "os/controls.h"

namespace page {

// The members of the viewer control that are plain values: the control stores them and acts on
// those it understands (Mname names the artwork, Mscale the scale, MRGname the merge data).
enum class ViewerProperty {
    AddFileName,
    AddFileObj,
    ASCname,
    Copies,
    CornerX,
    CornerY,
    DMaxx,
    DMaxy,
    DMinx,
    DMiny,
    FlushLeft,
    FlushTop,
    FontSubs,
    FromPage,
    MDepth,
    MhDC,
    Mname,
    Mprint,
    MRGname,
    Mscale,
    MWidth,
    NoAuto,
    PageColor,
    ToPage,
    ViewHeight,
    ViewWidth,
    XAdjust,
    Xoffset,
    YAdjust,
    Yoffset,
};

// A member's value: a flag, a whole number, or a text.
using ViewerValue = std::variant<bool, std::int32_t, std::string>;

// The viewer control that draws and prints the form's artwork. Page coordinates are in
// hundredths of a point; results are the control's 16-bit answers.
class ViewerControl : public os::VisualControl {
public:
    virtual ViewerValue Get(ViewerProperty property) const = 0;
    virtual void Set(ViewerProperty property, const ViewerValue& value) = 0;

    // Writing the artwork: the file is created, then filled line by line from its encoded form.
    virtual std::int16_t CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                             std::int32_t outLength) = 0;
    virtual std::int16_t CreateOutputFile(const std::string& fileName) = 0;
    virtual std::int16_t WriteUUData(const std::string& line) = 0;

    // Shows page `pageNum` of the artwork file; the extents DMinx.. can be read afterwards.
    virtual std::int16_t ShowPage(std::int16_t pageNum, const std::string& fileName) = 0;
    virtual std::int16_t Refresh() = 0;
    // Redraws with the page point (x, y), in hundredths of a point, at the top left.
    virtual std::int16_t RefreshOffset(std::int32_t x, std::int32_t y) = 0;
    virtual void DoScaleAbs(std::int32_t scale, std::int32_t option) = 0;
    virtual void ShowFields(std::int16_t showType) = 0;
    virtual void ShowNoFields() = 0;
    virtual void ScrollH(std::int32_t leftPos) = 0;
    virtual void ScrollV(std::int32_t topPos) = 0;

    // Printing: 1 the form (with the merge data when MRGname is set), 2 the data only, plus 8
    // when started from the command line; orientation 0 automatic, 1 portrait, 2 landscape.
    virtual std::int16_t MDlgPrint(std::int16_t printType, std::int16_t orientation) = 0;
    virtual std::int16_t MXprint(std::int16_t code) = 0;

    // Tracing: state 1 starts a trace file, 0 stops it; 0 is returned on failure.
    virtual std::int16_t Trace(std::int16_t state, const std::string& fileName) = 0;
    virtual void TraceMsg(const std::string& message) = 0;

    virtual std::string Mec2Rtf(const std::string& text) = 0;
    virtual std::string Rtf2Mec(const std::string& text) = 0;
};

}  // namespace page

namespace page {

// The value a viewer member has before anything was written to it: the empty text, false or 0.
ViewerValue DefaultViewerValue(ViewerProperty property);

// The member's name as the program writes it ("Mname", "MRGname").
const char* ViewerPropertyName(ViewerProperty property);

}  // namespace page
