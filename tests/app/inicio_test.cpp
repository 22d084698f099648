// Starts of the game's program itself, each copy in a fresh program folder
// (the game's folder is the one its program lies in), and its installation:
// the install rules, the install and the uninstall, the check of the Debian
// package (the package itself is made by tests/pacote).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "execucao.h"

namespace {

// The files directly in a folder (not those of its sub-folders), each with
// its contents.
std::map<std::string, std::string> conteudo(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::directory_iterator(pasta))
        if (e.is_regular_file()) r[e.path().filename().string()] = le(e.path());
    return r;
}

// Everything under a folder, each entry with its mode, size and time of change.
std::map<std::string, std::string> arvore(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        r[e.path().string()] = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                               std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
    }
    return r;
}

// Starts the program headless, its output into saida; with a user, as that
// user; with `dados`, its data folders there.
pid_t inicia(const fs::path& programa, const fs::path& saida, uid_t usuario = 0, const fs::path& dados = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!dados.empty()) ::setenv("XDG_DATA_HOME", dados.c_str(), 1);
        if (usuario != 0 && (::setgid(usuario) != 0 || ::setuid(usuario) != 0)) ::_exit(126);
        ::execl(programa.c_str(), "brotalia", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Whether a run said that the game is already open, and what to do.
bool diz_ja_aberto(const fs::path& saida) {
    return le(saida).find("O Brotalia já está aberto nesta conta. Feche primeiro o jogo que está aberto") !=
           std::string::npos;
}

// The game copied alone into a fresh program folder, with a fresh folder
// beside it for what the runs write and say.
struct Instalacao {
    const PastaNova pasta_nova, saidas_novas;
    const fs::path& pasta = pasta_nova.caminho;
    const fs::path& saidas = saidas_novas.caminho;
    const fs::path programa = pasta / "brotalia";
    Instalacao() { fs::copy_file(BROTALIA_EXE, programa); }
};

TEST(Inicio, ASecondStartOnTheSameFolderSaysSoAndTouchesNothing) {
    const Instalacao inst;
    const fs::path &pasta = inst.pasta, &saidas = inst.saidas, &programa = inst.programa;
    // What a copy killed part-way left behind goes at the next start.
    std::ofstream(pasta / "hortas00.mdb.2026-12-09_20-05.bak.tmp") << "meia cópia";

    // The first run waits in the drive dialog, its database open, the tables
    // it made written from its log into the file and the log emptied.
    Execucao primeiro{inicia(programa, saidas / "1.txt")};
    ASSERT_TRUE(espera([&] {
        std::error_code ec;
        return fs::file_size(pasta / "hortas00.mdb-wal", ec) == 0 && fs::file_size(pasta / "hortas00.mdb", ec) > 4096 &&
               !ec;
    })) << le(saidas / "1.txt");
    EXPECT_FALSE(fs::exists(pasta / "hortas00.mdb.2026-12-09_20-05.bak.tmp"));
    const auto antes = conteudo(pasta);

    Execucao segundo{inicia(programa, saidas / "2.txt")};
    EXPECT_TRUE(espera([&] { return diz_ja_aberto(saidas / "2.txt"); }))
        << le(saidas / "2.txt");
    EXPECT_TRUE(conteudo(pasta) == antes);
    segundo.termina();

    // A run that ended without releasing the folder does not keep the next one out.
    primeiro.termina();
    Execucao terceiro{inicia(programa, saidas / "3.txt")};
    EXPECT_TRUE(espera([&] {
        return le(pasta / "brotalia.lock").rfind(std::to_string(terceiro.pid) + "\n", 0) == 0;
    })) << le(saidas / "3.txt");
    // Ended from outside before the game was read (a Ctrl-C in the terminal
    // that started it), it ends by itself; what it made is the user's alone.
    ::kill(terceiro.pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(terceiro.pid, &status, 0), terceiro.pid);
    terceiro.pid = 0;
    EXPECT_TRUE(WIFEXITED(status)) << le(saidas / "3.txt");
    for (const char* nome : {"hortas00.mdb", "brotalia.lock"})
        EXPECT_EQ(fs::status(pasta / nome).permissions(), fs::perms::owner_read | fs::perms::owner_write) << nome;
}

TEST(Inicio, EachAccountPlaysInItsOwnDataFolderWhenTheProgramFolderIsReadOnly) {
    if (::geteuid() != 0) GTEST_SKIP() << "só o superusuário inicia o jogo como outros usuários";
    // The program installed by the administrator, read-only for the players.
    const Instalacao inst;
    const fs::path &pasta = inst.pasta, &saidas = inst.saidas, &programa = inst.programa;
    fs::permissions(pasta, static_cast<fs::perms>(0755));
    fs::permissions(saidas, static_cast<fs::perms>(01777));  // as /tmp
    const auto instalado = conteudo(pasta);

    // Two accounts at once: neither keeps the other out, each has its own
    // garden and lock beside it.
    const uid_t contas[] = {65534, 65533};  // "nobody" and an account without a name
    std::vector<std::unique_ptr<Execucao>> execucoes;
    for (uid_t conta : contas) {
        const fs::path dados = saidas / std::to_string(conta);
        fs::create_directory(dados);
        ::chown(dados.c_str(), conta, conta);
        execucoes.push_back(
            std::make_unique<Execucao>(inicia(programa, saidas / (std::to_string(conta) + ".txt"), conta, dados)));
    }
    for (size_t i = 0; i < 2; ++i) {
        const fs::path jogo = saidas / std::to_string(contas[i]) / "brotalia";
        const std::string saida = (saidas / (std::to_string(contas[i]) + ".txt")).string();
        EXPECT_TRUE(espera([&] { return fs::exists(jogo / "hortas00.mdb-wal"); })) << le(saida);
        EXPECT_TRUE(espera([&] {
            return le(jogo / "brotalia.lock").rfind(std::to_string(execucoes[i]->pid) + "\n", 0) == 0;
        })) << le(saida);
    }
    // A second start by the same account is refused by that account's lock.
    const fs::path dados = saidas / std::to_string(contas[0]);
    Execucao segundo{inicia(programa, saidas / "2.txt", contas[0], dados)};
    EXPECT_TRUE(espera([&] { return diz_ja_aberto(saidas / "2.txt"); }))
        << le(saidas / "2.txt");
    segundo.termina();
    for (auto& e : execucoes) e->termina();

    EXPECT_TRUE(conteudo(pasta) == instalado);
    EXPECT_EQ(fs::status(pasta).permissions(), static_cast<fs::perms>(0755));
}

TEST(Inicio, AnInstalledCopyNeverWritesItsFolderAndKeepsOneDataFolderUnderAnyName) {
    // Installed into a fresh prefix by this account, which owns the program
    // folder and could write it.
    const PastaNova prefixo_novo, saidas_novas;
    const fs::path& prefixo = prefixo_novo.caminho;
    const fs::path& saidas = saidas_novas.caminho;
    // What the prefix held before: its own folders, as /usr/local has them,
    // and another program's icon.
    for (const char* d : {"bin", "lib", "share/icons/hicolor/48x48/apps", "share/applications"})
        fs::create_directories(prefixo / d);
    std::ofstream(prefixo / "share/icons/hicolor/48x48/apps/outro.png") << "ícone";
    std::set<fs::path> antes;
    for (const auto& e : fs::recursive_directory_iterator(prefixo)) antes.insert(e.path());
    const std::string instala = std::string("'") + BROTALIA_CMAKE + "' -DCMAKE_INSTALL_PREFIX='" + prefixo.string() +
                                "' -P '" + BROTALIA_INSTALL_SCRIPT + "' >'" + (saidas / "instala.txt").string() +
                                "' 2>&1";
    ASSERT_EQ(std::system(instala.c_str()), 0) << le(saidas / "instala.txt");
    const fs::path comando = prefixo / "bin" / "brotalia";
    const fs::path pasta = fs::canonical(comando).parent_path();
    // Installed without their symbols and debug information.
    for (const fs::path& binario : {pasta / "brotalia", pasta / "modules" / "libbrotalia_sound_mixer.so"})
        EXPECT_EQ(le(binario).find(".symtab"), std::string::npos) << binario;
    const auto instalado = arvore(pasta);
    const fs::path dados = saidas / "dados", jogo = dados / "brotalia";

    // Started by the command on the PATH: the garden and the lock are in the
    // data folder.
    Execucao primeiro{inicia(comando, saidas / "1.txt", 0, dados)};
    EXPECT_TRUE(espera([&] { return fs::exists(jogo / "hortas00.mdb-wal"); })) << le(saidas / "1.txt");
    EXPECT_TRUE(espera([&] { return le(jogo / "brotalia.lock").rfind(std::to_string(primeiro.pid) + "\n", 0) == 0; }))
        << le(saidas / "1.txt");
    primeiro.termina();
    EXPECT_TRUE(arvore(pasta) == instalado);

    // The executable under another name finds the same data folder.
    fs::rename(pasta / "brotalia", pasta / "Brotalia");
    Execucao renomeado{inicia(pasta / "Brotalia", saidas / "2.txt", 0, dados)};
    EXPECT_TRUE(espera([&] { return le(jogo / "brotalia.lock").rfind(std::to_string(renomeado.pid) + "\n", 0) == 0; }))
        << le(saidas / "2.txt");
    renomeado.termina();
    fs::rename(pasta / "Brotalia", pasta / "brotalia");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dados), fs::directory_iterator()),
              std::vector<fs::path>{jogo});

    // Uninstalled by the uninstall installed with it, the prefix holds what it
    // held before, its empty folders too, no folder of the install left.
    const std::string desinstala = "'" + (pasta / "uninstall.sh").string() + "' >'" +
                                   (saidas / "desinstala.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(desinstala.c_str()), 0) << le(saidas / "desinstala.txt");
    std::set<fs::path> depois;
    for (const auto& e : fs::recursive_directory_iterator(prefixo)) depois.insert(e.path());
    EXPECT_EQ(depois, antes);
}

