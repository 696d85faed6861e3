// Static initialisers of another translation unit that read the version
// constants; dynamic initialisation order across units is unspecified.
#include "ddl_version_static_init.h"

const ddl::DDLVersion g_current_at_static_init = ddl::DDLVersion::ddl_version_current;
const ddl::DDLVersion g_default_at_static_init;
const std::string g_current_text_at_static_init = ddl::DDLVersion::getDefaultVersion().toString();
