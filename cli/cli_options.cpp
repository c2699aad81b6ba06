// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_options.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <variant>

#include "plot_format.h"

namespace {

// What each option accepts, as the error messages and the help say it.
constexpr std::string_view ParticleAccepts = "proton, deuteron or alpha";
constexpr std::string_view VoltageAccepts = "a whole number of kilovolts from 0 to 2000";
constexpr std::string_view FieldAccepts = "a field in tesla from 0 to 3 in steps of 0.01, such as 1.5";
constexpr std::string_view ModeAccepts = "constant, synchronous or both";
constexpr std::string_view PaceAccepts = "a whole number from 0 to 1000";
constexpr std::string_view MaxStepsAccepts = "a whole number of steps from 1 to 2147483647";
constexpr std::string_view PlotAccepts =
    "the name of the picture to write, a PNG, PDF or SVG file by its extension (.png, .pdf, .svg; PNG without one)";
constexpr std::string_view SweepAccepts =
    "voltage=FROM:TO:STEP (kilovolts, whole numbers from 0 to 2000) or field=FROM:TO:STEP (tesla from 0 to 3 in "
    "steps of 0.01), FROM not above TO, STEP above 0";
constexpr std::string_view JobsAccepts = "a whole number of runs at once from 1 to 1024";
constexpr std::string_view ShardAccepts = "K/N, whole numbers with 1 <= K <= N, such as 2/4";

// The sliders' ranges in their positions: kilovolts, and tesla * 100. With
// steps of one position a sweep has the most points, within its limit.
constexpr std::int64_t HighestVoltage = 2000;
constexpr std::int64_t HighestField = 300;
static_assert(HighestVoltage + 1 <= MostSweepPoints && HighestField + 1 <= MostSweepPoints);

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

// A value given in slider positions: scale decimals, from low to high.
std::optional<std::int32_t> SliderValue(std::string_view text, int scale, std::int64_t low, std::int64_t high) {
  const std::optional<DecimalText> number = ReadDecimal(text);
  if (!number) return std::nullopt;
  const std::optional<std::int64_t> value = ScaledWhole(*number, scale, low, high);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

// "voltage=FROM:TO:STEP" or "field=FROM:TO:STEP", or the one line that says
// what is wrong with it.
std::variant<SweepRange, std::string> ReadSweep(std::string_view text) {
  const std::string rejected = Rejected("--sweep", SweepAccepts, text);
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return rejected;
  SweepRange range;
  const std::string_view setting = text.substr(0, equals);
  int scale = 0;
  std::int64_t high = 0;
  if (setting == "voltage") {
    range.Setting = SweptSetting::Voltage;
    high = HighestVoltage;
  } else if (setting == "field") {
    range.Setting = SweptSetting::Field;
    scale = 2;
    high = HighestField;
  } else {
    return rejected;
  }
  std::string_view rest = text.substr(equals + 1);
  std::optional<std::int32_t> parts[3];
  for (std::optional<std::int32_t>& part : parts) {
    const std::size_t colon = rest.find(':');
    const bool last = &part == &parts[2];
    if (last != (colon == std::string_view::npos)) return rejected;
    part = SliderValue(rest.substr(0, colon), scale, last ? 1 : 0, high);
    if (!part) return rejected;
    rest = last ? std::string_view() : rest.substr(colon + 1);
  }
  range.From = *parts[0];
  range.To = *parts[1];
  range.Step = *parts[2];
  if (range.From > range.To) return rejected;
  return range;
}

// "K/N" with 1 <= K <= N.
std::optional<SweepShard> ReadShard(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<std::int32_t> index = SliderValue(text.substr(0, slash), 0, 1, MostSweepPoints);
  const std::optional<std::int32_t> count = SliderValue(text.substr(slash + 1), 0, 1, MostSweepPoints);
  if (!index || !count || *index > *count) return std::nullopt;
  return SweepShard{*index, *count};
}

// What is wrong with options that each are right but do not go together.
std::optional<std::string> Contradiction(const CliOptions& options, const std::vector<std::string_view>& given) {
  auto isGiven = [&given](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
  if (!options.Sweep) {
    for (std::string_view name : {"--jobs", "--shard"}) {
      if (isGiven(name)) return std::string(name) + " divides the runs of a sweep and needs --sweep";
    }
    // Both modes are there for the picture that overlays them; for tables
    // alone the single modes serve.
    if (options.Mode == FrequencyMode::Both && !options.PlotPath) {
      return "--mode both draws the two runs into one picture and needs --plot FILE";
    }
    return std::nullopt;
  }
  const bool voltage = options.Sweep->Setting == SweptSetting::Voltage;
  const std::string_view swept = voltage ? "--voltage" : "--field";
  if (isGiven(swept)) {
    return std::string(swept) + " sets the " + (voltage ? "voltage" : "field") +
           " that --sweep sweeps; give one of the two";
  }
  if (isGiven("--pace")) return "--pace paces the animation of one run; a sweep always runs at full pace";
  return std::nullopt;
}

}  // namespace

ParsedOptions ParseCliOptions(const std::vector<std::string>& arguments) {
  ParsedOptions parsed;
  CliOptions& options = parsed.Options;
  // The options with a value that were given, for those that exclude each other.
  std::vector<std::string_view> given;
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
    } else if (name == "--sweep") {
      accepts = SweepAccepts;
    } else if (name == "--jobs") {
      accepts = JobsAccepts;
    } else if (name == "--shard") {
      accepts = ShardAccepts;
    } else {
      parsed.Error = "unknown option '" + std::string(argument) +
                     "'; the options are --particle, --voltage, --field, --mode, --pace, --max-steps, --csv, --plot, "
                     "--sweep, --jobs, --shard, --version and --help";
      return parsed;
    }
    given.push_back(name);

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
      if (value.empty() || !PlotFormatOf(value)) {
        parsed.Error = Rejected(name, accepts, value);
        return parsed;
      }
      options.PlotPath = std::string(value);
      continue;
    }
    if (name == "--sweep") {
      std::variant<SweepRange, std::string> sweep = ReadSweep(value);
      if (std::string* problem = std::get_if<std::string>(&sweep)) {
        parsed.Error = std::move(*problem);
        return parsed;
      }
      options.Sweep = std::get<SweepRange>(sweep);
      continue;
    }
    if (name == "--shard") {
      const std::optional<SweepShard> shard = ReadShard(value);
      if (!shard) {
        parsed.Error = Rejected(name, accepts, value);
        return parsed;
      }
      options.Shard = *shard;
      continue;
    }

