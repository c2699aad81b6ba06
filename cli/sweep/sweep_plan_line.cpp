// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/sweep/sweep_plan_line.h"

#include <algorithm>
#include <vector>

#include "cli/output/shown_text.h"
#include "simulation/scaled_text.h"

namespace {

constexpr std::string_view Opening = "# plan";
constexpr std::string_view ShardWord = "shard=";

std::string RangeText(const SweepRange& range, int decimals) {
  return ScaledText(range.From(), decimals) + ":" + ScaledText(range.Position(range.PointCount() - 1), decimals) + ":" +
         ScaledText(range.Step(), decimals);
}

// The words of the plan, without the shard.
std::vector<std::string> PlanWords(const RunnerPlan& plan) {
  const SweepPlan& sweep = *plan.Sweep;
  std::vector<std::string> words{"version=" SYNCHROSPIRALOR_VERSION,
                                 "particle=" + std::string(plan.Settings.Particle->RunnerName)};
  std::string modes = "modes=";
  for (const FrequencyMode mode : sweep.Modes) {
    if (modes.back() != '=') modes += ',';
    modes += FrequencyModes::Of(mode).RunnerName;
  }
  words.push_back(modes);
  for (const SweptSettingEntry& setting : SweptSettings) {
    // A setting that changes none of the sweep's runs does not tell them apart.
    if (!ChangesRunsOf(setting, sweep.Modes)) continue;
    const int decimals = setting.Scale->Decimals;
    const auto range = std::find_if(sweep.Ranges.begin(), sweep.Ranges.end(),
                                    [&](const SweepRange& r) { return r.Setting() == setting.Setting; });
    const std::optional<std::int32_t> value = setting.Of(sweep.Fixed);
    std::string word = std::string(setting.Name) + "=";
    word += range != sweep.Ranges.end() ? RangeText(*range, decimals)
            : value                     ? ScaledText(*value, decimals)
                                        : std::string("default");
    words.push_back(word);
  }
  words.push_back("max-steps=" + std::to_string(plan.Settings.MaxSteps));
  return words;
}

std::string_view NameOfWord(std::string_view word) { return word.substr(0, word.find('=')); }

}  // namespace

std::string SweepPlanLine(const RunnerPlan& plan) {
  std::string line(Opening);
  for (const std::string& word : PlanWords(plan)) line.append(1, ' ').append(word);
  const SweepShard& shard = plan.Sweep->Shard;
  line.append(1, ' ').append(ShardWord).append(std::to_string(shard.Index) + "/" + std::to_string(shard.Count));
  return line + "\n";
}

ShardPlan ReadShardPlan(std::string_view line, const RunnerPlan& plan) {
  ShardPlan read;
  if (!line.starts_with(Opening) || (line.size() > Opening.size() && line[Opening.size()] != ' ')) {
    read.Difference = "its first line is no plan line of a shard ('" + ShownText(line.substr(0, 60)) + "')";
    return read;
  }
  std::vector<std::string_view> words;
  for (std::size_t start = Opening.size() + 1; start < line.size() + 1;) {
    const std::size_t space = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  const std::vector<std::string> own = PlanWords(plan);
  for (std::size_t i = 0; i < own.size(); ++i) {
    const std::string_view theirs = i < words.size() ? words[i] : std::string_view();
    if (theirs == own[i]) continue;
    read.Difference = NameOfWord(theirs) == NameOfWord(own[i])
                          ? "its plan has " + ShownText(theirs) + " where this merge has " + own[i]
                          : "its plan line has '" + ShownText(theirs) + "' where this merge's has " + own[i];
    return read;
  }
  const std::string_view last = own.size() < words.size() ? words[own.size()] : std::string_view();
  const std::optional<SweepShard> shard =
      last.starts_with(ShardWord) ? SweepShard::Read(last.substr(ShardWord.size())) : std::nullopt;
  if (!shard || words.size() != own.size() + 1) {
    read.Difference =
        "its plan line ends in '" + ShownText(line.substr(line.rfind(' ') + 1)) + "', not in the shard, shard=K/N";
    return read;
  }
  read.Shard = shard;
  return read;
}
