#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace os {

// The environment variables the program reads (TEMP, windir, TARSEL_ROOT, ...). A value
// object, so tests give the program exactly the variables they mean.
class Environment {
public:
    Environment() = default;
    explicit Environment(std::map<std::string, std::string, std::less<>> vars)
        : vars_(std::move(vars)) {}

    // A snapshot of the process environment.
    static Environment FromProcess();

    // The variable's value; the empty text when it is unset.
    std::string Get(std::string_view name) const;
    void Set(std::string name, std::string value) { vars_[std::move(name)] = std::move(value); }
    void Unset(std::string_view name);

private:
    std::map<std::string, std::string, std::less<>> vars_;
};

}  // namespace os
