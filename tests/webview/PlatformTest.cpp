/*
 * Checks the platform helpers against the real system: temporary folders, pipes, and shell, ls and
 * sleep children. The pipe tests depend on one order: create the pipes, start the child, close the
 * parent's copies of the write ends, read to the end, then wait for the exit. The folder and path
 * tests change only a temporary folder or a scoped environment variable, so the tests leave no
 * settings behind for each other.
 */
#include "ChildProcess.h"
#include "InstallFolder.h"
#include "PosixPipe.h"
#include "SystemFolders.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace zunt::platform;

namespace
{
// Stops at the first read that yields 0 bytes. A pipe reports its end only when no process holds
// its write end any more, so a caller that kept its own copy open would never see it.
std::string readAll (int fd)
{
    std::string text;
    char chunk[256];
    while (const std::size_t got = readAvailable (fd, chunk, sizeof (chunk)))
        text.append (chunk, got);
    return text;
}

std::string executableFolder()
{
    return std::filesystem::read_symlink ("/proc/self/exe").parent_path().string();
}
} // namespace

TEST (InstallFolder, TheSettingWinsAndTheModuleFolderIsTheFallBack)
{
    testsupport::TemporaryFolder settings;
    EXPECT_EQ (getInstallFolder (settings.path().string()), executableFolder()) << "no setting: the running module's folder";

    const auto key = settings.path() / kProductSettingsKey;
    std::filesystem::create_directories (key);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // next line reads it.
    std::ofstream (key / kInstallFolderValue) << "/opt/Zunt Amp\n";
    EXPECT_EQ (getInstallFolder (settings.path().string()), "/opt/Zunt Amp") << "as stored, without the line break";

    std::ofstream (key / kInstallFolderValue) << "";
    EXPECT_EQ (getInstallFolder (settings.path().string()), executableFolder()) << "an empty value counts as none";
}

TEST (InstallFolder, TheRunningModuleOfAProgramIsItsExecutable)
{
    EXPECT_EQ (getRunningModulePath(), std::filesystem::read_symlink ("/proc/self/exe").string());
}

TEST (ChildProcess, MapsDescriptorsEvenWhenTheyCrossEachOther)
{
    // Two pipes whose write ends are handed to the child under each other's numbers.
    PipeEnds first, second;
    ASSERT_TRUE (createPipe (first));
    ASSERT_TRUE (createPipe (second));

    ChildLaunch launch;
    launch.executable = "/bin/sh";
    launch.arguments = { "-c", "printf one >&" + std::to_string (second.writeEnd) + "; printf two >&"
                                 + std::to_string (first.writeEnd) };
    // Each pair is our descriptor, then its number in the child. Say the write ends are 4 and 6:
    // the child needs 4 as 6 and 6 as 4. Copying 4 onto 6 first would destroy the second pipe's
    // end, and both words would arrive in the first pipe.
    launch.descriptors = { { first.writeEnd, second.writeEnd }, { second.writeEnd, first.writeEnd }, { -1, 0 }, { -1, 1 }, { -1, 2 } };

    int error = 0;
    const pid_t pid = startChildProcess (launch, error);
    ASSERT_GT (pid, 0) << error;
    closeDescriptor (first.writeEnd);
    closeDescriptor (second.writeEnd);

    // Reading one pipe to its end before the other cannot block the child, as its few bytes fit in
    // the pipe's buffer.
    EXPECT_EQ (readAll (first.readEnd), "one") << "what the child wrote on the first pipe's end";
    EXPECT_EQ (readAll (second.readEnd), "two");
    EXPECT_EQ (waitForChildExit (pid, 10000), ChildWait::exited);
    closeDescriptor (first.readEnd);
    closeDescriptor (second.readEnd);
}

TEST (ChildProcess, GivesTheChildOnlyTheDescriptorsItIsStartedWith)
{
    PipeEnds output, unrelated;
    ASSERT_TRUE (createPipe (output));
    ASSERT_TRUE (createPipe (unrelated));
    // Even one that the host left inheritable stays out.
    const int leaky = ::dup (unrelated.writeEnd);

    ChildLaunch launch;
    launch.executable = "/bin/ls";
    launch.arguments = { "/proc/self/fd" };
    launch.workingFolder = "/";
    // A high target, so the stray descriptor lies below it.
    launch.descriptors = { { -1, 0 }, { output.writeEnd, 1 }, { -1, 2 }, { -1, 30 } };

    int error = 0;
    const pid_t pid = startChildProcess (launch, error);
    ASSERT_GT (pid, 0) << error;
    closeDescriptor (output.writeEnd);

    // ls itself opens one more descriptor to list the folder.
    EXPECT_LT (leaky, 30);
    // The targets 0, 1, 2 and 30 are open, even those with source -1, and 3 is the lowest number
    // free for ls. A descriptor made by dup survives exec, so leaky would add a line unless the
    // start closes it.
    EXPECT_EQ (readAll (output.readEnd), "0\n1\n2\n3\n30\n");
    EXPECT_EQ (waitForChildExit (pid, 10000), ChildWait::exited);
    ::close (leaky);
    closeDescriptor (output.readEnd);
    closeDescriptor (unrelated.readEnd);
    closeDescriptor (unrelated.writeEnd);
}

TEST (ChildProcess, AMissingProgramFailsAtStart)
{
    ChildLaunch launch;
    launch.executable = "/nonexistent/Pagehost";
    int error = 0;
    // The failure comes back from the start call itself, so there is no child to wait for.
    EXPECT_EQ (startChildProcess (launch, error), -1);
    EXPECT_EQ (error, ENOENT);
}

TEST (ChildProcess, WaitsNoLongerThanAskedAndReclaimsAKilledChild)
{
    ChildLaunch launch;
    launch.executable = "/bin/sleep";
    launch.arguments = { "30" };
    int error = 0;
    const pid_t pid = startChildProcess (launch, error);
    ASSERT_GT (pid, 0) << error;

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ (waitForChildExit (pid, 100), ChildWait::timedOut);
    // Far below the child's 30 seconds, so waiting for its end would fail here, yet roomy for a
    // slow machine.
    EXPECT_LT (std::chrono::steady_clock::now() - started, std::chrono::seconds (5));

    killAndReclaimChild (pid);
    EXPECT_EQ (waitForChildExit (pid, 0), ChildWait::exited) << "already reclaimed";
}

TEST (ChildProcess, FindsProgramsOnPath)
{
    testsupport::TemporaryFolder folder;
    const std::string tool = folder / "tool";
    std::ofstream (tool) << "#!/bin/sh\n";
    // A newly written file has no execute permission, and the search skips files without it.
    std::filesystem::permissions (tool, std::filesystem::perms::owner_all);
    testsupport::ScopedEnvironmentVariable path ("PATH", "/nonexistent:" + folder.path().string() + ":/bin");

    EXPECT_EQ (findExecutable ("tool"), tool);
    EXPECT_EQ (findExecutable ("/bin/sh"), "/bin/sh");
    EXPECT_EQ (findExecutable ("no-such-program-here"), "");
    EXPECT_EQ (findExecutable ("/etc/passwd"), "") << "not executable";
}
