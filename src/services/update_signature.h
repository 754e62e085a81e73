#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// Checks a minisign signature (the text of a ".minisig" file) over `data`
// against `publicKey`, the base64 line of a minisign public key file (a whole
// key file is accepted too). Both the prehashed ("ED", BLAKE2b-512) and the
// legacy ("Ed") algorithms are accepted; the signature over the trusted comment
// must hold as well. Throws vantrel::Error when anything does not verify.
void verifyMinisignSignature(const QByteArray &data, const QByteArray &signatureFile,
                             const QString &publicKey);

} // namespace vantrel
