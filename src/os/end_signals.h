#pragma once

// The signals that ask a run to end (SIGTERM, SIGINT, SIGHUP). Their handler does no more than
// write the signal's number into a pipe, which the event loop watches: between two events the
// run removes its temporary files and ends by the signal (EndBy). A second such signal before the
// first is taken ends the run at once.
namespace os::end_signals {

// Installs the handlers (once); the pipe's end to watch for reading, -1 when no pipe could be
// made (the signals then keep their default action).
int Install();

// The signal the pipe holds, taken out of it; 0 for none.
int Take();

// Ends the process by `signal` at once, as it would have ended without the handler, so that
// whoever started it sees how it ended; for after the run has cleaned up.
[[noreturn]] void EndBy(int signal);

}  // namespace os::end_signals
