#pragma once

// A self-signed certificate for 127.0.0.1, made when a test runs, written as PEM files.

#include <string>

namespace nettest
{
struct TestCertificate
{
    /** Writes key and certificate into folder under the given stem (stem.key, stem.pem). */
    TestCertificate (const std::string& folder, const std::string& stem);
    std::string keyPath;
    std::string certificatePath;
};
} // namespace nettest