TEST(Inicio, ADataFolderOthersCanWriteIsRefusedAndItsLinksAreNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "só o superusuário inicia o jogo como outros usuários";
    const Instalacao inst;
    const fs::path &pasta = inst.pasta, &saidas = inst.saidas, &programa = inst.programa;
    fs::permissions(pasta, static_cast<fs::perms>(0755));
    fs::permissions(saidas, static_cast<fs::perms>(0755));
    const uid_t aluno = 65534, intruso = 65533;
    auto de = [](const fs::path& p, uid_t dono) { ::lchown(p.c_str(), dono, dono); };

    // The pupil's home and a file of theirs; a folder another account made
    // for everyone, the game's folder in it, its lock a link to that file.
    const fs::path casa = saidas / "casa", trabalho = casa / "trabalho.txt";
    fs::create_directories(casa / ".local");
    std::ofstream(trabalho) << std::string(2900, 'x');
    const fs::path comum = saidas / "comum", dados = comum / "brotalia";
    fs::create_directories(dados);
    fs::create_symlink(trabalho, dados / "brotalia.lock");
    fs::permissions(comum, static_cast<fs::perms>(0777));
    fs::permissions(dados, static_cast<fs::perms>(0777));
    for (const fs::path& p : {comum, dados, dados / "brotalia.lock"}) de(p, intruso);
    // The pupil's own ~/.local/share is a link into that folder.
    fs::create_directory_symlink(comum, casa / ".local" / "share");
    for (const fs::path& p : {casa, casa / ".local", casa / ".local" / "share", trabalho}) de(p, aluno);

    for (const fs::path& xdg : {comum, casa / ".local" / "share"}) {
        SCOPED_TRACE(xdg);
        const auto antes = conteudo(dados);
        Execucao e{inicia(programa, saidas / "saida.txt", aluno, xdg)};
        EXPECT_TRUE(espera([&] { return le(saidas / "saida.txt").find("não é só sua") != std::string::npos; }))
            << le(saidas / "saida.txt");
        e.termina();
        EXPECT_EQ(le(trabalho), std::string(2900, 'x'));
        EXPECT_TRUE(conteudo(dados) == antes);
        EXPECT_TRUE(fs::is_symlink(dados / "brotalia.lock"));
    }
}

