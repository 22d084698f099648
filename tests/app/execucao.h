#pragma once
// What the tests that start the game's program share: fresh folders, files
// read whole, waits for a condition, and runs that end with the test.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A fresh folder in the temporary folder, removed when the test ends.
struct PastaNova {
    fs::path caminho;
    PastaNova() {
        std::string modelo = (fs::temp_directory_path() / "brotalia-app-XXXXXX").string();
        caminho = ::mkdtemp(modelo.data());
    }
    ~PastaNova() {
        std::error_code ec;
        fs::remove_all(caminho, ec);
    }
};

inline std::string le(const fs::path& arquivo) {
    std::ifstream in(arquivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command, its output into a file; true when it exits 0.
inline bool roda(const std::string& comando, const fs::path& saida) {
    return std::system((comando + " >'" + saida.string() + "' 2>&1").c_str()) == 0;
}

inline bool espera(const std::function<bool()>& condicao, std::chrono::seconds limite = 90s) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (!condicao()) {
        if (std::chrono::steady_clock::now() > fim) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

// A started program, killed at the latest when the test ends.
struct Execucao {
    pid_t pid;
    ~Execucao() {
        if (pid > 0) termina();
    }
    void termina() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }
    // Its end: its status, or -1 when it did not end within a minute (it
    // is killed then).
    int fim() {
        int status = 0;
        if (!espera([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 60s)) {
            termina();
            return -1;
        }
        pid = 0;
        return status;
    }
};