    const std::optional<DecimalText> number = ReadDecimal(value);
    std::optional<std::int64_t> position;
    if (number) {
      if (name == "--voltage") position = ScaledWhole(*number, 0, 0, HighestVoltage);
      if (name == "--field") position = ScaledWhole(*number, 2, 0, HighestField);
      if (name == "--pace") position = ScaledWhole(*number, 0, 0, 1000);
      if (name == "--max-steps") position = ScaledWhole(*number, 0, 1, 2147483647);
      if (name == "--jobs") position = ScaledWhole(*number, 0, 1, MostJobs);
    }
    if (!position) {
      parsed.Error = Rejected(name, accepts, value);
      return parsed;
    }
    if (name == "--voltage") options.VoltageKilovolts = static_cast<std::int32_t>(*position);
    if (name == "--field") options.FieldHundredths = static_cast<std::int32_t>(*position);
    if (name == "--pace") options.Pace = static_cast<std::int32_t>(*position);
    if (name == "--max-steps") options.MaxSteps = *position;
    if (name == "--jobs") options.Jobs = static_cast<std::int32_t>(*position);
  }
  if (!options.Help && !options.Version) parsed.Error = Contradiction(options, given);
  if (options.Sweep && options.MaxSteps == 0) options.MaxSteps = SweepMaxStepsDefault;
  return parsed;
}

