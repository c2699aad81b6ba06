// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/user_text.h"

// The languages the program speaks, by their codes ("de", "en"): German,
// in which every text is written, and the translations built into the
// program. The window and the runner speak German unless asked for another;
// the readouts' decimal separator follows the user's locale whatever the
// language.
namespace ProgramLanguages {

inline constexpr std::string_view German = SourceLanguage;

// German first, then the translations.
std::vector<std::string_view> Codes();
bool Has(std::string_view code);
// "de or en", for the help and the errors.
std::string CodeList();

}  // namespace ProgramLanguages

// Shows every text from now on in the language of `code`, one the program
// has: the program's translation and Qt's own, for its standard dialogs, are
// loaded into the running application in place of any loaded before.
// German needs only Qt's own.
void UseProgramLanguage(std::string_view code);

// The code of the language the texts are shown in now, as the loaded
// translation names it: it picks the pictures drawn in that language.
std::string ShownLanguageCode();

// A text the core marks for translation, in the language shown.
QString ShownText(const char* context, std::string_view text);
