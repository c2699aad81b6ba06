// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/options/option_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "cli/options/decimal_text.h"
#include "cli/output/program_name.h"
#include "simulation/frequency_modes.h"
#include "simulation/scaled_text.h"
#include "translations/language_codes.h"

namespace {

// Several modes, one run after the other, for a picture that overlays them:
// the two frequencies of the window's first machines, and every machine.
struct ModeGroup {
  std::string_view Word;
  std::vector<FrequencyMode> Modes;
  // Its runs in the help, where a group does not simply name them all.
  std::string_view Runs;
};

std::vector<FrequencyMode> EveryMode() {
  std::vector<FrequencyMode> modes;
  for (const FrequencyModeEntry& mode : FrequencyModes::All) modes.push_back(mode.Mode);
  return modes;
}

const ModeGroup ModeGroups[] = {
    {"both", {FrequencyMode::Constant, FrequencyMode::Synchronous}, "a constant run, then a synchronous one"},
    {"all", EveryMode(), {}},
};

// A small count of runs in words, as the messages name them.
std::string_view CountInWords(std::size_t count) {
  constexpr std::string_view Words[] = {"no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  return count < std::size(Words) ? Words[count] : "several";
}

// What the options have set, before the options that go together are
// checked: the settings of the runs, and what the runner does with them.
struct OptionValues {
  RunSettings Settings;
  std::vector<FrequencyMode> Modes{FrequencyMode::Constant};
  // The group of modes chosen, if --mode named one.
  const ModeGroup* Group = nullptr;
  std::optional<PlotTarget> Plot;
  // The ranges of --sweep, as given; two make a grid.
  std::vector<SweepRange> Sweeps;
  // The shards' files that --merge merges.
  std::vector<std::string> MergeFiles;
  std::int32_t Jobs = 0;
  SweepShard Shard;
  bool Sharded = false;  // --shard given, even as 1/1
  std::int32_t BunchIons = 0;
  std::optional<BunchStartTimes> StartTimes;
  std::string_view Language = SourceLanguage;
  MapScale Maps = MapScale::Shared;
  bool Csv = false;
  bool Plan = false;
  bool Help = false;
  bool Version = false;
};

enum class OptionKind {
  Flag,    // takes no value
  Word,    // one of the option's words
  Number,  // a decimal number that is a whole number of 10^-Decimals in the range
  Text,    // read by what the option sets, which may refuse it
  Files,   // one or more names of files, each read by what the option sets
};

// The value of an option as its kind reads it: a word by its index, a
// number in 10^-Decimals, or the text itself.
struct OptionValue {
  std::size_t Word = 0;
  std::int64_t Number = 0;
  std::string_view Text;
};

struct NumberRange {
  std::int64_t Low = 0;
  std::int64_t High = 0;
  int Decimals = 0;
  std::int64_t Default = 0;  // the default, or for a word option its index
};

// The options, in the order of the table and of the help; each entry of
// the table names its own, which the table is checked against.
enum OptionId : std::size_t {
  ParticleOption,
  VoltageOption,
  FieldOption,
  PhaseOption,
  ModeOption,
  SynchronousPhaseOption,
  PaceOption,
  MaxStepsOption,
  CsvOption,
  PlotOption,
  LanguageOption,
  MapScaleOption,
  SweepOption,
  BunchOption,
  StartTimesOption,
  JobsOption,
  ShardOption,
  MergeOption,
  PlanOption,
  VersionOption,
  HelpOption,
  OptionCount,
};

// One option. Its texts may name values of the table, such as {low},
// {high} or {default} of its own range; Expand lists them.
struct Option {
  OptionId Id;
  std::string_view Name;
  std::string_view Argument{};  // the value's name in the help; empty for a flag
  OptionKind Kind = OptionKind::Flag;
  std::string_view Accepts{};  // what the value may be, for the messages
  std::string_view Help{};     // lines apart by '\n'
  NumberRange Range{};
  std::vector<std::string_view> (*Words)() = nullptr;
  // Sets what the option means; false refuses a value of the kind Text.
  bool (*Set)(OptionValues& values, const OptionValue& value) = nullptr;
  std::string_view Alias{};  // another spelling, which the help does not show
  // The help is one paragraph, which the help breaks into its lines, as the
  // tables it names make it longer or shorter.
  bool Flowed = false;
};

// The word options' words.
std::vector<std::string_view> ParticleWords() {
  std::vector<std::string_view> words;
  for (const ParticleSpecies* species : Species::All) words.push_back(species->RunnerName);
  return words;
}

std::vector<std::string_view> ModeWords() {
  std::vector<std::string_view> words;
  for (const FrequencyModeEntry& mode : FrequencyModes::All) words.push_back(mode.RunnerName);
  return words;
}

std::vector<std::string_view> ModeChoices() {
  std::vector<std::string_view> words = ModeWords();
  for (const ModeGroup& group : ModeGroups) words.push_back(group.Word);
  return words;
}

std::vector<std::string_view> LanguageWords() { return ProgramLanguages::Codes(); }

std::vector<std::string_view> MapScaleWords() {
  std::vector<std::string_view> words;
  for (const MapScaleEntry& scale : MapScales) words.push_back(scale.RunnerName);
  return words;
}

// The table, in the order of the help.
constexpr std::array<Option, OptionCount> Options{{
    {.Id = ParticleOption,
     .Name = "--particle",
     .Argument = "P",
     .Kind = OptionKind::Word,
     .Accepts = "{words}",
     .Help = "{words} (default {default})",
     .Words = ParticleWords,
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.Particle = Species::All[value.Word];
           return true;
         }},
    {.Id = VoltageOption,
     .Name = "--voltage",
     .Argument = "KV",
     .Kind = OptionKind::Number,
     .Accepts = "a whole number of kilovolts from {low} to {high}",
     .Help = "gap voltage amplitude, a whole number of kilovolts from\n{low} to {high} (default {default})",
     .Range = {Sliders::Voltage.Minimum, Sliders::Voltage.Maximum, Sliders::Voltage.Decimals,
               Sliders::Voltage.StartPosition},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.Positions.Voltage = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = FieldOption,
     .Name = "--field",
     .Argument = "TESLA",
     .Kind = OptionKind::Number,
     .Accepts = "a field in tesla from {low} to {high} in steps of {step}, such as {default}",
     .Help = "magnetic field in tesla from {low} to {high} in steps of {step}\n(default {default})",
     .Range = {Sliders::Field.Minimum, Sliders::Field.Maximum, Sliders::Field.Decimals, Sliders::Field.StartPosition},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.Positions.Field = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = PhaseOption,
     .Name = "--phase",
     .Argument = "DEG",
     .Kind = OptionKind::Number,
     .Accepts = "a phase in degrees from {low} to {high} with at most {decimals} decimals, such as 45.25",
     .Help = "the gap voltage's phase when the run starts, in degrees from\n"
             "{low} to {high} with at most {decimals} decimals (default: the window's\n"
             "start, -0.2 rad, about -11.46 degrees): the voltage is\n"
             "cos(omega t + phase) U0, at a synchronous frequency with the\n"
             "frequency's own phase for omega t",
     .Range = {Sliders::StartPhase.Minimum, Sliders::StartPhase.Maximum, Sliders::StartPhase.Decimals, 0},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.StartPhase = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = ModeOption,
     .Name = "--mode",
     .Argument = "M",
     .Kind = OptionKind::Word,
     .Accepts = "{words}",
     .Help = "the machine: {modes}\n{machines}",
     .Words = ModeChoices,
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           const std::size_t modes = FrequencyModes::All.size();
           values.Group = value.Word < modes ? nullptr : &ModeGroups[value.Word - modes];
           values.Modes = values.Group ? values.Group->Modes : std::vector{FrequencyModes::All[value.Word].Mode};
           return true;
         }},
    {.Id = SynchronousPhaseOption,
     .Name = "--synchronous-phase",
     .Argument = "DEG",
     .Kind = OptionKind::Number,
     .Accepts = "a phase in degrees above {low_open} and below {high_open} with at most {decimals} decimals, such as "
                "{default}",
     .Help = "the modulated machine's synchronous phase, degrees from the\n"
             "crest, above {low_open} and below {high_open} with at most {decimals} decimals\n"
             "(default {default}): the sweep, fixed when the run starts, is made\n"
             "for an ion that gains 2 q U0 cos(phase) a turn",
     .Range = {Sliders::SynchronousPhase.Minimum, Sliders::SynchronousPhase.Maximum, Sliders::SynchronousPhase.Decimals,
               Sliders::SynchronousPhase.StartPosition},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.SynchronousPhase = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = PaceOption,
     .Name = "--pace",
     .Argument = "N",
     .Kind = OptionKind::Number,
     .Accepts = "a whole number from {low} to {high}",
     .Help = "the speed slider, a whole number from {low} to {high}: {high} adds\n"
             "no delay beyond one evaluation per step, {low} adds {delays} more\n"
             "(default {default}). The delay is busy work that paces the\n"
             "window's animation; a sweep always runs at full pace and\n"
             "refuses --pace",
     .Range = {Sliders::Pace.Minimum, Sliders::Pace.Maximum, Sliders::Pace.Decimals, Sliders::Pace.Maximum},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.Positions.Pace = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = MaxStepsOption,
     .Name = "--max-steps",
     .Argument = "N",
     .Kind = OptionKind::Number,
     .Accepts = "a whole number of steps from {low} to {high}",
     .Help = "stop after N steps, as the stop buttons do ({low} to {high});\n"
             "in a sweep the limit of each point's run (default {sweep_max_steps})",
     .Range = {1, 2147483647, 0, 0},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Settings.MaxSteps = value.Number;
           return true;
         }},
    {.Id = CsvOption,
     .Name = "--csv",
     .Kind = OptionKind::Flag,
     .Help = "comma-separated values with a header line, always with '.'\n"
             "as decimal separator; without it an aligned table with the\n"
             "decimal separator of the locale (LC_ALL, LC_NUMERIC, LANG)",
     .Set = [](OptionValues& values, const OptionValue&) { return values.Csv = true; }},
    {.Id = PlotOption,
     .Name = "--plot",
     .Argument = "FILE",
     .Kind = OptionKind::Text,
     .Accepts = "the name of the picture to write, a PNG, PDF or SVG file by its extension (.png, .pdf, .svg; PNG "
                "without one)",
     .Help = "also draw a picture: of one run the orbit in the chamber,\n"
             "the kinetic energy and the voltage phase at every gap exit;\n"
             "of a sweep the highest and the last energy of every point\n"
             "against the swept setting; of a grid a map for each mode of\n"
             "the energy at the edge. The extension names the format:\n"
             ".png, .pdf (vector, A4 landscape) or .svg; a name without\n"
             "one gets PNG",
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           const std::optional<PictureFormat> format = PictureFormatOf(value.Text);
           if (value.Text.empty() || !format) return false;
           values.Plot = PlotTarget{std::string(value.Text), *format};
           return true;
         }},
    {.Id = LanguageOption,
     .Name = "--language",
     .Argument = "L",
     .Kind = OptionKind::Word,
     .Accepts = "{words}",
     .Help = "the language of the picture's text: {words} (default\n"
             "{default}); the tables are the same in every language",
     .Words = LanguageWords,
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Language = ProgramLanguages::Codes()[value.Word];
           return true;
         }},
    {.Id = MapScaleOption,
     .Name = "--map-scale",
     .Argument = "S",
     .Kind = OptionKind::Word,
     .Accepts = "{words}",
     .Help = "the colour scale of a grid's maps: {words} (default {default}).\n"
             "shared puts every machine's map on one scale, so that a colour\n"
             "is the same energy in each; each gives every map a scale and\n"
             "colour bar of its own, from its lowest energy to its highest",
     .Words = MapScaleWords,
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Maps = MapScales[value.Word].Scale;
           return true;
         }},
    {.Id = SweepOption,
     .Name = "--sweep",
     .Argument = "PARAM=FROM:TO:STEP",
     .Kind = OptionKind::Text,
     .Accepts = "{swept_ranges}, FROM not above TO, STEP above 0, at most {point_limit} points",
     .Help = "PARAM is {swept_settings}, FROM not above TO, STEP above 0; TO is a point when the steps land on it; "
             "a sweep has at most {point_limit} points. The swept setting is not given as well. {swept_alone}"
             "Given twice with two settings, --sweep sweeps the grid of both, at most {grid_limit} points: its rows "
             "run through the first of {swept_names}, then through the second",
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           const std::variant<SweepRange, SweepRangeError> range = SweepRange::Read(value.Text);
           const SweepRange* read = std::get_if<SweepRange>(&range);
           if (read) values.Sweeps.push_back(*read);
           return read != nullptr;
         },
     .Flowed = true},
    {.Id = BunchOption,
     .Name = "--bunch",
     .Argument = "N",
     .Kind = OptionKind::Number,
     .Accepts = "a whole number of ions from {low} to {high}",
     .Help = "run a bunch of N ions ({low} to {high}) of the modulated machine\n"
             "instead, started at rest at the source at times spread evenly\n"
             "over --start-times, the sweep having begun at 0; one row per\n"
             "ion, then the captured fraction",
     .Range = {1, MostBunchIons, 0, 0},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.BunchIons = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = StartTimesOption,
     .Name = "--start-times",
     .Argument = "FROM:TO",
     .Kind = OptionKind::Text,
     .Accepts = "FROM:TO, microseconds from 0 to {start_time_high} with at most {start_time_decimals} decimals, FROM "
                "not above TO",
     .Help = "the bunch's first and last start, microseconds of the sweep\n"
             "from 0 to {start_time_high} with at most {start_time_decimals} decimals (default 0:0)",
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           const std::optional<BunchStartTimes> times = BunchStartTimes::Read(value.Text);
           if (times) values.StartTimes = *times;
           return times.has_value();
         }},
    {.Id = JobsOption,
     .Name = "--jobs",
     .Argument = "N",
     .Kind = OptionKind::Number,
     .Accepts = "a whole number of runs at once from {low} to {high}",
     .Help = "runs of a sweep or a bunch at once, {low} to {high} (default:\n"
             "one per hardware thread); the output is the same for every N",
     .Range = {1, MostJobs, 0, 0},
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           values.Jobs = static_cast<std::int32_t>(value.Number);
           return true;
         }},
    {.Id = ShardOption,
     .Name = "--shard",
     .Argument = "K/N",
     .Kind = OptionKind::Text,
     .Accepts = "K/N, whole numbers with 1 <= K <= N, such as 2/4",
     .Help = "compute only every N-th point of the sweep, beginning with\n"
             "the K-th (1 <= K <= N), to share a sweep between machines;\n"
             "the output begins with the sweep's plan line (see --plan).\n"
             "--merge puts the CSV outputs of all N shards back into the\n"
             "whole sweep's",
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           const std::optional<SweepShard> shard = SweepShard::Read(value.Text);
           if (shard) values.Shard = *shard;
           values.Sharded = shard.has_value();
           return values.Sharded;
         }},
    {.Id = MergeOption,
     .Name = "--merge",
     .Argument = "FILE...",
     .Kind = OptionKind::Files,
     .Accepts = "the CSV files of the sweep's shards",
     .Help = "instead of running the sweep, merge the CSV files of its\n"
             "shards into the whole sweep's CSV, given the sweep's own\n"
             "options and --csv; each file, read once, must begin with the\n"
             "sweep's plan line, every point of the sweep must be in them\n"
             "exactly once, with the settings of the sweep, and every cell\n"
             "as the runner writes it (lines of at most {longest_line} bytes), or\n"
             "nothing is written",
     .Set =
         [](OptionValues& values, const OptionValue& value) {
           if (value.Text.empty()) return false;
           values.MergeFiles.emplace_back(value.Text);
           return true;
         }},
    {.Id = PlanOption,
     .Name = "--plan",
     .Kind = OptionKind::Flag,
     .Help = "instead of running the sweep, print the plan line that its\n"
             "shards' CSV begins with: the version, the particle, the\n"
             "modes, the settings or ranges, the start phase as given,\n"
             "the step limit and the shard; --merge refuses a shard whose\n"
             "plan line differs but for the shard",
     .Set = [](OptionValues& values, const OptionValue&) { return values.Plan = true; }},
    {.Id = VersionOption,
     .Name = "--version",
     .Kind = OptionKind::Flag,
     .Help = "the program's version",
     .Set = [](OptionValues& values, const OptionValue&) { return values.Version = true; }},
    {.Id = HelpOption,
     .Name = "--help",
     .Kind = OptionKind::Flag,
     .Help = "this text",
     .Set = [](OptionValues& values, const OptionValue&) { return values.Help = true; },
     .Alias = "-h"},
}};

