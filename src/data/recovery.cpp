/*
 * Keeps a recovery copy of unsaved form data and offers back copies left by runs that ended.
 * DataChanged starts or stops the window's timer; when it fires, WriteCopy creates a unique file
 * once, locks it, and rewrites it whole with the fields' shown values and the current file name in
 * the header. RemoveCopy deletes the copy and its lock file and forgets both, so the next write
 * starts a new file. OfferCopies lists the folder, passes over this run's copy and any copy whose
 * lock cannot be taken, and asks about each, newest first. Recover then loads the chosen copy
 * through DataCommands, and this run writes a copy of its own.
 */
#include "data/recovery.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/fil_file.h"
#include "fields/fil_key.h"
#include "runtime/dates.h"
#include "runtime/format.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace data {
namespace {

// Copies sit directly in this program folder under names starting with kPrefix; OfferCopies finds
// them with the pattern kPrefix*.fil.
constexpr std::string_view kFolder = "jobform7b";
constexpr std::string_view kPrefix = "recovery-";

// Reads every field's value back from its control (the mirrored getters do), so that the copy
// holds the value being typed too, which reaches its field object only when the field loses the
// focus.
void TakeShownValues(fields::FormFields& fields) {
    // The getters' results are thrown away; each is called only so that the control's current
    // value is pulled into its field object.
    for (const fields::FieldDef& field : fields::kFieldTable) {
        switch (field.kind) {
            case fields::FieldKind::Text: fields.Text(field.control).Text(); break;
            case fields::FieldKind::Combo: fields.Combo(field.control).Text(); break;
            case fields::FieldKind::Check: fields.Check(field.control).Value(); break;
        }
    }
}

}  // namespace

Recovery::Recovery(const os::Services& services, fields::FormSession& session, DataCommands& data,
                   DataHost& host)
    : services_(services), session_(session), data_(data), host_(host) {}

Recovery::~Recovery() = default;

void Recovery::AddHandlers(os::WindowHandlers& h) {
    h.controls[std::string(kTimer)].timer = [this](int) { tmrRecover_Timer(); };
}

int Recovery::IntervalMs() const {
    const std::string set = services_.system.Env().Get(kIntervalVariable);
    const std::optional<double> ms = runtime::ParseNumber(set);
    // A value that is no number, is below 1, or is above 360 times the default (3,600,000 ms)
    // falls back to kIntervalMs. For example, "2500" gives 2500 and "0" gives 10000; the cast
    // drops any fraction, so "2500.7" gives 2500.
    if (!ms || *ms < 1 || *ms > kIntervalMs * 360.0) return kIntervalMs;
    return static_cast<int>(*ms);
}

std::string Recovery::Folder() const { return services_.files.ProgramFolder(kFolder); }

void Recovery::DataChanged(bool changed) {
    // Before SetWindow, or in an inactive (print) run, a change neither starts the wait nor
    // removes the copy.
    if (!active_ || win_ == nullptr) return;
    auto& timer = win_->Get<os::Timer>(kTimer);
    // Zeroing the interval before setting it again restarts the wait from this change.
    timer.SetInterval(0);
    if (changed) {
        timer.SetInterval(IntervalMs());
    } else {
        RemoveCopy();
    }
}

void Recovery::tmrRecover_Timer() {
    // The timer is stopped before anything is written; only the next DataChanged(true) starts it
    // again.
    win_->Get<os::Timer>(kTimer).SetInterval(0);
    if (active_ && session_.DataChanged()) WriteCopy();
}

void Recovery::WriteCopy() {
    try {
        if (copyPath_.empty()) {
            // The first write creates the file and takes its lock without waiting. copyPath_ is
            // set only after both succeed, so a throw leaves the run with no copy, and the next
            // write tries again.
            const std::string path = services_.files.CreateUniqueFile(Folder(), kPrefix, ".fil");
            lock_ = std::make_unique<os::FileLock>(services_.files, path, os::FileLock::Wait::Not);
            copyPath_ = path;
        }
        TakeShownValues(session_.Fields());
        // Written with an empty sequence number and mailed false; the extra header key FilName
        // names the file being filled in, which Recover reads back.
        services_.files.WriteFile(copyPath_,
                                  FilText(host_.FilIdentityOf(), "", false, session_.Fields(),
                                          {"FilName=" + session_.FilName()}));
    } catch (const runtime::RuntimeError&) {
        // The copy is a second line of defence: the data is still on the screen to be saved.
    }
}

