#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cmath>
#include <string>

#include "os/controls.h"

// Conversions between the program's units and Qt's.
namespace os::qt {

inline constexpr double kTwipsPerPixel = 15;

inline int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double ToTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline QString ToQ(const std::string& s) { return QString::fromStdString(s); }
inline std::string FromQ(const QString& s) { return s.toStdString(); }

// An &H00BBGGRR& colour; the system colours (high bit set) give an invalid QColor, which
// stands for the style's own colour.
inline QColor ToQColor(Color color) {
    if (color & 0x80000000u) return {};
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// A font whose size in points is drawn at 20 twips a point, whatever the screen's resolution.
QFont MakeFont(const std::string& name, double points, bool bold, bool italic, int logicalDpi);

}  // namespace os::qt