// Every entry stands where its id says, so that Options[id] is that option.
constexpr bool InTheOrderOfTheirIds() {
  for (std::size_t i = 0; i < Options.size(); ++i) {
    if (Options[i].Id != i) return false;
  }
  return true;
}
static_assert(InTheOrderOfTheirIds(), "an option of the table stands elsewhere than its OptionId says");

std::string NameOf(OptionId id) { return std::string(Options[id].Name); }

// An option's help starts in this column, or on the next line if its name
// and value reach it, and ends before the last.
constexpr std::size_t HelpColumn = 18;
constexpr std::size_t HelpEnd = 80;
// The lines of the help's paragraphs hold at most this many characters.
constexpr std::size_t HelpParagraphWidth = 75;
// Holds two words of a text together where Wrapped would break the line.
constexpr char NoBreak = '\x01';

// `text` in lines of at most `width` characters, broken at its spaces.
std::string Wrapped(std::string_view text, std::size_t width) {
  std::string wrapped;
  std::size_t lineStart = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    if (wrapped.size() > lineStart && wrapped.size() - lineStart + 1 + word.size() > width) {
      wrapped += '\n';
      lineStart = wrapped.size();
    } else if (wrapped.size() > lineStart) {
      wrapped += ' ';
    }
    wrapped += word;
    start = end + 1;
  }
  std::replace(wrapped.begin(), wrapped.end(), NoBreak, ' ');
  return wrapped;
}

