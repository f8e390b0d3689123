#include "Sha256.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <optional>

// libcrypto's digest when it can be set up; Qt's own otherwise (an OpenSSL configuration that
// offers no SHA-256 must make a backup slower, never one that no restore accepts).
struct Sha256::Context {
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    std::optional<QCryptographicHash> fallback;
    Context()
    {
        if (!md || EVP_DigestInit_ex(md, EVP_sha256(), nullptr) != 1) {
            EVP_MD_CTX_free(md);
            md = nullptr;
            fallback.emplace(QCryptographicHash::Sha256);
        }
    }
    ~Context() { EVP_MD_CTX_free(md); }
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;
};

Sha256::Sha256() : m_context(std::make_unique<Context>()) {}

Sha256::~Sha256() = default;

void Sha256::addData(QByteArrayView bytes)
{
    if (m_context->fallback) {
        m_context->fallback->addData(bytes);
        return;
    }
    // Fails only without a context, which a digest that was set up has.
    EVP_DigestUpdate(m_context->md, bytes.data(), size_t(bytes.size()));
}

QByteArray Sha256::hex()
{
    if (m_context->fallback)
        return m_context->fallback->result().toHex();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->md, digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
