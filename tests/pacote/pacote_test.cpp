// The Debian package made by scripts/package.sh from this checkout, as a
// school installs it on every computer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../app/execucao.h"

namespace {

bool tem(const std::string& texto, const std::string& parte) { return texto.find(parte) != std::string::npos; }

// Made in a folder of this build, configured afresh each time (the folder is
// kept so the compiler cache serves the next run), and checked by the script
// itself: every library its programs need is in its Depends.
TEST(Pacote, TheSchoolsPackageIsHardenedWithItsLibrariesItsChangelogItsGuideAndWhatTheGameOpensByName) {
    if (std::system("command -v dpkg-deb >/dev/null") != 0) GTEST_SKIP() << "sem dpkg-deb";
    if (::access(BROTALIA_BUILD_DIR, W_OK) != 0) GTEST_SKIP() << "o pacote é feito na pasta da compilação";
    const PastaNova pasta_nova;
    const fs::path& pasta = pasta_nova.caminho;
    const fs::path saida = pasta / "saida.txt", construcao = BROTALIA_BUILD_DIR "/pacote";
    const std::string lancador = BROTALIA_LAUNCHER;
    fs::remove(construcao / "CMakeCache.txt");
    ASSERT_TRUE(roda("BROTALIA_PACKAGE_BUILD='" + construcao.string() + "' CMAKE_BUILD_PARALLEL_LEVEL=3 " +
                         (lancador.empty() ? "" : "BROTALIA_CMAKE_ARGS=-DCMAKE_CXX_COMPILER_LAUNCHER=" + lancador + " ") +
                         "'" BROTALIA_SOURCE "/scripts/package.sh'",
                     saida))
        << le(saida);
    ASSERT_TRUE(roda("dpkg --print-architecture", saida));
    const fs::path deb =
        construcao / ("brotalia_" BROTALIA_VERSION "_" + le(saida).substr(0, le(saida).find('\n')) + ".deb");
    ASSERT_TRUE(roda("dpkg-deb -f '" + deb.string() + "' Package Version Depends Suggests", saida)) << le(saida);
    const std::string campos = le(saida);
    EXPECT_TRUE(tem(campos, "Package: brotalia\nVersion: " BROTALIA_VERSION "\n")) << campos;
    // The libraries of the executable and of the modules; the sound font and
    // the fonts the game opens by name; the print server, suggested; nothing
    // for building.
    for (const char* d : {"libqt6widgets6", "libsqlite3-0", "libsdl2-mixer-2.0-0", "libcups2", "libqt6multimedia6",
                          "timgm6mb-soundfont", "fonts-liberation", "fonts-noto-color-emoji", "fonts-dejavu-core",
                          "\nSuggests: cups\n"})
        EXPECT_TRUE(tem(campos, d)) << d << "\n" << campos;
    for (const char* d : {"-dev", "cmake", "g++", "espeak", "sox"}) EXPECT_FALSE(tem(campos, d)) << d;

    ASSERT_TRUE(roda("dpkg-deb -c '" + deb.string() + "'", saida)) << le(saida);
    const std::string conteudo = le(saida);
    for (const char* f : {" ./usr/bin/brotalia -> ../lib/brotalia/brotalia\n", " ./usr/lib/brotalia/brotalia\n",
                          " ./usr/lib/brotalia/modules/libbrotalia_film_window.so\n",
                          " ./usr/lib/brotalia/install_manifest.txt\n", " ./usr/share/applications/brotalia.desktop\n",
                          " ./usr/share/icons/hicolor/48x48/apps/brotalia.png\n",
                          " ./usr/share/metainfo/brotalia.metainfo.xml\n", " ./usr/share/doc/brotalia/changelog.gz\n",
                          " ./usr/share/doc/brotalia/guia-do-professor.txt\n"})
        EXPECT_TRUE(tem(conteudo, f)) << f;
    // The uninstall is dpkg's; what a run of the game from the build wrote
    // stays there.
    for (const char* f : {"uninstall.sh", "install_folders_before", "/usr/local", ".mdb", ".lock", ".pdf", ".log"})
        EXPECT_FALSE(tem(conteudo, f)) << f;

    const fs::path raiz = pasta / "raiz";
    ASSERT_TRUE(roda("dpkg-deb -x '" + deb.string() + "' '" + raiz.string() + "'", saida)) << le(saida);
    EXPECT_TRUE(tem(le(raiz / "usr/share/applications/brotalia.desktop"), "\nExec=/usr/bin/brotalia\n"));
    // The changelog is the one kept by hand, in Debian's format, its newest
    // entry this version's, signed by the package's maintainer; the
    // teacher's guide is the checkout's.
    const std::string changelog = le(fs::path(BROTALIA_SOURCE) / "desktop/changelog");
    ASSERT_TRUE(roda("zcat '" + (raiz / "usr/share/doc/brotalia/changelog.gz").string() + "' >'" +
                         (pasta / "changelog").string() + "' && dpkg-parsechangelog -l '" +
                         (pasta / "changelog").string() + "'",
                     saida))
        << le(saida);
    const std::string entrada = le(saida);
    EXPECT_EQ(le(pasta / "changelog"), changelog);
    EXPECT_TRUE(tem(entrada, "\nVersion: " BROTALIA_VERSION "\n")) << entrada;
    ASSERT_TRUE(roda("dpkg-deb -f '" + deb.string() + "' Maintainer", saida)) << le(saida);
    const std::string mantenedor = le(saida);
    EXPECT_TRUE(mantenedor.size() > 1 && tem(entrada, "\nMaintainer: " + mantenedor)) << mantenedor << entrada;
    EXPECT_EQ(le(raiz / "usr/share/doc/brotalia/guia-do-professor.txt"),
              le(fs::path(BROTALIA_SOURCE) / "desktop/guia-do-professor.txt"));
    // Stripped, and hardened: read-only relocations bound at start; in the
    // executable the stack protector and fortified functions.
    int binarios = 0;
    for (const auto& e : fs::recursive_directory_iterator(raiz / "usr/lib/brotalia"))
        if (e.is_regular_file() && le(e.path()).rfind("\x7f" "ELF", 0) == 0) {
            ++binarios;
            EXPECT_FALSE(tem(le(e.path()), ".symtab")) << e.path();
            ASSERT_TRUE(roda("readelf -dlW '" + e.path().string() + "'", saida));
            EXPECT_TRUE(tem(le(saida), "GNU_RELRO") && tem(le(saida), "BIND_NOW")) << e.path() << "\n" << le(saida);
        }
    EXPECT_GE(binarios, 4);  // the executable and its modules
    ASSERT_TRUE(roda("readelf --dyn-syms -W '" + (raiz / "usr/lib/brotalia/brotalia").string() + "'", saida));
    EXPECT_TRUE(tem(le(saida), "__stack_chk_fail"));
    EXPECT_TRUE(tem(le(saida), "printf_chk"));
    if (std::system("command -v appstreamcli >/dev/null") == 0) {
        const fs::path metainfo = raiz / "usr/share/metainfo/brotalia.metainfo.xml";
        EXPECT_TRUE(roda("appstreamcli validate --no-net '" + metainfo.string() + "'", saida)) << le(saida);
    }
    // Debian's own checker finds no hardening missing, no changelog fault and
    // no malformed maintainer.
    if (std::system("command -v lintian >/dev/null") == 0) {
        roda("lintian -I '" + deb.string() + "'", saida);
        for (const char* etiqueta : {"hardening-", "changelog", "contact", "mail-"})
            EXPECT_FALSE(tem(le(saida), etiqueta)) << le(saida);
    }

    // The same package with one library's package taken out of its Depends is
    // refused, that library named.
    const fs::path aberto = pasta / "aberto", errado = pasta / "errado.deb";
    ASSERT_TRUE(roda("dpkg-deb -R '" + deb.string() + "' '" + aberto.string() + "' && sed -i -E "
                     "'/^Depends:/s/ ?libsdl2-mixer-2.0-0[^,]*,?//' '" + (aberto / "DEBIAN/control").string() +
                     "' && dpkg-deb -b '" + aberto.string() + "' '" + errado.string() + "'",
                     saida))
        << le(saida);
    EXPECT_FALSE(roda("'" BROTALIA_SOURCE "/scripts/package.sh' --check '" + errado.string() + "'", saida));
    EXPECT_TRUE(tem(le(saida), "Falta libsdl2-mixer-2.0-0")) << le(saida);
}

}  // namespace
