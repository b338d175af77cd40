#pragma once

// The game's codes for the application object's language and country numbers (0 English ... 20 Malay;
// the country number uses the same numbering). A number without an entry gets its column's fallback:
// "ET", "ETC" and "English". The texts are literals, valid for the whole run.

// Two-letter language code of the client configuration's defaults ("EN", "CN", "CT", ...).
const char* LanguageCodeOf(int languageNumber);
// Three-letter nation code of the client configuration's defaults ("USA", "CHN", "TPE", ...).
const char* NationCodeOf(int languageNumber);
// English language name of the device country, the column key of the event list ("English", "Korean", ...).
const char* LocalCodeOf(int countryNumber);
