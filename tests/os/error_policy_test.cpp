/*
 * RetryStep is run on a fake system with steps that fail a set number of times: a run-time error
 * brings another try, up to five in all, with a sleep of 100 recorded between tries, while a
 * std::out_of_range leaves RetryStep at once.
 */
#include "os/error_policy.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/fake_system.h"

namespace {

using os::RetryStep;

TEST(RetryStepTest, OnlyRunTimeErrorsAreTriedAgainAndAFaultGoesOnAtOnce) {
    struct Case {
        const char* what;
        int failures;    // how many tries fail before one succeeds
        bool fault;      // the failure is a defect (std::out_of_range), not a run-time error
        int tries;       // tries made
        bool succeeded;  // RetryStep's answer
    };
    const Case cases[] = {{"succeeds at once", 0, false, 1, true},
                          {"succeeds at the third try", 2, false, 3, true},
                          {"fails every time", 99, false, 5, false},
                          {"a fault", 99, true, 1, false}};
    for (const Case& c : cases) {
        testing_support::FakeSystem system;
        int tries = 0;
        // Each call counts a try and throws on its first `failures` calls, so with 2 failures the
        // third call returns: 3 tries, true.
        const auto step = [&] {
            if (++tries > c.failures) return;
            if (c.fault) throw std::out_of_range("index");
            throw runtime::RuntimeError(runtime::err::kDeviceIo);
        };
        if (c.fault) {
            EXPECT_THROW(RetryStep(system, step), std::out_of_range) << c.what;
        } else {
            EXPECT_EQ(RetryStep(system, step), c.succeeded) << c.what;
        }
        EXPECT_EQ(tries, c.tries) << c.what;
        // A sleep comes only between tries: 3 tries record {100, 100}, 5 record four, and a fault
        // after 1 try records none.
        EXPECT_EQ(system.sleeps, std::vector<int>(static_cast<std::size_t>(c.tries - 1), 100))
            << c.what;
    }
}

}  // namespace
