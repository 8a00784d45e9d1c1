/*
 * Builds the main window's design as plain data: the window's own properties, a row of command
 * buttons, two hidden scroll bars, a divider line, the page viewer, one control per row of the
 * field table, a timer and five menus. Each field's control is placed from its layout, with its
 * top moved from page coordinates into window coordinates: the start-up scroll offset is taken off
 * and the viewer's top added. Menu items sharing a name form control arrays told apart by index.
 * The settings code finds Options items by these names and indices, so renaming or renumbering
 * them breaks those lookups.
 */
#include <string>

#include "fields/field_table.h"
#include "shell/main_window.h"

namespace shell {
namespace {

using os::ControlDesign;
using os::ControlKind;
using os::MenuDesign;

// Where the viewer's page starts at start-up: below the button row, scrolled 7 points down.
constexpr double kViewerTop = 675;
constexpr double kStartYOffsetTwips = 140;

// Every button shares the top of 60, the 1335 by 495 size and bold 8-point Arial, so the row ends
// at 555, above the line at 615; only name, caption, left edge, tab order and visibility differ.
ControlDesign Button(const std::string& name, const std::string& caption, double left, int tabIndex,
                     bool visible) {
    return {.kind = ControlKind::CommandButton,
            .name = name,
            .left = left,
            .top = 60,
            .width = 1335,
            .height = 495,
            .caption = caption,
            .fontName = "Arial",
            .fontSize = 8,
            .fontBold = true,
            .tabIndex = tabIndex,
            .visible = visible};
}

// The control array's name comes from the field's kind and its index from field.control, so fields
// of one kind share an array; the tab order follows the table row through FieldTabIndex.
ControlDesign FieldControl(const fields::FieldDef& field, int row) {
    const fields::FieldLayout& at = field.layout;
    // The top is traced as: a field at page y 1000 gets 1000 - 140 + 675 = 1535, which is where
    // that page point shows in the viewer once it is scrolled 140 down.
    ControlDesign d{
        .name = std::string(fields::ControlArrayOf(field.kind)),
        .index = field.control,
        .left = at.x,
        .top = at.y - kStartYOffsetTwips + kViewerTop,
        .width = at.w,
        .height = at.h,
        .fontName = std::string(at.fontName),
        .fontSize = at.fontSize,
        .fontBold = at.fontBold,
        .tabIndex = fields::FieldTabIndex(row),
        .backColor = os::kLightGrey,
        .foreColor = os::kBlue,
        .alignment = field.alignment,
        .tag = std::string(field.name) + "(0)",
        .helpContextID = field.helpTopic,
    };
    // Text fields become multi-line borderless boxes capped at the field's maxLength, combos are
    // drop-down lists only when dropDownOnly is set, and check boxes keep the common settings
    // apart from colour.
    switch (field.kind) {
        case fields::FieldKind::Text:
            d.kind = ControlKind::TextBox;
            d.multiLine = true;
            d.border = false;
            d.maxLength = field.maxLength;
            break;
        case fields::FieldKind::Combo:
            d.kind = ControlKind::ComboBox;
            d.dropDownList = field.dropDownOnly;
            break;
        case fields::FieldKind::Check:
            d.kind = ControlKind::CheckBox;
            // Replaces the blue set for all fields with the system's window-text colour.
            d.foreColor = os::kSystemWindowText;
            break;
    }
    return d;
}

// The bool parameters come in the order enabled, visible, checked, so a call ending "", true,
// true, true gives a checked item and one ending "", true, false gives a hidden one.
MenuDesign Item(const std::string& name, int index, const std::string& caption,
                const std::string& shortcut = "", bool enabled = true, bool visible = true,
                bool checked = false) {
    return {.name = name,
            .index = index,
            .caption = caption,
            .shortcut = shortcut,
            .checked = checked,
            .enabled = enabled,
            .visible = visible};
}

// A caption of "-" marks a separator; each separator gets its own name and keeps the default
// index.
MenuDesign Separator(const std::string& name) { return {.name = name, .caption = "-"}; }

std::vector<MenuDesign> Menus() {
    const std::string title = "Application For Employment (Face)";
    MenuDesign file{.name = "mnuFile", .caption = "&File"};
    file.items = {
        Item("mnuFileOpen", 0, "&Open", "Ctrl+O"),
        Separator("mnuFileSep1"),
        Item("mnuFilePreview", 0, "Print Pre&view..."),
        Item("mnuFilePrint", 1, "&Print Form and Data", "Ctrl+P"),
        Item("mnuFilePrint", 2, "Print &Form Only", "Ctrl+F"),
        Item("mnuFilePrint", 3, "Print &Data Only", "Ctrl+D"),
        Item("mnuFilePrint", 4, "Print &Batch", "Ctrl+B"),
        Separator("mnuFileSep2"),
        Item("mnuFileExit", 0, "E&xit"),
    };
    MenuDesign options{.name = "mnuOptions", .caption = "&Options"};
    // The zero adjustments start disabled and Auto Orientation starts checked; the load rewrites
    // the adjustment and scale captions and the checks from the settings file, and Smooth Scroll,
    // the edit-size items and Diagnostic Logging start hidden.
    options.items = {
        Item("mnuOptionsPrint", 1, "Print: &No Auto Centering"),
        Item("mnuOptionsPrint", 2, "Print: &X Adjustment = 0 ...", "", false),
        Item("mnuOptionsPrint", 3, "Print: &Y Adjustment = 0 ...", "", false),
        Item("mnuOptionsPrint", 4, "Print: &Auto Orientation", "", true, true, true),
        Item("mnuOptionsPrint", 5, "Print: &Portrait Orientation"),
        Item("mnuOptionsPrint", 6, "Print: &Landscape Orientation"),
        Separator("mnuOptionsSep1"),
        Item("mnuOptionsScroll", 1, "S&mooth Scroll", "", true, false),
        Item("mnuOptionsTabCkBox", 1, "&Tabable CheckBoxes"),
        Item("mnuOptionsSignature", 1, "&Remove Last Signature", "", false),
        Item("mnuOptionsSequence", 1, "&Get Next Sequential Number", "", false),
        Item("mnuOptionsEditSize", 1, "Edit: &Auto Size Fields", "", true, false),
        Item("mnuOptionsEditSize", 2, "Edit: &Field Scale = 100% ...", "", false, false),
        Separator("mnuOptionsSep2"),
        Item("mnuOptionsSave", 1, "&Save Settings on Exit"),
        Item("mnuOptionsDiag", 1, "Diagnostic &Logging is Off", "", true, false),
    };
    MenuDesign window{.name = "mnuWindow", .caption = "&Window"};
    window.items = {
        Item("mnuWindowOpts1", 0, "&Next Focus", "F12"),
        Item("mnuWindowOpts1", 1, "&Prev Focus", "F11"),
        Item("mnuWindowOpts1", 2, "&First Focus", "F9"),
        Item("mnuWindowOpts1", 3, "&Last Focus", "F8"),
        Separator("mnuWindowSep1"),
        Item("mnuWindowOpts2", 0, "Show Form &and Data"),
        Item("mnuWindowOpts2", 1, "&Show Form Only", "Ctrl+W"),
        Item("mnuWindowOpts2", 2, "Show &Data Only", "", true, false),
        Item("mnuWindowOpts2", 3, "&Refresh", "F5"),
        Separator("mnuWindowSep2"),
        Item("mnuWindowOpts3", 0, "N&ormal Focuses", "F2", true, true, true),
        Item("mnuWindowOpts3", 1, "Fit To &Width", "F3"),
        Item("mnuWindowOpts3", 2, "Fit To &Height", "F4"),
        Item("mnuWindowOpts3", 3, "Zoom &2x", "F6"),
    };
    MenuDesign send{.name = "mnuSend", .caption = "&Send"};
    // Both Send items start disabled.
    send.items = {
        Item("mnuSendOpts1", 0, "Send &Form", "", false),
        Item("mnuSendOpts2", 0, "Send &ASCII Form", "", false),
    };
    MenuDesign help{.name = "mnuHelp", .caption = "&Help"};
    // The Help captions reuse the form's title, giving "&Help With Application For Employment
    // (Face)".
    help.items = {
        Item("mnuHelpOpts", 1, "&Help With " + title),
        Item("mnuHelpOpts", 2, "&About " + title),
    };
    return {file, options, window, send, help};
}

}  // namespace

// The viewer takes tab index 71, after the eight button and scroll-bar stops at 0 to 7; the fields
// take theirs from FieldTabIndex.
os::WindowDesign MainWindowDesign() {
    os::WindowDesign design{
        .name = "jobform7b",
        .caption = "Application For Employment (Face)",
        .width = 12600,
        .height = 9000,
        .backColor = os::kWhite,
        .keyPreview = true,
    };
    auto& c = design.controls;
    // Left edges step by 1602 (the 1335 width plus a 267 gap) from 360, and the 8370 slot before
    // Save && Print stays empty. The tab order starts with Clear although Save sits to its left.
    // In a caption, "&&" shows a literal ampersand and a single "&" marks the access key.
    c.push_back(Button("Cancel", "&Clear", 1962, 0, true));
    c.push_back(Button("Okay", "Sa&ve", 360, 1, true));
    c.push_back(Button("NextRec", "&Next Rec", 3564, 2, false));
    c.push_back(Button("PrevRec", "&Prev Rec", 5166, 3, false));
    c.push_back(Button("FindRec", "&Find Rec", 6768, 4, false));
    c.push_back(Button("SavPrtDelRec", "Save && &Print", 9972, 5, true));
    // Both scroll bars start hidden, with a maximum of 100 and steps of 12 and 72.
    for (const auto& [name, kind, tabIndex, spoken] :
         {std::tuple{"VScroll1", ControlKind::ScrollBarV, 6, "Scroll the form up and down"},
          std::tuple{"HScroll1", ControlKind::ScrollBarH, 7, "Scroll the form left and right"}}) {
        c.push_back({.kind = kind,
                     .name = name,
                     .tabIndex = tabIndex,
                     .visible = false,
                     .accessibleName = spoken,
                     .max = 100,
                     .smallChange = 12,
                     .largeChange = 72});
    }
    // A 30-high grey line across the full width at 615, lying between the buttons' bottom at 555
    // and the viewer's top at 675.
    c.push_back({.kind = ControlKind::Line,
                 .name = "L1",
                 .left = 0,
                 .top = 615,
                 .width = 12600,
                 .height = 30,
                 .tabStop = false,
                 .foreColor = 0x00808080});
    // 675 plus the 8325 height ends the viewer at 9000, the window's design height.
    c.push_back({.kind = ControlKind::Viewer,
                 .name = "Vexli1",
                 .left = 0,
                 .top = kViewerTop,
                 .width = 12600,
                 .height = 8325,
                 .tabIndex = 71,
                 .backColor = os::kWhite,
                 .accessibleName = "Page of the form"});
    // One control for each row of the field table, in table order.
    for (int row = 0; row < fields::kFieldCount; ++row)
        c.push_back(FieldControl(fields::kFieldTable[row], row));
    // The wait before the recovery copy of the typing is written; it runs only after a change.
    c.push_back({.kind = ControlKind::Timer,
                 .name = std::string(data::Recovery::kTimer),
                 .tabStop = false,
                 .interval = 0});
    design.menus = Menus();
    return design;
}

}  // namespace shell
