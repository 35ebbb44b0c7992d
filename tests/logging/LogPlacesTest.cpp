/*
 * Covers where the log is put and which public key enciphers it. The folder's path is worked out
 * from the environment, and a separate step creates the folder or narrows its access. The key is
 * taken from the first of three sources that holds a usable one, and the shipped key is compared
 * with its copies on disk.
 */
#include "LogBlockCipher.h"
#include "LogFolder.h"
#include "LogKeyPair.h"
#include "LogPublicKey.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using testsupport::ScopedEnvironmentVariable;
using testsupport::TemporaryFolder;
namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing key file shows up as a failed
// comparison.
std::string readText (const fs::path& path)
{
    std::ifstream file (path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeText (const fs::path& path, const std::string& text)
{
    // Makes the parent folders first, because opening a stream for writing does not create them.
    fs::create_directories (path.parent_path());
    std::ofstream (path, std::ios::binary) << text;
}

// Uses lstat, which describes a link itself and not what it points to. A missing path gives 0,
// which cannot be mistaken for the expected 0700.
unsigned modeOf (const fs::path& path)
{
    struct stat info {};
    return ::lstat (path.c_str(), &info) == 0 ? unsigned (info.st_mode & 0777) : 0u;
}
} // namespace

TEST (LogFolder, LiesInTheUsersStateHome)
{
    struct Case
    {
        const char* label;
        std::optional<std::string> xdgStateHome;
        std::string expected;
    };

    // The XDG rules call for an absolute path, so a relative value counts as unset and the default
    // under HOME applies. Just the text of the path is compared; these folders need not exist.
    const Case cases[] = {
        { "state home set", "/srv/state", "/srv/state/Zunt/Log" },
        { "trailing slash", "/srv/state/", "/srv/state/Zunt/Log" },
        { "relative state home is ignored", "state", "/home/tester/.local/state/Zunt/Log" },
        { "no state home", std::nullopt, "/home/tester/.local/state/Zunt/Log" },
    };

    // Fixed for all rows, so the default does not depend on who runs the test.
    const ScopedEnvironmentVariable home ("HOME", std::string ("/home/tester"));
    for (const auto& c : cases)
    {
        const ScopedEnvironmentVariable xdg ("XDG_STATE_HOME", c.xdgStateHome);
        EXPECT_EQ (LogFolder::userLogFolder(), c.expected) << c.label;
    }
}

TEST (LogFolder, PreparedOwnerOnlyAndNeverThroughALink)
{
    TemporaryFolder root;
    // None of these three levels exists yet, so prepare has to create them all.
    const auto made = root.path() / "state" / "Zunt" / "Log";
    // Given its mode by an explicit chmod, since the mode from create_directories depends on the
    // umask.
    const auto loose = root.path() / "loose";
    fs::create_directories (loose);
    ::chmod (loose.c_str(), 0755);
    const auto elsewhere = root.path() / "elsewhere";
    fs::create_directories (elsewhere);
    fs::create_directory_symlink (elsewhere, root.path() / "linked");
    writeText (root.path() / "afile", "x");

    // Success returns the same path and refusal an empty string, so the result serves as both the
    // answer and the path to use.
    EXPECT_EQ (LogFolder::prepare (made.string()), made.string());
    EXPECT_EQ (modeOf (made), 0700u);
    EXPECT_EQ (modeOf (made.parent_path()), 0700u) << "missing parents are made owner-only too";

    EXPECT_EQ (LogFolder::prepare (loose.string()), loose.string());
    EXPECT_EQ (modeOf (loose), 0700u) << "a folder open to others is narrowed";

    // The link leads to a perfectly good folder, so being a link is the sole reason to refuse it.
    // The next rows refuse a plain file, a relative path and an empty one.
    EXPECT_EQ (LogFolder::prepare ((root.path() / "linked").string()), "");
    EXPECT_EQ (LogFolder::prepare ((root.path() / "afile").string()), "");
    EXPECT_EQ (LogFolder::prepare ("relative/Log"), "");
    EXPECT_EQ (LogFolder::prepare (""), "");
}

TEST (LogPublicKey, ShippedKeyIsThe1024BitKeyOfTheDataFolder)
{
    const auto& shipped = LogPublicKey::shippedKeyText();
    // Compared byte for byte, line ends included, so a new key has to be changed in the code and
    // in the data folder together.
    EXPECT_EQ (shipped, readText (fs::path (ZUNT_SOURCE_FOLDER) / "data" / LogPublicKey::kInstalledKeyFile));
    EXPECT_EQ (shipped, readText (fs::path (ZUNT_BUILD_INSTALL_FOLDER) / LogPublicKey::kInstalledKeyFile))
        << "the build folder, standing in for the install folder, holds the same key";
    EXPECT_TRUE (LogBlockCipher::isUsableKey (shipped));

    // PEM SubjectPublicKeyInfo of a 1024-bit key: two marker lines around 64, 64, 64 and 24 characters.
    EXPECT_EQ (shipped.size(), 272u);
    std::istringstream lines (shipped);
    std::vector<std::size_t> lengths;
    for (std::string line; std::getline (lines, line);)
        lengths.push_back (line.size());
    // The lengths add up to 266, and six newlines make the 272 bytes checked above.
    EXPECT_EQ (lengths, (std::vector<std::size_t> { 26, 64, 64, 64, 24, 24 }));
    // Checked separately because getline gives the same lines whether or not the last one ends in
    // a newline.
    EXPECT_EQ (shipped.back(), '\n');
}

TEST (LogPublicKey, TheSettingsKeyFileThenTheInstalledOneThenTheShippedOne)
{
    // Two different pairs, so the returned text tells which source was used.
    const logtest::KeyPair settingKeys, installedKeys;
    TemporaryFolder root;
    const auto install = root.path() / "install";
    writeText (root.path() / "setting.pem", settingKeys.publicPem());
    writeText (root.path() / "garbage.pem", "not a key");
    // A well-formed key whose 256-byte blocks do not fit the log, to show that being readable is
    // not enough.
    writeText (root.path() / "big.pem", logtest::KeyPair (2048).publicPem());
    writeText (install / LogPublicKey::kInstalledKeyFile, installedKeys.publicPem());

    struct Case
    {
        const char* label;
        std::string setting, installFolder, expected;
    };
    const auto& shipped = LogPublicKey::shippedKeyText();
    // An unusable setting is passed over without an error and the next source is tried. The root
    // folder in the sixth row does contain key files, but none under the installed name, so the
    // shipped key is the result.
    const Case cases[] = {
        { "setting names a key", (root.path() / "setting.pem").string(), install.string(), settingKeys.publicPem() },
        { "no setting", "", install.string(), installedKeys.publicPem() },
        { "setting names no key", (root.path() / "garbage.pem").string(), install.string(), installedKeys.publicPem() },
        { "setting names a key of the wrong size", (root.path() / "big.pem").string(), install.string(), installedKeys.publicPem() },
        { "setting names a missing file", (root.path() / "missing.pem").string(), install.string(), installedKeys.publicPem() },
        { "install folder without a key", "", root.path().string(), shipped },
        { "nothing given", "", "", shipped },
    };

    for (const auto& c : cases)
        EXPECT_EQ (LogPublicKey::choose (c.setting, c.installFolder), c.expected) << c.label;
}
