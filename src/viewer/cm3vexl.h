#pragma once

#include <cstdint>
#include <string>

#include "os/system.h"
#include "page/viewer_control.h"

namespace viewer {

// The wrapper through which the program uses a viewer control. Setting a property stores it
// here and writes it to the bound control; getting one reads the control and stores the answer.
// Xoffset, Yoffset and ShowForm live here only. Naming an artwork fits the control's view width
// to the screen (unless this is the full-window viewer's wrapper). Every forwarding member needs
// a bound control (run-time error 91 otherwise); only the Mname setter also works unbound.
class CM3vexl {
public:
    explicit CM3vexl(const os::System& system);

    page::ViewerControl* Ctrl() const { return ctrl_; }
    // Binds the control; tracing becomes possible.
    void SetCtrl(page::ViewerControl* ctrl);

    std::string Mname() const;
    void SetMname(const std::string& name);

    // Scroll offsets in points and the full-window mark: the object's own.
    std::int32_t Xoffset() const { return xoffset_; }
    void SetXoffset(std::int32_t points) { xoffset_ = points; }
    std::int32_t Yoffset() const { return yoffset_; }
    void SetYoffset(std::int32_t points) { yoffset_ = points; }
    bool ShowForm() const { return showForm_; }
    void SetShowForm(bool showForm) { showForm_ = showForm; }
    bool Traced() const { return traced_; }

    std::int32_t CurWinMinX();
    void SetCurWinMinX(std::int32_t value);
    std::int32_t CurWinMinY();
    void SetCurWinMinY(std::int32_t value);
    std::int32_t CurWinMaxx();
    void SetCurWinMaxx(std::int32_t value);
    std::int32_t CurWinMaxy();
    void SetCurWinMaxy(std::int32_t value);
    std::string AddNamedFile();
    void SetAddNamedFile(const std::string& name);
    std::string AddFileObject();
    void SetAddFileObject(const std::string& name);
    std::int16_t PageColor();
    // Values outside 0..100 become 0.
    void SetPageColor(std::int16_t value);
    std::int16_t Mprint();
    // Calls the control's MXprint with the value.
    void SetMprint(std::int16_t value);

    std::string ASCname();
    void SetASCname(const std::string& v);
    std::int16_t Copies();
    void SetCopies(std::int16_t v);
    std::int32_t CornerX();
    void SetCornerX(std::int32_t v);
    std::int32_t CornerY();
    void SetCornerY(std::int32_t v);
    std::int32_t DMaxx();
    void SetDMaxx(std::int32_t v);
    std::int32_t DMaxy();
    void SetDMaxy(std::int32_t v);
    std::int32_t DMinx();
    void SetDMinx(std::int32_t v);
    std::int32_t DMiny();
    void SetDMiny(std::int32_t v);
    std::int16_t FlushLeft();
    void SetFlushLeft(std::int16_t v);
    std::int16_t FlushTop();
    void SetFlushTop(std::int16_t v);
    std::string FontSubs();
    void SetFontSubs(const std::string& v);
    std::int16_t FromPage();
    void SetFromPage(std::int16_t v);
    std::int16_t ToPage();
    void SetToPage(std::int16_t v);
    std::int32_t MDepth();
    void SetMDepth(std::int32_t v);
    std::int32_t MhDC();
    void SetMhDC(std::int32_t v);
    std::string MRGname();
    void SetMRGname(const std::string& v);
    // The merge files of a batch print, each name ended by a NUL (no path holds one): MDlgPrint's
    // +16 prints a page for each.
    std::string MRGbatch();
    void SetMRGbatch(const std::string& v);
    // The printer the prints of this run go to, "name,driver,port"; empty for WIN.INI's default.
    std::string PrintDevice();
    void SetPrintDevice(const std::string& v);
    std::int32_t Mscale();
    void SetMscale(std::int32_t v);
    std::int32_t MWidth();
    void SetMWidth(std::int32_t v);
    bool NoAuto();
    void SetNoAuto(bool v);
    std::int32_t XAdjust();
    void SetXAdjust(std::int32_t v);
    std::int32_t YAdjust();
    void SetYAdjust(std::int32_t v);
    std::int16_t Orientation() const { return orientation_; }

    // The control's rectangle in twips. Before any is set, the defaults for the screen size.
    double Left();
    void SetLeft(double v);
    double Top();
    void SetTop(double v);
    double Width();
    void SetWidth(double v);
    double Height();
    void SetHeight(double v);
    bool Visible();
    void SetVisible(bool v);
    bool TabStop();
    void SetTabStop(bool v);
    std::int16_t TabIndex();
    // Stored only: the control's place in the tab order is fixed by its window's design.
    void SetTabIndex(std::int16_t v) { tabIndex_ = v; }

    std::int16_t ShowPage(const std::string& fileName, std::int16_t pageNum);
    // Redraws at the object's scroll offsets.
    std::int16_t Refresh();
    // Whole twips, 32-bit: a screen over 2184 pixels wide is more twips than 16 bits hold.
    void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    std::int16_t CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                     std::int32_t outLength);
    std::int16_t WrtUU(const std::string& line);
    std::int16_t CreateOutputFile(const std::string& fileName);
    std::int16_t MXprint(std::int16_t code);
    std::int16_t MDlgPrint(std::int16_t printType, std::int16_t orientation);
    std::int16_t Trace(std::int16_t state, const std::string& fileName);
    void TraceMsg(const std::string& message);
    void ShowFields(std::int16_t showType);
    void ShowNoFields();
    void ScrollH(std::int32_t leftPos);
    void ScrollV(std::int32_t topPos);
    void DoScaleAbs(std::int32_t scale, std::int32_t option);
    std::string Mec2Rtf(const std::string& text);
    std::string Rtf2Mec(const std::string& text);

private:
    page::ViewerControl& Bound() const;
    std::int32_t GetNumber(page::ViewerProperty property) const;
    std::string GetText(page::ViewerProperty property) const;
    // Sets a control member and keeps a copy.
    template <typename T>
    void Forward(page::ViewerProperty property, T& copy, T value);
    template <typename T>
    T Fetch(page::ViewerProperty property, T& copy);

    const os::System& system_;
    page::ViewerControl* ctrl_ = nullptr;
    std::string addFileObject_, addNamedFile_, ascName_, fontSubs_, mname_, mrgName_, printDevice_,
        mrgBatch_;
    std::int16_t copies_ = 0, flushLeft_ = 0, flushTop_ = 0, fromPage_ = 0, toPage_ = 0,
                 mprint_ = 0;
    std::int16_t orientation_ = 0, pageColor_ = 0, tabIndex_ = 0;
    std::int32_t cornerX_ = 0, cornerY_ = 0, curWinMaxx_ = 0, curWinMaxy_ = 0, curWinMinX_ = 0,
                 curWinMinY_ = 0;
    std::int32_t dMaxx_ = 0, dMaxy_ = 0, dMinx_ = 0, dMiny_ = 0, mDepth_ = 0, mhDC_ = 0,
                 mscale_ = 0, mWidth_ = 0;
    std::int32_t xAdjust_ = 0, yAdjust_ = 0, xoffset_ = 0, yoffset_ = 0;
    double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool noAuto_ = false, showForm_ = false, tabStop_ = false, visible_ = false, traced_ = false;
};

}  // namespace viewer
