// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/readout_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

struct FixedCase {
  long double Value;
  int Decimals;
  const char* Comma;
  const char* Point;
};

// Values as the readouts hold them: long double literals unless the value is
// a double converted exactly (the kinetic energy and GapCount are doubles).
const FixedCase FixedCases[] = {
    {0.0L, 2, "0,00", "0.00"},
    {-0.0L, 2, "0,00", "0.00"},
    {-0.001L, 2, "0,00", "0.00"},  // rounds to zero: no sign
    {-0.005L, 2, "-0,01", "-0.01"},
    {0.0L, 0, "0", "0"},
    {3.14159L, 0, "3", "3"},  // no separator without decimals
    {0.5L, 0, "1", "1"},      // half-up, not half-even, on the decimal digits
    {2.5L, 0, "3", "3"},
    {9.995L, 2, "10,00", "10.00"},                    // the carry adds a digit
    {static_cast<double>(9.995), 2, "9,99", "9.99"},  // the double lies below 9.995
    {0.105L, 2, "0,11", "0.11"},
    {static_cast<double>(0.105), 2, "0,10", "0.10"},
    {0.9999L, 3, "1,000", "1.000"},
    {99.9996L, 3, "100,000", "100.000"},
    {999999.9995L, 3, "1000000,000", "1000000.000"},
    {-999999.9995L, 3, "-1000000,000", "-1000000.000"},
    // At most 12 significant digits; the places beyond them are zeros.
    {1234567.891234567L, 9, "1234567,891230000", "1234567.891230000"},
    {1234567.891235L, 9, "1234567,891240000", "1234567.891240000"},
    {123456789012.345L, 2, "123456789012,00", "123456789012.00"},
    {999999999999.4L, 0, "999999999999", "999999999999"},
    {0.001234L, 5, "0,00123", "0.00123"},
    {0.0005L, 3, "0,001", "0.001"},
    {0.00049L, 3, "0,000", "0.000"},
    {1e-20L, 4, "0,0000", "0.0000"},
    {static_cast<double>(22.868), 3, "22,868", "22.868"},
    {0.7411L, 2, "0,74", "0.74"},
    {26.6749L, 2, "26,67", "26.67"},
    {0.23354L, 4, "0,2335", "0.2335"},
    // More than 12 integer digits: the general form.
    {1e13L, 2, "10000000000000", "10000000000000"},
    {1234567890123.45L, 2, "1234567890123,45", "1234567890123.45"},
    {999999999999.7L, 0, "999999999999,7", "999999999999.7"},  // the rounding makes 13 digits
    {1.5e20L, 2, "1,5E20", "1.5E20"},
    {-1.5e20L, 2, "-1,5E20", "-1.5E20"},
    {std::numeric_limits<long double>::quiet_NaN(), 2, "NAN", "NAN"},
    {std::numeric_limits<long double>::infinity(), 2, "INF", "INF"},
    {-std::numeric_limits<long double>::infinity(), 3, "-INF", "-INF"},
};

TEST(ReadoutFormat, FixedTable) {
  for (const FixedCase& c : FixedCases) {
    SCOPED_TRACE(testing::Message() << "value " << static_cast<double>(c.Value) << ", " << c.Decimals << " decimals");
    EXPECT_EQ(FormatFixed(c.Value, c.Decimals, ",").View(), c.Comma);
    EXPECT_EQ(FormatFixed(c.Value, c.Decimals, ".").View(), c.Point);
  }
}

struct GeneralCase {
  long double Value;
  const char* Comma;
};

