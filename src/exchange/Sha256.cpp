#include "Sha256.h"

#include <openssl/evp.h>

struct Sha256::Context {
    EVP_MD_CTX *md = EVP_MD_CTX_new();
    bool ok = md != nullptr && EVP_DigestInit_ex(md, EVP_sha256(), nullptr) == 1;
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : m_context(std::make_unique<Context>()) {}

Sha256::~Sha256() = default;

void Sha256::addData(QByteArrayView bytes)
{
    if (m_context->ok)
        m_context->ok = EVP_DigestUpdate(m_context->md, bytes.data(), size_t(bytes.size())) == 1;
}

QByteArray Sha256::hex()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A digest that could not be made matches no list: the file reads as damaged, never as whole.
    if (!m_context->ok || EVP_DigestFinal_ex(m_context->md, digest, &length) != 1)
        return QByteArray("-");
    m_context->ok = false;
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
