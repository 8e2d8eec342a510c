#pragma once
// Interface languages and the texts of the standard message dialogs.
#include <QString>

namespace i18n {

// Numbers as the host passes them ("LANGUAGE" session parameter).
enum class Language { Portuguese = 1, Spanish = 2, English = 3 };

inline constexpr int languageCount = 3;

// 1, 2 or 3 give that language; anything else gives Portuguese.
Language languageFromNumber(int number);
int languageIndex(Language language);  // 0-based slot: Portuguese 0, Spanish 1, English 2

// Titles and button captions of the standard message dialogs.
enum class StandardText {
    WarningTitle, ErrorTitle, InformationTitle, ConfirmTitle,
    Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help,
    HandlerFailed  // heads the failure of an exception hook in the default report
};

QString standardText(StandardText text, Language language);

}  // namespace i18n
