/*
 * Turns curl's result codes into Danish messages for the user. curlFailureWords looks the code up
 * in one constant table and falls back on a numbered text; curlFailureText calls it and adds
 * curl's own message in brackets when that says something more. Neither function keeps any state,
 * and neither tests for success.
 */
#include "webservices/curlerrors.h"

#include <iterator>

namespace {

// One row of the table. The words point to string literals, which live as long as the program, so
// nothing is to be freed; they become a QString only when a row is found.
struct CurlWords {
    CURLcode code;
    const char *words;
};

// The failures a download of a web service meets, in the order of curl's
// codes.
const CurlWords curlWords[] = {
    {CURLE_UNSUPPORTED_PROTOCOL, "Adressens protokol kan ikke bruges (kun http og https)"},
    {CURLE_FAILED_INIT, "Hentningen kunne ikke startes"},
    {CURLE_URL_MALFORMAT, "Adressen er ikke en gyldig internetadresse"},
    {CURLE_NOT_BUILT_IN, "Det, adressen beder om, kan programmet ikke"},
    {CURLE_COULDNT_RESOLVE_PROXY, "Proxy-serverens navn kan ikke slås op"},
    {CURLE_COULDNT_RESOLVE_HOST, "Serverens navn kan ikke slås op (er navnet stavet rigtigt, og er der net?)"},
    {CURLE_COULDNT_CONNECT, "Der kan ikke oprettes forbindelse til serveren"},
    {CURLE_WEIRD_SERVER_REPLY, "Serveren svarede noget, der ikke er HTTP"},
    {CURLE_REMOTE_ACCESS_DENIED, "Serveren nægtede adgang"},
    {CURLE_HTTP2, "Fejl i HTTP/2-forbindelsen til serveren"},
    {CURLE_PARTIAL_FILE, "Svaret fra serveren kom kun delvist"},
    {CURLE_HTTP_RETURNED_ERROR, "Serveren svarede med en fejl"},
    {CURLE_WRITE_ERROR, "Svaret kan ikke gemmes"},
    {CURLE_READ_ERROR, "Det, der skulle sendes, kan ikke læses"},
    {CURLE_OUT_OF_MEMORY, "Der er ikke hukommelse nok til hentningen"},
    {CURLE_OPERATION_TIMEDOUT, "Serveren svarede ikke inden for tidsgrænsen"},
    {CURLE_RANGE_ERROR, "Serveren kan ikke sende en del af svaret"},
    {CURLE_SSL_CONNECT_ERROR, "Den sikre forbindelse (TLS) til serveren kan ikke oprettes"},
    {CURLE_BAD_DOWNLOAD_RESUME, "Hentningen kan ikke fortsættes"},
    {CURLE_FUNCTION_NOT_FOUND, "Hentningen kunne ikke startes"},
    {CURLE_ABORTED_BY_CALLBACK, "Hentningen blev afbrudt"},
    {CURLE_BAD_FUNCTION_ARGUMENT, "Hentningen kunne ikke startes"},
    {CURLE_INTERFACE_FAILED, "Netkortet kan ikke bruges til forbindelsen"},
    {CURLE_TOO_MANY_REDIRECTS, "Serveren viderestillede for mange gange"},
    {CURLE_UNKNOWN_OPTION, "Hentningen kunne ikke startes"},
    {CURLE_GOT_NOTHING, "Serveren lukkede forbindelsen uden at svare"},
    {CURLE_SSL_ENGINE_NOTFOUND, "Krypteringsmodulet findes ikke"},
    {CURLE_SSL_ENGINE_SETFAILED, "Krypteringsmodulet kan ikke bruges"},
    {CURLE_SEND_ERROR, "Forespørgslen kunne ikke sendes til serveren"},
    {CURLE_RECV_ERROR, "Svaret fra serveren kunne ikke modtages"},
    {CURLE_SSL_CERTPROBLEM, "Klientcertifikatet kan ikke bruges"},
    {CURLE_SSL_CIPHER, "Serveren og programmet har ingen fælles kryptering"},
    {CURLE_PEER_FAILED_VERIFICATION, "Serverens certifikat kan ikke godkendes"},
    {CURLE_BAD_CONTENT_ENCODING, "Svarets indpakning (komprimering) kan ikke læses"},
    {CURLE_FILESIZE_EXCEEDED, "Svaret er større end tilladt"},
    {CURLE_SEND_FAIL_REWIND, "Forespørgslen kunne ikke sendes igen"},
    {CURLE_SSL_ENGINE_INITFAILED, "Krypteringsmodulet kan ikke startes"},
    {CURLE_LOGIN_DENIED, "Serveren afviste login"},
    {CURLE_SSL_CACERT_BADFILE, "Filen med godkendte certifikater (CA) kan ikke læses"},
    {CURLE_SSL_SHUTDOWN_FAILED, "Den sikre forbindelse kunne ikke lukkes rigtigt"},
    {CURLE_AGAIN, "Serveren er ikke klar; prøv igen"},
    {CURLE_SSL_CRL_BADFILE, "Listen over tilbagekaldte certifikater kan ikke læses"},
    {CURLE_SSL_ISSUER_ERROR, "Serverens certifikat er ikke udstedt af den forventede udsteder"},
    {CURLE_CHUNK_FAILED, "En del af svaret kunne ikke modtages"},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, "Serverens nøgle er ikke den forventede"},
    {CURLE_SSL_INVALIDCERTSTATUS, "Serverens certifikat er ikke gyldigt (status)"},
    {CURLE_HTTP2_STREAM, "Fejl i HTTP/2-forbindelsen til serveren"},
    {CURLE_AUTH_ERROR, "Login hos serveren mislykkedes"},
    {CURLE_HTTP3, "Fejl i HTTP/3-forbindelsen til serveren"},
    {CURLE_PROXY, "Fejl i forbindelsen gennem proxy-serveren"},
    {CURLE_SSL_CLIENTCERT, "Serveren kræver et klientcertifikat"},
};

}  // namespace

// CURLE_OK has no row, so a success passed in would come out as failure number 0; call this only
// for a transfer that failed.
QString curlFailureWords(CURLcode code)
{
    // The search runs from the top, so the rows may stand in any order. Several codes share the
    // same words, so the code cannot be worked out from the text.
    for (const CurlWords &entry : curlWords)
        if (entry.code == code)
            return QString::fromUtf8(entry.words);
    // For a code without a row the number is what identifies the failure.
    return QStringLiteral("Hentningen mislykkedes (fejl nr. %1 fra curl)").arg(int(code));
}

QString curlFailureText(CURLcode code, const QString &curlText)
{
    const QString original = curlText.trimmed();
    const QString words = curlFailureWords(code);
    // With CURLE_OPERATION_TIMEDOUT and the curl text "timed out after 5000 ms" the result is
    // "Serveren svarede ikke inden for tidsgrænsen (timed out after 5000 ms)". A text of blanks
    // only counts as empty after trimming, and one equal to the words is not repeated, so the
    // brackets are never empty or a mere echo.
    if (original.isEmpty() || original == words)
        return words;
    return words + QStringLiteral(" (") + original + QLatin1Char(')');
}
