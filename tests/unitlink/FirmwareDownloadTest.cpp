// The firmware download against a loopback HTTPS server (openssl's s_server serving a folder)
// with a certificate made for this run: trusted only through the CA-file setting. (s_server
// answers a missing file without an error status, so the refused transfer is the command test's.)

#include "FirmwareDownload.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

// A self-signed certificate and key are made in a temporary folder, and an openssl child process
// serves that folder over TLS on a loopback port. The test writes an image there, downloads it
// with the server's own certificate as the CA file and compares the bytes. It then repeats the
// download with one condition changed at a time and expects no result. The folder must outlive the
// server, which works in it, so the folder is declared first and destroyed last.
extern char** environ;

namespace
{
/** A port nobody listens on right now. */
int freePort()
{
    // The port in address stays zero, so bind lets the kernel choose a free one and getsockname
    // reads back which. Closing the socket releases the number for the server to bind, so it is
    // not reserved in between.
    const int probe = socket (AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    bind (probe, reinterpret_cast<sockaddr*> (&address), sizeof (address));
    socklen_t length = sizeof (address);
    getsockname (probe, reinterpret_cast<sockaddr*> (&address), &length);
    close (probe);
    return ntohs (address.sin_port);
}

// True when a TCP connection to the loopback port completes. The connection is closed at once
// without a TLS handshake, so this shows that the server listens, not that its certificate works.
bool accepts (int port)
{
    const int client = socket (AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons (uint16_t (port));
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    const bool connected = connect (client, reinterpret_cast<sockaddr*> (&address), sizeof (address)) == 0;
    close (client);
    return connected;
}

class LoopbackHttpsServer
{
public:
    explicit LoopbackHttpsServer (const std::string& folder) : root (folder)
    {
        // The certificate signs itself, so the same file can later act as the CA file. Its
        // alternative names must cover the localhost used by url(), or the host name check would
        // fail. -nodes leaves the key without a passphrase, which s_server would otherwise ask
        // for.
        const std::string make = "cd '" + folder + "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem"
                                 " -out cert.pem -days 1 -subj /CN=localhost"
                                 " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 >/dev/null 2>&1";
        made = std::system (make.c_str()) == 0;
        port = freePort();
        const std::string accept = "127.0.0.1:" + std::to_string (port);
        const std::string cert = folder + "/cert.pem", key = folder + "/key.pem";
        std::vector<std::string> arguments { "openssl", "s_server", "-quiet", "-WWW", "-accept", accept,
                                             "-cert", cert, "-key", key };
        // argv holds pointers into the strings of arguments, so that vector must stay unchanged
        // until the spawn. The list ends with a null pointer, as exec requires.
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back (argument.data());
        argv.push_back (nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);
        // s_server -WWW serves the files of its working folder.
        posix_spawn_file_actions_addchdir_np (&actions, folder.c_str());
        // Without a certificate nothing is spawned. pid is meaningful only when started is true.
        started = made && posix_spawnp (&pid, "openssl", &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy (&actions);
        // A successful spawn only means that the process exists, so the port is polled until it
        // accepts: at most 500 tries with 10 ms pauses, about 5 seconds. Giving up is not reported
        // here; isRunning() shows it.
        for (int i = 0; started && i < 500 && ! accepts (port); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
    ~LoopbackHttpsServer()
    {
        // The guard matters because pid stays 0 when nothing was spawned, and kill with 0 would
        // signal the test's own process group. waitpid reaps the child, so it has ended before the
        // folder is deleted.
        if (started)
        {
            kill (pid, SIGTERM);
            waitpid (pid, nullptr, 0);
        }
    }
    bool isRunning() const { return started && accepts (port); }
    std::string url (const std::string& path) const { return "https://localhost:" + std::to_string (port) + "/" + path; }
    std::string certificate() const { return root + "/cert.pem"; }

private:
    std::string root;
    bool made = false;
    bool started = false;
    pid_t pid = 0;
    int port = 0;
};
} // namespace

TEST (FirmwareDownload, FromALoopbackHttpsServerOnlyWithItsCertificateTrusted)
{
    testsupport::TemporaryFolder folder;
    // The pattern starts 3, 10, 17 and wraps at index 37 (262 becomes 6). As 7 is odd, each run of
    // 256 bytes holds every byte value, zero included, so a transfer that treated the data as text
    // would show.
    std::vector<uint8_t> image (3000);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t ((i * 7 + 3) & 0xFF);
    {
        // The inner scope closes the file, so all its bytes are written before the server can read
        // them.
        std::ofstream file (folder.path() / "w4.bin", std::ios::binary);
        file.write (reinterpret_cast<const char*> (image.data()), std::streamsize (image.size()));
    }
    LoopbackHttpsServer server (folder.path().string());
    ASSERT_TRUE (server.isRunning());

    CurlFirmwareDownloader::Options trusting;
    trusting.caFile = server.certificate();
    trusting.connectTimeoutSeconds = 10;
    trusting.transferTimeoutSeconds = 30;
    const auto fetched = CurlFirmwareDownloader (trusting).download (server.url ("w4.bin"));
    ASSERT_TRUE (fetched.has_value());
    EXPECT_EQ (*fetched, image);

    struct Case
    {
        const char* label;
        bool trusted;
        std::string url;
        std::size_t cap;
    };
    // Each row changes one thing from the download that succeeded. The cap of 1u << 20 is 1048576
    // bytes, well above the 3000 of the image, while 1000 is below it.
    const Case refused[] = {
        { "an untrusted certificate", false, server.url ("w4.bin"), 1u << 20 },
        { "plain http", true, "http://127.0.0.1:1/w4.bin", 1u << 20 },
        { "larger than the cap", true, server.url ("w4.bin"), 1000 },
    };
    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.label);
        CurlFirmwareDownloader::Options options = trusting;
        // No file of this name is made in the folder, so the server's certificate has nothing to
        // be verified against.
        if (! c.trusted)
            options.caFile = folder.path().string() + "/no-such-ca.pem";
        options.maxBytes = c.cap;
        EXPECT_FALSE (CurlFirmwareDownloader (options).download (c.url).has_value());
    }
}
