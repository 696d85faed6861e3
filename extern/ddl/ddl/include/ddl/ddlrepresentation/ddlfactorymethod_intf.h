// The build interface of description importers: a whole description is made
// by the group steps in a fixed order (header, units, data types, enums,
// structs, streams, stream meta types).
#ifndef DDL_DDLREPRESENTATION_DDLFACTORYMETHOD_INTF_H
#define DDL_DDLREPRESENTATION_DDLFACTORYMETHOD_INTF_H

#include <ddl/ddl_codes.h>
#include <ddl/ddlrepresentation/ddlversion.h>

namespace ddl
{

class DDLDescription;

class IDDLFactoryMethod
{
public:
    /// The description built last; the caller decides who deletes it.
    virtual DDLDescription* getDDL() const = 0;
    virtual Result createNew(const DDLVersion& version = DDLVersion::ddl_version_invalid) = 0;
    /// Deletes the description built last.
    virtual void destroyDDL() = 0;

    virtual Result buildHeader() = 0;
    virtual Result buildUnits() = 0;
    virtual Result buildDatatypes() = 0;
    virtual Result buildEnums() = 0;
    virtual Result buildStructs() = 0;
    virtual Result buildStreams() = 0;
    virtual Result buildStreamMetaTypes() = 0;

    virtual ~IDDLFactoryMethod() = default;
};

} // namespace ddl

#endif // DDL_DDLREPRESENTATION_DDLFACTORYMETHOD_INTF_H
