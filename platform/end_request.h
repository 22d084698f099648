#pragma once
// Ends asked for from outside the program: the signals a logout or a
// shutdown sends (SIGTERM, SIGHUP), a Ctrl-C in the terminal that started the
// game (SIGINT), the desktop session's request to save before it ends (Qt's
// commitDataRequest), or the application being quit by something other than
// the program. The signal handler only writes a byte into a pipe; the request
// itself runs on the user-interface thread from its event loop, between two
// events, never inside a modal wait (it waits for the wait to end).
//
// The display going first (the X server or the compositor ended, as when a
// session ends without a logout signal) is an end request too. The platform
// plugin then only says so in a warning of its own (DisplayLossMessages) and
// ends the process at once; the request runs right there, inside whatever
// was running (a modal wait too), since there is no later, and the process
// then ends with status 0 without the application's clean-up, which would
// need the display.

#include <functional>
#include <span>

namespace platform {

// A warning with which one of Qt's platform plugins says the display is
// gone, by how it begins (what follows is filled in by the plugin), and the
// library of Qt, in Qt's libraries folder, whose text it is. A warning of the
// user-interface thread that begins so is the display lost; one that only
// contains such words elsewhere is not.
struct DisplayLossMessage {
    const char* library;
    const char* beginning;
};
std::span<const DisplayLossMessage> DisplayLossMessages();

// Installs the handlers (once, with the application object alive); `request`
// runs at most once per run, at the first such request. When the display is
// lost, `request` must end its work without waiting for the player or for
// events: the process ends as it returns.
void OnEndRequest(std::function<void()> request);

}  // namespace platform