std::string CliUsage() {
  return "Usage: synchrospiralor-cli [options]\n"
         "  or:  synchrospiralor-cli --sweep PARAM=FROM:TO:STEP [options]\n"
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
         "With --sweep it runs one run for every point of a range of voltages or fields\n"
         "instead and prints one row per point and mode: the settings, the outcome\n"
         "(edge: the ion left the chamber, limit: --max-steps ended the run, fault: a\n"
         "floating-point fault did), the steps, the gap transits and kinetic energy\n"
         "of the last gap exit, the highest kinetic energy shown at a gap exit with\n"
         "the transits of the first exit that showed it, and the total time of a run\n"
         "that reached the edge. The rows come in the order of the modes (constant\n"
         "first), then of the points.\n"
         "\n"
         "Options (the defaults are the window's start-up settings):\n"
         "  --particle P    proton, deuteron or alpha (default proton)\n"
         "  --voltage KV    gap voltage amplitude, a whole number of kilovolts from\n"
         "                  0 to 2000 (default 800)\n"
         "  --field TESLA   magnetic field in tesla from 0 to 3 in steps of 0.01\n"
         "                  (default 1.5)\n"
         "  --mode M        voltage frequency: constant or synchronous (default constant),\n"
         "                  or both: a constant run, then a synchronous one. For one run\n"
         "                  only with --plot, which overlays the two; the output then\n"
         "                  holds the two tables one after the other, each with its\n"
         "                  header and end line\n"
         "  --pace N        the speed slider, a whole number from 0 to 1000: 1000 adds\n"
         "                  no delay beyond one evaluation per step, 0 adds 2000 more\n"
         "                  (default 1000). The delay is busy work that paces the\n"
         "                  window's animation; a sweep always runs at full pace and\n"
         "                  refuses --pace\n"
         "  --max-steps N   stop after N steps, as the stop buttons do (1 to 2147483647);\n"
         "                  in a sweep the limit of each point's run (default 20000000)\n"
         "  --csv           comma-separated values with a header line, always with '.'\n"
         "                  as decimal separator; without it an aligned table with the\n"
         "                  decimal separator of the locale (LC_ALL, LC_NUMERIC, LANG)\n"
         "  --plot FILE     also draw a picture: of one run the orbit in the chamber,\n"
         "                  the kinetic energy and the voltage phase at every gap exit;\n"
         "                  of a sweep the highest and the last energy of every point\n"
         "                  against the swept setting. The extension names the format:\n"
         "                  .png, .pdf (vector, A4 landscape) or .svg; a name without\n"
         "                  one gets PNG\n"
         "  --sweep PARAM=FROM:TO:STEP\n"
         "                  PARAM is voltage (kilovolts, whole numbers from 0 to 2000)\n"
         "                  or field (tesla from 0 to 3 in steps of 0.01), FROM not\n"
         "                  above TO, STEP above 0; TO is a point when the steps land\n"
         "                  on it; so a sweep has at most 2001 points, within the\n"
         "                  limit of 10000. The swept setting is not given as well\n"
         "  --jobs N        runs of a sweep at once, 1 to 1024 (default: one per\n"
         "                  hardware thread); the output is the same for every N\n"
         "  --shard K/N     compute only every N-th point of the sweep, beginning with\n"
         "                  the K-th (1 <= K <= N), to share a sweep between machines;\n"
         "                  the CSV outputs of all N shards merge back into the whole\n"
         "                  (see the README)\n"
         "  --version       the program's version\n"
         "  --help          this text\n"
         "\n"
         "A run whose ion never reaches the chamber edge (such as --voltage 0) goes on\n"
         "until --max-steps ends it.\n"
         "\n"
         "A sweep writes each row as soon as it and all rows before it are done. On a\n"
         "terminal it shows its progress on standard error. Ctrl-C (SIGINT), SIGTERM\n"
         "and SIGHUP stop it within a second: the rows written stay, no picture is\n"
         "written, and the runner ends by that signal, as an interrupted program does\n"
         "(a shell reports exit status 130, 143 or 129). A signal never leaves the\n"
         "picture's temporary file behind.\n"
         "\n"
         "Exit status: 0 when the run or the sweep ended, 1 on a floating-point fault\n"
         "of a single run (a sweep puts it in the point's row), when the picture\n"
         "cannot be drawn or written or when standard output cannot be written, 2 on\n"
         "bad options.\n";
}
