/*
 * Wraps a viewer control: each property setter stores a copy and forwards the value, and getters
 * read the control, most of them refreshing the copy. Every route to the control passes through
 * Bound, which raises run-time error 91 while nothing is bound, so SetCtrl must come first. The
 * constructor picks a default control size from the screen size, and SetMname fits the view width
 * to the screen through FitFactor. Tracing holds from binding a control until a null control or an
 * empty name is given.
 */
#include "viewer/cm3vexl.h"

#include <cmath>

#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/runtime_error.h"

namespace viewer {
namespace {

using page::ViewerProperty;
using runtime::RuntimeError;
using runtime::SkipOnError;

struct ScreenRow {
    double width;
    double height;
    double a;
    double b;
};

// Default control size by screen size in twips (width by height); the last row for any other.
constexpr ScreenRow kDefaultSizes[] = {
    {9600, 7200, 9045, 4725},
    {12000, 9000, 11445, 6525},
    {15360, 11520, 14805, 9045},
};
// These are the default width and height when the screen matches no row of kDefaultSizes. The
// constructor starts from them, and a matching row replaces them.
constexpr double kOtherWidth = 18645;
constexpr double kOtherHeight = 12885;

// The factor that fits the page's view width to the screen, by screen height and width.
double FitFactor(double screenWidth, double screenHeight) {
    static constexpr struct {
        double height;
        double width;
        double factor;
    } kRows[] = {
        {7200, 9600, 6.45},   {9000, 12000, 8.105},  {11520, 15360, 10.43}, {9216, 12288, 8.33},
        {15360, 19200, 13.1}, {12288, 15360, 10.45}, {18000, 24000, 16.5},  {14400, 19200, 13.1},
    };
    for (const auto& row : kRows) {
        if (screenHeight == row.height && screenWidth == row.width) return row.factor;
    }
    // Any unlisted screen scales with its width alone: 18000 twips wide gives 18000 / 1472, about
    // 12.23.
    return screenWidth / 1472;
}

std::int32_t RoundHalfEven(double value) {
    // Under the default rounding mode, std::nearbyint takes halves to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

// "1/8/2004 1:30:05 PM", the run time's text of a moment, midnight included.
std::string DateTimeText(std::chrono::system_clock::time_point when) {
    return runtime::FormatDate(runtime::LocalDateTime(when), "m/d/yyyy h:nn:ss AM/PM");
}

}  // namespace

CM3vexl::CM3vexl(const os::System& system) : system_(system) {
    const double screenWidth = system.ScreenWidth();
    const double screenHeight = system.ScreenHeight();
    width_ = kOtherWidth;
    height_ = kOtherHeight;
    // Only an exact match of both width and height counts, and the first match wins: a 12000 by
    // 9000 screen gives 11445 by 6525.
    for (const ScreenRow& row : kDefaultSizes) {
        if (screenWidth == row.width && screenHeight == row.height) {
            width_ = row.a;
            height_ = row.b;
            break;
        }
    }
}

page::ViewerControl& CM3vexl::Bound() const {
    // Every member that reaches the control comes through here, so an unbound wrapper raises error
    // 91 instead of following a null pointer.
    if (ctrl_ == nullptr) throw RuntimeError(91, "Object variable or With block variable not set");
    return *ctrl_;
}

std::int32_t CM3vexl::GetNumber(ViewerProperty property) const {
    const page::ViewerValue value = Bound().Get(property);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    // A flag reads as the run time's number, with true as -1 and false as 0. Text or any other
    // kind raises a type mismatch.
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? -1 : 0;
    throw RuntimeError(runtime::err::kTypeMismatch);
}

std::string CM3vexl::GetText(ViewerProperty property) const {
    const page::ViewerValue value = Bound().Get(property);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    throw RuntimeError(runtime::err::kTypeMismatch);
}

// The copy is stored before Bound is called, so it keeps the new value even when error 91 or the
// control's Set fails. Text and flags go out unchanged, and other types are widened to 32 bits.
template <typename T>
void CM3vexl::Forward(ViewerProperty property, T& copy, T value) {
    copy = value;
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool>) {
        Bound().Set(property, value);
    } else {
        Bound().Set(property, static_cast<std::int32_t>(value));
    }
}

// Reads the control and overwrites the copy. A flag is true for any non-zero number, so -1 and 1
// both give true; other numbers are narrowed to T by a plain cast.
template <typename T>
T CM3vexl::Fetch(ViewerProperty property, T& copy) {
    if constexpr (std::is_same_v<T, std::string>) {
        copy = GetText(property);
    } else if constexpr (std::is_same_v<T, bool>) {
        copy = GetNumber(property) != 0;
    } else {
        copy = static_cast<T>(GetNumber(property));
    }
    return copy;
}

void CM3vexl::SetCtrl(page::ViewerControl* ctrl) {
    ctrl_ = ctrl;
    // Binding makes tracing possible; letting go of the control (null) does not.
    traced_ = ctrl != nullptr;
}

// The name is read from the control, not from the copy SetMname keeps, so unlike the setter this
// needs a bound control.
std::string CM3vexl::Mname() const { return GetText(ViewerProperty::Mname); }

void CM3vexl::SetMname(const std::string& name) {
    mname_ = name;
    // Each control step is wrapped in SkipOnError, so an unbound wrapper or a failing control
    // still leaves the name stored and every later step tried.
    SkipOnError([&] { Bound().Set(ViewerProperty::Mname, name); });
    // A non-empty name outside the full-window viewer fits the view: on a 9600 by 7200 screen,
    // 7230 × 6.45 = 46633.5 rounds to the even 46634.
    if (!name.empty() && !showForm_) {
        const double factor = FitFactor(system_.ScreenWidth(), system_.ScreenHeight());
        SkipOnError([&] { Bound().Set(ViewerProperty::ViewWidth, RoundHalfEven(7230 * factor)); });
        SkipOnError([&] { Bound().Set(ViewerProperty::FlushLeft, std::int32_t{1}); });
        SkipOnError([&] { Bound().Set(ViewerProperty::FlushTop, std::int32_t{1}); });
        SkipOnError([&] { Bound().Set(ViewerProperty::Mscale, mscale_); });
        SkipOnError([&] { Bound().Refresh(); });
    }
    // Page colour 0 goes to the control for every name, empty included, while the stored
    // pageColor_ is left as it was.
    SkipOnError([&] { Bound().Set(ViewerProperty::PageColor, std::int32_t{0}); });
    // An empty name ends tracing until SetCtrl binds a control again; a non-empty name never
    // starts it.
    if (name.empty()) traced_ = false;
}

// This reads the control's Xoffset property, which is kept apart from the wrapper's own Xoffset
// field.
std::int32_t CM3vexl::CurWinMinX() { return curWinMinX_ = GetNumber(ViewerProperty::Xoffset); }
void CM3vexl::SetCurWinMinX(std::int32_t value) {
    Forward(ViewerProperty::Xoffset, curWinMinX_, value);
}
std::int32_t CM3vexl::CurWinMinY() { return curWinMinY_ = GetNumber(ViewerProperty::Yoffset); }
void CM3vexl::SetCurWinMinY(std::int32_t value) {
    Forward(ViewerProperty::Yoffset, curWinMinY_, value);
}

std::int32_t CM3vexl::CurWinMaxx() {
    // Both parts are read afresh: a view width of 5000 at offset 200 gives a right edge of 5200.
    return curWinMaxx_ = GetNumber(ViewerProperty::ViewWidth) + GetNumber(ViewerProperty::Xoffset);
}
void CM3vexl::SetCurWinMaxx(std::int32_t value) {
    // The control keeps a width, not an edge, so setting 5200 while the offset reads 200 sends
    // 5000. The copy changes first, even when reading the offset fails.
    curWinMaxx_ = value;
    Bound().Set(ViewerProperty::ViewWidth, value - GetNumber(ViewerProperty::Xoffset));
}
std::int32_t CM3vexl::CurWinMaxy() {
    return curWinMaxy_ = GetNumber(ViewerProperty::ViewHeight) + GetNumber(ViewerProperty::Yoffset);
}
void CM3vexl::SetCurWinMaxy(std::int32_t value) {
    curWinMaxy_ = value;
    Bound().Set(ViewerProperty::ViewHeight, value - GetNumber(ViewerProperty::Yoffset));
}

std::string CM3vexl::AddNamedFile() { return Fetch(ViewerProperty::AddFileName, addNamedFile_); }
void CM3vexl::SetAddNamedFile(const std::string& name) {
    Forward(ViewerProperty::AddFileName, addNamedFile_, name);
    // A named file redraws the control at once; a file object set below does not.
    Bound().Refresh();
}
std::string CM3vexl::AddFileObject() { return Fetch(ViewerProperty::AddFileObj, addFileObject_); }
void CM3vexl::SetAddFileObject(const std::string& name) {
    Forward(ViewerProperty::AddFileObj, addFileObject_, name);
}

std::int16_t CM3vexl::PageColor() { return Fetch(ViewerProperty::PageColor, pageColor_); }
void CM3vexl::SetPageColor(std::int16_t value) {
    // Outside 0..100 the colour is stored and sent as 0, so -5 and 150 both give 0, and the
    // control then redraws.
    Forward<std::int16_t>(ViewerProperty::PageColor, pageColor_,
                          value < 0 || value > 100 ? std::int16_t{0} : value);
    Bound().Refresh();
}

std::int16_t CM3vexl::Mprint() { return Fetch(ViewerProperty::Mprint, mprint_); }
void CM3vexl::SetMprint(std::int16_t value) {
    mprint_ = value;
    // The value is not set as a property: the control's MXprint runs with it, and its answer is
    // dropped.
    Bound().MXprint(value);
}

std::string CM3vexl::ASCname() { return Fetch(ViewerProperty::ASCname, ascName_); }
void CM3vexl::SetASCname(const std::string& v) { Forward(ViewerProperty::ASCname, ascName_, v); }
std::int16_t CM3vexl::Copies() { return Fetch(ViewerProperty::Copies, copies_); }
void CM3vexl::SetCopies(std::int16_t v) { Forward(ViewerProperty::Copies, copies_, v); }
std::int32_t CM3vexl::CornerX() { return Fetch(ViewerProperty::CornerX, cornerX_); }
void CM3vexl::SetCornerX(std::int32_t v) { Forward(ViewerProperty::CornerX, cornerX_, v); }
std::int32_t CM3vexl::CornerY() { return Fetch(ViewerProperty::CornerY, cornerY_); }
void CM3vexl::SetCornerY(std::int32_t v) { Forward(ViewerProperty::CornerY, cornerY_, v); }
std::int32_t CM3vexl::DMaxx() { return Fetch(ViewerProperty::DMaxx, dMaxx_); }
void CM3vexl::SetDMaxx(std::int32_t v) { Forward(ViewerProperty::DMaxx, dMaxx_, v); }
std::int32_t CM3vexl::DMaxy() { return Fetch(ViewerProperty::DMaxy, dMaxy_); }
void CM3vexl::SetDMaxy(std::int32_t v) { Forward(ViewerProperty::DMaxy, dMaxy_, v); }
std::int32_t CM3vexl::DMinx() { return Fetch(ViewerProperty::DMinx, dMinx_); }
void CM3vexl::SetDMinx(std::int32_t v) { Forward(ViewerProperty::DMinx, dMinx_, v); }
std::int32_t CM3vexl::DMiny() { return Fetch(ViewerProperty::DMiny, dMiny_); }
void CM3vexl::SetDMiny(std::int32_t v) { Forward(ViewerProperty::DMiny, dMiny_, v); }
std::int16_t CM3vexl::FlushLeft() { return Fetch(ViewerProperty::FlushLeft, flushLeft_); }
void CM3vexl::SetFlushLeft(std::int16_t v) { Forward(ViewerProperty::FlushLeft, flushLeft_, v); }
std::int16_t CM3vexl::FlushTop() { return Fetch(ViewerProperty::FlushTop, flushTop_); }
void CM3vexl::SetFlushTop(std::int16_t v) { Forward(ViewerProperty::FlushTop, flushTop_, v); }
std::string CM3vexl::FontSubs() { return Fetch(ViewerProperty::FontSubs, fontSubs_); }
void CM3vexl::SetFontSubs(const std::string& v) { Forward(ViewerProperty::FontSubs, fontSubs_, v); }
std::int16_t CM3vexl::FromPage() { return Fetch(ViewerProperty::FromPage, fromPage_); }
void CM3vexl::SetFromPage(std::int16_t v) { Forward(ViewerProperty::FromPage, fromPage_, v); }
std::int16_t CM3vexl::ToPage() { return Fetch(ViewerProperty::ToPage, toPage_); }
void CM3vexl::SetToPage(std::int16_t v) { Forward(ViewerProperty::ToPage, toPage_, v); }
std::int32_t CM3vexl::MDepth() { return Fetch(ViewerProperty::MDepth, mDepth_); }
void CM3vexl::SetMDepth(std::int32_t v) { Forward(ViewerProperty::MDepth, mDepth_, v); }
std::int32_t CM3vexl::MhDC() { return Fetch(ViewerProperty::MhDC, mhDC_); }
void CM3vexl::SetMhDC(std::int32_t v) { Forward(ViewerProperty::MhDC, mhDC_, v); }
std::string CM3vexl::MRGname() { return Fetch(ViewerProperty::MRGname, mrgName_); }
void CM3vexl::SetMRGname(const std::string& v) { Forward(ViewerProperty::MRGname, mrgName_, v); }
std::string CM3vexl::MRGbatch() { return Fetch(ViewerProperty::MRGbatch, mrgBatch_); }
void CM3vexl::SetMRGbatch(const std::string& v) { Forward(ViewerProperty::MRGbatch, mrgBatch_, v); }
std::string CM3vexl::PrintDevice() { return Fetch(ViewerProperty::PrintDevice, printDevice_); }
void CM3vexl::SetPrintDevice(const std::string& v) {
    Forward(ViewerProperty::PrintDevice, printDevice_, v);
}
std::int32_t CM3vexl::Mscale() { return Fetch(ViewerProperty::Mscale, mscale_); }
void CM3vexl::SetMscale(std::int32_t v) { Forward(ViewerProperty::Mscale, mscale_, v); }
std::int32_t CM3vexl::MWidth() { return Fetch(ViewerProperty::MWidth, mWidth_); }
void CM3vexl::SetMWidth(std::int32_t v) { Forward(ViewerProperty::MWidth, mWidth_, v); }
bool CM3vexl::NoAuto() { return Fetch(ViewerProperty::NoAuto, noAuto_); }
void CM3vexl::SetNoAuto(bool v) { Forward(ViewerProperty::NoAuto, noAuto_, v); }
std::int32_t CM3vexl::XAdjust() { return Fetch(ViewerProperty::XAdjust, xAdjust_); }
void CM3vexl::SetXAdjust(std::int32_t v) { Forward(ViewerProperty::XAdjust, xAdjust_, v); }
std::int32_t CM3vexl::YAdjust() { return Fetch(ViewerProperty::YAdjust, yAdjust_); }
void CM3vexl::SetYAdjust(std::int32_t v) { Forward(ViewerProperty::YAdjust, yAdjust_, v); }

// The rectangle getters read the control and overwrite the copy, so the constructor's screen-based
// defaults last only until the first get or set.
double CM3vexl::Left() { return left_ = Bound().Left(); }
void CM3vexl::SetLeft(double v) {
    left_ = v;
    Bound().SetLeft(v);
}
double CM3vexl::Top() { return top_ = Bound().Top(); }
void CM3vexl::SetTop(double v) {
    top_ = v;
    Bound().SetTop(v);
}
double CM3vexl::Width() { return width_ = Bound().Width(); }
void CM3vexl::SetWidth(double v) {
    width_ = v;
    Bound().SetWidth(v);
}
double CM3vexl::Height() { return height_ = Bound().Height(); }
void CM3vexl::SetHeight(double v) {
    height_ = v;
    Bound().SetHeight(v);
}
bool CM3vexl::Visible() { return visible_ = Bound().Visible(); }
void CM3vexl::SetVisible(bool v) {
    visible_ = v;
    Bound().SetVisible(v);
}
bool CM3vexl::TabStop() { return tabStop_ = Bound().TabStop(); }
void CM3vexl::SetTabStop(bool v) {
    tabStop_ = v;
    Bound().SetTabStop(v);
}
std::int16_t CM3vexl::TabIndex() {
    return tabIndex_ = static_cast<std::int16_t>(Bound().TabIndex());
}

std::int16_t CM3vexl::ShowPage(const std::string& fileName, std::int16_t pageNum) {
    // Naming comes first, so the view is fitted and page colour 0 is sent before the page is
    // shown. Unlike SetMname's steps, a failing ShowPage is passed on.
    SetMname(fileName);
    return Bound().ShowPage(pageNum, fileName);
}

std::int16_t CM3vexl::Refresh() {
    // The offsets are multiplied by 100, and x is moved back by the control's DMinx: xoffset 30
    // with DMinx 500 sends 2500, and yoffset 12 sends 1200.
    const std::int32_t x = xoffset_ * 100 - GetNumber(ViewerProperty::DMinx);
    return Bound().RefreshOffset(x, yoffset_ * 100);
}

void CM3vexl::Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Bound().Move(left_, top_, width_, height_);
}