// The uninstall removes nothing outside its prefix, whatever its list of
// files says, and says what it did not remove.
TEST(Inicio, TheUninstallRemovesOnlyTheInstallsFilesUnderItsPrefix) {
    const PastaNova raiz_nova;
    const fs::path& raiz = raiz_nova.caminho;
    const fs::path prefixo = raiz / "pre+fixo", fora = raiz / "fora";  // '+' means more in a pattern
    // A folder beside the prefix whose name begins with the prefix's.
    const fs::path vizinho = raiz / "pre+fixo2";
    fs::create_directories(fora);
    fs::create_directories(vizinho);
    for (const char* v : {"vitima1", "vitima2", "vitima3"}) std::ofstream(fora / v) << v;
    std::ofstream(vizinho / "vitima4") << "vitima4";
    fs::create_directories(prefixo / "share/applications");
    std::ofstream(prefixo / "share/applications/outro.desktop") << "outro";
    fs::create_directories(prefixo / "share/icons/hicolor");
    fs::create_directory_symlink(fora, prefixo / "share/atalho");
    std::set<fs::path> antes;
    for (const auto& e : fs::recursive_directory_iterator(prefixo)) antes.insert(e.path());
    const std::string saida = (raiz / "saida.txt").string();
    ASSERT_EQ(std::system(("'" BROTALIA_CMAKE "' -DCMAKE_INSTALL_PREFIX='" + prefixo.string() + "' -P '" +
                           BROTALIA_INSTALL_SCRIPT + "' >'" + saida + "' 2>&1").c_str()), 0)
        << le(saida);
    const fs::path pasta = fs::canonical(prefixo / "bin/brotalia").parent_path();
    // Lines that lead outside: through "..", through a link inside the
    // prefix; a folder; and a link of the list, which goes, not what it names.
    fs::create_symlink(fora / "vitima3", prefixo / "bin/perigo");
    std::ofstream(pasta / "install_manifest.txt", std::ios::app)
        << (prefixo / "lib/../../fora/vitima1").string() << "\n"
        << (prefixo / "share/atalho/vitima2").string() << "\n"
        << (prefixo / "share/applications").string() << "\n"
        << (prefixo / "bin/perigo").string() << "\n"
        << (vizinho / "vitima4").string() << "\n";

    const int status = std::system(("'" + (pasta / "uninstall.sh").string() + "' >'" + saida + "' 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << le(saida);
    const std::string dito = le(saida);
    for (const char* linha : {"fora/vitima1\n", "atalho/vitima2\n", "share/applications\n", "fixo2/vitima4\n"})
        EXPECT_NE(dito.find(linha), std::string::npos) << dito;
    EXPECT_EQ(dito.find("Brotalia removido"), std::string::npos) << dito;
    for (const char* v : {"vitima1", "vitima2", "vitima3"}) EXPECT_EQ(le(fora / v), v);
    EXPECT_EQ(le(vizinho / "vitima4"), "vitima4");
    std::set<fs::path> depois;
    for (const auto& e : fs::recursive_directory_iterator(prefixo)) depois.insert(e.path());
    EXPECT_EQ(depois, antes) << le(saida);
}

// An installed uninstall acts on its own prefix only: never on another copy,
// and without its list (an install that stopped before writing it) on
// nothing; it says how to finish the install, after which it removes all.
TEST(Inicio, AnInstalledUninstallRemovesItsOwnCopyOnlyAndNothingWithoutItsList) {
    const PastaNova raiz_nova;
    const fs::path &raiz = raiz_nova.caminho, outro = raiz / "outro", prefixo = raiz / "prefixo";
    const fs::path saida = raiz / "saida.txt";
    auto instala = [&](const fs::path& p) {
        return roda("'" BROTALIA_CMAKE "' -DCMAKE_INSTALL_PREFIX='" + p.string() + "' -P '" BROTALIA_INSTALL_SCRIPT "'",
                    saida);
    };
    ASSERT_TRUE(instala(outro)) << le(saida);
    ASSERT_TRUE(instala(prefixo)) << le(saida);
    const auto copia = arvore(outro);
    const fs::path pasta = fs::canonical(prefixo / "bin/brotalia").parent_path();
    const std::string desinstala = "'" + (pasta / "uninstall.sh").string() + "'";

    EXPECT_FALSE(roda(desinstala + " '" + outro.string() + "'", saida)) << le(saida);
    fs::remove(pasta / "install_manifest.txt");
    const auto sem_lista = arvore(prefixo);
    EXPECT_FALSE(roda(desinstala, saida));
    const std::string dito = le(saida);
    for (const std::string& parte : {std::string("install_manifest.txt"), prefixo.string(), std::string("nada foi removido"),
                                     std::string("instale de novo")})
        EXPECT_NE(dito.find(parte), std::string::npos) << parte << "\n" << dito;
    EXPECT_TRUE(arvore(prefixo) == sem_lista);

    ASSERT_TRUE(instala(prefixo)) << le(saida);
    EXPECT_TRUE(roda(desinstala, saida)) << le(saida);
    EXPECT_FALSE(fs::exists(prefixo));
    EXPECT_TRUE(arvore(outro) == copia);
}

// Installs the game's copy into a prefix by the given install script (the
// build's by default); true when it ends well.
bool instala_em(const fs::path& prefixo, const fs::path& saida, const fs::path& script = BROTALIA_INSTALL_SCRIPT) {
    return roda("'" BROTALIA_CMAKE "' -DCMAKE_INSTALL_PREFIX='" + prefixo.string() + "' -P '" + script.string() + "'",
                saida);
}

// Every path under a folder.
std::set<fs::path> caminhos(const fs::path& pasta) {
    std::set<fs::path> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta)) r.insert(e.path());
    return r;
}