void Recovery::RemoveCopy() {
    if (copyPath_.empty()) return;
    // Relies on lock_ being set whenever copyPath_ is not empty; WriteCopy sets the two together.
    Remove(copyPath_, *lock_);
    lock_.reset();
    copyPath_.clear();
}

void Recovery::Remove(const std::string& path, const os::FileLock& lock) {
    // Each file's removal is skipped on its own failure, so a copy that cannot be deleted still
    // lets its lock file go. An empty lock-file name is passed over.
    for (const std::string& file : {path, lock.LockFile()}) {
        if (file.empty()) continue;
        runtime::SkipOnError([&] { services_.files.RemoveFile(file); });
    }
}

bool Recovery::OfferCopies() {
    struct Copy {
        std::string path;
        std::chrono::system_clock::time_point when;
    };
    std::vector<Copy> copies;
    // If the folder cannot be listed, the list stays empty; a file whose time cannot be read is
    // simply left out.
    runtime::SkipOnError([&] {
        const std::string folder = Folder() + "/";
        for (const std::string& name : services_.files.FindAll(
                 folder + std::string(kPrefix) + "*.fil", os::FindKind::Files)) {
            const std::string path = folder + name;
            // This run's own copy is never offered.
            if (path == copyPath_) continue;
            runtime::SkipOnError([&] {
                copies.push_back({path, services_.files.ModifiedTime(path)});
            });
        }
    });
    // Sorted by modification time, descending, so the newest copy is asked about first.
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.when > b.when; });
    for (const Copy& copy : copies) {
        // A copy whose lock is held belongs to a run that is still filling it in.
        const os::FileLock lock(services_.files, copy.path, os::FileLock::Wait::Not);
        // The lock object lives to the end of this pass, so it is still held while Remove deletes
        // the copy and its lock file.
        if (!lock.Held()) continue;
        const runtime::DateTime when = runtime::LocalDateTime(copy.when);
        const os::MsgAnswer answer =
            services_.dialogs.MsgBox({.text = "Recover the form you were filling in on " +
                                              runtime::FormatDate(when, "mmmm d, yyyy") + " at " +
                                              runtime::FormatDate(when, "h:nn am/pm") + "?",
                                      .icon = os::MsgIcon::Question,
                                      .buttons = os::MsgButtons::YesNo,
                                      .title = host_.FormName()});
        if (answer == os::MsgAnswer::Yes) {
            // A copy that fails to load is removed all the same, and the offer goes on to the next
            // older copy.
            const bool recovered = Recover(copy.path);
            Remove(copy.path, lock);
            if (recovered) return true;
        } else {
            Remove(copy.path, lock);
        }
    }
    return false;
}

bool Recovery::Recover(const std::string& path) {
    std::string original;
    try {
        // The FilName key is read before the load. A RuntimeError from either step shows the error
        // and returns false, and the session is left untouched.
        original = fields::FilFileIndex(services_, path).Key(kHeaderSection, "FilName", false);
        data_.GetFillInText(path);
    } catch (const runtime::RuntimeError& e) {
        services_.dialogs.MsgBox({.text = runtime::UnexpectedErrorText(e, "Recover"),
                                  .icon = os::MsgIcon::Critical,
                                  .title = host_.FormName()});
        return false;
    }
    // The data is the one being filled in, not yet saved to the file it was filled in for.
    session_.SetFilName(original == "NULL" ? "" : original);
    session_.MarkChanged();
    // Creates this run's own copy; OfferCopies removes the recovered one right after this returns.
    WriteCopy();  // this run's copy holds it from now on
    return true;
}

}  // namespace data
