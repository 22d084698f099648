#include "platform/db.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/report.h"
#include "temp_folder.h"
#include "tests/comum/outro_usuario.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace platform;
using platform_test::TempFolder;

namespace {
// While set, the access list of a PDF cannot be read, as on a file system
// that gives an error for it: such a file counts as open to others.
std::atomic<bool> g_listaIlegivel{false};
}  // namespace

extern "C" ssize_t lgetxattr(const char* path, const char* name, void* value, size_t size) noexcept {
    if (g_listaIlegivel && std::string_view(path).ends_with(".pdf")) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_lgetxattr, path, name, value, size);
}

namespace {

// A report of the given layout and database printed to its PDF only, with
// an application of its own (the PDF is drawn with Qt Gui).
ReportResult imprime_pdf(const std::string& layout, const std::string& banco) {
    int argc = 1;
    char arg0[] = "t", *argv[] = {arg0, nullptr};
    QGuiApplication app(argc, argv);
    Report::SetPdfOnly(true);
    Report r;
    r.SetReportFileName(layout);
    r.SetDatabaseName(banco);
    return r.PrintReport();
}

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InvalidatePathCache();
        folder.write("drives/C/anima/az_alf.bmp");
        folder.write("drives/C/audio/Caipira/OI.wav");
        folder.write("drives/F/anima/planet01.bmp");
        folder.write("hortas00.mdb");
        folder.write("Blip.WAV");
    }
    TempFolder folder;
};