// The installed uninstall finds its own file through any link to it and
// however it is started, and removes its own copy: never the one of the
// default prefix (/usr/local), which it would reach if it took its folder
// from a link. Each way has its own prefix, which the install made and the
// uninstall removes.
TEST(Inicio, AnInstalledUninstallFindsItsOwnCopyHoweverItIsStarted) {
    // A copy in /usr/local is what a wrong uninstall would remove.
    for (const char* p : {"/usr/local/lib/brotalia", "/usr/local/bin/brotalia"})
        if (fs::exists(fs::symlink_status(p))) GTEST_SKIP() << "há um Brotalia instalado em /usr/local";
    const PastaNova raiz_nova;
    const fs::path &raiz = raiz_nova.caminho, saida = raiz / "saida.txt", outra = raiz / "outra";
    ASSERT_TRUE(instala_em(outra, saida)) << le(saida);
    const auto copia = arvore(outra);
    // Each way: how it is started, from a working folder of its own.
    const std::vector<std::pair<std::string, std::function<std::string(const fs::path&, const fs::path&)>>> jeitos = {
        {"direto", [](const fs::path& u, const fs::path&) { return "'" + u.string() + "'"; }},
        {"bash", [](const fs::path& u, const fs::path&) { return "bash '" + u.string() + "'"; }},
        {"sh", [](const fs::path& u, const fs::path&) { return "sh '" + u.string() + "'"; }},
        {"link", [](const fs::path& u, const fs::path& casa) {
             fs::create_symlink(u, casa / "desinstalar");
             return std::string("bash desinstalar");
         }},
        {"links_relativos", [](const fs::path& u, const fs::path& casa) {
             // A chain of relative links, executed.
             fs::create_directory(casa / "a");
             fs::create_symlink(fs::relative(u, casa / "a"), casa / "a" / "elo");
             fs::create_symlink("a/elo", casa / "desinstalar");
             return std::string("./desinstalar");
         }},
        {"relativo", [](const fs::path& u, const fs::path& casa) {
             return "'" + fs::relative(u, casa).string() + "'";
         }},
    };
    for (const auto& [nome, comando] : jeitos) {
        SCOPED_TRACE(nome);
        const fs::path prefixo = raiz / nome, casa = raiz / ("casa_" + nome);
        ASSERT_TRUE(instala_em(prefixo, saida)) << le(saida);
        fs::create_directory(casa);
        const fs::path desinstalador = fs::canonical(prefixo / "bin/brotalia").parent_path() / "uninstall.sh";
        EXPECT_TRUE(roda("cd '" + casa.string() + "' && " + comando(desinstalador, casa), saida)) << le(saida);
        EXPECT_NE(le(saida).find("Brotalia removido de " + prefixo.string() + "."), std::string::npos) << le(saida);
        EXPECT_FALSE(fs::exists(prefixo));
    }
    EXPECT_TRUE(arvore(outra) == copia);
}

