#pragma once
// Runs a piece of a test without root's privileges: root passes permission
// bits by, so a test of what a read-only file or folder does would pass
// for root whatever the code does. The piece runs in a child process, as
// the user nobody when the tests run as root (else as the user they run
// as), and gives back a text: empty when all went as it should, else what
// went wrong. Files and folders the piece works in must be nobody's.

#include "support/childprocess.h"

#include <QString>

#include <functional>

#include <grp.h>
#include <unistd.h>

namespace qeltest {

inline constexpr uid_t nobodyUid = 65534;

inline QString runWithoutRoot(const std::function<QString()> &work)
{
    return runInChildProcess([&] {
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setgid(nobodyUid) != 0 || ::setuid(nobodyUid) != 0))
            return QStringLiteral("cannot become nobody");
        return work();
    });
}

}  // namespace qeltest
