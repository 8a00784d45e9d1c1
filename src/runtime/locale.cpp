/*
 * Builds the United States locale once, as a function-local static, and returns a reference that
 * stays valid for the rest of the program.
 */
#include "runtime/locale.h"

namespace runtime {

const Locale& Locale::UnitedStates() {
    static const Locale locale{
        {"January", "February", "March", "April", "May", "June", "July", "August", "September",
         "October", "November", "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        "$",
        '.',
        ',',
        DateOrder::MonthDayYear,
        '/',
        ':',
    };
    return locale;
}

}  // namespace runtime
