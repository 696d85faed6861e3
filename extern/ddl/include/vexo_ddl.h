// Umbrella header of the older DDL library: the description object model,
// its containers, the predefined defaults, merge and repair, the importer of
// DDL documents, the inspector, the cloner, the resolver, and the struct
// layout with its decoders and codecs.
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
#include <vexo_ddl/ddlrepresentation/ddlinspector.h>
#include <vexo_ddl/ddlrepresentation/ddlcloner.h>
#include <vexo_ddl/ddlrepresentation/ddlresolver.h>
#include <vexo_ddl/ddlrepresentation/ddlimporterwrapper.h>
#include <vexo_ddl/ddlrepresentation/ddlcompare.h>
#include <vexo_ddl/codec/struct_layout.h>
#include <vexo_ddl/codec/element_accessor.h>
#include <vexo_ddl/codec/codec.h>
#include <vexo_ddl/codec/codec_factory.h>
#include <vexo_ddl/codec/access_element.h>

#endif // VEXO_DDL_H