// "a, b or c"; `last` joins the last two.
std::string Listed(const std::vector<std::string_view>& items, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? last : ", ";
    text += items[i];
  }
  return text;
}

// What each machine and each group of them runs, as --mode's help says it,
// its default `chosen`: the modes' own words from their table.
std::string MachinesHelp(std::string_view chosen) {
  std::vector<std::string_view> frequencies, runs, groups;
  for (const FrequencyModeEntry& mode : FrequencyModes::All) {
    frequencies.push_back(mode.RunnerFrequency);
    runs.push_back(mode.RunnerRun);
  }
  std::string text = "(default " + std::string(chosen) + "), the voltage's frequency " + Listed(frequencies, ", or ");
  for (const ModeGroup& group : ModeGroups) {
    text.append("; or ").append(group.Word).append(": ");
    text += group.Runs.empty() ? Listed(runs, " and ") + " run" : std::string(group.Runs);
    groups.push_back(group.Word);
  }
  text += ". For one run " + Listed(groups, " and ") +
          " only with --plot, which overlays the runs; the output then holds their tables one after the other, "
          "each after a line '#" +
          NoBreak + "mode:" + NoBreak + "M' and with its header and end line";
  return Wrapped(text, HelpEnd - HelpColumn);
}

// The words --mode takes for the runs of `mode`: its own and those of the
// groups that hold it.
std::vector<std::string_view> ModeWordsRunning(FrequencyMode mode) {
  std::vector<std::string_view> words{FrequencyModes::Of(mode).RunnerName};
  for (const ModeGroup& group : ModeGroups) {
    if (std::find(group.Modes.begin(), group.Modes.end(), mode) != group.Modes.end()) words.push_back(group.Word);
  }
  return words;
}

