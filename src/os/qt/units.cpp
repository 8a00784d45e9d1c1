#include "os/qt/units.h"

namespace os::qt {

QFont MakeFont(const std::string& name, double points, bool bold, bool italic, int logicalDpi) {
    QFont font(ToQ(name));
    // 15 twips a pixel is 96 pixels an inch; Qt scales point sizes by the screen's resolution.
    font.setPointSizeF(std::max(1.0, points * 96.0 / std::max(1, logicalDpi)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace os::qt
