/*
 * Derives each member's default and name from the PAGE_VIEWER_PROPERTIES list, and fills
 * ViewerValues from those defaults. Number and Text read a member leniently, giving 0 or the empty
 * text when the stored type does not fit.
 */
#include "page/viewer_control.h"

namespace page {

ViewerValue DefaultViewerValue(ViewerProperty property) {
    // The table is built once, in list order, which is also the enumerators' order, so an
    // enumerator's value indexes its default; type() gives "", 0 or false.
    static const ViewerValue defaults[] = {
#define PAGE_VIEWER_DEFAULT(name, type) ViewerValue(type()),
        PAGE_VIEWER_PROPERTIES(PAGE_VIEWER_DEFAULT)
#undef PAGE_VIEWER_DEFAULT
    };
    return defaults[static_cast<std::size_t>(property)];
}

const char* ViewerPropertyName(ViewerProperty property) {
    switch (property) {
#define PAGE_VIEWER_NAME(name, type) \
    case ViewerProperty::name: return #name;
        PAGE_VIEWER_PROPERTIES(PAGE_VIEWER_NAME)
#undef PAGE_VIEWER_NAME
    }
    // Reached only by a value outside the listed enumerators.
    return "?";
}

ViewerValues::ViewerValues() {
    for (const ViewerProperty property : kViewerProperties)
        Set(property, DefaultViewerValue(property));
}

std::int32_t ViewerValues::Number(ViewerProperty property) const {
    const ViewerValue& value = Get(property);
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
    return 0;
}

std::string ViewerValues::Text(ViewerProperty property) const {
    const auto* text = std::get_if<std::string>(&Get(property));
    return text != nullptr ? *text : std::string();
}

}  // namespace page
