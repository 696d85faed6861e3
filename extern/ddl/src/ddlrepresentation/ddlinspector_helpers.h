// What the two halves of the inspector share.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLINSPECTOR_HELPERS_H
#define VEXO_DDL_DDLREPRESENTATION_DDLINSPECTOR_HELPERS_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{
namespace detail
{

/// The language version as number text ("1.01", "4") for the messages that
/// name it after a "v".
cString version_text(tFloat64 fVersion);

} // namespace detail
} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLINSPECTOR_HELPERS_H
