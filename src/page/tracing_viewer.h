#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "os/file_system.h"
#include "os/log_file.h"
#include "page/viewer_control.h"

namespace page {

// A viewer control that passes every call on to the viewer it wraps and, while a trace is on,
// writes one line for each call into the trace file: the local time to the millisecond, the
// operation with its arguments, and what it answered (or the error it failed with), as in
//
//   2004-01-08 13:30:00.250 ShowPage(0, "c:\temp\x1a2b3c.tmp") -> 1
//   2004-01-08 13:30:00.251 Set(Mscale, 128)
//
// Texts are quoted, a double quote doubled and a control character written as <CR>, <LF>,
// <TAB> or <0x..>. Each line ends in CR LF and goes to the file whole as the call returns, so
// the file holds every call up to the moment something went wrong. The control's name, index
// and handle, which the window asks for its own bookkeeping, are not traced.
class TracingViewer : public ViewerControl {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `files` resolves the trace file's program path; `clock` gives the time of each line.
    TracingViewer(std::unique_ptr<ViewerControl> inner, const os::FileSystem& files,
                  Clock clock = &std::chrono::system_clock::now);
    ~TracingViewer() override;
    TracingViewer(const TracingViewer&) = delete;
    TracingViewer& operator=(const TracingViewer&) = delete;

    // The viewer every call goes to.
    ViewerControl& Inner() const { return *inner_; }
    // True while a trace file is open.
    bool Tracing() const { return log_.IsOpen(); }

    // State 1 starts a trace into `fileName` (a program path; a trace already running is stopped
    // first): the file is created readable by the user only, or opened to add to what it holds
    // (a file that is not the user's own, or not a plain file, is refused, and a symbolic link
    // is never followed). State 0 stops the trace. 1 when done, 0 when the file cannot be
    // opened or the state is neither. The call itself is the first and the last line.
    std::int16_t Trace(std::int16_t state, const std::string& fileName) override;

    const std::string& Name() const override { return inner_->Name(); }
    int Index() const override { return inner_->Index(); }
    std::int32_t Handle() const override { return inner_->Handle(); }

    void SetAccessibleText(const std::string& name, const std::string& description) override;

    ViewerValue Get(ViewerProperty property) const override;
    void Set(ViewerProperty property, const ViewerValue& value) override;

    // The control's members (os/controls.h) and the viewer's operations (viewer_control.h), each
    // passed on and traced.
#define PAGE_TRACED_MEMBER(result, name, parameters, arguments) result name parameters override;
    OS_CONTROL_MEMBERS(PAGE_TRACED_MEMBER)
    OS_VISUAL_CONTROL_MEMBERS(PAGE_TRACED_MEMBER)
    PAGE_VIEWER_OPERATIONS(PAGE_TRACED_MEMBER)
#undef PAGE_TRACED_MEMBER

private:
    // Runs `call` and, while tracing, writes its line: `operation`, the `arguments` (a tuple) and
    // the answer.
    template <typename Call, typename Arguments>
    auto Traced(std::string_view operation, Call&& call, const Arguments& arguments) const
        -> decltype(call());
    void WriteLine(std::string_view entry) const;
    void Stop();

    std::unique_ptr<ViewerControl> inner_;
    const os::FileSystem& files_;
    Clock clock_;
    os::LogFile log_;
};

}  // namespace page
