// The display lost as an end request: recognised by the warnings Qt's
// platform plugins really give (read from the installed libraries, so that a
// Qt that words them otherwise shows here), by those only, and acted on
// inside a modal wait too. Each run that may end its process runs in a
// process of its own.

#include "platform/end_request.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/wait.h"

namespace {

using platform::DisplayLossMessage;
using platform::DisplayLossMessages;

// The libraries of Qt whose name contains `marca`, each with the beginnings
// the list holds for it.
void confereComOInstalado(const std::string& marca, bool obrigatoria) {
    std::set<std::string> bibliotecas;
    for (const DisplayLossMessage& m : DisplayLossMessages())
        if (std::string(m.library).find(marca) != std::string::npos) bibliotecas.insert(m.library);
    ASSERT_FALSE(bibliotecas.empty()) << "nenhuma mensagem da biblioteca " << marca;
    for (const std::string& b : bibliotecas) {
        const std::filesystem::path caminho =
            std::filesystem::path(QLibraryInfo::path(QLibraryInfo::LibrariesPath).toStdString()) / b;
        if (!std::filesystem::exists(caminho)) {
            if (obrigatoria) {
                ADD_FAILURE() << "o Qt não tem " << caminho;
                continue;
            }
            GTEST_SKIP() << "o plugin deste sistema gráfico não está instalado: " << caminho;
        }
        std::ifstream f(caminho, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << caminho;
        // The format string itself begins so (the compiler ends the string
        // before it with its zero byte).
        for (const DisplayLossMessage& m : DisplayLossMessages()) {
            if (m.library != b) continue;
            EXPECT_NE(bytes.find(std::string(1, '\0') + m.beginning), std::string::npos)
                << caminho << " não diz mais \"" << m.beginning << "\"";
        }
    }
}

TEST(EndRequestTest, TheInstalledX11PluginStillSaysWhatIsRecognised) { confereComOInstalado("Xcb", true); }

TEST(EndRequestTest, TheInstalledWaylandPluginStillSaysWhatIsRecognised) { confereComOInstalado("Wayland", false); }

// The text as a regular expression matching itself.
std::string literal(const std::string& texto) {
    std::string r;
    for (char c : texto) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) r += '\\';
        r += c;
    }
    return r;
}

struct Aplicacao {
    int argc = 1;
    char nome[16] = "platform_tests";
    char* argv[2] = {nome, nullptr};
    QGuiApplication app{argc, argv};
};

// Every one of the plugins' messages, said while a print's modal wait runs:
// the request runs there, once (the plugin saying it again while the request
// closes the windows runs nothing more), and the process ends with status 0
// as the request returns, without the waiting code going on.
TEST(EndRequestTest, TheDisplayLostDuringAModalWaitRunsTheRequestOnceAndEnds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const DisplayLossMessage& m : DisplayLossMessages()) {
        const std::string texto = std::string(m.beginning) + "fim";
        SCOPED_TRACE(texto);
        EXPECT_EXIT(
            {
                Aplicacao a;
                int vezes = 0;
                platform::OnEndRequest([&] {
                    std::fprintf(stderr, "pedido %d na espera=%d\n", ++vezes, int(platform::InModalWait()));
                    qWarning("%s", texto.c_str());
                    std::fprintf(stderr, "o pedido continuou\n");
                });
                bool dito = false;
                QTimer::singleShot(0, [&] {
                    qWarning("%s", texto.c_str());
                    dito = true;
                });
                platform::ModalWait([&] { return dito; }, std::chrono::steady_clock::now() + std::chrono::hours(1));
                std::fprintf(stderr, "a espera voltou\n");
                std::fflush(stderr);
                ::_exit(3);
            },
            testing::ExitedWithCode(0), "\npedido 1 na espera=1\n" + literal(texto) + "\no pedido continuou\n$");
    }
}

// The same words elsewhere in a warning (a print server's or a library's
// message quoting them), or at the start of a debug message, are no end.
TEST(EndRequestTest, OnlyAWarningThatBeginsAsThePluginsDoesEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Aplicacao a;
            platform::OnEndRequest([] { std::fprintf(stderr, "pedido\n"); });
            for (const DisplayLossMessage& m : DisplayLossMessages()) {
                qWarning("Falha ao imprimir: %s", m.beginning);
                qCritical(" %s", m.beginning);
                qDebug("%s", m.beginning);
            }
            std::fprintf(stderr, "em jogo\n");
            std::fflush(stderr);
            ::_exit(0);
        },
        testing::ExitedWithCode(0), "\nem jogo\n$");
}

}  // namespace
