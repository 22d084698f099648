#include "platform/log.h"
#include "platform/media_file.h"
#include "platform/modules/film.h"
#include "platform/video.h"
#include "pipe_writer.h"
#include "platform/sound.h"
#include "temp_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// The children of this process not yet reaped.
int children() {
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "children");
        for (int pid; in >> pid;) ++n;
    }
    return n;
}

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}
}  // namespace

// A film the machine cannot decode leaves its window with a message (not a
// black window and not a hang), logged once, and the window can be closed.
TEST(FilmWindowTest, AFilmThatCannotBeDecodedShowsAMessage) {
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    platform_test::TempFolder folder;
    ResetLog();
    SetLogToStderr(false);
    const std::string film = folder.write("ruim.avi", std::string("RIFF\x10\0\0\0AVI LIST", 16));

    EnableFilmWindow(true);
    ASSERT_TRUE(ShowFilm(film));
    EXPECT_TRUE(waitFor([&] { return WasLogged("filme:" + film); }));
    EnableFilmWindow(false);
    EXPECT_FALSE(FilmWindowOpen());

    // A named pipe or a folder in a film's place is never opened (nothing
    // ever waits to read the pipe, which the writer below would let go), and
    // the window shown for one says it cannot be shown.
    const std::string pipe = folder.path() + "/cano.avi", pasta = folder.path() + "/pasta.avi";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(pasta);
    EnableFilmWindow(true);
    UseRecordingSoundBackend();
    platform_test::PipeWriter unblock({pipe}, std::chrono::milliseconds(3000));
    EXPECT_FALSE(PlayMedia(folder.path() + "\\cano.avi"));
    EXPECT_FALSE(PlayMedia(folder.path() + "\\pasta.avi"));
    EXPECT_FALSE(FilmWindowOpen());
    ASSERT_TRUE(ShowFilm(pipe));
    EXPECT_TRUE(WasLogged("filme:" + pipe));
    ASSERT_TRUE(ShowFilm(pasta));
    EXPECT_TRUE(WasLogged("filme:" + pasta));
    EnableFilmWindow(false);
    EXPECT_EQ(unblock.opens(), 0);
    ShutdownSound();
    QCoreApplication::processEvents();
    SetLogToStderr(true);
}

// A film plays to its end in a process of its own, started ahead and ended
// with the window (or when the page with the film is left): the program
// never loads the media back end.
TEST(FilmWindowTest, AFilmPlaysInAProcessThatEndsWithIt) {
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ResetLog();
    const std::string film = BROTALIA_PROGRAM_DIR "/drives/C/anima/broto.avi";
    EnableFilmWindow(true);
    PrepareFilms("");
    PrepareFilms("");
    EXPECT_TRUE(waitFor([] { return children() == 1; }));
    ReleaseFilms();
    EXPECT_TRUE(waitFor([] { return children() == 0; }));

    PrepareFilms("");
    ASSERT_TRUE(ShowFilm(film));
    ReleaseFilms();  // a film playing is not cut short
    EXPECT_TRUE(FilmWindowOpen());
    EXPECT_TRUE(waitFor([] { return !FilmWindowOpen(); }));
    EXPECT_FALSE(WasLogged("filme:" + film));
    EXPECT_TRUE(waitFor([] { return children() == 0; }));

    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    EXPECT_EQ(mapped.find("Multimedia"), std::string::npos);
    EnableFilmWindow(false);
}

