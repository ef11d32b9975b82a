/*
 * Checks GeneralDate, which writes a local date and time as text for the current default locale
 * and reads it back. It also checks its Reader, which turns text or UTF-8 bytes into wall-clock
 * milliseconds. The fixture switches the default locale with QLocale::setDefault and puts the C
 * locale back after each test. The tests cover the written form per locale, round trips in many
 * locales, and the US and ISO forms read everywhere. They also cover the current locale winning
 * when a text reads two ways, texts read under another locale than they were written in, agreement
 * between the byte and QString paths, and a reader whose result never depends on what it read
 * before.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/engine/general_date.h"

using selvane::GeneralDate;

// Lets gtest print a QDateTime in ISO form in failure messages instead of as raw bytes.
void PrintTo(const QDateTime& t, std::ostream* os) { *os << t.toString(Qt::ISODate).toStdString(); }

namespace {

class GeneralDateTest : public ::testing::Test {
 protected:
  // Each test ends back in the C locale, so the next test does not inherit the last locale this
  // one chose.
  ~GeneralDateTest() override { QLocale::setDefault(QLocale::c()); }
  static void useLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
};

// Builds a local time with no zone, the kind GeneralDate formats and parses.
QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

}  // namespace

// The written form has a four-digit year, seconds and no zone. en_US uses a 12-hour clock with PM,
// the others use 24 hours, and C writes the month as a short name.
TEST_F(GeneralDateTest, FormatHasFourDigitYearSecondsAndNoZone) {
  const struct {
    const char* locale;
    const char* text;
  } cases[] = {
      {"en_US", "3/5/2024 2:07:09 PM"},
      {"en_GB", "05/03/2024 14:07:09"},
      {"de_DE", "05.03.2024 14:07:09"},
      {"C", "5 Mar 2024 14:07:09"},
  };
  for (const auto& c : cases) {
    useLocale(c.locale);
    EXPECT_EQ(GeneralDate::format(at(2024, 3, 5, 14, 7, 9)), QString::fromUtf8(c.text)) << c.locale;
  }
}

// Whatever each locale writes, parse must give back the exact QDateTime, including midnight, 59
// seconds past noon and the last day of the year.
TEST_F(GeneralDateTest, FormatReadsBackAsTheSamePointInTime) {
  const QDateTime moments[] = {at(2024, 3, 5, 14, 7, 9), at(2024, 12, 31, 0, 0, 0), at(1999, 1, 9, 12, 0, 59),
                               at(2031, 7, 4, 23, 59, 1), at(2029, 2, 28, 0, 30, 0)};
  for (const char* locale : {"en_US", "en_GB", "de_DE", "C", "ja_JP", "ko_KR", "fi_FI", "bg_BG", "es_ES", "ar_EG",
                             "fa_IR", "zh_CN", "en_CA", "hu_HU", "he_IL", "th_TH", "ru_RU", "fr_FR", "nl_NL"}) {
    useLocale(locale);
    for (const QDateTime& m : moments) {
      const QString text = GeneralDate::format(m);
      EXPECT_EQ(GeneralDate::parse(text), m) << locale << " " << text.toStdString();
    }
  }
}

// These forms are read in every locale: the US form, ISO with a T or a space, and a bare ISO date,
// which reads as midnight.
TEST_F(GeneralDateTest, ReadsTheUsFormAndIsoInAnyLocale) {
  for (const char* locale : {"en_US", "en_GB", "de_DE", "C"}) {
    useLocale(locale);
    EXPECT_EQ(GeneralDate::parse("3/5/2024 2:07:09 PM"), at(2024, 3, 5, 14, 7, 9)) << locale;
    EXPECT_EQ(GeneralDate::parse("2024-03-05T14:07:09"), at(2024, 3, 5, 14, 7, 9)) << locale;
    EXPECT_EQ(GeneralDate::parse("2024-03-05 14:07:09"), at(2024, 3, 5, 14, 7, 9)) << locale;
    EXPECT_EQ(GeneralDate::parse("2024-03-05"), at(2024, 3, 5, 0, 0, 0)) << locale;
  }
}

// "05/03/2024" is day first under en_GB, giving 5 March, and month first under en_US, giving 3
// May, because the current locale's form is tried first.
TEST_F(GeneralDateTest, TheCurrentLocaleComesBeforeTheUsForm) {
  useLocale("en_GB");
  EXPECT_EQ(GeneralDate::parse("05/03/2024 14:07:09"), at(2024, 3, 5, 14, 7, 9));
  useLocale("en_US");
  EXPECT_EQ(GeneralDate::parse("05/03/2024 2:07:09 PM"), at(2024, 5, 3, 14, 7, 9));
}

// Typed forms under en_US: left-out seconds become 0, and a two-digit year 24 becomes 2024 while
// 99 becomes 1999. A date alone is midnight, and extra blanks and a lower-case pm are accepted.
TEST_F(GeneralDateTest, ReadsWhatPeopleTypeInTheTimeBox) {
  useLocale("en_US");
  const struct {
    const char* text;
    QDateTime expected;
  } cases[] = {
      {"3/5/2024 2:07 PM", at(2024, 3, 5, 14, 7, 0)},
      {"3/5/24 2:07:09 PM", at(2024, 3, 5, 14, 7, 9)},
      {"3/5/99 9:00 AM", at(1999, 3, 5, 9, 0, 0)},
      {"3/5/2024", at(2024, 3, 5, 0, 0, 0)},
      {"  3/5/2024   2:07:09 pm ", at(2024, 3, 5, 14, 7, 9)},
  };
  for (const auto& c : cases) EXPECT_EQ(GeneralDate::parse(c.text), c.expected) << c.text;
}

TEST_F(GeneralDateTest, TextThatIsNoDateIsInvalid) {
  for (const char* locale : {"en_US", "de_DE", "C"}) {
    useLocale(locale);
    // Each of these must be invalid in all three locales: empty or blank text, words, a month of
    // 13, February 30, a bare number and a time with no date.
    for (const char* text : {"", " ", "tomorrow", "Monday", "13/45/2024 1:00:00 PM", "2024-02-30", "12", "2:07 PM",
                             "'; DROP TABLE calls;--"})
      EXPECT_FALSE(GeneralDate::parse(text).isValid()) << locale << " '" << text << "'";
  }
}

namespace {

// The engine reads every row's text from its UTF-8 bytes; the reader must
// give exactly what it gives for the same text as a QString.
std::optional<qint64> fromBytes(const GeneralDate::Reader& r, const QString& text) {
  // The bytes live in utf8 for the whole call, so the string_view passed on stays valid until
  // wallClockMs returns.
  const QByteArray utf8 = text.toUtf8();
  return r.wallClockMs(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// Expected values go through GeneralDate's own conversion, so both sides of each check count
// milliseconds the same way.
qint64 ms(const QDateTime& t) { return GeneralDate::wallClockMs(t); }

// The texts people and the program write for one moment in one locale:
// the general form, the locale's short and long forms, its date alone, and
// the same with odd blanks and letter case.
QStringList textsFor(const QLocale& locale, const QDateTime& m) {
  // Besides the program's own form, the list holds the locale's short and long forms and ISO.
  // These need not read as a date; they only have to read the same from bytes as from a QString.
  QStringList out{GeneralDate::format(m),
                  locale.toString(m, QLocale::ShortFormat),
                  locale.toString(m, QLocale::LongFormat),
                  locale.toString(m.date(), QLocale::ShortFormat),
                  locale.toString(m.date(), QLocale::LongFormat),
                  m.toString(Qt::ISODate),
                  m.date().toString(Qt::ISODate)};
  const QString general = GeneralDate::format(m);
  // Variants of the program's form: padded with blanks and a tab, all lower case, all upper case,
  // each space tripled, and each space turned into a line break.
  out << "  " + general + "\t" << general.toLower() << general.toUpper() << QString(general).replace(' ', "   ")
      << QString(general).replace(' ', "\n");
  return out;
}

}  // namespace

// A time the program wrote under one locale is the same point in time
// under any other: the locale changed between two runs must not make an
// appointment stop being late. The texts are what the program writes.
TEST_F(GeneralDateTest, ATimeWrittenUnderOneLocaleReadsAsTheSameTimeUnderAnother) {
  // Each text is what format gives for its moment under the named locale. The ISO row has no
  // locale and is only read.
  const struct {
    const char* writtenUnder;
    QDateTime moment;
    const char* text;
  } written[] = {
      {"C", at(2026, 12, 17, 9, 0, 0), "17 Dec 2026 09:00:00"},
      {"C", at(2026, 2, 1, 14, 7, 9), "1 Feb 2026 14:07:09"},
      {"C", at(2025, 5, 3, 0, 30, 0), "3 May 2025 00:30:00"},
      {"en_US", at(2026, 12, 17, 9, 0, 0), "12/17/2026 9:00:00 AM"},
      {"en_US", at(2026, 2, 1, 14, 7, 9), "2/1/2026 2:07:09 PM"},
      {"en_US", at(2025, 5, 3, 0, 30, 0), "5/3/2025 12:30:00 AM"},
      {"de_DE", at(2026, 12, 17, 9, 0, 0), "17.12.2026 09:00:00"},
      {"de_DE", at(2026, 2, 1, 14, 7, 9), "01.02.2026 14:07:09"},
      {"de_DE", at(2025, 5, 3, 0, 30, 0), "03.05.2025 00:30:00"},
      {"fi_FI", at(2026, 2, 1, 14, 7, 9), "1.2.2026 14.07.09"},
      {"nl_NL", at(2026, 2, 1, 14, 7, 9), "01-02-2026 14:07:09"},
      {"en_ZA", at(2026, 2, 1, 14, 7, 9), "2026/02/01 14:07:09"},
      {"ISO", at(2026, 2, 1, 14, 7, 9), "2026-02-01 14:07:09"},
  };
  for (const auto& w : written) {
    // No locale is named "ISO", so that row skips the format check.
    if (QByteArray(w.writtenUnder) == "ISO") continue;
    useLocale(w.writtenUnder);
    EXPECT_EQ(GeneralDate::format(w.moment), QString::fromUtf8(w.text)) << w.writtenUnder;
  }
  // Every text must then read as its moment under each of these locales, through parse and through
  // a reader from bytes. So "2/1/2026 2:07:09 PM", written under en_US, is 1 February even when
  // read under en_GB.
  for (const char* readUnder : {"C", "en_US", "de_DE", "en_GB", "fr_FR", "ja_JP"}) {
    useLocale(readUnder);
    // A new reader is made under each reading locale and used for every text in turn.
    const GeneralDate::Reader reader;
    for (const auto& w : written) {
      const QString text = QString::fromUtf8(w.text);
      EXPECT_EQ(GeneralDate::parse(text), w.moment) << w.text << " under " << readUnder;
      EXPECT_EQ(fromBytes(reader, text), ms(w.moment)) << w.text << " under " << readUnder;
    }
  }
}

// A text written day first in some locales and month first in others
// reads in the current locale, as ever; one no form reads stays no date.
TEST_F(GeneralDateTest, ATextOfTwoReadingsReadsInTheCurrentLocale) {
  // With 24-hour time and slashes, "01/02/2026" reads day first under en_GB as 1 February. With AM
  // under en_US it reads as 2 January.
  useLocale("en_GB");
  EXPECT_EQ(GeneralDate::parse("01/02/2026 09:00:00"), at(2026, 2, 1, 9, 0, 0));
  useLocale("en_US");
  EXPECT_EQ(GeneralDate::parse("01/02/2026 9:00:00 AM"), at(2026, 1, 2, 9, 0, 0));
  // Under these locales, the slash form without AM or PM, a day and month of 13, and a German
  // month name all stay invalid.
  for (const char* locale : {"en_US", "de_DE", "C"}) {
    useLocale(locale);
    EXPECT_FALSE(GeneralDate::parse("01/02/2026 09:00:00").isValid()) << locale;
    EXPECT_FALSE(GeneralDate::parse("13.13.2026 09:00:00").isValid()) << locale;
    EXPECT_FALSE(GeneralDate::parse("17 Dez 2026 09:00:00").isValid()) << locale;
  }
}

// In every locale, each text from textsFor and each malformed one must give the same result from
// UTF-8 bytes as from a QString, whether valid or not.
TEST_F(GeneralDateTest, BytesReadAsTheSameTextDoesInEveryLocale) {
  const QDateTime moments[] = {at(2024, 3, 5, 14, 7, 9),  at(2024, 12, 31, 0, 0, 0), at(1999, 1, 9, 12, 0, 59),
                               at(2031, 7, 4, 23, 59, 1), at(2024, 2, 29, 0, 30, 0), at(2000, 11, 30, 12, 30, 0)};
  // Each entry breaks one rule. Examples are a day past the month's end or a February 29 outside a
  // leap year, an hour of 0 or 13 with AM or PM, and year 0. Others are hour 24, a minute or
  // second of 60, an unknown suffix, stray characters before or inside the text, a five-digit
  // year, and AM or PM with no time.
  const char* const bad[] = {"",
                             " ",
                             "tomorrow",
                             "Monday",
                             "13/45/2024 1:00:00 PM",
                             "2/29/2023 1:00:00 PM",
                             "2/30/2024",
                             "12/1/2024 0:30:00 AM",
                             "12/1/2024 13:30:00 PM",
                             "1/1/0000",
                             "3/5/2024 24:00:00",
                             "3/5/2024 2:60:00 PM",
                             "3/5/2024 2:07:60 PM",
                             "3/5/2024 2:07:09 XM",
                             "3/5/2024 2:07:09 PM x",
                             "x3/5/2024",
                             "3//5/2024",
                             "3/5/20245",
                             "3/5/2024  PM",
                             "05.03.2024 25:00:00",
                             "2024-02-30",
                             "2024-03-05T25:00",
                             "'; DROP TABLE calls;--",
                             "3/5/2024\xC2\xA0"
                             "2:07:09 PM",
                             "Mär 5 2024",
                             "５/5/2024"};
  for (const char* name : {"en_US", "en_GB", "de_DE", "C", "fr_FR", "ru_RU", "ja_JP", "ko_KR", "ar_EG", "fa_IR",
                           "tr_TR", "fi_FI", "hu_HU", "zh_CN", "th_TH", "he_IL", "es_ES", "nl_NL", "en_CA"}) {
    useLocale(name);
    const QLocale locale;
    const GeneralDate::Reader reader;
    for (const QDateTime& m : moments) {
      // Only agreement is checked here, since a locale's own short or long form need not be one
      // the reader accepts.
      for (const QString& text : textsFor(locale, m))
        EXPECT_EQ(fromBytes(reader, text), reader.wallClockMs(text)) << name << " '" << text.toStdString() << "'";
      // The program's own text reads back as the moment, from bytes too.
      EXPECT_EQ(fromBytes(reader, GeneralDate::format(m)), ms(m)) << name;
    }
    for (const char* text : bad) {
      const QString q = QString::fromUtf8(text);
      EXPECT_EQ(fromBytes(reader, q), reader.wallClockMs(q)) << name << " '" << text << "'";
    }
  }
}

// In the US form, the two-digit year turns at 30: 29 gives 2029 and 30 gives 1930. 12 AM is hour 0
// and 12 PM is hour 12. 2000 has a February 29 and 1900 does not, and years run from 0001 to 9999.
// The time needs AM or PM spelled whole with nothing after it, and no blank may sit inside the
// date.
TEST_F(GeneralDateTest, BytesOfTypedTextsInTheUsForm) {
  useLocale("en_US");
  const GeneralDate::Reader reader;
  const struct {
    const char* text;
    std::optional<QDateTime> expected;
  } cases[] = {
      {"3/5/2024 2:07:09 PM", at(2024, 3, 5, 14, 7, 9)},
      {"3/5/2024 2:07:09 pm", at(2024, 3, 5, 14, 7, 9)},
      {" \t3/5/2024 \r\n 2:07:09   Pm\t", at(2024, 3, 5, 14, 7, 9)},
      {"03/05/2024 02:07:09 PM", at(2024, 3, 5, 14, 7, 9)},
      {"3/5/2024 12:00:00 AM", at(2024, 3, 5, 0, 0, 0)},
      {"3/5/2024 12:00:00 PM", at(2024, 3, 5, 12, 0, 0)},
      {"3/5/2024 2:07 PM", at(2024, 3, 5, 14, 7, 0)},
      {"3/5/24 2:07:09 PM", at(2024, 3, 5, 14, 7, 9)},
      {"3/5/29 9:00 AM", at(2029, 3, 5, 9, 0, 0)},
      {"3/5/30 9:00 AM", at(1930, 3, 5, 9, 0, 0)},
      {"2/29/2024", at(2024, 2, 29, 0, 0, 0)},
      {"2/29/2000", at(2000, 2, 29, 0, 0, 0)},
      {"12/31/9999 11:59:59 PM", at(9999, 12, 31, 23, 59, 59)},
      {"1/1/0001", at(1, 1, 1, 0, 0, 0)},
      {"2024-03-05 14:07:09", at(2024, 3, 5, 14, 7, 9)},
      {"2/29/1900", std::nullopt},
      {"2/29/2023", std::nullopt},
      {"4/31/2024", std::nullopt},
      {"0/5/2024", std::nullopt},
      {"3/0/2024", std::nullopt},
      {"3/5/2024 0:07:09 PM", std::nullopt},
      {"3/5/2024 13:07:09 PM", std::nullopt},
      {"3/5/2024 2:07:09", std::nullopt},
      {"3/5/2024 2:07:09 P", std::nullopt},
      {"3/5/2024 2:07:09 PMX", std::nullopt},
      {"3/5/2024 PM", std::nullopt},
      {"3 /5/2024", std::nullopt},
  };
  for (const auto& c : cases) {
    // A case with no date expects nullopt from both paths. The others expect their moment in
    // milliseconds.
    const std::optional<qint64> expected = c.expected ? std::optional<qint64>(ms(*c.expected)) : std::nullopt;
    EXPECT_EQ(fromBytes(reader, QString::fromUtf8(c.text)), expected) << c.text;
    EXPECT_EQ(reader.wallClockMs(QString::fromUtf8(c.text)), expected) << c.text;
  }
}

namespace {

// Texts that differ from one another in digits alone, in letters, blanks,
// lengths or values out of range: what a reader meets row after row.
const char* const kNeighbours[] = {"1/1/2024 8:00:00 AM",
                                   "1/1/2024 8:02:00 AM",
                                   "9/9/2024 9:59:59 PM",
                                   "1/1/2024 8:00:00 PM",
                                   "1/1/2024 8:00:00 am",
                                   "1/1/2024 0:00:00 AM",
                                   "1/1/2024 9:60:00 AM",
                                   "1/1/2024 9:00:60 AM",
                                   "2/30/2024 8:00:00 AM",
                                   "2/29/2024 8:00:00 AM",
                                   "2/29/2023 8:00:00 AM",
                                   "13/1/2024 8:00:00 AM",
                                   "12/31/2024 11:59:59 PM",
                                   "12/31/2024 12:00:00 AM",
                                   "12/31/2024 12:00:00 PM",
                                   "1/1/24 8:00:00 AM",
                                   "1/1/29 8:00:00 AM",
                                   "1/1/30 8:00:00 AM",
                                   "1/1/2024 8:00 AM",
                                   "1/1/2024",
                                   "1/1/2025",
                                   "1/1/0000",
                                   "1/1/2024 8:00:00 AM ",
                                   " 1/1/2024 8:00:00 AM",
                                   "1/1/2024  8:00:00 AM",
                                   "1/1/2024\t8:00:00 AM",
                                   "1/1/2024 8:00:00 A1",
                                   "1/1/2024 8:00:00 AMX",
                                   "1/1/2024 8:0:00 AM",
                                   "1/1/2024 8:00:0 AM",
                                   "1/1/2024 8:00:00AM",
                                   "1x1/2024 8:00:00 AM",
                                   "1/1/2O24 8:00:00 AM",
                                   "1/1/2024 8:0x:00 AM",
                                   "1/1/2024 8:0 :00 AM",
                                   "1/1/2024 8:0\xC3:00 AM",
                                   "2024-01-01 08:00:00",
                                   "2024-01-01T08:00:00",
                                   "2024-13-01 08:00:00",
                                   "01.01.2024 08:00:00",
                                   "31.12.2024 23:59:59",
                                   "32.12.2024 23:59:59",
                                   "31.12.2024 24:59:59",
                                   "01/01/2024 08:00:00",
                                   "1 Jan 2024 08:00:00",
                                   "1 Jan 2024 08:00",
                                   "1 Feb 2024 08:00:00",
                                   "1 Jul 2024 08:00:00",
                                   "1 Ju1 2024 08:00:00",
                                   "",
                                   "0/0/0000 0:00:00 AM"};

}  // namespace

// The engine reads a whole column with one reader: what it read last must
// never change what it makes of the next text.
TEST_F(GeneralDateTest, ATextReadsTheSameAfterAnyOther) {
  // One reader serves a whole column, so each text must read as it does alone after every text in
  // the list, itself included. alone holds each text's result from a single read and is the
  // reference for every pair.
  for (const char* name : {"en_US", "en_GB", "de_DE", "C"}) {
    useLocale(name);
    const GeneralDate::Reader reader;
    std::vector<std::optional<qint64>> alone;
    for (const char* text : kNeighbours) alone.push_back(reader.wallClockMs(QString::fromUtf8(text)));
    // With n texts this reads n times n ordered pairs, under each of four locales.
    const size_t n = std::size(kNeighbours);
    for (size_t before = 0; before < n; ++before)
      for (size_t after = 0; after < n; ++after) {
        // Twice before, so that the reader has settled on it.
        fromBytes(reader, QString::fromUtf8(kNeighbours[before]));
        fromBytes(reader, QString::fromUtf8(kNeighbours[before]));
        EXPECT_EQ(fromBytes(reader, QString::fromUtf8(kNeighbours[after])), alone[after])
            << name << " '" << kNeighbours[after] << "' after '" << kNeighbours[before] << "'";
      }
  }
}

// Rows in the program's own form, a day's appointments after another's,
// read as the moments they were written for.
TEST_F(GeneralDateTest, ARunOfTheProgramsOwnTextsReadsBackExactly) {
  // 3000 moments 97 seconds apart, starting at 23:00 on 31 December 2023, span about 81 hours.
  // They cross the year's end and three more midnights, and since 97 is not a multiple of 60 the
  // seconds keep changing.
  for (const char* name : {"en_US", "en_GB", "de_DE", "C", "ja_JP"}) {
    useLocale(name);
    const GeneralDate::Reader reader;
    const QDateTime first = at(2023, 12, 31, 23, 0, 0);
    for (int i = 0; i < 3000; ++i) {
      const QDateTime m = first.addSecs(qint64(i) * 97);
      EXPECT_EQ(fromBytes(reader, GeneralDate::format(m)), ms(m)) << name << " " << i;
    }
  }
}
