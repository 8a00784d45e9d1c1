/*
 * Holds the form's 63 field definitions as one constant table and maps a field kind and control
 * index back to its row. Each row gives the field's name, kind, index within that kind's control
 * array, type and input limits, display format, drop-down entries, alignment, help topic, focus
 * area 0 to 2, and the box's page position and font. Members left out take FieldDef's defaults.
 * Within each kind, the control indices run 0, 1, 2 and so on in table order: text 0 to 50, combo
 * 0 to 5 and check 0 to 5, which gives the 51, 6 and 6 of kTextCount, kComboCount and kCheckCount.
 * FieldOf searches the table by kind and index, and ControlArrayOf names the array such an index
 * refers to.
 */
#include "fields/field_table.h"

#include <stdexcept>

namespace fields {

using os::Alignment;

// name, kind, control index, FldType, MaxLength, MaxLines, Fmt, UCOnly, NumOnly, IsDbl,
// DropDownOnly, list entries, alignment, help topic, focus area, layout {X, Y, W, H, font, size,
// bold}; the values every row shares are FieldDef's defaults.
// One row a field reads best as a table, so the formatter leaves the rows as they are.
// clang-format off
const std::array<FieldDef, kFieldCount> kFieldTable = {{
    {"FormNumber", FieldKind::Text, 0, 1, 0, 1, "", false, false, false, false, {}, Alignment::Left, 71, 0, {9653.2, 1735.4, 1544, 220, "Arial", 8, false}},
    {"todaydate", FieldKind::Text, 1, 6, 0, 0, "mmmm dd, yyyy", false, false, false, false, {}, Alignment::Left, 47, 0, {9653.2, 2220.8, 1544, 220, "Arial", 8, false}},
    {"lastnam", FieldKind::Text, 2, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 25, 0, {1848.4, 2693, 1800, 220, "Arial", 8, false}},
    {"firstnam", FieldKind::Text, 3, 1, 30, 1, "", false, false, false, false, {}, Alignment::Center, 23, 0, {3970.6, 2693, 1800, 220, "Arial", 8, false}},
    {"midi", FieldKind::Text, 4, 1, 6, 1, "", false, false, false, false, {}, Alignment::Center, 26, 0, {6457.2, 2693, 360, 220, "Arial", 8, false}},
    {"ssnum", FieldKind::Text, 5, 1, 11, 1, "", false, true, false, false, {}, Alignment::Center, 42, 0, {7943, 2693, 3253, 220, "Arial", 8, false}},
    {"street1", FieldKind::Text, 6, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 45, 0, {2214.4, 3180.4, 3823, 220, "Arial", 8, false}},
    {"city1", FieldKind::Text, 7, 1, 30, 1, "", false, false, false, false, {}, Alignment::Center, 10, 0, {6289.6, 3180.4, 1800, 220, "Arial", 8, false}},
    {"state1", FieldKind::Text, 8, 1, 2, 1, "", true, false, false, false, {}, Alignment::Center, 43, 0, {8869.8, 3180.4, 578, 220, "Arial", 8, false}},
    {"zip1", FieldKind::Text, 9, 1, 20, 1, "", false, false, false, false, {}, Alignment::Center, 52, 0, {9606.6, 3180.4, 1590, 220, "Arial", 8, false}},
    {"street2", FieldKind::Text, 10, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 46, 0, {2214.4, 3638.4, 3823, 220, "Arial", 8, false}},
    {"city2", FieldKind::Text, 11, 1, 30, 1, "", false, false, false, false, {}, Alignment::Center, 11, 0, {6289.6, 3638.4, 1800, 220, "Arial", 8, false}},
    {"state2", FieldKind::Text, 12, 1, 2, 1, "", true, false, false, false, {}, Alignment::Center, 44, 0, {8869.8, 3638.4, 578, 220, "Arial", 8, false}},
    {"zip2", FieldKind::Text, 13, 1, 20, 1, "", false, false, false, false, {}, Alignment::Center, 53, 0, {9606.6, 3638.4, 1590, 220, "Arial", 8, false}},
    {"prephon1", FieldKind::Text, 14, 1, 10, 1, "", false, true, false, false, {}, Alignment::Center, 34, 0, {2303, 4141.4, 559, 220, "Arial", 8, false}},
    {"phone1", FieldKind::Text, 15, 1, 40, 1, "", false, true, false, false, {}, Alignment::Left, 30, 0, {3143, 4141.4, 3904, 220, "Arial", 8, false}},
    {"refby", FieldKind::Text, 16, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 37, 0, {8584.6, 4141.8, 2056, 220, "Arial", 8, false}},
    {"prephon2", FieldKind::Text, 17, 1, 10, 1, "", false, true, false, false, {}, Alignment::Center, 35, 0, {2303, 4623.4, 559, 220, "Arial", 8, false}},
    {"phone2", FieldKind::Text, 18, 1, 40, 1, "", false, true, false, false, {}, Alignment::Left, 31, 0, {3143, 4623.4, 3904, 220, "Arial", 8, false}},
    {"age", FieldKind::Combo, 0, 3, 0, 0, "", false, false, false, false, kYesNo, Alignment::Left, 9, 0, {10240.6, 4613, 754, 220, "Arial", 8, false}},
    {"posdes", FieldKind::Text, 19, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 33, 1, {1651.4, 5765.8, 3152, 220, "Arial", 8, false}},
    {"saldes", FieldKind::Text, 20, 2, 11, 0, "$#,##0.00", false, false, true, false, {}, Alignment::Center, 41, 1, {5784.8, 5766.2, 1577, 220, "Arial", 8, false}},
    {"datavil", FieldKind::Text, 21, 6, 0, 0, "mmmm dd, yyyy", false, false, false, false, {}, Alignment::Left, 12, 1, {8747.8, 5766.2, 2313, 220, "Arial", 8, false}},
    {"evrwkbef", FieldKind::Combo, 1, 3, 0, 0, "", false, false, false, true, kBlankYesNo, Alignment::Left, 22, 1, {2049.6, 6377.8, 1084, 220, "Arial", 8, false}},
    {"evrapbef", FieldKind::Combo, 2, 3, 0, 0, "", false, false, false, true, kBlankYesNo, Alignment::Left, 21, 1, {6273.2, 6378.2, 1084, 220, "Arial", 8, false}},
    {"retohere", FieldKind::Combo, 3, 3, 0, 0, "", false, false, false, true, kBlankYesNo, Alignment::Left, 39, 1, {8936.4, 6378.2, 1084, 220, "Arial", 8, false}},
    {"empnow", FieldKind::Combo, 4, 3, 0, 0, "", false, false, false, true, kBlankYesNo, Alignment::Left, 19, 1, {2345.8, 6970.8, 1084, 220, "Arial", 8, false}},
    {"willref", FieldKind::Combo, 5, 3, 0, 0, "", false, false, false, true, kBlankYesNo, Alignment::Left, 48, 1, {7101.2, 6971.2, 1084, 220, "Arial", 8, false}},
    {"emgcont", FieldKind::Text, 22, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 14, 1, {3444.6, 7462.4, 2602, 220, "Arial", 8, false}},
    {"relation", FieldKind::Text, 23, 1, 30, 1, "", false, false, false, false, {}, Alignment::Center, 38, 1, {6583.2, 7462.4, 2169, 220, "Arial", 8, false}},
    {"emgtele", FieldKind::Text, 24, 1, 20, 1, "", false, false, false, false, {}, Alignment::Center, 16, 1, {9317.4, 7462.4, 1879, 220, "Arial", 8, false}},
    {"emrgadd", FieldKind::Text, 25, 1, 30, 1, "", false, false, false, false, {}, Alignment::Left, 20, 1, {3444.6, 7944.4, 2602, 220, "Arial", 8, false}},
    {"emgcity", FieldKind::Text, 26, 1, 30, 1, "", false, false, false, false, {}, Alignment::Center, 13, 1, {6289.6, 7944.4, 1800, 220, "Arial", 8, false}},
    {"emgstate", FieldKind::Text, 27, 1, 10, 1, "", true, false, false, false, {}, Alignment::Center, 15, 1, {8869.8, 7944.4, 578, 220, "Arial", 8, false}},
    {"emgzip", FieldKind::Text, 28, 1, 20, 1, "", false, false, false, false, {}, Alignment::Center, 17, 1, {9606.6, 7944.4, 1590, 220, "Arial", 8, false}},
    {"ifyesexp", FieldKind::Text, 29, 1, 0, 1, "", false, false, false, false, {}, Alignment::Left, 24, 2, {2217.6, 9618.8, 8979, 220, "Arial", 8, false}},
    {"empfrm1", FieldKind::Text, 30, 6, 0, 0, "mm/dd/yyyy", false, false, false, false, {}, Alignment::Center, 18, 2, {827.2, 12270.6, 983, 180, "Arial", 6.4, false}},
    {"empto1", FieldKind::Text, 31, 6, 0, 0, "mm/dd/yyyy", false, false, false, false, {}, Alignment::Center, 54, 2, {829.8, 12657.6, 983, 180, "Arial", 6.4, false}},
    {"naademp1", FieldKind::Text, 32, 1, 300, 3, "", false, false, false, false, {}, Alignment::Left, 61, 2, {1918.4, 12270, 3625, 578, "Arial", 6.4, false}},
    {"salbeg1", FieldKind::Text, 33, 2, 7, 0, "#,###", false, false, false, false, {}, Alignment::Center, 40, 2, {5661.4, 12270.6, 1200, 180, "Arial", 6.4, false}},
    {"salend1", FieldKind::Text, 34, 2, 7, 0, "#,###", false, false, false, false, {}, Alignment::Center, 66, 2, {5661.8, 12628.6, 1200, 180, "Arial", 6.4, false}},
    {"pos1", FieldKind::Text, 35, 1, 200, 3, "", false, false, false, false, {}, Alignment::Left, 32, 2, {6997, 12270, 1751, 578, "Arial", 6.4, false}},
    {"realev1", FieldKind::Text, 36, 1, 200, 3, "", false, false, false, false, {}, Alignment::Left, 36, 2, {8929.4, 12270, 2169, 578, "Arial", 6.4, false}},
    {"empfrm2", FieldKind::Text, 37, 6, 0, 0, "mm/dd/yyyy", false, false, false, false, {}, Alignment::Center, 55, 2, {829.8, 13230, 983, 180, "Arial", 6.4, false}},
    {"empto2", FieldKind::Text, 38, 6, 0, 0, "mm/dd/yyyy", false, false, false, false, {}, Alignment::Center, 56, 2, {829.8, 13588.6, 983, 180, "Arial", 6.4, false}},
    {"naademp2", FieldKind::Text, 39, 1, 300, 3, "", false, false, false, false, {}, Alignment::Left, 59, 2, {1922.2, 13235.2, 3625, 578, "Arial", 6.4, false}},
    {"salbeg2", FieldKind::Text, 40, 2, 7, 0, "#,###", false, false, false, false, {}, Alignment::Center, 62, 2, {5661.8, 13230, 1200, 180, "Arial", 6.4, false}},
    {"salend2", FieldKind::Text, 41, 2, 7, 0, "#,###", false, false, false, false, {}, Alignment::Center, 63, 2, {5661.8, 13588.6, 1200, 180, "Arial", 6.4, false}},
    {"pos2", FieldKind::Text, 42, 1, 200, 3, "", false, false, false, false, {}, Alignment::Left, 68, 2, {6996.2, 13235.2, 1751, 578, "Arial", 6.4, false}},
    {"realev2", FieldKind::Text, 43, 1, 200, 3, "", false, false, false, false, {}, Alignment::Left, 69, 2, {8926.2, 13235.2, 2169, 578, "Arial", 6.4, false}},
    {"empfrm3", FieldKind::Text, 44, 6, 0, 0, "mm/dd/yyyy", false, false, false, false, {}, Alignment::Center, 57, 2, {829.8, 14182.8, 983, 180, "Arial", 6.4, false}},
    {"empto3", FieldKind::Text, 45, 6, 0, 0, "mm/dd/yyyy", false, false, false, false, {}, Alignment::Center, 58, 2, {829.8, 14541.4, 983, 180, "Arial", 6.4, false}},
    {"naademp3", FieldKind::Text, 46, 1, 300, 3, "", false, false, false, false, {}, Alignment::Left, 60, 2, {1922.2, 14193.8, 3625, 578, "Arial", 6.4, false}},
    {"salbeg3", FieldKind::Text, 47, 2, 7, 0, "#,###", false, false, false, false, {}, Alignment::Center, 64, 2, {5661.8, 14182.8, 1200, 180, "Arial", 6.4, false}},
    {"salend3", FieldKind::Text, 48, 2, 7, 0, "#,###", false, false, false, false, {}, Alignment::Center, 65, 2, {5661.8, 14541.4, 1200, 180, "Arial", 6.4, false}},
    {"pos3", FieldKind::Text, 49, 1, 200, 3, "", false, false, false, false, {}, Alignment::Left, 67, 2, {6996.2, 14193.8, 1751, 578, "Arial", 6.4, false}},
    {"realev3", FieldKind::Text, 50, 1, 200, 3, "", false, false, false, false, {}, Alignment::Left, 70, 2, {8926.2, 14193.8, 2169, 578, "Arial", 6.4, false}},
    {"yes1", FieldKind::Check, 0, 4, 0, 0, "", false, false, false, false, {}, Alignment::Left, 49, 2, {8749.8, 9206.2, 160, 160, "Small Fonts", 8, true}},
    {"no1", FieldKind::Check, 1, 4, 0, 0, "", false, false, false, false, {}, Alignment::Left, 27, 2, {9964.4, 9206.2, 160, 160, "Small Fonts", 8, true}},
    {"no2", FieldKind::Check, 2, 4, 0, 0, "", false, false, false, false, {}, Alignment::Left, 28, 2, {7825.8, 10168.6, 160, 160, "Small Fonts", 8, true}},
    {"yes2", FieldKind::Check, 3, 4, 0, 0, "", false, false, false, false, {}, Alignment::Left, 50, 2, {6605.8, 10170.2, 160, 160, "Small Fonts", 8, true}},
    {"yes3", FieldKind::Check, 4, 4, 0, 0, "", false, false, false, false, {}, Alignment::Left, 51, 2, {6642.8, 10664.2, 160, 160, "Small Fonts", 8, true}},
    {"no3", FieldKind::Check, 5, 4, 0, 0, "", false, false, false, false, {}, Alignment::Left, 29, 2, {7857.2, 10664.2, 160, 160, "Small Fonts", 8, true}},
}};
// clang-format on

const FieldDef& FieldOf(FieldKind kind, int control) {
    // Walks the rows in table order and stops at the first match, so a lookup reads at most 63
    // rows. The pair of kind and index is what identifies a field, because each of the three kinds
    // has its own index 0. FieldOf(FieldKind::Text, 0) gives FormNumber, FieldOf(FieldKind::Combo,
    // 0) gives age and FieldOf(FieldKind::Check, 0) gives yes1.
    for (const FieldDef& field : kFieldTable) {
        // Both parts must match. For example, FieldOf(FieldKind::Combo, 1) skips todaydate, whose
        // control is also 1 but whose kind is Text, and returns evrwkbef at row 23, whose tab
        // index by FieldTabIndex is 8 + 23 = 31. The reference returned points into the static
        // table, so it stays valid for the whole run.
        if (field.kind == kind && field.control == control) return field;
    }
    // Reached for any index outside a kind's range, such as a negative index or
    // FieldOf(FieldKind::Check, 6), since the check boxes use only 0 to 5. A caller that probes
    // indices must catch std::out_of_range, because there is no sentinel return value to test.
    throw std::out_of_range("no field for that control");
}

// Gives the name of the window's control array for a kind. FormFields::Bind passes this name,
// together with a row's control index, to the window to fetch the matching control. So Tx1 index 5
// is the box of ssnum and Ck1 index 3 is the box of yes2.
std::string_view ControlArrayOf(FieldKind kind) {
    // Each of the three enumerators has its own case. A kind added to FieldKind needs a case here
    // too; without one it falls through to the return after the switch.
    switch (kind) {
        // The three names are string literals with static storage, so the returned views stay
        // valid after the call returns and may be kept.
        case FieldKind::Text: return "Tx1";
        case FieldKind::Combo: return "Cm1";
        case FieldKind::Check: return "Ck1";
    }
    // Reached only for a value outside the three enumerators, such as one produced by a cast. The
    // view returned then has no characters and matches none of the three array names.
    return {};
}

}  // namespace fields
