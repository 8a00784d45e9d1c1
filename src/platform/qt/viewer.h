#pragma once

#include <QWidget>
#include <map>

#include "platform/qt/controls.h"
#include "platform/viewer_control.h"

namespace platform::qt {

// The area where the viewer draws the page.
class ViewerWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The viewer control on a window. It keeps every member the program writes; drawing the
// artwork comes with the artwork itself, until then the page is empty.
class QtViewer : public QtVisual<ViewerControl, ViewerWidget> {
public:
    QtViewer(const ControlDesign& design, QWidget* parent);

    ViewerValue Get(ViewerProperty property) const override;
    void Set(ViewerProperty property, const ViewerValue& value) override;

    std::int16_t CreateCmpOutputFile(const std::string& fileName, std::int32_t inLength,
                                     std::int32_t outLength) override;
    std::int16_t CreateOutputFile(const std::string& fileName) override;
    std::int16_t WriteUUData(const std::string& line) override;
    std::int16_t ShowPage(std::int16_t pageNum, const std::string& fileName) override;
    std::int16_t Refresh() override;
    std::int16_t RefreshOffset(std::int32_t x, std::int32_t y) override;
    void DoScaleAbs(std::int32_t scale, std::int32_t option) override;
    void ShowFields(std::int16_t showType) override;
    void ShowNoFields() override;
    void ScrollH(std::int32_t leftPos) override;
    void ScrollV(std::int32_t topPos) override;
    std::int16_t MDlgPrint(std::int16_t printType, std::int16_t orientation) override;
    std::int16_t MXprint(std::int16_t code) override;
    std::int16_t Trace(std::int16_t state, const std::string& fileName) override;
    void TraceMsg(const std::string& message) override;
    std::string Mec2Rtf(const std::string& text) override { return text; }
    std::string Rtf2Mec(const std::string& text) override { return text; }

private:
    std::map<ViewerProperty, ViewerValue> values_;
};

}  // namespace platform::qt
