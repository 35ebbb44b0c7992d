#include "TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace nettest
{
namespace
{
void writePem (const std::string& path, const std::function<int (std::FILE*)>& write)
{
    std::FILE* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr || write (file) != 1)
        throw std::runtime_error ("cannot write " + path);
    std::fclose (file);
}

void addExtension (X509* certificate, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb (&context);
    X509V3_set_ctx (&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid (nullptr, &context, id, value);
    X509_add_ext (certificate, extension, -1);
    X509_EXTENSION_free (extension);
}
} // namespace

TestCertificate::TestCertificate (const std::string& folder, const std::string& stem)
    : keyPath (folder + "/" + stem + ".key"), certificatePath (folder + "/" + stem + ".pem")
{
    const std::unique_ptr<EVP_PKEY, void (*) (EVP_PKEY*)> key (EVP_EC_gen ("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, void (*) (X509*)> certificate (X509_new(), X509_free);
    if (key == nullptr || certificate == nullptr)
        throw std::runtime_error ("cannot make a test key");
    X509_set_version (certificate.get(), 2);
    ASN1_INTEGER_set (X509_get_serialNumber (certificate.get()), 1);
    X509_gmtime_adj (X509_getm_notBefore (certificate.get()), -3600);
    X509_gmtime_adj (X509_getm_notAfter (certificate.get()), 24 * 3600);
    X509_set_pubkey (certificate.get(), key.get());
    X509_NAME* name = X509_get_subject_name (certificate.get());
    X509_NAME_add_entry_by_txt (name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*> ("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name (certificate.get(), name);
    addExtension (certificate.get(), NID_subject_alt_name, "IP:127.0.0.1");
    addExtension (certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    if (X509_sign (certificate.get(), key.get(), EVP_sha256()) == 0)
        throw std::runtime_error ("cannot sign the test certificate");
    writePem (keyPath, [&] (std::FILE* f) { return PEM_write_PrivateKey (f, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    writePem (certificatePath, [&] (std::FILE* f) { return PEM_write_X509 (f, certificate.get()); });
}
} // namespace nettest