// An install that stopped half way, then finished by another: the uninstall
// leaves the prefix as it was before the first, the folders the install made
// gone, a prefix the install made too; it says it keeps the program folder
// only when that holds files the install did not put there, and keeps them.
TEST(Inicio, TheUninstallRemovesTheFoldersEveryInstallMadeAndSaysWhatItKeeps) {
    const PastaNova raiz_nova;
    const fs::path &raiz = raiz_nova.caminho, saida = raiz / "saida.txt", prefixo = raiz / "prefixo";
    fs::create_directories(prefixo / "share/applications");
    fs::create_directories(prefixo / "lib/outro");
    const auto antes = caminhos(prefixo);
    // A file where the icons' folder goes stops the install half way.
    std::ofstream(prefixo / "share/icons") << "";
    ASSERT_FALSE(instala_em(prefixo, saida)) << le(saida);
    ASSERT_TRUE(fs::exists(prefixo / "bin/brotalia")) << le(saida);
    fs::remove(prefixo / "share/icons");
    ASSERT_TRUE(instala_em(prefixo, saida)) << le(saida);
    const fs::path pasta = fs::canonical(prefixo / "bin/brotalia").parent_path();
    EXPECT_TRUE(roda("'" + (pasta / "uninstall.sh").string() + "'", saida)) << le(saida);
    EXPECT_EQ(le(saida).find("Mantida"), std::string::npos) << le(saida);
    EXPECT_EQ(caminhos(prefixo), antes) << le(saida);

    // A prefix the install made, under a folder that was there: the folder
    // stays, the prefix goes; a file of the teacher's in the program folder
    // keeps it and the folders to it, and is said.
    const fs::path opt = raiz / "opt", novo = opt / "brotalia";
    fs::create_directory(opt);
    ASSERT_TRUE(instala_em(novo, saida)) << le(saida);
    const fs::path programa = fs::canonical(novo / "bin/brotalia").parent_path();
    std::ofstream(programa / "modules" / "notas.txt") << "notas";
    EXPECT_TRUE(roda("'" + (programa / "uninstall.sh").string() + "'", saida)) << le(saida);
    EXPECT_NE(le(saida).find("Mantida a pasta " + programa.string() + ": guarda arquivos que a instalação não pôs"),
              std::string::npos)
        << le(saida);
    EXPECT_EQ(caminhos(opt), (std::set<fs::path>{novo, novo / "lib", programa, programa / "modules",
                                                 programa / "modules" / "notas.txt"}));

    // A program folder that was there before, empty, stays so, and only that
    // is said of it.
    const fs::path tinha = raiz / "tinha";
    fs::create_directories(tinha / "lib/brotalia");
    const auto antes_tinha = caminhos(tinha);
    ASSERT_TRUE(instala_em(tinha, saida)) << le(saida);
    EXPECT_TRUE(roda("'" + (tinha / "lib/brotalia/uninstall.sh").string() + "'", saida)) << le(saida);
    EXPECT_EQ(caminhos(tinha), antes_tinha) << le(saida);
    EXPECT_NE(le(saida).find("já existia antes da instalação"), std::string::npos) << le(saida);
    EXPECT_EQ(le(saida).find("guarda"), std::string::npos) << le(saida);
}

