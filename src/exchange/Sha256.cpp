#include "Sha256.h"

#include "LateLibrary.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <optional>

namespace
{

// libcrypto's digest, opened at the first sum (see LateLibrary).
struct Crypto {
    decltype(&EVP_MD_CTX_new) newContext = nullptr;
    decltype(&EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&EVP_sha256) sha256 = nullptr;
    decltype(&EVP_DigestInit_ex) init = nullptr;
    decltype(&EVP_DigestUpdate) update = nullptr;
    decltype(&EVP_DigestFinal_ex) finish = nullptr;
};

const Crypto *crypto()
{
    static const std::optional<Crypto> loaded = []() -> std::optional<Crypto> {
        static LateLibrary library(QStringLiteral(KELSAR_LIBCRYPTO_FILE));
        Crypto c;
        QString error;
        if (library.open(&error) && library.find("EVP_MD_CTX_new", &c.newContext, &error) &&
            library.find("EVP_MD_CTX_free", &c.freeContext, &error) &&
            library.find("EVP_sha256", &c.sha256, &error) &&
            library.find("EVP_DigestInit_ex", &c.init, &error) &&
            library.find("EVP_DigestUpdate", &c.update, &error) &&
            library.find("EVP_DigestFinal_ex", &c.finish, &error))
            return c;
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}

} // namespace

// libcrypto's digest when it can be opened and set up; Qt's own otherwise (a system without the
// library, or an OpenSSL configuration that offers no SHA-256, must make a backup slower, never
// one that no restore accepts).
struct Sha256::Context {
    const Crypto *c = crypto();
    EVP_MD_CTX *md = c ? c->newContext() : nullptr;
    std::optional<QCryptographicHash> fallback;
    Context()
    {
        if (!md || c->init(md, c->sha256(), nullptr) != 1) {
            if (md)
                c->freeContext(md);
            md = nullptr;
            fallback.emplace(QCryptographicHash::Sha256);
        }
    }
    ~Context()
    {
        if (md)
            c->freeContext(md);
    }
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
    m_context->c->update(m_context->md, bytes.data(), size_t(bytes.size()));
}

QByteArray Sha256::hex()
{
    if (m_context->fallback)
        return m_context->fallback->result().toHex();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    m_context->c->finish(m_context->md, digest, &length);
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
