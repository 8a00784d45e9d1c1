/*
 * Copies the process environment into a name-to-value map once, then answers lookups from it; the
 * map's transparent comparator lets Get and Unset search by string_view without building a key.
 */
#include "os/environment.h"

#include <unistd.h>

namespace os {

Environment Environment::FromProcess() {
    std::map<std::string, std::string, std::less<>> vars;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const auto eq = text.find('=');
        // An entry without '=' is skipped, and emplace keeps the first of two entries with the
        // same name.
        if (eq == std::string_view::npos) continue;
        vars.emplace(std::string(text.substr(0, eq)), std::string(text.substr(eq + 1)));
    }
    return Environment(std::move(vars));
}

std::string Environment::Get(std::string_view name) const {
    const auto it = vars_.find(name);
    return it == vars_.end() ? std::string() : it->second;
}

void Environment::Unset(std::string_view name) {
    const auto it = vars_.find(name);
    if (it != vars_.end()) vars_.erase(it);
}

}  // namespace os
