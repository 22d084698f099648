// The game's program played as a player plays it, on an X display of its own
// (a private Xvfb, its screen read from the file Xvfb keeps it in, keys and
// clicks sent by xdotool): the drive answered, an order given in the market,
// and the run ended by its display going away or by a logout's signal; and a
// second start on the same account.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "execucao.h"

namespace {

bool tem(const char* comando) { return std::system((std::string("command -v ") + comando + " >/dev/null").c_str()) == 0; }

using Cor = std::array<int, 3>;

bool parecida(const Cor& a, const Cor& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 12) return false;
    return true;
}

// A picture of the screen: the XWD image Xvfb keeps, 32 bits a pixel in
// the server's byte order.
struct Imagem {
    std::string q;
    std::uint32_t campo(int i) const {
        const auto* b = reinterpret_cast<const unsigned char*>(q.data()) + 4 * i;
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    }
    Cor cor(int x, int y) const {
        if (q.size() < 100) return {-1, -1, -1};
        const std::size_t pos = campo(0) + campo(19) * 12 + std::size_t(y) * campo(12) + std::size_t(x) * 4;
        if (pos + 4 > q.size()) return {-1, -1, -1};
        const auto* p = reinterpret_cast<const unsigned char*>(q.data()) + pos;
        const std::uint32_t v = campo(7) == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24)
                                              : (std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
        return {int(v >> 16 & 0xff), int(v >> 8 & 0xff), int(v & 0xff)};
    }
    bool mostra(int x, int y, const Cor& c) const { return parecida(cor(x, y), c); }
};