// The values a swept setting may take, as the help names them.
std::string SweptValuesText(const SweptSettingEntry& setting) {
  const SliderSetting& scale = *setting.Scale;
  const std::int32_t beyond = setting.OpenRange ? 1 : 0;
  const std::string values[] = {ShortScaledText(scale.Minimum - beyond, scale.Decimals),
                                ShortScaledText(scale.Maximum + beyond, scale.Decimals),
                                ShortScaledText(1, scale.Decimals)};
  std::string text(setting.Values);
  for (std::size_t i = 0; const std::string_view name : {"{low}", "{high}", "{step}"}) {
    if (const std::size_t at = text.find(name); at != std::string::npos) text.replace(at, name.size(), values[i]);
    ++i;
  }
  return text;
}

// The settings --sweep takes with their values: as ranges NAME=FROM:TO:STEP
// for its messages, else by their names and what they are for its help.
std::string SweptSettingsText(bool ranges) {
  std::vector<std::string> items;
  for (const SweptSettingEntry& setting : SweptSettings) {
    std::string item(setting.Name);
    item += ranges ? "=FROM:TO:STEP (" : " (";
    if (!ranges && !setting.What.empty()) item.append(setting.What).append(", ");
    items.push_back(item + SweptValuesText(setting) + ")");
  }
  return Listed(std::vector<std::string_view>(items.begin(), items.end()), " or ");
}

