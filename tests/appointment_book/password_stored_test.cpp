// The stored form of the start-up password: no password, hash form, and a
// clear value kept by an earlier version.
#include <gtest/gtest.h>

#include <QString>

#include "appointment_book/stored_password.h"

using namespace selvane;

TEST(StoredPassword, NoPasswordValuesStayAsTheyAre) {
  // The empty string and "0" both stand for no password, so each must come back from
  // MakeStoredPassword unchanged and never count as hash form.
  for (const QString v : {QString(), QStringLiteral("0")}) {
    EXPECT_EQ(MakeStoredPassword(v), v) << v.toStdString();
    EXPECT_FALSE(IsHashForm(v)) << v.toStdString();
  }
}

TEST(StoredPassword, HashFormHidesTheTextAndIsToldApartFromClearValues) {
  const QString text = QStringLiteral("Open Sesame");
  const QString stored = MakeStoredPassword(text);
  EXPECT_TRUE(IsHashForm(stored));
  EXPECT_FALSE(stored.contains(text));
  EXPECT_FALSE(stored.contains(QStringLiteral("Sesame")));
  EXPECT_NE(stored, QString());
  EXPECT_NE(stored, QStringLiteral("0"));
  // One line of plain text, so that it fits one settings value.
  EXPECT_FALSE(stored.contains(QLatin1Char('\n')));
  // Every character must be printable ASCII, from space (0x20) up to '~' (0x7E), so the value
  // survives the settings store as one line.
  for (QChar c : stored) EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7F) << stored.toStdString();

  // None of these may count as hash form, including texts that look like the opening of one, so a
  // clear value from an earlier version is never misread as a hash.
  for (const QString clear : {QStringLiteral("Open Sesame"), QStringLiteral("argon2id"),
                              QStringLiteral("$argon2id$v=19"), QStringLiteral("1234"), QStringLiteral(" ")})
    EXPECT_FALSE(IsHashForm(clear)) << clear.toStdString();
}

TEST(StoredPassword, TwoHashesOfOneTextDifferAndBothMatch) {
  const QString a = MakeStoredPassword(QStringLiteral("hunter2"));
  const QString b = MakeStoredPassword(QStringLiteral("hunter2"));
  // Equal texts giving unequal results shows a fresh salt in each hash, and both must still match
  // the text.
  EXPECT_NE(a, b) << "each hash draws its own salt";
  EXPECT_TRUE(PasswordMatches(QStringLiteral("hunter2"), a));
  EXPECT_TRUE(PasswordMatches(QStringLiteral("hunter2"), b));
}

// One typed text and whether it must match "Secret Word".
struct MatchCase {
  const char* typed;
  bool matches;
};

// The same rules for both forms: the whole text, with case and blanks counting.
const MatchCase kAgainstSecret[] = {
    {"Secret Word", true},
    {"secret word", false},
    {"SECRET WORD", false},
    {"Secret Word ", false},
    {" Secret Word", false},
    {"SecretWord", false},
    {"Secret Wor", false},
    {"Secret Words", false},
    {"", false},
    {"0", false},
};

TEST(StoredPassword, HashFormMatchesOnlyTheExactText) {
  const QString stored = MakeStoredPassword(QStringLiteral("Secret Word"));
  for (const MatchCase& c : kAgainstSecret)
    EXPECT_EQ(PasswordMatches(QString::fromUtf8(c.typed), stored), c.matches) << c.typed;
}

// The same table checked against a clear stored value shows that the clear form also compares the
// exact text, with no trimming or case folding.
TEST(StoredPassword, ClearValueMatchesOnlyTheExactText) {
  for (const MatchCase& c : kAgainstSecret)
    EXPECT_EQ(PasswordMatches(QString::fromUtf8(c.typed), QStringLiteral("Secret Word")), c.matches) << c.typed;
}

TEST(StoredPassword, TextsBeyondAsciiAndLongTexts) {
  const QString texts[] = {QStringLiteral("pässwörd"), QStringLiteral("пароль"),
                           QString::fromUtf8("\xF0\x9F\x94\x91key"), QString(500, QLatin1Char('x'))};
  for (const QString& text : texts) {
    const QString stored = MakeStoredPassword(text);
    EXPECT_TRUE(PasswordMatches(text, stored)) << text.toStdString();
    // A different spelling of the same letters is another password.
    EXPECT_FALSE(PasswordMatches(text.toUpper(), stored)) << text.toStdString();
    // Dropping the last UTF-16 unit must break the match; for 500 'x' this leaves 499.
    EXPECT_FALSE(PasswordMatches(text.left(text.size() - 1), stored)) << text.toStdString();
  }
  // "ä" composed and decomposed are different texts.
  const QString composed = QStringLiteral("\u00E4");
  const QString decomposed = QStringLiteral("a\u0308");
  // Both spell "ä", but the texts are not normalized, so the decomposed form must not match the
  // composed one.
  EXPECT_FALSE(PasswordMatches(decomposed, MakeStoredPassword(composed)));
}

TEST(StoredPassword, DamagedHashMatchesNothing) {
  const QString stored = MakeStoredPassword(QStringLiteral("abc"));
  QString flipped = stored;
  // Sets the second-to-last character to 'B' if it is 'A' and to 'A' otherwise, so exactly one
  // character always changes.
  flipped[flipped.size() - 2] = flipped[flipped.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  const QString damaged[] = {stored.left(stored.size() - 5), flipped, stored + QString(200, QLatin1Char('A')),
                             stored.left(stored.indexOf(QLatin1Char('$')) + 1)};
  for (const QString& d : damaged) {
    // Each damaged value keeps its hash-form prefix, so it is still read as a hash; passing it as
    // its own typed text must fail too, which shows it is never compared as a clear value.
    EXPECT_TRUE(IsHashForm(d)) << d.toStdString();
    EXPECT_FALSE(PasswordMatches(QStringLiteral("abc"), d)) << d.toStdString();
    EXPECT_FALSE(PasswordMatches(d, d)) << "a damaged hash is not a clear value";
  }
}
