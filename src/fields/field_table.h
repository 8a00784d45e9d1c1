#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "os/controls.h"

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

// The entries of the drop-down lists.
inline constexpr std::array<std::string_view, 2> kYesNo{"YES", "NO"};
inline constexpr std::array<std::string_view, 3> kBlankYesNo{"", "YES", "NO"};

// One row of the table: the arguments of the field object's SetAll, the control it is bound to
// (Tx1, Cm1 or Ck1 by kind, with `control` as its index), that control's alignment and help
// topic, the focus area the field belongs to, and where its box lies on the page. The members
// with defaults hold the values every row of this form shares.
struct FieldDef {
    std::string_view name;
    FieldKind kind;
    int control;
    int fldType;
    int maxLength;  // characters; 0 for no limit
    int maxLines;   // text fields of type 1
    std::string_view fmt;
    bool ucOnly;
    bool numOnly;
    bool isDbl;
    bool dropDownOnly;                              // drop-downs: only list entries can be chosen
    std::span<const std::string_view> listEntries;  // drop-downs, in list order
    os::Alignment alignment;
    int helpTopic;
    int focusArea;
    FieldLayout layout;

    int index = 0;
    bool doesPrint = true;
    int lockLevel = 0;
    int viewLevel = 0;
    bool required = false;
    bool readOnly = false;
    int stepCnt = 1;
    int stepDir = 0;
    int stepNum = 1;
    std::int32_t stepDis = 0;
    int dbfi = 0;
    int dbfo = 0;
    std::string_view passwordChar = "";  // text fields
    bool lcOnly = false;                 // text fields
    std::string_view zeroStr = "";       // number fields
    bool sorted = false;                 // drop-downs
    bool visible = true;
};

inline constexpr int kFieldCount = 63;
inline constexpr int kTextCount = 51;
inline constexpr int kComboCount = 6;
inline constexpr int kCheckCount = 6;
inline constexpr int kFocusAreaCount = 3;

extern const std::array<FieldDef, kFieldCount> kFieldTable;

// The row of the field bound to member `control` of the kind's control array; throws
// std::out_of_range when there is none.
const FieldDef& FieldOf(FieldKind kind, int control);

// The control array a field kind lives in: "Tx1", "Cm1" or "Ck1".
std::string_view ControlArrayOf(FieldKind kind);

// The tab index of the field in row `row` (0-based): the fields come after the window's buttons
// and scroll bars, in table order.
inline constexpr int kFirstFieldTabIndex = 8;
inline int FieldTabIndex(int row) { return kFirstFieldTabIndex + row; }

}  // namespace fields
