#pragma once
// The services that may be sent their login over plain http. A login, as
// HTTP Basic authentication, as query parameters or as user:password@ in the
// address, goes only over https unless the user has explicitly allowed it
// for the service's address (scheme, host and port). The permission is a
// per-user setting (registry "Software\qel\tyx\WebLoginHttp", value
// "Adresser"), given in the WMS list window's pop-up menu. GUI thread.

#include <QString>

// Whether the service at address may get its login over http.
bool loginInClearAllowed(const QString &address);
void setLoginInClearAllowed(const QString &address, bool allowed);