// A private X server, 800 x 600 (the screens' own size, drawn one to one),
// on a display number it picks itself; its screen is kept in a file. Servers
// started at once could pick the same number: the tests start theirs one at
// a time, each taken once a client reaches it. The turn is a lock on /tmp
// itself, where the servers take their numbers (their lock files and
// sockets), shared by every account's tests and leaving no file behind.
class Tela {
public:
    explicit Tela(const fs::path& pasta) : quadro_(pasta / "Xvfb_screen0") {
        const int vez = ::open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (vez >= 0) ::flock(vez, LOCK_EX);
        for (int tentativa = 0; tentativa < 3 && numero_ < 0; ++tentativa) {
            int canal[2];
            if (::pipe(canal) != 0) break;
            pid_ = ::fork();
            if (pid_ == 0) {
                ::close(canal[0]);
                const int nada = ::open("/dev/null", O_WRONLY);
                ::dup2(nada, 1);
                ::dup2(nada, 2);
                const std::string fd = std::to_string(canal[1]);
                ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "800x600x24",
                         "-fbdir", pasta.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            ::close(canal[1]);
            // Xvfb writes the number and then its newline, and ends if the
            // newline finds the pipe closed: it is read to the newline.
            std::string numero;
            char c = 0;
            for (;;) {
                const ssize_t r = ::read(canal[0], &c, 1);
                if (r < 0 && errno == EINTR) continue;
                if (r != 1 || c == '\n' || numero.size() >= 16) break;
                numero += c;
            }
            ::close(canal[0]);
            if (c == '\n' && !numero.empty()) numero_ = std::atoi(numero.c_str());
            if (numero_ < 0 || std::system(("DISPLAY=" + display() + " xdotool getmouselocation >/dev/null 2>&1").c_str()) != 0) {
                numero_ = -1;
                encerra();
            }
        }
        if (vez >= 0) ::close(vez);
    }
    ~Tela() { encerra(); }
    bool aberta() const { return numero_ >= 0; }
    std::string display() const { return ":" + std::to_string(numero_); }
    // Ended as a session's end ends it (its clients' connections break).
    void encerra() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // xdotool's commands on this display ("key Return", "mousemove 10 20 click 1").
    void comanda(const std::string& acoes) const {
        ASSERT_EQ(std::system(("DISPLAY=" + display() + " xdotool " + acoes).c_str()), 0) << acoes;
    }
    // What the screen shows now.
    Imagem imagem() const { return Imagem{le(quadro_)}; }

private:
    fs::path quadro_;
    pid_t pid_ = -1;
    int numero_ = -1;
};

// The game installed for every account of the machine: its program folder
// is the build's (linked, its databases and what a run wrote there left
// out), and what it writes goes to the account's data folder.
struct Jogo {
    PastaNova pasta, dados_novos;
    const fs::path programa = pasta.caminho / "brotalia";
    const fs::path& dados = dados_novos.caminho;
    const fs::path horta = dados / "brotalia" / "hortas00.mdb";
    Jogo() {
        const fs::path feito = fs::path(BROTALIA_EXE).parent_path();
        for (const auto& e : fs::directory_iterator(feito)) {
            const std::string nome = e.path().filename().string();
            if (nome == "brotalia" || nome.find(".mdb") != std::string::npos || nome.find(".lock") != std::string::npos ||
                nome.find(".log") != std::string::npos ||
                nome.find(".pdf") != std::string::npos || nome == "install_manifest.txt")
                continue;
            fs::create_symlink(e.path(), pasta.caminho / nome);
        }
        fs::copy_file(BROTALIA_EXE, programa);
        std::ofstream(pasta.caminho / "install_manifest.txt");
    }
    // Started on a display (an empty one: headless), its output into a file.
    pid_t inicia(const std::string& display, const fs::path& saida) const {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb", 1);
            ::setenv("DISPLAY", display.c_str(), 1);
            ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
            ::execl(programa.c_str(), "brotalia", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
};

// One value of a database file read by itself, as a copy: what its log
// holds is not in it. -1 when it cannot be read (a copy made in the middle
// of a write).
double valor(const fs::path& banco, const std::string& sql, bool so_o_arquivo) {
    const PastaNova copia;
    const fs::path lido = so_o_arquivo ? copia.caminho / "copia.mdb" : banco;
    if (so_o_arquivo) {
        std::error_code ec;
        fs::copy_file(banco, lido, ec);
        if (ec) return -1;
    }
    sqlite3* db = nullptr;
    double r = -1;
    if (sqlite3_open_v2(lido.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            r = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return r;
}

std::uintmax_t tamanho(const fs::path& arquivo) {
    std::error_code ec;
    const auto n = fs::file_size(arquivo, ec);
    return ec ? static_cast<std::uintmax_t>(-1) : n;
}

constexpr Cor kVerdeFundo{0, 64, 0}, kTitulo{0, 0, 128}, kVermelho{255, 0, 0};

// The market's picture is on the screen: the sky, the awning and the stall's
// wood where no plate lies.
bool mostra_feira(const Tela& tela) {
    static const QImage feira(QString::fromStdString(fs::path(BROTALIA_EXE).parent_path() / "FEIRA98f.jpg"));
    const Imagem agora = tela.imagem();
    for (auto [x, y] : {std::pair{400, 30}, {20, 110}, {700, 570}, {560, 200}}) {
        const QRgb p = feira.pixel(x, y);
        if (!agora.mostra(x, y, {qRed(p), qGreen(p), qBlue(p)})) return false;
    }
    return true;
}

// Played up to the market, with one lettuce and one tomato ordered; on the
// way, the week stored once the menu shows is written from the log into the
// garden's file at the quiet moment after it.
void joga_ate_o_pedido(const Jogo& jogo, const Tela& tela, const fs::path& saida) {
    // The drive question, over the green background, its database made.
    ASSERT_TRUE(espera([&] {
        const Imagem agora = tela.imagem();
        return agora.mostra(300, 204, kTitulo) && agora.mostra(5, 5, kVerdeFundo) &&
               tamanho(jogo.horta.string() + "-wal") == 0;
    })) << le(saida);
    const std::string semana = "SELECT data FROM semana";
    const double antes = valor(jogo.horta, semana, true);
    ASSERT_GT(antes, 0);
    // Enter takes the drive shown; pressed again while the question stays
    // (a key that came before the dialog took the keyboard).
    ASSERT_TRUE(espera([&] {
        if (!tela.imagem().mostra(300, 204, kTitulo)) return true;
        tela.comanda("key Return");
        return espera([&] { return !tela.imagem().mostra(300, 204, kTitulo); }, 3s);
    })) << le(saida);
    ASSERT_TRUE(espera([&] { return !tela.imagem().mostra(5, 5, kVerdeFundo); })) << le(saida);
    ASSERT_TRUE(espera([&] {
        return tamanho(jogo.horta.string() + "-wal") == 0 && valor(jogo.horta, semana, true) > antes;
    })) << "a semana não foi escrita do registro no arquivo da horta\n" << le(saida);

    // The market's basket on the menu, then a lettuce and a tomato, each
    // plate's count shown under it.
    tela.comanda("mousemove 240 238 click 1 mousemove 790 590");
    ASSERT_TRUE(espera([&] { return mostra_feira(tela); })) << le(saida);
    // A press soon after the press that changed the screen would be taken
    // as the rest of a double click.
    std::this_thread::sleep_for(1s);
    tela.comanda("mousemove 108 506 click 1 mousemove 790 590");
    ASSERT_TRUE(espera([&] { return tela.imagem().mostra(78, 522, kVermelho); })) << le(saida);
    tela.comanda("mousemove 316 503 click 1 mousemove 790 590");
    ASSERT_TRUE(espera([&] { return tela.imagem().mostra(278, 520, kVermelho); })) << le(saida);
}

bool tem_tela() { return tem("Xvfb") && tem("xdotool"); }

// The display ends before the game (the X server killed, as when a session
// ends without a logout signal or the server crashes), or a logout's signal
// comes first: either way the order is saved and the run ends well.
TEST(Jogo, AnOrderIsSavedWhenTheDisplayGoesOrALogoutEndsTheGame) {
    if (!tem_tela()) GTEST_SKIP() << "sem Xvfb ou xdotool";
    for (const bool tela_primeiro : {true, false}) {
        SCOPED_TRACE(tela_primeiro ? "tela encerrada" : "SIGTERM");
        const Jogo jogo;
        const PastaNova quadro;
        Tela tela(quadro.caminho);
        ASSERT_TRUE(tela.aberta());
        const fs::path saida = jogo.dados / "saida.txt";
        Execucao e{jogo.inicia(tela.display(), saida)};
        joga_ate_o_pedido(jogo, tela, saida);
        if (HasFatalFailure()) return;
        if (tela_primeiro)
            tela.encerra();
        else
            ::kill(e.pid, SIGTERM);
        const int status = e.fim();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << le(saida);
        EXPECT_EQ(valor(jogo.horta, "SELECT seq FROM seq WHERE indice = 1", false), 1) << le(saida);
        EXPECT_EQ(valor(jogo.horta, "SELECT seq FROM seq WHERE indice = 14", false), 1) << le(saida);
    }
}

// Runs statements on a database file closed by every game; true when they ran.
bool executa(const fs::path& banco, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(banco.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The drive question is answered with Enter, pressed again while it stays.
void responde_unidade(const Tela& tela, const fs::path& saida) {
    ASSERT_TRUE(espera([&] {
        const Imagem agora = tela.imagem();
        return agora.mostra(300, 204, kTitulo) && agora.mostra(5, 5, kVerdeFundo);
    })) << le(saida);
    ASSERT_TRUE(espera([&] {
        if (!tela.imagem().mostra(300, 204, kTitulo)) return true;
        tela.comanda("key Return");
        return espera([&] { return !tela.imagem().mostra(300, 204, kTitulo); }, 3s);
    })) << le(saida);
}

// The new week's notice: its title bar, higher and wider than the drive
// question's.
bool mostra_nova_semana(const Imagem& agora) { return agora.mostra(300, 177, kTitulo) && agora.mostra(650, 177, kTitulo); }

// The display gone while the new week's notice waits for the pupil: the
// garden aged by the weeks is stored with its new date, so the next start
// tells no weeks and ages nothing again (a tomato three weeks older, not six).
TEST(Jogo, TheDisplayGoneDuringTheNewWeeksNoticeStoresTheAgedGardenWithItsDate) {
    if (!tem_tela()) GTEST_SKIP() << "sem Xvfb ou xdotool";
    const Jogo jogo;
    {
        // A first start makes the garden's file; ended at the drive question,
        // it stores nothing more.
        Execucao primeiro{jogo.inicia("", jogo.dados / "0.txt")};
        ASSERT_TRUE(espera([&] { return tamanho(jogo.horta) > 0 && tamanho(jogo.horta.string() + "-wal") == 0; }))
            << le(jogo.dados / "0.txt");
        ::kill(primeiro.pid, SIGTERM);
        ASSERT_EQ(primeiro.fim(), 0) << le(jogo.dados / "0.txt");
    }
    // A tomato two weeks in bed 7, the last game three weeks ago.
    ASSERT_TRUE(executa(jogo.horta, "INSERT INTO st VALUES (7, 14, 2, 0, -1, -1);"
                                    "UPDATE semana SET data = data - 21;"));
    const std::string idade = "SELECT idade FROM st WHERE indice = 7", data = "SELECT data FROM semana";
    const double antes = valor(jogo.horta, data, false);
    for (const bool segunda : {false, true}) {
        SCOPED_TRACE(segunda ? "segunda partida" : "primeira partida");
        const double gravada = valor(jogo.horta, data, false);
        const PastaNova quadro;
        Tela tela(quadro.caminho);
        ASSERT_TRUE(tela.aberta());
        const fs::path saida = jogo.dados / (segunda ? "2.txt" : "1.txt");
        Execucao e{jogo.inicia(tela.display(), saida)};
        responde_unidade(tela, saida);
        if (HasFatalFailure()) return;
        if (!segunda) {
            ASSERT_TRUE(espera([&] { return mostra_nova_semana(tela.imagem()); })) << le(saida);
            tela.encerra();
            const int status = e.fim();
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << le(saida);
            EXPECT_EQ(valor(jogo.horta, idade, false), 5) << le(saida);
            EXPECT_GT(valor(jogo.horta, data, false), antes + 20) << le(saida);
            continue;
        }
        // The menu comes, not the notice; then the week is stored again.
        bool aviso = false;
        ASSERT_TRUE(espera([&] {
            const Imagem agora = tela.imagem();
            aviso = mostra_nova_semana(agora);
            return aviso || !agora.mostra(5, 5, kVerdeFundo);
        })) << le(saida);
        ASSERT_FALSE(aviso) << "a segunda partida contou as semanas de novo";
        ASSERT_TRUE(espera([&] {
            return tamanho(jogo.horta.string() + "-wal") == 0 && valor(jogo.horta, data, true) > gravada;
        })) << le(saida);
        ::kill(e.pid, SIGTERM);
        EXPECT_EQ(e.fim(), 0) << le(saida);
        EXPECT_EQ(valor(jogo.horta, idade, false), 5) << le(saida);
    }
}

// A second start on an account already playing says so in the game's own
// dialog, on its screen; the run ends once the player closes it.
TEST(Jogo, ASecondStartShowsTheAlreadyOpenDialogAndEndsWhenItIsClosed) {
    if (!tem_tela()) GTEST_SKIP() << "sem Xvfb ou xdotool";
    const Jogo jogo;
    Execucao primeiro{jogo.inicia("", jogo.dados / "1.txt")};
    ASSERT_TRUE(espera([&] { return tamanho(jogo.horta.string() + "-wal") == 0; })) << le(jogo.dados / "1.txt");

    const PastaNova quadro;
    Tela tela(quadro.caminho);
    ASSERT_TRUE(tela.aberta());
    const fs::path saida = jogo.dados / "2.txt";
    Execucao segundo{jogo.inicia(tela.display(), saida)};
    // A dialog in the middle of an empty screen: its title bar across, its
    // white face under it.
    int titulo = -1;
    EXPECT_TRUE(espera([&] {
        const Imagem agora = tela.imagem();
        for (int y = 100; y < 300 && titulo < 0; ++y)
            if (agora.mostra(200, y, kTitulo) && agora.mostra(600, y, kTitulo) &&
                agora.mostra(200, y + 40, {255, 255, 255}))
                titulo = y;
        return titulo >= 0 && agora.mostra(5, 5, {0, 0, 0});
    })) << le(saida);
    if (titulo < 0) return;
    EXPECT_NE(le(saida).find("O Brotalia já está aberto nesta conta."), std::string::npos) << le(saida);
    EXPECT_TRUE(espera([&] {
        if (!tela.imagem().mostra(200, titulo, kTitulo)) return true;
        tela.comanda("key Return");
        return espera([&] { return !tela.imagem().mostra(200, titulo, kTitulo); }, 3s);
    }));
    const int status = segundo.fim();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << le(saida);
}

}  // namespace
