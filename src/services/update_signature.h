#pragma once

#include <QByteArray>
#include <QString>

namespace vantrel {

// Checks a minisign signature (the text of a ".minisig" file) over `data`
// against `publicKey`, the base64 line of a minisign public key file (a whole
// key file is accepted too). Both the prehashed ("ED", BLAKE2b-512) and the
// legacy ("Ed") algorithms are accepted; the signature over the trusted comment
// must hold as well. Returns the trusted comment; throws vantrel::Error when
// anything does not verify.
QString verifyMinisignSignature(const QByteArray &data, const QByteArray &signatureFile,
                                const QString &publicKey);

// Throws vantrel::Error when `publicKey` is empty or not a minisign Ed25519 key.
void checkUpdatePublicKey(const QString &publicKey);

// The release version a trusted comment carries as a "version:X.Y.Z" token
// (tokens are separated by white space). Throws vantrel::Error when there is
// none or more than one, so a signature cannot be replayed for another version.
QString signedVersion(const QString &trustedComment);

} // namespace vantrel
