/*
 * Checks the static field table. Each kind's controls are bound once, numbered in table order, and
 * names are unique. A row's kind follows from its field type through KindOfType. Formats, list
 * entries, multi-line counts, focus areas and layout stay within fixed rules.
 */
#include "fields/field_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace fields;

// Drop-down and check-box types have their own kinds. Every other type, including number and date,
// maps to a text control.
int KindOfType(int fldType) {
    switch (fldType) {
        case fld::kDropDown: return static_cast<int>(FieldKind::Combo);
        case fld::kCheckBox: return static_cast<int>(FieldKind::Check);
        default: return static_cast<int>(FieldKind::Text);
    }
}

TEST(FieldTableTest, EveryControlIsBoundOnceInTableOrder) {
    // One running counter per kind, indexed by FieldKind's value. Each kind's controls must be
    // numbered 0, 1, 2 and on, in the order their rows appear.
    int next[3] = {0, 0, 0};
    std::set<std::string_view> names;
    for (const FieldDef& f : kFieldTable) {
        EXPECT_EQ(f.control, next[static_cast<int>(f.kind)]++) << f.name;
        EXPECT_TRUE(names.insert(f.name).second) << "twice: " << f.name;
        EXPECT_EQ(static_cast<int>(f.kind), KindOfType(f.fldType)) << f.name;
        EXPECT_EQ(f.index, 0) << f.name;
    }
    // The counters end at the per-kind counts, and those counts sum to the total field count.
    EXPECT_EQ(next[static_cast<int>(FieldKind::Text)], kTextCount);
    EXPECT_EQ(next[static_cast<int>(FieldKind::Combo)], kComboCount);
    EXPECT_EQ(next[static_cast<int>(FieldKind::Check)], kCheckCount);
    EXPECT_EQ(kTextCount + kComboCount + kCheckCount, kFieldCount);
}

TEST(FieldTableTest, NineMultiLineFieldsOfThreeLines) {
    std::vector<std::string_view> multiLine;
    for (const FieldDef& f : kFieldTable) {
        // Exactly nine text rows span more than one line, each with three lines, in this order.
        if (f.fldType == fld::kText && f.maxLines > 1) {
            multiLine.push_back(f.name);
            EXPECT_EQ(f.maxLines, 3) << f.name;
        }
    }
    EXPECT_EQ(multiLine,
              (std::vector<std::string_view>{"naademp1", "pos1", "realev1", "naademp2", "pos2",
                                             "realev2", "naademp3", "pos3", "realev3"}));
}

TEST(FieldTableTest, FormatsAndListsBelongToTheirKinds) {
    for (const FieldDef& f : kFieldTable) {
        const bool formatted = f.fldType == fld::kNumber || f.fldType == fld::kDate;
        // Only number and date rows carry a format, and only drop-down rows carry list entries.
        EXPECT_EQ(!f.fmt.empty(), formatted) << f.name;
        EXPECT_EQ(!f.listEntries.empty(), f.kind == FieldKind::Combo) << f.name;
        if (f.kind == FieldKind::Combo) {
            // Only age takes typed text; the others start on an empty entry.
            EXPECT_EQ(f.dropDownOnly, f.name != "age") << f.name;
            // A list-only drop-down starts with an empty entry and the editable one does not.
            // Every list ends with NO.
            EXPECT_EQ(f.listEntries.front().empty(), f.dropDownOnly) << f.name;
            EXPECT_EQ(f.listEntries.back(), "NO") << f.name;
        }
        // isDbl is set only on number rows.
        EXPECT_TRUE(!f.isDbl || f.fldType == fld::kNumber) << f.name;
    }
}

TEST(FieldTableTest, FocusAreasRunDownThePage) {
    int area = 0;
    int count[kFocusAreaCount] = {};
    for (const FieldDef& f : kFieldTable) {
        // Text and drop-down fields go down the page area by area; the check boxes come last,
        // all in the last area.
        ASSERT_GE(f.focusArea, 0);
        ASSERT_LT(f.focusArea, kFocusAreaCount);
        if (f.kind != FieldKind::Check) {
            EXPECT_GE(f.focusArea, area) << f.name;
            area = f.focusArea;
        } else {
            EXPECT_EQ(f.focusArea, kFocusAreaCount - 1) << f.name;
        }
        ++count[f.focusArea];
    }
    // The rows per focus area are fixed at 20, 15 and 28.
    EXPECT_EQ(count[0], 20);
    EXPECT_EQ(count[1], 15);
    EXPECT_EQ(count[2], 28);
}

TEST(FieldTableTest, FieldsLieOnThePageInsideEachOther) {
    for (const FieldDef& f : kFieldTable) {
        // Widths, heights and font sizes must be positive, and every box starts at or right of the
        // left edge.
        EXPECT_GT(f.layout.w, 0) << f.name;
        EXPECT_GT(f.layout.h, 0) << f.name;
        EXPECT_GT(f.layout.fontSize, 0) << f.name;
        EXPECT_GE(f.layout.x, 0) << f.name;
        EXPECT_LT(f.layout.x + f.layout.w, 12240) << f.name;  // an 8.5-inch page
    }
}

}  // namespace
