// Umbrella header of the older DDL library: the description object model,
// its containers, the predefined defaults, merge and repair, and the importer
// of DDL documents.
#ifndef VEXO_DDL_H
#define VEXO_DDL_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>
#include <vexo_ddl/ddlrepresentation/ddlvisitor_intf.h>
#include <vexo_ddl/ddlrepresentation/ddl.h>
#include <vexo_ddl/ddlrepresentation/ddlversion.h>
#include <vexo_ddl/ddlrepresentation/ddlalignment.h>
#include <vexo_ddl/ddlrepresentation/ddlbyteorder.h>
#include <vexo_ddl/ddlrepresentation/ddlextdeclaration.h>
#include <vexo_ddl/ddlrepresentation/ddlheader.h>
#include <vexo_ddl/ddlrepresentation/ddlbaseunit.h>
#include <vexo_ddl/ddlrepresentation/ddlprefix.h>
#include <vexo_ddl/ddlrepresentation/ddlrefunit.h>
#include <vexo_ddl/ddlrepresentation/ddlunit.h>
#include <vexo_ddl/ddlrepresentation/ddldatatype.h>
#include <vexo_ddl/ddlrepresentation/ddlenum.h>
#include <vexo_ddl/ddlrepresentation/ddlelement.h>
#include <vexo_ddl/ddlrepresentation/ddlcomplex.h>
#include <vexo_ddl/ddlrepresentation/ddlstreamstruct.h>
#include <vexo_ddl/ddlrepresentation/ddlstream.h>
#include <vexo_ddl/ddlrepresentation/ddlproperty.h>
#include <vexo_ddl/ddlrepresentation/ddlstreammetatype.h>
#include <vexo_ddl/ddlrepresentation/ddlautovec.h>
#include <vexo_ddl/ddlrepresentation/ddlcontainer.h>
#include <vexo_ddl/ddlrepresentation/ddldefault.h>
#include <vexo_ddl/ddlrepresentation/ddlerror.h>
#include <vexo_ddl/ddlrepresentation/ddldescription.h>
#include <vexo_ddl/ddlrepresentation/ddlrepair.h>
#include <vexo_ddl/ddlrepresentation/ddlimportermsg.h>
#include <vexo_ddl/ddlrepresentation/ddlfactorymethod_intf.h>
#include <vexo_ddl/ddlrepresentation/ddlimporter.h>

#endif // VEXO_DDL_H
