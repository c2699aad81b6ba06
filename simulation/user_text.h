// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// The code of the language every text is written in.
inline constexpr std::string_view SourceLanguage = "de";

// A text a user reads, as the program's source language, German, has it.
// The window and the runner show it in the user's language: the translation
// tools find every text marked so, by this function's name, and file it
// under `context`, in which the window and the runner look it up again.
constexpr std::string_view UserText(std::string_view /*context*/, std::string_view text) { return text; }

// The contexts of the texts the core marks.
namespace UserTextContext {
inline constexpr const char* Settings = "Settings";
inline constexpr const char* Faults = "Faults";
}  // namespace UserTextContext