// The program folder under lib/<architecture> (the install rules' libdir on
// a multiarch system configured for /usr): the installed uninstall, started
// through a link, and the checkout's, given the prefix, find it and leave the
// prefix as it was, an empty one too. The build's install script, its
// program folder moved there, stands for such a build's.
TEST(Inicio, TheUninstallFindsAProgramFolderUnderLibArchitecture) {
    const PastaNova raiz_nova;
    const fs::path &raiz = raiz_nova.caminho, saida = raiz / "saida.txt";
    const std::string de = "lib/brotalia", para = "lib/x86_64-linux-gnu/brotalia";
    fs::create_directories(raiz / "bin");
    fs::create_symlink("../" + para + "/brotalia", raiz / "bin/brotalia");
    std::string script = le(BROTALIA_INSTALL_SCRIPT);
    size_t trocas = 0;
    for (const std::string& antes : {"\"" + de, "}/" + de})
        for (size_t i = script.find(antes); i != std::string::npos; i = script.find(antes, i + 1), ++trocas)
            script.replace(i + antes.size() - de.size(), de.size(), para);
    const std::string comando = BROTALIA_BUILD_DIR "/desktop/bin/brotalia";
    ASSERT_NE(script.find(comando), std::string::npos);
    script.replace(script.find(comando), comando.size(), (raiz / "bin/brotalia").string());
    ASSERT_GT(trocas, 3u);
    std::ofstream(raiz / "instala.cmake") << script;

    for (const bool pelo_checkout : {false, true}) {
        SCOPED_TRACE(pelo_checkout ? "o desinstalador do checkout" : "o desinstalador instalado, por um link");
        // One prefix with its lib, the other empty: each stays as it was.
        const fs::path prefixo = raiz / (pelo_checkout ? "p2" : "p1");
        fs::create_directories(pelo_checkout ? prefixo : prefixo / "lib");
        const auto antes = caminhos(prefixo);
        ASSERT_TRUE(instala_em(prefixo, saida, raiz / "instala.cmake")) << le(saida);
        ASSERT_TRUE(fs::is_regular_file(prefixo / para / "install_manifest.txt"));
        ASSERT_TRUE(fs::is_regular_file(prefixo / "bin/brotalia"));
        std::string desinstala;
        if (pelo_checkout) {
            desinstala = "'" BROTALIA_SOURCE "/scripts/uninstall.sh' '" + prefixo.string() + "'";
        } else {
            fs::create_symlink(prefixo / para / "uninstall.sh", raiz / "desinstalar");
            desinstala = "cd / && '" + (raiz / "desinstalar").string() + "'";
        }
        EXPECT_TRUE(roda(desinstala, saida)) << le(saida);
        EXPECT_NE(le(saida).find("Brotalia removido de " + prefixo.string() + "."), std::string::npos) << le(saida);
        EXPECT_EQ(caminhos(prefixo), antes) << le(saida);
    }
}

