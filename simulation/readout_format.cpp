#include "readout_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

// Both formats work in two roundings, the way the readouts must read:
//  1. the exact binary value of the long double is rounded correctly (half to
//     even) to 18 significant decimal digits;
//  2. those 18 digits are rounded half-up (away from zero on the magnitude)
//     to the digits the format keeps.
// Step 1 is done here with exact integer arithmetic on fixed-size buffers, so
// that it neither allocates nor depends on the C library's locale or
// rounding mode.

void ReadoutText::Append(std::string_view part) {
  const std::size_t room = Buffer.size() - Length;
  const std::size_t count = std::min(room, part.size());
  std::copy_n(part.data(), count, Buffer.data() + Length);
  Length += count;
}

namespace {

constexpr int SignificantDigits = 18;
constexpr int FixedPrecision = 12;
constexpr int GeneralPrecision = 15;
constexpr int MaxFixedDecimals = 18;

// An unsigned integer of fixed capacity, little-endian in 32-bit words. The
// capacity holds every value the conversion forms: at most the 64-bit
// mantissa times 10^4968 (the smallest subnormal scaled up), about 16,570 bits.
class BigInteger {
 public:
  static constexpr int Capacity = 530;

  explicit BigInteger(std::uint64_t value) {
    Words[0] = static_cast<std::uint32_t>(value);
    Words[1] = static_cast<std::uint32_t>(value >> 32);
    Size = Words[1] != 0 ? 2 : (Words[0] != 0 ? 1 : 0);
  }

