#include "page/viewer_control.h"

namespace page {

ViewerValue DefaultViewerValue(ViewerProperty property) {
    switch (property) {
        case ViewerProperty::AddFileName:
        case ViewerProperty::AddFileObj:
        case ViewerProperty::ASCname:
        case ViewerProperty::FontSubs:
        case ViewerProperty::Mname:
        case ViewerProperty::MRGname: return std::string();
        case ViewerProperty::NoAuto: return false;
        default: return std::int32_t{0};
    }
}

const char* ViewerPropertyName(ViewerProperty property) {
    using P = ViewerProperty;
    switch (property) {
        case P::AddFileName: return "AddFileName";
        case P::AddFileObj: return "AddFileObj";
        case P::ASCname: return "ASCname";
        case P::Copies: return "Copies";
        case P::CornerX: return "CornerX";
        case P::CornerY: return "CornerY";
        case P::DMaxx: return "DMaxx";
        case P::DMaxy: return "DMaxy";
        case P::DMinx: return "DMinx";
        case P::DMiny: return "DMiny";
        case P::FlushLeft: return "FlushLeft";
        case P::FlushTop: return "FlushTop";
        case P::FontSubs: return "FontSubs";
        case P::FromPage: return "FromPage";
        case P::MDepth: return "MDepth";
        case P::MhDC: return "MhDC";
        case P::Mname: return "Mname";
        case P::Mprint: return "Mprint";
        case P::MRGname: return "MRGname";
        case P::Mscale: return "Mscale";
        case P::MWidth: return "MWidth";
        case P::NoAuto: return "NoAuto";
        case P::PageColor: return "PageColor";
        case P::ToPage: return "ToPage";
        case P::ViewHeight: return "ViewHeight";
        case P::ViewWidth: return "ViewWidth";
        case P::XAdjust: return "XAdjust";
        case P::Xoffset: return "Xoffset";
        case P::YAdjust: return "YAdjust";
        case P::Yoffset: return "Yoffset";
    }
    return "?";
}

}  // namespace page
