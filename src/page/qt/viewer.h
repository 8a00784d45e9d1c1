#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "os/dialogs.h"
#include "os/file_system.h"
#include "os/qt/controls.h"
#include "os/qt/headless_window.h"
#include "os/qt/window.h"
#include "page/artwork_page.h"
#include "page/artwork_writer.h"
#include "page/qt/form_page.h"
#include "page/viewer_control.h"

namespace page::qt {

// The area where the viewer draws the form's page at a scale, scrolled to a page point, with or
// without merge data in its field boxes; the rest of the area in the page colour.
//
// At scale s percent one page point is s/100 x 20 twips, that is s/100 x 4/3 pixels at 15 twips a
// pixel, so the drawn boxes lie exactly where the program lays its field controls. The page is
// rendered once per scale, device pixel ratio and content into a cached image at the device's
// resolution, and each paint only copies the visible part of it; a page too large to cache is
// rendered for the visible part alone.
class ViewerWidget : public QWidget {
public:
    // Draws `page`, which outlives it.
    ViewerWidget(QWidget* parent, const FormPage& page);
    ~ViewerWidget() override;

    // The page in points (the drawing's viewBox); empty when no page is shown.
    QRectF PageRect() const { return page_.PageRect(); }
    const std::vector<FieldBox>& Boxes() const { return page_.Boxes(); }
    // The page was loaded anew: it is drawn again.
    void PageChanged();

    // The scale in percent; 0 or less fits the whole page into the widget.
    void SetScale(int percent);
    // The scale the page is laid out at, in whole percent: the one set, or when fitting the
    // largest that shows the whole page (at least 1; 0 when there is no page).
    int Scale() const;
    // The page point at the widget's top left, in points from the page's top left.
    void SetOffset(double x, double y);
    // A flush page lies at the widget's left (top) edge, scrolled by the offset; otherwise a page
    // narrower (lower) than the widget is centred in it. Both false by default.
    void SetFlush(bool left, bool top);
    // Percent grey of the area around the page: 0 white (the default) to 100 black.
    void SetPageColor(int percent);
    // Values drawn into the field boxes, by field name; none draws the artwork alone.
    void SetMergeValues(std::optional<std::map<std::string, std::string>> values);

    // Where a rectangle of the page, in page points (the drawing's coordinates, as `Boxes()` and
    // `PageRect()` give them), is drawn in this widget, in logical pixels from its top left: at
    // the scale laid out, (point - offset) x scale/100 x 4/3 for a flush or scrolled page, the
    // page centred otherwise, its top left on a device pixel. Every paint draws through it.
    QRectF PageToWidget(const QRectF& points) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct CacheKey {
        int scale = 0;
        qreal dpr = 0;
        quint64 generation = 0;
        bool operator==(const CacheKey&) const = default;
    };

    // The scale the page is drawn at: `Scale()`, at most the largest drawn scale.
    int DrawScale() const;
    // Pixels a page point takes at `scale` percent.
    static double UnitsPerPoint(int scale);
    // The cached page for the key, rendered when needed; null when it is too large to cache.
    const QImage* CachedPage(const CacheKey& key);

    const FormPage& page_;
    std::optional<std::map<std::string, std::string>> values_;
    int scale_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;
    bool flushLeft_ = false;
    bool flushTop_ = false;
    int pageColor_ = 0;
    // Raised on every change of what the page shows, so that the cache is rendered again.
    quint64 generation_ = 0;
    QImage cache_;
    CacheKey cacheKey_;
};

// The viewer control. It writes the artwork file through the file layer, reads the artwork named
// to ShowPage, and prints it with the merge data of MRGname; every other member is kept as
// written. On a window it draws the page in a ViewerWidget at the scale, offsets and flush
// settings the program writes, with the merge data in the field boxes after ShowFields; in a
// run without windows (no parent) it builds no widget and draws only what it prints.
class QtViewer : public ViewerControl, public os::qt::WidgetHolder {
public:
    // Its print failures are reported through `dialogs`.
    QtViewer(const os::ControlDesign& design, QWidget* parent, os::FileSystem& files,
             os::Dialogs& dialogs);
    ~QtViewer() override;

