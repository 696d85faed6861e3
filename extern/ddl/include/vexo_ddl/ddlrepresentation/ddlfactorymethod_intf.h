// The builder interface under which a description is made step by step:
// the importer reads the steps from a DDL document, a cloner from another
// description. The order of the operations is part of the interface.
#ifndef VEXO_DDL_DDLREPRESENTATION_DDLFACTORYMETHOD_INTF_H
#define VEXO_DDL_DDLREPRESENTATION_DDLFACTORYMETHOD_INTF_H

#include <vexo_ddl/ddlrepresentation/ddl_intf.h>

namespace vexo_ddl
{

class cDDLDescription;

class IDDLFactoryMethod
{
public:
    /// The description built last; the builder does not own it.
    virtual cDDLDescription* GetDDL() const = 0;
    /// Builds a whole description through the build steps.
    virtual tResult CreateNew(tFloat64 fVersion) = 0;
    /// Destroys the description built last.
    virtual tVoid DestroyDDL() = 0;

    virtual tResult BuildHeader() = 0;
    virtual tResult BuildUnits() = 0;
    virtual tResult BuildDatatypes() = 0;
    virtual tResult BuildEnums() = 0;
    virtual tResult BuildStructs() = 0;
    virtual tResult BuildStreams() = 0;
    virtual tResult BuildStreamMetaTypes() = 0;

    // Declared last: its slot follows the build steps.
    virtual ~IDDLFactoryMethod() = default;
};

} // namespace vexo_ddl

#endif // VEXO_DDL_DDLREPRESENTATION_DDLFACTORYMETHOD_INTF_H