// What the tests of the built film start from: the application, a fresh
// folder, the log emptied and kept off the terminal, and the film read whole.
struct BuiltFilm {
    int argc = 1;
    char name[16] = "platform_tests";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
    platform_test::TempFolder folder;
    std::string whole;
    BuiltFilm() {
        ResetLog();
        SetLogToStderr(false);
        std::ifstream in(BROTALIA_PROGRAM_DIR "/drives/C/anima/broto.avi", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~BuiltFilm() { SetLogToStderr(true); }
};

// A film that shows no picture says so whatever ends it: a cut file (its
// end before its first picture) in the film's window, and a film process
// that dies (here without a media back end it can load) in the program.
TEST(FilmWindowTest, AFilmWithoutAPictureSaysSoWhateverEndsIt) {
    BuiltFilm f;
    auto& folder = f.folder;
    const std::string& whole = f.whole;
    ASSERT_GT(whole.find("00db"), 0u);
    const std::string cut = folder.write("cortado.avi", whole.substr(0, whole.find("00db")));
    EnableFilmWindow(true);
    ASSERT_TRUE(ShowFilm(cut));
    EXPECT_TRUE(waitFor([&] { return WasLogged("filme:" + cut); }));
    EnableFilmWindow(false);

    const std::string film = folder.write("inteiro.avi", whole);
    qputenv("QT_MEDIA_BACKEND", "nenhum");
    EnableFilmWindow(true);
    ASSERT_TRUE(ShowFilm(film));
    EXPECT_TRUE(waitFor([] { return WasLogged("filme:processo-terminou"); }));
    EXPECT_TRUE(FilmWindowOpen());
    qunsetenv("QT_MEDIA_BACKEND");
    EnableFilmWindow(false);
    EXPECT_TRUE(waitFor([] { return children() == 0; }));
}

// A film whose file was cut after its first pictures shows them and then
// says it could not be shown, as one cut before them does; a file that
// holds every picture but not the index after them plays to its end.
TEST(FilmWindowTest, AFilmCutShortOfItsLastPictureSaysSoAtItsEnd) {
    BuiltFilm f;
    auto& folder = f.folder;
    const std::string& whole = f.whole;
    const std::size_t index = whole.find("idx1");  // where the pictures end
    ASSERT_NE(index, std::string::npos);
    EnableFilmWindow(true);
    auto play = [&](const std::string& file, std::size_t bytes) {
        const std::string cut = folder.write(file, whole.substr(0, bytes));
        EXPECT_TRUE(ShowFilm(cut));
        EXPECT_TRUE(waitFor([&] { return WasLogged("filme:" + cut) || !FilmWindowOpen(); }));
        return WasLogged("filme:" + cut);  // written as the window shows the message
    };
    EXPECT_FALSE(play("sem_indice.avi", index));
    EXPECT_TRUE(play("falta_um_byte.avi", index - 1));
    EXPECT_TRUE(play("cortado.avi", 20000));
    EnableFilmWindow(false);
    EXPECT_TRUE(waitFor([] { return children() == 0; }));
}

// The check for a film cut short walks the chunks at the top of its RIFF
// container up to the list of pictures: a chunk of an odd length is
// followed by a byte of padding, which the walk steps over.
TEST(FilmFileTest, AChunkOfAnOddLengthBeforeThePicturesIsPadded) {
    platform_test::TempFolder folder;
    auto le32 = [](std::uint32_t n) {
        return std::string{char(n & 0xff), char(n >> 8 & 0xff), char(n >> 16 & 0xff), char(n >> 24 & 0xff)};
    };
    const std::string pictures = "00db" + le32(6) + "abcdef";
    const std::string body = "LIST" + le32(4) + "hdrl" + "JUNK" + le32(3) + std::string("xyz\0", 4) + "LIST" +
                             le32(4 + std::uint32_t(pictures.size())) + "movi" + pictures + "idx1" + le32(0);
    const std::string whole = "RIFF" + le32(4 + std::uint32_t(body.size())) + "AVI " + body;
    const std::size_t picturesEnd = whole.size() - 8;  // the index after them is not needed
    auto cutShort = [&](const std::string& name, std::size_t bytes) {
        const std::string path = folder.write(name, whole.substr(0, bytes));
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        const bool cut = EndsBeforeItsPictures(fd);
        ::close(fd);
        return cut;
    };
    EXPECT_FALSE(cutShort("inteiro.avi", whole.size()));
    EXPECT_FALSE(cutShort("sem_indice.avi", picturesEnd));
    EXPECT_TRUE(cutShort("falta_um_byte.avi", picturesEnd - 1));
    EXPECT_TRUE(cutShort("sem_imagens.avi", whole.find("movi") - 8));
}

namespace {
// Plays the built film, copied to a file of that name, in a film process
// whose player is paused behind the window's back as kStallsVariable says,
// to the window's end; whether the film said it could not be shown.
bool playStalled(BuiltFilm& f, const std::string& file, const char* stalls) {
    const std::string film = f.folder.write(file, f.whole);
    qputenv(film_window::kStallsVariable, stalls);
    EnableFilmWindow(true);
    EXPECT_TRUE(ShowFilm(film));  // its process takes the variable as it starts
    qunsetenv(film_window::kStallsVariable);
    EXPECT_TRUE(waitFor([] { return !FilmWindowOpen(); }));
    EXPECT_TRUE(WasLogged("filme-parado:" + film));
    EXPECT_TRUE(waitFor([] { return children() == 0; }));
    EnableFilmWindow(false);
    return WasLogged("filme:" + film);  // written as the window shows the message
}
}  // namespace

// A film whose pictures stop with neither its end nor an error (here its
// player paused behind the window's back, as a stalled back end leaves it)
// is woken once and goes on to its end; when its pictures stop again, it
// ends saying it could not be shown: the window closes and its process ends.
TEST(FilmWindowTest, AFilmWhosePicturesStopIsWokenAndThenGivenUp) {
    BuiltFilm f;
    EXPECT_FALSE(playStalled(f, "uma_vez.avi", "2,1"));
    EXPECT_TRUE(playStalled(f, "duas_vezes.avi", "2,2"));
}

// So is one that stalls before its first picture.
TEST(FilmWindowTest, AFilmWhoseFirstPictureDoesNotComeIsWokenAndThenGivenUp) {
    BuiltFilm f;
    EXPECT_FALSE(playStalled(f, "ao_comecar.avi", "0,1"));
    EXPECT_TRUE(playStalled(f, "sem_imagem.avi", "0,2"));
}
