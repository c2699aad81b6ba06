// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations/program_language.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>

#include "translations/translation_codes.h"

namespace {

// The translators this program loads, told apart from any others by name.
constexpr const char* TranslatorName = "synchrospiralor translation";

void Load(const QString& file, const QString& directory) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  translator->setObjectName(QLatin1String(TranslatorName));
  if (translator->load(file, directory)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

QString Latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

std::vector<std::string_view> ProgramLanguages::Codes() {
  std::vector<std::string_view> codes{German};
  codes.insert(codes.end(), std::begin(TranslationCodes), std::end(TranslationCodes));
  return codes;
}

bool ProgramLanguages::Has(std::string_view code) {
  const std::vector<std::string_view> codes = Codes();
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::string ProgramLanguages::CodeList() {
  const std::vector<std::string_view> codes = Codes();
  std::string list;
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (i > 0) list += i + 1 == codes.size() ? " or " : ", ";
    list += codes[i];
  }
  return list;
}

void UseProgramLanguage(std::string_view code) {
  for (QTranslator* loaded : QCoreApplication::instance()->findChildren<QTranslator*>(QLatin1String(TranslatorName),
                                                                                      Qt::FindDirectChildrenOnly)) {
    delete loaded;
  }
  Load(QStringLiteral("qtbase_") + Latin1(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  if (code != ProgramLanguages::German)
    Load(QStringLiteral("synchrospiralor_") + Latin1(code), QStringLiteral(":/i18n"));
}

std::string ShownLanguageCode() {
  //: The code of the language of this translation, "en" for English: it
  //: picks the pictures with text that are drawn in that language.
  return QCoreApplication::translate("Language", "de").toStdString();
}

QString ShownText(const char* context, std::string_view text) {
  const QByteArray source(text.data(), static_cast<qsizetype>(text.size()));
  return QCoreApplication::translate(context, source.constData());
}