// What a sweep of a setting needs or adds where it is not every machine's
// or not in every row, a sentence for each such setting.
std::string SweptAloneText() {
  std::string text;
  for (const SweptSettingEntry& setting : SweptSettings) {
    std::vector<std::string> parts;
    if (setting.OnlyFor) {
      parts.push_back("needs --mode " + Listed(ModeWordsRunning(*setting.OnlyFor), " or "));
    }
    if (!setting.InEveryRow) parts.push_back("adds the column " + std::string(setting.Column) + " to its rows");
    if (parts.empty()) continue;
    text += "A sweep of " + std::string(setting.Name) + " " +
            Listed(std::vector<std::string_view>(parts.begin(), parts.end()), " and ") + ". ";
  }
  return text;
}

// The values an option's texts may name: of the option's own range or
// words ({low}, {high}, {step}, {default}, {words}) and of the table.
std::string Expand(const Option& option, std::string_view text) {
  const NumberRange& range = option.Range;
  const std::vector<std::string_view> words = option.Words ? option.Words() : std::vector<std::string_view>{};
  auto value = [&](std::string_view name) -> std::string {
    if (name == "low") return ShortScaledText(range.Low, range.Decimals);
    if (name == "high") return ShortScaledText(range.High, range.Decimals);
    if (name == "step") return ShortScaledText(1, range.Decimals);
    if (name == "decimals") return std::to_string(range.Decimals);
    if (name == "default") {
      return option.Kind == OptionKind::Word ? std::string(words[static_cast<std::size_t>(range.Default)])
                                             : ShortScaledText(range.Default, range.Decimals);
    }
    if (name == "words") return Listed(words, " or ");
    if (name == "modes") return Listed(ModeWords(), " or ");
    if (name == "machines") return MachinesHelp(words[static_cast<std::size_t>(range.Default)]);
    // The pace slider's lowest position adds two delay evaluations for each count.
    if (name == "delays") return std::to_string(2 * Sliders::DelayCount(Sliders::Pace.Minimum));
    if (name == "sweep_max_steps") return std::to_string(SweepMaxStepsDefault);
    if (name == "low_open") return ShortScaledText(range.Low - 1, range.Decimals);
    if (name == "high_open") return ShortScaledText(range.High + 1, range.Decimals);
    if (name == "start_time_high") return ShortScaledText(BunchStartTimes::Most, BunchStartTimes::Decimals);
    if (name == "start_time_decimals") return std::to_string(BunchStartTimes::Decimals);
    if (name == "swept_ranges") return SweptSettingsText(true);
    if (name == "swept_settings") return SweptSettingsText(false);
    if (name == "swept_alone") return SweptAloneText();
    if (name == "swept_names") {
      std::vector<std::string_view> names;
      for (const SweptSettingEntry& setting : SweptSettings) names.push_back(setting.Name);
      return Listed(names, " and ");
    }
    if (name == "point_limit") return std::to_string(MostSweepPoints);
    if (name == "grid_limit") return std::to_string(MostGridPoints);
    if (name == "longest_line") return std::to_string(LongestShardLine);
    // A name the table does not know stays as it is written.
    return std::string(1, '{').append(name).append(1, '}');
  };
  std::string expanded;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t open = text.find('{', i);
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      expanded += text.substr(i);
      break;
    }
    expanded += text.substr(i, open - i);
    expanded += value(text.substr(open + 1, close - open - 1));
    i = close + 1;
  }
  return expanded;
}

