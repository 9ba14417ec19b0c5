#pragma once
// A certificate authority made at run time for HTTPS tests: its key stays in memory, its
// certificate goes to "<folder>/ca.pem" (the file to trust). It signs server certificates for
// an address (an IP subject alternative name) or a host name (a DNS one). Keys are P-256, so
// making them is quick; certificates are valid from an hour ago for a day.
#include <memory>
#include <string>

struct evp_pkey_st;
struct x509_st;

namespace testsupport {

class TestCa {
public:
    struct ServerFiles {
        std::string certificateFile;  // PEM: the server's certificate
        std::string keyFile;          // PEM: its private key
    };

    explicit TestCa(std::string folder);
    ~TestCa();
    TestCa(const TestCa&) = delete;
    TestCa& operator=(const TestCa&) = delete;

    const std::string& CaFile() const { return caFile_; }
    // "127.0.0.1" gives an IP name, "other.test" a DNS one. Files "<stem>.pem" and "<stem>.key".
    ServerFiles IssueServer(const std::string& name, const std::string& stem = "server") const;

private:
    std::string folder_;
    std::string caFile_;
    std::unique_ptr<evp_pkey_st, void (*)(evp_pkey_st*)> key_;
    std::unique_ptr<x509_st, void (*)(x509_st*)> certificate_;
};

}  // namespace testsupport
