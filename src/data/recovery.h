#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/data_commands.h"
#include "fields/form_session.h"
#include "os/file_system.h"
#include "os/services.h"
#include "os/window.h"

namespace data {

// The recovery copy of the form: while its data has changes that are not saved, a window run
// writes a copy of it (a data file with the current file's name in its header key FilName and no
// sequence number) a while after the last change not yet copied, atomically, readable by the user
// only, into the program's folder under TARSEL_ROOT ("jobform7b/recovery-XXXXXX.fil"). The run
// holds a lock on its copy while it lives. The copy goes when the data is saved, loaded or
// cleared, and at Exit; an end by a signal or a crash keeps it, and the next window start offers
// it back. A print run never writes, offers or removes a copy.
class Recovery {
public:
    // The wait after the last change before the copy is written, in milliseconds; the
    // environment variable JOBFORM7B_RECOVERY_MS, a whole number from 1 on, sets another.
    static constexpr int kIntervalMs = 10000;
    static constexpr std::string_view kIntervalVariable = "JOBFORM7B_RECOVERY_MS";
    // The name of the window's timer control.
    static constexpr std::string_view kTimer = "tmrRecover";

    Recovery(const os::Services& services, fields::FormSession& session, DataCommands& data,
             DataHost& host);
    ~Recovery();
    Recovery(const Recovery&) = delete;
    Recovery& operator=(const Recovery&) = delete;

    // Registers the handler of the window's timer kTimer.
    void AddHandlers(os::WindowHandlers& handlers);
    // The window whose timer counts the wait; set once it is loaded.
    void SetWindow(os::Window& window) { win_ = &window; }
    // On in a window run (copies are written and offered), off in a print run; off at first.
    void SetActive(bool active) { active_ = active; }

    // DataChanged became `changed`: a change starts the wait anew; data that is as saved,
    // loaded or cleared needs no copy, which goes.
    void DataChanged(bool changed);
    // The wait is over: the copy is written when the data still has changes not saved.
    void tmrRecover_Timer();
    // Writes this run's copy now; a copy that cannot be written is passed over (the data is
    // still on the screen).
    void WriteCopy();
    // Removes this run's copy and lets go of its lock.
    void RemoveCopy();
    // Offers the copies of the runs that have ended (their lock free), newest first: "Recover
    // the form you were filling in on <date> at <time>?". Yes loads that copy, marked changed,
    // with the name of the file it was filled in for kept for Save, and stops; No removes it
    // and goes on to the next. True when a copy was loaded.
    bool OfferCopies();

    // This run's copy, a host path; empty while it has none.
    const std::string& CopyPath() const { return copyPath_; }

private:
    int IntervalMs() const;
    std::string Folder() const;
    // Recovers the copy at `path`, which the run holds the lock `lock` of; true when loaded.
    bool Recover(const std::string& path);
    // Removes a copy and its lock file, whose lock the run holds.
    void Remove(const std::string& path, const os::FileLock& lock);

    const os::Services& services_;
    fields::FormSession& session_;
    DataCommands& data_;
    DataHost& host_;
    os::Window* win_ = nullptr;
    bool active_ = false;
    std::string copyPath_;
    std::unique_ptr<os::FileLock> lock_;  // held while the run has a copy
};

}  // namespace data