  void MultiplySmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < Size; ++i) {
      const std::uint64_t product = static_cast<std::uint64_t>(Words[i]) * factor + carry;
      Words[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) Words[Size++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfTen(int exponent) {
    for (; exponent >= 9; exponent -= 9) MultiplySmall(1000000000u);
    for (; exponent > 0; --exponent) MultiplySmall(10u);
  }

  void ShiftLeft(int bits) {
    if (Size == 0 || bits == 0) return;
    const int wordShift = bits / 32;
    const int bitShift = bits % 32;
    if (bitShift == 0) {
      for (int i = Size - 1; i >= 0; --i) Words[i + wordShift] = Words[i];
    } else {
      Words[Size + wordShift] = 0;
      for (int i = Size - 1; i >= 0; --i) {
        Words[i + wordShift + 1] |= Words[i] >> (32 - bitShift);
        Words[i + wordShift] = Words[i] << bitShift;
      }
      ++Size;
    }
    std::fill_n(Words.begin(), wordShift, 0u);
    Size += wordShift;
    Trim();
  }

  void ShiftRightOne() {
    for (int i = 0; i < Size; ++i) {
      const std::uint32_t high = i + 1 < Size ? Words[i + 1] << 31 : 0u;
      Words[i] = (Words[i] >> 1) | high;
    }
    Trim();
  }

  // Requires *this >= other.
  void Subtract(const BigInteger& other) {
    std::int64_t borrow = 0;
    for (int i = 0; i < Size; ++i) {
      std::int64_t difference = static_cast<std::int64_t>(Words[i]) - borrow;
      if (i < other.Size) difference -= other.Words[i];
      borrow = difference < 0 ? 1 : 0;
      Words[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

  friend int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.Size != b.Size) return a.Size < b.Size ? -1 : 1;
    for (int i = a.Size - 1; i >= 0; --i) {
      if (a.Words[i] != b.Words[i]) return a.Words[i] < b.Words[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  void Trim() {
    while (Size > 0 && Words[Size - 1] == 0) --Size;
  }

  std::array<std::uint32_t, Capacity> Words{};
  int Size = 0;
};

// The 18 significant digits of a finite, non-zero magnitude, correctly
// rounded, and its decimal exponent E in the form 0.d1d2... * 10^E.
struct DecimalDigits {
  std::array<char, SignificantDigits> Digit{};  // '0' to '9'
  int Count = 0;                                // digits in use; 0 for the value zero
  int Exponent = 0;
};

constexpr std::uint64_t PowerOfTen(int exponent) {
  std::uint64_t result = 1;
  for (int i = 0; i < exponent; ++i) result *= 10;
  return result;
}

// Rounds magnitude * 10^scale to an integer, half to even, where magnitude =
// mantissa * 2^binaryExponent exactly. `comparison` tells whether the exact
// product lies below [10^17, 10^18) (-1), above it (1) or inside it (0); only
// in the last case is the result the rounded product.
std::uint64_t ScaledRoundedValue(std::uint64_t mantissa, int binaryExponent, int scale, int& comparison) {
  // value = numerator / denominator with both as integers.
  BigInteger numerator(mantissa);
  BigInteger denominator(1);
  if (binaryExponent >= 0) {
    numerator.ShiftLeft(binaryExponent);
  } else {
    denominator.ShiftLeft(-binaryExponent);
  }
  if (scale >= 0) {
    numerator.MultiplyByPowerOfTen(scale);
  } else {
    denominator.MultiplyByPowerOfTen(-scale);
  }

  // Quotient < 2^60 once the scale is right: check the range first.
  BigInteger lower = denominator;
  lower.MultiplyByPowerOfTen(SignificantDigits - 1);
  if (Compare(numerator, lower) < 0) {
    comparison = -1;
    return 0;
  }
  BigInteger upper = lower;
  upper.MultiplySmall(10);
  if (Compare(numerator, upper) >= 0) {
    comparison = 1;
    return 0;
  }
  comparison = 0;

  // Binary long division: 10^18 < 2^60.
  constexpr int QuotientBits = 60;
  BigInteger shifted = denominator;
  shifted.ShiftLeft(QuotientBits - 1);
  std::uint64_t quotient = 0;
  for (int bit = QuotientBits - 1; bit >= 0; --bit) {
    if (Compare(numerator, shifted) >= 0) {
      numerator.Subtract(shifted);
      quotient |= std::uint64_t{1} << bit;
    }
    shifted.ShiftRightOne();
  }
  // The remainder against half the denominator: compare 2 * remainder with it.
  numerator.ShiftLeft(1);
  const int half = Compare(numerator, denominator);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

DecimalDigits ToDecimalDigits(long double magnitude) {
  int binaryExponent = 0;
  const long double fraction = std::frexp(magnitude, &binaryExponent);  // [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  binaryExponent -= 64;

  // First guess of the exponent E10 of the d1.d2... form; corrected below.
  int decimalExponent = static_cast<int>(std::floor(std::log10(magnitude)));
  std::uint64_t scaled = 0;
  for (;;) {
    int comparison = 0;
    scaled = ScaledRoundedValue(mantissa, binaryExponent, SignificantDigits - 1 - decimalExponent, comparison);
    if (comparison == 0) break;
    decimalExponent += comparison;
  }
  // Rounding up can reach 10^18: one digit more, then drop the trailing zero.
  if (scaled == PowerOfTen(SignificantDigits)) {
    scaled /= 10;
    ++decimalExponent;
  }

  DecimalDigits digits;
  for (int i = SignificantDigits - 1; i >= 0; --i) {
    digits.Digit[i] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  digits.Count = SignificantDigits;
  digits.Exponent = decimalExponent + 1;
  return digits;
}

// Rounds half-up to `keep` significant digits (keep may be 0 or negative,
// rounding at or above the first digit). The result may be zero (Count 0).
void RoundHalfUp(DecimalDigits& digits, int keep) {
  if (keep >= digits.Count) return;
  if (keep < 0) {
    digits.Count = 0;
    return;
  }
  const bool up = digits.Digit[keep] >= '5';
  digits.Count = keep;
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && digits.Digit[i] == '9') --i;
  if (i < 0) {
    // All kept digits were 9 (or none was kept): the carry makes a new digit.
    digits.Digit[0] = '1';
    digits.Count = 1;
    ++digits.Exponent;
    return;
  }
  ++digits.Digit[i];
  digits.Count = i + 1;
}

void DropTrailingZeros(DecimalDigits& digits) {
  while (digits.Count > 0 && digits.Digit[digits.Count - 1] == '0') --digits.Count;
}

// The digit at position `index` (0 = d1), '0' beyond the digits in use.
char DigitAt(const DecimalDigits& digits, int index) {
  return index >= 0 && index < digits.Count ? digits.Digit[index] : '0';
}

void AppendChar(ReadoutText& text, char c) { text.Append(std::string_view(&c, 1)); }

void AppendInteger(ReadoutText& text, int value) {
  std::array<char, 12> reversed{};
  int count = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) AppendChar(text, '-');
  while (count > 0) AppendChar(text, reversed[--count]);
}

// NaN and infinities are written as words; returns whether `value` was one.
bool AppendNonFinite(ReadoutText& text, long double value) {
  if (std::isnan(value)) {
    text.Append("NAN");
    return true;
  }
  if (std::isinf(value)) {
    text.Append(value < 0 ? "-INF" : "INF");
    return true;
  }
  return false;
}

// The general form of rounded digits (trailing zeros already dropped).
void AppendGeneral(ReadoutText& text, bool negative, const DecimalDigits& digits, std::string_view separator) {
  if (digits.Count == 0) {
    AppendChar(text, '0');
    return;
  }
  if (negative) AppendChar(text, '-');
  const int exponent = digits.Exponent;
  if (exponent > GeneralPrecision || exponent < -3) {
    AppendChar(text, digits.Digit[0]);
    if (digits.Count > 1) {
      text.Append(separator);
      text.Append(std::string_view(digits.Digit.data() + 1, digits.Count - 1));
    }
    AppendChar(text, 'E');
    AppendInteger(text, exponent - 1);
    return;
  }
  if (exponent <= 0) {
    AppendChar(text, '0');
    text.Append(separator);
    for (int i = exponent; i < 0; ++i) AppendChar(text, '0');
    text.Append(std::string_view(digits.Digit.data(), digits.Count));
    return;
  }
  for (int i = 0; i < exponent; ++i) AppendChar(text, DigitAt(digits, i));
  if (digits.Count > exponent) {
    text.Append(separator);
    text.Append(std::string_view(digits.Digit.data() + exponent, digits.Count - exponent));
  }
}

ReadoutText General(long double value, std::string_view separator) {
  ReadoutText text;
  if (AppendNonFinite(text, value)) return text;
  DecimalDigits digits;
  if (value != 0) {
    digits = ToDecimalDigits(std::fabs(value));
    RoundHalfUp(digits, GeneralPrecision);
    DropTrailingZeros(digits);
  }
  AppendGeneral(text, std::signbit(value), digits, separator);
  return text;
}

}  // namespace

ReadoutText FormatFixed(long double value, int decimals, std::string_view separator) {
  ReadoutText text;
  if (AppendNonFinite(text, value)) return text;
  decimals = std::clamp(decimals, 0, MaxFixedDecimals);

  DecimalDigits digits;
  if (value != 0) {
    digits = ToDecimalDigits(std::fabs(value));
    RoundHalfUp(digits, std::min(FixedPrecision, digits.Exponent + decimals));
    if (digits.Count == 0) digits.Exponent = 0;
  }
  if (digits.Exponent > FixedPrecision) return General(value, separator);

  if (digits.Count > 0 && std::signbit(value)) AppendChar(text, '-');
  if (digits.Exponent <= 0) {
    AppendChar(text, '0');
  } else {
    for (int i = 0; i < digits.Exponent; ++i) AppendChar(text, DigitAt(digits, i));
  }
  if (decimals > 0) {
    text.Append(separator);
    for (int i = 0; i < decimals; ++i) AppendChar(text, DigitAt(digits, digits.Exponent + i));
  }
  return text;
}

ReadoutText FormatGeneral(long double value, std::string_view separator) { return General(value, separator); }
