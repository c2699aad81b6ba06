#include "cli_options.h"

#include <cstddef>
#include <string_view>

namespace {

// What each option accepts, as the error messages and the help say it.
constexpr std::string_view ParticleAccepts = "proton, deuteron or alpha";
constexpr std::string_view VoltageAccepts = "a whole number of kilovolts from 0 to 2000";
constexpr std::string_view FieldAccepts = "a field in tesla from 0 to 3 in steps of 0.01, such as 1.5";
constexpr std::string_view ModeAccepts = "constant, synchronous or both";
constexpr std::string_view PaceAccepts = "a whole number from 0 to 1000";
constexpr std::string_view MaxStepsAccepts = "a whole number of steps from 1 to 2147483647";
constexpr std::string_view PlotAccepts = "the name of the PNG file to write";

// A decimal number written as [+|-]digits[(.|,)digits], held exactly as
// sign, integer part and fraction digits.
struct DecimalText {
  bool Negative = false;
  std::string Integer;   // without leading zeros
  std::string Fraction;  // without trailing zeros
};

std::optional<DecimalText> ReadDecimal(std::string_view text) {
  DecimalText number;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.Negative = text[i++] == '-';
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) number.Integer += text[i];
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) number.Fraction += text[i];
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  number.Integer.erase(0, number.Integer.find_first_not_of('0'));
  number.Fraction.erase(number.Fraction.find_last_not_of('0') + 1);
  return number;
}

// The number times 10^scale if that is a whole number in [low, high].
std::optional<std::int64_t> ScaledWhole(const DecimalText& number, int scale, std::int64_t low, std::int64_t high) {
  if (static_cast<int>(number.Fraction.size()) > scale) return std::nullopt;
  const std::string digits = number.Integer + number.Fraction + std::string(scale - number.Fraction.size(), '0');
  if (digits.size() > 15) return std::nullopt;  // far beyond every range here
  std::int64_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (number.Negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::string Rejected(std::string_view option, std::string_view accepts, std::string_view value) {
  return std::string(option) + " accepts " + std::string(accepts) + ", not '" + std::string(value) + "'";
}

}  // namespace

ParsedOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  CliOptions& options = parsed.Options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view name = argument;
    std::optional<std::string_view> inlineValue;
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }

    if (name == "--help" || name == "-h" || name == "--csv" || name == "--version") {
      if (inlineValue) {
        parsed.Error = std::string(name) + " takes no value";
        return parsed;
      }
      if (name == "--csv") {
        options.Csv = true;
      } else if (name == "--version") {
        options.Version = true;
      } else {
        options.Help = true;
      }
      continue;
    }

    std::string_view accepts;
    if (name == "--particle") {
      accepts = ParticleAccepts;
    } else if (name == "--voltage") {
      accepts = VoltageAccepts;
    } else if (name == "--field") {
      accepts = FieldAccepts;
    } else if (name == "--mode") {
      accepts = ModeAccepts;
    } else if (name == "--pace") {
      accepts = PaceAccepts;
    } else if (name == "--max-steps") {
      accepts = MaxStepsAccepts;
    } else if (name == "--plot") {
      accepts = PlotAccepts;
    } else {
      parsed.Error = "unknown option '" + std::string(argument) +
                     "'; the options are --particle, --voltage, --field, --mode, --pace, --max-steps, --csv, --plot, "
                     "--version and --help";
      return parsed;
    }

    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size() && !std::string_view(arguments[i + 1]).starts_with("--")) {
      value = arguments[++i];
    } else {
      parsed.Error = std::string(name) + " needs a value: " + std::string(accepts);
      return parsed;
    }

    if (name == "--particle") {
      if (value == "proton") {
        options.Species = Species::Proton;
      } else if (value == "deuteron") {
        options.Species = Species::Deuteron;
      } else if (value == "alpha") {
        options.Species = Species::Alpha;
      } else {
        parsed.Error = Rejected(name, accepts, value);
        return parsed;
      }
      continue;
    }
    if (name == "--mode") {
      if (value == "constant") {
        options.Mode = FrequencyMode::Constant;
      } else if (value == "synchronous") {
        options.Mode = FrequencyMode::Synchronous;
      } else if (value == "both") {
        options.Mode = FrequencyMode::Both;
      } else {
        parsed.Error = Rejected(name, accepts, value);
        return parsed;
      }
      continue;
    }
    if (name == "--plot") {
      if (value.empty()) {
        parsed.Error = Rejected(name, accepts, value);
        return parsed;
      }
      options.PlotPath = std::string(value);
      continue;
    }

    const std::optional<DecimalText> number = ReadDecimal(value);
    std::optional<std::int64_t> position;
    if (number) {
      if (name == "--voltage") position = ScaledWhole(*number, 0, 0, 2000);
      if (name == "--field") position = ScaledWhole(*number, 2, 0, 300);
      if (name == "--pace") position = ScaledWhole(*number, 0, 0, 1000);
      if (name == "--max-steps") position = ScaledWhole(*number, 0, 1, 2147483647);
    }
    if (!position) {
      parsed.Error = Rejected(name, accepts, value);
      return parsed;
    }
    if (name == "--voltage") options.VoltageKilovolts = static_cast<std::int32_t>(*position);
    if (name == "--field") options.FieldHundredths = static_cast<std::int32_t>(*position);
    if (name == "--pace") options.Pace = static_cast<std::int32_t>(*position);
    if (name == "--max-steps") options.MaxSteps = *position;
  }
  // Both modes are there for the picture that overlays them; for tables
  // alone the single modes serve.
  if (options.Mode == FrequencyMode::Both && !options.PlotPath && !options.Help && !options.Version) {
    parsed.Error = "--mode both draws the two runs into one picture and needs --plot FILE";
  }
  return parsed;
}

