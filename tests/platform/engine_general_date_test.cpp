#include <gtest/gtest.h>

#include <QLocale>

#include "platform/engine/general_date.h"

using selvane::GeneralDate;

void PrintTo(const QDateTime& t, std::ostream* os) { *os << t.toString(Qt::ISODate).toStdString(); }

namespace {

class GeneralDateTest : public ::testing::Test {
 protected:
  ~GeneralDateTest() override { QLocale::setDefault(QLocale::c()); }
  static void useLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
};

QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

}  // namespace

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

TEST_F(GeneralDateTest, ReadsTheUsFormAndIsoInAnyLocale) {
  for (const char* locale : {"en_US", "en_GB", "de_DE", "C"}) {
    useLocale(locale);
    EXPECT_EQ(GeneralDate::parse("3/5/2024 2:07:09 PM"), at(2024, 3, 5, 14, 7, 9)) << locale;
    EXPECT_EQ(GeneralDate::parse("2024-03-05T14:07:09"), at(2024, 3, 5, 14, 7, 9)) << locale;
    EXPECT_EQ(GeneralDate::parse("2024-03-05 14:07:09"), at(2024, 3, 5, 14, 7, 9)) << locale;
    EXPECT_EQ(GeneralDate::parse("2024-03-05"), at(2024, 3, 5, 0, 0, 0)) << locale;
  }
}

TEST_F(GeneralDateTest, TheCurrentLocaleComesBeforeTheUsForm) {
  useLocale("en_GB");
  EXPECT_EQ(GeneralDate::parse("05/03/2024 14:07:09"), at(2024, 3, 5, 14, 7, 9));
  useLocale("en_US");
  EXPECT_EQ(GeneralDate::parse("05/03/2024 2:07:09 PM"), at(2024, 5, 3, 14, 7, 9));
}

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
    for (const char* text : {"", " ", "tomorrow", "Monday", "13/45/2024 1:00:00 PM", "2024-02-30", "12", "2:07 PM",
                             "'; DROP TABLE calls;--"})
      EXPECT_FALSE(GeneralDate::parse(text).isValid()) << locale << " '" << text << "'";
  }
}
