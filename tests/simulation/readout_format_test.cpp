#include "readout_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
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

TEST(ReadoutFormat, AppendStopsAtTheBufferEnd) {
  ReadoutText text;
  const std::string longPart(100, 'x');
  text.Append(longPart);
  text.Append("more");
  EXPECT_EQ(text.View(), longPart.substr(0, 64));
}

}  // namespace
