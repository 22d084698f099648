#include "platform/files.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

using namespace platform;
using platform_test::readAll;
using platform_test::TempFolder;

namespace {

struct stat of(const std::string& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st;
}

// A file made private by replacement keeps its content, its owner's bits
// (an executable one too) and its time of change; a descriptor opened before
// stays on the old file. A copy that cannot be made changes nothing and
// leaves no temporary file.
TEST(PrivateCopies, KeepWhatTheFileHeldAndCutEarlierDescriptors) {
    TempFolder folder;
    const std::string a = folder.write("jogo.mdb", std::string(300000, 'a')), b = folder.write("jogo.mdb-wal", "log");
    ::chmod(a.c_str(), 0757);
    ::chmod(b.c_str(), 0646);
    const struct timespec quando[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, a.c_str(), quando, 0);
    const struct stat antes = of(a);
    const int velho = ::open(a.c_str(), O_RDWR);
    ASSERT_GE(velho, 0);
    ReplaceWithPrivateCopies({a, b});
    EXPECT_EQ(of(a).st_mode & 07777, 0700u);
    EXPECT_EQ(of(b).st_mode & 07777, 0600u);
    EXPECT_NE(of(a).st_ino, antes.st_ino);
    EXPECT_EQ(of(a).st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(readAll(a), std::string(300000, 'a'));
    EXPECT_EQ(readAll(b), "log");
    folder.write("jogo.mdb", "novo");
    char c = 0;
    EXPECT_EQ(::pread(velho, &c, 1, 0), 1);
    EXPECT_EQ(c, 'a');
    ::close(velho);

    std::filesystem::create_directory(folder.path() + "/pasta");
    const ino_t ino = of(a).st_ino;
    EXPECT_THROW(ReplaceWithPrivateCopies({a, folder.path() + "/pasta"}), std::runtime_error);
    EXPECT_EQ(of(a).st_ino, ino);
    for (const auto& e : std::filesystem::directory_iterator(folder.path()))
        EXPECT_FALSE(e.path().string().ends_with(".tmp")) << e.path();
}

}  // namespace
