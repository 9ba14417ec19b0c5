/*
 * Makes a self-signed certificate authority and uses it to sign server certificates with OpenSSL.
 * NewCertificate fills in what both kinds share, then the caller sets the issuer, adds extensions
 * and signs, in that order, since the signature covers everything before it. The results go out as
 * PEM files, while the authority's own key is never written. Failures that pass through Check
 * surface as std::runtime_error.
 */
#include "tests/support/TestCa.h"

#include <arpa/inet.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;
using Certificate = std::unique_ptr<X509, void (*)(X509*)>;

void Check(bool fine, const char* what) {
    if (!fine) throw std::runtime_error(std::string("TestCa: ") + what + " failed");
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Check(key != nullptr, "key generation");
    return key;
}

// Turns OpenSSL's configuration-style text, such as "critical,CA:TRUE", into an extension. The
// context names both certificates because values like "hash" and "keyid" are computed from their
// keys.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "certificate extension");
    // X509_add_ext stores a copy, so the extension is freed here whether or not adding worked.
    // Position -1 appends.
    const int added = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    Check(added == 1, "adding an extension");
}

// Subject and validity set, public key in, not yet signed.
Certificate NewCertificate(EVP_PKEY* key, const std::string& commonName) {
    Certificate certificate(X509_new(), X509_free);
    Check(certificate != nullptr, "certificate allocation");
    X509* c = certificate.get();
    // X.509 versions are encoded from zero, so 2 means version 3, which extensions require.
    X509_set_version(c, 2);
    unsigned char serial[16];
    Check(RAND_bytes(serial, sizeof serial) == 1, "serial number");
    serial[0] &= 0x7f;  // positive
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    Check(number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(c)), "serial number");
    BN_free(number);
    // Offsets are in seconds from now. Starting an hour back tolerates a small difference between
    // clocks.
    X509_gmtime_adj(X509_getm_notBefore(c), -3600);
    X509_gmtime_adj(X509_getm_notAfter(c), 24 * 3600);
    X509_NAME* subject = X509_get_subject_name(c);
    // The first -1 takes the length from the terminating null; the second, with 0, appends the
    // name as an entry of its own.
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    Check(X509_set_pubkey(c, key) == 1, "public key");
    return certificate;
}

template <class Write>
void WritePem(const std::string& path, Write write) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr, ("opening " + path).c_str());
    const bool fine = write(file) == 1;
    // The file is closed before the result is checked, so a failed write does not leave it open.
    std::fclose(file);
    Check(fine, ("writing " + path).c_str());
}

}  // namespace

// The folder must already exist, as fopen does not create it. folder_ is declared before caFile_,
// which is built from it.
TestCa::TestCa(std::string folder)
    : folder_(std::move(folder)), caFile_(folder_ + "/ca.pem"), key_(NewKey()), certificate_(nullptr, X509_free) {
    Certificate certificate = NewCertificate(key_.get(), "gamehost test CA");
    X509* c = certificate.get();
    // Issuer equals subject, which makes this the self-signed root.
    Check(X509_set_issuer_name(c, X509_get_subject_name(c)) == 1, "issuer");
    AddExtension(c, c, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The hash is taken from the public key, so that key must already be set. Server certificates
    // copy this identifier into their authority key identifier.
    AddExtension(c, c, NID_subject_key_identifier, "hash");
    Check(X509_sign(c, key_.get(), EVP_sha256()) > 0, "signing the CA");
    certificate_.reset(certificate.release());
    WritePem(caFile_, [&](std::FILE* file) { return PEM_write_X509(file, certificate_.get()); });
}

TestCa::~TestCa() = default;

// Each call makes a fresh key and serial. Reusing a stem in the same folder overwrites the earlier
// pair of files.
TestCa::ServerFiles TestCa::IssueServer(const std::string& name, const std::string& stem) const {
    Key key = NewKey();
    Certificate certificate = NewCertificate(key.get(), name);
    X509* c = certificate.get();
    Check(X509_set_issuer_name(c, X509_get_subject_name(certificate_.get())) == 1, "issuer");
    unsigned char address[16];
    // Sixteen bytes hold either address family. Clients match addresses against IP entries and
    // host names against DNS entries, so "::1" must become "IP:::1" and "localhost" must become
    // "DNS:localhost".
    const bool isIp = inet_pton(AF_INET, name.c_str(), address) == 1 || inet_pton(AF_INET6, name.c_str(), address) == 1;
    const std::string alternative = (isIp ? "IP:" : "DNS:") + name;
    AddExtension(c, certificate_.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(c, certificate_.get(), NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(c, certificate_.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(c, certificate_.get(), NID_subject_alt_name, alternative.c_str());
    // Works only because the authority carries a subject key identifier to copy.
    AddExtension(c, certificate_.get(), NID_authority_key_identifier, "keyid");
    // Signed with the authority's key, not the server's own, which is what lets a client verify it
    // against ca.pem.
    Check(X509_sign(c, key_.get(), EVP_sha256()) > 0, "signing a server certificate");
    ServerFiles files{folder_ + "/" + stem + ".pem", folder_ + "/" + stem + ".key"};
    WritePem(files.certificateFile, [&](std::FILE* file) { return PEM_write_X509(file, c); });
    WritePem(files.keyFile, [&](std::FILE* file) {
        // No cipher is passed, so the key is written unencrypted and can be loaded without a
        // passphrase.
        return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return files;
}

}  // namespace testsupport
