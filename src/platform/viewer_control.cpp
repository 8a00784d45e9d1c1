/*
 * Gives each viewer property the value it reads as before anything sets it: an empty string for
 * the six name properties, false for NoAuto, and a 32-bit zero for any other.
 */
#include "platform/viewer_control.h"

namespace platform {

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

}  // namespace platform