const Option* Find(std::string_view name) {
  for (const Option& option : Options) {
    if (name == option.Name || (!option.Alias.empty() && name == option.Alias)) return &option;
  }
  return nullptr;
}

std::string Rejected(std::string_view name, const Option& option, std::string_view value) {
  return std::string(name) + " accepts " + Expand(option, option.Accepts) + ", not '" + std::string(value) + "'";
}

std::string UnknownOption(std::string_view argument) {
  std::vector<std::string_view> names;
  for (const Option& option : Options) names.push_back(option.Name);
  return "unknown option '" + std::string(argument) + "'; the options are " + Listed(names, " and ");
}

// Reads `text` as the value of `option`; false if it may not be one.
bool Read(const Option& option, std::string_view text, OptionValues& values) {
  OptionValue value;
  value.Text = text;
  if (option.Kind == OptionKind::Word) {
    const std::vector<std::string_view> words = option.Words();
    const auto found = std::find(words.begin(), words.end(), text);
    if (found == words.end()) return false;
    value.Word = static_cast<std::size_t>(found - words.begin());
  } else if (option.Kind == OptionKind::Number) {
    const std::optional<std::int64_t> number =
        ReadScaledWhole(text, option.Range.Decimals, option.Range.Low, option.Range.High);
    if (!number) return false;
    value.Number = *number;
  }
  return option.Set(values, value);
}

