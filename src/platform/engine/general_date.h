#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <memory>
#include <optional>
#include <string_view>

namespace selvane {

// The platform's general date-and-time text: the locale's short date, a
// blank, the long time, always with a four-digit year and seconds so that
// the text reads back as the same point in time.
class GeneralDate {
 public:
  static QString format(const QDateTime& at);
  static QString format(const QDateTime& at, const QLocale& locale);
  // Reads the program's own general date text: in the current locale
  // first, then the US form, then every general form the program writes in
  // a locale that reads as one point in time anywhere (the C form with the
  // month's name, day-first dots and dashes, year first), then ISO 8601;
  // an invalid QDateTime for any text that is no date.
  static QDateTime parse(const QString& text);

  // A point in time as the local wall clock shows it, in milliseconds
  // (days and time of day, no time zone), so that many texts compare with
  // the present without asking the system for zone rules each time.
  static qint64 wallClockMs(const QDateTime& at);

  // Reads many texts with the forms of one locale, set up once: what the
  // engine uses for every row of a query.
  class Reader {
   public:
    Reader();  // the current default locale
    explicit Reader(const QLocale& locale);
    ~Reader();
    Reader(Reader&&) noexcept;
    Reader& operator=(Reader&&) noexcept;

    const QLocale& locale() const;
    QDateTime parse(const QString& text) const;
    // parse() as wallClockMs(); std::nullopt for a text that is no date.
    std::optional<qint64> wallClockMs(const QString& text) const;
    // The same for UTF-8 text as the engine stores it; reads most texts
    // without making a QString.
    std::optional<qint64> wallClockMs(std::string_view utf8) const;
    // The same as a test, for every row of a query: false for a text that
    // is no date, else the point in ms. A reader remembers the last text it
    // read, to read the next one faster: one reader serves one thread.
    bool wallClockMs(std::string_view utf8, qint64& ms) const;

   private:
    struct Forms;
    std::unique_ptr<Forms> f_;
  };
};

}  // namespace selvane
