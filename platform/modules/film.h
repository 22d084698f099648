#pragma once
// What the film window (a module, on Qt Multimedia) and the program share:
// the window's frame and the message shown when a film cannot be shown, also
// when the film module itself cannot be loaded.

#include <QCloseEvent>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace platform::film_window {

// The films are small (80 x 60 and the like): shown this many times larger.
constexpr int kZoom = 4;
constexpr int kMinWidth = 320, kMinHeight = 240;

// The message shown in the film window when the film cannot be shown.
inline const char* const kCannotShow = "Não foi possível mostrar o filme.";
// A film whose pictures do not come, with neither its end nor an error
// reported (the media back end waiting on itself), is woken once: when it
// shows no picture this long after it started, or no new one for this many
// of its frame intervals, never sooner than the floor (a picture late on a
// busy machine is not a stall). When the pictures stop again as long, it
// counts as failed.
constexpr int kFirstFrameMs = 4000;
constexpr int kStallFrames = 10;
constexpr int kStallFloorMs = 3000;
inline int StallBoundMs(double framesPerSecond) {
    if (!(framesPerSecond > 0.1)) return kStallFloorMs;  // unknown: the floor
    return std::max(kStallFloorMs, int(kStallFrames * 1000 / framesPerSecond));
}
// For the tests: "n,k" in this variable of the film process pauses the film
// window's player behind its back at the nth picture (0: as it starts) and
// then at the first picture after it is woken, k times in all: the back end
// waits, with no end and no error, as one that stalls.
inline const char* const kStallsVariable = "PLATFORM_FILM_STALLS";

// The window with the message closes itself after this long.
constexpr int kMessageMs = 4000;

// A small window over the game, centred on the screen, titled with the
// film's file name.
class FrameWindow : public QRasterWindow {
public:
    explicit FrameWindow(const QString& file) : file_(file) {
        setTitle(QFileInfo(file).fileName());
        setFlag(Qt::WindowStaysOnTopHint);
        resize(kMinWidth, kMinHeight);
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect area = s->availableGeometry();
            setPosition(area.center() - QPoint(kMinWidth / 2, kMinHeight / 2));
        }
    }

protected:
    void paintMessage(QPainter& p) {
        p.fillRect(QRect(QPoint(0, 0), size()), Qt::black);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPointSize(12);
        p.setFont(f);
        p.drawText(QRect(QPoint(0, 0), size()).adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap,
                   QString::fromUtf8(kCannotShow));
    }

    void closeAfter(int ms) {
        QTimer::singleShot(ms, this, [this] { close(); });
    }

    QString file_;
};

// The window of a film that cannot be shown at all: the message, for a moment.
class MessageWindow : public FrameWindow {
public:
    explicit MessageWindow(const QString& file) : FrameWindow(file) { closeAfter(kMessageMs); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintMessage(p);
    }

    void closeEvent(QCloseEvent* e) override {
        QRasterWindow::closeEvent(e);
        deleteLater();
    }
};

}  // namespace platform::film_window