    // The widget that shows the page; null in a run without windows.
    ViewerWidget* Widget() const { return widget_; }
    QWidget* AnyWidget() const override { return widget_; }

    const std::string& Name() const override { return place_->Name(); }
    int Index() const override { return place_->Index(); }
    std::int32_t Handle() const override { return place_->Handle(); }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        place_->SetAccessibleText(name, description);
    }
#define PAGE_QT_PLACE_MEMBER(result, name, parameters, arguments) \
    result name parameters override { return place_->name arguments; }
    OS_CONTROL_MEMBERS(PAGE_QT_PLACE_MEMBER)
    OS_VISUAL_CONTROL_MEMBERS(PAGE_QT_PLACE_MEMBER)
#undef PAGE_QT_PLACE_MEMBER

    // Mscale reads back the scale laid out (the fitted one after 0); DMinx, DMiny, DMaxx and
    // DMaxy the page shown, in hundredths of a point.
    ViewerValue Get(ViewerProperty property) const override;
    // Mscale, Xoffset and Yoffset (hundredths of a point from the page's top left), FlushLeft,
    // FlushTop, PageColor (0 to 100) and MRGname act on the drawing at once.
    void Set(ViewerProperty property, const ViewerValue& value) override;

    std::int16_t CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                     std::int32_t outLength) override;
    // Only the compressed artwork is written; 0.
    std::int16_t CreateOutputFile(const std::string& fileName) override;
    std::int16_t WriteUUData(const std::string& line) override;
    // Shows the drawing in `fileName` (a program path; the artwork has one page, whatever
    // `pageNum`); 1 when it was read and is an SVG drawing, else 0 with no page and extents 0.
    std::int16_t ShowPage(std::int16_t pageNum, const std::string& fileName) override;
    std::int16_t Refresh() override;
    std::int16_t RefreshOffset(std::int32_t x, std::int32_t y) override;
    void DoScaleAbs(std::int32_t scale, std::int32_t option) override;
    // Draws the form with the values of the merge file MRGname (read again on every call).
    void ShowFields(std::int16_t showType) override;
    // Draws the artwork alone.
    void ShowNoFields() override;
    void ScrollH(std::int32_t leftPos) override;
    void ScrollV(std::int32_t topPos) override;
    // Prints the page (see PrintPage) with the settings written to it: 1 the form, with the
    // data of MRGname when it is set, 2 the data alone; plus 8 without a dialog, plus 16 for a
    // batch: a page of the form for each merge file of MRGbatch, as one job; plus 32 shows the
    // print in a preview instead (PreviewPage), 1 when its Print was pressed. 1 when printed,
    // 0 when the print failed (reported) or was cancelled.
    std::int16_t MDlgPrint(std::int16_t printType, std::int16_t orientation) override;
    // 3 writes the text rendition of the artwork Mname with the data of MRGname into the file
    // ASCname: 1 when it was written, else 0. Other codes do nothing and answer 0.
    std::int16_t MXprint(std::int16_t code) override;
    std::int16_t Trace(std::int16_t state, const std::string& fileName) override;
    void TraceMsg(const std::string& message) override;
    std::string Mec2Rtf(const std::string& text) override { return text; }
    std::string Rtf2Mec(const std::string& text) override { return text; }

private:
    void SetExtents(const QRectF& page);
    void LoadMergeValues();
    // Draws the widget again, when there is one.
    void Update();

    FormPage page_;
    // Goes with the viewer (before its page), though the window's widgets hold it.
    QPointer<ViewerWidget> widget_;
    std::unique_ptr<os::VisualControl> place_;  // the control's place on its window
    os::FileSystem& files_;
    os::Dialogs& dialogs_;
    ArtworkWriter writer_;
    bool showFields_ = false;
    ViewerValues values_;
};

// The viewers of the program's windows: a QtViewer writing and reading its files through
// `files`, wrapped in a TracingViewer so that its calls are traced on request.
os::qt::ViewerFactory TracedViewers(os::FileSystem& files, os::Dialogs& dialogs);
// The same for windows without widgets (os::qt::HeadlessWindowHost).
os::qt::HeadlessViewerFactory HeadlessViewers(os::FileSystem& files, os::Dialogs& dialogs);

}  // namespace page::qt
