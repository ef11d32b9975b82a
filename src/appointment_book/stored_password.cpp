#include "appointment_book/stored_password.h"

#include <sodium.h>

#include <QByteArray>
#include <QList>

#include <new>
#include <stdexcept>
#include "platform/message_box.h"

namespace selvane {

namespace {

// Our mark in front of the hashing library's own text, which names the
// function (Argon2id), its cost and the salt; the mark tells a hash from
// a password an earlier version kept in clear.
const QString kMark = QStringLiteral("selvane-argon2id$");

// Interactive cost: about a tenth of a second and 64 MiB per hash, paid
// once at start and once when the user sets a password.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void ensureSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("the hashing library could not start");
}

}  // namespace

bool IsNoPassword(const QString& stored) { return stored.isEmpty() || stored == QLatin1String("0"); }

QString MakeStoredPassword(const QString& text) {
  if (IsNoPassword(text)) return text;
  ensureSodium();
  const QByteArray utf8 = text.toUtf8();
  char hashed[crypto_pwhash_STRBYTES];
  // Fails only when the memory for the hash cannot be had; a password is
  // never kept in clear instead.
  if (crypto_pwhash_str(hashed, utf8.constData(), static_cast<unsigned long long>(utf8.size()), kOpsLimit, kMemLimit) !=
      0)
    throw std::bad_alloc();
  return kMark + QString::fromLatin1(hashed);
}

std::optional<QString> TryMakeStoredPassword(const QString& text) {
  try {
    return MakeStoredPassword(text);
  } catch (const std::bad_alloc&) {
    MsgBox(QStringLiteral("There is not enough free memory to protect the password (it needs 64 MB). "
                          "The password was not changed."),
           MsgStyle::Exclamation);
    return std::nullopt;
  }
}

bool IsHashForm(const QString& stored) { return stored.startsWith(kMark); }

namespace {

// What a hash text of the library holds:
// "$argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<hash>", salt and hash in
// base64 without padding ("$argon2i$" for the older variant).
struct HashText {
  int algorithm;
  unsigned long long opsLimit;
  size_t memLimit;
  QByteArray salt;
  QByteArray hash;
};

std::optional<QByteArray> fromBase64(const QByteArray& text) {
  const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return std::nullopt;
  return *decoded;
}

std::optional<unsigned long long> costOf(const QByteArray& part, const char* name) {
  if (!part.startsWith(name)) return std::nullopt;
  bool ok = false;
  const unsigned long long value = part.mid(qsizetype(qstrlen(name))).toULongLong(&ok);
  return ok ? std::optional<unsigned long long>(value) : std::nullopt;
}

// The parts of a hash text, when they are all the library could hash
// with; nothing for any other text.
std::optional<HashText> readHashText(const QByteArray& text) {
  const QList<QByteArray> parts = text.split('$');
  if (parts.size() != 6 || !parts[0].isEmpty() || parts[2] != "v=19") return std::nullopt;
  HashText h{};
  unsigned long long opsMin = 0;
  if (parts[1] == "argon2id") {
    h.algorithm = crypto_pwhash_ALG_ARGON2ID13;
    opsMin = crypto_pwhash_argon2id_OPSLIMIT_MIN;
  } else if (parts[1] == "argon2i") {
    h.algorithm = crypto_pwhash_ALG_ARGON2I13;
    opsMin = crypto_pwhash_argon2i_OPSLIMIT_MIN;
  } else {
    return std::nullopt;
  }
  const QList<QByteArray> costs = parts[3].split(',');
  if (costs.size() != 3 || costs[2] != "p=1") return std::nullopt;
  const std::optional<unsigned long long> kib = costOf(costs[0], "m="), passes = costOf(costs[1], "t=");
  const std::optional<QByteArray> salt = fromBase64(parts[4]), hash = fromBase64(parts[5]);
  if (!kib || !passes || !salt || !hash) return std::nullopt;
  if (*kib > crypto_pwhash_MEMLIMIT_MAX / 1024 || *kib * 1024 < crypto_pwhash_MEMLIMIT_MIN) return std::nullopt;
  if (*passes < opsMin || *passes > crypto_pwhash_OPSLIMIT_MAX) return std::nullopt;
  if (salt->size() != qsizetype(crypto_pwhash_SALTBYTES)) return std::nullopt;
  if (hash->size() < qsizetype(crypto_pwhash_BYTES_MIN) || hash->size() > 64) return std::nullopt;
  h.opsLimit = *passes;
  h.memLimit = size_t(*kib * 1024);
  h.salt = *salt;
  h.hash = *hash;
  return h;
}

}  // namespace

bool PasswordMatches(const QString& typed, const QString& stored) {
  if (!IsHashForm(stored)) return typed == stored;
  ensureSodium();
  // The library's own check gives one answer for a text that differs and
  // for a hash it could not compute; the hash is computed here instead, so
  // that a shortage of memory is never taken for a wrong password.
  const std::optional<HashText> h = readHashText(stored.mid(kMark.size()).toLatin1());
  if (!h) return false;  // never made here
  const QByteArray utf8 = typed.toUtf8();
  if (utf8.size() > qsizetype(crypto_pwhash_PASSWD_MAX)) return false;
  QByteArray computed(h->hash.size(), '\0');
  // With every cost within the library's bounds, only the memory for the
  // hash can fail it.
  if (crypto_pwhash(reinterpret_cast<unsigned char*>(computed.data()), static_cast<unsigned long long>(computed.size()),
                    utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                    reinterpret_cast<const unsigned char*>(h->salt.constData()), h->opsLimit, h->memLimit,
                    h->algorithm) != 0)
    throw std::bad_alloc();
  return sodium_memcmp(computed.constData(), h->hash.constData(), size_t(computed.size())) == 0;
}

std::optional<bool> TryPasswordMatches(const QString& typed, const QString& stored) {
  try {
    return PasswordMatches(typed, stored);
  } catch (const std::bad_alloc&) {
    MsgBox(QStringLiteral("There is not enough free memory to check the password (it needs 64 MB). "
                          "Close other programs, then try again."),
           MsgStyle::Exclamation);
    return std::nullopt;
  }
}

}  // namespace selvane
