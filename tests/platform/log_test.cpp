// The log file kept for the adult who looks after the computer.

#include "platform/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "temp_folder.h"

using namespace platform;
using platform_test::readAll;
using platform_test::TempFolder;
namespace fs = std::filesystem;

namespace {

struct LogFileTest : ::testing::Test {
    TempFolder folder;
    const std::string file = folder.path() + "/programa.log";
    mode_t umaskBefore = 0;
    void SetUp() override {
        ResetLog();
        SetLogToStderr(false);
        umaskBefore = ::umask(0);  // the most permissive: the file is private all the same
    }
    void TearDown() override {
        ::umask(umaskBefore);
        ResetLog();
        SetLogToStderr(true);
    }
    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st.st_mode & 07777;
    }
};

const std::regex kDatedLine(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d .*)");

// Nothing reaches a file until one is named; the lines for the teacher
// logged before then go there first, dated, each once, and the other
// diagnostics never.
TEST_F(LogFileTest, TeachersLinesGoToThePrivateFileOnceItIsNamedAndNothingBefore) {
    EXPECT_TRUE(LogForTeacher("antes", "cópia guardada em \"a b.bak\"\npara voltar a ela, copie-a"));
    EXPECT_TRUE(LogOnce("figura", "Imagem não encontrada: x.bmp"));
    EXPECT_FALSE(LogForTeacher("antes", "de novo"));
    EXPECT_TRUE(fs::is_empty(folder.path()));

    LogToFile(file);
    EXPECT_TRUE(LogForTeacher("depois", "arquivo tornado privado"));
    EXPECT_EQ(modeOf(file), 0600u);
    const std::string text = readAll(file);
    const auto first = text.find('\n'), second = text.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_EQ(second + 1, text.size()) << text;  // two lines, the message's line break made a space
    const std::string line1 = text.substr(0, first), line2 = text.substr(first + 1, second - first - 1);
    EXPECT_TRUE(std::regex_match(line1, kDatedLine)) << line1;
    EXPECT_TRUE(std::regex_match(line2, kDatedLine)) << line2;
    EXPECT_EQ(line1.substr(20), "cópia guardada em \"a b.bak\" para voltar a ela, copie-a");
    EXPECT_EQ(line2.substr(20), "arquivo tornado privado");

    // Stopped, the file is left as it is.
    LogToFile("");
    LogForTeacher("parado", "nada");
    EXPECT_EQ(readAll(file), text);
}

// Past the bound, the newest lines are kept, about half of it, from the
// start of a line; a file of the user's that others could read is made
// private again.
TEST_F(LogFileTest, TheFileKeepsItsNewestLinesWithinTheBound) {
    LogToFile(file);
    int n = 0;
    const auto line = [&] {
        LogForTeacher("l" + std::to_string(n), "linha " + std::to_string(n) + " " + std::string(90, '.'));
        ++n;
    };
    line();
    ::chmod(file.c_str(), 0644);
    line();
    EXPECT_EQ(modeOf(file), 0600u);
    std::uintmax_t before = 0;
    while (fs::file_size(file) >= before) {
        before = fs::file_size(file);
        ASSERT_LE(before, kLogFileBound);
        line();
    }
    EXPECT_GT(before + 130, kLogFileBound);

    const std::string text = readAll(file);
    EXPECT_LE(text.size(), kLogFileBound / 2);
    EXPECT_GE(text.size(), kLogFileBound / 2 - 130);
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_TRUE(std::regex_match(firstLine, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d linha \d+ \.{90})")))
        << firstLine;
    EXPECT_NE(text.find(" linha " + std::to_string(n - 1) + " "), std::string::npos);
    EXPECT_EQ(text.find(" linha 0 "), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(modeOf(file), 0600u);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

// A link or a FIFO planted at the file's name, or a folder that is not
// there, costs the file its lines and nothing else: the link's target is
// untouched, the call returns, stderr still gets each line and says once
// why the file was not written.
TEST_F(LogFileTest, ALinkAFifoOrAMissingFolderAtItsNameIsNotWritten) {
    const std::string target = folder.write("alvo.txt", "do outro\n");
    ::chmod(target.c_str(), 0644);
    fs::create_symlink(target, file);
    LogToFile(file);
    SetLogToStderr(true);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(LogForTeacher("um", "primeira"));
    EXPECT_TRUE(LogForTeacher("dois", "segunda"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readAll(target), "do outro\n");
    EXPECT_EQ(modeOf(target), 0644u);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_NE(err.find(": primeira\n"), std::string::npos) << err;
    EXPECT_NE(err.find(": segunda\n"), std::string::npos) << err;
    const auto note = err.find("não foi possível gravar no registro \"" + file + "\"");
    EXPECT_NE(note, std::string::npos) << err;
    EXPECT_EQ(err.find("não foi possível", note + 1), std::string::npos) << err;

    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    LogToFile(file);
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(LogForTeacher("tres", "terceira"));
    const std::string fifo = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(fifo.find("\": não é um arquivo comum\n"), std::string::npos) << fifo;
    SetLogToStderr(false);

    LogToFile(folder.path() + "/falta/programa.log");
    EXPECT_TRUE(LogForTeacher("quatro", "quarta"));
    EXPECT_FALSE(fs::exists(folder.path() + "/falta"));
}

// A file of another account's at the name is left as it is.
TEST_F(LogFileTest, AnotherAccountsFileIsNotWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "só o superusuário dá um arquivo a outra conta";
    folder.write("programa.log", "de outra conta\n");
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    ::chmod(file.c_str(), 0666);
    LogToFile(file);
    LogForTeacher("um", "primeira");
    EXPECT_EQ(readAll(file), "de outra conta\n");
    EXPECT_EQ(modeOf(file), 0666u);
}

}  // namespace