const GeneralCase GeneralCases[] = {
    {0.0L, "0"},
    {-0.0L, "0"},
    {0.5, "0,5"},
    {1.5, "1,5"},
    {2.5, "2,5"},
    {33.5, "33,5"},
    {143.5, "143,5"},
    {-2.5L, "-2,5"},
    {1.0L, "1"},
    {16.0L, "16"},
    {100.0L, "100"},
    {1.5L, "1,5"},  // the field readout at 150
    {static_cast<double>(22.868), "22,868"},
    {22.868L, "22,868"},
    {static_cast<double>(0.1), "0,1"},
    {1.0L / 3, "0,333333333333333"},
    {2.0L / 3, "0,666666666666667"},
    {9.9999999999999999L, "10"},  // the 15-digit rounding carries
    // First 18 digits (…344500), then half-up at 15: not a single rounding.
    {1.23456789012344499999L, "1,23456789012345"},
    {999999999999999.0L, "999999999999999"},
    {1e15L, "1E15"},
    {123456789012345678.0L, "1,23456789012346E17"},
    {1e20L, "1E20"},
    {1.5e-10L, "1,5E-10"},
    {0.0001L, "0,0001"},
    {0.00012345L, "0,00012345"},
    {0.00001L, "1E-5"},
    {-0.00001L, "-1E-5"},
    {1.602176565e-19L, "1,602176565E-19"},
    {LDBL_MAX, "1,18973149535723E4932"},
    {LDBL_TRUE_MIN, "3,64519953188247E-4951"},
    {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
    {-std::numeric_limits<long double>::infinity(), "-INF"},
};

TEST(ReadoutFormat, GeneralTable) {
  for (const GeneralCase& c : GeneralCases) {
    SCOPED_TRACE(testing::Message() << "value " << static_cast<double>(c.Value));
    EXPECT_EQ(FormatGeneral(c.Value, ",").View(), c.Comma);
    std::string point = c.Comma;
    for (char& ch : point) {
      if (ch == ',') ch = '.';
    }
    EXPECT_EQ(FormatGeneral(c.Value, ".").View(), point);
  }
}

struct ReadoutCase {
  long double Value;
  int Decimals;
  const char* Fixed;    // FormatFixed(Value, Decimals, ",")
  const char* General;  // FormatGeneral(Value, ",")
};

// Each readout over its range with the places it shows, around its ties: an
// exact tie with its neighbours, the value nearest a decimal tie, and below
// it (towards zero) the two neighbours between which the 18-digit rounding
// stops carrying into the shown places, so that the text rounds up, then down
// (on the magnitude). Double literals are the readouts held as doubles.
const ReadoutCase ReadoutCases[] = {
    // Radius in m, 3 decimals.
    {0.2876543L, 3, "0,288", "0,2876543"},
    {0.0625L, 3, "0,063", "0,0625"},                          // exact tie
    {0.06250000000000000001L, 3, "0,063", "0,0625"},          // one step above
    {0.062499999999999999997L, 3, "0,063", "0,0625"},         // one step below
    {0.1235L, 3, "0,124", "0,1235"},                          // nearest 0.1235
    {0.1234999999999999995L, 3, "0,124", "0,1235"},           // towards zero: the last that rounds up
    {0.123499999999999999494L, 3, "0,123", "0,1235"},         // and the next one, which rounds down
    {99999.9995L, 3, "100000,000", "99999,9995"},             // nearest 99999.9995
    {99999.999499999999955L, 3, "100000,000", "99999,9995"},  // towards zero: the last that rounds up
    {99999.99949999999995L, 3, "99999,999", "99999,9995"},    // and the next one, which rounds down
    {100000.0L, 3, "100000,000", "100000"},
    // Speed in 1e8 m/s, 4 decimals.
    {2.99792458L, 4, "2,9979", "2,99792458"},
    {0.03125L, 4, "0,0313", "0,03125"},                  // exact tie
    {0.031250000000000000003L, 4, "0,0313", "0,03125"},  // one step above
    {0.031249999999999999998L, 4, "0,0313", "0,03125"},  // one step below
    {1.23455L, 4, "1,2346", "1,23455"},                  // nearest 1.23455
    {1.234549999999999995L, 4, "1,2346", "1,23455"},     // towards zero: the last that rounds up
    {1.2345499999999999949L, 4, "1,2345", "1,23455"},    // and the next one, which rounds down
    {2.99995L, 4, "3,0000", "2,99995"},                  // nearest 2.99995
    {2.999949999999999995L, 4, "3,0000", "2,99995"},     // towards zero: the last that rounds up
    {2.9999499999999999949L, 4, "2,9999", "2,99995"},    // and the next one, which rounds down
    // Speed over c, 4 decimals.
    {0.00005L, 4, "0,0001", "5E-5"},                     // nearest 0.00005
    {0.00004999999999999999995L, 4, "0,0001", "5E-5"},   // towards zero: the last that rounds up
    {0.000049999999999999999948L, 4, "0,0000", "5E-5"},  // and the next one, which rounds down
    {0.99995L, 4, "1,0000", "0,99995"},                  // nearest 0.99995
    {0.99994999999999999954L, 4, "1,0000", "0,99995"},   // towards zero: the last that rounds up
    {0.9999499999999999995L, 4, "0,9999", "0,99995"},    // and the next one, which rounds down
    {1.0L, 4, "1,0000", "1"},
    // Frequency in MHz, 2 decimals in a run, 3 at rest.
    {15.245L, 2, "15,25", "15,245"},                   // nearest 15.245
    {15.2449999999999999505L, 2, "15,25", "15,245"},   // towards zero: the last that rounds up
    {15.24499999999999995L, 2, "15,24", "15,245"},     // and the next one, which rounds down
    {22.8685L, 3, "22,869", "22,8685"},                // nearest 22.8685
    {22.86849999999999995L, 3, "22,869", "22,8685"},   // towards zero: the last that rounds up
    {22.868499999999999949L, 3, "22,868", "22,8685"},  // and the next one, which rounds down
    {49.995L, 2, "50,00", "49,995"},                   // nearest 49.995
    {49.99499999999999995L, 2, "50,00", "49,995"},     // towards zero: the last that rounds up
    {49.994999999999999947L, 2, "49,99", "49,995"},    // and the next one, which rounds down
    {50.0L, 3, "50,000", "50"},
    // Kinetic energy in MeV, a double, 2 decimals.
    {0.125, 2, "0,13", "0,125"},                   // exact tie
    {0.12500000000000003, 2, "0,13", "0,125"},     // one step above
    {0.12499999999999999, 2, "0,12", "0,125"},     // one step below
    {26.675, 2, "26,68", "26,675"},                // nearest 26.675
    {26.674999999999997, 2, "26,67", "26,675"},    // and the next one, which rounds down
    {199.995, 2, "200,00", "199,995"},             // nearest 199.995
    {199.99499999999998, 2, "199,99", "199,995"},  // and the next one, which rounds down
    {200.0, 2, "200,00", "200"},
    // Gap transits k + 0.5, a double, general form.
    {0.5, 0, "1", "0,5"},
    {123456.5, 0, "123457", "123456,5"},
    {999999999.5, 0, "1000000000", "999999999,5"},
    {1000000000.5, 0, "1000000001", "1000000000,5"},
    // Total time in us, 2 decimals (4 in the runner).
    {1234.565L, 2, "1234,57", "1234,565"},                            // nearest 1234.565
    {1234.5649999999999951L, 2, "1234,57", "1234,565"},               // towards zero: the last that rounds up
    {1234.564999999999995L, 2, "1234,56", "1234,565"},                // and the next one, which rounds down
    {12.34565L, 4, "12,3457", "12,34565"},                            // nearest 12.34565
    {12.34564999999999995L, 4, "12,3457", "12,34565"},                // towards zero: the last that rounds up
    {12.3456499999999999495L, 4, "12,3456", "12,34565"},              // and the next one, which rounds down
    {99999999.99995L, 4, "100000000,0000", "99999999,99995"},         // nearest 99999999.99995
    {99999999.999949999954L, 4, "100000000,0000", "99999999,99995"},  // towards zero: the last that rounds up
    {99999999.99994999995L, 4, "99999999,9999", "99999999,99995"},    // and the next one, which rounds down
    {99999999.995L, 2, "100000000,00", "99999999,995"},               // nearest 99999999.995
    {99999999.99499999995L, 2, "100000000,00", "99999999,995"},       // towards zero: the last that rounds up
    {99999999.994999999944L, 2, "99999999,99", "99999999,995"},       // and the next one, which rounds down
    // Gap exit phase in degrees, 1 decimal.
    {-179.95L, 1, "-180,0", "-179,95"},                 // nearest -179.95
    {-179.94999999999999951L, 1, "-180,0", "-179,95"},  // towards zero: the last that rounds up
    {-179.9499999999999995L, 1, "-179,9", "-179,95"},   // and the next one, which rounds down
    {-0.05L, 1, "-0,1", "-0,05"},                       // nearest -0.05
    {-0.049999999999999999953L, 1, "-0,1", "-0,05"},    // towards zero: the last that rounds up
    {-0.04999999999999999995L, 1, "0,0", "-0,05"},      // and the next one, which rounds down
    {-0.04L, 1, "0,0", "-0,04"},                        // no sign once it rounds to zero
    // Energy gain in MeV, a difference of doubles, 3 decimals.
    {0.0125, 3, "0,013", "0,0125"},                   // nearest 0.0125
    {0.012499999999999999, 3, "0,012", "0,0125"},     // and the next one, which rounds down
    {-0.0005, 3, "-0,001", "-0,0005"},                // nearest -0.0005
    {-0.0004999999999999999, 3, "0,000", "-0,0005"},  // and the next one, which rounds down
    // Field in T, slider units / 100, general form.
    {0.07L, 2, "0,07", "0,07"},
    {1.15L, 2, "1,15", "1,15"},
    {10.0L, 2, "10,00", "10"},
    // Exact ties at 18 digits (a 19th digit 5, then nothing). Only the general
    // form of values above 1e17 can show how they round.
    {123456789012345499.5L, 0, "1,23456789012346E17",
     "1,23456789012346E17"},  // odd 18th digit: the tie rounds up, which 15 digits show
    {123456789012345499.51L, 0, "1,23456789012346E17", "1,23456789012346E17"},  // one step above
    {123456789012345499.49L, 0, "1,23456789012345E17", "1,23456789012345E17"},  // one step below: 18 digits ...499
    {123456789012345498.5L, 0, "1,23456789012345E17", "1,23456789012345E17"},   // even 18th digit: the tie stays
    {1234567890123454995.0L, 0, "1,23456789012346E18", "1,23456789012346E18"},  // an integer tie
    {12345678901234549950.0L, 0, "1,23456789012346E19",
     "1,23456789012346E19"},  // ten times it: the 5 is followed by a 0
    {7.450580596923828125e-09L, 18, "0,000000007450580597", "7,45058059692383E-9"},  // 2^-27, the smallest tie
    // More than 12 integer digits, and the carry into a new power of ten.
    {999999999999.5L, 0, "999999999999,5", "999999999999,5"},
    {999999999999.50000006L, 0, "999999999999,5", "999999999999,5"},  // one step above
    {999999999999.49999994L, 0, "999999999999,5", "999999999999,5"},  // one step below
    {9999999999999.5L, 2, "9999999999999,5", "9999999999999,5"},
    {999999999999999.5L, 2, "1E15", "1E15"},
    {0.99999999999995L, 13, "1,0000000000000", "0,99999999999995"},
    {9.9999999999999995L, 2, "10,00", "10"},
    // The extremes.
    {LDBL_MAX, 2, "1,18973149535723E4932", "1,18973149535723E4932"},
    {-LDBL_MAX, 2, "-1,18973149535723E4932", "-1,18973149535723E4932"},
    {LDBL_MIN, 18, "0,000000000000000000", "3,36210314311209E-4932"},
    {LDBL_MIN - LDBL_TRUE_MIN, 18, "0,000000000000000000", "3,36210314311209E-4932"},  // the largest subnormal
    {LDBL_TRUE_MIN, 18, "0,000000000000000000", "3,64519953188247E-4951"},
    // Read with strtold: cppcheck cannot read literals beyond the double range.
    {std::strtold("1e4932", nullptr), 2, "1E4932", "1E4932"},
    {std::strtold("1e-4939", nullptr), 2, "0,00", "9,99999999999698E-4940"},  // a subnormal of 38 bits
};

TEST(ReadoutFormat, ReadoutRangesAndHalfwayCases) {
  for (const ReadoutCase& c : ReadoutCases) {
    char value[48];
    std::snprintf(value, sizeof value, "%La", c.Value);
    SCOPED_TRACE(testing::Message() << "value " << value << ", " << c.Decimals << " decimals");
    EXPECT_EQ(FormatFixed(c.Value, c.Decimals, ",").View(), c.Fixed);
    EXPECT_EQ(FormatGeneral(c.Value, ",").View(), c.General);
  }
}

TEST(ReadoutFormat, SeparatorIsTheGivenUtf8Text) {
  const std::string separator = "\xD9\xAB";  // U+066B, two bytes in UTF-8
  EXPECT_EQ(FormatFixed(0.74L, 2, separator).View(), "0" + separator + "74");
  EXPECT_EQ(FormatGeneral(1.5L, separator).View(), "1" + separator + "5");
}

// Reference for the table-free check below: the C library's correctly
// rounded 18 digits ("%.17Le"), then half-up at 15 digits, as text.
std::string ReferenceGeneral(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Le", value);
  std::string digits;
  const char* p = buffer;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  int exponent = std::atoi(p + 1) + 1;
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.resize(15);
      ++exponent;
    } else {
      ++digits[i];
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  std::string text = negative ? "-" : "";
  if (exponent > 15 || exponent < -3) {
    text += digits[0];
    if (digits.size() > 1) text.append(".").append(digits, 1);
    return text.append("E").append(std::to_string(exponent - 1));
  }
  if (exponent <= 0) return text.append("0.").append(-exponent, '0').append(digits);
  if (static_cast<int>(digits.size()) <= exponent) return text.append(digits).append(exponent - digits.size(), '0');
  return text.append(digits, 0, exponent).append(".").append(digits, exponent);
}

// The 18-digit rounding over the whole range of magnitudes and over values
// that lie near the readouts' own, against the C library's exact conversion.
TEST(ReadoutFormat, GeneralAgreesWithExactConversionOfRandomValues) {
  std::mt19937_64 random(20240611);
  std::uniform_int_distribution<int> exponent(-16440, 16380);
  std::uniform_int_distribution<int> nearExponent(-70, 70);
  for (int i = 0; i < 20000; ++i) {
    const auto mantissa = static_cast<long double>(random() | (std::uint64_t{1} << 63));
    const long double value = std::ldexp(mantissa, (i % 2 == 0 ? exponent(random) : nearExponent(random)) - 64);
    const long double signedValue = i % 3 == 0 ? -value : value;
    ASSERT_EQ(FormatGeneral(signedValue, ".").View(), ReferenceGeneral(signedValue))
        << "mantissa " << static_cast<std::uint64_t>(mantissa);
  }
}

// FixedUnits is the value FormatFixed shows, digit for digit: its digits
// without the separator, negative where it shows a minus sign; none where
// it writes the general form or a word.
TEST(ReadoutFormat, FixedUnitsAreTheDigitsShown) {
  const struct {
    long double Value;
    int Decimals;
  } shown[] = {{0, 2},       {0.004L, 2},  {0.005L, 2},   {-0.004L, 2},  {-0.006L, 2},         {1.5L, 0},
               {26.665L, 2}, {26.675L, 2}, {0.00049L, 3}, {999.995L, 2}, {123456789012.4L, 2}, {-7.25L, 1}};
  for (const auto& s : shown) {
    std::string digits(FormatFixed(s.Value, s.Decimals, ".").View());
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    EXPECT_EQ(FixedUnits(s.Value, s.Decimals), std::stoll(digits)) << FormatFixed(s.Value, s.Decimals, ".").View();
  }
  for (const long double value :
       {1e13L, -1e13L, std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN()}) {
    EXPECT_FALSE(FixedUnits(value, 2)) << FormatFixed(value, 2, ".").View();
  }
}

TEST(ReadoutFormat, AppendStopsAtTheBufferEnd) {
  ReadoutText text;
  const std::string longPart(100, 'x');
  text.Append(longPart);
  text.Append("more");
  EXPECT_EQ(text.View(), longPart.substr(0, 64));
}

}  // namespace
