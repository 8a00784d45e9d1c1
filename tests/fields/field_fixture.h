#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fields/field_object.h"
#include "fields/form_fields.h"
#include "support/workspace.h"

namespace testing_support {

// Field objects over fake controls in a scratch workspace.
class FieldFixture : public ::testing::Test {
protected:
    TestPlatform p;
    fields::FormState form;
    fields::FieldContext context{p.services, form};
    std::vector<std::string> log;

    // A fake control of kind `kind` (`Fake` being the fake of that kind) logging into `log`.
    template <typename Fake>
    Fake Control(os::ControlKind kind, const char* name, int index = 0, bool dropDownList = false) {
        return Fake({.kind = kind, .name = name, .index = index, .dropDownList = dropDownList},
                    log);
    }

    // The field table's row of that field.
    static const fields::FieldDef& Row(std::string_view name) {
        return fields::kFieldTable.at(static_cast<std::size_t>(fields::FormFields::RowOf(name)));
    }

    // A data file in the current folder; returns its name.
    std::string DataFile(std::string_view content, const char* name = "data.fil") {
        Workspace::Write(p.workspace.Cwd() / name, content);
        return name;
    }

    // The log entries that start with `prefix`, in order.
    std::vector<std::string> Logged(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& entry : log) {
            if (entry.starts_with(prefix)) found.push_back(entry);
        }
        return found;
    }
};

}  // namespace testing_support
