#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "os/controls.h"

namespace page {

// The members of the viewer control that are plain values, as X(name, type): the control
// stores them and acts on those it understands (Mname names the artwork, Mscale the scale,
// MRGname the merge data, MRGbatch the merge files of a batch (each name ended by a NUL),
// PrintDevice the printer of this run's prints as WIN.INI describes one, "name,driver,port", where
// empty means WIN.INI's default). Each starts as the empty value of its type: the empty text, false
// or 0. ViewerProperty, the members' names and their defaults all come from this list, and every
// viewer keeps them in a ViewerValues, so a new member is one line here.
#define PAGE_VIEWER_PROPERTIES(X) \
    X(AddFileName, std::string)   \
    X(AddFileObj, std::string)    \
    X(ASCname, std::string)       \
    X(Copies, std::int32_t)       \
    X(CornerX, std::int32_t)      \
    X(CornerY, std::int32_t)      \
    X(DMaxx, std::int32_t)        \
    X(DMaxy, std::int32_t)        \
    X(DMinx, std::int32_t)        \
    X(DMiny, std::int32_t)        \
    X(FlushLeft, std::int32_t)    \
    X(FlushTop, std::int32_t)     \
    X(FontSubs, std::string)      \
    X(FromPage, std::int32_t)     \
    X(MDepth, std::int32_t)       \
    X(MhDC, std::int32_t)         \
    X(Mname, std::string)         \
    X(Mprint, std::int32_t)       \
    X(MRGbatch, std::string)      \
    X(MRGname, std::string)       \
    X(Mscale, std::int32_t)       \
    X(MWidth, std::int32_t)       \
    X(NoAuto, bool)               \
    X(PageColor, std::int32_t)    \
    X(PrintDevice, std::string)   \
    X(ToPage, std::int32_t)       \
    X(ViewHeight, std::int32_t)   \
    X(ViewWidth, std::int32_t)    \
    X(XAdjust, std::int32_t)      \
    X(Xoffset, std::int32_t)      \
    X(YAdjust, std::int32_t)      \
    X(Yoffset, std::int32_t)

// The viewer's operations besides Get, Set and Trace, as X(result, name, (parameters),
// (arguments)). ViewerControl declares them from this list and a viewer that passes every call
// on (TracingViewer) defines them from it; a viewer that carries them out implements each.
//   CreateCmpOutputFile, CreateOutputFile, WriteUUData write the artwork: the file is created,
//     then filled line by line from its encoded form.
//   ShowPage shows page `pageNum` of the artwork file; the extents DMinx.. can be read
//     afterwards. RefreshOffset redraws with the page point (x, y), in hundredths of a point, at
//     the top left.
//   MDlgPrint prints: 1 the form (with the merge data when MRGname is set), 2 the data only,
//     plus 8 when started from the command line, plus 16 for a batch: a page of the form for
//     each merge file of MRGbatch, as one job, plus 32 for a preview of the print, which answers
//     1 when its user asks to print; orientation 0 automatic, 1 portrait, 2 landscape.
//   TraceMsg writes a line into the trace file while a trace is on.
#define PAGE_VIEWER_OPERATIONS(X)                                                   \
    X(std::int16_t, CreateCmpOutputFile,                                            \
      (const std::string& fileName, std::int32_t inLength, std::int32_t outLength), \
      (fileName, inLength, outLength))                                              \
    X(std::int16_t, CreateOutputFile, (const std::string& fileName), (fileName))    \
    X(std::int16_t, WriteUUData, (const std::string& line), (line))                 \
    X(std::int16_t, ShowPage, (std::int16_t pageNum, const std::string& fileName),  \
      (pageNum, fileName))                                                          \
    X(std::int16_t, Refresh, (), ())                                                \
    X(std::int16_t, RefreshOffset, (std::int32_t x, std::int32_t y), (x, y))        \
    X(void, DoScaleAbs, (std::int32_t scale, std::int32_t option), (scale, option)) \
    X(void, ShowFields, (std::int16_t showType), (showType))                        \
    X(void, ShowNoFields, (), ())                                                   \
    X(void, ScrollH, (std::int32_t leftPos), (leftPos))                             \
    X(void, ScrollV, (std::int32_t topPos), (topPos))                               \
    X(std::int16_t, MDlgPrint, (std::int16_t printType, std::int16_t orientation),  \
      (printType, orientation))                                                     \
    X(std::int16_t, MXprint, (std::int16_t code), (code))                           \
    X(void, TraceMsg, (const std::string& message), (message))                      \
    X(std::string, Mec2Rtf, (const std::string& text), (text))                      \
    X(std::string, Rtf2Mec, (const std::string& text), (text))

// The members of the viewer control that are plain values (PAGE_VIEWER_PROPERTIES).
enum class ViewerProperty {
#define PAGE_VIEWER_ENUMERATOR(name, type) name,
    PAGE_VIEWER_PROPERTIES(PAGE_VIEWER_ENUMERATOR)
#undef PAGE_VIEWER_ENUMERATOR
};

// Every plain-value member, in the order of the list.
inline constexpr ViewerProperty kViewerProperties[] = {
#define PAGE_VIEWER_ENUMERATOR(name, type) ViewerProperty::name,
    PAGE_VIEWER_PROPERTIES(PAGE_VIEWER_ENUMERATOR)
#undef PAGE_VIEWER_ENUMERATOR
};
inline constexpr std::size_t kViewerPropertyCount = std::size(kViewerProperties);

// A member's value: a flag, a whole number, or a text.
using ViewerValue = std::variant<bool, std::int32_t, std::string>;

// The value a viewer member has before anything was written to it: the empty text, false or 0.
ViewerValue DefaultViewerValue(ViewerProperty property);

// The member's name as the program writes it ("Mname", "MRGname").
const char* ViewerPropertyName(ViewerProperty property);

// The plain-value members of one viewer as last written, each its default until then.
class ViewerValues {
public:
    ViewerValues();

    const ViewerValue& Get(ViewerProperty property) const {
        return values_[static_cast<std::size_t>(property)];
    }
    void Set(ViewerProperty property, ViewerValue value) {
        values_[static_cast<std::size_t>(property)] = std::move(value);
    }
    // The member as a whole number: a flag is 1 or 0, a text 0.
    std::int32_t Number(ViewerProperty property) const;
    // The member as a text: a flag or a number is the empty text.
    std::string Text(ViewerProperty property) const;

private:
    std::array<ViewerValue, kViewerPropertyCount> values_;
};

// The viewer control that draws and prints the form's artwork. Page coordinates are in
// hundredths of a point; results are the control's 16-bit answers.
class ViewerControl : public os::VisualControl {
public:
    virtual ViewerValue Get(ViewerProperty property) const = 0;
    virtual void Set(ViewerProperty property, const ViewerValue& value) = 0;

    // Tracing: state 1 starts a trace file, 0 stops it; 0 is returned on failure.
    virtual std::int16_t Trace(std::int16_t state, const std::string& fileName) = 0;

    // The operations of PAGE_VIEWER_OPERATIONS.
#define PAGE_VIEWER_DECLARE(result, name, parameters, arguments) virtual result name parameters = 0;
    PAGE_VIEWER_OPERATIONS(PAGE_VIEWER_DECLARE)
#undef PAGE_VIEWER_DECLARE
};

}  // namespace page