std::int16_t CM3vexl::CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                          std::int32_t outLength) {
    return Bound().CreateCmpOutputFile(fileName, inLength, outLength);
}
std::int16_t CM3vexl::WrtUU(const std::string& line) { return Bound().WriteUUData(line); }
std::int16_t CM3vexl::CreateOutputFile(const std::string& fileName) {
    return Bound().CreateOutputFile(fileName);
}

std::int16_t CM3vexl::MXprint(std::int16_t code) {
    // Keeps the code in the copy that the Mprint getter later replaces from the control, and
    // returns the control's answer.
    mprint_ = code;
    return Bound().MXprint(mprint_);
}

std::int16_t CM3vexl::MDlgPrint(std::int16_t printType, std::int16_t orientation) {
    // Orientation has no setter: its getter returns what the last call here gave, 0 before any
    // call.
    mprint_ = printType;
    orientation_ = orientation;
    return Bound().MDlgPrint(printType, orientation);
}

std::int16_t CM3vexl::Trace(std::int16_t state, const std::string& fileName) {
    // Without tracing, nothing is sent and 0 is returned, so Bound is not reached and error 91
    // cannot arise here.
    return traced_ ? Bound().Trace(state, fileName) : std::int16_t{0};
}

void CM3vexl::TraceMsg(const std::string& message) {
    // The message goes out after the local date and time in DateTimeText's form and ", TraceMsg:
    // ". When not traced, the clock is not read.
    if (traced_) Bound().TraceMsg(DateTimeText(system_.Now()) + ", TraceMsg: " + message);
}

// The remaining members hand straight through to the control, need it bound and keep no copy.
void CM3vexl::ShowFields(std::int16_t showType) { Bound().ShowFields(showType); }
void CM3vexl::ShowNoFields() { Bound().ShowNoFields(); }
void CM3vexl::ScrollH(std::int32_t leftPos) { Bound().ScrollH(leftPos); }
void CM3vexl::ScrollV(std::int32_t topPos) { Bound().ScrollV(topPos); }
void CM3vexl::DoScaleAbs(std::int32_t scale, std::int32_t option) {
    Bound().DoScaleAbs(scale, option);
}
std::string CM3vexl::Mec2Rtf(const std::string& text) { return Bound().Mec2Rtf(text); }
std::string CM3vexl::Rtf2Mec(const std::string& text) { return Bound().Rtf2Mec(text); }

}  // namespace viewer