// scripts/install.sh run by the administrator for an account's checkout
// leaves nothing of the administrator's in it: the list of installed files
// CMake writes into the build belongs to the build's owner. A small project
// stands for the game's build, and a stand-in for its set-up.
TEST(Inicio, TheInstallScriptLeavesTheBuildFolderToItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "só o superusuário instala para outro usuário";
    const PastaNova raiz_nova;
    const fs::path &raiz = raiz_nova.caminho, fonte = raiz / "fonte", saida = raiz / "saida.txt";
    fs::permissions(raiz, static_cast<fs::perms>(0755));
    fs::create_directories(fonte / "scripts");
    fs::copy_file(BROTALIA_SOURCE "/scripts/install.sh", fonte / "scripts/install.sh");
    std::ofstream(fonte / "scripts/setup.sh") << "#!/bin/sh\n";
    fs::permissions(fonte / "scripts/setup.sh", static_cast<fs::perms>(0755));
    std::ofstream(fonte / "brotalia") << "jogo";
    std::ofstream(fonte / "CMakeLists.txt") << "cmake_minimum_required(VERSION 3.25)\nproject(jogo NONE)\n"
                                               "install(FILES brotalia DESTINATION bin)\n";
    const uid_t aluno = 65534;
    ASSERT_TRUE(roda("chown -R " + std::to_string(aluno) + " '" + fonte.string() + "' && setpriv --reuid=" +
                         std::to_string(aluno) + " --regid=" + std::to_string(aluno) + " --clear-groups '" BROTALIA_CMAKE "' -S '" + fonte.string() + "' -B '" +
                         (fonte / "build").string() + "'",
                     saida))
        << le(saida);
    ASSERT_TRUE(roda("'" + (fonte / "scripts/install.sh").string() + "' '" + (raiz / "prefixo").string() + "'", saida))
        << le(saida);
    ASSERT_TRUE(fs::exists(fonte / "build/install_manifest.txt"));
    for (const auto& e : fs::recursive_directory_iterator(fonte)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        EXPECT_EQ(st.st_uid, aluno) << e.path();
    }
}