std::string CliUsage() {
  return "Usage: synchrospiralor-cli [options]\n"
         "\n"
         "Runs one SynchroSpiralor run without the window and prints the readouts of\n"
         "every gap exit: the number of steps done, the gap transits, the orbit radius\n"
         "(m), the speed (10^8 m/s), v/c, the voltage frequency (MHz) and the kinetic\n"
         "energy (MeV), as the window shows them; then the simulated time at the exit\n"
         "(microseconds), the phase of the gap voltage at the exit (degrees, from the\n"
         "crest that accelerates the ion out of the gap that way: 0 full acceleration,\n"
         "+-90 none, beyond +-90 braking) and the energy gained since the previous exit\n"
         "(MeV, empty at the first). The last line gives the steps of the run and its\n"
         "total time (microseconds), or says that --max-steps stopped it.\n"
         "\n"
         "Options (the defaults are the window's start-up settings):\n"
         "  --particle P    proton, deuteron or alpha (default proton)\n"
         "  --voltage KV    gap voltage amplitude, a whole number of kilovolts from\n"
         "                  0 to 2000 (default 800)\n"
         "  --field TESLA   magnetic field in tesla from 0 to 3 in steps of 0.01\n"
         "                  (default 1.5)\n"
         "  --mode M        voltage frequency: constant or synchronous (default constant),\n"
         "                  or both (only with --plot): a constant run, then a\n"
         "                  synchronous one, overlaid in the picture; the output then\n"
         "                  holds the two tables one after the other, each with its\n"
         "                  header and end line\n"
         "  --pace N        the speed slider, a whole number from 0 to 1000: 1000 adds\n"
         "                  no delay beyond one evaluation per step, 0 adds 2000 more\n"
         "                  (default 1000)\n"
         "  --max-steps N   stop after N steps, as the stop buttons do (1 to 2147483647)\n"
         "  --csv           comma-separated values with a header line, always with '.'\n"
         "                  as decimal separator; without it an aligned table with the\n"
         "                  decimal separator of the locale (LC_ALL, LC_NUMERIC, LANG)\n"
         "  --plot FILE     also draw the run as a PNG picture: the orbit in the chamber,\n"
         "                  the kinetic energy and the voltage phase at every gap exit\n"
         "  --version       the program's version\n"
         "  --help          this text\n"
         "\n"
         "A run whose ion never reaches the chamber edge (such as --voltage 0) goes on\n"
         "until --max-steps ends it.\n"
         "\n"
         "Exit status: 0 when the run ended, 1 on a floating-point fault of the run or\n"
         "when the picture cannot be written, 2 on bad options.\n";
}
