// Values copied from the version constants by static initialisers of their
// own translation unit.
#ifndef DDL_TEST_DDL_VERSION_STATIC_INIT_H
#define DDL_TEST_DDL_VERSION_STATIC_INIT_H

#include <ddl/ddlrepresentation/ddlversion.h>

#include <string>

extern const ddl::DDLVersion g_current_at_static_init;
extern const ddl::DDLVersion g_default_at_static_init;
extern const std::string g_current_text_at_static_init;

#endif // DDL_TEST_DDL_VERSION_STATIC_INIT_H
