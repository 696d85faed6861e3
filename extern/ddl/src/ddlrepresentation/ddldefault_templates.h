// The built-in documents from which cDDLDescription::CreateDefault makes an
// empty description of a language version.
#ifndef VEXO_DDL_SRC_DDLREPRESENTATION_DDLDEFAULT_TEMPLATES_H
#define VEXO_DDL_SRC_DDLREPRESENTATION_DDLDEFAULT_TEMPLATES_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{
namespace detail
{

/// The template of @p fVersion: 0 takes 4.00; below 2 the 1.02 one (which has
/// no enums section), below 3 the 2.00 one, below 4 the 3.00 one, else 4.00.
const tChar* default_description_template(tFloat64 fVersion);

} // namespace detail
} // namespace vexo_ddl

#endif // VEXO_DDL_SRC_DDLREPRESENTATION_DDLDEFAULT_TEMPLATES_H
