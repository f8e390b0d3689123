#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// SHA-256 of a stream of blocks, as the backups' lists give every file's. Through OpenSSL's
// libcrypto, which uses the processor's SHA instructions: several times the speed of Qt's own
// digest, and a backup sums every byte of every picture. Qt's digest stands in where libcrypto
// offers none.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void addData(QByteArrayView bytes);
    // The digest as lower-case hexadecimal; ends the summing.
    QByteArray hex();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};
