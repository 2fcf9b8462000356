#pragma once
// The PostGIS test server that ./test.sh starts (tools/servers/start-postgis.sh),
// as the connection the GIS routines take.

#include "gisio/ogrsource.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace qeltest {

// The server from its variables; each one missing is a failure that says
// how to run the tests.
inline PgConnection postgisTestServer()
{
    PgConnection c;
    for (const char *name : {"PG_HOST", "PG_PORT", "PG_DB", "PG_USER", "PG_PASSWORD"})
        EXPECT_TRUE(qEnvironmentVariableIsSet(name)) << name << " is not set: run the tests through ./test.sh";
    c.host = qEnvironmentVariable("PG_HOST");
    c.port = qEnvironmentVariable("PG_PORT");
    c.database = qEnvironmentVariable("PG_DB");
    c.user = qEnvironmentVariable("PG_USER");
    c.password = qEnvironmentVariable("PG_PASSWORD");
    return c;
}

}  // namespace qeltest
