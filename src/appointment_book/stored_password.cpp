#include "appointment_book/stored_password.h"

#include <sodium.h>

#include <QByteArray>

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

bool PasswordMatches(const QString& typed, const QString& stored) {
  if (!IsHashForm(stored)) return typed == stored;
  ensureSodium();
  // The library reads its text up to the terminating zero, within its
  // fixed size; anything longer was never made here.
  const QByteArray hashed = stored.mid(kMark.size()).toLatin1();
  if (hashed.size() >= crypto_pwhash_STRBYTES) return false;
  const QByteArray utf8 = typed.toUtf8();
  return crypto_pwhash_str_verify(hashed.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) ==
         0;
}

}  // namespace selvane
