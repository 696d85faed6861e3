// Umbrella header of the newer DDL library.
#ifndef DDL_H
#define DDL_H

#include <ddl/codec/access_element.h>
#include <ddl/codec/codec.h>
#include <ddl/codec/codec_factory.h>
#include <ddl/codec/element_accessor.h>
#include <ddl/codec/static_codec.h>
#include <ddl/codec/struct_layout.h>
#include <ddl/ddl_codes.h>
#include <ddl/ddlrepresentation/ddl.h>
#include <ddl/ddlrepresentation/ddl_intf.h>
#include <ddl/ddlrepresentation/ddlalignment.h>
#include <ddl/ddlrepresentation/ddlbaseunit.h>
#include <ddl/ddlrepresentation/ddlbyteorder.h>
#include <ddl/ddlrepresentation/ddlcompare.h>
#include <ddl/ddlrepresentation/ddlcomplex.h>
#include <ddl/ddlrepresentation/ddlcontainer.h>
#include <ddl/ddlrepresentation/ddldatatype.h>
#include <ddl/ddlrepresentation/ddldatatype_intf.h>
#include <ddl/ddlrepresentation/ddldefault.h>
#include <ddl/ddlrepresentation/ddldescription.h>
#include <ddl/ddlrepresentation/ddlelement.h>
#include <ddl/ddlrepresentation/ddlenum.h>
#include <ddl/ddlrepresentation/ddlenumname.h>
#include <ddl/ddlrepresentation/ddlerror.h>
#include <ddl/ddlrepresentation/ddlextdeclaration.h>
#include <ddl/ddlrepresentation/ddlfactorymethod_intf.h>
#include <ddl/ddlrepresentation/ddlheader.h>
#include <ddl/ddlrepresentation/ddlimporter.h>
#include <ddl/ddlrepresentation/ddlimporterwrapper.h>
#include <ddl/ddlrepresentation/ddlprefix.h>
#include <ddl/ddlrepresentation/ddlproperty.h>
#include <ddl/ddlrepresentation/ddlrefunit.h>
#include <ddl/ddlrepresentation/ddlrepair.h>
#include <ddl/ddlrepresentation/ddlresolver.h>
#include <ddl/ddlrepresentation/ddlstream.h>
#include <ddl/ddlrepresentation/ddlstreammetatype.h>
#include <ddl/ddlrepresentation/ddlstreamstruct.h>
#include <ddl/ddlrepresentation/ddlunit.h>
#include <ddl/ddlrepresentation/ddlunit_intf.h>
#include <ddl/ddlrepresentation/ddlversion.h>
#include <ddl/ddlrepresentation/ddlvisitor_intf.h>
#include <ddl/serialization/serialization_functions.h>

#endif // DDL_H