TEST_F(PathsTest, ResolvesGamePathsWithoutRegardToCase) {
    const std::string p = folder.path();
    struct Case {
        std::string game, real;
    } cases[] = {
        {"C:\\anima\\az_alf.bmp", p + "/drives/C/anima/az_alf.bmp"},
        {"C:\\anima\\AZ_ALF.bmp", p + "/drives/C/anima/az_alf.bmp"},
        {"c:\\ANIMA\\AZ_alf.BMP", p + "/drives/C/anima/az_alf.bmp"},
        {"\\anima\\az_alf.bmp", p + "/drives/C/anima/az_alf.bmp"},  // empty media root
        {"C:\\audio\\caipira\\oi.wav", p + "/drives/C/audio/Caipira/OI.wav"},
        {"F:\\anima\\PLANET01.bmp", p + "/drives/F/anima/planet01.bmp"},
        {p + "\\hortas00.mdb", p + "/hortas00.mdb"},
        {p + "\\HORTAS00.MDB", p + "/hortas00.mdb"},
        {p + "\\blip.wav", p + "/Blip.WAV"},
        {"C:/anima//az_alf.bmp", p + "/drives/C/anima/az_alf.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolvePath(c.game), c.real) << c.game;
}

TEST_F(PathsTest, MissingFilesAndOtherDrivesResolveEmpty) {
    for (std::string game : {"C:\\anima\\nada.bmp", "D:\\anima\\az_alf.bmp", "F:\\anima\\az_alf.bmp",
                             "A:\\anima\\az_alf.bmp", "Z:\\x.bmp", "", "\\anima\\az_alf.bmp\\x"})
        EXPECT_EQ(ResolvePath(game), "") << game;
    EXPECT_FALSE(FileExists("C:\\anima"));  // a folder is not a file
    EXPECT_TRUE(FileExists("\\ANIMA\\az_alf.bmp"));
}

TEST_F(PathsTest, WritePathKeepsExistingNameOrUsesTheGivenOne) {
    const std::string p = folder.path();
    EXPECT_EQ(ResolvePathForWrite(p + "\\HORTAS00.mdb"), p + "/hortas00.mdb");
    EXPECT_EQ(ResolvePathForWrite(p + "\\gm.mdb"), p + "/gm.mdb");
    EXPECT_EQ(ResolvePathForWrite("c:\\ANIMA\\novo.bmp"), p + "/drives/C/anima/novo.bmp");
    EXPECT_EQ(ResolvePathForWrite("C:\\naoexiste\\novo.bmp"), "");
}

TEST_F(PathsTest, AProgramFolderTheUserCannotWriteIsOverlaidByTheDataFolder) {
    const std::string p = folder.path();
    EXPECT_EQ(DataFolder(), p);  // a folder this run can write is its own data folder
    folder.write("hortas00.mdb-wal", "log");
    ::chmod(p.c_str(), 0755);
    TempFolder home;  // the user's home, where the data folder is made
    ::chmod(home.path().c_str(), 0755);
    SetProgramFolder(p);
    const auto before = comum::listagem(p);

    const int failed = comum::como_outro_usuario(home.path() + "/casa", [&] {
        int failed = 0;
        auto check = [&](const std::string& got, const std::string& expected) {
            if (got != expected) std::fprintf(stderr, "%d: \"%s\", not \"%s\"\n", ++failed, got.c_str(), expected.c_str());
        };
        const std::string data = home.path() + "/casa/" + std::filesystem::read_symlink("/proc/self/exe").filename().string();
        check(ResolvePath(p + "\\HORTAS00.MDB"), p + "/hortas00.mdb");  // read where it is until written
        check(ResolvePathForWrite(p + "\\HORTAS00.MDB"), data + "/hortas00.mdb");
        check(DataFolder(), data);
        check(platform_test::readAll(data + "/hortas00.mdb") + platform_test::readAll(data + "/hortas00.mdb-wal"), "xlog");
        check(ResolvePath(p + "\\hortas00.mdb"), data + "/hortas00.mdb");
        check(ResolvePathForWrite(p + "\\relatorio.pdf"), data + "/relatorio.pdf");
        check(ResolvePath(p + "\\blip.wav"), p + "/Blip.WAV");
        check(ResolvePath("\\anima\\az_alf.bmp"), p + "/drives/C/anima/az_alf.bmp");
        check(ResolvePathForWrite("C:\\anima\\novo.bmp"), p + "/drives/C/anima/novo.bmp");
        struct stat st;
        ::stat(data.c_str(), &st);
        check(std::to_string(st.st_mode & 0777), std::to_string(0700));
        // Where no data folder can be made, what is there is read where it is and
        // a write fails in the data folder, which its message names.
        ::setenv("XDG_DATA_HOME", "/proc/brotalia", 1);
        SetProgramFolder(p);
        check(ResolvePathForWrite(p + "\\gm.mdb"), "/proc/brotalia/" + data.substr(data.find_last_of('/') + 1) + "/gm.mdb");
        check(ResolvePath(p + "\\hortas00.mdb"), p + "/hortas00.mdb");
        return failed;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(comum::listagem(p), before);
}

// A program folder on a file system mounted read-only (in a mount namespace
// of the test's child alone) is overlaid by the data folder too.
TEST_F(PathsTest, AProgramFolderOnAReadOnlyMountIsOverlaidByTheDataFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "só o superusuário monta uma pasta só para leitura";
    const std::string p = folder.path();
    TempFolder home;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(p.c_str(), p.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, p.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(100);
        ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
        SetProgramFolder(p);
        const std::string data = home.path() + "/" + std::filesystem::read_symlink("/proc/self/exe").filename().string();
        ::_exit(DataFolder() == data && ResolvePathForWrite(p + "\\relatorio.pdf") == data + "/relatorio.pdf" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "não foi possível montar uma pasta só para leitura aqui";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Data folders a pupil may be given, each made as the pupil makes its own
// (the test's account, or "nobody" under root) and judged by that account:
// taken only where no other account can write in it, rename what lies on the
// way to it or lead the way through a link of its own.
class DataFolderTest : public PathsTest {
protected:
    const bool root = ::geteuid() == 0;
    const uid_t aluno = root ? comum::kNinguem : ::geteuid();
    const uid_t outro = aluno == 65533 ? 65532 : 65533;
    const std::string nome = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    TempFolder home;
    const std::string casa = home.path() + "/casa";
    struct Caso {
        std::string base;  // $XDG_DATA_HOME; the data folder is base/<nome>
        bool recusado;
    };
    std::vector<Caso> casos;

    // A folder below casa with this mode, the pupil's.
    std::string pasta(const std::string& rel, mode_t modo) {
        const std::string p = casa + "/" + rel;
        std::filesystem::create_directories(p);
        ::chmod(p.c_str(), modo);
        if (root) ::chown(p.c_str(), aluno, aluno);
        return p;
    }
    // A base with its data folder: the base with mode `modo`, the data folder with `dados`.
    std::string base(const std::string& rel, mode_t modo, mode_t dados = 0700) {
        pasta(rel + "/" + nome, dados);
        return pasta(rel, modo);
    }
    void julga() {
        folder.write(kInstallManifest);  // an installed copy: each account writes in its own data folder
        ::chmod(home.path().c_str(), 0755);
        SetProgramFolder(folder.path());
        const int falhas = comum::como_outro_usuario(casa, [&] {
            int falhas = 0;
            for (const Caso& c : casos) {
                ::setenv("XDG_DATA_HOME", c.base.c_str(), 1);
                SetProgramFolder(folder.path());
                const std::string recusa = DataFolderRefusal();
                if (recusa.empty() == c.recusado)
                    std::fprintf(stderr, "%s: %s\n", c.base.c_str(), recusa.empty() ? "aceita" : recusa.c_str());
                falhas += recusa.empty() == c.recusado;
            }
            return falhas;
        });
        EXPECT_EQ(falhas, 0);
    }
};

TEST_F(DataFolderTest, ModesOwnersAndLinksOnTheWay) {
    casos = {{base("propria", 0700), false},
             {base("aberta", 0777), true},             // anyone may rename the data folder away
             {base("como_tmp", 01777), false},         // each keeps their own names there
             {base("pegajosa", 0700, 01777), true}};   // but not in the data folder itself
    // The group that owns the data folder may write in it: another account's
    // group (root's under root; for an ordinary user, another group of theirs).
    gid_t grupos[64];
    const int n = root ? 0 : ::getgroups(64, grupos);
    const auto outro_grupo = std::find_if(grupos, grupos + n, [](gid_t g) { return g != ::getegid(); });
    if (root || outro_grupo != grupos + n) {
        const std::string b = base("do_grupo", 0700, 0770);
        ::chown((b + "/" + nome).c_str(), aluno, root ? 0 : *outro_grupo);
        casos.push_back({b, true});
    }
    // ~/.local/share a link of the pupil's into a folder anyone may write:
    // the way is checked where the link leads.
    const std::string alvo = base("aberta2", 0777);
    std::filesystem::create_directory_symlink(alvo, casa + "/via_link");
    if (root) ::lchown((casa + "/via_link").c_str(), aluno, aluno);
    casos.push_back({casa + "/via_link", true});
    // The pupil's own folder reached through another account's link.
    if (root) {
        const std::string propria = base("propria2", 0700);
        std::filesystem::create_directory_symlink(propria, casa + "/link_alheio");
        ::lchown((casa + "/link_alheio").c_str(), outro, outro);
        casos.push_back({casa + "/link_alheio", true});
    }
    julga();
}

TEST_F(DataFolderTest, AnAccessListLettingAnotherAccountWriteIsRefused) {
    const std::string u = "u:" + std::to_string(outro) + ":";
    auto acl = [&](const std::string& entrada, const std::string& p) {
        return std::system(("setfacl -m '" + entrada + "' '" + p + "' 2>/dev/null").c_str()) == 0;
    };
    const std::string nela = base("acl_nela", 0700), acima = base("acl_acima", 0700),
                      leitura = base("acl_leitura", 0700), mascarada = base("acl_mascarada", 0700),
                      grupo = base("acl_grupo", 0700), todos = base("acl_todos", 0700);
    if (!acl(u + "rwx", nela + "/" + nome)) GTEST_SKIP() << "setfacl ausente ou sem listas de acesso aqui";
    ASSERT_TRUE(acl(u + "rwx", acima) && acl(u + "rx", leitura + "/" + nome) && acl(u + "rwx", mascarada + "/" + nome));
    ::chmod((mascarada + "/" + nome).c_str(), 0700);  // the mask takes the write away
    // A class's group, and everyone, by an entry of the list.
    ASSERT_TRUE(acl("g:" + std::to_string(outro) + ":rwx", grupo + "/" + nome) &&
                acl(u + "rx,o::rwx", todos + "/" + nome));
    casos = {{nela, true}, {acima, true}, {leitura, false}, {mascarada, false}, {grupo, true}, {todos, true}};
    julga();
}

// The files of the data folder (the games, their logs, the reports) as the
// pupil opens them: the pupil's own that another account could read or
// write, by its mode or by its list, are made the pupil's alone before they
// are used; another account's are refused, named with the folder, and left
// as they are.
TEST_F(DataFolderTest, FilesOthersCouldReadOrWriteAreMadePrivateOrRefused) {
    const std::string d = base("arquivos", 0700) + "/" + nome;
    auto arquivo = [&](const std::string& n, mode_t modo, uid_t dono, const std::string& acl = {}) {
        const std::string p = d + "/" + n;
        std::ofstream(p) << "x";
        if (root) ::chown(p.c_str(), dono, dono);
        ::chmod(p.c_str(), modo);
        return acl.empty() || std::system(("setfacl -m '" + acl + "' '" + p + "' 2>/dev/null").c_str()) == 0;
    };
    if (!arquivo("usuario.pdf", 0600, aluno, "u:" + std::to_string(outro) + ":rw"))
        GTEST_SKIP() << "setfacl ausente ou sem listas de acesso aqui";
    arquivo("grupo.pdf", 0600, aluno, "g:" + std::to_string(outro) + ":r"), arquivo("aberto.pdf", 0666, aluno);
    // Another account's game, a database as the engine leaves it by default.
    sqlite3* alheio = nullptr;
    ::sqlite3_open((d + "/alheio.mdb").c_str(), &alheio);
    ::sqlite3_exec(alheio, "CREATE TABLE t (a)", nullptr, nullptr, nullptr);
    ::sqlite3_close(alheio);
    const std::string antes = platform_test::readAll(d + "/alheio.mdb");
    if (root) ::chown((d + "/alheio.mdb").c_str(), outro, outro), arquivo("alheio.pdf", 0644, outro);
    ::chmod((d + "/alheio.mdb").c_str(), 0666);
    folder.write("r.rpt", "pdf alheio.pdf\ntabela t\ncoluna 1 A | {a}\nfim\n"), folder.write(kInstallManifest);
    for (const std::string& p : {home.path(), folder.path()}) ::chmod(p.c_str(), 0755);
    SetProgramFolder(folder.path());
    const int falhas = comum::como_outro_usuario(casa, [&] {
        ::setenv("XDG_DATA_HOME", (casa + "/arquivos").c_str(), 1);
        SetProgramFolder(folder.path());
        int falhas = 0;
        auto confere = [&](bool ok, const std::string& o_que) {
            if (!ok) std::fprintf(stderr, "falhou: %s\n", o_que.c_str());
            falhas += !ok;
        };
        auto privado = [&](const std::string& n) {
            struct stat st {};
            char lista[64];
            return ::stat((d + "/" + n).c_str(), &st) == 0 && (st.st_mode & 0777) == 0600 &&
                   ::getxattr((d + "/" + n).c_str(), "system.posix_acl_access", lista, sizeof lista) < 0;
        };
        for (const char* n : {"usuario.pdf", "grupo.pdf", "aberto.pdf"})
            confere(DataFileRefusal(d + "/" + n).empty() && privado(n), n);
        // A game and its log, the pupil's: the opening makes both private.
        Workspace::Default().OpenDatabase(d + "/jogo.mdb")->Close();
        Workspace::Default().CloseAll();
        confere(privado("jogo.mdb"), "jogo.mdb novo");
        std::ofstream(d + "/jogo.mdb-wal") << "o log de uma corrida interrompida";
        for (const char* n : {"/jogo.mdb", "/jogo.mdb-wal"}) ::chmod((d + n).c_str(), 0666);
        {
            auto db = Workspace::Default().OpenDatabase(d + "/jogo.mdb");
            confere(privado("jogo.mdb") && privado("jogo.mdb-wal"), "jogo.mdb e o seu log");
            ::sqlite3_exec(db->handle(), "CREATE TABLE t (a)", nullptr, nullptr, nullptr);
        }
        if (!root) return falhas + !DataFolderRefusal().empty();
        const std::string recusa = "A pasta de dados do " + ApplicationDisplayName() + ", \"" + d + "\", não é só sua: o arquivo";
        try {
            Workspace::Default().OpenDatabase(d + "/alheio.mdb");
            confere(false, "alheio.mdb aberto");
        } catch (const DbError& e) {
            confere(std::string(e.what()).starts_with(recusa), e.what());
        }
        const ReportResult feito = imprime_pdf(folder.path() + "/r.rpt", d + "/jogo.mdb");
        confere(feito.status == ReportStatus::PdfNotWritable && feito.detail.starts_with(recusa), "relatório");
        confere(!DataFolderRefusal().empty(), "a pasta com arquivos alheios");
        return falhas;
    });
    EXPECT_EQ(falhas, 0);
    struct stat st {};
    if (root) {
        EXPECT_TRUE(::stat((d + "/alheio.mdb").c_str(), &st) == 0 && (st.st_mode & 0777) == 0666);
        EXPECT_EQ(platform_test::readAll(d + "/alheio.mdb"), antes);
    }
}

// A file made private is replaced, so that whoever opened it while it was
// open to everyone (a garden restored with "cp -p", at 0666) keeps only the
// old file: none of the later saves reach that descriptor, and what it
// writes reaches no file the game reads. A garden with rows still in its log
// (a run that was killed) keeps every row through the change, made private
// by the pass at the start or by its opening. The lock file another account
// could write is replaced too and still locks.
TEST_F(DataFolderTest, AFileMadePrivateIsReplacedAndEarlierDescriptorsMissLaterSaves) {
    const std::string d = base("trocados", 0700) + "/" + nome;
    folder.write(kInstallManifest);
    for (const std::string& p : {home.path(), folder.path()}) ::chmod(p.c_str(), 0755);
    SetProgramFolder(folder.path());
    auto joga = [&](const std::function<int()>& f) {
        return comum::como_outro_usuario(casa, [&] {
            ::setenv("XDG_DATA_HOME", (casa + "/trocados").c_str(), 1);
            SetProgramFolder(folder.path());
            return f();
        });
    };
    auto linhas = [](const std::string& horta) {
        sqlite3_stmt* q = nullptr;
        auto db = Workspace::Default().OpenDatabase(horta);
        ::sqlite3_prepare_v2(db->handle(), "SELECT count(*) FROM t", -1, &q, nullptr);
        const int n = ::sqlite3_step(q) == SQLITE_ROW ? ::sqlite3_column_int(q, 0) : -1;
        ::sqlite3_finalize(q);
        return n;
    };
    auto grava = [](const std::string& horta, const char* marca) {
        auto db = Workspace::Default().OpenDatabase(horta);
        const std::string sql = std::string("CREATE TABLE IF NOT EXISTS t (a); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                            "SELECT i + 1 FROM n WHERE i < 50) INSERT INTO t SELECT '") +
                                marca + "-' || i FROM n";
        return ::sqlite3_exec(db->handle(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    auto tudo = [](int fd) {
        std::string s(1 << 20, '\0');
        s.resize(static_cast<size_t>(std::max<ssize_t>(0, ::pread(fd, s.data(), s.size(), 0))));
        return s;
    };
    auto modo = [](const std::string& p) {
        struct stat st {};
        return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    const std::string trava = d + "/" + ApplicationName() + ".lock";
    std::ofstream(trava) << "1\n";
    if (root) ::chown(trava.c_str(), aluno, aluno);
    ::chmod(trava.c_str(), 0666);
    for (const bool aoIniciar : {true, false}) {
        SCOPED_TRACE(aoIniciar ? "ao iniciar" : "ao abrir");
        const std::string horta = d + (aoIniciar ? "/horta1.mdb" : "/horta2.mdb");
        // The pupil's garden, its last rows in the log as a killed run leaves them.
        ASSERT_EQ(joga([&] { return grava(horta, "antes") ? (::_exit(0), 0) : 1; }), 0);
        ASSERT_GT(std::filesystem::file_size(horta + "-wal"), 0u);
        struct stat antes {};
        ::stat(horta.c_str(), &antes);
        for (const std::string& p : {horta, horta + "-wal"}) ::chmod(p.c_str(), 0666);
        // Another account (another process of the pupil's as an ordinary
        // user) opened both while they were open to everyone, and holds them.
        int pronto[2], segue[2];
        ASSERT_EQ(::pipe(pronto) | ::pipe(segue), 0);
        const pid_t outro_processo = ::fork();
        if (outro_processo == 0) {
            // (Opened before it is that account: the data folder keeps it out now.)
            const int arquivo = ::open(horta.c_str(), O_RDWR), log = ::open((horta + "-wal").c_str(), O_RDWR);
            if (root && (::setgid(outro) != 0 || ::setuid(outro) != 0)) ::_exit(100);
            char b = arquivo >= 0 && log >= 0;
            if (::write(pronto[1], &b, 1) != 1 || ::read(segue[0], &b, 1) != 1 || !b) ::_exit(101);
            // The later save reaches neither descriptor...
            int r = 0;
            if (tudo(arquivo).find("depois-") != std::string::npos) r |= 1;
            if (tudo(log).find("depois-") != std::string::npos) r |= 2;
            if (tudo(log).find("antes-") == std::string::npos) r |= 4;
            // ...and what they write spoils nothing.
            for (int fd : {arquivo, log})
                if (::pwrite(fd, "01234567890123456789", 20, 0) != 20) r |= 8;
            ::_exit(r);
        }
        ::close(pronto[1]);
        ::close(segue[0]);
        char aberto = 0;
        ASSERT_EQ(::read(pronto[0], &aberto, 1), 1);
        ASSERT_TRUE(aberto);
        // The pupil plays on: made private, every row there, then a save
        // (left in the log again).
        EXPECT_EQ(joga([&] {
                      if (aoIniciar) {
                          const mode_t umask = ::umask(022);
                          FolderLock l(DataFolder());
                          if (l.Acquire() != FolderLock::Result::Acquired) return 1;
                          ::umask(umask);
                          MakeDataFilesPrivate();
                      }
                      if (linhas(horta) != 50) return 2;
                      if (modo(horta) != 0600 || modo(horta + "-wal") != 0600) return 3;
                      return grava(horta, "depois") ? (::_exit(0), 0) : 4;
                  }),
                  0)
            << "1: no lock, 2: rows lost, 3: not private, 4: not saved";
        char b = 1;
        EXPECT_EQ(::write(segue[1], &b, 1), 1);
        ::close(segue[1]);
        ::close(pronto[0]);
        int status = -1;
        ::waitpid(outro_processo, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << status << " (1, 2: the save reached them, 4: the old log lost, 8: not written)";
        struct stat depois {};
        ::stat(horta.c_str(), &depois);
        EXPECT_NE(depois.st_ino, antes.st_ino);
        EXPECT_EQ(joga([&] {
                      try {
                          return linhas(horta) == 100 ? 0 : 1;
                      } catch (const DbError& e) {
                          std::fprintf(stderr, "%s\n", e.what());
                          return 2;
                      }
                  }),
                  0);
    }
    EXPECT_EQ(modo(trava), 0600);
    for (const auto& e : std::filesystem::directory_iterator(d))
        EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
}

// A file this run has open (a connection that goes on writing) is made
// private in place, never replaced under it: every row stays. A link in the
// data folder to a file of the pupil's that others may read is refused, and
// neither the link nor that file is changed.
TEST_F(DataFolderTest, AFileThisRunHasOpenOrALinkIsNotReplaced) {
    const std::string d = base("abertos", 0700) + "/" + nome;
    folder.write(kInstallManifest);
    for (const std::string& p : {home.path(), folder.path()}) ::chmod(p.c_str(), 0755);
    SetProgramFolder(folder.path());
    const std::string fora = casa + "/trabalho.txt";
    EXPECT_EQ(comum::como_outro_usuario(casa, [&] {
                  ::setenv("XDG_DATA_HOME", (casa + "/abertos").c_str(), 1);
                  SetProgramFolder(folder.path());
                  const std::string horta = d + "/horta.mdb";
                  auto insere = [](Database& db) {
                      return ::sqlite3_exec(db.handle(), "CREATE TABLE IF NOT EXISTS t (a); INSERT INTO t VALUES (1)",
                                            nullptr, nullptr, nullptr) == SQLITE_OK;
                  };
                  struct stat antes {}, depois {};
                  {
                      auto db = Workspace::Default().OpenDatabase(horta);
                      if (!insere(*db)) return 1;
                      ::stat(horta.c_str(), &antes);
                      for (const char* s : {"", "-wal"}) ::chmod((horta + s).c_str(), 0666);
                      for (const char* s : {"", "-wal"})
                          if (!DataFileRefusal(horta + s).empty()) return 2;
                      ::stat(horta.c_str(), &depois);
                      if (depois.st_ino != antes.st_ino || (depois.st_mode & 0777) != 0600) return 3;
                      if (!insere(*db)) return 4;
                  }
                  Workspace::Default().CloseAll();
                  {
                      auto db = Workspace::Default().OpenDatabase(horta);
                      sqlite3_stmt* q = nullptr;
                      ::sqlite3_prepare_v2(db->handle(), "SELECT count(*) FROM t", -1, &q, nullptr);
                      const int n = ::sqlite3_step(q) == SQLITE_ROW ? ::sqlite3_column_int(q, 0) : -1;
                      ::sqlite3_finalize(q);
                      if (n != 2) return 5;
                  }
                  std::ofstream(fora) << "x";
                  ::chmod(fora.c_str(), 0666);
                  std::filesystem::create_symlink(fora, d + "/atalho.pdf");
                  if (DataFileRefusal(d + "/atalho.pdf").empty()) return 6;
                  struct stat st {};
                  if (::stat(fora.c_str(), &st) != 0 || (st.st_mode & 0777) != 0666 ||
                      !std::filesystem::is_symlink(d + "/atalho.pdf"))
                      return 7;
                  return 0;
              }),
              0)
        << "1, 4: not written, 2: refused, 3: replaced, 5: rows lost, 6: link accepted, 7: link or file changed";
}

// A report whose PDF, once written, cannot be made the pupil's alone (its
// access list cannot be read) is not left there: the file goes, and the
// report says it could not be written, and why.
TEST_F(DataFolderTest, AReportThatCannotBeMadePrivateIsRemovedAndSaidSo) {
    const std::string d = base("relatorios", 0700) + "/" + nome;
    folder.write(kInstallManifest);
    folder.write("r.rpt", "pdf ilegivel.pdf\ntabela t\ncoluna 1 A | {a}\nfim\n");
    for (const std::string& p : {home.path(), folder.path()}) ::chmod(p.c_str(), 0755);
    SetProgramFolder(folder.path());
    EXPECT_EQ(comum::como_outro_usuario(casa, [&] {
                  ::setenv("XDG_DATA_HOME", (casa + "/relatorios").c_str(), 1);
                  SetProgramFolder(folder.path());
                  ::sqlite3_exec(Workspace::Default().OpenDatabase(d + "/jogo.mdb")->handle(),
                                 "CREATE TABLE t (a); INSERT INTO t VALUES ('x')", nullptr, nullptr, nullptr);
                  g_listaIlegivel = true;
                  const ReportResult feito = imprime_pdf(folder.path() + "/r.rpt", d + "/jogo.mdb");
                  g_listaIlegivel = false;
                  const std::string recusa = "A pasta de dados do " + ApplicationDisplayName() + ", \"" + d +
                                             "\", não é só sua: outros usuários podem ler ou gravar o arquivo";
                  if (feito.status != ReportStatus::PdfNotWritable || !feito.detail.starts_with(recusa)) {
                      std::fprintf(stderr, "%d %s\n", static_cast<int>(feito.status), feito.detail.c_str());
                      return 1;
                  }
                  for (const auto& e : std::filesystem::directory_iterator(d))
                      if (e.path().string().find(".pdf") != std::string::npos) return 2;
                  return 0;
              }),
              0)
        << "1: another outcome, 2: the PDF or its copy was left";
}

TEST_F(PathsTest, CachedListingsAreInvalidated) {
    EXPECT_EQ(ResolvePath("C:\\anima\\NOVO.bmp"), "");  // lists the folder
    folder.write("drives/C/anima/novo.bmp");
    InvalidatePathCache();
    EXPECT_EQ(ResolvePath("C:\\anima\\NOVO.bmp"), folder.path() + "/drives/C/anima/novo.bmp");
}

TEST(LogTest, EachKeyIsLoggedOnce) {
    ResetLog();
    SetLogToStderr(false);
    EXPECT_TRUE(LogOnce("a", "primeira"));
    EXPECT_FALSE(LogOnce("a", "de novo"));
    EXPECT_TRUE(LogOnce("b", "outra"));
    EXPECT_TRUE(WasLogged("a"));
    ResetLog();
    EXPECT_FALSE(WasLogged("a"));
    EXPECT_TRUE(LogOnce("a", "após limpar"));
    SetLogToStderr(true);
}

}  // namespace
