#pragma once
// What curl's failures say in Danish. Every failure of a download that
// curl reports reaches the user through this one table: the Danish words
// first, curl's own text after them in parentheses, so that an
// administrator can still look the original up.

#include <curl/curl.h>

#include <QString>

// The Danish words for a curl failure code ("Der kan ikke oprettes
// forbindelse til serveren"); a code the table does not name gets words
// that give its number.
QString curlFailureWords(CURLcode code);

// The Danish words and curl's own text in parentheses:
// "Serverens certifikat kan ikke godkendes (SSL certificate problem: ...)".
// An empty curl text gives the words alone.
QString curlFailureText(CURLcode code, const QString &curlText);
