// One message of a DDL check: the text and its severity. The importer and
// the inspector collect them in the order in which they arise.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLIMPORTERMSG_H
#define VEXO_DDL_DDLREPRESENTATION_DDLIMPORTERMSG_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

#include <list>

namespace vexo_ddl
{

/// 32 bits; a record may carry any other value, which loggers report as
/// unknown.
enum eImporterMsgSeverity : tInt32
{
    severity_info = 0,
    /// Never makes an import fail.
    severity_warning = 1,
    severity_error = 2
};

struct sImporterMsg
{
    cString strMessage;
    eImporterMsgSeverity eSeverity;
};

typedef std::list<sImporterMsg> tImporterMsgList;

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLIMPORTERMSG_H