// A package made without its libraries in Depends (cpack's dpkg-shlibdeps
// off) is refused by scripts/package.sh, which names a library of the
// executable and one of a module: it would install and not start.
TEST(Inicio, APackageWhoseDependsLacksItsLibrariesIsRefused) {
    if (std::system("command -v dpkg-deb >/dev/null") != 0) GTEST_SKIP() << "sem dpkg-deb";
    if (::access(BROTALIA_BUILD_DIR, W_OK) != 0) GTEST_SKIP() << "o cpack grava na pasta da compilação";
    const PastaNova pasta_nova;
    const fs::path& pasta = pasta_nova.caminho;
    const fs::path saida = pasta / "saida.txt";
    ASSERT_TRUE(roda("'" BROTALIA_CPACK "' --config '" BROTALIA_BUILD_DIR "/CPackConfig.cmake' -D "
                     "CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF -B '" + pasta.string() + "'",
                     saida))
        << le(saida);
    EXPECT_FALSE(roda("'" BROTALIA_SOURCE "/scripts/package.sh' --check '" + pasta.string() + "'/brotalia_*.deb", saida));
    const std::string dito = le(saida);
    for (const char* falta : {"libQt6Widgets.so", "libSDL2_mixer", "Pacote recusado"})
        EXPECT_NE(dito.find(falta), std::string::npos) << falta << "\n" << dito;
}


// An install under a restrictive umask (077, which sudo keeps) gives every
// folder it made, the prefix and one above it too, the mode 755, and its
// files their own modes; a folder that was there keeps its mode. The
// uninstall then removes what it installed.
TEST(Inicio, AnInstallUnderARestrictiveUmaskOpensEveryFolderItMadeAndNoOther) {
    const PastaNova raiz_nova, saidas_novas;
    const fs::path &raiz = raiz_nova.caminho, saida = saidas_novas.caminho / "saida.txt";
    const auto modos = [](const fs::path& pasta) {
        std::map<fs::path, unsigned> r;
        struct stat st {};
        ::lstat(pasta.c_str(), &st);
        r[pasta] = st.st_mode & 07777;
        for (const auto& e : fs::recursive_directory_iterator(pasta)) {
            ::lstat(e.path().c_str(), &st);
            r[e.path()] = st.st_mode & 07777;
        }
        return r;
    };
    // A prefix the install makes, under a folder it makes in one that was
    // there; a prefix that was there, with its lib, each with a mode of its own.
    const fs::path tinha = raiz / "tinha", nova = tinha / "nova", existente = raiz / "existente";
    fs::create_directories(existente / "lib");
    fs::create_directory(tinha);
    fs::permissions(tinha, static_cast<fs::perms>(0750));
    fs::permissions(existente, static_cast<fs::perms>(0700));
    fs::permissions(existente / "lib", static_cast<fs::perms>(0750));
    const auto antes = modos(raiz);
    for (const fs::path& prefixo : {nova / "prefixo", existente}) {
        SCOPED_TRACE(prefixo);
        ASSERT_TRUE(roda("umask 077 && '" BROTALIA_CMAKE "' -DCMAKE_INSTALL_PREFIX='" + prefixo.string() +
                             "' -P '" BROTALIA_INSTALL_SCRIPT "'",
                         saida))
            << le(saida);
        ASSERT_TRUE(fs::is_regular_file(prefixo / "lib/brotalia/modules/libbrotalia_sound_mixer.so"));
        for (const auto& [caminho, modo] : modos(raiz)) {
            if (fs::is_symlink(caminho)) continue;
            const std::string nome = caminho.filename().string();
            const auto era = antes.find(caminho);
            const unsigned esperado = era != antes.end()                              ? era->second
                                      : fs::is_directory(caminho)                     ? 0755
                                      : nome == "brotalia" || nome == "uninstall.sh" ? 0755
                                                                                      : 0644;
            EXPECT_EQ(modo, esperado) << caminho << std::oct << ": " << modo << " em vez de " << esperado;
        }
        EXPECT_TRUE(roda("'" + (prefixo / "lib/brotalia/uninstall.sh").string() + "'", saida)) << le(saida);
    }
    // The folder above the prefix stays, as the uninstall leaves it.
    auto depois = modos(raiz);
    EXPECT_EQ(depois[nova], 0755u);
    depois.erase(nova);
    EXPECT_EQ(depois, antes);
}

}  // namespace
