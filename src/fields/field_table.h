#pragma once

#include <array>
#include <string_view>

#include "platform/controls.h"

// The 63 fields of "Application For Employment (Face)" in the order of the paper form, top to
// bottom: the order in which every whole-form operation walks them.
namespace fields {

enum class FieldKind { Text, Combo, Check };

// Field types (FldType).
namespace fld {
inline constexpr int kText = 1;
inline constexpr int kNumber = 2;
inline constexpr int kDropDown = 3;
inline constexpr int kCheckBox = 4;
inline constexpr int kDate = 6;
inline constexpr int kTime = 7;
}  // namespace fld

// Where a field's box lies on the page: X and Y in twips in page coordinates, W and H its size
// in twips at scale 100; the font's size in points at scale 100.
struct FieldLayout {
    double x, y, w, h;
    std::string_view fontName;
    double fontSize;
    bool fontBold;
};

// One row of the table. The control is Tx1, Cm1 or Ck1 by kind, with `control` as its index.
struct FieldDef {
    std::string_view name;
    FieldKind kind;
    int control;
    int fldType;
    int maxLength;      // characters; 0 for no limit
    int maxLines;       // text fields of type 1
    std::string_view fmt;
    bool ucOnly;
    bool numOnly;
    bool isDbl;
    bool dropDownOnly;  // drop-downs: only list entries can be chosen
    platform::Alignment alignment;
    int helpTopic;
    FieldLayout layout;
};

inline constexpr int kFieldCount = 63;
inline constexpr int kTextCount = 51;
inline constexpr int kComboCount = 6;
inline constexpr int kCheckCount = 6;

extern const std::array<FieldDef, kFieldCount> kFieldTable;

// The control array a field kind lives in: "Tx1", "Cm1" or "Ck1".
std::string_view ControlArrayOf(FieldKind kind);

// The tab index of the field in row `row` (0-based): the fields come after the window's buttons
// and scroll bars, in table order.
inline constexpr int kFirstFieldTabIndex = 8;
inline int FieldTabIndex(int row) { return kFirstFieldTabIndex + row; }

}  // namespace fields