// What is wrong with options that each are right but do not go together.
std::optional<std::string> Contradiction(const OptionValues& values, const std::vector<const Option*>& given) {
  auto isGiven = [&given](OptionId id) { return std::find(given.begin(), given.end(), &Options[id]) != given.end(); };
  if (values.Plan) {
    if (values.Sweeps.empty())
      return NameOf(PlanOption) + " prints the plan of a sweep and needs " + NameOf(SweepOption);
    for (const OptionId id : {MergeOption, PlotOption}) {
      if (isGiven(id)) return NameOf(PlanOption) + " runs nothing, which " + NameOf(id) + " needs";
    }
  }
  if (!values.MergeFiles.empty()) {
    if (values.Sweeps.empty()) {
      return NameOf(MergeOption) + " merges the shards of a sweep and needs the sweep's " + NameOf(SweepOption);
    }
    if (!values.Csv) return NameOf(MergeOption) + " reads and writes the sweep's CSV and needs " + NameOf(CsvOption);
    for (const OptionId id : {JobsOption, ShardOption}) {
      if (isGiven(id))
        return NameOf(id) + " divides the runs of a sweep, which " + NameOf(MergeOption) + " does not run";
    }
  }
  // The scale colours the maps that only the picture of a grid has.
  if (isGiven(MapScaleOption) && (values.Sweeps.size() != 2 || !values.Plot)) {
    return NameOf(MapScaleOption) + " colours the maps of a grid and needs " + NameOf(SweepOption) + " twice and " +
           NameOf(PlotOption) + " " + std::string(Options[PlotOption].Argument);
  }
  if (isGiven(StartTimesOption) && values.BunchIons == 0) {
    return NameOf(StartTimesOption) + " spreads the starts of a bunch and needs " + NameOf(BunchOption);
  }
  if (values.BunchIons > 0) {
    if (!values.Sweeps.empty() || !values.MergeFiles.empty()) {
      return NameOf(BunchOption) + " runs ions of one setting, which " +
             NameOf(values.Sweeps.empty() ? MergeOption : SweepOption) + " does not; give one of the two";
    }
    if (values.Modes != std::vector{FrequencyMode::Modulated}) {
      return NameOf(BunchOption) + " runs ions of the modulated machine and needs " + NameOf(ModeOption) + " " +
             std::string(FrequencyModes::Of(FrequencyMode::Modulated).RunnerName);
    }
    if (isGiven(ShardOption))
      return NameOf(ShardOption) + " divides the runs of a sweep and needs " + NameOf(SweepOption);
    // Without either the frequency does not sweep, and no ion is held.
    if (values.Settings.Positions.Voltage == 0 || values.Settings.Positions.Field == 0) {
      return NameOf(BunchOption) + " needs a voltage and a field above 0, without which the frequency does not sweep";
    }
    if (isGiven(PaceOption)) {
      return NameOf(PaceOption) + " paces the animation of one run; a bunch always runs at full pace";
    }
    return std::nullopt;
  }
  if (values.Sweeps.empty()) {
    if (isGiven(JobsOption)) {
      return NameOf(JobsOption) + " divides the runs of a sweep or a bunch and needs " + NameOf(SweepOption) + " or " +
             NameOf(BunchOption);
    }
    if (isGiven(ShardOption))
      return NameOf(ShardOption) + " divides the runs of a sweep and needs " + NameOf(SweepOption);
    // Both modes are there for the picture that overlays them; for tables
    // alone the single modes serve.
    if (values.Group && !values.Plot) {
      return NameOf(ModeOption) + " " + std::string(values.Group->Word) + " draws the " +
             std::string(CountInWords(values.Group->Modes.size())) + " runs into one picture and needs " +
             NameOf(PlotOption) + " " + std::string(Options[PlotOption].Argument);
    }
    return std::nullopt;
  }
  if (values.Sweeps.size() > 2) {
    return NameOf(SweepOption) + " sweeps one setting, or given twice the grid of two, not " +
           std::string(CountInWords(values.Sweeps.size()));
  }
  if (values.Sweeps.size() == 2 && values.Sweeps[0].Setting() == values.Sweeps[1].Setting()) {
    return NameOf(SweepOption) + " given twice sweeps two settings, not the " +
           std::string(::NameOf(values.Sweeps[0].Setting())) + " twice";
  }
  std::int64_t gridPoints = 1;
  for (const SweepRange& range : values.Sweeps) {
    const SweptSetting setting = range.Setting();
    // The option that sets the swept setting alone bears its name.
    const OptionId swept = Find("--" + std::string(::NameOf(setting)))->Id;
    if (isGiven(swept)) {
      return NameOf(swept) + " sets the " + std::string(::NameOf(setting)) + " that " + NameOf(SweepOption) +
             " sweeps; give one of the two";
    }
    if (const SweptSettingEntry& entry = EntryOf(setting); !ChangesRunsOf(entry, values.Modes)) {
      const std::string machine(FrequencyModes::Of(*entry.OnlyFor).RunnerName);
      return NameOf(SweepOption) + " " + std::string(entry.Name) + " changes the runs of the " + machine +
             " machine alone and needs " + NameOf(ModeOption) + " " + Listed(ModeWordsRunning(*entry.OnlyFor), " or ");
    }
    gridPoints *= range.PointCount();
  }
  if (gridPoints > MostGridPoints) {
    return "the grid of the two sweeps has " + std::to_string(gridPoints) + " points, more than the " +
           std::to_string(MostGridPoints) + " of the voltage's and the field's whole ranges";
  }
  if (isGiven(PaceOption)) {
    return NameOf(PaceOption) + " paces the animation of one run; a sweep always runs at full pace";
  }
  return std::nullopt;
}

