/*
 * Backs the viewer control on a Qt window with a map of property values and a widget that paints a
 * white page. Get falls back to DefaultViewerValue for properties never set, and Set stores a
 * value and schedules a repaint. ShowPage and RefreshOffset go through Set, so the file name and
 * offsets they receive can be read back as properties.
 */
#include "platform/qt/viewer.h"

#include <QPainter>

namespace platform::qt {

// Fills the whole widget with white and draws nothing else, whatever the stored properties hold.
void ViewerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

QtViewer::QtViewer(const ControlDesign& design, QWidget* parent)
    : QtVisual<ViewerControl, ViewerWidget>(design, new ViewerWidget(parent)) {
    // NoFocus keeps the viewer from taking keyboard focus by click or Tab.
    widget_->setFocusPolicy(Qt::NoFocus);
}

ViewerValue QtViewer::Get(ViewerProperty property) const {
    const auto it = values_.find(property);
    // A property never set reads as DefaultViewerValue gives it, so Get answers for every
    // property.
    return it == values_.end() ? DefaultViewerValue(property) : it->second;
}

void QtViewer::Set(ViewerProperty property, const ViewerValue& value) {
    // operator[] inserts a new property or overwrites the stored one; update() schedules a repaint
    // rather than painting at once.
    values_[property] = value;
    widget_->update();
}

std::int16_t QtViewer::CreateCmpOutputFile(const std::string&, std::int32_t, std::int32_t) {
    return 0;
}
std::int16_t QtViewer::CreateOutputFile(const std::string&) { return 0; }
std::int16_t QtViewer::WriteUUData(const std::string&) { return 0; }

std::int16_t QtViewer::ShowPage(std::int16_t, const std::string& fileName) {
    // Stores the file name as Mname, so Get(Mname) returns it afterwards.
    Set(ViewerProperty::Mname, fileName);
    return 1;
}

std::int16_t QtViewer::Refresh() {
    widget_->update();
    return 1;
}

std::int16_t QtViewer::RefreshOffset(std::int32_t x, std::int32_t y) {
    Set(ViewerProperty::Xoffset, x);
    Set(ViewerProperty::Yoffset, y);
    return 1;
}

void QtViewer::DoScaleAbs(std::int32_t scale, std::int32_t) { Set(ViewerProperty::Mscale, scale); }
void QtViewer::ShowFields(std::int16_t) { widget_->update(); }
void QtViewer::ShowNoFields() { widget_->update(); }
void QtViewer::ScrollH(std::int32_t) { widget_->update(); }
void QtViewer::ScrollV(std::int32_t) { widget_->update(); }
std::int16_t QtViewer::MDlgPrint(std::int16_t, std::int16_t) { return 0; }
std::int16_t QtViewer::MXprint(std::int16_t) { return 0; }
std::int16_t QtViewer::Trace(std::int16_t, const std::string&) { return 0; }
void QtViewer::TraceMsg(const std::string&) {}

}  // namespace platform::qt
