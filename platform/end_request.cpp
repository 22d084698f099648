#include "platform/end_request.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <cstdio>

#include "platform/wait.h"

namespace platform {
namespace {

int g_pipe[2] = {-1, -1};
QtMessageHandler g_previousHandler = nullptr;
bool g_done = false;

std::function<void()>& pedido() {
    static std::function<void()> f;
    return f;
}

void onSignal(int) {
    const int saved = errno;
    const char c = 1;
    (void)!::write(g_pipe[1], &c, 1);
    errno = saved;
}

void run() {
    if (g_done || !pedido()) return;
    if (InModalWait()) {
        // The waiting code finishes first (a print, at most its limit).
        QTimer::singleShot(20, QCoreApplication::instance(), [] { run(); });
        return;
    }
    g_done = true;
    pedido()();
}

// The display is gone: the platform plugin ends the process as soon as its
// message returns, so the request runs now, even inside a modal wait (the
// waiting code never gets to finish), and the process ends here with the
// request's work done. A second loss reported while the request runs (it
// closed the windows) runs nothing more: Qt gives a warning said inside this
// handler straight to the standard error, and the plugin then ends the
// process itself; what the request does before touching the display is done
// by then. One said elsewhere ends the process at once.
void displayLost() {
    static bool lost = false;
    if (!lost) {
        lost = true;
        if (!g_done && pedido()) {
            g_done = true;
            pedido()();
        }
    }
    std::fflush(nullptr);
    ::_exit(0);
}

// Qt 6's format strings, of which the plugin fills in the end: the X11
// plugin says "The X11 connection broke: %s (code %d)" when the connection
// has an error, "The X11 connection broke (error %d). Did the X11 server
// die?" when it finds it closed; the Wayland plugin says the first below on
// a broken pipe or a reset connection, the second with strerror's text for
// any other error.
constexpr DisplayLossMessage kDisplayLoss[] = {
    {"libQt6XcbQpa.so.6", "The X11 connection broke: "},
    {"libQt6XcbQpa.so.6", "The X11 connection broke (error "},
    {"libQt6WaylandClient.so.6", "The Wayland connection broke. Did the Wayland compositor die?"},
    {"libQt6WaylandClient.so.6", "The Wayland connection experienced a fatal error: "},
};

bool isDisplayLoss(QtMsgType type, const QString& msg) {
    if (type == QtDebugMsg || type == QtInfoMsg) return false;
    bool loss = false;
    for (const DisplayLossMessage& m : kDisplayLoss) loss = loss || msg.startsWith(QLatin1String(m.beginning));
    if (!loss) return false;
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
    if (g_previousHandler)
        g_previousHandler(type, context, msg);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
    if (isDisplayLoss(type, msg)) displayLost();
}

}  // namespace

std::span<const DisplayLossMessage> DisplayLossMessages() { return kDisplayLoss; }

void OnEndRequest(std::function<void()> request) {
    pedido() = std::move(request);
    QCoreApplication* app = QCoreApplication::instance();
    if (g_pipe[0] >= 0 || !app || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_previousHandler = qInstallMessageHandler(onMessage);
    auto* aviso = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, app);
    QObject::connect(aviso, &QSocketNotifier::activated, app, [] {
        char buf[64];
        while (::read(g_pipe[0], buf, sizeof buf) > 0) {
        }
        run();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
        QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { run(); },
                         Qt::DirectConnection);
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { run(); }, Qt::DirectConnection);
}

}  // namespace platform