RunnerPlan PlanOf(const OptionValues& values) {
  RunnerPlan plan;
  plan.What = values.Help                  ? RunnerPlan::Action::Help
              : values.Version             ? RunnerPlan::Action::Version
              : values.Plan                ? RunnerPlan::Action::Plan
              : !values.MergeFiles.empty() ? RunnerPlan::Action::Merge
              : !values.Sweeps.empty()     ? RunnerPlan::Action::Sweep
              : values.BunchIons > 0       ? RunnerPlan::Action::Bunch
                                           : RunnerPlan::Action::Run;
  plan.Settings = values.Settings;
  plan.Modes = values.Modes;
  plan.Language = values.Language;
  plan.Csv = values.Csv;
  plan.Plot = values.Plot;
  plan.Maps = values.Maps;
  plan.MergeFiles = values.MergeFiles;
  if (values.BunchIons > 0) {
    plan.Bunch = BunchPlan{values.BunchIons, values.StartTimes.value_or(BunchStartTimes{}), values.Jobs};
  }
  if (!values.Sweeps.empty()) {
    if (plan.Settings.MaxSteps == 0) plan.Settings.MaxSteps = SweepMaxStepsDefault;
    // The grid's rows run through the settings in the order of their table,
    // whatever the order of the command line.
    std::vector<SweepRange> ranges = values.Sweeps;
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const SweepRange& a, const SweepRange& b) { return a.Setting() < b.Setting(); });
    plan.Sweep = SweepPlan{ranges, values.Modes, plan.Settings, values.Shard, values.Sharded, values.Jobs};
  }
  return plan;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  OptionValues values;
  // The options with a value that were given, for those that exclude each other.
  std::vector<const Option*> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    std::string_view name = argument;
    std::optional<std::string_view> inlineValue;
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }
    const Option* option = Find(name);
    if (!option) {
      parsed.Error = UnknownOption(argument);
      return parsed;
    }
    if (option->Kind == OptionKind::Flag) {
      if (inlineValue) {
        parsed.Error = std::string(name) + " takes no value";
        return parsed;
      }
      option->Set(values, {});
      continue;
    }
    given.push_back(option);
    if (option->Kind == OptionKind::Files) {
      // Every argument up to the next option is one of the files.
      std::vector<std::string_view> files;
      if (inlineValue) files.push_back(*inlineValue);
      while (i + 1 < arguments.size() && !std::string_view(arguments[i + 1]).starts_with("--")) {
        files.push_back(arguments[++i]);
      }
      if (files.empty()) {
        parsed.Error = std::string(name) + " needs a value: " + Expand(*option, option->Accepts);
        return parsed;
      }
      for (const std::string_view file : files) {
        if (!Read(*option, file, values)) {
          parsed.Error = Rejected(name, *option, file);
          return parsed;
        }
      }
      continue;
    }
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size() && !std::string_view(arguments[i + 1]).starts_with("--")) {
      value = arguments[++i];
    } else {
      parsed.Error = std::string(name) + " needs a value: " + Expand(*option, option->Accepts);
      return parsed;
    }
    if (!Read(*option, value, values)) {
      parsed.Error = Rejected(name, *option, value);
      return parsed;
    }
  }
  if (!values.Help && !values.Version) parsed.Error = Contradiction(values, given);
  parsed.Plan = PlanOf(values);
  return parsed;
}

std::string RunnerHelp() {
  const std::string program(ProgramName);
  const Option& sweep = Options[SweepOption];
  std::string text = "Usage: " + program + " [options]\n";
  text += "  or:  " + program + " " + std::string(sweep.Name) + " " + std::string(sweep.Argument) + " [options]\n";
  const Option& merge = Options[MergeOption];
  text += "  or:  " + program + " " + std::string(merge.Name) + " " + std::string(merge.Argument) + " " +
          std::string(sweep.Name) + " " + std::string(sweep.Argument) + " --csv [options]\n";
  text +=
      "\n"
      "Runs one SynchroSpiralor run without the window and prints the readouts of\n"
      "every gap exit: the number of steps done, the gap transits, the orbit radius\n"
      "(m), the speed (10^8 m/s), v/c, the voltage frequency (MHz) and the kinetic\n"
      "energy (MeV), as the window shows them; then the simulated time at the exit\n"
      "(microseconds), the phase of the gap voltage at the exit (degrees, from the\n"
      "crest that accelerates the ion out of the gap that way: 0 full acceleration,\n"
      "+-90 none, beyond +-90 braking) and the energy gained since the previous exit\n"
      "(MeV, empty at the first), and the ion's own revolution frequency q B / m\n"
      "in the field it is in (MHz). The last line gives the steps of the run and its\n"
      "total time (microseconds), or says that --max-steps stopped it.\n"
      "\n";
  // The order of a sweep's rows names the machines from their table.
  text += Wrapped(
      "With --sweep it runs one run for every point of a range of voltages, fields, start phases or synchronous "
      "phases instead, or of the grid of two such ranges, and prints one row per point and mode: the settings, the "
      "outcome (edge: the ion left the chamber, limit: --max-steps ended the run, fault: a floating-point fault "
      "did), the steps, the gap transits and kinetic energy of the last gap exit, the highest kinetic energy shown "
      "at a gap exit with the transits of the first exit that showed it, the total time of a run that reached the "
      "edge and the start phase, then the synchronous phase of a sweep of it. The rows come in the order of the "
      "modes (" +
          Listed(ModeWords(), ", ") +
          "), then of the points. With --merge it writes the rows of a sweep from the CSV files of its shards "
          "(--shard) instead.",
      HelpParagraphWidth);
  text +=
      "\n"
      "\n"
      "Options (the defaults are the window's start-up settings, at full pace):\n";
  const std::string nextLine = std::string(1, '\n').append(HelpColumn, ' ');
  for (const Option& option : Options) {
    std::string head = std::string(2, ' ').append(option.Name);
    if (!option.Argument.empty()) head.append(1, ' ').append(option.Argument);
    head += head.size() < HelpColumn ? std::string(HelpColumn - head.size(), ' ') : nextLine;
    text += head;
    const std::string help =
        option.Flowed ? Wrapped(Expand(option, option.Help), HelpEnd - HelpColumn) : Expand(option, option.Help);
    for (const char c : help) text += c == '\n' ? nextLine : std::string(1, c);
    text += '\n';
  }
  text +=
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
  return text;
}
