/*
 * Decides whether a block of data carries a valid minisign signature from a given public key, and
 * reads the release version out of the signed comment. A check is a chain in which each step
 * throws on failure: decode the key, split the signature text into lines, compare algorithm and
 * key id, verify the data, then verify the trusted comment. The comment is returned once both
 * signatures hold, so signedVersion belongs after verifyMinisignSignature, on the text that call
 * returned.
 */
#include "services/update_signature.h"

#include "core/error.h"

#include <QList>
#include <QRegularExpression>
#include <sodium.h>

namespace vantrel {

namespace {

constexpr qsizetype kAlgorithmBytes = 2;
constexpr qsizetype kKeyIdBytes = 8;
// Keys and signatures share one decoded layout: two algorithm bytes, eight key id bytes, then the
// raw Ed25519 value. That makes 2 + 8 + 32 = 42 bytes for a key and 2 + 8 + 64 = 74 for a
// signature.
constexpr qsizetype kPublicKeyBytes = kAlgorithmBytes + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES;
constexpr qsizetype kSignatureBytes = kAlgorithmBytes + kKeyIdBytes + crypto_sign_BYTES;

[[noreturn]] void fail(const QString &message) {
  throw Error::plain(message);
}

QByteArray decodeBase64(const QByteArray &text, qsizetype expectedSize, const QString &what) {
  // Without the abort flag Qt would skip characters outside the base64 alphabet and decode the
  // rest. The exact size check below lets callers slice the result at fixed offsets.
  const auto decoded =
      QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() != expectedSize)
    fail(QStringLiteral("Malformed %1").arg(what));
  return decoded.decoded;
}

QByteArray publicKeyBytes(const QString &publicKey) {
  // The setting usually holds the key's base64 line; a pasted key file still
  // works because its comment line is skipped.
  QByteArray line;
  for (const QByteArray &candidate : publicKey.toUtf8().split('\n')) {
    const QByteArray trimmed = candidate.trimmed();
    if (!trimmed.isEmpty() && !trimmed.startsWith("untrusted comment:")) {
      line = trimmed;
      break;
    }
  }
  if (line.isEmpty())
    fail(QStringLiteral("No update public key is configured"));
  const QByteArray key = decodeBase64(line, kPublicKeyBytes, QStringLiteral("update public key"));
  if (!key.startsWith("Ed"))
    fail(QStringLiteral("Unsupported update public key algorithm"));
  return key;
}

// libsodium is told no length for the signature or the key: it reads 64 and 32 bytes, so both must
// already have those sizes. It returns 0 for a match.
bool verifyDetached(const QByteArray &signature, const QByteArray &message, const QByteArray &key) {
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                     reinterpret_cast<const unsigned char *>(message.constData()),
                                     static_cast<unsigned long long>(message.size()),
                                     reinterpret_cast<const unsigned char *>(key.constData())) == 0;
}

} // namespace

void checkUpdatePublicKey(const QString &publicKey) {
  // The decoded bytes are dropped; the call is made for what it throws.
  publicKeyBytes(publicKey);
}

QString verifyMinisignSignature(const QByteArray &data, const QByteArray &signatureFile,
                                const QString &publicKey) {
  // A repeated call returns 1, so a negative result alone means failure.
  if (sodium_init() < 0)
    fail(QStringLiteral("Signature library could not be initialised"));

  const QByteArray key = publicKeyBytes(publicKey);
  if (signatureFile.trimmed().isEmpty())
    fail(QStringLiteral("Package signature is missing"));

  QList<QByteArray> lines = signatureFile.split('\n');
  // The trusted comment is verified byte for byte, so a carriage return kept from CRLF line ends
  // would break its signature.
  for (QByteArray &line : lines) {
    if (line.endsWith('\r'))
      line.chop(1);
  }
  const QByteArray trustedPrefix = "trusted comment: ";
  if (lines.size() < 4 || !lines.at(0).startsWith("untrusted comment:") ||
      !lines.at(2).startsWith(trustedPrefix))
    fail(QStringLiteral("Malformed package signature"));

  const QByteArray signature =
      decodeBase64(lines.at(1), kSignatureBytes, QStringLiteral("package signature"));
  const QByteArray algorithm = signature.first(kAlgorithmBytes);
  if (algorithm != "Ed" && algorithm != "ED")
    fail(QStringLiteral("Unsupported package signature algorithm"));
  // A differing key id would fail the verification below as well; comparing it first gives a more
  // exact message.
  if (signature.sliced(kAlgorithmBytes, kKeyIdBytes) != key.sliced(kAlgorithmBytes, kKeyIdBytes))
    fail(QStringLiteral("Package signature was made with another key"));

  const QByteArray rawKey = key.sliced(kAlgorithmBytes + kKeyIdBytes);
  const QByteArray rawSignature = signature.sliced(kAlgorithmBytes + kKeyIdBytes);

  QByteArray message = data;
  if (algorithm == "ED") {
    // The hash fills all 64 bytes, so the buffer needs no initial value. From here on it is
    // verified in place of the data.
    message = QByteArray(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(message.data()),
                       static_cast<size_t>(message.size()),
                       reinterpret_cast<const unsigned char *>(data.constData()),
                       static_cast<unsigned long long>(data.size()), nullptr, 0);
  }
  if (!verifyDetached(rawSignature, message, rawKey))
    fail(QStringLiteral("Package signature does not match the package"));

  // The trusted comment is signed together with the signature it follows.
  const QByteArray globalSignature =
      decodeBase64(lines.at(3), crypto_sign_BYTES, QStringLiteral("trusted comment signature"));
  const QByteArray trustedComment = lines.at(2).sliced(trustedPrefix.size());
  if (!verifyDetached(globalSignature, rawSignature + trustedComment, rawKey))
    fail(QStringLiteral("Trusted comment signature does not match"));
  return QString::fromUtf8(trustedComment);
}

QString signedVersion(const QString &trustedComment) {
  const QString prefix = QStringLiteral("version:");
  QString version;
  for (const QString &token :
       trustedComment.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
    if (!token.startsWith(prefix))
      continue;
    // Two versions in one comment leave it open which one was meant.
    if (!version.isNull())
      fail(QStringLiteral("The package signature names more than one version"));
    // For "timestamp:1 version:1.4.0" this keeps "1.4.0". A lone "version:" leaves the text empty
    // and ends in the error after the loop.
    version = token.sliced(prefix.size());
  }
  if (version.isEmpty())
    fail(QStringLiteral("The package signature names no version"));
  return version;
}

} // namespace vantrel
