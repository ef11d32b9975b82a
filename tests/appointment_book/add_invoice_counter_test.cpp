#include <gtest/gtest.h>

#include "appointment_book/invoice_counter.h"

using selvane::InvoiceCounter;

struct CounterCase {
  const char* handedOut;
  const char* next;
};

class InvoiceCounterNext : public ::testing::TestWithParam<CounterCase> {};

TEST_P(InvoiceCounterNext, AdvancesTheHandedOutNumberByOne) {
  EXPECT_EQ(InvoiceCounter::next(QString::fromUtf8(GetParam().handedOut)), QString::fromUtf8(GetParam().next));
}

INSTANTIATE_TEST_SUITE_P(Cases, InvoiceCounterNext,
                         ::testing::Values(
                             // an empty counter counts as 1
                             CounterCase{"", "2"}, CounterCase{"1", "2"}, CounterCase{"41", "42"},
                             CounterCase{"0", "1"},
                             // plain decimal: leading zeros go
                             CounterCase{"007", "8"}, CounterCase{"000", "1"}, CounterCase{"0099", "100"},
                             // carries run through every digit
                             CounterCase{"9", "10"}, CounterCase{"1999", "2000"},
                             // far beyond any machine integer, still exact
                             CounterCase{"12345678901234567890123", "12345678901234567890124"},
                             CounterCase{"99999999999999999999999", "100000000000000000000000"},
                             CounterCase{"9007199254740993", "9007199254740994"},  // 2^53 + 1: a double would lose it
                             CounterCase{"18446744073709551615", "18446744073709551616"},  // past 64 bits
                             // blanks around a number are no reason to start again
                             CounterCase{" 41 ", "42"},
                             // not a number: numbering starts again at 1
                             CounterCase{"abc", "1"}, CounterCase{"12abc", "1"}, CounterCase{"4 1", "1"},
                             CounterCase{"-5", "1"}, CounterCase{"+5", "1"}, CounterCase{"1.5", "1"},
                             CounterCase{"1e3", "1"}, CounterCase{"   ", "1"},
                             CounterCase{"\xd9\xa3", "1"}  // an Arabic-Indic three
                             ));
