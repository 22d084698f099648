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
// closed the windows) ends the process at once: what the request does
// before touching the display is done by then.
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

bool isDisplayLoss(QtMsgType type, const QString& msg) {
    // Qt's X11 plugin: "The X11 connection broke (error 1). Did the X11
    // server die?"; its Wayland plugin: "The Wayland connection broke. Did
    // the Wayland compositor die?".
    if (type == QtDebugMsg || type == QtInfoMsg) return false;
    if (!msg.contains(QLatin1String(" connection broke"))) return false;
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
